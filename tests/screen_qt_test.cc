// The screen layer DSGRUN as the main program calls it: loaded by name from
// the bin folder, called with a control block and a data block, and driven
// from timers as a user would (keys, buttons, closing the window).  Between
// turns the test plays the program's part on the block.  Pictures of the
// form go under <build>/screenshots.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "driver/wage_source.h"
#include "platform/library_loader.h"
#include "platform/screen_qt/readable_colours.h"
#include "platform/screen_qt/result_fields.h"
#include "records/dialog_control_block.h"
#include "records/screen_data_block.h"

#ifdef QN_CAN_SWITCH_ACCESSIBILITY
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#endif

namespace qn {
namespace {

using screen_qt::result_fields;
using screen_qt::ResultField;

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

// A user waits while the busy cursor shows.
void when_not_busy(std::function<void()> step) {
  QTimer::singleShot(0, [step] {
    if (QApplication::overrideCursor() != nullptr)
      when_not_busy(step);
    else
      step();
  });
}

void run_next_action() {
  int turn = turns_ended;
  when_not_busy([turn] {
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

// Runs `action` on the modal dialog the next step opens (the stale-print
// question), once it is up.
void on_question(std::function<void(QMessageBox*)> action) {
  QTimer::singleShot(0, [action] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      ADD_FAILURE() << "no question was asked";
      return;
    }
    action(box);
  });
}

void print_anyway(QMessageBox* box) {
  for (QAbstractButton* b : box->buttons())
    if (b->text() == "&Print anyway") b->click();
}

template <class W>
W* widget(QWidget* form, const char* name) {
  W* w = form->findChild<W*>(name);
  if (w == nullptr) ADD_FAILURE() << "no widget " << name;
  return w;
}

QLineEdit* line(QWidget* f, const char* name) { return widget<QLineEdit>(f, name); }

void key(QWidget* form, const char* name, const char* keys) {
  QLineEdit* l = line(form, name);
  l->clear();
  l->home(false);
  QTest::keyClicks(l, keys);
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
bool shown(QWidget* form, const char* name) { return !widget<QWidget>(form, name)->isHidden(); }

void save(QWidget* w, const std::string& file) {
  QApplication::processEvents();
  QDir().mkpath(QN_SCREENSHOT_DIR);
  EXPECT_TRUE(w->grab().save(QString(QN_SCREENSHOT_DIR) + "/" + QString::fromStdString(file))) << file;
}

void screenshot(QWidget* form, const char* page, const std::string& file) {
  auto* tabs = widget<QTabWidget>(form, "result_pages");
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->tabText(i) == page) tabs->setCurrentIndex(i);
  save(form, file);
}

// Keys in a whole 2007 claim, as a user would.
void key_claim(QWidget* f) {
  choose(f, "provider_type", "Hospital Based");
  key(f, "msa", "0012");
  key(f, "cbsa", "00012");
  key(f, "thru_date", "03152007");
  key(f, "birth_date", "06011948");
  key(f, "height", "172.5");
  key(f, "weight", "81,25");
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
    put(scr::msa_pct, "050");
    put(scr::cbsa_pct, "050");
    put(scr::msa_wage_amt, "006169");
    put(scr::cbsa_wage_amt, "006534");
    put(scr::wage_adj_rate, "012703");
    put(scr::msa_ratio, "050");
    put(scr::cbsa_ratio, "050");
    put(scr::drug_factor, "11510");
    put(scr::bud_ntr_factor, "09116");
    put(scr::age_factor, "1055");
    put(scr::bsa_factor, "10182");
    put(scr::bmi_factor, "10000");
    put(scr::case_mix_rate, "000016163");
    put(scr::final_amt, "000018163");
    put(scr::train_title, "Training");
    put(scr::train_line_1, "For HEMO, Peritoneal, or CCPD");
    put(scr::train_amt, "20");
    put(scr::msa_line_1, "2007  . . . . . . . . . . . . .");
    put(scr::msa_amt_1, "012337");
    put(scr::msa_line_2, " 50 % blend for 2007");
    put(scr::msa_amt_2, "006169");
    put(scr::cbsa_line_1, "Hospital based payment rate");
    put(scr::base_rate, "013453");
    put(scr::cbsa_line_2, "National labor percentage");
    put(scr::labor_pct, "053711");
    put(scr::cbsa_line_3, "CBSA wage index");
    put(scr::wage_index, "008885");
    put(scr::cbsa_line_4, "Hospital based payment rate");
    put(scr::cbsa_line_5, "Non labor percentage");
    put(scr::nonlabor_pct, "046289");
    put(scr::cbsa_line_6, " 50 % blend FOR 2007. . . . . .");
  }
};

// --- what the user keys ---------------------------------------------------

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
    key(f, "height", "165,50");  // a comma is the decimal mark
    key(f, "weight", "75.5");
    choose(f, "cond_code", "73");
    key(f, "rev_code", "821");
    key(f, "patient_id", "AB-123 456/78");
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
  EXPECT_EQ(d.get(scr::height), "16550");
  EXPECT_EQ(d.get(scr::weight), "07550");
  EXPECT_EQ(d.get(scr::cond_code), "73");
  EXPECT_EQ(d.get(scr::rev_code), "821");
  EXPECT_EQ(d.get(scr::patient_id), "AB-123 456/78");
  EXPECT_EQ(d.get(scr::first_date), "April 1, 2005     ");  // output fields untouched
}

// Text a field cannot hold is kept in the field, marked with the reason as
// it is typed or pasted, and neither Price nor Print sends it; nothing is
// cut or rounded.  Corrected, it goes.
TEST(ScreenQt, TextAFieldCannotHoldIsMarkedWithItsReasonAndNotSent) {
  struct Case {
    const char* field;
    const char* typed;
    bool pasted;
    const char* mark;
  };
  const Case cases[] = {
      {"weight", "48.555", false, "Weight (kg) has more than two decimals."},
      {"height", "1650", false, "Height (cm) is 1000 or more."},
      {"patient_id", "PATIENT-0000000000000000000000000042", true,
       "Patient ID is longer than its 13 characters."},
      {"cbsa", "350841", false, "CBSA is longer than its 5 characters."},
  };
  Dialog d;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    on_next_turn([c](QWidget* f) {
      key_claim(f);
      QLineEdit* l = line(f, c.field);
      l->clear();
      if (c.pasted) {
        l->insert(c.typed);  // as a paste puts it
        emit l->textEdited(l->text());
      } else {
        QTest::keyClicks(l, c.typed);
      }
      EXPECT_EQ(l->text().toStdString(), c.typed) << "kept as typed";
      std::string mark = std::string(c.field) + "_mark";
      EXPECT_EQ(label(f, mark.c_str()), c.mark);
      EXPECT_TRUE(shown(f, mark.c_str()));
      EXPECT_EQ(l->accessibleDescription().toStdString(), c.mark);
      for (const char* button : {"price", "print"}) {
        press(f, button);  // refused: the turn goes on
        EXPECT_EQ(label(f, "entry_problem"), std::string("Not sent: ") + c.mark);
        EXPECT_EQ(f->focusWidget(), l);
      }
      if (std::string(c.field) == "weight")
        screenshot(f, "PPS Final Payment", "entry_refused_with_reason.png");
      key_claim(f);  // corrected
      EXPECT_TRUE(widget<QWidget>(f, mark.c_str())->isHidden());
      press(f, "price");
    });
    ASSERT_EQ(d.turn(), 0);
    EXPECT_EQ(d.get(scr::event), "CLAIM      ");
    EXPECT_EQ(d.get(scr::weight), "08125");
    EXPECT_EQ(d.get(scr::patient_id), "PT-0042      ");
  }
}

