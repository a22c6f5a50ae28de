#include "calculators/body_size.h"

#include <gtest/gtest.h>

#include <vector>

#include "calculators/exact_body_size.h"

namespace qn::calc {
namespace {

// Height and weight in hundredths of a centimetre and of a kilogram.
TEST(BodySize, WorkedExamples) {
  struct Case { long long h, w, bsa, bmi; const char* bsa_factor; const char* bmi_factor; };
  const Case cases[] = {
      {17000, 7000, 18097, 242215, "0.9891", "1.0000"},
      {18000, 5500, 17025, 169753, "0.9513", "1.1120"},
      {30000, 50000, 63000, 555556, "5.0551", "1.0000"},  // both limits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    EXPECT_EQ(bsa_units(c.h, c.w), c.bsa);
    EXPECT_EQ(bmi_units(c.h, c.w), c.bmi);
    SizeFactors adult = size_factors(c.h, c.w, 18);
    EXPECT_EQ(to_string(adult.bsa_factor), c.bsa_factor);
    EXPECT_EQ(to_string(adult.bmi_factor), c.bmi_factor);
    SizeFactors child = size_factors(c.h, c.w, 17);
    EXPECT_EQ(to_string(child.bsa_factor), "1.0000");
    EXPECT_EQ(to_string(child.bmi_factor), "1.0000");
  }
}

TEST(BodySize, SurfaceAreaFactorFromTheRoundedArea) {
  struct Case { long long bsa, factor; };
  const Case cases[] = {
      {18400, 10000}, {18399, 10000}, {18401, 10000}, {18386, 9995},  {18097, 9891},
      {28400, 14381},  // 1.037^10, exactly 1.438094958840901147368768187849
      {0, 5125},       {63000, 50551},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bsa_factor_units(c.bsa), c.factor) << c.bsa;
    EXPECT_EQ(exact_bsa_factor_units(c.bsa), c.factor) << c.bsa;
  }
}

TEST(BodySize, AreaOfExactly184GivesFactorOne) {
  int found = 0;
  for (long long h = 15000; h <= 20000 && found < 3; h += 7)
    for (long long w = 4000; w <= 12000; ++w) {
      long long bsa = bsa_units(h, w);
      if (bsa > 18400) break;
      if (bsa != 18400) continue;
      ++found;
      EXPECT_EQ(to_string(size_factors(h, w, 65).bsa_factor), "1.0000") << h << " " << w;
      EXPECT_LT(size_factors(h, w - 30, 65).bsa_factor.units(), 10000u);
      break;
    }
  EXPECT_EQ(found, 3);
}

TEST(BodySize, MassIndexOf185TakesNoLowWeightFactor) {
  bool at_limit = false, just_below = false;
  for (long long h = 15000; h <= 20000 && !(at_limit && just_below); ++h)
    for (long long target : {185000LL, 184999LL}) {
      // The weight whose index rounds to the target, if any.
      long long w = (target * h * h + 5'000'000'000LL) / 10'000'000'000LL;
      if (bmi_units(h, w) != target) continue;
      SizeFactors f = size_factors(h, w, 40);
      EXPECT_EQ(to_string(f.bmi_factor), target == 185000 ? "1.0000" : "1.1120") << h;
      (target == 185000 ? at_limit : just_below) = true;
    }
  EXPECT_TRUE(at_limit);
  EXPECT_TRUE(just_below);
}

TEST(BodySize, MassIndexIsAnExactRationalRoundedHalfUp) {
  // w x 10^10 / h^2 at ties and just off them.
  EXPECT_EQ(bmi_units(64, 2), 4882813);      // 488.28125 exactly: half up
  EXPECT_EQ(bmi_units(64, 1), 2441406);      // 244.140625
  EXPECT_EQ(bmi_units(3, 1), 1111111111);    // 111111.11111...
  EXPECT_EQ(bmi_units(17000, 7000), 242215); // 24.22145328...
}

TEST(BodySize, MassIndexBeyond999KeepsItsLowDigits) {
  // Height 0.01 cm, weight 1.00 kg: 1000000.0000, stored as 000.0000,
  // which is below 18.5000.
  EXPECT_EQ(bmi_units(1, 100), 1'000'000'000'000LL);
  EXPECT_EQ(to_string(size_factors(1, 100, 40).bmi_factor), "1.1120");
}

TEST(BodySize, ExactAreaSearchIgnoresAPoorStart) {
  EXPECT_EQ(exact_bsa_units(17000, 7000, 18090), 18097);
  EXPECT_EQ(exact_bsa_units(17000, 7000, 18110), 18097);
  EXPECT_EQ(exact_bsa_units(1, 1, 5), 0);  // 0.00003600...
  EXPECT_TRUE(bsa_rounds_to(30000, 50000, 63000));
  EXPECT_FALSE(bsa_rounds_to(30000, 50000, 63001));
  EXPECT_FALSE(bsa_rounds_to(30000, 50000, 62999));
}

// Sizes whose area lies within 2e-7 of a half-way point, so that the guard
// hands them to the exact path; the values to 50 digits are in the comments.
TEST(BodySize, SurfaceAreaNearAHalfWayPointIsDecidedExactly) {
  struct Case { long long h, w, bsa; };
  const Case cases[] = {
      {14300, 9088, 17838},  // 1.78375000001916211711...
      {14367, 4326, 13056},  // 1.30555000000849736589...
      {14617, 5999, 15190},  // 1.51904999998403705645...
      {15181, 9173, 18701},  // 1.87014999999252503162...
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bsa_units(c.h, c.w), c.bsa) << c.h << " " << c.w;
    EXPECT_TRUE(bsa_rounds_to(c.h, c.w, c.bsa));
    EXPECT_FALSE(bsa_rounds_to(c.h, c.w, c.bsa + 1));
    EXPECT_FALSE(bsa_rounds_to(c.h, c.w, c.bsa - 1));
  }
}

// The guarded double evaluation against exact integer comparison over a
// dense grid of heights and weights, the limits and the smallest sizes
// included, with the usual adult sizes sampled more finely.
TEST(BodySize, SurfaceAreaAgreesWithExactEvaluation) {
  auto grid = [](long long limit, long long step) {
    std::vector<long long> v;
    for (long long x = 1; x <= limit; x += step) v.push_back(x);
    for (long long x : {2LL, 3LL, limit - 1, limit}) v.push_back(x);
    return v;
  };
  long long checked = 0;
  for (long long h : grid(30000, 37))
    for (long long w : grid(50000, 53)) {
      ASSERT_TRUE(bsa_rounds_to(h, w, bsa_units(h, w))) << h << " " << w;
      ++checked;
    }
  for (long long h = 14000; h <= 20000; h += 17)
    for (long long w = 4000; w <= 13000; w += 9) {
      ASSERT_TRUE(bsa_rounds_to(h, w, bsa_units(h, w))) << h << " " << w;
      ++checked;
    }
  EXPECT_GT(checked, 1'100'000);
}

// Every PATIENT-BSA that heights and weights within the limits can give
// (0.0000 to 6.3000) yields the exactly rounded factor.
TEST(BodySize, SurfaceAreaFactorAgreesWithExactEvaluationEverywhere) {
  ASSERT_EQ(bsa_units(30000, 50000), 63000);
  for (long long b = 0; b <= 63000; ++b)
    ASSERT_EQ(bsa_factor_units(b), exact_bsa_factor_units(b)) << b;
}

}  // namespace
}  // namespace qn::calc
