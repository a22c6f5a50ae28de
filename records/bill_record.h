#pragma once
// The claim record BILL-RECORD, 123 characters.  Built by the front end,
// read by the driver and the calculator; the calculator writes
// FACILITY-RATE (the case-mix adjusted rate) and the detail fields.

#include <array>

#include "records/field.h"

namespace qn::bill {

inline constexpr Field cond_code = char_field("COND-CODE", 0, 2);
inline constexpr Field rev_center_code = char_field("REV-CENTER-CODE", 2, 4);
inline constexpr Field patient_height = digit_field("PATIENT-HEIGHT", 6, 9, 2);
inline constexpr Field patient_weight = digit_field("PATIENT-WEIGHT", 15, 9, 2);
inline constexpr Field thru_date = digit_field("THRU-DATE", 24, 8);
inline constexpr Field birth_date = digit_field("BIRTH-DATE", 32, 8);
// Detail area 1: the next three fields and 3 spare characters.
inline constexpr Field detail_area_1 = char_field("detail area 1", 40, 20);
inline constexpr Field dtl_drug_factor = digit_field("DTL-DRUG-FACTOR", 40, 5, 4);
inline constexpr Field dtl_msa_wage_amt = digit_field("DTL-MSA-WAGE-AMT", 45, 6, 2);
inline constexpr Field dtl_cbsa_wage_amt = digit_field("DTL-CBSA-WAGE-AMT", 51, 6, 2);
inline constexpr Field reserved = char_field("reserved", 60, 16);
inline constexpr Field msa_code = char_field("MSA-CODE", 76, 4);
inline constexpr Field cbsa_code = char_field("CBSA-CODE", 80, 5);
inline constexpr Field special_pmt_ind = char_field("SPECIAL-PMT-IND", 85, 1);
inline constexpr Field provider_type = char_field("PROVIDER-TYPE", 86, 2);
inline constexpr Field special_wage_index = digit_field("SPECIAL-WAGE-INDEX", 88, 6, 4);
inline constexpr Field facility_rate = digit_field("FACILITY-RATE", 94, 9, 2);
// Detail area 2: the next four fields and 2 spare characters; it runs up to
// and including DETAIL-REQUEST.
inline constexpr Field detail_area_2 = char_field("detail area 2", 103, 20);
inline constexpr Field dtl_base_rate = digit_field("DTL-BASE-RATE", 103, 6, 2);
inline constexpr Field dtl_training = char_field("DTL-TRAINING", 109, 8);
inline constexpr Field dtl_age = digit_field("DTL-AGE", 117, 3);
inline constexpr Field detail_request = char_field("DETAIL-REQUEST", 122, 1);

// The elementary fields, in position order (the detail areas overlap them).
inline constexpr Field fields[] = {
    cond_code,       rev_center_code,   patient_height,     patient_weight,  thru_date,
    birth_date,      dtl_drug_factor,   dtl_msa_wage_amt,   dtl_cbsa_wage_amt, reserved,
    msa_code,        cbsa_code,         special_pmt_ind,    provider_type,   special_wage_index,
    facility_rate,   dtl_base_rate,     dtl_training,       dtl_age,         detail_request,
};

inline constexpr std::size_t length = 123;
static_assert(layout_length(fields) == length);
static_assert(layout_is_disjoint(fields));

// Every digit field zeros, every character field spaces.  The detail fields
// of a cleared claim are therefore zeros.
inline void clear(char* record) { clear_record(record, length, fields); }

}  // namespace qn::bill

namespace qn {
using BillRecord = std::array<char, bill::length>;
}
