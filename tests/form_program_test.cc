// The whole program as a user meets it: run_program with the libraries of
// the bin folder (the Qt form DSGRUN, the driver QNSEL091 and its
// calculators), a fixed clock and a print session that notes what it was
// asked.  Each dialog turn is played from a timer on the form, as a user
// would: keys into the fields, entries chosen from the lists, buttons
// pressed.  A picture of the priced claim goes under <build>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/program.h"
#include "frontend_fakes.h"
#include "platform/library_loader.h"

namespace qn::frontend {
namespace {

using testing::FixedClock;
using testing::NotingPrintSession;
using Action = std::function<void(QWidget*)>;
using Entry = int (*)(char*, char*);

// --- the user's side of each dialog turn -----------------------------------

// What the user does in the coming turns, one action per turn, and what the
// form's real entry returned for each turn that ended.
std::deque<Action> actions;
std::vector<int> turn_statuses;
Entry real_dsgrun = nullptr;

QWidget* form() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "riderev") return w;
  return nullptr;
}

void leave(QWidget* f) { f->findChild<QPushButton*>("exit")->click(); }

// Runs the next action once the turn's event loop is running.  A turn the
// action does not end within five seconds fails the test and is left
// through Exit, so a broken form never hangs the run; a turn with no
// action left is one the program should not have asked for.
void play_next_action() {
  std::size_t turn = turn_statuses.size();
  Action action;
  if (actions.empty()) {
    action = [](QWidget* f) {
      ADD_FAILURE() << "the program asked for a turn the user did not plan";
      leave(f);
    };
  } else {
    action = std::move(actions.front());
    actions.pop_front();
  }
  QTimer::singleShot(0, [turn, action] {
    QWidget* f = form();
    if (f == nullptr) {
      ADD_FAILURE() << "no form";
      return;
    }
    action(f);
    QTimer::singleShot(5000, [turn] {
      if (turn_statuses.size() != turn) return;
      ADD_FAILURE() << "dialog turn " << turn << " did not end";
      if (QWidget* open = form()) leave(open);
    });
  });
}

// Stands between the program and the form's entry only to time the user's
// actions and to keep the status of each turn; the blocks pass untouched.
int dsgrun_with_user(char* control, char* data) {
  if (QCoreApplication::instance())
    play_next_action();
  else
    qAddPreRoutine(play_next_action);  // the form creates the application on its first call
  int status = real_dsgrun(control, data);
  turn_statuses.push_back(status);
  return status;
}

// The loader of the bin folder, handing out the form's entry through the
// user's side above; every other library is the bin folder's own.
class BinFolderLoader : public platform::LibraryLoader {
 public:
  void* entry(std::string_view name, std::string* error) override {
    void* found = bin_.entry(name, error);
    if (found == nullptr || name != "DSGRUN") return found;
    real_dsgrun = reinterpret_cast<Entry>(found);
    return reinterpret_cast<void*>(&dsgrun_with_user);
  }

 private:
  platform::DirectoryLibraryLoader bin_ = platform::DirectoryLibraryLoader::in_folder(QN_BIN_DIR);
};

struct ProgramRun {
  explicit ProgramRun(std::vector<Action> played) {
    actions.assign(played.begin(), played.end());
    turn_statuses.clear();
  }
  int run() {
    ProgramServices services{loader, clock, printing};
    return run_program(services);
  }
  BinFolderLoader loader;
  FixedClock clock{{2010, 2, 1}};
  NotingPrintSession printing;
};

// --- the form ----------------------------------------------------------------

template <class W>
W* widget(QWidget* f, const char* name) {
  W* w = f->findChild<W*>(name);
  if (w == nullptr) ADD_FAILURE() << "no widget " << name;
  return w;
}

void key(QWidget* f, const char* name, const char* keys) {
  auto* line = widget<QLineEdit>(f, name);
  line->clear();
  line->home(false);
  QTest::keyClicks(line, keys);
}

