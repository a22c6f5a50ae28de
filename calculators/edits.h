#pragma once
// The claim edits of the rate calculators.
//
// Before a claim is priced its provider type, special payment indicator,
// birth date, weight, height, revenue center and condition code are checked
// in a fixed order; the first failing check decides the return code and the
// later checks are not made.  The edits only read the claim record.

#include <string_view>

#include "calculators/release.h"

namespace qn::calc {

enum class ProviderClass : unsigned char { hospital_based, independent, not_accepted };

// "40" (and "05" where the release accepts it) is hospital-based, "41" is an
// independent facility; anything else is not accepted (return code 52).
ProviderClass provider_class(const char* bill, const Release& release);

// The checks that follow the provider type, in their order: the return code
// of the first that fails (53, 54, 55, 56, 57, 58, 71 or 72), or "00" when
// the claim passes them all.
std::string_view claim_edits(const char* bill);

}  // namespace qn::calc
