#pragma once
// Return codes in PAY-RTC (two digits).  Below 50 the claim was paid; 50 and
// above it was not priced.  The driver owns 01, 50, 60, 61, 62, 97 and 98,
// the calculators 52 to 58, 71 and 72, the front end 74 to 76, 90 to 92 and 99.
//
// `table` is the one list of every code the system produces, with its name
// and its meaning in plain words for the people who read it (the form, the
// batch tool, the public header's comments are checked against it).

#include <cstddef>
#include <string_view>

#include "records/field.h"
#include "records/screen_data_block.h"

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
inline constexpr std::string_view birth_not_before_thru = "74";
inline constexpr std::string_view thru_date_invalid = "75";
inline constexpr std::string_view birth_date_invalid = "76";
inline constexpr std::string_view provider_type_text_invalid = "90";
inline constexpr std::string_view msa_code_invalid = "91";
inline constexpr std::string_view cbsa_code_invalid = "92";
inline constexpr std::string_view calculator_unavailable = "97";
inline constexpr std::string_view thru_date_prob = "98";      // THRU-DATE-PROB
inline constexpr std::string_view future_year = "99";

enum class Owner : unsigned char { driver, calculator, front_end };

struct ReturnCode {
  std::string_view code;
  // The system's name of the code; codes the system left unnamed carry a
  // name of the same kind, so every code has one ("CBSA-NOT-FOUND").
  std::string_view name;
  Owner owner;
  // What the code means and what to check, one line.
  std::string_view meaning;
  // The form's input field the code is about, or nullptr when no single
  // keyed field is at fault.
  const Field* concerns;
};

inline constexpr ReturnCode table[] = {
    {claim_paid, "CLAIM-PAID", Owner::calculator,
     "Claim priced: the payment and its figures are on the result pages.", nullptr},
    {rate_on_bill, "RATE-ON-BILL", Owner::driver,
     "Paid at the facility rate carried on the bill; no composite rate was computed.", nullptr},
    {facility_rate_prob, "FACILITY-RATE-PROB", Owner::driver,
     "Facility rate on the bill is not numeric; the claim was not priced.", nullptr},
    {provider_type_prob, "PROVIDER-TYPE-PROB", Owner::calculator,
     "Provider type not accepted by the rate release of this through date; check the provider type.",
     &scr::provider_type},
    {special_pmt_prob, "SPECIAL-PMT-PROB", Owner::calculator,
     "Special payment indicator is not 1 or blank; the claim was not priced.", nullptr},
    {birth_prob, "BIRTH-PROB", Owner::calculator,
     "Birth date missing or not numeric; key the birth date as MM/DD/YYYY.", &scr::birth_date},
    {weight_prob, "WEIGHT-PROB", Owner::calculator,
     "Weight missing or zero; key the weight in kilograms, e.g. 75.50.", &scr::weight},
    {height_prob, "HEIGHT-PROB", Owner::calculator,
     "Height missing or zero; key the height in centimetres, e.g. 170.00.", &scr::height},
    {rev_center_prob, "REV-CENTER-PROB", Owner::calculator,
     "Revenue code not accepted; key 821, 831, 841, 851, 880 or 881.", &scr::rev_code},
    {cond_code_prob, "COND-CODE-PROB", Owner::calculator,
     "Condition code not accepted; choose NA, 73 or 74.", &scr::cond_code},
    {msa_cbsa_prob, "MSA-CBSA-PROB", Owner::driver,
     "MSA code not found in the MSA rate table; check the code (the tables shipped hold only some MSAs).",
     &scr::msa},
    {cbsa_not_found, "CBSA-NOT-FOUND", Owner::driver,
     "CBSA code not found in the wage-index table; check the code (the tables shipped hold only some CBSAs).",
     &scr::cbsa},
    {cbsa_not_in_year, "CBSA-NOT-IN-YEAR", Owner::driver,
     "CBSA code has no wage index for the claim's through year; check the CBSA and the through date.",
     &scr::cbsa},
    {exceed_height_prob, "EXCEED-HEIGHT-PROB", Owner::calculator,
     "Height above 300.00 cm; check the height (centimetres, not inches).", &scr::height},
    {exceed_weight_prob, "EXCEED-WEIGHT-PROB", Owner::calculator,
     "Weight above 500.00 kg; check the weight (kilograms, not pounds).", &scr::weight},
    {birth_not_before_thru, "BIRTH-NOT-BEFORE-THRU", Owner::front_end,
     "Birth date is not earlier than the through date; check both dates.", &scr::birth_date},
    {thru_date_invalid, "THRU-DATE-INVALID", Owner::front_end,
     "Through date is not a real calendar date, or its year is 2004 or earlier; check the through date.",
     &scr::thru_date},
    {birth_date_invalid, "BIRTH-DATE-INVALID", Owner::front_end,
     "Birth date is not a real calendar date, or its year is 1890 or earlier; check the birth date.",
     &scr::birth_date},
    {provider_type_text_invalid, "PROVIDER-TYPE-TEXT", Owner::front_end,
     "Provider type missing or not an accepted text; choose Hospital Based or Independent.",
     &scr::provider_type},
    {msa_code_invalid, "MSA-CODE-INVALID", Owner::front_end,
     "MSA code missing or without a digit; through dates up to 2008 need the MSA code.", &scr::msa},
    {cbsa_code_invalid, "CBSA-CODE-INVALID", Owner::front_end,
     "CBSA code missing or malformed; through dates from 2006 need the CBSA code (5 digits, rural 2).",
     &scr::cbsa},
    {calculator_unavailable, "CALCULATOR-UNAVAILABLE", Owner::driver,
     "Pricing library could not be loaded, so the claim was not priced; check the program's installation.",
     nullptr},
    {thru_date_prob, "THRU-DATE-PROB", Owner::driver,
     "Through date outside the priced period April 1, 2005 to December 31, 2009; check the through date.",
     &scr::thru_date},
    {future_year, "FUTURE-YEAR", Owner::front_end,
     "Through date lies in a year after today's; check the through date.", &scr::thru_date},
};

// The row of `code`, or nullptr for a code the system does not produce.
constexpr const ReturnCode* find(std::string_view code) {
  for (const ReturnCode& r : table)
    if (r.code == code) return &r;
  return nullptr;
}

// The meaning of `code`; a code the system does not produce is said to be
// unknown, never taken for a priced claim.
constexpr std::string_view meaning_of(std::string_view code) {
  if (const ReturnCode* r = find(code)) return r->meaning;
  return "Return code not known to this program; treat the claim as not priced and report the code.";
}

}  // namespace qn::rtc