void choose(QWidget* f, const char* name, const char* choice) {
  auto* box = widget<QComboBox>(f, name);
  int index = box->findData(QString(choice));
  ASSERT_GE(index, 0) << choice;
  box->setCurrentIndex(index);
}

void press(QWidget* f, const char* button) { widget<QPushButton>(f, button)->click(); }

std::string label(QWidget* f, const char* name) { return widget<QLabel>(f, name)->text().toStdString(); }

void screenshot(QWidget* f, const char* page, const char* file) {
  auto* tabs = widget<QTabWidget>(f, "result_pages");
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->tabText(i) == page) tabs->setCurrentIndex(i);
  QApplication::processEvents();
  QDir().mkpath(QN_SCREENSHOT_DIR);
  EXPECT_TRUE(f->grab().save(QString(QN_SCREENSHOT_DIR) + "/" + file)) << file;
}

// A 2009 claim in CBSA 35084, whose 2009 wage index in driver/data is
// 1.2396: independent facility, patient aged 36 on the through date (born
// in September, claim in June), 165.50 cm and 48.00 kg, CAPD training.
void key_2009_claim(QWidget* f) {
  choose(f, "provider_type", "Independent");
  key(f, "cbsa", "35084");
  key(f, "thru_date", "06152009");
  key(f, "birth_date", "09201972");
  key(f, "height", "165.5");
  key(f, "weight", "48");
  choose(f, "cond_code", "73");
  key(f, "rev_code", "841");
  key(f, "patient_id", "AUDIT-2009-07");
}

// The figures of that claim, worked out by hand with exact decimals:
//   wage-adjusted  133.81 x 0.53711 x 1.2396 + 133.81 x 0.46289 = 151.0302... -> 151.03
//   BSA  0.007184 x 165.50^0.725 x 48.00^0.425 = 1.51189... -> 1.5119
//   BSA factor  1.037^((1.5119 - 1.84) x 10) = 0.88762... -> 0.8876
//   BMI  48.00 / 165.50^2 x 10000 = 17.5245, below 18.5 -> factor 1.1120
//   age 36 -> factor 1.223
//   case-mix  151.03 x 1.1120 x 0.8876 x 0.9116 x 1.223 x 1.1520 = 191.4558... -> 191.46
//   payment  191.46 + 12.00 (CAPD training) = 203.46
void expect_figures_of_2009_claim(QWidget* f) {
  EXPECT_EQ(label(f, "calc_version"), "C09.1");
  EXPECT_EQ(label(f, "thru_date_shown"), "06/15/2009");
  EXPECT_EQ(label(f, "wage_index"), "1.2396");
  EXPECT_EQ(label(f, "cbsa_wage_amt"), "$151.03");
  EXPECT_EQ(label(f, "wage_adj_rate"), "$151.03");
  EXPECT_EQ(label(f, "bsa_factor"), "0.8876");
  EXPECT_EQ(label(f, "bmi_factor"), "1.1120");
  EXPECT_EQ(label(f, "age_factor"), "1.223");
  EXPECT_EQ(label(f, "bud_ntr_factor"), "0.9116");
  EXPECT_EQ(label(f, "drug_factor"), "1.1520");
  EXPECT_EQ(label(f, "case_mix_rate"), "$191.46");
  EXPECT_EQ(label(f, "train_amt"), "$12");
  EXPECT_EQ(label(f, "final_amt"), "$203.46");
}

const char priced_meaning[] = "Claim priced: the payment and its figures are on the result pages.";

