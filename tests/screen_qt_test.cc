// The screen layer DSGRUN as the main program calls it: loaded by name from
// the bin folder, called with a control block and a data block, and driven
// from timers as a user would (keys, buttons, closing the window).  The
// pages of the form are written as pictures under <build>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/library_loader.h"
#include "records/dialog_control_block.h"
#include "records/screen_data_block.h"

namespace qn {
namespace {

using Entry = int (*)(char*, char*);

Entry dsgrun() {
  static Entry entry = [] {
    auto loader = platform::DirectoryLibraryLoader::in_folder(QN_BIN_DIR);
    std::string error;
    void* p = loader.entry("DSGRUN", &error);
    if (p == nullptr) ADD_FAILURE() << error;
    return reinterpret_cast<Entry>(p);
  }();
  return entry;
}

// What the user does during the next dialog turn, run from the event loop
// of that turn.  If the turn has not ended five seconds later, the test
// fails and leaves through Exit, so a broken form never hangs the run.
int turns_ended = 0;
std::function<void(QWidget*)> next_action;

QWidget* form() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "riderev") return w;
  return nullptr;
}

void run_next_action() {
  int turn = turns_ended;
  QTimer::singleShot(0, [turn] {
    auto action = std::move(next_action);
    QWidget* w = form();
    if (w == nullptr) {
      ADD_FAILURE() << "no form";
      return;
    }
    action(w);
    QTimer::singleShot(5000, [turn] {
      if (turns_ended != turn) return;
      ADD_FAILURE() << "the dialog turn did not end";
      if (QWidget* f = form()) f->findChild<QPushButton*>("exit")->click();
    });
  });
}

void on_next_turn(std::function<void(QWidget*)> action) {
  next_action = std::move(action);
  if (QCoreApplication::instance())
    run_next_action();
  else
    qAddPreRoutine(run_next_action);  // the screen layer creates the application
}

template <class W>
W* widget(QWidget* form, const char* name) {
  W* w = form->findChild<W*>(name);
  if (w == nullptr) ADD_FAILURE() << "no widget " << name;
  return w;
}

void key(QWidget* form, const char* name, const char* keys) {
  auto* line = widget<QLineEdit>(form, name);
  line->clear();
  line->home(false);
  QTest::keyClicks(line, keys);
}

void choose(QWidget* form, const char* name, const char* choice) {
  auto* box = widget<QComboBox>(form, name);
  int index = box->findData(QString(choice));
  ASSERT_GE(index, 0) << choice;
  box->setCurrentIndex(index);
}

void press(QWidget* form, const char* button) { widget<QPushButton>(form, button)->click(); }

std::string label(QWidget* form, const char* name) {
  return widget<QLabel>(form, name)->text().toStdString();
}

void screenshot(QWidget* form, const char* page, const char* file) {
  auto* tabs = widget<QTabWidget>(form, "result_pages");
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->tabText(i) == page) tabs->setCurrentIndex(i);
  QApplication::processEvents();
  QDir().mkpath(QN_SCREENSHOT_DIR);
  EXPECT_TRUE(form->grab().save(QString(QN_SCREENSHOT_DIR) + "/" + file)) << file;
}

// Keys in a whole claim, as a user would.
void key_claim(QWidget* f) {
  choose(f, "provider_type", "Hospital Based");
  key(f, "msa", "0012");
  key(f, "cbsa", "00012");
  key(f, "thru_date", "03152007");
  key(f, "birth_date", "06011948");
  key(f, "height", "172.5");
  key(f, "weight", "81.25");
  choose(f, "cond_code", "73");
  key(f, "rev_code", "821");
  key(f, "patient_id", "PT-0042");
}

// The program's two blocks as they are after its start-up.
struct Dialog {
  DialogControlBlock control{};
  ScreenDataBlock data{};

