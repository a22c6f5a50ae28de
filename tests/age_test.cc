#include "calculators/age.h"

#include <gtest/gtest.h>

#include "calculator_records.h"

namespace qn::calc {
namespace {

using testing::Claim;
using testing::get;
using testing::put;

TEST(PatientAge, YearsLessOneWhenTheBirthMonthIsStillToCome) {
  struct Case { long long thru, birth; int age; };
  const Case cases[] = {
      {20090315, 19440331, 65},  // same month: the day is not looked at
      {20090315, 19440401, 64},
      {20090315, 19440215, 65},
      {20090101, 20081231, 0},
      {20091231, 19911231, 18},
      {20091231, 20091231, 0},
      {20090315, 20100101, 0},   // born after the through date: no sign, age 0
      {20090315, 20090401, 0},   // would be -1
      {20090315, 10090315, 999}, // 1000 years: held at 999, not 000
      {20090315, 10101, 999},      // birth date 00010101
      {20090315, 10090401, 999},  // 999 without holding
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.birth);
    EXPECT_EQ(patient_age(c.thru, c.birth), c.age);
  }
}

TEST(PatientAge, BandEdges) {
  struct Case { int age; const char* factor; };
  const Case cases[] = {
      {0, "1.620"},  {17, "1.620"}, {18, "1.223"}, {44, "1.223"}, {45, "1.055"},
      {59, "1.055"}, {60, "1.000"}, {69, "1.000"}, {70, "1.094"}, {79, "1.094"},
      {80, "1.174"}, {999, "1.174"},
  };
  for (const Case& c : cases) EXPECT_EQ(to_string(age_factor(c.age).value), c.factor) << c.age;
}

// The age reaches the payment record and the detail field; an impossible age
// is priced as 0 or 999 years, never as its low-order digits.
TEST(PatientAge, ExtremeBirthDatesOnAPricedClaim) {
  struct Case { const char* birth; const char* dtl_age; const char* age_factor; const char* bsa; };
  const Case cases[] = {
      {"20100101", "000", "1620", "10000"},  // child: no body-size factors
      {"00010101", "999", "1174", "09891"},  // an adult, as old as the field holds
      {"19940315", "015", "1620", "10000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.birth);
    Claim claim;
    put(claim.bill, bill::birth_date, c.birth);
    claim.price(release_091);
    ASSERT_EQ(claim.rtc(), "00");
    EXPECT_EQ(get(claim.bill, bill::dtl_age), c.dtl_age);
    EXPECT_EQ(get(claim.pps, pps::age_factor), c.age_factor);
    EXPECT_EQ(get(claim.pps, pps::bsa_factor), c.bsa);
  }
}

}  // namespace
}  // namespace qn::calc
