/*
 * Exercises price_claim from the keyed form to the result shown: it checks the form, builds a
 * claim record, calls the driver and copies the answer back. The price_claim tests begin with a
 * Form, whose constructor runs start_up first, because the checks depend on the start date. A
 * FakeDriver stands in for the pricing library, so a test decides what the records hold afterwards
 * and can read how often it was called and with which claim. Two tests skip the form and call the
 * figure-copying helpers on records of their own.
 */
#include "frontend/claim_entry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frontend/program_state.h"
#include "frontend/results_to_form.h"
#include "frontend/start_up.h"
#include "frontend_fakes.h"
#include "records/field.h"

namespace qn::frontend {
namespace {

using testing::FakeDriver;
using testing::FixedClock;
using testing::NotingPrintSession;

// A form as start-up leaves it, on the given start date.
struct Form {
  // start_up runs in the body, when clock, printing and state are all constructed. The default
  // date of 15 November 2009 matters: it makes 2009 the start-up year and is late enough for the
  // next-year rule tested further down.
  explicit Form(platform::CalendarDate start = {2009, 11, 15}) : clock(start) {
    start_up(state, clock, printing);
  }
  char* screen() { return state.screen.data(); }
  // Returns a copy, so a value read before one attempt can still be compared after the next has
  // rewritten the screen.
  std::string field(const Field& f) { return std::string(text(screen(), f)); }
  void set(const Field& f, std::string_view v) { put_text(screen(), f, v); }
  std::string rtc() { return field(scr::rtc); }

  // A complete, valid 2009 claim.
  void key_good_claim() {
    set(scr::provider_type, "Hospital Based");
    set(scr::msa, "");
    set(scr::cbsa, "49740");
    set(scr::thru_date, "03152009");
    set(scr::birth_date, "03151944");
    set(scr::height, "17000");
    set(scr::weight, "07000");
    set(scr::cond_code, "NA");
    set(scr::rev_code, "821");
  }