TEST(ScreenQt, EnterInAFieldPricesAndEnterOnAButtonPressesIt) {
  Dialog d;
  on_next_turn([](QWidget* f) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));  // keys reach an active window only
    screenshot(f, "PPS Final Payment", "fresh_form_light.png");
    QTest::keyClick(line(f, "rev_code"), Qt::Key_Return);
  });
  ASSERT_EQ(d.turn(), 0);
  EXPECT_EQ(d.get(scr::event), "CLAIM      ");
  // A fresh form delivers its start-up values.
  EXPECT_EQ(d.get(scr::provider_type), std::string(14, ' '));
  EXPECT_EQ(d.get(scr::thru_date), "00000000");
  EXPECT_EQ(d.get(scr::height), "00000");
  EXPECT_EQ(d.get(scr::cond_code), "NA");
  EXPECT_EQ(d.get(scr::msa), "    ");
  d.put(scr::rtc, "76");

  struct Case {
    const char* focused;
    const char* event;
  };
  const Case cases[] = {
      {"cond_code", "CLAIM      "}, {"thru_date", "CLAIM      "}, {"help", "HELP       "},
      {"print", "PRINT      "},     {"exit", "EXIT       "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focused);
    on_next_turn([c](QWidget* f) {
      QWidget* w = widget<QWidget>(f, c.focused);
      w->setFocus();
      if (std::string(c.focused) == "print") {
        // Nothing priced: Print asks, and Enter there takes Cancel, the default.
        on_question([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
        QTest::keyClick(w, Qt::Key_Return);
        on_question(print_anyway);
      }
      QTest::keyClick(w, Qt::Key_Return);
    });
    ASSERT_EQ(d.turn(), 0);
    EXPECT_EQ(d.get(scr::event), c.event);
    if (std::string(c.event) == "HELP       ") d.put(scr::event, "CLAIM");
  }
}

// --- the figures ------------------------------------------------------------

// Every result field the window shows exists once, under its object name,
// shows its own figure and carries its caption as its accessible name.
TEST(ScreenQt, EveryResultFieldIsShownOnceWithItsOwnFigureAndCaption) {
  Dialog d;
  on_next_turn([](QWidget* f) { press(f, "price"); });
  ASSERT_EQ(d.turn(), 0);
  // Every output field its own digits, so a figure shown in the wrong place shows.
  int n = 0;
  for (const ResultField& e : result_fields()) {
    std::string v;
    if (e.format == screen_qt::ShownAs::text) {
      v = "TEXT " + std::string(e.field->name);
    } else {
      for (std::size_t i = 0; i < e.field->width; ++i) v += static_cast<char>('1' + (n + i) % 9);
    }
    d.put(*e.field, v);
    ++n;
  }
  on_next_turn([&d](QWidget* f) {
    for (const ResultField& e : result_fields()) {
      SCOPED_TRACE(e.object_name);
      QString name =
          QString::fromLatin1(e.object_name.data(), static_cast<qsizetype>(e.object_name.size()));
      QList<QLabel*> labels = f->findChildren<QLabel*>(name);
      ASSERT_EQ(labels.size(), 1);
      std::string want = screen_qt::shown_text(e, d.data.data());
      EXPECT_FALSE(want.empty());
      EXPECT_EQ(labels.front()->text().toStdString(), want);
      EXPECT_EQ(labels.front()->accessibleName().toStdString(), e.caption);
    }
    press(f, "exit");
  });
  ASSERT_EQ(d.turn(), 0);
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
  on_next_turn([](QWidget* f) {
    EXPECT_EQ(label(f, "rtc"), "00");
    EXPECT_EQ(label(f, "rtc_meaning"),
              "Claim priced: the payment and its figures are on the result pages.");
    EXPECT_EQ(line(f, "msa")->text().toStdString(), "  12");
    EXPECT_EQ(line(f, "cbsa")->text().toStdString(), "   12");
    EXPECT_EQ(line(f, "weight")->text().toStdString(),
              "81,25");  // as keyed: the program did not change it
    EXPECT_EQ(label(f, "final_amt"), "$181.63");
    EXPECT_EQ(label(f, "msa_pct"), "50%");
    EXPECT_EQ(label(f, "train_amt"), "$20");
    EXPECT_EQ(label(f, "msa_amt_3"), "");  // unused lines stay blank
    EXPECT_FALSE(shown(f, "final_note"));
    EXPECT_FALSE(widget<QLabel>(f, "final_amt")->font().italic());
    screenshot(f, "PPS Final Payment", "priced_claim_light.png");
    screenshot(f, "Payment Calculations", "priced_claim_calculations_light.png");
    // Changing the claim after pricing says the results are not of it.
    QTest::keyClick(line(f, "weight"), Qt::Key_Backspace);
    EXPECT_EQ(
        label(f, "final_note"),
        "Results of the claim as priced, NOT of the claim fields as they now stand: press Price to "
        "price the claim as keyed.");
    EXPECT_TRUE(widget<QLabel>(f, "final_amt")->font().italic());
    // Back as it was priced: the figures are the claim's again.
    QTest::keyClick(line(f, "weight"), Qt::Key_5);
    EXPECT_FALSE(shown(f, "final_note"));
    press(f, "print");  // no question: the figures are the keyed claim's
  });
  ASSERT_EQ(d.turn(), 0);
  EXPECT_EQ(d.get(scr::event), "PRINT      ");
  EXPECT_EQ(d.get(scr::msa), "  12");  // the normalised code goes back as shown
  EXPECT_EQ(d.get(scr::cbsa), "   12");
}

// --- after a failed attempt -------------------------------------------------

// The field the return code concerns gets the focus with its content
// selected (a masked date with the cursor at its first place), so what the
// user types replaces it.
TEST(ScreenQt, TheCorrectionTypedAfterAFailureReplacesTheField) {
  struct Case {
    const char* field;
    const char* wrong;
    const char* code;
    const char* typed;
    const Field* block_field;
    const char* delivered;
  };
  const Case cases[] = {
      {"cbsa", "99999", "61", "35084", &scr::cbsa, "35084"},
      {"birth_date", "02291947", "76", "02281947", &scr::birth_date, "02281947"},
      {"weight", "812.50", "72", "81.25", &scr::weight, "08125"},
      {"thru_date", "03152010", "99", "03152007", &scr::thru_date, "03152007"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    Dialog d;
    on_next_turn([c](QWidget* f) {
      key_claim(f);
      key(f, c.field, c.wrong);
      press(f, "price");
    });
    ASSERT_EQ(d.turn(), 0);
    d.put(scr::rtc, c.code);
    on_next_turn([c](QWidget* f) {
      QWidget* focused = f->focusWidget();
      ASSERT_EQ(focused, widget<QWidget>(f, c.field));
      if (std::string(c.field) == "cbsa")
        screenshot(f, "PPS Final Payment", "failed_claim_field_selected.png");
      QTest::keyClicks(focused, c.typed);
      QTest::keyClick(focused, Qt::Key_Return);
    });
    ASSERT_EQ(d.turn(), 0);
    EXPECT_EQ(d.get(scr::event), "CLAIM      ");
    EXPECT_EQ(d.get(*c.block_field), c.delivered);
  }
}

// A field's Alt letter makes it ready to be typed over, whether or not it
// had the focus; a masked date is typed over from its first place.
TEST(ScreenQt, AFieldsAltLetterReadiesItForTypingOver) {
  Dialog d;
  on_next_turn([](QWidget* f) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    key_claim(f);
    QLineEdit* weight = line(f, "weight");
    weight->setFocus();
    weight->end(false);
    for (int twice = 0; twice < 2; ++twice) {
      QTest::keyClick(f, Qt::Key_W, Qt::AltModifier);
      ASSERT_EQ(f->focusWidget(), weight);
      QTest::keyClicks(weight, twice ? "48" : "75");
    }
    QTest::keyClick(f, Qt::Key_U, Qt::AltModifier);
    QTest::keyClicks(f->focusWidget(), "06152009");
    press(f, "price");
  });
  ASSERT_EQ(d.turn(), 0);
  EXPECT_EQ(d.get(scr::weight), "04800");
  EXPECT_EQ(d.get(scr::thru_date), "06152009");
}

TEST(ScreenQt, FailedAttemptNeverPassesEarlierResultsForItsOwn) {
  Dialog d;
  on_next_turn([](QWidget* f) {
    key_claim(f);
    press(f, "price");
  });
  ASSERT_EQ(d.turn(), 0);
  d.put(scr::rtc, "76");  // nothing has been priced in this run
  on_next_turn([](QWidget* f) {
    EXPECT_EQ(label(f, "rtc"), "76");
    EXPECT_FALSE(shown(f, "final_figures"));
    EXPECT_EQ(label(f, "final_note"), "No results: the claim was not priced (return code 76).");
    press(f, "price");
  });
  ASSERT_EQ(d.turn(), 0);
  d.priced_results();
  on_next_turn([](QWidget* f) { press(f, "price"); });
  ASSERT_EQ(d.turn(), 0);
  d.put(scr::rtc, "61");  // the results of the earlier claim stay in the block
  on_next_turn([](QWidget* f) {
    EXPECT_EQ(label(f, "rtc"), "61");
    EXPECT_EQ(label(f, "final_note"),
              "Results of the last priced claim, NOT of the claim just attempted (return code 61).");
    EXPECT_EQ(label(f, "calc_note"), label(f, "final_note"));
    EXPECT_TRUE(shown(f, "final_figures"));
    EXPECT_TRUE(widget<QLabel>(f, "final_amt")->font().italic());
    screenshot(f, "PPS Final Payment", "last_priced_claim_marked_light.png");
    press(f, "exit");
  });
  ASSERT_EQ(d.turn(), 0);
  EXPECT_EQ(d.get(scr::event), "EXIT       ");
}

// A blank form: the program's first failing check decides the return code,
// and every needed field left empty is marked at once, each with what to
// key; the marks follow the keying, the wage areas the through year.
TEST(ScreenQt, ABlankFormIsMarkedAtOnce) {
  Dialog d;
  on_next_turn([](QWidget* f) {
    for (const char* m : {"provider_type_mark", "thru_date_mark", "weight_mark"})
      EXPECT_FALSE(shown(f, m));
    press(f, "price");
  });
  ASSERT_EQ(d.turn(), 0);
  d.put(scr::rtc, "76");
  on_next_turn([](QWidget* f) {
    EXPECT_EQ(f->focusWidget(), widget<QWidget>(f, "birth_date"));
    const char* marked[] = {"provider_type_mark", "thru_date_mark", "birth_date_mark",
                            "height_mark",        "weight_mark",    "rev_code_mark"};
    for (const char* m : marked) EXPECT_TRUE(shown(f, m)) << m;
    for (const char* m : {"msa_mark", "cbsa_mark", "cond_code_mark", "patient_id_mark"})
      EXPECT_FALSE(shown(f, m)) << m;
    EXPECT_EQ(label(f, "weight_mark"),
              "Weight (kg) is empty or zero: key the weight in kilograms, e.g. 75.50.");
    screenshot(f, "PPS Final Payment", "blank_form_marked_light.png");
    key(f, "thru_date", "06152009");
    EXPECT_FALSE(shown(f, "thru_date_mark"));
    EXPECT_EQ(label(f, "cbsa_mark"),
              "CBSA is empty; a claim of 2009 needs it: key the CBSA wage-area code.");
    EXPECT_FALSE(shown(f, "msa_mark"));
    press(f, "exit");
  });
  ASSERT_EQ(d.turn(), 0);
}

TEST(ScreenQt, AnMsaTheProgramDidNotUseIsExplained) {
  Dialog d;
  on_next_turn([](QWidget* f) {
    key_claim(f);
    key(f, "thru_date", "06152009");
    key(f, "msa", "1234");
    press(f, "price");
  });
  ASSERT_EQ(d.turn(), 0);
  d.priced_results();
  d.put(scr::msa, "");  // what the program does with an MSA for 2009
  on_next_turn([](QWidget* f) {
    EXPECT_EQ(line(f, "msa")->text().toStdString(), "");
    EXPECT_EQ(label(f, "msa_mark"),
              "MSA 1234 was not used: the wage adjustment of a 2009 claim rests on the CBSA alone.");
    key(f, "msa", "12");
    EXPECT_FALSE(shown(f, "msa_mark"));  // the note goes with the next keying
    press(f, "exit");
  });
  ASSERT_EQ(d.turn(), 0);
}

// --- printing ---------------------------------------------------------------

// Print asks first whenever the figures are not those of the claim as keyed;
// Cancel is the default and Escape cancels, and the turn goes on.
TEST(ScreenQt, PrintOfFiguresNotOfTheKeyedClaimAsksFirst) {
  Dialog d;
  std::vector<std::string> asked;
  auto print_and_escape = [&asked](QWidget* f, bool picture) {
    on_question([&asked, picture](QMessageBox* box) {
      asked.push_back(box->text().toStdString());
      EXPECT_EQ(box->windowTitle().toStdString(), "Print anyway?");
      EXPECT_EQ(box->defaultButton(), box->escapeButton());
      EXPECT_EQ(box->defaultButton()->text().toStdString(), "Cancel");
      if (picture) save(box, "stale_print_question.png");
      QTest::keyClick(box, Qt::Key_Escape);
    });
    press(f, "print");
  };
  on_next_turn([&](QWidget* f) {
    print_and_escape(f, false);  // nothing priced yet
    key_claim(f);
    press(f, "price");
  });
  ASSERT_EQ(d.turn(), 0);
  EXPECT_EQ(d.get(scr::event), "CLAIM      ");
  d.priced_results();
  on_next_turn([&](QWidget* f) {
    key(f, "weight", "75");
    print_and_escape(f, true);  // changed since pricing
    key(f, "cbsa", "99999");
    press(f, "price");
  });
  ASSERT_EQ(d.turn(), 0);
  EXPECT_EQ(d.get(scr::event), "CLAIM      ");
  d.put(scr::rtc, "61");
  on_next_turn([&](QWidget* f) {
    print_and_escape(f, false);  // the last attempt failed
    on_question(print_anyway);
    press(f, "print");
  });
  ASSERT_EQ(d.turn(), 0);
  EXPECT_EQ(d.get(scr::event), "PRINT      ");
  ASSERT_EQ(asked.size(), 3u);
  const char* start = "The figures on the form are not those of the claim as keyed: ";
  const char* end = ".\n\nThe printout would show the keyed claim with these figures. Print anyway?";
  EXPECT_EQ(asked[0], std::string(start) + "no claim has been priced yet" + end);
  EXPECT_EQ(asked[1],
            std::string(start) + "the claim fields were changed after the claim was priced" + end);
  EXPECT_EQ(asked[2],
            std::string(start) +
                "the last pricing attempt failed (return code 61), so they are the results of an "
                "earlier claim" +
                end);
}

// While the program prints, the busy cursor shows and what the user types
// is dropped, not replayed into the form afterwards.
TEST(ScreenQt, InputDuringAPrintIsDropped) {
  Dialog d;
  on_next_turn([](QWidget* f) {
    key_claim(f);
    press(f, "price");
  });
  ASSERT_EQ(d.turn(), 0);
  d.priced_results();
  on_next_turn([](QWidget* f) { press(f, "print"); });
  ASSERT_EQ(d.turn(), 0);
  EXPECT_EQ(d.get(scr::event), "PRINT      ");
  // The program prints: the form is not listening, and the user types.
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  QWidget* f = form();
  EXPECT_EQ(label(f, "print_status"), "Sending the report to the printer...");
  QLineEdit* weight = line(f, "weight");
  for (char c : std::string("999")) {
    QCoreApplication::postEvent(weight,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_9, Qt::NoModifier, QString(c)));
    QCoreApplication::postEvent(
        weight, new QKeyEvent(QEvent::KeyRelease, Qt::Key_9, Qt::NoModifier, QString(c)));
  }
  QCoreApplication::postEvent(weight, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
  on_next_turn([](QWidget* f) {
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(line(f, "weight")->text().toStdString(), "81,25");
    QTest::keyClicks(line(f, "patient_id"), "7");  // input is back
    press(f, "exit");
  });
  ASSERT_EQ(d.turn(), 0);
  EXPECT_EQ(d.get(scr::event), "EXIT       ");
  EXPECT_EQ(d.get(scr::patient_id), "PT-00427     ");
}

std::string cups_server(const char* which) {
  const char* base = std::getenv("QN_CUPS_TEST_DIR");
  if (base == nullptr) return {};
  std::string sock = std::string(base) + "/" + which + "/sock";
  return QFile::exists(QString::fromStdString(sock)) ? sock : std::string();
}

// After a print the program reported no failure for, the form names the
// printer the report went to; beside a failure it gives the printer's own
// reason.  The private schedulers of the test fixture stand in.
TEST(ScreenQt, PrintFeedbackNamesThePrinterAndItsReason) {
  std::string good = cups_server("default");
  std::string refusing = cups_server("rejecting");
  if (good.empty() || refusing.empty()) GTEST_SKIP() << "private print servers not running";
  Dialog d;
  on_next_turn([](QWidget* f) {
    key_claim(f);
    press(f, "price");
  });
  ASSERT_EQ(d.turn(), 0);
  d.priced_results();
  on_next_turn([](QWidget* f) { press(f, "print"); });
  ASSERT_EQ(d.turn(), 0);
  cupsSetServer(good.c_str());  // the print went through: no message
  on_next_turn([](QWidget* f) {
    EXPECT_EQ(label(f, "print_status"), "Report sent to printer capture");
    EXPECT_FALSE(shown(f, "message_area"));
    screenshot(f, "PPS Final Payment", "print_sent_to_printer_light.png");
    press(f, "print");
  });
  ASSERT_EQ(d.turn(), 0);
  cupsSetServer(refusing.c_str());
  d.put(scr::msg_flag, "Y");
  d.put(scr::msg_code, "07");
  d.put(scr::msg_text, "Print job aborted. No job sent to printer spool.");
  on_next_turn([](QWidget* f) {
    EXPECT_EQ(label(f, "message"), "Status 07: Print job aborted. No job sent to printer spool.");
    EXPECT_EQ(label(f, "printer_reason"), "Printer capture: not accepting jobs (Rejecting Jobs).");
    EXPECT_FALSE(shown(f, "print_status"));
    screenshot(f, "PPS Final Payment", "print_refused_with_printer_reason_light.png");
    press(f, "exit");
  });
  ASSERT_EQ(d.turn(), 0);
  cupsSetServer(nullptr);
}

// --- help, accessibility ----------------------------------------------------

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The codes of the published wage data, read as the driver reads them.
std::vector<std::string> wage_area_codes() {
  namespace ws = driver::wage_source;
  ws::Side msa, cbsa;
  EXPECT_EQ(ws::build_msa(read_file(std::string(QN_WAGE_DATA_DIR) + "/msa_composite_rates.tsv"), msa),
            "");
  EXPECT_EQ(ws::build_cbsa(read_file(std::string(QN_WAGE_DATA_DIR) + "/cbsa_wage_index.tsv"), cbsa), "");
  std::vector<std::string> codes;
  for (const ws::Side* side : {&msa, &cbsa})
    for (std::size_t i = 1; i < side->codes.count; ++i) {
      std::string key = side->codes.text.substr(i * side->codes.width, side->codes.width - 5);
      codes.push_back(key.substr(key.find_first_not_of(' ')));
    }
  return codes;
}

TEST(ScreenQt, HelpOpensWithF1AndTheFocusListsTheBuiltWageAreasAndEscapeClosesIt) {
  Dialog d;
  on_next_turn([](QWidget* f) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QTest::keyClick(line(f, "weight"), Qt::Key_F1);
  });
  ASSERT_EQ(d.turn(), 0);
  EXPECT_EQ(d.get(scr::event), "HELP       ");
  d.put(scr::event, "CLAIM");  // what the program does after HELP
  on_next_turn([](QWidget* f) {
    auto* help = f->findChild<QDialog*>("help_window");
    ASSERT_NE(help, nullptr);
    // A dialog counts as active while its parent is: wait for the help itself.
    ASSERT_TRUE(QTest::qWaitFor([help] { return QApplication::activeWindow() == help; }));
    auto* text = help->findChild<QTextBrowser*>("help_text");
    EXPECT_EQ(QApplication::focusWidget(), text);
    std::string shown_text = text->toPlainText().toStdString();
    for (const std::string& code : wage_area_codes())
      EXPECT_NE(shown_text.find(code), std::string::npos) << code;
    EXPECT_NE(shown_text.find("35084\nwage index for 2006, 2007, 2009"), std::string::npos);
    save(help, "help_window.png");
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    press(f, "exit");
  });
  ASSERT_EQ(d.turn(), 0);
}

