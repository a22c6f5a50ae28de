/*
 * Checks the printed claim report character by character. A Claim supplies the screen block and
 * claim record that the front end would leave, fill() turns them and a time of day into numbered
 * lines, and the tests compare those with lines built by at(). The header date and version are set
 * once through set_header before any fill, and later fills keep them. line(n) gives a 96-character
 * line by its number from 1, while record(i) gives the lines in print order from 0, widened to
 * 100. The printout formats amounts it is given, so the sums in the tests' notes explain the input
 * and are not recomputed.
 */
#include "printout/claim_printout.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "records/bill_record.h"
#include "records/screen_data_block.h"

namespace qn::printout {
namespace {

using Pieces = std::initializer_list<std::pair<int, std::string_view>>;

// A 96-character line with each text starting at its 1-based column.
std::string at(Pieces pieces) {
  // Each text overwrites blanks in place, so the line stays 96 long only if every piece ends by
  // column 96. A piece at column 86 has room for eleven characters; a longer one would lengthen
  // the line and the comparison would fail. Columns start at 1, hence the subtraction.
  std::string l(96, ' ');
  for (const auto& [column, text] : pieces) l.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return l;
}

// The full-width rule that separates the sections of the report.
const std::string hyphens(96, '-');

// The screen and claim record as the front end leaves them: start-up state,
// then what a priced claim puts there.
struct Claim {
  ScreenDataBlock screen{};
  BillRecord bill{};
  Claim() {
    // Clearing comes first because it resets the whole block and would wipe the texts set after
    // it.
    scr::clear(screen.data());
    put_text(screen.data(), scr::first_date, "April 1, 2005");
    put_text(screen.data(), scr::last_date, "December 31, 2009");
    put_text(screen.data(), scr::version, "QN-01.5_M09.1");
    put_text(screen.data(), scr::cond_code, "NA");
    bill::clear(bill.data());
  }
  // Writes a screen field and returns the claim, so that a long record can be set up as one chain;
  // b does the same for the claim record.
  Claim& s(const Field& f, std::string_view v) {
    put_text(screen.data(), f, v);
    return *this;
  }
  Claim& b(const Field& f, std::string_view v) {
    put_text(bill.data(), f, v);
    return *this;
  }
};

// The CBSA section of a claim priced from 2006 on.
void cbsa_section(Claim& c, std::string_view rate_text, std::string_view line_6) {
  c.s(scr::cbsa_line_1, rate_text).s(scr::cbsa_line_2, "National labor percentage")
      .s(scr::cbsa_line_3, "CBSA wage index").s(scr::cbsa_line_4, rate_text)
      .s(scr::cbsa_line_5, "Non labor percentage").s(scr::cbsa_line_6, line_6)
      .s(scr::labor_pct, "053711").s(scr::nonlabor_pct, "046289");
}

// 2009, hospital-based, wage index 1.0000, 170 cm, 70 kg, aged 65, training
// for hemodialysis (condition 73, revenue code 0821): wage-adjusted 133.81,
// case-mix 133.81 x 0.9891 x 0.9116 x 1.1520 = 138.99, plus $20 = 158.99.
Claim training_2009() {
  // Figures are plain digits with the decimal point implied by the field: 013381 is 133.81, a drug
  // factor of 11520 is 1.1520, and an age factor of 1000 is 1.000, with three decimals where the
  // other factors have four.
  Claim c;
  c.s(scr::provider_type, "Hospital Based").s(scr::cbsa, "10180").s(scr::msa, "")
      .s(scr::cond_code, "73").s(scr::rev_code, "821").s(scr::height, "17000")
      .s(scr::weight, "07000").s(scr::patient_id, "PAT0000000001")
      .s(scr::calc_version, "C09.1").s(scr::thru_date_shown, "06/15/2009")
      .s(scr::msa_pct, "000").s(scr::cbsa_pct, "100").s(scr::msa_wage_amt, "000000")
      .s(scr::cbsa_wage_amt, "013381").s(scr::wage_adj_rate, "013381")
      .s(scr::drug_factor, "11520").s(scr::bud_ntr_factor, "09116")
      .s(scr::age_factor, "1000").s(scr::bsa_factor, "09891").s(scr::bmi_factor, "10000")
      .s(scr::case_mix_rate, "000013899").s(scr::final_amt, "000015899")
      .s(scr::train_title, "Training").s(scr::train_line_1, "For HEMO, Peritoneal, or CCPD")
      .s(scr::train_amt, "20").s(scr::msa_line_1, "MSA information is not relevant")
      .s(scr::base_rate, "013381").s(scr::wage_index, "010000");
  cbsa_section(c, "Hospital based payment rate", "100 % blend FOR 2009. . . . . .");
  // The screen has no birth date and holds the revenue code as 821, so the 01/10/1944 and the
  // four-digit 0821 in the printout can only come from this record.
  c.b(bill::birth_date, "19440110").b(bill::thru_date, "20090615").b(bill::rev_center_code, "0821")
      .b(bill::cond_code, "73");
  return c;
}

// GoogleTest builds a new fixture for each test, so no line filled by one test is visible in
// another.
class ClaimPrintoutTest : public ::testing::Test {
 protected:
  // The date goes in with the year first and prints as 11/20/2009. It has to be set before the
  // first fill, since fill() receives only a time.
  void SetUp() override { printout.set_header("20091120", "QN-01.5_M09.1"); }
  ClaimPrintout printout;
};

TEST_F(ClaimPrintoutTest, TrainingClaimOf2009ByteForByte) {
  Claim c = training_2009();
  // Hour and minute are on a 24-hour clock: 13 and 5 print as 1:05 P.M., with a space in place of
  // the hour's first digit.
  printout.fill(c.screen.data(), c.bill.data(), {13, 5});

  // Each entry pairs the advance that print_order gives the record with its first 96 characters. A
  // share of zero prints as blanks before its percent sign, whereas the zero amount beside it
  // still prints as $0.00. The dollar sign moves up against the first digit, so amounts of
  // different size end in the same column.
  const std::pair<int, std::string> expected[] = {
      {1, at({{14, "PRINT DATE:"}, {26, "11/20/2009"}, {41, "TIME:"}, {47, " 1:05 P.M."},
              {62, "VERSION:"}, {71, "QN-01.5_M09.1"}})},
      {1, hyphens},
      {3, at({{37, "** ----------------- **"}})},
      {1, at({{37, "** Claim Information **"}})},
      {1, at({{37, "** ----------------- **"}})},
      {2, at({{2, "Provider Information"}, {36, "Patient Information"}, {70, "Claim Information"}})},
      {1, at({{2, "-------- -----------"}, {36, "------- -----------"}, {70, "----- -----------"}})},
      {2, at({{2, "Type:"}, {8, "Hospital Based"}, {36, "Birthdate:"}, {47, "01/10/1944"},
              {70, "Through Date:"}, {84, "06/15/2009"}})},
      {2, at({{2, "CBSA:"}, {8, "10180"}, {36, "Weight:"}, {44, " 70.00"}, {51, "kg."},
              {70, "Condition Code:"}, {86, "73"}})},
      {2, at({{2, "MSA:"}, {36, "Height:"}, {44, "170.00"}, {51, "cm."}, {70, "Revenue Code:"},
              {84, "0821"}})},
      {2, at({{36, "Unique Patient ID:"}, {55, "PAT0000000001"}})},
      {3, hyphens},
      {3, at({{35, "** ----------------------- **"}})},
      {1, at({{35, "** PPS Final Payment (tab) **"}})},
      {1, at({{35, "** ----------------------- **"}})},
      {2, at({{2, "PPS Version Used for Calculations:"}, {38, "C09.1"},
              {53, "For claim through date:"}, {78, "06/15/2009"}})},
      {2, at({{2, "Rate Data:"}})},
      {1, at({{2, "---- ----"}})},
      {1, at({{21, "%"}, {25, "MSA Wage Rate"}, {58, "    $0.00"}})},
      {1, at({{17, "100"}, {21, "%"}, {25, "CBSA Wage Rate"}, {58, "  $133.81"}})},
      {1, at({{25, "PPS Wage Adjusted Rate"}, {58, "  $133.81"}})},
      {2, at({{2, "Adjustments:"}})},
      {1, at({{2, "-----------"}})},
      {1, at({{12, "Drug Add-on Factor"}, {41, "1.1520"}})},
      {1, at({{12, "Budget Neutrality Factor"}, {41, "0.9116"}})},
      {1, at({{12, "Age Factor"}, {41, "1.000"}})},
      {1, at({{12, "BSA Factor"}, {41, "0.9891"}})},
      {1, at({{12, "BMI Factor"}, {41, "1.0000"}})},
      {1, at({{25, "Case Mix Factor Adjusted Rate"}, {58, "  $138.99"}})},
      {3, at({{12, "Training"}})},
      {1, at({{12, "For HEMO, Peritoneal, or CCPD"}, {61, "$20"}})},
      {1, at({})},
      {1, at({})},
      {1, at({{25, "PPS Composite Rate"}, {58, "  $158.99"}})},
      {3, at({{33, "** -------------------------- **"}})},
      {1, at({{33, "** Payment Calculations (tab) **"}})},
      {1, at({{33, "** -------------------------- **"}})},
      {2, at({{2, "MSA Wage Rate"}, {50, "CBSA Wage Rate"}})},
      {1, at({{2, "--- ---- ----"}, {50, "---- ---- ----"}})},
      {1, at({{5, "MSA information is not relevant"}, {54, "Labor"}})},
      {1, at({{52, "Hospital based payment rate"}, {84, "  $133.81"}})},
      {1, at({{52, "National labor percentage"}, {86, "0.53711"}})},
      {1, at({{52, "CBSA wage index"}, {86, " 1.0000"}})},
      {1, at({})},
      {1, at({{54, "PLUS"}})},
      {2, at({{54, "Non Labor"}})},
      {1, at({{52, "Hospital based payment rate"}, {84, "  $133.81"}})},
      {1, at({{52, "Non labor percentage"}, {86, "0.46289"}})},
      {2, at({{54, "TIMES"}})},
      {1, at({{52, "100 % blend FOR 2009. . . . . ."}, {84, "  $133.81"}})},
  };
  // An assertion rather than an expectation, because the loop below indexes the table up to
  // record_count and would run past its end if a record were added without an entry here.
  ASSERT_EQ(std::size(expected), record_count);
  for (std::size_t i = 0; i < record_count; ++i) {
    EXPECT_EQ(print_order[i].advance, expected[i].first) << "record " << i + 1;
    // The four spaces bring the 96-character line up to the record width of 100.
    EXPECT_EQ(printout.record(i), expected[i].second + "    ") << "record " << i + 1;
  }
}

// Covers a claim whose composite rate is lower than its case mix rate and which uses all three
// training lines. It reads single lines by number and leaves the order of records to the test
// above.
TEST_F(ClaimPrintoutTest, HomeDialysisDailyRate) {
  // 2009, independent, wage index 1.2345, aged 15, CAPD at home (74, 0841):
  // 150.66 x 0.9116 x 1.620 x 1.1520 = 256.31, times 3/7 (0.428571) = 109.85.
  Claim c;
  c.s(scr::provider_type, "Independent").s(scr::cbsa, "10180").s(scr::cond_code, "74")
      .s(scr::rev_code, "841").s(scr::height, "12000").s(scr::weight, "02500")
      .s(scr::calc_version, "C09.1").s(scr::thru_date_shown, "06/15/2009")
      .s(scr::msa_pct, "000").s(scr::cbsa_pct, "100").s(scr::cbsa_wage_amt, "015066")
      .s(scr::wage_adj_rate, "015066").s(scr::drug_factor, "11520")
      .s(scr::bud_ntr_factor, "09116").s(scr::age_factor, "1620").s(scr::bsa_factor, "10000")
      .s(scr::bmi_factor, "10000").s(scr::case_mix_rate, "000025631")
      .s(scr::final_amt, "000010985").s(scr::train_title, "CAPD Daily Rate")
      .s(scr::train_line_1, "With home dialysis of CAPD or CCPD")
      .s(scr::train_line_2, "PPS composite rate is computed by multiplying")
      .s(scr::train_line_3, "case mix factor adjusted rate by 3/7").s(scr::train_amt, "00")
      .s(scr::msa_line_1, "MSA information is not relevant").s(scr::base_rate, "013381")
      .s(scr::wage_index, "012345");
  // Same section as for a hospital, with only the rate text changed; the calls before this one
  // must not set these lines, or they would be overwritten.
  cbsa_section(c, "Independent based payment rate", "100 % blend FOR 2009. . . . . .");
  c.b(bill::birth_date, "19940201").b(bill::thru_date, "20090615").b(bill::rev_center_code, "0841");
  printout.fill(c.screen.data(), c.bill.data(), {9, 0});

  EXPECT_EQ(printout.line(6), at({{2, "Type:"}, {8, "Independent"}, {36, "Birthdate:"}, {47, "02/01/1994"},
                                  {70, "Through Date:"}, {84, "06/15/2009"}}));
  // The condition code comes from the screen: 74 is set only there, and the claim record's field
  // stays as cleared.
  EXPECT_EQ(printout.line(7), at({{2, "CBSA:"}, {8, "10180"}, {36, "Weight:"}, {44, " 25.00"}, {51, "kg."},
                                  {70, "Condition Code:"}, {86, "74"}}));
  EXPECT_EQ(printout.line(9), at({{2, "MSA:"}, {36, "Height:"}, {44, "120.00"}, {51, "cm."},
                                  {70, "Revenue Code:"}, {84, "0841"}}));
  EXPECT_EQ(printout.line(22), at({{17, "100"}, {21, "%"}, {25, "CBSA Wage Rate"}, {58, "  $150.66"}}));
  EXPECT_EQ(printout.line(23), at({{25, "PPS Wage Adjusted Rate"}, {58, "  $150.66"}}));
  EXPECT_EQ(printout.line(28), at({{12, "Age Factor"}, {41, "1.620"}}));
  EXPECT_EQ(printout.line(31), at({{25, "Case Mix Factor Adjusted Rate"}, {58, "  $256.31"}}));
  EXPECT_EQ(printout.line(32), at({{12, "CAPD Daily Rate"}}));
  // The training amount is in whole dollars. Its two digits 00 print as a single zero behind the
  // dollar sign, whereas 20 prints as $20 in the same three columns.
  EXPECT_EQ(printout.line(33), at({{12, "With home dialysis of CAPD or CCPD"}, {61, " $0"}}));
  EXPECT_EQ(printout.line(34), at({{12, "PPS composite rate is computed by multiplying"}}));
  EXPECT_EQ(printout.line(35), at({{12, "case mix factor adjusted rate by 3/7"}}));
  EXPECT_EQ(printout.line(36), at({{25, "PPS Composite Rate"}, {58, "  $109.85"}}));
  EXPECT_EQ(printout.line(40), at({{52, "Independent based payment rate"}, {84, "  $133.81"}}));
  EXPECT_EQ(printout.line(42), at({{52, "CBSA wage index"}, {86, " 1.2345"}}));
  EXPECT_EQ(printout.line(49), at({{52, "100 % blend FOR 2009. . . . . ."}, {84, "  $150.66"}}));
  // Offset 46 is column 47, where the ten characters of the time begin.
  EXPECT_EQ(printout.line(1).substr(46, 10), " 9:00 A.M.");
}

TEST_F(ClaimPrintoutTest, ClaimOf2005PricedOnTheMsaRate) {
  // 2005, hospital-based, rural MSA "  01" with hospital rate 121.43, 170 cm,
  // 70 kg, aged 67: 121.43 x 0.9891 x 0.9116 x 1.0870 = 119.01.  The CBSA
  // section is not relevant and its figures are zero.
  Claim c;
  c.s(scr::provider_type, "Hospital Based").s(scr::msa, "  01").s(scr::rev_code, "821")
      .s(scr::height, "17000").s(scr::weight, "07000").s(scr::calc_version, "C05.6")
      .s(scr::thru_date_shown, "08/15/2005").s(scr::msa_pct, "100").s(scr::cbsa_pct, "000")
      .s(scr::msa_wage_amt, "012143").s(scr::wage_adj_rate, "012143")
      .s(scr::drug_factor, "10870").s(scr::bud_ntr_factor, "09116").s(scr::age_factor, "1000")
      .s(scr::bsa_factor, "09891").s(scr::bmi_factor, "10000")
      .s(scr::case_mix_rate, "000011901").s(scr::final_amt, "000011901")
      .s(scr::train_title, "Training does not apply").s(scr::train_amt, "00")
      .s(scr::msa_line_1, "2005 (Hospital based wage)").s(scr::msa_amt_1, "012143")
      .s(scr::msa_line_2, "100 % blend for 2005").s(scr::msa_amt_2, "012143")
      .s(scr::cbsa_line_1, "CBSA information not relevant");
  c.b(bill::birth_date, "19380301").b(bill::thru_date, "20050815").b(bill::rev_center_code, "0821");
  printout.fill(c.screen.data(), c.bill.data(), {0, 40});

  EXPECT_EQ(printout.line(7), at({{2, "CBSA:"}, {36, "Weight:"}, {44, " 70.00"}, {51, "kg."},
                                  {70, "Condition Code:"}, {86, "NA"}}));
  // The MSA keeps its own leading spaces, so the digits of "  01" stand in columns 11 and 12 of a
  // field that begins at column 9.
  EXPECT_EQ(printout.line(9), at({{2, "MSA:"}, {9, "  01"}, {36, "Height:"}, {44, "170.00"}, {51, "cm."},
                                  {70, "Revenue Code:"}, {84, "0821"}}));
  EXPECT_EQ(printout.line(16), at({{2, "PPS Version Used for Calculations:"}, {38, "C05.6"},
                                   {53, "For claim through date:"}, {78, "08/15/2005"}}));
  EXPECT_EQ(printout.line(21), at({{17, "100"}, {21, "%"}, {25, "MSA Wage Rate"}, {58, "  $121.43"}}));
  // The mirror image of the 2009 claim: here the CBSA share is zero and prints blank, while the
  // row and its $0.00 remain.
  EXPECT_EQ(printout.line(22), at({{21, "%"}, {25, "CBSA Wage Rate"}, {58, "    $0.00"}}));
  EXPECT_EQ(printout.line(26), at({{12, "Drug Add-on Factor"}, {41, "1.0870"}}));
  EXPECT_EQ(printout.line(32), at({{12, "Training does not apply"}}));
  // Even when training does not apply, the amount still prints as zero dollars and its text area
  // stays blank.
  EXPECT_EQ(printout.line(33), at({{61, " $0"}}));
  EXPECT_EQ(printout.line(36), at({{25, "PPS Composite Rate"}, {58, "  $119.01"}}));
  EXPECT_EQ(printout.line(39), at({{5, "2005 (Hospital based wage)"}, {37, "  $121.43"}, {54, "Labor"}}));
  EXPECT_EQ(printout.line(40), at({{5, "100 % blend for 2005"}, {37, "  $121.43"},
                                   {52, "CBSA information not relevant"}}));
  // Zero amounts of the calculation section are blank; the shares print
  // digit for digit.
  EXPECT_EQ(printout.line(41), at({{86, "0.00000"}}));
  // An index of zero is blanked completely, decimal point included, unlike the zero share on the
  // line above it.
  EXPECT_EQ(printout.line(42), at({}));
  EXPECT_EQ(printout.line(46), at({}));
  EXPECT_EQ(printout.line(47), at({{86, "0.00000"}}));
  EXPECT_EQ(printout.line(49), at({}));
  // The first hour after midnight prints as 0, not as 12.
  EXPECT_EQ(printout.line(1).substr(46, 10), " 0:40 A.M.");
}

TEST_F(ClaimPrintoutTest, ClaimOf2007BlendingMsaAndCbsa) {
  // April-December 2007 release, independent, MSA rate 121.43 raised twice
  // by 1.6 % to 125.34, half of it 62.67; CBSA (132.49 x 0.53711 x 0.9500 +
  // 132.49 x 0.46289) x 0.50 = 64.47; together 127.14.  180 cm, 55 kg, aged
  // 27: 127.14 x 1.1120 x 0.9513 x 0.9116 x 1.223 x 1.1490 = 172.29.
  Claim c;
  // Both shares are 050, so both wage rows carry half of their own rate and add up to the adjusted
  // rate: 62.67 + 64.47 = 127.14.
  c.s(scr::provider_type, "Independent").s(scr::msa, "5120").s(scr::cbsa, "33460")
      .s(scr::rev_code, "821").s(scr::height, "18000").s(scr::weight, "05500")
      .s(scr::patient_id, "ZX-77").s(scr::calc_version, "C07.1")
      .s(scr::thru_date_shown, "05/20/2007").s(scr::msa_pct, "050").s(scr::cbsa_pct, "050")
      .s(scr::msa_wage_amt, "006267").s(scr::cbsa_wage_amt, "006447")
      .s(scr::wage_adj_rate, "012714").s(scr::drug_factor, "11490")
      .s(scr::bud_ntr_factor, "09116").s(scr::age_factor, "1223").s(scr::bsa_factor, "09513")
      .s(scr::bmi_factor, "11120").s(scr::case_mix_rate, "000017229")
      .s(scr::final_amt, "000017229").s(scr::train_title, "Training does not apply")
      .s(scr::train_amt, "00").s(scr::msa_line_1, "2007  . . . . . . . . . . . . .")
      .s(scr::msa_amt_1, "012534").s(scr::msa_line_2, " 50 % blend for 2007")
      .s(scr::msa_amt_2, "006267").s(scr::base_rate, "013249").s(scr::wage_index, "009500");
  // The space before 50 belongs to the text and lines the number up with the three digits of 100.
  cbsa_section(c, "Independent based payment rate", " 50 % blend FOR 2007. . . . . .");
  c.b(bill::birth_date, "19800410").b(bill::thru_date, "20070520").b(bill::rev_center_code, "0821");
  printout.fill(c.screen.data(), c.bill.data(), {23, 59});

  EXPECT_EQ(printout.line(1), at({{14, "PRINT DATE:"}, {26, "11/20/2009"}, {41, "TIME:"}, {47, "11:59 P.M."},
                                  {62, "VERSION:"}, {71, "QN-01.5_M09.1"}}));
  EXPECT_EQ(printout.line(7), at({{2, "CBSA:"}, {8, "33460"}, {36, "Weight:"}, {44, " 55.00"}, {51, "kg."},
                                  {70, "Condition Code:"}, {86, "NA"}}));
  EXPECT_EQ(printout.line(9), at({{2, "MSA:"}, {9, "5120"}, {36, "Height:"}, {44, "180.00"}, {51, "cm."},
                                  {70, "Revenue Code:"}, {84, "0821"}}));
  EXPECT_EQ(printout.line(11), at({{36, "Unique Patient ID:"}, {55, "ZX-77"}}));
  // The share 050 loses only its leading zero and keeps that place as a space, so the percent sign
  // does not move.
  EXPECT_EQ(printout.line(21), at({{17, " 50"}, {21, "%"}, {25, "MSA Wage Rate"}, {58, "   $62.67"}}));
  EXPECT_EQ(printout.line(22), at({{17, " 50"}, {21, "%"}, {25, "CBSA Wage Rate"}, {58, "   $64.47"}}));
  EXPECT_EQ(printout.line(23), at({{25, "PPS Wage Adjusted Rate"}, {58, "  $127.14"}}));
  EXPECT_EQ(printout.line(28), at({{12, "Age Factor"}, {41, "1.223"}}));
  EXPECT_EQ(printout.line(29), at({{12, "BSA Factor"}, {41, "0.9513"}}));
  EXPECT_EQ(printout.line(30), at({{12, "BMI Factor"}, {41, "1.1120"}}));
  EXPECT_EQ(printout.line(36), at({{25, "PPS Composite Rate"}, {58, "  $172.29"}}));
  EXPECT_EQ(printout.line(39), at({{5, "2007  . . . . . . . . . . . . ."}, {37, "  $125.34"}, {54, "Labor"}}));
  EXPECT_EQ(printout.line(40), at({{5, " 50 % blend for 2007"}, {37, "   $62.67"},
                                   {52, "Independent based payment rate"}, {84, "  $132.49"}}));
  EXPECT_EQ(printout.line(41), at({{52, "National labor percentage"}, {86, "0.53711"}}));
  // The wage index drops the zero before the point: 009500 prints as .9500 after two spaces, where
  // 010000 prints as 1.0000 after one.
  EXPECT_EQ(printout.line(42), at({{52, "CBSA wage index"}, {86, "  .9500"}}));
  // The non-labor half of the CBSA computation starts again from the base
  // rate, not from the CBSA amount it leads to.
  EXPECT_EQ(printout.line(46), at({{52, "Independent based payment rate"}, {84, "  $132.49"}}));
  EXPECT_EQ(printout.line(47), at({{52, "Non labor percentage"}, {86, "0.46289"}}));
  EXPECT_EQ(printout.line(49), at({{52, " 50 % blend FOR 2007. . . . . ."}, {84, "   $64.47"}}));
}

// A claim built with the constructor alone is what the front end holds after start-up, so this
// pins the printout of a user who prints before pricing anything.
TEST_F(ClaimPrintoutTest, BeforeAnyClaimPrintsTheInitialValues) {
  Claim fresh;
  printout.fill(fresh.screen.data(), fresh.bill.data(), {12, 30});
  // Noon stays 12 and counts as P.M.; only the hours from 13 on are reduced by 12.
  EXPECT_EQ(printout.line(1).substr(46, 10), "12:30 P.M.");
  // The dates of a cleared claim record print as zeros with their slashes, while the provider type
  // is simply blank.
  EXPECT_EQ(printout.line(6), at({{2, "Type:"}, {36, "Birthdate:"}, {47, "00/00/0000"},
                                  {70, "Through Date:"}, {84, "00/00/0000"}}));
  EXPECT_EQ(printout.line(7), at({{2, "CBSA:"}, {36, "Weight:"}, {51, "kg."}, {70, "Condition Code:"},
                                  {86, "NA"}}));
  EXPECT_EQ(printout.line(9), at({{2, "MSA:"}, {36, "Height:"}, {51, "cm."}, {70, "Revenue Code:"}}));
  EXPECT_EQ(printout.line(21), at({{21, "%"}, {25, "MSA Wage Rate"}, {58, "    $0.00"}}));
  // Factors print a zero with their full number of decimals, four here and three for the age
  // factor.
  EXPECT_EQ(printout.line(27), at({{12, "Budget Neutrality Factor"}, {41, "0.0000"}}));
  EXPECT_EQ(printout.line(28), at({{12, "Age Factor"}, {41, "0.000"}}));
  EXPECT_EQ(printout.line(33), at({{61, " $0"}}));
  EXPECT_EQ(printout.line(36), at({{25, "PPS Composite Rate"}, {58, "    $0.00"}}));
  EXPECT_EQ(printout.line(39), at({{54, "Labor"}}));
  EXPECT_EQ(printout.line(40), at({}));
  EXPECT_EQ(printout.line(41), at({{86, "0.00000"}}));
  EXPECT_EQ(printout.line(42), at({}));
}

TEST_F(ClaimPrintoutTest, EachPrintReplacesEveryFieldButTheHeaderDate) {
  // A run started on 11/20/2009 and printing after midnight keeps its start
  // date; nothing of the earlier claim is left in the lines.
  Claim first = training_2009();
  // The reference printout, alone, is filled only with the empty claim. The shared one gets the
  // training claim first and then the same empty claim, so any field that fill() leaves untouched
  // shows as a difference between the two.
  Claim fresh;
  ClaimPrintout alone;
  alone.set_header("20091120", "QN-01.5_M09.1");
  alone.fill(fresh.screen.data(), fresh.bill.data(), {0, 5});

  printout.fill(first.screen.data(), first.bill.data(), {23, 59});
  printout.fill(fresh.screen.data(), fresh.bill.data(), {0, 5});
  // Lines are numbered from 1, so the loop includes line_count itself.
  for (int n = 1; n <= line_count; ++n) EXPECT_EQ(printout.line(n), alone.line(n)) << "L" << n;
  // Columns 26 to 35. The clock has passed midnight between the two fills, but only the time on
  // this line follows it.
  EXPECT_EQ(printout.line(1).substr(25, 10), "11/20/2009");
  EXPECT_EQ(printout.line(1).substr(46, 10), " 0:05 A.M.");
}

TEST_F(ClaimPrintoutTest, UnwrittenLinesAndRecordWidth) {
  Claim c = training_2009();
  printout.fill(c.screen.data(), c.bill.data(), {10, 0});
  // These three line numbers exist but are never filled, and the print order must not name them
  // either, or a blank record would appear in the report.
  for (int n : {8, 10, 12}) {
    EXPECT_EQ(printout.line(n), std::string(96, ' '));
    for (const PrintedLine& p : print_order) EXPECT_NE(p.line, n);
  }
  // The printed width is fixed at 100 for every record, whatever the claim contains.
  for (std::size_t i = 0; i < record_count; ++i) EXPECT_EQ(printout.record(i).size(), 100u);
}

TEST_F(ClaimPrintoutTest, ControlCharactersInKeyedTextPrintAsSpaces) {
  // A line break keyed into the patient identifier must not break the line.
  Claim c;
  // The length 9 is given explicitly because the text contains a null character; built from the
  // literal alone, the view would stop there after seven characters and the last case would go
  // untested.
  c.s(scr::patient_id, std::string_view("AB\nCD\fE\0F", 9));
  printout.fill(c.screen.data(), c.bill.data(), {10, 0});
  // Each control character gives exactly one space, so the identifier stays nine characters long
  // and nothing after it shifts.
  EXPECT_EQ(printout.line(11), at({{36, "Unique Patient ID:"}, {55, "AB CD E F"}}));
}

}  // namespace
}  // namespace qn::printout
