/*
 * Turns a return code into words for the user and, where one claim field is to blame, into that
 * field. All lookups go through one constant table: find_return_code() searches it, meaning_of()
 * adds a fallback sentence for unknown codes, and describe_return_code() puts the code in front.
 * Nothing is written after start-up, so the functions can be called in any order.
 */
#include "platform/screen_qt/return_code_meanings.h"

#include "records/return_codes.h"
#include "records/screen_data_block.h"

namespace qn::screen_qt {
namespace {

// Each code should stand here once, since the search stops at the first match. Several texts quote
// limits, such as 300.00 cm, 500.00 kg or the priced period; they are plain words that decide
// nothing, so they must be changed by hand when the checks that set the code change.
const ReturnCodeMeaning meanings[] = {
    {rtc::claim_paid, "Claim priced: the payment and its figures are on the result pages.", nullptr},
    {rtc::rate_on_bill, "Paid at the facility rate carried on the bill; no composite rate was computed.",
     nullptr},
    {rtc::facility_rate_prob, "Facility rate on the bill is not numeric; the claim was not priced.",
     nullptr},
    {rtc::provider_type_prob,
     "Provider type not accepted by the rate release of this through date; check the provider type.",
     &scr::provider_type},
    {rtc::special_pmt_prob, "Special payment indicator is not 1 or blank; the claim was not priced.",
     nullptr},
    {rtc::birth_prob, "Birth date missing or not numeric; key the birth date as MM/DD/YYYY.",
     &scr::birth_date},
    {rtc::weight_prob, "Weight missing or zero; key the weight in kilograms, e.g. 75.50.",
     &scr::weight},
    {rtc::height_prob, "Height missing or zero; key the height in centimetres, e.g. 170.00.",
     &scr::height},
    {rtc::rev_center_prob, "Revenue code not accepted; key 821, 831, 841, 851, 880 or 881.",
     &scr::rev_code},
    {rtc::cond_code_prob, "Condition code not accepted; choose NA, 73 or 74.", &scr::cond_code},
    {rtc::msa_cbsa_prob,
     "MSA code not found in the MSA rate table; check the code (the tables shipped hold only some MSAs).",
     &scr::msa},
    {rtc::cbsa_not_found,
     "CBSA code not found in the wage-index table; check the code (the tables shipped hold only some CBSAs).",
     &scr::cbsa},
    {rtc::cbsa_not_in_year,
     "CBSA code has no wage index for the claim's through year; check the CBSA and the through date.",
     &scr::cbsa},
    {rtc::exceed_height_prob, "Height above 300.00 cm; check the height (centimetres, not inches).",
     &scr::height},
    {rtc::exceed_weight_prob, "Weight above 500.00 kg; check the weight (kilograms, not pounds).",
     &scr::weight},
    {rtc::birth_not_before_thru, "Birth date is not earlier than the through date; check both dates.",
     &scr::birth_date},
    {rtc::thru_date_invalid,
     "Through date is not a real calendar date, or its year is 2004 or earlier; check the through date.",
     &scr::thru_date},
    {rtc::birth_date_invalid,
     "Birth date is not a real calendar date, or its year is 1890 or earlier; check the birth date.",
     &scr::birth_date},
    {rtc::provider_type_text_invalid, "Provider type missing or not an accepted text; choose Hospital Based or Independent.",
     &scr::provider_type},
    {rtc::msa_code_invalid,
     "MSA code missing or without a digit; through dates up to 2008 need the MSA code.", &scr::msa},
    {rtc::cbsa_code_invalid,
     "CBSA code missing or malformed; through dates from 2006 need the CBSA code (5 digits, rural 2).",
     &scr::cbsa},
    {rtc::calculator_unavailable,
     "Pricing library could not be loaded, so the claim was not priced; check the program's installation.",
     nullptr},
    {rtc::thru_date_prob,
     "Through date outside the priced period April 1, 2005 to December 31, 2009; check the through date.",
     &scr::thru_date},
    {rtc::future_year, "Through date lies in a year after today's; check the through date.",
     &scr::thru_date},
};

}  // namespace

// The span refers to the table itself, which lasts for the whole run.
std::span<const ReturnCodeMeaning> return_code_meanings() { return meanings; }

// The comparison is exact in length and characters, so a code with trailing spaces does not match.
// The result points into the table and need not be freed.
const ReturnCodeMeaning* find_return_code(std::string_view code) {
  for (const ReturnCodeMeaning& m : meanings)
    if (m.code == code) return &m;
  return nullptr;
}

// The answer is never empty for an unknown code, so the form always has a sentence to show. The
// view refers to constant text and does not depend on the lifetime of `code`.
std::string_view meaning_of(std::string_view code) {
  if (const ReturnCodeMeaning* m = find_return_code(code)) return m->meaning;
  return "Return code not known to this form; treat the claim as not priced and report the code.";
}

// The code is repeated just as it was passed, even when unknown, so that the user can report it.
std::string describe_return_code(std::string_view code) {
  return std::string(code) + " " + std::string(meaning_of(code));
}

}  // namespace qn::screen_qt
