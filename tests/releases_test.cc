/*
 * Prices a standard claim under one release of the calculator after another and compares the
 * digits left in the records with fixed figures. The tests alter a few fields with put, call price
 * with a release, then read the return code, the final amount and the detail fields back. Amounts
 * are zero-padded digit strings with two implied decimals, so 000012741 is 127.41. Releases are
 * told apart by address, so the entries of every_release must point at the same objects the tests
 * name.
 */
#include "calculators/release.h"

#include <gtest/gtest.h>

#include <string>

#include "calculator_records.h"

namespace qn::calc {
namespace {

using testing::Claim;
using testing::get;
using testing::put;

// The standard claim (height 170.00, weight 70.00, age 65, condition code
// blank, 0821) with MSA rates 130.00 / 125.50 and wage index 1.1000 / 0.9000,
// by each release, figures worked out by hand.
TEST(Releases, EachReleaseFormsTheWageAdjustedRateItsOwnWay) {
  struct Case {
    const Release* release;
    const char* type;
    const char* msa_wage_amt;   // DTL-MSA-WAGE-AMT
    const char* cbsa_wage_amt;  // DTL-CBSA-WAGE-AMT
    const char* wage_adj_rate;  // WAGE-TOTAL's six digits
    const char* final_amt;
    const char* pcts;           // DTL-MSA-PCT, DTL-CBSA-PCT
    const char* base_rate;
  };
  // The two wage amounts add up to the wage-adjusted rate in each row, for instance 99.06 + 35.44
  // = 134.50 for release_062 type 40. The CBSA part can be followed by hand: release_091 type 40
  // gives 133.81 x (0.53711 x 1.1000 + 0.46289) = 141.00, and release_062 takes 25% of 134.53 x
  // 1.053711, which rounds to 35.44. A pcts string is two three-digit shares, so 075025 is 75% MSA
  // and 25% CBSA.
  const Case cases[] = {
      {&release_056, "40", "013000", "000000", "013000", "000012741", "100000", "000000"},
      {&release_056, "41", "012550", "000000", "012550", "000012300", "100000", "000000"},
      {&release_062, "40", "009906", "003544", "013450", "000013886", "075025", "013453"},
      {&release_062, "41", "009563", "003085", "012648", "000013058", "075025", "013040"},
      {&release_070, "40", "006604", "007088", "013692", "000014210", "050050", "013453"},
      {&release_070, "41", "006376", "006170", "012546", "000013020", "050050", "013040"},
      {&release_071, "40", "006710", "007201", "013911", "000014412", "050050", "013668"},
      {&release_071, "41", "006478", "006269", "012747", "000013206", "050050", "013249"},
      // The 8.0 worked example: 134.19 brought forward, 33.55 + 108.02 = 141.57.
      {&release_080, "40", "003355", "010802", "014157", "000014743", "025075", "013668"},
      {&release_080, "41", "003239", "009403", "012642", "000013166", "025075", "013249"},
      {&release_091, "40", "000000", "014100", "014100", "000014646", "000100", "013381"},
      {&release_091, "41", "000000", "012662", "012662", "000013152", "000100", "013381"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.release->version) + " type " + c.type);
    Claim claim;
    put(claim.bill, bill::provider_type, c.type);
    // Type 40 rows use wage index 1.1000 and type 41 rows 0.9000, which is why release_091 pays
    // them differently here although its base rate is 133.81 for both.
    put(claim.cbsa, cbsa_wage::cbsa_wage_index, c.type[1] == '0' ? "011000" : "009000");
    claim.price(*c.release);
    // A code other than 00 ends the whole test, later rows included, since the figures below are
    // those of a paid claim.
    ASSERT_EQ(claim.rtc(), "00");
    EXPECT_EQ(get(claim.pps, pps::calc_version), c.release->version);
    EXPECT_EQ(get(claim.bill, bill::dtl_msa_wage_amt), c.msa_wage_amt);
    EXPECT_EQ(get(claim.bill, bill::dtl_cbsa_wage_amt), c.cbsa_wage_amt);
    EXPECT_EQ(get(claim.pps, pps::wage_adj_rate), c.wage_adj_rate);
    EXPECT_EQ(claim.final_amt(), c.final_amt);
    EXPECT_EQ(get(claim.pps, pps::dtl_msa_pct) + get(claim.pps, pps::dtl_cbsa_pct), c.pcts);
    EXPECT_EQ(get(claim.bill, bill::dtl_base_rate), c.base_rate);
    EXPECT_EQ(get(claim.bill, bill::dtl_drug_factor), c.release->drug_factor.digits);
    EXPECT_EQ(get(claim.pps, pps::dtl_labor_pct), "053711");
  }
}

TEST(Releases, Release56UsesTheMsaRateWithoutLaborSplit) {
  Claim detail, plain;
  put(plain.bill, bill::detail_request, " ");
  detail.price(release_056);
  plain.price(release_056);
  // Priced alike, but WAGE-ADJ-RATE carries the MSA rate only in detail mode.
  EXPECT_EQ(plain.final_amt(), "000012741");
  EXPECT_EQ(get(plain.pps, pps::wage_adj_rate), "000000");
  EXPECT_EQ(get(detail.pps, pps::wage_adj_rate), "013000");
  for (const Claim* c : {&detail, &plain}) {
    EXPECT_EQ(get(c->pps, pps::labor_pct), "000000");
    EXPECT_EQ(get(c->pps, pps::nonlabor_pct), "000000");
  }
  EXPECT_EQ(get(detail.pps, pps::dtl_wage_index), "000000");
  EXPECT_EQ(get(detail.pps, pps::dtl_msa_rate), "013000");
}

TEST(Releases, NegativeMsaRatesAreUsedByTheirMagnitude) {
  for (const Release* r : every_release) {
    if (r == &release_091) continue;  // reads no MSA rate for the payment
    SCOPED_TRACE(r->version);
    Claim positive, negative;
    // The sign travels in the last character: '}' is the digit 0 with a minus, so the field keeps
    // its six positions.
    put(negative.msa, msa_rate::msa_hosp_rate, "01300}");  // -130.00
    positive.price(*r);
    negative.price(*r);
    EXPECT_EQ(negative.final_amt(), positive.final_amt());
    EXPECT_EQ(get(negative.pps, pps::wage_adj_rate), get(positive.pps, pps::wage_adj_rate));
    EXPECT_EQ(get(negative.bill, bill::dtl_msa_wage_amt),
              get(positive.bill, bill::dtl_msa_wage_amt));
    // The rate as received, sign and all.
    EXPECT_EQ(get(negative.pps, pps::dtl_msa_rate), "01300}");
  }
}

// Both claims keep the same wage index, so the provider type is the only difference between them.
// Separate base rates by type would show up here.
TEST(Releases, Release91PaysBothProviderTypesAlike) {
  Claim hospital, independent;
  put(independent.bill, bill::provider_type, "41");
  hospital.price(release_091);
  independent.price(release_091);
  EXPECT_EQ(independent.final_amt(), hospital.final_amt());
  EXPECT_EQ(get(independent.pps, pps::wage_adj_rate), get(hospital.pps, pps::wage_adj_rate));
}

TEST(Releases, Release56RefusesProviderType05) {
  for (const Release* r : every_release) {
    Claim claim;
    put(claim.bill, bill::provider_type, "05");
    claim.price(*r);
    EXPECT_EQ(claim.rtc(), r == &release_056 ? "52" : "00") << r->version;
  }
}

}  // namespace
}  // namespace qn::calc
