/*
 * Classifies the provider and screens the raw claim characters, yielding a return code.
 * price_claim reaches provider_class first, through initialise, and runs claim_edits only if the
 * type was accepted. The digit tests must stay ahead of the limit tests, which rely on them.
 */
#include "calculators/edits.h"

#include "records/bill_record.h"
#include "records/return_codes.h"

namespace qn::calc {
namespace {

[[gnu::always_inline]] inline bool missing_or_not_numeric(const char* bill, const Field& f) {
  // Zero counts as missing: the body-size formulas need height and weight of at least 1, and
  // PATIENT-BMI divides by the height squared.
  return !is_numeric(bill, f) || is_zero(bill, f);
}

bool is_accepted_rev_center(std::string_view code) {
  return code == "0821" || code == "0831" || code == "0841" || code == "0851" ||
         code == "0880" || code == "0881";
}

}  // namespace

ProviderClass provider_class(const char* bill, const Release& release) {
  std::string_view type = text(bill, bill::provider_type);
  if (type == "40" || (type == "05" && release.accepts_type_05))
    return ProviderClass::hospital_based;
  if (type == "41") return ProviderClass::independent;
  return ProviderClass::not_accepted;
}

std::string_view claim_edits(const char* bill) {
  std::string_view special = text(bill, bill::special_pmt_ind);
  if (special != "1" && special != " ") return rtc::special_pmt_prob;
  if (missing_or_not_numeric(bill, bill::birth_date)) return rtc::birth_prob;
  if (missing_or_not_numeric(bill, bill::patient_weight)) return rtc::weight_prob;
  if (missing_or_not_numeric(bill, bill::patient_height)) return rtc::height_prob;
  // Passing here promises no add-on: "0881" with condition "73" is accepted, yet step 7 writes " A
  // 00".
  if (!is_accepted_rev_center(text(bill, bill::rev_center_code))) return rtc::rev_center_prob;
  std::string_view cond = text(bill, bill::cond_code);
  if (cond != "73" && cond != "74" && cond != "  ") return rtc::cond_code_prob;
  // Both fields are all digits by now, so comparing the characters from the
  // left compares the amounts.
  if (text(bill, bill::patient_height) > height_limit) return rtc::exceed_height_prob;
  // The limit itself passes: "000050000" is accepted, "000050001" is not.
  if (text(bill, bill::patient_weight) > weight_limit) return rtc::exceed_weight_prob;
  return rtc::claim_paid;
}

}  // namespace qn::calc
