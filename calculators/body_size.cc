#include "calculators/body_size.h"

#include <cmath>

#include "calculators/exact_body_size.h"

namespace qn::calc {
namespace {

// True when a scaled double result is too close to a half-way point for its
// rounding to be trusted.
bool near_half(double scaled) {
  double frac = scaled - std::floor(scaled);
  return std::fabs(frac - 0.5) < rounding_guard;
}

long long half_up(double scaled) { return static_cast<long long>(std::floor(scaled + 0.5)); }

}  // namespace

long long bsa_units(long long height, long long weight) {
  // 10^4 x 0.007184 = 71.84; each power is within an ulp or two, so the
  // product (at most about 63000) is off by well under 1e-9.
  double scaled = 71.84 * std::pow(static_cast<double>(height) / 100.0, 0.725) *
                  std::pow(static_cast<double>(weight) / 100.0, 0.425);
  long long k = half_up(scaled);
  if (near_half(scaled)) k = exact_bsa_units(height, weight, k);
  return k;
}

long long bsa_factor_units(long long bsa_units) {
  long long e = bsa_units - 18400;
  if (e == 0) return 10000;
  double scaled = std::pow(1.037, static_cast<double>(e) / 1000.0) * 10000.0;
  long long k = half_up(scaled);
  if (near_half(scaled)) k = exact_bsa_factor_units(bsa_units);
  return k;
}

long long bmi_units(long long height, long long weight) {
  // W / H^2 x 10000 with W = w/100 kg and H = h/100 cm is w x 10^6 / h^2;
  // at 4 decimals that is w x 10^10 / h^2, rounded half up.
  long long num = weight * 10'000'000'000LL;
  long long den = height * height;
  return (2 * num + den) / (2 * den);
}

SizeFactors size_factors(long long height, long long weight, int age) {
  const Decimal one = Decimal(10000, 4);
  if (age <= 17) return {one, one};
  constexpr long long seven_digits = 10'000'000;
  long long bsa = bsa_units(height, weight) % seven_digits;  // PATIENT-BSA, stored
  long long bmi = bmi_units(height, weight) % seven_digits;  // PATIENT-BMI, stored
  Decimal bsa_factor(bsa_factor_units(bsa) % 100'000, 4);
  Decimal bmi_factor = bmi < 185000 ? Decimal(11120, 4) : one;
  return {bsa_factor, bmi_factor};
}

}  // namespace qn::calc