TEST(FormProgram, KeyedClaimIsPricedFromTheWageDataAndLaterFailuresKeepItsResultsMarked) {
  struct Failure {
    const char* field;
    const char* keys;
    const char* code;
    const char* meaning;
    const char* picture;  // of the form showing the failure; nullptr for none
  };
  // Each attempt changes one field of the priced claim.
  const Failure failures[] = {
      {"birth_date", "07012009", "74",
       "Birth date is not earlier than the through date; check both dates.", nullptr},
      {"cbsa", "12345", "61",
       "CBSA code not found in the wage-index table; check the code (the tables shipped hold only "
       "some CBSAs).",
       "form_program_failure_after_pricing.png"},
  };

  std::vector<Action> turns;
  turns.push_back([](QWidget* f) {
    EXPECT_EQ(label(f, "rtc"), "--");
    key_2009_claim(f);
    press(f, "price");
  });
  bool first = true;
  for (const Failure& failure : failures) {
    turns.push_back([failure, first](QWidget* f) {
      EXPECT_EQ(label(f, "rtc"), "00");  // the claim of key_2009_claim, just priced
      EXPECT_EQ(label(f, "rtc_meaning"), priced_meaning);
      expect_figures_of_2009_claim(f);
      EXPECT_TRUE(widget<QLabel>(f, "final_note")->isHidden());
      EXPECT_FALSE(widget<QLabel>(f, "final_amt")->font().italic());
      if (first) {
        screenshot(f, "PPS Final Payment", "form_program_priced_claim.png");
        screenshot(f, "Payment Calculations", "form_program_priced_claim_calculations.png");
      }
      key(f, failure.field, failure.keys);
      press(f, "price");
    });
    turns.push_back([failure](QWidget* f) {
      SCOPED_TRACE(failure.code);
      EXPECT_EQ(label(f, "rtc"), failure.code);
      EXPECT_EQ(label(f, "rtc_meaning"), failure.meaning);
      std::string marked = std::string(
                               "Results of the last priced claim, NOT of the claim just "
                               "attempted (return code ") +
                           failure.code + ").";
      EXPECT_EQ(label(f, "final_note"), marked);
      EXPECT_EQ(label(f, "calc_note"), marked);
      EXPECT_FALSE(widget<QWidget>(f, "final_figures")->isHidden());
      EXPECT_TRUE(widget<QLabel>(f, "final_amt")->font().italic());  // marked as an earlier claim's
      expect_figures_of_2009_claim(f);                               // still those of the priced claim
      if (failure.picture) screenshot(f, "PPS Final Payment", failure.picture);
      key_2009_claim(f);  // back to the claim that prices
      press(f, "price");
    });
    first = false;
  }
  turns.push_back([](QWidget* f) {
    EXPECT_EQ(label(f, "rtc"), "00");
    EXPECT_TRUE(widget<QLabel>(f, "final_note")->isHidden());
    expect_figures_of_2009_claim(f);
    press(f, "exit");
  });

  ProgramRun r(std::move(turns));
  int status = r.run();
  EXPECT_TRUE(actions.empty()) << "the program ended before every planned turn was played";
  ASSERT_FALSE(turn_statuses.empty());
  EXPECT_EQ(status, turn_statuses.back());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(r.printing.calls, (std::vector<std::string>{"start_up 20100201 QN-01.5_M09.1", "prepare",
                                                        "clean_up", "close"}));
}

