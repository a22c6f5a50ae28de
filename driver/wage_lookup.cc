#include "driver/wage_lookup.h"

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

std::size_t last_row(const TextTable& codes, std::size_t entry) {
  std::string_view t = codes.entry(entry).substr(codes.width - kLastRowWidth);
  std::size_t n = 0;
  for (char c : t) n = n * 10 + static_cast<std::size_t>(c >= '0' && c <= '9' ? c - '0' : 0);
  return n;
}

std::string_view key_of(const TextTable& codes, std::size_t entry) {
  return codes.entry(entry).substr(0, codes.width - kLastRowWidth);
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

}  // namespace

WageSide msa_side() {
  return {wage_tables::msa_periods, wage_tables::msa_codes, wage_tables::msa_rates};
}
WageSide cbsa_side() {
  return {wage_tables::cbsa_periods, wage_tables::cbsa_codes, wage_tables::cbsa_wages};
}

std::size_t period_search(const TextTable& periods, std::string_view thru_date) {
  std::size_t n = periods.count;
  while (n >= 1 && text_less(thru_date, periods.entry(n).substr(0, kDateWidth))) --n;
  return n;
}

std::size_t code_search(const TextTable& codes, std::string_view code) {
  if (codes.width != code.size() + kLastRowWidth) return 0;
  if (code.find_first_not_of(' ') == std::string_view::npos) return 0;
  std::size_t low = 1;
  std::size_t high = codes.count;
  while (low <= high) {
    std::size_t middle = low + (high - low) / 2;
    int c = compare_text(key_of(codes, middle), code);
    if (c == 0) return middle;
    if (c < 0)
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
  for (; row > first; --row)
    if (compare_text(side.rows.entry(row).substr(0, kPeriodCodeWidth), period_code) <= 0) return row;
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
  // The code is compared first: it differs from the listed codes in its
  // first characters for nearly every claim.
  for (const YearRule& rule : kYearRules) {
    bool listed = false;
    for (std::string_view c : rule.codes) listed = listed || (!c.empty() && text_equal(c, cbsa_code));
    if (!listed) continue;
    if (rule.after ? text_less(rule.year, claim_year) : text_less(claim_year, rule.year))
      return rtc::cbsa_not_in_year;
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