TEST(ScreenQt, FieldsAndFiguresAreNamedByTheirCaptions) {
  Dialog d;
  on_next_turn([](QWidget* f) {
    EXPECT_EQ(widget<QWidget>(f, "cond_code")->accessibleName().toStdString(), "Condition code");
    EXPECT_EQ(widget<QWidget>(f, "provider_type")->accessibleName().toStdString(), "Provider type");
    EXPECT_EQ(widget<QWidget>(f, "weight")->accessibleName().toStdString(), "Weight (kg)");
    EXPECT_EQ(widget<QWidget>(f, "final_amt")->accessibleName().toStdString(), "PPS Composite Rate");
    press(f, "exit");
  });
  ASSERT_EQ(d.turn(), 0);
}

// Alerts sent to assistive technology, by the object's name.
std::vector<std::string> alerts;
void note_alert(QAccessibleEvent* event) {
  if (event->type() == QAccessible::Alert && event->object())
    alerts.push_back(event->object()->objectName().toStdString() + ": " +
                     event->accessibleInterface()->text(QAccessible::Name).toStdString());
}

// As a screen reader would be told: accessibility switched on for the
// test, every alert noted.
TEST(ScreenQt, ANewReturnCodeIsAnnounced) {
#ifndef QN_CAN_SWITCH_ACCESSIBILITY
  GTEST_SKIP() << "switching Qt's accessibility on needs Qt's private headers (qt6-base-private-dev)";
#else
  Dialog d;
  on_next_turn([](QWidget* f) {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QAccessible::installUpdateHandler(note_alert);
    key_claim(f);
    press(f, "price");
  });
  ASSERT_EQ(d.turn(), 0);
  d.put(scr::rtc, "61");
  on_next_turn([](QWidget* f) { press(f, "price"); });
  ASSERT_EQ(d.turn(), 0);
  d.priced_results();
  on_next_turn([](QWidget* f) { press(f, "exit"); });
  ASSERT_EQ(d.turn(), 0);
  QAccessible::installUpdateHandler(nullptr);
  ASSERT_EQ(alerts.size(), 2u);
  EXPECT_EQ(alerts[0].substr(0, 39), "return_code_box: Return code 61: CBSA c");
  EXPECT_EQ(alerts[1],
            "return_code_box: Return code 00: Claim priced: the payment and its figures are on the "
            "result pages.");
#endif
}