// A 2006 claim, priced by release 6.2 from both wage areas: MSA 9340, whose
// hospital-based rate in driver/data is 137.02, blended 75:25 with CBSA
// 35084, whose 2006 wage index is 1.2421.  Hospital-based facility, patient
// aged 55 on the through date (born in November, claim in August), 170.00
// cm and 70.00 kg, home dialysis (CCPD).  Worked by hand with exact decimals:
//   MSA rate brought forward  137.02 x 1.016 = 139.21232 -> 139.21
//   MSA part  139.21 x 0.75 = 104.4075 -> 104.41
//   CBSA part  (134.53 x 0.53711 x 1.2421 + 134.53 x 0.46289) x 0.25 = 38.00588 -> 38.01
//   wage-adjusted  104.41 + 38.01 = 142.42
//   BSA 1.8097 -> factor 0.9891; BMI 24.2215 -> factor 1.0000; age 55 -> 1.055
//   case-mix  142.42 x 1.0000 x 0.9891 x 0.9116 x 1.055 x 1.1450 = 155.12202 -> 155.12
//   CCPD daily rate  155.12 x 0.428571 = 66.47993 -> 66.48
TEST(FormProgram, A2006ClaimIsPricedFromBothWageAreas) {
  ProgramRun r({
      [](QWidget* f) {
        choose(f, "provider_type", "Hospital Based");
        key(f, "msa", "9340");
        key(f, "cbsa", "35084");
        key(f, "thru_date", "08102006");
        key(f, "birth_date", "11031950");
        key(f, "height", "170");
        key(f, "weight", "70,00");
        choose(f, "cond_code", "74");
        key(f, "rev_code", "851");
        key(f, "patient_id", "AUDIT-2006-01");
        press(f, "price");
      },
      [](QWidget* f) {
        EXPECT_EQ(label(f, "rtc"), "00");
        struct Shown {
          const char* name;
          const char* text;
        };
        const Shown figures[] = {
            {"calc_version", "C06.2"},
            {"thru_date_shown", "08/10/2006"},
            {"msa_pct", "75%"},
            {"msa_wage_amt", "$104.41"},
            {"cbsa_pct", "25%"},
            {"cbsa_wage_amt", "$38.01"},
            {"wage_adj_rate", "$142.42"},
            {"drug_factor", "1.1450"},
            {"bud_ntr_factor", "0.9116"},
            {"age_factor", "1.055"},
            {"bsa_factor", "0.9891"},
            {"bmi_factor", "1.0000"},
            {"case_mix_rate", "$155.12"},
            {"train_title", "CCPD Daily Rate"},
            {"train_line_1", "With home dialysis of CAPD or CCPD"},
            {"train_line_2", "PPS composite rate is computed by multiplying"},
            {"train_line_3", "case mix factor adjusted rate by 3/7"},
            {"train_amt", "$0"},
            {"final_amt", "$66.48"},
            {"msa_line_1", "2006  . . . . . . . . . . . . ."},
            {"msa_amt_1", "$139.21"},
            {"msa_line_2", " 75 % blend for 2006"},
            {"msa_amt_2", "$104.41"},
            {"cbsa_line_1", "Hospital based payment rate"},
            {"base_rate_labor", "$134.53"},
            {"labor_pct", "0.53711"},
            {"wage_index", "1.2421"},
            {"base_rate_nonlabor", "$134.53"},
            {"nonlabor_pct", "0.46289"},
            {"cbsa_line_6", " 25 % blend FOR 2006. . . . . ."},
            {"calc_cbsa_wage_amt", "$38.01"},
        };
        for (const Shown& s : figures) EXPECT_EQ(label(f, s.name), s.text) << s.name;
        EXPECT_EQ(widget<QLineEdit>(f, "msa")->text().toStdString(), "9340");
        screenshot(f, "PPS Final Payment", "form_program_2006_claim.png");
        screenshot(f, "Payment Calculations", "form_program_2006_claim_calculations.png");
        press(f, "exit");
      },
  });
  EXPECT_EQ(r.run(), 0);
  EXPECT_TRUE(actions.empty());
}

// Leaving at once, with the Exit button or by closing the window, ends the
// program after one turn: no working folder was prepared, so there is no
// print file to clean up.
TEST(FormProgram, LeavingAtTheFirstTurnEndsTheProgramWithoutCleanUp) {
  const Action ways[] = {
      [](QWidget* f) { press(f, "exit"); },
      [](QWidget* f) { f->close(); },
  };
  for (const Action& way : ways) {
    ProgramRun r({way});
    int status = r.run();
    EXPECT_TRUE(actions.empty());
    ASSERT_EQ(turn_statuses.size(), 1u);
    EXPECT_EQ(status, turn_statuses.back());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(r.printing.calls, (std::vector<std::string>{"start_up 20100201 QN-01.5_M09.1", "close"}));
    ASSERT_NE(form(), nullptr);
    EXPECT_FALSE(form()->isVisible());
  }
}

}  // namespace
}  // namespace qn::frontend
