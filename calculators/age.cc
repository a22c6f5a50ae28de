/*
 * Turns two claim dates into a capped age, then finds that age's factor by a scan of a constant
 * table.
 */
#include "calculators/age.h"

namespace qn::calc {
namespace {

struct AgeBand {
  int last_age;  // the band holds the ages up to this one
  AgeFactor factor;
};
constexpr AgeFactor factor(std::string_view digits) { return constant<3, all_nines(4)>({digits, 3}); }
// Keep last_age ascending, since the scan takes the first band that fits.
constexpr AgeBand kBands[] = {
    {17, factor("1620")}, {44, factor("1223")}, {59, factor("1055")},
    {69, factor("1000")}, {79, factor("1094")}, {999, factor("1174")},
};

}  // namespace

int patient_age(long long thru_date, long long birth_date) {
  long long thru_year = thru_date / 10000, thru_month = thru_date / 100 % 100;
  long long birth_year = birth_date / 10000, birth_month = birth_date / 100 % 100;
  long long age = thru_year - birth_year;
  // 20090615 less 19910701 gives 18, then 17 as June precedes July.
  if (thru_month < birth_month) --age;
  if (age < 0) return 0;
  if (age > 999) return 999;
  return static_cast<int>(age);
}

AgeFactor age_factor(int age) {
  for (const AgeBand& band : kBands)
    if (age <= band.last_age) return band.factor;
  // Reached only above 999, which patient_age never returns.
  return kBands[std::size(kBands) - 1].factor;
}

}  // namespace qn::calc
