#pragma once
// Exact decisions for the body-surface-area figures, used where the fast
// double evaluation of body_size.h lies too close to a rounding boundary.
//
// PATIENT-BSA: with h and w the integer hundredths of height and weight,
// X = 10^4 x BSA satisfies X^40 = 7184^40 x h^29 x w^17 / 10^172 exactly,
// so k is the half-up rounding of X exactly when
//   (2k-1)^40 x 10^172  <=  2^40 x 7184^40 x h^29 x w^17  <  (2k+1)^40 x 10^172,
// a comparison of integers (GMP).  The factor 1.037^(E/1000) is never exactly
// half-way between two ten-thousandths (1037 = 17 x 61 is no perfect power),
// so interval bounds in MPFR, with the precision doubled until both bounds
// round alike, always decide it.
//
// These functions allocate and take microseconds; they hold no state between
// calls and may run on several threads at once.

namespace qn::calc {

// True when k is 10^4 x PATIENT-BSA rounded half up, for height and weight
// in hundredths (both at least 1).
bool bsa_rounds_to(long long height, long long weight, long long k);

// 10^4 x PATIENT-BSA rounded half up, searched from `near`, a candidate
// within a few units of the answer.
long long exact_bsa_units(long long height, long long weight, long long near);

// 10^4 x 1.037^((bsa_units - 18400) / 1000) rounded half up.
long long exact_bsa_factor_units(long long bsa_units);

}  // namespace qn::calc
