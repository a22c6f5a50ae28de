#pragma once
// An amount paid as a claim file gives it: an optional minus sign, digits,
// and optionally a point and up to 6 decimals ("203.46", "-12", "0.5").  The
// difference with the price is exact: paid minus the price, with as many
// decimals as the larger of the two has.

#include <optional>
#include <string>
#include <string_view>

#include "records/decimal.h"

namespace qn::batch {

// The amount, or nullopt with `why` when the text is not one.
std::optional<Decimal> read_paid_amount(std::string_view text, std::string& why);

}  // namespace qn::batch
