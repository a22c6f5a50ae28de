#pragma once
// The CBSA wage record CBSA-WAGE-RECORD, 19 characters.  Owned by the driver,
// filled before each calculator call, read by the releases 6.2 to 9.1.

#include <array>

#include "records/field.h"

namespace qn::cbsa_wage {

inline constexpr Field reserved = char_field("reserved", 0, 5);
inline constexpr Field cbsa_eff_date = digit_field("CBSA-EFF-DATE", 5, 8);
inline constexpr Field cbsa_wage_index = signed_field("CBSA-WAGE-INDEX", 13, 6, 4);

inline constexpr Field fields[] = {reserved, cbsa_eff_date, cbsa_wage_index};

inline constexpr std::size_t length = 19;
static_assert(layout_length(fields) == length);
static_assert(layout_is_disjoint(fields));

inline void clear(char* record) { clear_record(record, length, fields); }

}  // namespace qn::cbsa_wage

namespace qn {
using CbsaWageRecord = std::array<char, cbsa_wage::length>;
}
