#pragma once
// Pricing the claim on the form (the event "CLAIM"): the keyed dates, the
// wage-area codes and the provider type are checked, the claim record is
// built from the form, the driver prices it in detail mode, and on return
// code "00" the results and explanation texts go onto the form.
//
// Every outcome is a return code in SCR-RTC.  A failed attempt changes only
// SCR-RTC and, where the codes were normalised or blanked, SCR-MSA and
// SCR-CBSA: the results of the last good attempt stay on the form.  The
// front end's own codes are 74, 75, 76, 90, 91, 92 and 99; a driver that
// cannot be loaded gives 97.

#include <string_view>

namespace qn::frontend {

struct ProgramState;
class PricingDriver;

// The test-mode code: keyed in SCR-MSA instead of an MSA code, it lets a
// claim of the year after the start-up year through in November and
// December, and is passed on as the MSA code for through years after 2008.
inline constexpr std::string_view test_mode_code = "KQTV";

// Runs one pricing attempt on `state` (form, records, start date).  The
// driver's status, when it was called, becomes the exit status.
void price_claim(ProgramState& state, PricingDriver& driver);

}  // namespace qn::frontend