  Dialog() {
    dcb::prepare(control.data());
    scr::clear(data.data());
    put(scr::first_date, "April 1, 2005");
    put(scr::last_date, "December 31, 2009");
    put(scr::version, "QN-01.5_M09.1");
    put(scr::cond_code, "NA");
  }
  int turn() {
    int status = dsgrun()(control.data(), data.data());
    ++turns_ended;
    return status;
  }
  std::string get(const Field& f) const { return std::string(text(data.data(), f)); }
  void put(const Field& f, std::string_view v) { put_text(data.data(), f, v); }

  // What the front end writes after a claim priced with "00".
  void priced_results() {
    put(scr::rtc, "00");
    put(scr::calc_version, "C07.0");
    put(scr::thru_date_shown, "03/15/2007");
    put(scr::msa, "  12");
    put(scr::cbsa, "   12");
    put(scr::msa_pct, "025");
    put(scr::cbsa_pct, "075");
    put(scr::msa_wage_amt, "003161");
    put(scr::cbsa_wage_amt, "009534");
    put(scr::wage_adj_rate, "012695");
    put(scr::msa_ratio, "025");
    put(scr::cbsa_ratio, "075");
    put(scr::drug_factor, "11450");
    put(scr::bud_ntr_factor, "09116");
    put(scr::age_factor, "1013");
    put(scr::bsa_factor, "10182");
    put(scr::bmi_factor, "10000");
    put(scr::case_mix_rate, "000016163");
    put(scr::final_amt, "000018163");
    put(scr::train_title, "Training");
    put(scr::train_line_1, "For HEMO, Peritoneal, or CCPD");
    put(scr::train_amt, "20");
    put(scr::msa_line_1, "2007  . . . . . . . . . . . . .");
    put(scr::msa_amt_1, "012337");
    put(scr::msa_line_2, " 25 % blend for 2007");
    put(scr::msa_amt_2, "003161");
    put(scr::cbsa_line_1, "Hospital based payment rate");
    put(scr::base_rate, "013281");
    put(scr::cbsa_line_2, "National labor percentage");
    put(scr::labor_pct, "053711");
    put(scr::cbsa_line_3, "CBSA wage index");
    put(scr::wage_index, "010234");
    put(scr::cbsa_line_4, "Hospital based payment rate");
    put(scr::cbsa_line_5, "Non labor percentage");
    put(scr::nonlabor_pct, "046289");
    put(scr::cbsa_line_6, " 75 % blend FOR 2007. . . . . .");
  }
};

TEST(ScreenQt, KeyedClaimArrivesInTheBlockFormats) {
  Dialog d;
  on_next_turn([](QWidget* f) {
    EXPECT_EQ(label(f, "covered_period"),
              "Prices claims with through dates from April 1, 2005 to December 31, 2009");
    EXPECT_EQ(label(f, "version"), "Version QN-01.5_M09.1");
    EXPECT_EQ(widget<QComboBox>(f, "cond_code")->currentText().toStdString(), "NA");
    choose(f, "provider_type", "Independent");
    key(f, "msa", "0012");
    key(f, "cbsa", "01");
    key(f, "thru_date", "03152007");
    key(f, "birth_date", "02291940");
    key(f, "height", "1234.567");  // the fourth whole digit and the third decimal are refused
    key(f, "weight", "75.5");
    choose(f, "cond_code", "73");
    key(f, "rev_code", "8214");
    key(f, "patient_id", "AB-123 456/78X");
    press(f, "price");
  });
  ASSERT_EQ(d.turn(), 0);
  EXPECT_EQ(dcb::error_code(d.control.data()), 0);
  EXPECT_EQ(d.get(scr::event), "CLAIM      ");
  EXPECT_EQ(d.get(scr::provider_type), "Independent   ");
  EXPECT_EQ(d.get(scr::msa), "0012");
  EXPECT_EQ(d.get(scr::cbsa), "01   ");
  EXPECT_EQ(d.get(scr::thru_date), "03152007");
  EXPECT_EQ(d.get(scr::birth_date), "02291940");
  EXPECT_EQ(d.get(scr::height), "12356");
  EXPECT_EQ(d.get(scr::weight), "07550");
  EXPECT_EQ(d.get(scr::cond_code), "73");
  EXPECT_EQ(d.get(scr::rev_code), "821");
  EXPECT_EQ(d.get(scr::patient_id), "AB-123 456/78");
  EXPECT_EQ(d.get(scr::first_date), "April 1, 2005     ");  // output fields untouched
}

