#include "records/decimal.h"

#include <gtest/gtest.h>

namespace qn {
namespace {

Decimal d(std::string_view digits, int decimals) { return Decimal::from_digits(digits, decimals); }

TEST(Decimal, ProductIsExactAndCarriesAllDecimals) {
  // 133.81 x 1.0000 x 0.9891 x 0.9116 x 1.000 x 1.1520: 21 decimals.
  Decimal p = d("013381", 2) * d("10000", 4) * d("09891", 4) * d("09116", 4) * d("1000", 3) *
              d("11520", 4);
  EXPECT_EQ(p.scale(), 21);
  EXPECT_EQ(p.to_string(), "138.990644310067200000000");
  EXPECT_EQ(p.rounded(2).to_string(), "138.99");
}

TEST(Decimal, RoundedIsHalfUpAwayFromZeroAndCutTruncates) {
  struct Case { const char* digits; int decimals; int to; const char* rounded; const char* cut; };
  const Case cases[] = {
      {"335475", 4, 2, "33.55", "33.54"},   // exactly half goes up
      {"335474", 4, 2, "33.55", "33.54"},
      {"335449", 4, 2, "33.54", "33.54"},
      {"999995", 4, 2, "100.00", "99.99"},  // carries into a new digit
      {"5", 1, 0, "1", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    EXPECT_EQ(d(c.digits, c.decimals).rounded(c.to).to_string(), c.rounded);
    EXPECT_EQ(d(c.digits, c.decimals).cut(c.to).to_string(), c.cut);
  }
  EXPECT_EQ(Decimal(-335475, 4).rounded(2).to_string(), "-33.55");
  EXPECT_EQ(Decimal(-335475, 4).cut(2).to_string(), "-33.54");
}

TEST(Decimal, StoringLosesHighOrderDigitsAndKeepsMagnitude) {
  char field[6];
  d("001234567", 2).store_cut(field, 6, 2);  // 12345.67 into 6 digits, 2 decimals
  EXPECT_EQ(std::string(field, 6), "234567");
  d("1099995", 4).store_rounded(field, 6, 2);  // 109.9995 rounds to 110.00
  EXPECT_EQ(std::string(field, 6), "011000");
  Decimal(-12757, 2).store_cut(field, 6, 2);
  EXPECT_EQ(std::string(field, 6), "012757");
  d("7", 0).store_cut(field, 6, 4);  // widened to the field's decimals
  EXPECT_EQ(std::string(field, 6), "070000");
}

TEST(Decimal, SumsAndComparisonsAlignScales) {
  EXPECT_EQ((d("10816", 2) + d("3355", 2)).to_string(), "141.71");
  EXPECT_EQ((d("18097", 4) - d("184", 2)).to_string(), "-0.0303");
  EXPECT_TRUE(d("0185000", 4) == d("185", 1));
  EXPECT_TRUE(d("0184999", 4) < d("185", 1));
  EXPECT_TRUE(d("1", 0) > d("0999999", 6));
}

TEST(Decimal, QuotientIsRoundedHalfUpOnce) {
  // BMI of 70 kg at 170 cm: 70 / 170^2 x 10000 = 24.22145...
  Decimal bmi = quotient_rounded(d("7000", 2) * Decimal::whole(10000), d("17000", 2) * d("17000", 2), 4);
  EXPECT_EQ(bmi.to_string(), "24.2215");
  EXPECT_EQ(quotient_rounded(Decimal::whole(1), Decimal::whole(8), 2).to_string(), "0.13");
  EXPECT_EQ(quotient_rounded(Decimal::whole(1), Decimal::whole(3), 4).to_string(), "0.3333");
  EXPECT_EQ(quotient_rounded(Decimal::whole(2), Decimal::whole(3), 0).to_string(), "1");
}

TEST(Decimal, ValuesBeyondSixtyFourBitsRoundCutAndStoreExactly) {
  // 123456789012345678901234.5678 (28 significant digits).
  Decimal big = d("1234567890123456789012345678", 4);
  EXPECT_EQ(big.rounded(2).to_string(), "123456789012345678901234.57");
  EXPECT_EQ(big.cut(0).to_string(), "123456789012345678901234");
  EXPECT_EQ(Decimal(-big.units(), 4).cut(1).to_string(), "-123456789012345678901234.5");
  EXPECT_EQ(big.digits(9, 2), "890123456");
  EXPECT_EQ(big.digits(30, 4), "001234567890123456789012345678");
  // A product of two 19-digit operands goes past 64 bits on both sides.
  Decimal p = d("9999999999999999999", 0) * d("9999999999999999999", 0);
  EXPECT_EQ(p.to_string(), "99999999999999999980000000000000000001");
  EXPECT_EQ(d("99999999999999999999", 0).to_string(), "99999999999999999999");
}

TEST(Decimal, NonDigitsReadAsZero) {
  EXPECT_EQ(d("1 2A", 0).to_string(), "1020");
  EXPECT_EQ(d("", 2).to_string(), "0.00");
}

}  // namespace
}  // namespace qn
