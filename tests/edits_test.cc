/*
 * Prices claims with one or two fields spoiled and checks the return code, then what an error
 * leaves in the claim and payment records. Each test starts from a default Claim, overwrites
 * fields with put and, in all but one test, runs price with a release before it reads the code
 * through rtc. The default claim passes the edits, so a refusal traces back to the fields a test
 * has set. Detail mode, requested in the claim itself, decides whether an error also changes the
 * claim record.
 */
#include "calculators/edits.h"

#include <gtest/gtest.h>

#include <string>

#include "calculator_records.h"

namespace qn::calc {
namespace {

using testing::Claim;
using testing::get;
using testing::put;

// One field overwritten in an otherwise acceptable claim, with the code that pricing must then
// return.
struct FieldCase {
  const Field* field;
  const char* value;
  const char* code;  // expected PAY-RTC
};

// Codes 52 to 58 refuse a value by its form or by a list, 71 and 72 a height or weight above its
// limit. The limits are inclusive: height 000030000 passes and 000030001 gets 71. The birth date
// is tested for digits and for not being zero, not against the calendar, so 19441301, with month
// 13, is accepted.
TEST(ClaimEdits, EachCheckAcceptsAndRefuses) {
  const FieldCase cases[] = {
      {&bill::provider_type, "40", "00"},       {&bill::provider_type, "05", "00"},
      {&bill::provider_type, "41", "00"},       {&bill::provider_type, "42", "52"},
      {&bill::provider_type, "  ", "52"},       {&bill::provider_type, "4 ", "52"},
      {&bill::special_pmt_ind, "1", "00"},      {&bill::special_pmt_ind, "2", "53"},
      {&bill::special_pmt_ind, "0", "53"},      {&bill::birth_date, "00000000", "54"},
      {&bill::birth_date, "1944031 ", "54"},    {&bill::birth_date, "19441301", "00"},
      {&bill::birth_date, "19440300", "00"},    {&bill::birth_date, "20091231", "00"},
      {&bill::patient_weight, "000000000", "55"}, {&bill::patient_weight, "00000700 ", "55"},
      {&bill::patient_weight, "-00007000", "55"}, {&bill::patient_height, "000000000", "56"},
      {&bill::patient_height, "0001700.0", "56"}, {&bill::rev_center_code, "0820", "57"},
      {&bill::rev_center_code, "821 ", "57"},   {&bill::rev_center_code, "0831", "00"},
      {&bill::rev_center_code, "0841", "00"},   {&bill::rev_center_code, "0851", "00"},
      {&bill::rev_center_code, "0880", "00"},   {&bill::rev_center_code, "0881", "00"},
      {&bill::cond_code, "73", "00"},           {&bill::cond_code, "74", "00"},
      {&bill::cond_code, " 7", "58"},           {&bill::cond_code, "7 ", "58"},
      {&bill::cond_code, "75", "58"},           {&bill::patient_height, "000030000", "00"},
      {&bill::patient_height, "000030001", "71"}, {&bill::patient_height, "100000000", "71"},
      {&bill::patient_weight, "000050000", "00"}, {&bill::patient_weight, "000050001", "72"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(std::string(c.field->name) + " = '" + c.value + "'");
    // A new claim for each case keeps one case's bad value out of the next.
    Claim claim;
    put(claim.bill, *c.field, c.value);
    claim.price(release_091);
    EXPECT_EQ(claim.rtc(), c.code);
  }
}

// From the second case on, the two faults belong to neighbouring codes, so the cases chain into
// the order 53 to 58, then 71 and 72. Height and weight trade places on the way: a zero weight
// (55) is found before a zero height (56), but the height limit (71) is tested before the weight
// limit (72).
TEST(ClaimEdits, TheFirstFailingCheckDecides) {
  // Each claim breaks two checks; the earlier one in the order names the code.
  struct Faults {
    const Field* first;
    const char* first_value;
    const Field* second;
    const char* second_value;
    const char* code;
  };
  const Faults cases[] = {
      {&bill::provider_type, "99", &bill::birth_date, "00000000", "52"},
      {&bill::special_pmt_ind, "X", &bill::birth_date, "00000000", "53"},
      {&bill::birth_date, "00000000", &bill::patient_weight, "000000000", "54"},
      {&bill::patient_weight, "000000000", &bill::patient_height, "000000000", "55"},
      {&bill::patient_height, "000000000", &bill::rev_center_code, "9999", "56"},
      {&bill::rev_center_code, "9999", &bill::cond_code, "99", "57"},
      {&bill::cond_code, "99", &bill::patient_height, "000030001", "58"},
      {&bill::patient_height, "000030001", &bill::patient_weight, "000050001", "71"},
  };
  for (const Faults& c : cases) {
    SCOPED_TRACE(c.code);
    Claim claim;
    put(claim.bill, *c.first, c.first_value);
    put(claim.bill, *c.second, c.second_value);
    claim.price(release_091);
    EXPECT_EQ(claim.rtc(), c.code);
  }
}

// Asks provider_class directly, without pricing, so no other edit can affect the answer.
TEST(ClaimEdits, ProviderType05IsRefusedOnlyByRelease56) {
  Claim claim;
  put(claim.bill, bill::provider_type, "05");
  EXPECT_EQ(provider_class(claim.bill.data(), release_056), ProviderClass::not_accepted);
  for (const Release* r : every_release) {
    // The table holds pointers to the release objects, so comparing addresses is enough to leave
    // release_056 out.
    if (r == &release_056) continue;
    EXPECT_EQ(provider_class(claim.bill.data(), *r), ProviderClass::hospital_based)
        << r->version;
  }
}

// A payment record that is all 'X' shows every byte the calculator writes.
TEST(ClaimEdits, AnErrorClearsTheResultsAndTheDetailFigures) {
  Claim claim;
  // An all-zero birth date is the one fault here and leads to code 54.
  put(claim.bill, bill::birth_date, "00000000");
  put(claim.bill, bill::facility_rate, "000012345");
  put(claim.bill, bill::detail_area_1, "XXXXXXXXXXXXXXXXXXXX");
  // The T in the last place is the detail request, which puts the claim in detail mode; the next
  // test blanks it.
  put(claim.bill, bill::detail_area_2, "XXXXXXXXXXXXXXXXXXXT");
  claim.pps.fill('X');
  claim.price(release_091);

  // The return code is checked apart, since the comparison below starts after the first two bytes.
  EXPECT_EQ(claim.rtc(), "54");
  // From PAY-MSA-CODE on: codes blank, amounts and factors zeros, detail
  // areas blank, the release's version.
  EXPECT_EQ(std::string(claim.pps.data() + 2, 106),
            "         " "000000" "000000000" "C09.1" "      " + std::string(20, ' ') +
                "000000" "000000" "0000" "00000" "00000" "00000" + std::string(20, ' '));
  // Detail mode: the claim's detail figures and FACILITY-RATE become zeros,
  // the spare characters and DETAIL-REQUEST stay.
  EXPECT_EQ(get(claim.bill, bill::detail_area_1), "00000000000000000XXX");
  // The rate was set to 000012345 above, so zeros here show that the error path wrote them.
  EXPECT_EQ(get(claim.bill, bill::facility_rate), "000000000");
  EXPECT_EQ(get(claim.bill, bill::detail_area_2), "00000000000000000XXT");
}

TEST(ClaimEdits, AnErrorWithoutDetailModeLeavesTheClaimAsPassed) {
  for (const char* type : {"99", "40"}) {  // code 52 and, with the weight, 72
    Claim claim;
    put(claim.bill, bill::provider_type, type);
    put(claim.bill, bill::patient_weight, "000050001");
    // With the request blank, the error path must not touch the claim.
    put(claim.bill, bill::detail_request, " ");
    put(claim.bill, bill::facility_rate, "000012345");
    put(claim.bill, bill::detail_area_1, "XXXXXXXXXXXXXXXXXXXX");
    // Copied after the last put, so comparing whole records catches a change to any byte of the
    // claim.
    const BillRecord before = claim.bill;
    claim.price(release_062);
    EXPECT_EQ(claim.rtc(), type[0] == '9' ? "52" : "72");
    EXPECT_EQ(claim.bill, before);
    // The payment record is still completed without detail mode: it gets the version of the
    // release that refused the claim, and zeros for the figures.
    EXPECT_EQ(get(claim.pps, pps::calc_version), "C06.2");
    EXPECT_EQ(get(claim.pps, pps::wage_adj_rate), "000000");
    EXPECT_EQ(get(claim.pps, pps::bud_ntr_factor), "00000");
    EXPECT_EQ(get(claim.pps, pps::labor_pct), "000000");
  }
}

}  // namespace
}  // namespace qn::calc
