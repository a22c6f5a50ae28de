#pragma once
// The six rate releases of the composite-rate calculator.
//
// A release is a value: its version text, its own constants and the one way
// in which its sequence differs from the others, namely how the wage-adjusted
// rate is formed while payment moved from the MSA wage areas to the CBSA wage
// areas.  The one calculator sequence (calculator.h) reads these values; it
// holds no copy of itself per release.  Constants are written as the stored
// digit strings with their implied decimals.

#include <array>
#include <cstddef>
#include <string_view>

#include "records/decimal.h"

namespace qn::calc {

// A constant as the system stores it: its digit string, which goes as it is
// into a field of the same width, and its value for the arithmetic.
struct Constant {
  Decimal value;
  std::string_view digits;
};

// A stored digit string with `decimals` implied decimals, read at compile time.
consteval Constant stored(std::string_view digits, int decimals) {
  Decimal::Units u = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') throw "a stored constant holds digits only";
    u = u * 10 + (c - '0');
  }
  return Constant{Decimal(u, decimals), digits};
}

// How the wage-adjusted rate (WAGE-TOTAL) is formed.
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
  std::string_view entry;    // library and entry name, "QNRAT091"
  std::string_view version;  // CALC-VERSION, "C09.1"
  Constant drug_factor;      // 5 digits, 4 decimals
  Constant hosp_base_rate;   // 6 digits, 2 decimals, provider types "40", "05"
  Constant indep_base_rate;  // 6 digits, 2 decimals, provider type "41"
  Constant msa_pct;          // 3 digits, 2 decimals
  Constant cbsa_pct;         // 3 digits, 2 decimals
  // MSA update factors (4 digits, 3 decimals), applied in order, each result
  // rounded to cents.
  std::array<Constant, 3> update_factors;
  std::size_t update_count;
  bool accepts_type_05;      // "05" priced as hospital-based
  WageMethod wage_method;
};

// Constants shared by all six releases.
inline constexpr Constant labor_pct = stored("053711", 5);
inline constexpr Constant nonlabor_pct = stored("046289", 5);
inline constexpr Constant training_addon = stored("20", 0);       // hemodialysis, CCPD
inline constexpr Constant capd_training_addon = stored("12", 0);  // CAPD
inline constexpr Constant home_daily_share = stored("0428571", 6);  // 3/7
inline constexpr Constant bud_ntr_factor = stored("09116", 4);
// Compared character by character with the 9-digit claim fields.
inline constexpr std::string_view height_limit = "000030000";  // 300.00 cm
inline constexpr std::string_view weight_limit = "000050000";  // 500.00 kg

inline constexpr Release release_056{
    "QNRAT056", "C05.6", stored("10870", 4), stored("000000", 2), stored("000000", 2),
    stored("100", 2), stored("000", 2), {}, 0, false, WageMethod::msa_rate_unchanged};

inline constexpr Release release_062{
    "QNRAT062", "C06.2", stored("11450", 4), stored("013453", 2), stored("013040", 2),
    stored("075", 2), stored("025", 2), {stored("1016", 3)}, 1, true, WageMethod::blend};

inline constexpr Release release_070{
    "QNRAT070", "C07.0", stored("11510", 4), stored("013453", 2), stored("013040", 2),
    stored("050", 2), stored("050", 2), {stored("1016", 3)}, 1, true, WageMethod::blend};

inline constexpr Release release_071{
    "QNRAT071", "C07.1", stored("11490", 4), stored("013668", 2), stored("013249", 2),
    stored("050", 2), stored("050", 2), {stored("1016", 3), stored("1016", 3)}, 2, true,
    WageMethod::blend};

inline constexpr Release release_080{
    "QNRAT080", "C08.0", stored("11550", 4), stored("013668", 2), stored("013249", 2),
    stored("025", 2), stored("075", 2),
    {stored("1016", 3), stored("1016", 3), stored("1000", 3)}, 3, true, WageMethod::blend};

inline constexpr Release release_091{
    "QNRAT091", "C09.1", stored("11520", 4), stored("013381", 2), stored("013381", 2),
    stored("000", 2), stored("100", 2), {}, 0, true, WageMethod::cbsa_only};

inline constexpr const Release* releases[] = {&release_056, &release_062, &release_070,
                                              &release_071, &release_080, &release_091};

}  // namespace qn::calc