TEST(ScreenQt, EnterPricesAndAFreshFormDeliversItsStartUpValues) {
  Dialog d;
  on_next_turn([](QWidget* f) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));  // keys reach an active window only
    screenshot(f, "PPS Final Payment", "fresh_form.png");
    QTest::keyClick(widget<QLineEdit>(f, "rev_code"), Qt::Key_Return);
  });
  ASSERT_EQ(d.turn(), 0);
  EXPECT_EQ(d.get(scr::event), "CLAIM      ");
  EXPECT_EQ(d.get(scr::provider_type), std::string(14, ' '));
  EXPECT_EQ(d.get(scr::thru_date), "00000000");
  EXPECT_EQ(d.get(scr::birth_date), "00000000");
  EXPECT_EQ(d.get(scr::height), "00000");
  EXPECT_EQ(d.get(scr::cond_code), "NA");
  EXPECT_EQ(d.get(scr::msa), "    ");
}

TEST(ScreenQt, PricedClaimShowsFormattedResultsAndTheNormalisedCodes) {
  Dialog d;
  on_next_turn([](QWidget* f) {
    key_claim(f);
    press(f, "price");
  });
  ASSERT_EQ(d.turn(), 0);
  EXPECT_EQ(d.get(scr::msa), "0012");
  d.priced_results();
  d.put(scr::msg_flag, "Y");
  d.put(scr::msg_file, "Print File");
  d.put(scr::msg_code, "30");
  d.put(scr::msg_text, "Permanent error writing the print file");
  on_next_turn([](QWidget* f) {
    EXPECT_EQ(label(f, "rtc"), "00");
    EXPECT_EQ(label(f, "rtc_meaning"),
              "Claim priced: the payment and its figures are on the result pages.");
    EXPECT_EQ(widget<QLineEdit>(f, "msa")->text().toStdString(), "  12");
    EXPECT_EQ(widget<QLineEdit>(f, "cbsa")->text().toStdString(), "   12");
    EXPECT_EQ(label(f, "final_amt"), "$181.63");
    EXPECT_EQ(label(f, "case_mix_rate"), "$161.63");
    EXPECT_EQ(label(f, "wage_adj_rate"), "$126.95");
    EXPECT_EQ(label(f, "msa_pct"), "25%");
    EXPECT_EQ(label(f, "drug_factor"), "1.1450");
    EXPECT_EQ(label(f, "age_factor"), "1.013");
    EXPECT_EQ(label(f, "train_amt"), "$20");
    EXPECT_EQ(label(f, "train_line_1"), "For HEMO, Peritoneal, or CCPD");
    EXPECT_EQ(label(f, "labor_pct"), "0.53711");
    EXPECT_EQ(label(f, "wage_index"), "1.0234");
    EXPECT_EQ(label(f, "msa_amt_3"), "");  // unused lines stay blank
    EXPECT_EQ(label(f, "cbsa_line_6"), " 75 % blend FOR 2007. . . . . .");
    EXPECT_EQ(label(f, "message"),
              "Print File - status 30: Permanent error writing the print file");
    EXPECT_FALSE(widget<QWidget>(f, "message_area")->isHidden());
    EXPECT_FALSE(widget<QWidget>(f, "final_figures")->isHidden());
    EXPECT_TRUE(widget<QWidget>(f, "final_figures")->isEnabled());
    EXPECT_TRUE(widget<QLabel>(f, "final_note")->isHidden());
    screenshot(f, "PPS Final Payment", "pps_final_payment.png");
    screenshot(f, "Payment Calculations", "payment_calculations.png");
    // Changing the claim after pricing says the results are not of it.
    QTest::keyClick(widget<QLineEdit>(f, "weight"), Qt::Key_Backspace);
    EXPECT_FALSE(widget<QLabel>(f, "changed_note")->isHidden());
    press(f, "print");
  });
  ASSERT_EQ(d.turn(), 0);
  EXPECT_EQ(d.get(scr::event), "PRINT      ");
  EXPECT_EQ(d.get(scr::weight), "08120");  // the change after pricing goes back too
  EXPECT_EQ(d.get(scr::msa), "  12");  // the normalised code goes back as shown
  EXPECT_EQ(d.get(scr::cbsa), "   12");
}

