#pragma once
// The MSA rate record MSA-RATE-RECORD, 24 characters.  Owned by the driver,
// filled before each calculator call, read by the calculator.

#include <array>

#include "records/field.h"

namespace qn::msa_rate {

inline constexpr Field reserved = char_field("reserved", 0, 4);
inline constexpr Field msa_eff_date = digit_field("MSA-EFF-DATE", 4, 8);
inline constexpr Field msa_hosp_rate = signed_field("MSA-HOSP-RATE", 12, 6, 2);
inline constexpr Field msa_indep_rate = signed_field("MSA-INDEP-RATE", 18, 6, 2);

inline constexpr Field fields[] = {reserved, msa_eff_date, msa_hosp_rate, msa_indep_rate};

inline constexpr std::size_t length = 24;
static_assert(layout_length(fields) == length);
static_assert(layout_is_disjoint(fields));

inline void clear(char* record) { clear_record(record, length, fields); }

}  // namespace qn::msa_rate

namespace qn {
using MsaRateRecord = std::array<char, msa_rate::length>;
}
