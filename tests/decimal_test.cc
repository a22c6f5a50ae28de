/*
 * Checks the exact arithmetic of Decimal, whose scale travels with the value at run time, and of
 * Fixed, whose scale and upper bound are part of its type. The Decimal tests go from products,
 * rounding and storing into digit fields to values near the 128-bit limit, where an exception is
 * expected. The Fixed tests check the result types with static_assert, so a wrong scale or bound
 * stops the build. They then use Decimal as the reference for the same figures.
 */
#include "records/decimal.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

namespace qn {
namespace {

// Takes the digits without a point: d("013381", 2) is 133.81.
Decimal d(std::string_view digits, int decimals) { return Decimal::from_digits(digits, decimals); }

TEST(Decimal, ProductIsExactAndCarriesAllDecimals) {
  // 133.81 x 1.0000 x 0.9891 x 0.9116 x 1.000 x 1.1520: 21 decimals.
  Decimal p = d("013381", 2) * d("10000", 4) * d("09891", 4) * d("09116", 4) * d("1000", 3) *
              d("11520", 4);
  // A product's scale is the sum of its factors' scales: 2 + 4 + 4 + 4 + 3 + 4 = 21. Trailing
  // zeros are kept in the text.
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
  // The dropped digits decide: 33.5449 drops 49 and stays at 33.54, while 33.5474 drops 74 and
  // goes up to 33.55. The cut ignores them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    EXPECT_EQ(d(c.digits, c.decimals).rounded(c.to).to_string(), c.rounded);
    EXPECT_EQ(d(c.digits, c.decimals).cut(c.to).to_string(), c.cut);
  }
  // Rounding works on the magnitude, so -33.5475 moves away from zero to -33.55, and the cut moves
  // towards zero.
  EXPECT_EQ(Decimal(-335475, 4).rounded(2).to_string(), "-33.55");
  EXPECT_EQ(Decimal(-335475, 4).cut(2).to_string(), "-33.54");
}

TEST(Decimal, StoringLosesHighOrderDigitsAndKeepsMagnitude) {
  // The field holds bare digits with no terminating null, so the checks build the string with an
  // explicit length.
  char field[6];
  d("001234567", 2).store_cut(field, 6, 2);  // 12345.67 into 6 digits, 2 decimals
  EXPECT_EQ(std::string(field, 6), "234567");
  d("1099995", 4).store_rounded(field, 6, 2);  // 109.9995 rounds to 110.00
  EXPECT_EQ(std::string(field, 6), "011000");
  // The sign is lost: -127.57 is stored as the digits of 127.57.
  Decimal(-12757, 2).store_cut(field, 6, 2);
  EXPECT_EQ(std::string(field, 6), "012757");
  d("7", 0).store_cut(field, 6, 4);  // widened to the field's decimals
  EXPECT_EQ(std::string(field, 6), "070000");
}

TEST(Decimal, SumsAndComparisonsAlignScales) {
  EXPECT_EQ((d("10816", 2) + d("3355", 2)).to_string(), "141.71");
  // 1.8097 is taken from 1.84 widened to 1.8400, which leaves -0.0303 at the larger scale.
  EXPECT_EQ((d("18097", 4) - d("184", 2)).to_string(), "-0.0303");
  EXPECT_TRUE(d("0185000", 4) == d("185", 1));
  EXPECT_TRUE(d("0184999", 4) < d("185", 1));
  EXPECT_TRUE(d("1", 0) > d("0999999", 6));
}

TEST(Decimal, QuotientIsRoundedHalfUpOnce) {
  // BMI of 70 kg at 170 cm: 70 / 170^2 x 10000 = 24.22145...
  Decimal bmi = quotient_rounded(d("7000", 2) * Decimal::whole(10000), d("17000", 2) * d("17000", 2), 4);
  EXPECT_EQ(bmi.to_string(), "24.2215");
  // 1/8 is 0.125, an exact tie at two decimals, and goes up to 0.13.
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
  // Takes the low nine digits of the value cut to two decimals: it ends in 1234.56, not the
  // rounded 1234.57.
  EXPECT_EQ(big.digits(9, 2), "890123456");
  // Asking for more digits than the value has pads with zeros on the left, here 28 digits to 30.
  EXPECT_EQ(big.digits(30, 4), "001234567890123456789012345678");
  // A product of two 19-digit operands goes past 64 bits on both sides.
  Decimal p = d("9999999999999999999", 0) * d("9999999999999999999", 0);
  EXPECT_EQ(p.to_string(), "99999999999999999980000000000000000001");
  EXPECT_EQ(d("99999999999999999999", 0).to_string(), "99999999999999999999");
}

// A failure beyond 128 bits or 38 decimals is thrown, never wrapped.
TEST(Decimal, ResultsBeyond128BitsThrowInsteadOfWrapping) {
  const Decimal big = d("99999999999999999999", 0);  // 20 digits
  EXPECT_THROW(big * big, std::overflow_error);
  EXPECT_THROW(d(std::string(39, '9'), 0), std::overflow_error);
  EXPECT_THROW(d("9999999999999999999999999999999999999", 0).widened_to(10), std::overflow_error);
  // The value is tiny, but the scales add up to 39, so the limit on decimals applies apart from
  // the size of the number.
  EXPECT_THROW(Decimal(1, 30) * Decimal(1, 9), std::overflow_error);  // 39 decimals
  EXPECT_THROW(Decimal(1, 39), std::overflow_error);
  // This is 2^127 - 1, the largest signed 128-bit value.
  const Decimal most(static_cast<Decimal::Units>(~U128(0) >> 1), 0);
  EXPECT_THROW(most + Decimal::whole(1), std::overflow_error);
  // Two is subtracted because -(2^127 - 1) - 1 is still representable; one more step is not.
  EXPECT_THROW(Decimal(-most.units(), 0) - Decimal::whole(2), std::overflow_error);
  // The largest value ends in 27, so rounding to tens would need a number ending in 30, past the
  // limit.
  EXPECT_THROW(most.rounded(-1), std::overflow_error);
  EXPECT_THROW(quotient_rounded(Decimal::whole(1), Decimal(0, 2), 2), std::domain_error);
  // Comparisons decide without widening what cannot be widened.
  EXPECT_TRUE(most > Decimal(1, 30));
  EXPECT_TRUE(Decimal(-most.units(), 0) < Decimal(-1, 30));
  EXPECT_TRUE(most == most);
}

TEST(Decimal, NonDigitsReadAsZero) {
  // A non-digit keeps its place as a zero instead of being dropped: 1, blank, 2, A reads as 1020.
  EXPECT_EQ(d("1 2A", 0).to_string(), "1020");
  EXPECT_EQ(d("", 2).to_string(), "0.00");
}

// Figures: exact results whose bounds the compiler tracks.
using Rate = Fixed<2, all_nines(6)>;     // a 6-digit, 2-decimal field
using Factor = Fixed<4, all_nines(5)>;   // a 5-digit, 4-decimal field

TEST(Fixed, ResultTypesCarryScaleAndBound) {
  auto p = Rate::from_units(13381) * Factor::from_units(9891);
  // The product's bound is 999999 x 99999, about 10^11, which is why 64 bits are enough for its
  // units.
  static_assert(decltype(p)::scale == 6 && decltype(p)::max == all_nines(6) * all_nines(5));
  static_assert(std::is_same_v<decltype(p)::Units, std::uint64_t>);
  EXPECT_EQ(p.units(), 132351471u);
  auto r = p.rounded<2>();
  static_assert(decltype(r)::scale == 2);
  EXPECT_EQ(r.units(), 13235u);  // 132.351471 -> 132.35
  EXPECT_EQ(p.cut<3>().units(), 132351u);
  // The sum needs a seventh digit; the result type allows for it because its bound is the sum of
  // both bounds.
  EXPECT_EQ((Rate::from_units(999999) + Rate::from_units(1)).units(), 1000000u);
  static_assert(decltype(Rate{} + Rate{})::max == 2 * all_nines(6));
  EXPECT_EQ(Rate::from_units(12345).widened<4>().units(), 1234500u);
  // A bound past 64 bits is held in 128.
  auto wide = p * p * p;
  static_assert(std::is_same_v<decltype(wide)::Units, U128>);
  EXPECT_EQ(Decimal::of(wide).to_string(), "2318389.054147948752060111");
}

TEST(Fixed, RoundedIsHalfUpAndStoredKeepsTheLowDigits) {
  using Wide = Fixed<4, all_nines(9)>;
  struct Case { std::uint64_t units; std::uint64_t rounded, cut, stored_rounded_4; };
  const Case cases[] = {
      {335475, 3355, 3354, 3355},      // exactly half goes up
      {335474, 3355, 3354, 3355},
      {335449, 3354, 3354, 3354},
      {999995, 10000, 9999, 0},        // 100.00: five digits, four stored
      {123456789, 1234568, 1234567, 4568},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    Wide v = Wide::from_units(c.units);
    EXPECT_EQ(v.rounded<2>().units(), c.rounded);
    EXPECT_EQ(v.cut<2>().units(), c.cut);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((v.stored_rounded<4, 2>().units()), c.stored_rounded_4);
    EXPECT_EQ(Decimal::of(v.rounded<2>()), Decimal(c.units, 4).rounded(2));
  }
}

// Figures in 128 bits take 64-bit arithmetic while they fit; values on both
// sides of 2^64 round, cut and store as the general decimal does.
TEST(Fixed, WideFiguresAgreeWithDecimalOnBothSidesOf64Bits) {
  using Wide = Fixed<21, all_nines(30)>;
  // The fixed seed repeats the same values on each run, so a failure can be reproduced.
  std::mt19937_64 rng(21);
  const U128 two_64 = U128(1) << 64;
  for (int i = 0; i < 20000; ++i) {
    // Odd rounds stay below 2^64; even ones get a random high half and can pass the type's bound,
    // in which case they are skipped below.
    U128 u = i % 2 ? rng() : (static_cast<U128>(rng() % 100000000000ULL) << 64) + rng();
    // Every seventh round walks across the boundary, from 2^64 - 3500 at i = 0, through 2^64
    // itself at i = 3500, to 2^64 + 16499.
    if (i % 7 == 0) u = two_64 + static_cast<U128>(i) - 3500;
    if (u > all_nines(30)) continue;
    Wide v = Wide::from_units(u);
    Decimal dv = Decimal::of(v);
    ASSERT_EQ(Decimal::of(v.rounded<2>()), dv.rounded(2));
    ASSERT_EQ(Decimal::of(v.cut<2>()), dv.cut(2));
    // Storing nine digits without rounding keeps the units modulo 10^9 and leaves the scale at 21.
    ASSERT_EQ(Decimal::of(v.stored<9>()), Decimal(static_cast<Decimal::Units>(u % 1000000000), 21));
    ASSERT_EQ(Decimal::of(v.stored_rounded<9, 2>()), dv.stored_rounded(9, 2));
  }
}

}  // namespace
}  // namespace qn