TEST(ScreenQt, FailedAttemptNeverPassesEarlierResultsForItsOwn) {
  Dialog d;
  on_next_turn([](QWidget* f) {
    key_claim(f);
    key(f, "birth_date", "02291947");
    press(f, "price");
  });
  ASSERT_EQ(d.turn(), 0);
  d.put(scr::rtc, "76");  // nothing has been priced in this run
  on_next_turn([](QWidget* f) {
    EXPECT_EQ(label(f, "rtc"), "76");
    EXPECT_EQ(label(f, "rtc_meaning"),
              "Birth date is not a real calendar date, or its year is 1890 or earlier; check the "
              "birth date.");
    EXPECT_TRUE(widget<QWidget>(f, "final_figures")->isHidden());
    EXPECT_EQ(label(f, "final_note"), "No results: the claim was not priced (return code 76).");
    EXPECT_EQ(f->focusWidget(), widget<QWidget>(f, "birth_date"));
    press(f, "price");
  });
  ASSERT_EQ(d.turn(), 0);
  d.priced_results();
  on_next_turn([](QWidget* f) {
    key(f, "cbsa", "99999");
    press(f, "price");
  });
  ASSERT_EQ(d.turn(), 0);
  d.put(scr::rtc, "61");  // the results of the earlier claim stay in the block
  on_next_turn([](QWidget* f) {
    EXPECT_EQ(label(f, "rtc"), "61");
    EXPECT_EQ(label(f, "rtc_meaning").substr(0, 43), "CBSA code not found in the wage-index table");
    EXPECT_EQ(label(f, "final_note"),
              "Results of the last priced claim, NOT of the claim just attempted (return code 61).");
    EXPECT_EQ(label(f, "calc_note"), label(f, "final_note"));
    EXPECT_FALSE(widget<QWidget>(f, "final_figures")->isHidden());
    EXPECT_FALSE(widget<QWidget>(f, "final_figures")->isEnabled());
    EXPECT_EQ(f->focusWidget(), widget<QWidget>(f, "cbsa"));
    screenshot(f, "PPS Final Payment", "last_priced_claim_marked.png");
    press(f, "exit");
  });
  ASSERT_EQ(d.turn(), 0);
  EXPECT_EQ(d.get(scr::event), "EXIT       ");
}

