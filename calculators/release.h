#pragma once
// The six rate releases as the one calculator sequence reads them.
//
// A release is a value built, when the program is compiled, from its row of
// the release table (records/releases.h): its version text, its constants
// as figures with their stored digit strings, and the one way in which its
// sequence differs from the others, namely how the wage-adjusted rate is
// formed.  The constants shared by all six releases are here too.  The
// sequence (calculator.h) holds no copy of itself per release.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "records/decimal.h"
#include "records/releases.h"

namespace qn::calc {

using releases::WageMethod;

// A constant as the system stores it: its digit string, which goes as it is
// into a field of the same width, and its value for the arithmetic.  `Max`
// bounds the value of every constant that shares the type.
template <int Scale, U128 Max>
struct Constant {
  Fixed<Scale, Max> value;
  std::string_view digits;
};

// A row's stored constant, checked at compile time: digits only, `Scale`
// decimals, a value within the type's bound.
template <int Scale, U128 Max>
constexpr Constant<Scale, Max> constant(releases::Stored s) {
  if (!s.is_digits() || s.decimals != Scale || s.units() > Max) throw "a constant outside its type";
  return {Fixed<Scale, Max>::from_units(static_cast<typename Fixed<Scale, Max>::Units>(s.units())),
          s.digits};
}

// A digit string written in the code, as a template argument.
template <std::size_t N>
struct Digits {
  char text[N];
  consteval Digits(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
      if (i + 1 < N && (s[i] < '0' || s[i] > '9')) throw "a stored constant holds digits only";
      text[i] = s[i];
    }
  }
  consteval U128 units() const {
    U128 u = 0;
    for (std::size_t i = 0; i + 1 < N; ++i) u = u * 10 + static_cast<U128>(text[i] - '0');
    return u;
  }
  constexpr std::string_view view() const { return {text, N - 1}; }
};
// A constant of the calculators with `Scale` decimals, bounded by its own value.
template <Digits D, int Scale>
inline constexpr Constant<Scale, D.units()> stored = {
    Fixed<Scale, D.units()>::from_units(static_cast<typename Fixed<Scale, D.units()>::Units>(D.units())),
    D.view()};

// The same constant under a larger bound, so that constants of one kind
// share a type.
template <U128 Wider, int Scale, U128 Max>
constexpr Constant<Scale, Wider> within(Constant<Scale, Max> c) {
  return {c.value.template within<Wider>(), c.digits};
}

// The largest value a release constant takes in any row of the table: the
// bound of the figures made from it.
consteval U128 table_max(std::initializer_list<releases::Stored releases::Release::*> members) {
  U128 m = 0;
  for (const releases::Release& r : releases::table)
    for (auto member : members) m = (r.*member).units() > m ? (r.*member).units() : m;
  return m;
}
consteval U128 max_update_factor() {
  U128 m = 0;
  for (const releases::Release& r : releases::table)
    for (std::size_t i = 0; i < r.update_count; ++i)
      m = r.update_factors[i].units() > m ? r.update_factors[i].units() : m;
  return m;
}

inline constexpr U128 drug_factor_max = table_max({&releases::Release::drug_factor});
inline constexpr U128 base_rate_max =
    table_max({&releases::Release::hosp_base_rate, &releases::Release::indep_base_rate});
inline constexpr U128 blend_pct_max =
    table_max({&releases::Release::msa_pct, &releases::Release::cbsa_pct});
inline constexpr U128 update_factor_max = max_update_factor();

using DrugFactor = Constant<4, drug_factor_max>;      // 5 digits, 4 decimals
using BaseRate = Constant<2, base_rate_max>;          // 6 digits, 2 decimals
using BlendPct = Constant<2, blend_pct_max>;          // 3 digits, 2 decimals
using UpdateFactor = Constant<3, update_factor_max>;  // 4 digits, 3 decimals

struct Release {
  std::string_view entry;    // library and entry name, "QNRAT091"
  std::string_view version;  // CALC-VERSION, "C09.1"
  DrugFactor drug_factor;
  BaseRate hosp_base_rate;   // provider types "40", "05"
  BaseRate indep_base_rate;  // provider type "41"
  BlendPct msa_pct;
  BlendPct cbsa_pct;
  // MSA update factors, applied in order, each result rounded to cents.
  std::array<UpdateFactor, 3> update_factors;
  std::size_t update_count;
  bool accepts_type_05;      // "05" priced as hospital-based
  WageMethod wage_method;
};

// The calculator's release of the table row of the calculator `entry`.
constexpr Release release_of(std::string_view entry) {
  std::size_t i = releases::of_calculator(entry);
  if (i == releases::count) throw "no such calculator in the release table";
  const releases::Release& r = releases::table[i];
  Release out{r.calculator,
              r.version,
              constant<4, drug_factor_max>(r.drug_factor),
              constant<2, base_rate_max>(r.hosp_base_rate),
              constant<2, base_rate_max>(r.indep_base_rate),
              constant<2, blend_pct_max>(r.msa_pct),
              constant<2, blend_pct_max>(r.cbsa_pct),
              {},
              r.update_count,
              r.accepts_type_05,
              r.wage_method};
  for (std::size_t u = 0; u < r.update_count; ++u)
    out.update_factors[u] = constant<3, update_factor_max>(r.update_factors[u]);
  return out;
}

inline constexpr Release release_056 = release_of("QNRAT056");
inline constexpr Release release_062 = release_of("QNRAT062");
inline constexpr Release release_070 = release_of("QNRAT070");
inline constexpr Release release_071 = release_of("QNRAT071");
inline constexpr Release release_080 = release_of("QNRAT080");
inline constexpr Release release_091 = release_of("QNRAT091");

// Every release, in the order of the table.
inline constexpr const Release* every_release[] = {&release_056, &release_062, &release_070,
                                                   &release_071, &release_080, &release_091};
static_assert(std::size(every_release) == releases::count,
              "a calculator for every release of the table");

// Constants shared by all six releases.
inline constexpr auto labor_pct = stored<"053711", 5>;
inline constexpr auto nonlabor_pct = stored<"046289", 5>;
inline constexpr auto training_addon = stored<"20", 0>;       // hemodialysis, CCPD
inline constexpr auto capd_training_addon = stored<"12", 0>;  // CAPD
inline constexpr auto home_daily_share = stored<"0428571", 6>;  // 3/7
inline constexpr auto bud_ntr_factor = stored<"09116", 4>;
// Compared character by character with the 9-digit claim fields.
inline constexpr std::string_view height_limit = "000030000";  // 300.00 cm
inline constexpr std::string_view weight_limit = "000050000";  // 500.00 kg

}  // namespace qn::calc
