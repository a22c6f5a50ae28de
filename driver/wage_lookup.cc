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

// Texts of up to eight characters are compared as words whose order is the
// text's (records/field.h): a code, a date, a period code each in one
// comparison.  The claim's fields are read from the claim record at once,
// as words; the searches take them so.

constexpr std::size_t kLastRowWidth = 5;
constexpr std::size_t kDateWidth = 8;
constexpr std::size_t kPeriodCodeWidth = 3;
constexpr std::size_t kYearWidth = 4;

// The first `n` characters of entry `entry` (from 1) as a word, read at once
// when the entry is at least eight characters wide.
std::uint64_t entry_word(const TextTable& t, std::size_t entry, std::size_t n) {
  const char* p = t.text + (entry - 1) * t.width;
  return t.width >= 8 ? text_order_word_at(p, n)
                      : text_order_word(std::string_view(p, n < t.width ? n : t.width));
}

std::size_t last_row(const TextTable& codes, std::size_t entry) {
  return static_cast<std::size_t>(
      digits_value(codes.text + (entry - 1) * codes.width + codes.width - kLastRowWidth, kLastRowWidth));
}

// The period search on words: `thru` sorts before an entry's 8-character
// date when its word is lower, or equal while the through-date has fewer
// characters (it is then the start of the date).
std::size_t period_of(const TextTable& periods, std::uint64_t thru, bool shorter) {
  std::size_t n = periods.count;
  while (n >= 1) {
    std::uint64_t date = entry_word(periods, n, kDateWidth);
    if (!(thru < date || (thru == date && shorter))) break;
    --n;
  }
  return n;
}

// The binary search on words, for a key of the table's key width.
constexpr std::uint64_t kBlanks = text_order_word("        ");
std::size_t entry_of(const TextTable& codes, std::uint64_t key, std::size_t key_width) {
  if (key == (kBlanks & ~(~std::uint64_t{0} >> (8 * key_width)))) return 0;  // a blank code
  std::size_t low = 1;
  std::size_t high = codes.count;
  while (low <= high) {
    std::size_t middle = low + (high - low) / 2;
    std::uint64_t entry = entry_word(codes, middle, key_width);
    if (entry == key) return middle;
    if (entry < key)
      low = middle + 1;
    else
      high = middle - 1;  // middle >= 1, so high >= 0 and the loop ends
  }
  return 0;
}

// The row search on words: a row's 3-character period is not above the
// claim's when its word is lower, or equal while the claim's period code
// has at least its 3 characters.
std::size_t row_of(const WageSide& side, std::size_t code_entry, std::uint64_t period,
                   bool long_enough) {
  if (code_entry < 2 || code_entry > side.codes.count) return 0;
  std::size_t first = last_row(side.codes, code_entry - 1);  // last row of the code before
  std::size_t row = last_row(side.codes, code_entry);
  if (row > side.rows.count) return 0;
  for (; row > first; --row) {
    std::uint64_t row_period = entry_word(side.rows, row, kPeriodCodeWidth);
    if (row_period < period || (row_period == period && long_enough)) return row;
  }
  return 0;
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

// The same rules as words, for a 4-character year and a 5-character code.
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

bool refused_in_year(std::uint64_t year, std::uint64_t code) {
  // The code is compared first: it differs from the listed codes for nearly
  // every claim.
  for (const YearRuleWords& rule : kYearRuleWords) {
    if (rule.codes[0] != code && rule.codes[1] != code && rule.codes[2] != code) continue;
    if (rule.after ? rule.year < year : year < rule.year) return true;
  }
  return false;
}

// The row of a found code for the claim's period, with the start date of
// that period; an empty row when the code has none for the period or any
// earlier one.  `thru` is the claim's 8-character through-date as a word.
struct ClaimRow {
  std::string_view eff_date;
  std::string_view row;
};

ClaimRow claim_row(const WageSide& side, std::size_t code_entry, std::uint64_t thru) {
  std::size_t period = period_of(side.periods, thru, false);
  if (period == 0) return {};
  std::string_view period_entry = side.periods.entry(period);
  std::string_view period_code = period_entry.substr(kDateWidth, kPeriodCodeWidth);
  std::size_t row = row_of(side, code_entry, text_order_word(period_code),
                           period_code.size() >= kPeriodCodeWidth);
  if (row == 0) return {};
  return {period_entry.substr(0, kDateWidth), side.rows.entry(row)};
}

// A field of the claim record as a word: every field the look-ups read
// has at least eight characters of the record from its start.
std::uint64_t claim_word(const char* bill, const Field& f, std::size_t n) {
  static_assert(bill::msa_code.pos + 8 <= bill::length && bill::cbsa_code.pos + 8 <= bill::length &&
                bill::thru_date.pos + 8 <= bill::length);
  return text_order_word_at(bill + f.pos, n);
}

}  // namespace

