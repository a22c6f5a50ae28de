#pragma once
// The body-size case-mix factors: body surface area and body-mass index.
//
// Height and weight come as whole hundredths of a centimetre and of a
// kilogram (the 9-digit claim fields read as integers), each at least 1 and
// at most the edit limits 300.00 cm and 500.00 kg.  Every result here is the
// exact value rounded half up at 4 decimals, the same for every height and
// weight as an evaluation in unlimited precision would give:
//   PATIENT-BSA = 0.007184 x H^0.725 x W^0.425
//   body-surface-area factor = 1.037 ^ ((PATIENT-BSA - 1.84) x 10)
//   PATIENT-BMI = W / H^2 x 10000, a rational computed with integers.
// The powers are evaluated in double precision: H^0.725 x W^0.425 as one
// power, (H^29 x W^17)^(1/40), and the factor as the product of two powers
// of 1.037 from tables filled when the library is loaded (whole exponents
// and thousandths).  Their error is below 1e-9 of a ten-thousandth, far
// inside the margin kept around each rounding boundary; only a result that
// falls within that margin of a boundary is decided again in exact
// arithmetic (exact_body_size.h), which is rare and allocates.

#include "calculators/release.h"
#include "records/decimal.h"

namespace qn::calc {

// A double result scaled by 10^4 closer than this to a half-way point is
// decided by the exact path.  The double error is below 1e-9 there.
inline constexpr double rounding_guard = 1e-6;

// 10^4 x PATIENT-BSA rounded half up: the digits of the 4-decimal value.
long long bsa_units(long long height, long long weight);

// 10^4 x the body-surface-area factor rounded half up, from the 4-decimal
// PATIENT-BSA digits (the exponent (BSA - 1.84) x 10 is exact from them).
long long bsa_factor_units(long long bsa_units);

// 10^4 x PATIENT-BMI rounded half up, before it is stored in 7 digits.
long long bmi_units(long long height, long long weight);

// The factors 1.0000 and 1.1120 (low body-mass index).
inline constexpr auto size_factor_one = stored<"10000", 4>;
inline constexpr auto low_bmi_factor = stored<"11120", 4>;

// The two body-size factors of a patient (4 decimals each).  A patient of 17
// or less gets 1.0000 for both; otherwise the body-surface-area factor, and
// 1.1120 for a stored PATIENT-BMI below 18.5000, else 1.0000.  PATIENT-BSA
// and PATIENT-BMI are stored in 7 digits with 4 decimals first, so a
// PATIENT-BMI above 999.9999 (only with a tiny height) keeps its low digits.
struct SizeFactors {
  Fixed<4, all_nines(5)> bsa_factor;                       // stored in 5 digits
  Fixed<4, low_bmi_factor.value.units()> bmi_factor;       // 1.0000 or 1.1120
};
SizeFactors size_factors(long long height, long long weight, int age);

}  // namespace qn::calc
