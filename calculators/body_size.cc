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

// 1.037^q for whole q from -19 to 44 and 1.037^(r/1000) for r from 0 to
// 999: together every power 1.037^(E/1000) that a PATIENT-BSA of 0.0000 to
// 6.3999 gives, as one product (E = 1000 q + r).
constexpr long long kLowestWhole = -19;
constexpr long long kHighestWhole = 44;
struct PowerTables {
  double whole[kHighestWhole - kLowestWhole + 1];
  double thousandths[1000];
  PowerTables() {
    for (long long q = kLowestWhole; q <= kHighestWhole; ++q)
      whole[q - kLowestWhole] = std::pow(1.037, static_cast<double>(q));
    for (int r = 0; r < 1000; ++r) thousandths[r] = std::pow(1.037, r / 1000.0);
  }
};
const PowerTables kPowers;

}  // namespace

long long bsa_units(long long height, long long weight) {
  double scaled;
  if (height >= 1 && height <= 30000 && weight >= 1 && weight <= 50000) {
    // H^0.725 x W^0.425 = (H^29 x W^17)^(1/40), with H = h/100 and W = w/100.
    // h^29 x w^17 lies between 1 and about 5e209; its products leave it
    // within about 25 half-ulps, which the 40th root divides by 40, and the
    // root itself (with the exponent 0.025 as a double) adds under 10 ulps:
    // with results up to 63000 ten-thousandths, an error below 1e-9 of one.
    double h = static_cast<double>(height), w = static_cast<double>(weight);
    double h2 = h * h, h4 = h2 * h2, h8 = h4 * h4, h16 = h8 * h8;
    double w2 = w * w, w4 = w2 * w2, w8 = w4 * w4, w16 = w8 * w8;
    double power = (h16 * h8 * h4 * h) * (w16 * w) * 1e-92;  // 100^-46
    scaled = 71.84 * std::pow(power, 0.025);                // 10^4 x 0.007184
  } else {
    scaled = 71.84 * std::pow(static_cast<double>(height) / 100.0, 0.725) *
             std::pow(static_cast<double>(weight) / 100.0, 0.425);
  }
  long long k = half_up(scaled);
  if (near_half(scaled)) k = exact_bsa_units(height, weight, k);
  return k;
}

long long bsa_factor_units(long long bsa_units) {
  long long e = bsa_units - 18400;
  if (e == 0) return 10000;
  long long q = e >= 0 ? e / 1000 : -((-e + 999) / 1000);  // rounded down
  long long r = e - 1000 * q;
  double scaled = q >= kLowestWhole && q <= kHighestWhole
                      ? kPowers.whole[q - kLowestWhole] * kPowers.thousandths[r] * 10000.0
                      : std::pow(1.037, static_cast<double>(e) / 1000.0) * 10000.0;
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
  constexpr auto one = size_factor_one.value.within<low_bmi_factor.value.units()>();
  if (age <= 17) return {size_factor_one.value.within<all_nines(5)>(), one};
  constexpr long long seven_digits = 10'000'000;
  long long bsa = bsa_units(height, weight) % seven_digits;  // PATIENT-BSA, stored
  long long bmi = bmi_units(height, weight) % seven_digits;  // PATIENT-BMI, stored
  auto bsa_factor =
      Fixed<4, all_nines(5)>::from_units(static_cast<std::uint64_t>(bsa_factor_units(bsa) % 100'000));
  auto bmi_factor = bmi < 185000 ? low_bmi_factor.value.within<low_bmi_factor.value.units()>() : one;
  return {bsa_factor, bmi_factor};
}

}  // namespace qn::calc
