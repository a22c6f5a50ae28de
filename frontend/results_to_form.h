#pragma once
// After a claim was priced with return code "00": the payment, the factors
// and the detail figures copied from the payment and claim records onto the
// form's result fields, and the blend percentages in the forms the form and
// the explanation texts show them.

#include <string>

#include "records/field.h"

namespace qn::frontend {

// A blend share of three digits with two decimals ("075" is 0.75) as a
// whole per cent.
long long blend_percent(const char* pps, bool cbsa);

// A whole per cent in three places with a zero first place shown as a space:
// 75 -> " 75", 100 -> "100", 0 -> " 00".  The second form writes the three
// characters at `out`.
std::string percent_edit(long long percent);
void percent_edit(long long percent, char* out);

// A digit field copied into a form field of the same width and decimals,
// digit for digit, as storing its value would write it: a place that is not
// a digit reads as 0, and a signed field gives its magnitude (the sign in its
// last place dropped).
void copy_figure(char* to, const Field& to_field, const char* from, const Field& from_field);

// Writes the result fields of a priced claim onto the form: SCR-CALC-VERSION, SCR-THRU-DATE-SHOWN, the blend percentages and
// ratios, the wage amounts, the factors, the case-mix rate and the payment.
void results_to_form(char* screen, const char* bill, const char* pps);

}  // namespace qn::frontend