// --- any theme and size -----------------------------------------------------

// Every text on the form reads at 4.5:1 or better on what it stands on.
void expect_readable(QWidget* f, const char* when) {
  SCOPED_TRACE(when);
  auto rgb = [](const QColor& c) { return screen_qt::Rgb{c.red(), c.green(), c.blue()}; };
  for (QLabel* l : f->findChildren<QLabel*>()) {
    if (!l->isVisibleTo(f) || l->text().isEmpty()) continue;
    QColor text = l->palette().color(QPalette::Active, l->foregroundRole());
    QColor back = f->palette().color(QPalette::Active, QPalette::Window);
    for (QWidget* w = l; w != nullptr; w = w->parentWidget())
      if (w->autoFillBackground()) {
        back = w->palette().color(QPalette::Active, w->backgroundRole());
        break;
      }
    EXPECT_GE(screen_qt::contrast(rgb(text), rgb(back)), screen_qt::minimum_contrast)
        << l->objectName().toStdString() << " \"" << l->text().toStdString() << "\"";
  }
  for (QLineEdit* e : f->findChildren<QLineEdit*>())
    EXPECT_GE(screen_qt::contrast(rgb(e->palette().color(QPalette::Active, QPalette::Text)),
                                  rgb(e->palette().color(QPalette::Active, QPalette::Base))),
              screen_qt::minimum_contrast)
        << e->objectName().toStdString();
}

