#pragma once
// After a claim was priced with return code "00": the payment, the factors
// and the detail figures copied from the payment and claim records onto the
// form's result fields, and the blend percentages in the forms the form and
// the explanation texts show them.

#include "records/field.h"

namespace qn::frontend {

// MSA-PCT-EDIT or CBSA-PCT-EDIT: a blend share of three digits with two
// decimals ("075" is 0.75) as a whole per cent in three places, a zero first
// place shown as a space (" 75", "100", " 00"); a place that is not a digit
// reads as 0.  The three characters are written at `out`.
void blend_percent_edit(const char* pps, bool cbsa, char* out);

// A digit field copied into a form field of the same width, digit for
// digit, as storing its value (at the same decimals) or its digits read as a
// whole number would write it: a place that is not a digit reads as 0, and a
// signed field gives its magnitude (the sign in its last place dropped).
void copy_figure(char* to, const Field& to_field, const char* from, const Field& from_field);

// Writes the result fields of a priced claim onto the form: SCR-CALC-VERSION, SCR-THRU-DATE-SHOWN, the blend percentages and
// ratios, the wage amounts, the factors, the case-mix rate and the payment.
void results_to_form(char* screen, const char* bill, const char* pps);

}  // namespace qn::frontend