WageSide msa_side() {
  return {wage_tables::msa_periods, wage_tables::msa_codes, wage_tables::msa_rates};
}
WageSide cbsa_side() {
  return {wage_tables::cbsa_periods, wage_tables::cbsa_codes, wage_tables::cbsa_wages};
}

std::size_t period_search(const TextTable& periods, std::string_view thru_date) {
  return period_of(periods, text_order_word(thru_date), thru_date.size() < kDateWidth);
}

std::size_t code_search(const TextTable& codes, std::string_view code) {
  if (codes.width != code.size() + kLastRowWidth || code.size() > 8) return 0;
  return entry_of(codes, text_order_word(code), code.size());
}

std::size_t row_search(const WageSide& side, std::size_t code_entry, std::string_view period_code) {
  return row_of(side, code_entry, text_order_word(period_code), period_code.size() >= kPeriodCodeWidth);
}

std::string_view msa_lookup(const WageSide& side, const char* bill, char* msa_record) {
  const std::size_t key_width = bill::msa_code.width;
  std::size_t code = side.codes.width == key_width + kLastRowWidth
                         ? entry_of(side.codes, claim_word(bill, bill::msa_code, key_width), key_width)
                         : 0;
  if (code == 0) return rtc::msa_cbsa_prob;
  ClaimRow found = claim_row(side, code, claim_word(bill, bill::thru_date, kDateWidth));
  if (found.row.empty()) {
    clear(msa_record, msa_rate::msa_hosp_rate);
    clear(msa_record, msa_rate::msa_indep_rate);
    return {};
  }
  const char* rates = found.row.data() + kPeriodCodeWidth;
  put_exact(msa_record, msa_rate::msa_eff_date, found.eff_date);
  std::memcpy(msa_record + msa_rate::msa_hosp_rate.pos, rates, msa_rate::msa_hosp_rate.width);
  std::memcpy(msa_record + msa_rate::msa_indep_rate.pos, rates + msa_rate::msa_hosp_rate.width,
              msa_rate::msa_indep_rate.width);
  return {};
}

std::string_view cbsa_year_check(std::string_view claim_year, std::string_view cbsa_code) {
  if (claim_year.size() == kYearWidth && cbsa_code.size() == bill::cbsa_code.width)
    return refused_in_year(text_order_word(claim_year), text_order_word(cbsa_code))
               ? rtc::cbsa_not_in_year
               : std::string_view();
  // Texts of other widths than the rules': compared as text.
  for (const YearRule& rule : kYearRules) {
    bool listed = false;
    for (std::string_view c : rule.codes) listed = listed || (!c.empty() && text_equal(c, cbsa_code));
    if (listed && (rule.after ? text_less(rule.year, claim_year) : text_less(claim_year, rule.year)))
      return rtc::cbsa_not_in_year;
  }
  return {};
}

std::string_view cbsa_lookup(const WageSide& side, const char* bill, char* cbsa_record) {
  if (bill[bill::special_pmt_ind.pos] == '1') {
    copy_field(cbsa_record, cbsa_wage::cbsa_wage_index, bill, bill::special_wage_index);
    return {};
  }
  const std::size_t key_width = bill::cbsa_code.width;
  const std::uint64_t code = claim_word(bill, bill::cbsa_code, key_width);
  if (refused_in_year(claim_word(bill, bill::thru_date, kYearWidth), code)) return rtc::cbsa_not_in_year;
  std::size_t entry =
      side.codes.width == key_width + kLastRowWidth ? entry_of(side.codes, code, key_width) : 0;
  if (entry == 0) return rtc::cbsa_not_found;
  ClaimRow found = claim_row(side, entry, claim_word(bill, bill::thru_date, kDateWidth));
  if (found.row.empty()) {
    clear(cbsa_record, cbsa_wage::cbsa_wage_index);
    return {};
  }
  put_exact(cbsa_record, cbsa_wage::cbsa_eff_date, found.eff_date);
  char* index = cbsa_record + cbsa_wage::cbsa_wage_index.pos;
  index[0] = '0';
  std::memcpy(index + 1, found.row.data() + kPeriodCodeWidth, cbsa_wage::cbsa_wage_index.width - 1);
  return {};
}

}  // namespace qn::driver
