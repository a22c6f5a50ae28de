#pragma once
// The payment record PPS-RECORD, 108 characters.  Cleared by the caller and
// again by the driver on entry; written by the driver and the calculator.
// PAY-RTC carries the outcome (return codes in return_codes.h).

#include <array>

#include "records/field.h"

namespace qn::pps {

inline constexpr Field pay_rtc = digit_field("PAY-RTC", 0, 2);
inline constexpr Field pay_msa_code = char_field("PAY-MSA-CODE", 2, 4);
inline constexpr Field pay_cbsa_code = char_field("PAY-CBSA-CODE", 6, 5);
inline constexpr Field wage_adj_rate = digit_field("WAGE-ADJ-RATE", 11, 6, 2);
inline constexpr Field final_amt = digit_field("FINAL-AMT", 17, 9, 2);
inline constexpr Field calc_version = char_field("CALC-VERSION", 26, 5);
inline constexpr Field pay_cond_code = char_field("PAY-COND-CODE", 31, 2);
inline constexpr Field pay_rev_center_code = char_field("PAY-REV-CENTER-CODE", 33, 4);
// Detail area 3: the next three fields and 2 spare characters.
inline constexpr Field detail_area_3 = char_field("detail area 3", 37, 20);
inline constexpr Field dtl_msa_rate = signed_field("DTL-MSA-RATE", 37, 6, 2);
inline constexpr Field dtl_wage_index = signed_field("DTL-WAGE-INDEX", 43, 6, 4);
inline constexpr Field dtl_labor_pct = digit_field("DTL-LABOR-PCT", 49, 6, 5);
inline constexpr Field detail_area_3_spare = char_field("detail area 3 spare", 55, 2);
inline constexpr Field labor_pct = digit_field("LABOR-PCT", 57, 6, 5);
inline constexpr Field nonlabor_pct = digit_field("NONLABOR-PCT", 63, 6, 5);
inline constexpr Field age_factor = digit_field("AGE-FACTOR", 69, 4, 3);
inline constexpr Field bsa_factor = digit_field("BSA-FACTOR", 73, 5, 4);
inline constexpr Field bmi_factor = digit_field("BMI-FACTOR", 78, 5, 4);
inline constexpr Field bud_ntr_factor = digit_field("BUD-NTR-FACTOR", 83, 5, 4);
// Detail area 4: 14 spare characters, then the next two fields.
inline constexpr Field detail_area_4 = char_field("detail area 4", 88, 20);
inline constexpr Field detail_area_4_spare = char_field("detail area 4 spare", 88, 14);
inline constexpr Field dtl_msa_pct = digit_field("DTL-MSA-PCT", 102, 3, 2);
inline constexpr Field dtl_cbsa_pct = digit_field("DTL-CBSA-PCT", 105, 3, 2);

// The elementary fields, in position order.  The detail fields are listed as
// character content because the cleared record holds spaces in detail areas
// 3 and 4; the calculator writes digits there in detail mode.
inline constexpr Field fields[] = {
    pay_rtc,      pay_msa_code, pay_cbsa_code, wage_adj_rate,  final_amt,
    calc_version, pay_cond_code, pay_rev_center_code,
    char_field("DTL-MSA-RATE", 37, 6), char_field("DTL-WAGE-INDEX", 43, 6),
    char_field("DTL-LABOR-PCT", 49, 6), detail_area_3_spare,
    labor_pct,    nonlabor_pct, age_factor,    bsa_factor,     bmi_factor,
    bud_ntr_factor, detail_area_4_spare,
    char_field("DTL-MSA-PCT", 102, 3), char_field("DTL-CBSA-PCT", 105, 3),
};

inline constexpr std::size_t length = 108;
static_assert(layout_length(fields) == length);
static_assert(layout_is_disjoint(fields));

// The cleared state: PAY-RTC "00", digit fields zeros, character fields and
// detail areas 3 and 4 spaces.
inline void clear(char* record) { clear_record(record, length, fields); }

}  // namespace qn::pps

namespace qn {
using PpsRecord = std::array<char, pps::length>;
}