QPalette dark_palette() {
  QPalette p;
  const QColor window(45, 45, 48), text(230, 230, 230), base(30, 30, 32);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, window);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, window);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::ToolTipBase, base);
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
  p.setColor(QPalette::Highlight, QColor(42, 130, 218));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(130, 130, 130));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(130, 130, 130));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(130, 130, 130));
  return p;
}

// The form in each state that colours it, in a light and a dark palette.
TEST(ScreenQt, EveryTextReadsInLightAndDarkPalettes) {
  for (const char* theme : {"light", "dark"}) {
    SCOPED_TRACE(theme);
    bool dark = std::string(theme) == "dark";
    Dialog d;
    on_next_turn([dark, theme](QWidget* f) {
      if (dark) {
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        QApplication::setPalette(dark_palette());
      }
      expect_readable(f, "fresh form");
      if (dark) screenshot(f, "PPS Final Payment", std::string("fresh_form_") + theme + ".png");
      key_claim(f);
      key(f, "weight", "81.255");
      expect_readable(f, "a field marked as typed");
      key(f, "weight", "81.25");
      press(f, "price");
    });
    ASSERT_EQ(d.turn(), 0);
    d.priced_results();
    on_next_turn([theme](QWidget* f) {
      expect_readable(f, "priced");
      screenshot(f, "PPS Final Payment", std::string("priced_claim_") + theme + ".png");
      screenshot(f, "Payment Calculations", std::string("priced_claim_calculations_") + theme + ".png");
      key(f, "cbsa", "99999");
      key(f, "rev_code", "");
      press(f, "price");
    });
    ASSERT_EQ(d.turn(), 0);
    d.put(scr::rtc, "61");
    d.put(scr::msg_flag, "Y");
    d.put(scr::msg_file, "Print File");
    d.put(scr::msg_code, "30");
    d.put(scr::msg_text, "An I/O error has been encountered.");
    on_next_turn([theme](QWidget* f) {
      expect_readable(f, "failed, with a message and marks");
      // Figures of an earlier claim look unlike current ones, and still read.
      auto* amount = widget<QLabel>(f, "final_amt");
      EXPECT_TRUE(amount->font().italic());
      EXPECT_NE(amount->palette().color(QPalette::Active, QPalette::WindowText),
                f->palette().color(QPalette::Active, QPalette::WindowText));
      screenshot(f, "PPS Final Payment", std::string("failed_claim_marked_") + theme + ".png");
      // At its smallest the form stands in one column; it still reads.
      QSize was = f->size();
      f->resize(f->minimumSize());
      QApplication::processEvents();
      expect_readable(f, "smallest window");
      screenshot(f, "PPS Final Payment", std::string("failed_claim_small_window_") + theme + ".png");
      f->resize(was);
      press(f, "exit");
    });
    ASSERT_EQ(d.turn(), 0);
  }
}

