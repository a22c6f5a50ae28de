#pragma once
// The six rate releases, each fact of a release written once.
//
// A release is a row of this table: the calculator that carries it (library
// and entry name), the version text it returns in CALC-VERSION, the
// through-dates it prices and the constants in which it differs from the
// others, as the stored digit strings.  The calculators take their constants
// from here, the driver its choice of calculator by through-date, the front
// end the facts its explanation texts name; the version texts of the public
// header and the build's list of calculator libraries are checked against
// this table when the program is compiled.  What all releases share (the
// labor share, the case-mix factors, the edit limits) is the calculators'.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/decimal.h"
#include "records/field.h"

namespace qn::releases {

// A constant as the system stores it: the digit string that goes as it is
// into a field of the same width, with `decimals` implied decimals.
struct Stored {
  std::string_view digits;
  int decimals = 0;

  // The value in units of 10^-decimals.
  constexpr U128 units() const {
    U128 u = 0;
    for (char c : digits) u = u * 10 + static_cast<U128>(c - '0');
    return u;
  }
  constexpr bool is_digits() const {
    if (digits.empty()) return false;
    for (char c : digits)
      if (c < '0' || c > '9') return false;
    return true;
  }
};

// How a release forms the wage-adjusted rate (WAGE-TOTAL).
enum class WageMethod : unsigned char {
  // 5.6: the MSA-based rate that the driver looked up, unchanged; no labor
  // split, no wage index, no base rate.
  msa_rate_unchanged,
  // 6.2 to 8.0: the MSA-based rate brought forward by the update factors and
  // weighted by the MSA share, plus the CBSA-based rate weighted by the CBSA
  // share.
  blend,
  // 9.1: the CBSA-based rate alone.
  cbsa_only,
};

struct Release {
  std::string_view calculator;  // library and entry name, "QNRAT091"
  std::string_view version;     // CALC-VERSION, "C09.1"
  // The through-dates it prices: those that compare higher than `after` and
  // lower than `before`, as text (8 digits, CCYYMMDD).
  std::string_view after;
  std::string_view before;
  Stored drug_factor;      // 5 digits, 4 decimals
  Stored hosp_base_rate;   // 6 digits, 2 decimals, provider types "40", "05"
  Stored indep_base_rate;  // 6 digits, 2 decimals, provider type "41"
  Stored msa_pct;          // 3 digits, 2 decimals
  Stored cbsa_pct;         // 3 digits, 2 decimals
  // MSA update factors (4 digits, 3 decimals), applied in order, each result
  // rounded to cents.
  std::array<Stored, 3> update_factors;
  std::size_t update_count = 0;
  bool accepts_type_05 = false;  // "05" priced as hospital-based
  WageMethod wage_method = WageMethod::cbsa_only;

  // Release 5.6 reads no CBSA wage record, and its entry takes three records.
  constexpr bool takes_cbsa_record() const { return wage_method != WageMethod::msa_rate_unchanged; }
  // `thru_date` is 8 characters; compared as text.
  constexpr bool covers(std::string_view thru_date) const {
    std::uint64_t t = text_order_word(thru_date);
    return text_order_word(after) < t && t < text_order_word(before);
  }
};

// The yearly rise of the MSA-based composite rate: 1.6 per cent.
inline constexpr Stored msa_update_factor{"1016", 3};
inline constexpr Stored no_update{"1000", 3};

// Oldest first; together the ranges cover 1 April 2005 to 31 December 2009
// without gaps or overlaps.
inline constexpr Release table[] = {
    {"QNRAT056", "C05.6", "20050331", "20060101", {"10870", 4}, {"000000", 2}, {"000000", 2},
     {"100", 2}, {"000", 2}, {}, 0, false, WageMethod::msa_rate_unchanged},
    {"QNRAT062", "C06.2", "20051231", "20070101", {"11450", 4}, {"013453", 2}, {"013040", 2},
     {"075", 2}, {"025", 2}, {msa_update_factor}, 1, true, WageMethod::blend},
    {"QNRAT070", "C07.0", "20061231", "20070401", {"11510", 4}, {"013453", 2}, {"013040", 2},
     {"050", 2}, {"050", 2}, {msa_update_factor}, 1, true, WageMethod::blend},
    {"QNRAT071", "C07.1", "20070331", "20080101", {"11490", 4}, {"013668", 2}, {"013249", 2},
     {"050", 2}, {"050", 2}, {msa_update_factor, msa_update_factor}, 2, true, WageMethod::blend},
    {"QNRAT080", "C08.0", "20071231", "20090101", {"11550", 4}, {"013668", 2}, {"013249", 2},
     {"025", 2}, {"075", 2}, {msa_update_factor, msa_update_factor, no_update}, 3, true,
     WageMethod::blend},
    {"QNRAT091", "C09.1", "20081231", "20100101", {"11520", 4}, {"013381", 2}, {"013381", 2},
     {"000", 2}, {"100", 2}, {}, 0, true, WageMethod::cbsa_only},
};
inline constexpr std::size_t count = std::size(table);

// The row (from 0) of the release whose range holds `thru_date`, the rows
// tried newest first; `count` when none does.
constexpr std::size_t covering(std::string_view thru_date) {
  for (std::size_t i = count; i > 0; --i)
    if (table[i - 1].covers(thru_date)) return i - 1;
  return count;
}

// The row (from 0) whose calculator is `name`; `count` when none is.
constexpr std::size_t of_calculator(std::string_view name) {
  for (std::size_t i = 0; i < count; ++i)
    if (table[i].calculator == name) return i;
  return count;
}

// The table is sound: rows in ascending order of their ranges, each range
// beginning before the previous one ends (no through-date falls between two
// releases), and constants of digits only, of the widths of the fields
// they go into.
constexpr bool well_formed() {
  for (std::size_t i = 0; i < count; ++i) {
    const Release& r = table[i];
    if (r.calculator.size() != 8 || r.version.size() != 5 || r.after.size() != 8 || r.before.size() != 8)
      return false;
    if (!(r.after < r.before) || (i > 0 && !(table[i - 1].after < r.after))) return false;
    if (i > 0 && !(r.after < table[i - 1].before && table[i - 1].before <= r.before)) return false;
    const Stored* fives[] = {&r.drug_factor};
    const Stored* sixes[] = {&r.hosp_base_rate, &r.indep_base_rate};
    const Stored* threes[] = {&r.msa_pct, &r.cbsa_pct};
    for (const Stored* s : fives)
      if (!s->is_digits() || s->digits.size() != 5 || s->decimals != 4) return false;
    for (const Stored* s : sixes)
      if (!s->is_digits() || s->digits.size() != 6 || s->decimals != 2) return false;
    for (const Stored* s : threes)
      if (!s->is_digits() || s->digits.size() != 3 || s->decimals != 2) return false;
    if (r.update_count > r.update_factors.size()) return false;
    for (std::size_t u = 0; u < r.update_count; ++u)
      if (!r.update_factors[u].is_digits() || r.update_factors[u].digits.size() != 4 ||
          r.update_factors[u].decimals != 3)
        return false;
  }
  return true;
}
static_assert(well_formed(), "the release table is malformed");

}  // namespace qn::releases
