/*
 * Builds the explanation texts for a priced claim and compares the screen fields they fill. Priced
 * sets up a bill record, a payment record and a screen holding leftovers of an earlier claim; a
 * test changes a few fields, calls build with a year and reads the screen back through at. The
 * year decides whether the MSA and CBSA sections apply, and within 2007 the release version
 * decides whether the MSA rate is raised once or twice. Condition and revenue codes choose the
 * training section. Two tests call msa_updates directly to check its rounding.
 */
#include "frontend/explanation_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "records/bill_record.h"
#include "records/field.h"
#include "records/pps_record.h"
#include "records/screen_data_block.h"

namespace qn::frontend {
namespace {

// A claim priced in detail mode, with a screen whose text fields still hold
// the texts of an earlier claim.
struct Priced {
  // The order matters: the records are cleared first, then the screen gets its leftovers, which a
  // later clear would wipe out.
  Priced() {
    bill::clear(bill.data());
    pps::clear(pps.data());
    scr::clear(screen.data());
    // If the builder skips a line, this text survives and the comparison with blanks or with the
    // new text fails.
    for (const Field& f : scr::fields)
      if (f.kind == FieldKind::chars && f.name.find("LINE") != std::string_view::npos)
        put_text(screen.data(), f, "stale text of an earlier claim");
    // Nines do the same for the amounts: a field that should have become zeros would still read
    // 999999.
    for (const Field& f : {scr::msa_amt_3, scr::msa_amt_4, scr::msa_amt_5, scr::base_rate,
                           scr::wage_index, scr::cbsa_wage_amt, scr::train_amt})
      fill(screen.data(), f, '9');
    set_bill(bill::provider_type, "40");
    set_bill(bill::cond_code, "  ");
    set_bill(bill::rev_center_code, "0821");
    set_bill(bill::dtl_training, " A 00   ");
    set_bill(bill::dtl_msa_wage_amt, "009107");
    set_bill(bill::dtl_cbsa_wage_amt, "003424");
    set_bill(bill::dtl_base_rate, "013453");
    // The version and the 75 and 25 percent shares suit a claim of 2006; tests for other years
    // replace what they depend on.
    set_pps(pps::calc_version, "C06.2");
    set_pps(pps::dtl_msa_rate, "012143");
    set_pps(pps::dtl_wage_index, "011015");
    set_pps(pps::labor_pct, "053711");
    set_pps(pps::nonlabor_pct, "046289");
    set_pps(pps::dtl_msa_pct, "075");
    set_pps(pps::dtl_cbsa_pct, "025");
  }
  void set_bill(const Field& f, std::string_view v) { put_text(bill.data(), f, v); }
  void set_pps(const Field& f, std::string_view v) { put_text(pps.data(), f, v); }
  void build(int year) { build_explanation_texts(screen.data(), bill.data(), pps.data(), year); }
  // Returns a copy of the whole field, trailing blanks included, so expected texts have to be
  // brought to the same width.
  std::string at(const Field& f) const { return std::string(text(screen.data(), f)); }
  // Fills the expected text with blanks up to the field's width; an empty string becomes an
  // all-blank field.
  static std::string padded(std::string s, const Field& f) {
    s.resize(f.width, ' ');
    return s;
  }

