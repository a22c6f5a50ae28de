#pragma once
// Return codes in PAY-RTC (two digits).  Below 50 the claim was paid; 50 and
// above it was not priced.  The driver owns 01, 50, 60, 61, 62, 97 and 98,
// the calculators 52 to 58, 71 and 72, the front end 74 to 76, 90 to 92 and 99.

#include <string_view>

namespace qn::rtc {

inline constexpr std::string_view claim_paid = "00";          // CLAIM-PAID
inline constexpr std::string_view rate_on_bill = "01";        // RATE-ON-BILL
inline constexpr std::string_view facility_rate_prob = "50";  // FACILITY-RATE-PROB
inline constexpr std::string_view provider_type_prob = "52";  // PROVIDER-TYPE-PROB
inline constexpr std::string_view special_pmt_prob = "53";    // SPECIAL-PMT-PROB
inline constexpr std::string_view birth_prob = "54";          // BIRTH-PROB
inline constexpr std::string_view weight_prob = "55";         // WEIGHT-PROB
inline constexpr std::string_view height_prob = "56";         // HEIGHT-PROB
inline constexpr std::string_view rev_center_prob = "57";     // REV-CENTER-PROB
inline constexpr std::string_view cond_code_prob = "58";      // COND-CODE-PROB
inline constexpr std::string_view msa_cbsa_prob = "60";       // MSA-CBSA-PROB
inline constexpr std::string_view cbsa_not_found = "61";
inline constexpr std::string_view cbsa_not_in_year = "62";
inline constexpr std::string_view exceed_height_prob = "71";  // EXCEED-HEIGHT-PROB
inline constexpr std::string_view exceed_weight_prob = "72";  // EXCEED-WEIGHT-PROB
// Front end: birth date not earlier than the through date.
inline constexpr std::string_view birth_not_before_thru = "74";
// Front end: through date invalid or in 2004 or earlier.
inline constexpr std::string_view thru_date_invalid = "75";
// Front end: birth date invalid or in 1890 or earlier.
inline constexpr std::string_view birth_date_invalid = "76";
// Front end: provider type neither of the two accepted texts.
inline constexpr std::string_view provider_type_text_invalid = "90";
// Front end: MSA code missing or without a digit.
inline constexpr std::string_view msa_code_invalid = "91";
// Front end: CBSA code missing or malformed.
inline constexpr std::string_view cbsa_code_invalid = "92";
// Driver: the calculator library of the claim's release could not be found
// or loaded; the claim was not priced.
inline constexpr std::string_view calculator_unavailable = "97";
inline constexpr std::string_view thru_date_prob = "98";      // THRU-DATE-PROB
// Front end: through date in a later year than the start-up date.
inline constexpr std::string_view future_year = "99";

}  // namespace qn::rtc