TEST(ScreenQt, IncompleteEntryIsRefusedOnTheFormAndKeptAcrossTurns) {
  Dialog d;
  on_next_turn([](QWidget* f) {
    key(f, "thru_date", "123");
    key(f, "weight", "80");
    press(f, "price");  // refused: the turn goes on
    EXPECT_EQ(label(f, "entry_problem"),
              "Through date: key all eight digits as MM/DD/YYYY, or clear the field.");
    EXPECT_EQ(f->focusWidget(), widget<QWidget>(f, "thru_date"));
    press(f, "help");
    auto* help = f->findChild<QDialog*>("help_window");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    QDir().mkpath(QN_SCREENSHOT_DIR);
    help->grab().save(QString(QN_SCREENSHOT_DIR) + "/help_window.png");
  });
  ASSERT_EQ(d.turn(), 0);
  EXPECT_EQ(d.get(scr::event), "HELP       ");
  EXPECT_EQ(d.get(scr::thru_date), "00000000");  // not delivered half-keyed
  EXPECT_EQ(d.get(scr::weight), "08000");
  d.put(scr::event, "CLAIM");  // what the program does after HELP
  on_next_turn([](QWidget* f) {
    EXPECT_EQ(widget<QLineEdit>(f, "thru_date")->displayText().toStdString(), "12/3_/____");
    EXPECT_EQ(widget<QLineEdit>(f, "weight")->text().toStdString(), "80");
    QTest::keyClicks(widget<QLineEdit>(f, "thru_date"), "12007");
    press(f, "price");
  });
  ASSERT_EQ(d.turn(), 0);
  EXPECT_EQ(d.get(scr::event), "CLAIM      ");
  EXPECT_EQ(d.get(scr::thru_date), "12312007");
}

TEST(ScreenQt, ExitAndClosingTheWindowLeave) {
  Dialog d;
  const std::function<void(QWidget*)> ways[] = {
      [](QWidget* f) { press(f, "exit"); },
      [](QWidget* f) { f->close(); },
  };
  for (const auto& way : ways) {
    on_next_turn(way);
    ASSERT_EQ(d.turn(), 0);
    EXPECT_EQ(d.get(scr::event), "EXIT       ");
    EXPECT_FALSE(form()->isVisible());
  }
  // The window lives on: a later call shows it again.
  on_next_turn([](QWidget* f) {
    EXPECT_TRUE(f->isVisible());
    press(f, "price");
  });
  ASSERT_EQ(d.turn(), 0);
  EXPECT_EQ(d.get(scr::event), "CLAIM      ");
}

TEST(ScreenQt, ControlBlockMismatchIsReportedAndTheBlockLeftAlone) {
  struct Case { const char* name; std::uint8_t version; std::uint16_t code; const char* tag; };
  const Case cases[] = {
      {"RIDEREW", 27, dcb::error_unknown_screen_set, "NAME"},
      {"RIDEREV2", 27, dcb::error_unknown_screen_set, "NAME"},
      {"RIDEREV", 26, dcb::error_layout_version, "VERS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog d;
    std::memset(d.control.data() + dcb::screen_set_pos, ' ', dcb::screen_set_width);
    std::memcpy(d.control.data() + dcb::screen_set_pos, c.name, std::strlen(c.name));
    d.control[dcb::data_block_version_pos + 3] = static_cast<char>(c.version);
    ScreenDataBlock before = d.data;
    EXPECT_EQ(d.turn(), c.code);
    EXPECT_EQ(dcb::error_code(d.control.data()), c.code);
    EXPECT_EQ(std::string(d.control.data() + dcb::error_details_pos, 4), c.tag);
    EXPECT_EQ(d.data, before);
  }
}

// The layer run in a child process whose environment names no usable
// display: it reports error 1 in the control block and the child ends
// normally instead of being aborted by Qt.
TEST(ScreenQt, NoDisplayIsReportedNotFatal) {
  struct Case { const char* env; const char* output; };
  const Case cases[] = {
      {"", "error 1 NDSP\n"},
      {"DISPLAY=:97", "error 1 XCON\n"},
      {"QT_QPA_PLATFORM=bogus", "error 1 QPA \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env);
    std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") +
                          c.env + " " + QN_NO_DISPLAY_CHILD + " 2>/dev/null";
    FILE* child = popen(command.c_str(), "r");
    ASSERT_NE(child, nullptr);
    std::string output;
    char buf[128];
    while (std::fgets(buf, sizeof buf, child)) output += buf;
    int status = pclose(child);
    EXPECT_EQ(output, c.output);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
  }
}

}  // namespace
}  // namespace qn