  // The clock and print session live beside the state, so anything start_up keeps a reference to
  // stays valid for the whole test.
  FixedClock clock;
  NotingPrintSession printing;
  ProgramState state;
};

// A driver answer as a calculator of release `version` leaves the records.
FakeDriver::Answer priced(const char* version, const char* final_amt) {
  // The capture copies the two pointers, not their characters, so callers must pass text that
  // outlives the answer; string literals do.
  return [=](char* bill, char* pps) {
    put_text(pps, pps::pay_rtc, "00");
    put_text(pps, pps::calc_version, version);
    // The figures differ from one another, so one copied into the wrong form field would show.
    // They need not add up: 33.55 and 108.02 make 141.57, not the 137.12 given here, because the
    // form shows what the driver returned and computes nothing.
    put_text(pps, pps::wage_adj_rate, "013712");
    put_text(pps, pps::final_amt, final_amt);
    put_text(pps, pps::labor_pct, "053711");
    put_text(pps, pps::nonlabor_pct, "046289");
    put_text(pps, pps::age_factor, "1055");
    put_text(pps, pps::bsa_factor, "09513");
    put_text(pps, pps::bmi_factor, "11120");
    put_text(pps, pps::bud_ntr_factor, "09116");
    put_text(pps, pps::dtl_msa_rate, "012143");
    put_text(pps, pps::dtl_wage_index, "010461");
    put_text(pps, pps::dtl_msa_pct, "025");
    put_text(pps, pps::dtl_cbsa_pct, "075");
    put_text(bill, bill::dtl_drug_factor, "11520");
    put_text(bill, bill::dtl_msa_wage_amt, "003355");
    put_text(bill, bill::dtl_cbsa_wage_amt, "010802");
    // This claim field is used in both directions: it goes out as zeros and comes back holding the
    // amount that the form shows as the case mix rate, here 160.71.
    put_text(bill, bill::facility_rate, "000016071");
    put_text(bill, bill::dtl_base_rate, "013381");
    put_text(bill, bill::dtl_training, " A 00   ");
  };
}

TEST(ClaimEntry, BuildsTheClaimRecordFromTheForm) {
  Form form;
  form.key_good_claim();
  form.set(scr::cond_code, "73");
  FakeDriver driver(priced("C09.1", "000017271"));
  price_claim(form.state, driver);

  ASSERT_EQ(driver.calls, 1);
  // last_bill holds the claim as the driver received it, before the answer ran. That is why
  // facility_rate can be expected as zeros below, although priced() writes 000016071 into the same
  // field.
  const char* b = driver.last_bill.data();
  EXPECT_EQ(text(b, bill::cond_code), "73");
  EXPECT_EQ(text(b, bill::rev_center_code), "0821");
  // Height and weight keep their two implied decimals and are only widened to nine places: 17000
  // for 170.00 cm becomes 000017000.
  EXPECT_EQ(text(b, bill::patient_height), "000017000");
  EXPECT_EQ(text(b, bill::patient_weight), "000007000");
  // The form takes dates as month, day, year; the record wants the year first, so 03152009 turns
  // into 20090315.
  EXPECT_EQ(text(b, bill::thru_date), "20090315");
  EXPECT_EQ(text(b, bill::birth_date), "19440315");
  EXPECT_EQ(text(b, bill::msa_code), "    ");
  EXPECT_EQ(text(b, bill::cbsa_code), "49740");
  EXPECT_EQ(text(b, bill::special_pmt_ind), " ");
  EXPECT_EQ(text(b, bill::provider_type), "40");
  EXPECT_EQ(text(b, bill::special_wage_index), "000000");
  // Always priced, never paid at a rate from the bill.
  EXPECT_EQ(text(b, bill::facility_rate), "000000000");
  EXPECT_EQ(text(b, bill::detail_request), "T");
  EXPECT_EQ(form.rtc(), "00");
}

TEST(ClaimEntry, NoConditionCodeAndIndependentProvider) {
  Form form;
  form.key_good_claim();
  form.set(scr::provider_type, "Independent");  // padded with spaces to 14
  FakeDriver driver(priced("C09.1", "000017271"));
  price_claim(form.state, driver);
  ASSERT_EQ(driver.calls, 1);
  // The form's NA stands for no condition code and must reach the driver as two spaces, not as the
  // letters.
  EXPECT_EQ(text(driver.last_bill.data(), bill::cond_code), "  ");
  EXPECT_EQ(text(driver.last_bill.data(), bill::provider_type), "41");
}

// One row of the table below: change edits a form that already holds the good claim, so only what
// it sets can cause the code in rtc. A row with 00 must get as far as the driver.
struct CodeCase {
  const char* what;
  std::function<void(Form&)> change;
  const char* rtc;
};

// Each failing check ends the attempt with its code, before the driver; the
// later code check wins over an earlier one.
TEST(ClaimEntry, FrontEndReturnCodesAndTheirPrecedence) {
  // The good claim supplies whatever a row leaves alone, notably a through date of 03/15/2009. The
  // February rows follow the Gregorian rule: 2000 divides by 400 and has a 29th, 1900 divides only
  // by 100 and has none. Rows with two faults pin the order of the checks, so reordering those in
  // price_claim shows up here.
  const CodeCase cases[] = {
      {"birth 02/29/2000 valid", [](Form& f) { f.set(scr::birth_date, "02292000"); }, "00"},
      {"birth 02/29/1900", [](Form& f) { f.set(scr::birth_date, "02291900"); }, "76"},
      {"birth 02/29/2007", [](Form& f) { f.set(scr::birth_date, "02292007"); }, "76"},
      {"birth 04/31/1950", [](Form& f) { f.set(scr::birth_date, "04311950"); }, "76"},
      {"birth month 13", [](Form& f) { f.set(scr::birth_date, "13011950"); }, "76"},
      {"birth year 1890", [](Form& f) { f.set(scr::birth_date, "01011890"); }, "76"},
      {"birth year 1891", [](Form& f) { f.set(scr::birth_date, "01011891"); }, "00"},
      {"thru year 2004", [](Form& f) { f.set(scr::thru_date, "12312004"); }, "75"},
      {"thru year 2005", [](Form& f) { f.set(scr::thru_date, "04012005"); f.set(scr::msa, "0012"); f.set(scr::cbsa, ""); }, "00"},
      {"thru 04/31/2009", [](Form& f) { f.set(scr::thru_date, "04312009"); }, "75"},
      {"both dates bad: birth first",
       [](Form& f) { f.set(scr::birth_date, "13011950"); f.set(scr::thru_date, "12312004"); }, "76"},
      {"birth equal to thru", [](Form& f) { f.set(scr::birth_date, "03152009"); }, "74"},
      {"birth after thru", [](Form& f) { f.set(scr::birth_date, "03162009"); }, "74"},
      {"99 over 74",
       [](Form& f) { f.set(scr::thru_date, "01152011"); f.set(scr::birth_date, "02152011"); }, "99"},
      {"provider in lower case", [](Form& f) { f.set(scr::provider_type, "independent"); }, "90"},
      {"provider blank", [](Form& f) { f.set(scr::provider_type, ""); }, "90"},
      {"MSA missing up to 2008",
       [](Form& f) { f.set(scr::thru_date, "03152008"); f.set(scr::msa, ""); }, "91"},
      {"MSA without a digit",
       [](Form& f) { f.set(scr::thru_date, "03152008"); f.set(scr::msa, "AB"); }, "91"},
      {"CBSA missing from 2006",
       [](Form& f) { f.set(scr::thru_date, "03152006"); f.set(scr::msa, "0012"); f.set(scr::cbsa, ""); }, "92"},
      {"CBSA four digits after a space", [](Form& f) { f.set(scr::cbsa, " 1234"); }, "92"},
      {"92 over 91",
       [](Form& f) { f.set(scr::thru_date, "03152007"); f.set(scr::msa, ""); f.set(scr::cbsa, ""); }, "92"},
      {"90 over 92 and 91",
       [](Form& f) {
         f.set(scr::thru_date, "03152007"); f.set(scr::msa, ""); f.set(scr::cbsa, "");
         // "Hospital" is not the full "Hospital Based" and is refused. With both area codes blank
         // as well, the row above would give 92, so 90 proves that the provider check has the last
         // word.
         f.set(scr::provider_type, "Hospital");
       },
       "90"},
      {"2005 with a CBSA keyed",
       [](Form& f) { f.set(scr::thru_date, "06012005"); f.set(scr::msa, "0012"); f.set(scr::cbsa, "49740"); }, "00"},
  };
  for (const CodeCase& c : cases) {
    // A new form for each row, since an attempt rewrites the area codes and leaves results that
    // would carry over.
    Form form;
    form.key_good_claim();
    c.change(form);
    FakeDriver driver(priced("C09.1", "000017271"));
    price_claim(form.state, driver);
    EXPECT_EQ(form.rtc(), c.rtc) << c.what;
    // The fake answers 00, so any other code came from the front end, and then the driver must not
    // have been called. The std::string makes this a comparison of text, not of pointers.
    EXPECT_EQ(driver.calls, std::string(c.rtc) == "00" ? 1 : 0) << c.what;
  }
}

// With nothing keyed, the birth date is the check that ends the attempt, in line with the table
// row where both dates are bad.
TEST(ClaimEntry, FreshFormGives76) {
  Form form;
  FakeDriver driver;
  price_claim(form.state, driver);
  EXPECT_EQ(form.rtc(), "76");
  EXPECT_EQ(driver.calls, 0);
}

struct FutureCase {
  platform::CalendarDate start;
  const char* thru;
  const char* msa;
  bool passes;
};

// A through date in the year after start-up passes only when three things hold: the run started
// late in the year (15 November does, 15 October does not), the date is no more than one year
// ahead, and the MSA field holds KQTV in capitals. A date in the start-up year needs none of this.
TEST(ClaimEntry, NextYearOnlyLateInTheYearWithTheTestModeCode) {
  const FutureCase cases[] = {
      {{2009, 11, 15}, "01152010", "KQTV", true},
      {{2009, 12, 31}, "01152010", "KQTV", true},
      {{2009, 10, 15}, "01152010", "KQTV", false},
      {{2009, 11, 15}, "01152010", "", false},
      {{2009, 11, 15}, "01152010", "kqtv", false},
      {{2009, 11, 15}, "01152011", "KQTV", false},
      {{2010, 3, 1}, "01152010", "", true},  // the start-up year itself
  };
  for (const FutureCase& c : cases) {
    Form form(c.start);
    form.key_good_claim();
    form.set(scr::thru_date, c.thru);
    form.set(scr::msa, c.msa);
    FakeDriver driver(priced("D09.1", "000000000"));
    price_claim(form.state, driver);
    EXPECT_EQ(driver.calls, c.passes ? 1 : 0) << c.start.month << " " << c.thru << " " << c.msa;
    if (!c.passes) {
      EXPECT_EQ(form.rtc(), "99") << c.thru;
    } else if (std::string(c.msa) == "KQTV") {
      // The code must arrive unchanged in the claim, although an ordinary MSA is blanked for
      // through dates from 2009.
      EXPECT_EQ(text(driver.last_bill.data(), bill::msa_code), "KQTV");
    }
  }
}

TEST(ClaimEntry, WageAreaCodesRewrittenOnTheFormAndInTheClaim) {
  struct Case {
    const char* thru;
    const char* msa_keyed;
    const char* cbsa_keyed;
    const char* msa_after;
    const char* cbsa_after;
  };
  // Codes are right-aligned and short ones lose their leading zeros, so 0012 and 12 both become
  // two spaces and 12. An MSA of three digits gets a zero in front instead: 123 becomes 0123. A
  // code that plays no part in the claim's year is blanked on the form too.
  const Case cases[] = {
      {"03152009", "1234", "49740", "    ", "49740"},  // MSA plays no part from 2009
      {"03152009", "KQTV", "49740", "KQTV", "49740"},
      {"06012005", "0012", "49740", "  12", "     "},  // CBSA plays no part in 2005
      {"03152007", "12", "00012", "  12", "   12"},
      {"03152008", "123", "12", "0123", "   12"},
  };
  for (const Case& c : cases) {
    Form form;
    form.key_good_claim();
    form.set(scr::thru_date, c.thru);
    form.set(scr::msa, c.msa_keyed);
    form.set(scr::cbsa, c.cbsa_keyed);
    FakeDriver driver(priced("C09.1", "000017271"));
    price_claim(form.state, driver);
    // Stops here if the driver was not reached, because last_bill would then hold no claim to
    // compare.
    ASSERT_EQ(driver.calls, 1) << c.thru << c.msa_keyed;
    EXPECT_EQ(form.field(scr::msa), c.msa_after);
    EXPECT_EQ(form.field(scr::cbsa), c.cbsa_after);
    EXPECT_EQ(text(driver.last_bill.data(), bill::msa_code), c.msa_after);
    EXPECT_EQ(text(driver.last_bill.data(), bill::cbsa_code), c.cbsa_after);
  }
}

// The capitals in the provider type cause the 90, yet both codes come back rewritten. So the
// rewriting does not wait for the other checks to pass, and the user sees the tidied codes beside
// the error.
TEST(ClaimEntry, CodesAreNormalisedEvenWhenTheAttemptFails) {
  Form form;
  form.key_good_claim();
  form.set(scr::thru_date, "03152007");
  form.set(scr::msa, "0012");
  form.set(scr::cbsa, "1234 ");
  form.set(scr::provider_type, "HOSPITAL BASED");
  FakeDriver driver;
  price_claim(form.state, driver);
  EXPECT_EQ(form.rtc(), "90");
  EXPECT_EQ(form.field(scr::msa), "  12");
  EXPECT_EQ(form.field(scr::cbsa), " 1234");
}

TEST(ClaimEntry, ResultsOntoTheForm) {
  Form form;
  form.key_good_claim();
  FakeDriver driver(priced("C08.0", "000017271"));
  driver.status_to_return = 0;
  price_claim(form.state, driver);
  ASSERT_EQ(form.rtc(), "00");
  EXPECT_EQ(form.field(scr::calc_version), "C08.0");
  EXPECT_EQ(form.field(scr::thru_date_shown), "03/15/2009");
  // One share from the payment record feeds two form fields, the percentage and the ratio, so both
  // must show the same digits.
  EXPECT_EQ(form.field(scr::msa_pct), "025");
  EXPECT_EQ(form.field(scr::cbsa_pct), "075");
  EXPECT_EQ(form.field(scr::msa_ratio), "025");
  EXPECT_EQ(form.field(scr::cbsa_ratio), "075");
  EXPECT_EQ(form.field(scr::msa_wage_amt), "003355");
  EXPECT_EQ(form.field(scr::cbsa_wage_amt), "010802");
  EXPECT_EQ(form.field(scr::wage_adj_rate), "013712");
  EXPECT_EQ(form.field(scr::drug_factor), "11520");
  EXPECT_EQ(form.field(scr::bud_ntr_factor), "09116");
  EXPECT_EQ(form.field(scr::age_factor), "1055");
  EXPECT_EQ(form.field(scr::bsa_factor), "09513");
  EXPECT_EQ(form.field(scr::bmi_factor), "11120");
  EXPECT_EQ(form.field(scr::case_mix_rate), "000016071");
  EXPECT_EQ(form.field(scr::final_amt), "000017271");
}

TEST(ClaimEntry, FullShareShownAsOneHundred) {
  Form form;
  form.key_good_claim();
  // priced() has to run first: it writes 025 and 075, which the two lines after it replace.
  FakeDriver driver([](char* bill, char* pps) {
    priced("C09.1", "000017271")(bill, pps);
    put_text(pps, pps::dtl_msa_pct, "000");
    put_text(pps, pps::dtl_cbsa_pct, "100");
  });
  price_claim(form.state, driver);
  EXPECT_EQ(form.field(scr::msa_pct), "000");
  EXPECT_EQ(form.field(scr::cbsa_pct), "100");
  EXPECT_EQ(form.field(scr::msa_ratio), "000");
  EXPECT_EQ(form.field(scr::cbsa_ratio), "100");
}

// A figure copied digit for digit writes what storing its value writes:
// a place that is not a digit reads as 0, a signed field gives its magnitude.
TEST(ClaimEntry, FiguresCopiedAsTheirValueIsStored) {
  const struct {
    // In an unsigned source the letter A and the space are not digits, so "01 14A" is copied as
    // 010140.
    const char* digits;
    bool is_signed;
    const char* shown;
  } cases[] = {
      {"012143", false, "012143"}, {"01 14A", false, "010140"}, {"012143", true, "012143"},
      {"01214L", true, "012143"},  {"01214{", true, "012140"},  {"01214}", true, "012140"},
      {"01214R", true, "012149"},  {"01214x", true, "012140"},  {" 1214I", true, "012149"},
  };
  for (const auto& c : cases) {
    const Field from = c.is_signed ? signed_field("FROM", 2, 6, 2) : digit_field("FROM", 2, 6, 2);
    const Field to = digit_field("TO", 1, 6, 2);
    // The six places are written at offset 1 of an eight-character buffer, so the # on each side
    // reveals a write that strays outside the field.
    std::string record = "..", form(8, '#'), stored(8, '#');
    record += c.digits;
    copy_figure(form.data(), to, record.data(), from);
    EXPECT_EQ(form, std::string("#") + c.shown + "#") << c.digits;
    // Takes the long way round, from digits to a number and back, and must give the same
    // characters as the direct copy.
    store_cut(stored.data(), to, c.is_signed ? magnitude(record.data(), from) : value(record.data(), from));
    EXPECT_EQ(form, stored) << c.digits;
  }
}

TEST(ClaimEntry, BlendPercentagesAsTheTextsShowThem) {
  const struct {
    const char* share;
    // Only the first place is blanked when it is zero, so 005 gives a space and 05, not two spaces
    // and 5.
    const char* edit;
  } cases[] = {{"075", " 75"}, {"100", "100"}, {"000", " 00"}, {"005", " 05"}, {" 75", " 75"}, {"1A0", "100"}};
  for (const auto& c : cases) {
    PpsRecord pps{};
    pps::clear(pps.data());
    put_text(pps.data(), pps::dtl_msa_pct, c.share);
    put_text(pps.data(), pps::dtl_cbsa_pct, c.share);
    // The edit fills exactly three characters and no terminator, hence the explicit length when
    // the strings are built below.
    char msa[3], cbsa[3];
    blend_percent_edit(pps.data(), false, msa);
    blend_percent_edit(pps.data(), true, cbsa);
    EXPECT_EQ(std::string(msa, 3), c.edit) << c.share;
    EXPECT_EQ(std::string(cbsa, 3), c.edit) << c.share;
  }
}

// A failed attempt after a good one: the new code beside the old results.
TEST(ClaimEntry, FailedAttemptKeepsTheEarlierResults) {
  Form form;
  form.key_good_claim();
  FakeDriver good(priced("C09.1", "000017271"));
  price_claim(form.state, good);
  ASSERT_EQ(form.rtc(), "00");
  const std::string final_amt = form.field(scr::final_amt);

  // Runs an attempt and checks that it changed nothing on the form but SCR-RTC.
  auto attempt = [&](FakeDriver& driver, const char* rtc) {
    // Taken after the caller has changed the form, so the keyed change is not counted. The first,
    // good attempt has already normalised the codes, so rewriting them again alters nothing.
    const std::string before(form.screen(), scr::length);
    price_claim(form.state, driver);
    EXPECT_EQ(form.rtc(), rtc);
    std::string now(form.screen(), scr::length);
    for (std::size_t i = 0; i < scr::length; ++i) {
      if (i < scr::rtc.pos || i >= scr::rtc.end()) {
        ASSERT_EQ(now[i], before[i]) << "position " << i << " after " << rtc;
      }
    }
  };

  // Refused by the front end.
  form.set(scr::provider_type, "hospital based");
  FakeDriver unused;
  attempt(unused, "90");
  // Put back so that the next two attempts pass the front end and fail at the driver.
  form.set(scr::provider_type, "Hospital Based");

  // Refused by the driver.
  FakeDriver refusing([](char*, char* pps) { put_text(pps, pps::pay_rtc, "61"); });
  attempt(refusing, "61");

  // The driver library cannot be loaded.
  FakeDriver missing;
  missing.available = false;
  attempt(missing, "97");
  EXPECT_EQ(form.field(scr::final_amt), final_amt);
  // The payment record is cleared for the new attempt while the form keeps its old amount, so
  // after a failure the two disagree. Code that needs the shown result must read the form.
  EXPECT_EQ(text(form.state.pps.data(), pps::final_amt), "000000000");
}

TEST(ClaimEntry, DriverStatusBecomesTheExitStatus) {
  Form form;
  form.key_good_claim();
  FakeDriver driver(priced("C09.1", "000017271"));
  // The status is separate from the return code: the claim is priced with 00 and the 7 still has
  // to reach exit_status.
  driver.status_to_return = 7;
  price_claim(form.state, driver);
  EXPECT_EQ(form.state.exit_status, 7);
}

}  // namespace
}  // namespace qn::frontend
