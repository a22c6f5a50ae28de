/*
 * Checks how a claim's through date and area code pick a row from the fixed-width rate tables, and
 * what comes back when they pick none. The helpers msa() and cbsa() build a bill record from a
 * Claim, seed an output record with marker values, run the lookup and copy out what it left. Some
 * tests use the default sides, others a small or generated WageSide whose layout fixes the
 * expected answer. The year rules, period_search and code_search are also called directly, which
 * tells a fault in one step from one in the whole lookup.
 */
#include "driver/wage_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "claim_builder.h"
#include "driver/wage_source.h"
#include "records/cbsa_wage_record.h"
#include "records/msa_rate_record.h"

namespace qn::driver {
namespace {

using qn::testing::build;
using qn::testing::Claim;

// Our data holds only the codes named in SOURCES.md; a published code that
// is absent from it, such as CBSA 42260 or MSA 0040, is "not in the table".

struct MsaResult {
  // Owned copies, because the records these values are read from are locals of msa() and are gone
  // when it returns.
  std::string rtc, eff_date, hosp, indep;
};
MsaResult msa(const Claim& c, const WageSide& side = msa_side()) {
  BillRecord b = build(c);
  MsaRateRecord r;
  msa_rate::clear(r.data());
  // No period in these tests starts on this date, so finding it afterwards shows that the lookup
  // wrote no date.
  put_text(r.data(), msa_rate::msa_eff_date, "11111111");
  MsaResult out;
  out.rtc = std::string(msa_lookup(side, b.data(), r.data()));
  out.eff_date = std::string(text(r.data(), msa_rate::msa_eff_date));
  out.hosp = std::string(text(r.data(), msa_rate::msa_hosp_rate));
  out.indep = std::string(text(r.data(), msa_rate::msa_indep_rate));
  return out;
}

struct CbsaResult {
  std::string rtc, eff_date, index;
};
CbsaResult cbsa(const Claim& c, const WageSide& side = cbsa_side()) {
  BillRecord b = build(c);
  CbsaWageRecord r;
  cbsa_wage::clear(r.data());
  put_text(r.data(), cbsa_wage::cbsa_eff_date, "11111111");
  // Zeros would not do as a marker: a known code without a row gives "000000", while a refused or
  // unknown code must leave "999999" standing.
  put_text(r.data(), cbsa_wage::cbsa_wage_index, "999999");
  CbsaResult out;
  out.rtc = std::string(cbsa_lookup(side, b.data(), r.data()));
  out.eff_date = std::string(text(r.data(), cbsa_wage::cbsa_eff_date));
  out.index = std::string(text(r.data(), cbsa_wage::cbsa_wage_index));
  return out;
}

// The MSA table has one period, from 20050401, so a claim of 20081231 still gets that date and the
// same rates. Codes are right-aligned in four columns: "  01" is found, "01  " and " 01 " give
// return code 60.
TEST(MsaLookup, RatesOfTheCode) {
  struct Case {
    const char* code;
    const char* thru;
    const char* rtc;
    const char* eff_date;  // "11111111": untouched
    const char* hosp;
    const char* indep;
  } cases[] = {
      {"  01", "20050401", "", "20050401", "012757", "012318"},
      {"  01", "20081231", "", "20050401", "012757", "012318"},
      {"  02", "20060615", "", "20050401", "014635", "014635"},
      {"  03", "20050615", "", "20050401", "012868", "012435"},
      {"9340", "20070615", "", "20050401", "013702", "013329"},
      {"0040", "20050615", "60", "11111111", "000000", "000000"},  // absent from our data
      {"9999", "20050615", "60", "11111111", "000000", "000000"},
      {"01  ", "20050615", "60", "11111111", "000000", "000000"},
      {" 01 ", "20050615", "60", "11111111", "000000", "000000"},
      {"    ", "20050615", "60", "11111111", "000000", "000000"},
      {"\0\0\0\0", "20050615", "60", "11111111", "000000", "000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("[") + std::string(c.code, 4) + "] " + c.thru);
    // The explicit length keeps the key of four NUL characters whole; read as a C string it would
    // be empty.
    MsaResult r = msa({.thru_date = c.thru, .msa_code = std::string_view(c.code, 4)});
    EXPECT_EQ(r.rtc, c.rtc);
    EXPECT_EQ(r.eff_date, c.eff_date);
    EXPECT_EQ(r.hosp, c.hosp);
    EXPECT_EQ(r.indep, c.indep);
  }
}

// Return code 62 means that the year rules refuse the code, 61 that the code is not in the table.
// The rules come first: 42260 is absent from the data, yet gives 62 for 2009, and 61 for 2008,
// when the rules let it through. The date returned is that of the claim's period, not of the row
// used: 35084 in 2008 gives 20080101 with the value of 2007.
TEST(CbsaLookup, WageIndexOfTheCodeAndYear) {
  struct Case {
    const char* code;
    const char* thru;
    const char* rtc;
    const char* eff_date;  // "11111111": untouched
    const char* index;     // "999999": untouched
  } cases[] = {
      {"   01", "20060615", "", "20060101", "008885"},
      {"   01", "20070101", "", "20070101", "008423"},
      {"   01", "20081231", "", "20080101", "007951"},
      {"   01", "20091231", "", "20090101", "008017"},
      {"   01", "20100615", "", "20090101", "008017"},  // the last period goes on
      {"35084", "20080615", "", "20080101", "012520"},  // no 2008 row: 2007's value
      {"35084", "20090615", "", "20090101", "012396"},
      {"49740", "20090615", "", "20090101", "009807"},
      {"14600", "20060615", "62", "11111111", "999999"},
      {"14600", "20070615", "62", "11111111", "999999"},
      {"14600", "20081231", "62", "11111111", "999999"},
      {"14600", "20090101", "", "20090101", "010461"},
      {"21604", "20060615", "", "20060101", "011015"},
      {"21604", "20071231", "", "20070101", "010968"},
      {"21604", "20080101", "62", "11111111", "999999"},
      {"21604", "20090615", "62", "11111111", "999999"},
      {"42680", "20061231", "62", "11111111", "999999"},
      {"42680", "20070101", "", "20070101", "010079"},
      {"42680", "20080615", "", "20080101", "009934"},
      {"42260", "20090615", "62", "11111111", "999999"},
      {"42260", "20080615", "61", "11111111", "999999"},  // absent from our data
      {"46940", "20070615", "62", "11111111", "999999"},
      {"37380", "20070615", "62", "11111111", "999999"},
      {"99999", "20070615", "61", "11111111", "999999"},
      {"01   ", "20070615", "61", "11111111", "999999"},
      {"  01 ", "20070615", "61", "11111111", "999999"},
      {"     ", "20070615", "61", "11111111", "999999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("[") + c.code + "] " + c.thru);
    CbsaResult r = cbsa({.thru_date = c.thru, .cbsa_code = c.code});
    EXPECT_EQ(r.rtc, c.rtc);
    EXPECT_EQ(r.eff_date, c.eff_date);
    EXPECT_EQ(r.index, c.index);
  }
}

// Pairs of years around a limit show where it falls: 21604 passes for 2007 and is refused for
// 2008, 14600 the other way round for 2008 and 2009. The 2010 cases show that the answer for 2009
// goes on.
TEST(CbsaLookup, YearValidityRulesInOrder) {
  struct Case {
    const char* year;
    const char* code;
    bool refused;
  } cases[] = {
      {"2009", "42260", true},  {"2008", "42260", false}, {"2008", "21604", true},
      {"2007", "21604", false}, {"2007", "46940", true},  {"2006", "46940", false},
      {"2008", "14600", true},  {"2009", "14600", false}, {"2007", "37380", true},
      {"2007", "37764", true},  {"2007", "29420", true},  {"2008", "29420", false},
      {"2006", "42680", true},  {"2007", "42680", false}, {"2006", "   01", false},
      {"2010", "42260", true},  {"2010", "14600", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cbsa_year_check(c.year, c.code), c.refused ? "62" : "") << c.year << " " << c.code;
}

TEST(CbsaLookup, SpecialWageIndexIsTakenAsItIs) {
  // Neither the year rules nor the table apply, and CBSA-EFF-DATE stays.
  for (const char* code : {"42260", "99999", "     ", "   01"}) {
    SCOPED_TRACE(code);
    // For this date the usual path would give 62 for 42260 and the table's 008017 for "   01".
    CbsaResult r = cbsa({.thru_date = "20090615", .cbsa_code = code, .special_pmt_ind = "1",
                         .special_wage_index = "012345"});
    EXPECT_EQ(r.rtc, "");
    EXPECT_EQ(r.eff_date, "11111111");
    EXPECT_EQ(r.index, "012345");
  }
  // Any indicator other than "1" uses the table.
  EXPECT_EQ(cbsa({.cbsa_code = "99999", .special_pmt_ind = "2", .special_wage_index = "012345"}).rtc, "61");
}

// A small side of its own: code "  11" has rows only from period 003, code
// "  22" only in 001, so a claim of period 002 finds no row for the first.
constexpr char kPeriods[] = "20060101001" "20070101002" "20080101003";
// The last five digits number the code's last row, counted from 1; its first row follows the last
// row of the entry before. So "   11" owns rows 1 and 2, "   22" owns row 3, and the blank entry's
// 00000 lets the first code start at row 1.
constexpr char kCodes[] = "     00000" "   1100002" "   2200003";
// Three digits of period number, then five of wage index, returned with a leading zero: 10100
// becomes 010100. Period 004 is later than those in kPeriods, so a 2008 claim for "   11" must
// take row 1, not simply the code's last row.
constexpr char kRows[] = "00310100" "00410200" "00110300";
const WageSide kSmallSide{{kPeriods, 11, 3}, {kCodes, 10, 3}, {kRows, 8, 3}};

// A 2007 claim is in period 002, and both rows of "   11" are later. Zeros then replace the marker
// in the index while the date stays, so the empty return code alone does not show this case.
TEST(CbsaLookup, KnownCodeWithoutARowGivesZerosAndNoCode) {
  CbsaResult r = cbsa({.thru_date = "20070615", .cbsa_code = "   11"}, kSmallSide);
  EXPECT_EQ(r.rtc, "");
  EXPECT_EQ(r.index, "000000");
  EXPECT_EQ(r.eff_date, "11111111");
  // Row of the claim's period, or of the latest earlier one.
  EXPECT_EQ(cbsa({.thru_date = "20080615", .cbsa_code = "   11"}, kSmallSide).index, "010100");
  EXPECT_EQ(cbsa({.thru_date = "20080615", .cbsa_code = "   22"}, kSmallSide).index, "010300");
}

// An MSA row is a period number and two rates of six digits. The only row here is of period 002,
// so a 2005 claim, in period 001, finds none.
TEST(MsaLookup, KnownCodeWithoutARowGivesZerosAndNoCode) {
  constexpr char periods[] = "20050401001" "20060101002";
  constexpr char codes[] = "    00000" "  0100001";
  constexpr char rows[] = "002012757012318";
  const WageSide side{{periods, 11, 2}, {codes, 9, 2}, {rows, 15, 1}};
  MsaResult r = msa({.thru_date = "20050615"}, side);
  EXPECT_EQ(r.rtc, "");
  EXPECT_EQ(r.eff_date, "11111111");
  EXPECT_EQ(r.hosp + r.indep, "000000000000");
  EXPECT_EQ(msa({.thru_date = "20060615"}, side).eff_date, "20060101");
}

// Entries count from 1, which leaves 0 free for a date before the first period. A start date
// belongs to its own period, and the last period has no end.
TEST(PeriodSearch, LastPeriodNotAfterTheDate) {
  const TextTable& p = kSmallSide.periods;
  EXPECT_EQ(period_search(p, "20051231"), 0u);  // before the first period
  EXPECT_EQ(period_search(p, "20060101"), 1u);
  EXPECT_EQ(period_search(p, "20061231"), 1u);
  EXPECT_EQ(period_search(p, "20070101"), 2u);
  EXPECT_EQ(period_search(p, "20991231"), 3u);
}

TEST(CodeSearch, FindsEveryKeyAtItsEntryAndNothingElse) {
  for (const WageSide& side : {msa_side(), cbsa_side(), kSmallSide}) {
    const TextTable& t = side.codes;
    std::size_t key_width = t.width - 5;
    for (std::size_t n = 2; n <= t.count; ++n) {
      std::string key(t.entry(n).substr(0, key_width));
      EXPECT_EQ(code_search(t, key), n) << key;
      // A code just above this key is not in the table.
      std::string above = key;
      // A final 9 turns into ':', which is no digit but still sorts directly after it.
      above.back() = static_cast<char>(above.back() + 1);
      // Keys ascend and none of this width fits between key and above, so if above is in the table
      // it is the next entry, and the check is skipped.
      if (n == t.count || std::string(t.entry(n + 1).substr(0, key_width)) != above) {
        EXPECT_EQ(code_search(t, above), 0u) << above;
      }
    }
    EXPECT_EQ(code_search(t, std::string(key_width, ' ')), 0u);  // the blank first entry
    // A key wider than the column is not found, rather than cut to fit.
    EXPECT_EQ(code_search(t, std::string(key_width + 1, '1')), 0u);
  }
  // Searches are sized by the table's own count: one code.
  const TextTable one{"     00000" "   0100001", 10, 2};
  EXPECT_EQ(code_search(one, "   01"), 2u);
  EXPECT_EQ(code_search(one, "   02"), 0u);
  EXPECT_EQ(code_search(one, "   00"), 0u);
}

// Tables of the published size (457 CBSA codes, four years each) built by
// the generator's own code: every code is found and gives its own value, so
// nothing depends on the size of today's data.
TEST(CbsaLookup, FullSizeTableFindsEveryCode) {
  std::string tsv = "code\tyear\twage_index\n";
  std::vector<std::string> codes;
  for (int state = 1; state <= 64; ++state) codes.push_back((state < 10 ? "0" : "") + std::to_string(state));
  // The 64 short codes leave 393 of five digits, 10180 to 44284. A code refused for 2008 would
  // give 62 below; the step of 87 passes by 14600, going from 14530 to 14617.
  for (int n = 0; codes.size() < 457; ++n) codes.push_back(std::to_string(10180 + n * 87));
  for (std::size_t i = 0; i < codes.size(); ++i)
    for (int year = 2006; year <= 2009; ++year) {
      // Each code and year gets its own number, so a value from a wrong row cannot pass. The first
      // code has 10002 for 2008, written 1.0002.
      std::string index = std::to_string(10000 + i * 4 + static_cast<std::size_t>(year - 2006));
      tsv += codes[i] + "\t" + std::to_string(year) + "\t" + index.substr(0, 1) + "." + index.substr(1) + "\n";
    }
  wage_source::Side built;
  ASSERT_EQ(wage_source::build_cbsa(tsv, built), "");
  ASSERT_EQ(built.codes.count, 458u);
  ASSERT_EQ(built.rows.count, 1828u);
  // These tables only point into the strings of built, which must stay alive and unchanged while
  // side is used.
  const WageSide side{{built.periods.text.c_str(), built.periods.width, built.periods.count},
                      {built.codes.text.c_str(), built.codes.width, built.codes.count},
                      {built.rows.text.c_str(), built.rows.width, built.rows.count}};
  for (std::size_t i = 0; i < codes.size(); ++i) {
    std::string key = codes[i].size() == 2 ? "   " + codes[i] : codes[i];
    std::string expected = "0" + std::to_string(10000 + i * 4 + 2);  // 2008
    CbsaResult r = cbsa({.thru_date = "20080615", .cbsa_code = key}, side);
    ASSERT_EQ(r.rtc, "") << key;
    EXPECT_EQ(r.index, expected) << key;
  }
  EXPECT_EQ(cbsa({.thru_date = "20080615", .cbsa_code = "10181"}, side).rtc, "61");
}

}  // namespace
}  // namespace qn::driver