// The window's minimum size is fixed from the start; when the window is
// smaller than the form the pages scroll and the buttons stay in sight.
TEST(ScreenQt, TheMinimumSizeIsFixedAndASmallWindowScrolls) {
  Dialog d;
  QSize before;
  on_next_turn([&before](QWidget* f) {
    before = f->minimumSize();
    key_claim(f);
    press(f, "price");
  });
  ASSERT_EQ(d.turn(), 0);
  d.priced_results();
  d.put(scr::msg_flag, "Y");
  d.put(scr::msg_code, "07");
  d.put(scr::msg_text, "Print job aborted. No job sent to printer spool.");
  on_next_turn([&before](QWidget* f) {
    EXPECT_EQ(f->minimumSize(), before);
    f->resize(f->minimumSize());
    QApplication::processEvents();
    EXPECT_EQ(f->size(), before);
    auto* scroll = widget<QScrollArea>(f, "form_scroll");
    // One column, scrolled up and down only.
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    for (const char* b : {"price", "print", "help", "exit"}) {
      QWidget* button = widget<QWidget>(f, b);
      QRect at(button->mapTo(f, QPoint(0, 0)), button->size());
      EXPECT_TRUE(f->rect().contains(at)) << b;
      EXPECT_TRUE(button->isVisible()) << b;
    }
    // A field out of sight comes into view when it gets the focus.
    widget<QWidget>(f, "patient_id")->setFocus();
    QApplication::processEvents();
    QWidget* id = widget<QWidget>(f, "patient_id");
    EXPECT_TRUE(scroll->viewport()->rect().contains(
        QRect(id->mapTo(scroll->viewport(), QPoint(0, 0)), id->size())));
    screenshot(f, "PPS Final Payment", "small_window_scrolls_light.png");
    press(f, "exit");
  });
  ASSERT_EQ(d.turn(), 0);
}