  BillRecord bill{};
  PpsRecord pps{};
  ScreenDataBlock screen{};
};

// Each raise is by 1.6 percent and rounded to the cent, and the second starts from the rounded
// result. 121.43 x 1.016 = 123.37288 gives 123.37, and 123.37 x 1.016 = 125.34392 gives 125.34.
// Raising the unrounded 123.37288 would give 125.35 instead.
TEST(ExplanationTexts, MsaRateBroughtForwardOnceAndTwice) {
  MsaUpdates up = msa_updates(Decimal(12143, 2));
  EXPECT_EQ(up.once, Decimal(12337, 2));
  EXPECT_EQ(up.twice, Decimal(12534, 2));
  // The sign is dropped before the rate is raised, so a negative rate gives the same two positive
  // figures.
  MsaUpdates negative = msa_updates(Decimal(-12143, 2));
  EXPECT_EQ(negative.once, Decimal(12337, 2));
  EXPECT_EQ(negative.twice, Decimal(12534, 2));
  // 135.41 x 1.016 = 137.57656 rounds up (cut it would be 137.57), and
  // 137.58 x 1.016 = 139.78128.
  MsaUpdates up_rounded = msa_updates(Decimal(13541, 2));
  EXPECT_EQ(up_rounded.once, Decimal(13758, 2));
  EXPECT_EQ(up_rounded.twice, Decimal(13978, 2));
}

// Follows 135.41 through the builder: unchanged in 2005, 137.58 after one raise, 139.78 after two.
// The two rows for 2007 differ in the release alone, so the year by itself can't decide the number
// of raises.
TEST(ExplanationTexts, MsaFigureIsTheRateBroughtForwardRoundedToTheCent) {
  struct Case { int year; const char* version; const char* amt_1; };
  const Case cases[] = {
      {2006, "C06.2", "013758"}, {2007, "C07.0", "013758"}, {2007, "C07.1", "013978"},
      {2008, "C08.0", "013978"}, {2005, "C05.6", "013541"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " " + c.version);
    Priced p;
    p.set_pps(pps::dtl_msa_rate, "013541");
    p.set_pps(pps::calc_version, c.version);
    p.build(c.year);
    EXPECT_EQ(p.at(scr::msa_amt_1), c.amt_1);
  }
}

struct TrainingCase {
  const char* cond;
  const char* rev;
  const char* training;
  const char* title;
  const char* line_1;
  bool home_lines;
  const char* amt;
};

TEST(ExplanationTexts, TrainingSection) {
  // With condition 73 the amount is the two digits after the A, so " A 20   " shows 20. With
  // condition 74 and revenue code 0841 or 0851 the same field holds 00428571, the digits of 3/7,
  // and the amount must be 00; reading the same two places would show 28. Other pairs, such as 73
  // with 0881, get the "does not apply" title.
  const TrainingCase cases[] = {
      {"73", "0821", " A 20   ", "Training", "For HEMO, Peritoneal, or CCPD", false, "20"},
      {"73", "0831", " A 20   ", "Training", "For HEMO, Peritoneal, or CCPD", false, "20"},
      {"73", "0851", " A 20   ", "Training", "For HEMO, Peritoneal, or CCPD", false, "20"},
      {"73", "0841", " A 12   ", "Training", "For CAPD", false, "12"},
      {"74", "0841", "00428571", "CAPD Daily Rate", "With home dialysis of CAPD or CCPD", true, "00"},
      {"74", "0851", "00428571", "CCPD Daily Rate", "With home dialysis of CAPD or CCPD", true, "00"},
      {"73", "0881", " A 00   ", "Training does not apply", "", false, "00"},
      {"74", "0821", " A 00   ", "Training does not apply", "", false, "00"},
      {"  ", "0841", " A 00   ", "Training does not apply", "", false, "00"},
  };
  for (const TrainingCase& c : cases) {
    Priced p;
    p.set_bill(bill::cond_code, c.cond);
    p.set_bill(bill::rev_center_code, c.rev);
    p.set_bill(bill::dtl_training, c.training);
    p.build(2009);
    // Names the failing pair of codes in the message, since the loop sets no trace.
    std::string what = std::string(c.cond) + "/" + c.rev;
    EXPECT_EQ(p.at(scr::train_title), Priced::padded(c.title, scr::train_title)) << what;
    EXPECT_EQ(p.at(scr::train_line_1), Priced::padded(c.line_1, scr::train_line_1)) << what;
    EXPECT_EQ(p.at(scr::train_line_2),
              Priced::padded(c.home_lines ? "PPS composite rate is computed by multiplying" : "",
                             scr::train_line_2))
        << what;
    EXPECT_EQ(p.at(scr::train_line_3),
              Priced::padded(c.home_lines ? "case mix factor adjusted rate by 3/7" : "",
                             scr::train_line_3))
        << what;
    EXPECT_EQ(p.at(scr::train_amt), c.amt) << what;
  }
}

// Inputs of one claim and the first two MSA lines expected from it; the remaining lines are the
// same for all cases and are checked in the loop.
struct MsaCase {
  int year;
  const char* provider;
  const char* version;
  const char* msa_rate;  // DTL-MSA-RATE, possibly with an overpunched minus
  const char* msa_pct;
  const char* line_1;
  const char* amt_1;
  const char* line_2;
};

TEST(ExplanationTexts, MsaSectionByYearAndRelease) {
  // The percentage loses its leading zero, so 075 reads " 75 %". The L in 01214L is a 3 with a
  // minus sign, making the rate -121.43; it is shown without the sign, as 012143 in 2005 and,
  // after two raises, as 012534 in 2008.
  const MsaCase cases[] = {
      {2005, "40", "C05.6", "012143", "100", "2005 (Hospital based wage)", "012143", "100 % blend for 2005"},
      {2005, "41", "C05.6", "012143", "100", "2005 (Independent based wage)", "012143", "100 % blend for 2005"},
      {2006, "40", "C06.2", "012143", "075", "2006  . . . . . . . . . . . . .", "012337", " 75 % blend for 2006"},
      {2007, "40", "C07.0", "012143", "050", "2007  . . . . . . . . . . . . .", "012337", " 50 % blend for 2007"},
      {2007, "40", "C07.1", "012143", "050", "2007  . . . . . . . . . . . . .", "012534", " 50 % blend for 2007"},
      {2008, "41", "C08.0", "012143", "025", "2008  . . . . . . . . . . . . .", "012534", " 25 % blend for 2008"},
      {2008, "40", "C08.0", "01214L", "025", "2008  . . . . . . . . . . . . .", "012534", " 25 % blend for 2008"},
      {2005, "40", "C05.6", "01214L", "100", "2005 (Hospital based wage)", "012143", "100 % blend for 2005"},
  };
  for (const MsaCase& c : cases) {
    Priced p;
    p.set_bill(bill::provider_type, c.provider);
    p.set_pps(pps::calc_version, c.version);
    p.set_pps(pps::dtl_msa_rate, c.msa_rate);
    p.set_pps(pps::dtl_msa_pct, c.msa_pct);
    p.build(c.year);
    std::string what = std::to_string(c.year) + " " + c.version + " " + c.msa_rate;
    EXPECT_EQ(p.at(scr::msa_line_1), Priced::padded(c.line_1, scr::msa_line_1)) << what;
    EXPECT_EQ(p.at(scr::msa_amt_1), c.amt_1) << what;
    EXPECT_EQ(p.at(scr::msa_line_2), Priced::padded(c.line_2, scr::msa_line_2)) << what;
    // The wage amount is copied from the bill as it stands; only the rate is brought forward.
    EXPECT_EQ(p.at(scr::msa_amt_2), "009107") << what;
    // These lines have no text in any of the years tested here, so they must lose the stale text.
    for (const Field& f : {scr::msa_line_3, scr::msa_line_4, scr::msa_line_5})
      EXPECT_EQ(p.at(f), std::string(31, ' ')) << what;
    for (const Field& f : {scr::msa_amt_3, scr::msa_amt_4, scr::msa_amt_5})
      EXPECT_EQ(p.at(f), "000000") << what;
  }
}

// One line replaces the whole section. The claim still holds an MSA rate and wage amount, so the
// zeros show that the year overrides them.
TEST(ExplanationTexts, MsaNotRelevantFrom2009) {
  Priced p;
  p.set_pps(pps::calc_version, "C09.1");
  p.build(2009);
  EXPECT_EQ(p.at(scr::msa_line_1), Priced::padded("MSA information is not relevant", scr::msa_line_1));
  for (const Field& f : {scr::msa_line_2, scr::msa_line_3, scr::msa_line_4, scr::msa_line_5})
    EXPECT_EQ(p.at(f), std::string(31, ' '));
  for (const Field& f : {scr::msa_amt_1, scr::msa_amt_2, scr::msa_amt_3, scr::msa_amt_4, scr::msa_amt_5})
    EXPECT_EQ(p.at(f), "000000");
}

TEST(ExplanationTexts, CbsaSectionFrom2006) {
  struct Case {
    const char* provider;
    const char* rate_text;
  };
  for (Case c : {Case{"40", "Hospital based payment rate"}, Case{"41", "Independent based payment rate"}}) {
    Priced p;
    p.set_bill(bill::provider_type, c.provider);
    p.set_pps(pps::dtl_wage_index, "01101N");  // a minus sign overpunched on the last 5
    p.build(2006);
    EXPECT_EQ(p.at(scr::cbsa_line_1), Priced::padded(c.rate_text, scr::cbsa_line_1));
    EXPECT_EQ(p.at(scr::base_rate), "013453");
    EXPECT_EQ(p.at(scr::cbsa_line_2), Priced::padded("National labor percentage", scr::cbsa_line_2));
    EXPECT_EQ(p.at(scr::labor_pct), "053711");
    EXPECT_EQ(p.at(scr::cbsa_line_3), Priced::padded("CBSA wage index", scr::cbsa_line_3));
    // The index is shown without its sign: 01101N comes out as plain digits.
    EXPECT_EQ(p.at(scr::wage_index), "011015");
    EXPECT_EQ(p.at(scr::cbsa_line_4), Priced::padded(c.rate_text, scr::cbsa_line_4));
    EXPECT_EQ(p.at(scr::cbsa_line_5), Priced::padded("Non labor percentage", scr::cbsa_line_5));
    EXPECT_EQ(p.at(scr::nonlabor_pct), "046289");
    // This text fills all 31 places of the field, so it needs no padding.
    EXPECT_EQ(p.at(scr::cbsa_line_6), " 25 % blend FOR 2006. . . . . .");
    EXPECT_EQ(p.at(scr::cbsa_wage_amt), "003424");
  }
}

// A share of 100 uses all three places of the percentage, so no blank stands in front.
TEST(ExplanationTexts, CbsaFullShareIn2009) {
  Priced p;
  p.set_pps(pps::dtl_cbsa_pct, "100");
  p.build(2009);
  EXPECT_EQ(p.at(scr::cbsa_line_6), "100 % blend FOR 2009. . . . . .");
}

// The mirror of the MSA case: the claim carries a base rate, a wage index and percentages, yet for
// 2005 each must show as zeros.
TEST(ExplanationTexts, CbsaNotRelevantIn2005) {
  Priced p;
  p.build(2005);
  EXPECT_EQ(p.at(scr::cbsa_line_1), Priced::padded("CBSA information not relevant", scr::cbsa_line_1));
  for (const Field& f : {scr::cbsa_line_2, scr::cbsa_line_3, scr::cbsa_line_4, scr::cbsa_line_5,
                         scr::cbsa_line_6})
    EXPECT_EQ(p.at(f), std::string(31, ' '));
  EXPECT_EQ(p.at(scr::base_rate), "000000");
  EXPECT_EQ(p.at(scr::labor_pct), "000000");
  EXPECT_EQ(p.at(scr::wage_index), "000000");
  EXPECT_EQ(p.at(scr::nonlabor_pct), "000000");
  EXPECT_EQ(p.at(scr::cbsa_wage_amt), "000000");
}

// On whole cents the rate brought forward is (cents x 1016 + 500) / 1000,
// each time kept to the six digits of the work field (a high-order digit
// beyond them is lost), over the whole range of the rate field.
TEST(ExplanationTexts, MsaRateBroughtForwardOverTheWholeField) {
  // At the top of the range the high digit is lost: 999999 gives 1015999484 / 1000 = 1015999,
  // which is kept as 015999.
  auto raised = [](long long cents) { return (cents * 1016 + 500) / 1000 % 1000000; };
  // A step of 997 samples the field in about a thousand places with varied last digits, so both
  // directions of rounding occur.
  for (long long cents = 0; cents <= 999999; cents += 997) {
    // The second rate runs down from 999999 to about 857000, which adds cases near the top, where
    // a raise can pass six digits.
    for (long long rate : {cents, 999999 - cents / 7}) {
      MsaUpdates got = msa_updates(Decimal(rate, 2));
      EXPECT_EQ(got.once, Decimal(raised(rate), 2)) << rate;
      // The second raise starts from the first result after its high digit was dropped, so the
      // helper is applied to its own result.
      EXPECT_EQ(got.twice, Decimal(raised(raised(rate)), 2)) << rate;
    }
  }
}

}  // namespace
}  // namespace qn::frontend
