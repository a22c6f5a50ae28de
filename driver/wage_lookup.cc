#include "driver/wage_lookup.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "driver/text_compare.h"
#include "driver/wage_tables.h"
#include "records/bill_record.h"
#include "records/cbsa_wage_record.h"
#include "records/field.h"
#include "records/msa_rate_record.h"
#include "records/return_codes.h"

namespace qn::driver {
namespace {

constexpr std::size_t kLastRowWidth = 5;
constexpr std::size_t kDateWidth = 8;
constexpr std::size_t kPeriodCodeWidth = 3;

// The first `n` characters of entry `entry` (from 1) in text order, read as
// one word when the entry is at least eight characters wide.
std::uint64_t entry_word(const TextTable& t, std::size_t entry, std::size_t n) {
  const char* p = t.text + (entry - 1) * t.width;
  return t.width >= 8 ? text_order_word_at(p, n) : text_order_word(std::string_view(p, n < t.width ? n : t.width));
}

std::size_t last_row(const TextTable& codes, std::size_t entry) {
  return static_cast<std::size_t>(
      digits_value(codes.text + (entry - 1) * codes.width + codes.width - kLastRowWidth, kLastRowWidth));
}

// Codes that exist only in some years: in a claim year that the rule
// matches, the code is refused with "62".  Tested in this order.
struct YearRule {
  bool after;             // claim year after `year`, else before it
  std::string_view year;
  std::string_view codes[3];
};
constexpr YearRule kYearRules[] = {
    {true, "2008", {"42260"}},
    {true, "2007", {"21604"}},
    {true, "2006", {"46940"}},
    {false, "2009", {"14600"}},
    {false, "2008", {"37380", "37764", "29420"}},
    {false, "2007", {"42680"}},
};

// The same rules with codes and years as text-order words, compared whole.
struct YearRuleWords {
  bool after;
  std::uint64_t year;
  std::uint64_t codes[3];  // 0: no code
};
constexpr auto kYearRuleWords = [] {
  std::array<YearRuleWords, std::size(kYearRules)> words{};
  for (std::size_t i = 0; i < std::size(kYearRules); ++i) {
    words[i].after = kYearRules[i].after;
    words[i].year = text_order_word(kYearRules[i].year);
    for (std::size_t c = 0; c < 3; ++c)
      words[i].codes[c] = kYearRules[i].codes[c].empty() ? 0 : text_order_word(kYearRules[i].codes[c]);
  }
  return words;
}();

}  // namespace

WageSide msa_side() {
  return {wage_tables::msa_periods, wage_tables::msa_codes, wage_tables::msa_rates};
}
WageSide cbsa_side() {
  return {wage_tables::cbsa_periods, wage_tables::cbsa_codes, wage_tables::cbsa_wages};
}

std::size_t period_search(const TextTable& periods, std::string_view thru_date) {
  // thru_date sorts before the 8-character date when its word is lower, or
  // equal with fewer characters (it is then a start of the date).
  const std::uint64_t thru = text_order_word(thru_date);
  const bool shorter = thru_date.size() < kDateWidth;
  std::size_t n = periods.count;
  while (n >= 1) {
    std::uint64_t date = entry_word(periods, n, kDateWidth);
    if (!(thru < date || (thru == date && shorter))) break;
    --n;
  }
  return n;
}

std::size_t code_search(const TextTable& codes, std::string_view code) {
  if (codes.width != code.size() + kLastRowWidth || code.size() > 8) return 0;
  const std::uint64_t key = text_order_word(code);
  if (key == text_order_word(std::string_view("        ", code.size()))) return 0;  // blank
  std::size_t low = 1;
  std::size_t high = codes.count;
  while (low <= high) {
    std::size_t middle = low + (high - low) / 2;
    std::uint64_t entry = entry_word(codes, middle, code.size());
    if (entry == key) return middle;
    if (entry < key)
      low = middle + 1;
    else
      high = middle - 1;  // middle >= 1, so high >= 0 and the loop ends
  }
  return 0;
}

std::size_t row_search(const WageSide& side, std::size_t code_entry, std::string_view period_code) {
  if (code_entry < 2 || code_entry > side.codes.count) return 0;
  std::size_t first = last_row(side.codes, code_entry - 1);  // last row of the code before
  std::size_t row = last_row(side.codes, code_entry);
  if (row > side.rows.count) return 0;
  // The row's 3-character period is not above the claim's when its word is
  // lower, or equal and the claim's code has at least its 3 characters.
  const std::uint64_t period = text_order_word(period_code);
  const bool long_enough = period_code.size() >= kPeriodCodeWidth;
  for (; row > first; --row) {
    std::uint64_t row_period = entry_word(side.rows, row, kPeriodCodeWidth);
    if (row_period < period || (row_period == period && long_enough)) return row;
  }
  return 0;
}

namespace {

// The row of a found code for the claim's period, with the start date of
// that period; an empty row when the code has none for the period or any
// earlier one.
struct ClaimRow {
  std::string_view eff_date;
  std::string_view row;
};

ClaimRow claim_row(const WageSide& side, std::size_t code_entry, std::string_view thru_date) {
  std::size_t period = period_search(side.periods, thru_date);
  if (period == 0) return {};
  std::string_view period_entry = side.periods.entry(period);
  std::size_t row =
      row_search(side, code_entry, period_entry.substr(kDateWidth, kPeriodCodeWidth));
  if (row == 0) return {};
  return {period_entry.substr(0, kDateWidth), side.rows.entry(row)};
}

}  // namespace

std::string_view msa_lookup(const WageSide& side, const char* bill, char* msa_record) {
  std::size_t code = code_search(side.codes, text(bill, bill::msa_code));
  if (code == 0) return rtc::msa_cbsa_prob;
  ClaimRow found = claim_row(side, code, text(bill, bill::thru_date));
  if (found.row.empty()) {
    clear(msa_record, msa_rate::msa_hosp_rate);
    clear(msa_record, msa_rate::msa_indep_rate);
    return {};
  }
  std::string_view r = found.row;
  put_text(msa_record, msa_rate::msa_eff_date, found.eff_date);
  put_text(msa_record, msa_rate::msa_hosp_rate, r.substr(kPeriodCodeWidth, msa_rate::msa_hosp_rate.width));
  put_text(msa_record, msa_rate::msa_indep_rate,
           r.substr(kPeriodCodeWidth + msa_rate::msa_hosp_rate.width, msa_rate::msa_indep_rate.width));
  return {};
}

std::string_view cbsa_year_check(std::string_view claim_year, std::string_view cbsa_code) {
  // The code is compared first: it differs from the listed codes for nearly
  // every claim.  Codes and years of other widths than the rules' are
  // compared as text.
  if (cbsa_code.size() != 5 || claim_year.size() != 4) {
    for (const YearRule& rule : kYearRules) {
      bool listed = false;
      for (std::string_view c : rule.codes) listed = listed || (!c.empty() && text_equal(c, cbsa_code));
      if (listed && (rule.after ? text_less(rule.year, claim_year) : text_less(claim_year, rule.year)))
        return rtc::cbsa_not_in_year;
    }
    return {};
  }
  const std::uint64_t code = text_order_word(cbsa_code);
  const std::uint64_t year = text_order_word(claim_year);
  for (const YearRuleWords& rule : kYearRuleWords) {
    if (rule.codes[0] != code && rule.codes[1] != code && rule.codes[2] != code) continue;
    if (rule.after ? rule.year < year : year < rule.year) return rtc::cbsa_not_in_year;
  }
  return {};
}

std::string_view cbsa_lookup(const WageSide& side, const char* bill, char* cbsa_record) {
  if (bill[bill::special_pmt_ind.pos] == '1') {
    copy_field(cbsa_record, cbsa_wage::cbsa_wage_index, bill, bill::special_wage_index);
    return {};
  }
  std::string_view thru = text(bill, bill::thru_date);
  std::string_view code = text(bill, bill::cbsa_code);
  if (std::string_view rtc = cbsa_year_check(thru.substr(0, 4), code); !rtc.empty()) return rtc;
  std::size_t entry = code_search(side.codes, code);
  if (entry == 0) return rtc::cbsa_not_found;
  ClaimRow found = claim_row(side, entry, thru);
  if (found.row.empty()) {
    clear(cbsa_record, cbsa_wage::cbsa_wage_index);
    return {};
  }
  put_text(cbsa_record, cbsa_wage::cbsa_eff_date, found.eff_date);
  char* index = cbsa_record + cbsa_wage::cbsa_wage_index.pos;
  index[0] = '0';
  std::memcpy(index + 1, found.row.data() + kPeriodCodeWidth, cbsa_wage::cbsa_wage_index.width - 1);
  return {};
}

}  // namespace qn::driver