// The same form at twice the scale, as on a 1280 by 900 screen set to 200%.
TEST(ScreenQt, AtScaleTwoTheWindowFitsTheScreen) {
  setenv("QT_SCALE_FACTOR", "2", 1);  // read when the screen layer makes the application
  Dialog d;
  on_next_turn([](QWidget* f) {
    key_claim(f);
    press(f, "price");
  });
  ASSERT_EQ(d.turn(), 0);
  d.priced_results();
  on_next_turn([](QWidget* f) {
    EXPECT_DOUBLE_EQ(f->devicePixelRatioF(), 2.0);
    QRect screen = f->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(f->frameGeometry())) << "window beyond the screen";
    screenshot(f, "PPS Final Payment", "priced_claim_scale2_light.png");
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(dark_palette());
    screenshot(f, "PPS Final Payment", "priced_claim_scale2_dark.png");
    press(f, "exit");
  });
  ASSERT_EQ(d.turn(), 0);
}

// --- leaving, and what the entry refuses -----------------------------------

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

// Whatever is thrown while the user works ends the turn as a dialog error:
// nothing crosses into the calling program, the block is left as it was
// and the next turn works.
TEST(ScreenQt, AnExceptionDuringATurnIsADialogError) {
  Dialog d;
  on_next_turn([](QWidget* f) {
    key(f, "patient_id", "KEPT");
    QTimer::singleShot(0, [] { throw std::runtime_error("thrown below the entry"); });
  });
  ScreenDataBlock before = d.data;
  EXPECT_EQ(d.turn(), dcb::error_internal);
  EXPECT_EQ(dcb::error_code(d.control.data()), dcb::error_internal);
  EXPECT_EQ(std::string(d.control.data() + dcb::error_details_pos, 4), "EXCP");
  EXPECT_EQ(d.data, before);
  on_next_turn([](QWidget* f) {
    EXPECT_EQ(line(f, "patient_id")->text().toStdString(), "KEPT");  // what was keyed stays
    press(f, "price");
  });
  ASSERT_EQ(d.turn(), 0);
  EXPECT_EQ(dcb::error_code(d.control.data()), 0);
  EXPECT_EQ(d.get(scr::patient_id), "KEPT         ");
}

TEST(ScreenQt, ControlBlockMismatchIsReportedAndTheBlockLeftAlone) {
  struct Case {
    const char* name;
    std::uint8_t version;
    std::uint16_t code;
    const char* tag;
  };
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
  struct Case {
    const char* env;
    const char* output;
  };
  const Case cases[] = {
      {"", "error 1 NDSP\n"},
      {"DISPLAY=:97", "error 1 XCON\n"},
      {"QT_QPA_PLATFORM=bogus", "error 1 QPA \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env);
    std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") + c.env +
                          " " + QN_NO_DISPLAY_CHILD + " 2>/dev/null";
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
