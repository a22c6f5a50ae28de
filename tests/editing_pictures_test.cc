/*
 * Compares the printed text, blanks included, that the picture functions and the date and clock
 * formatters give with strings written out by hand. The figures are built by d from a digit string
 * and a count of decimals. The cases cover zeros, suppressed leading zeros, figures too large for
 * a picture and decimals it has no room for.
 */
#include "printout/editing_pictures.h"

#include <gtest/gtest.h>

namespace qn::printout {
namespace {

// The digits carry no point: d("000123456", 2) is 1,234.56.
Decimal d(const char* digits, int decimals) { return Decimal::from_digits(digits, decimals); }

TEST(EditingPictures, AmountsWithFloatingDollarSign) {
  // The two pictures part ways at zero alone: e4 prints $0.00 where e4b leaves nine blanks.
  struct Case { const char* digits; const char* e4; const char* e4b; };
  const Case cases[] = {
      {"000000000", "    $0.00", "         "},
      {"000000001", "    $0.01", "    $0.01"},
      {"000000100", "    $1.00", "    $1.00"},
      {"000001234", "   $12.34", "   $12.34"},
      {"000012345", "  $123.45", "  $123.45"},
      {"000100000", "$1,000.00", "$1,000.00"},
      {"000123456", "$1,234.56", "$1,234.56"},
      {"000999999", "$9,999.99", "$9,999.99"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(picture_e4(d(c.digits, 2)), c.e4) << c.digits;
    EXPECT_EQ(picture_e4b(d(c.digits, 2)), c.e4b) << c.digits;
  }
}

// $9,999.99 fills all nine places, so 10,000.00 is the first figure to come out as asterisks.
TEST(EditingPictures, AmountTooLargeForThePictureIsMarkedNotCut) {
  // 10,000.00 would otherwise print as $0.00 and 12,345.67 as $2,345.67.
  EXPECT_EQ(picture_e4(d("001000000", 2)), "*********");
  EXPECT_EQ(picture_e4(d("001234567", 2)), "*********");
  EXPECT_EQ(picture_e4b(d("001000000", 2)), "*********");
  EXPECT_EQ(picture_e4(d("999999999", 2)), "*********");
}

// The extra decimals are cut, not rounded: 1,234.569 prints as $1,234.56, where rounding would
// give $1,234.57.
TEST(EditingPictures, DecimalsBeyondThePictureAreDropped) {
  EXPECT_EQ(picture_e4(d("1234569", 3)), "$1,234.56");
  EXPECT_EQ(picture_e4b(d("0009", 3)), "         ");  // 0.009 is $0.00: blank
  EXPECT_EQ(picture_f4(d("109999", 5)), "1.0999");
}

TEST(EditingPictures, SuppressedFigures) {
  EXPECT_EQ(picture_e1(d("07550", 2)), " 75.50");
  EXPECT_EQ(picture_e1(d("17000", 2)), "170.00");
  // A zero before the point is suppressed, but the decimals stay as long as the figure is not
  // zero.
  EXPECT_EQ(picture_e1(d("00050", 2)), "   .50");
  EXPECT_EQ(picture_e1(d("00000", 2)), "      ");
  EXPECT_EQ(picture_e2(d("100", 0)), "100");
  EXPECT_EQ(picture_e2(d("075", 0)), " 75");
  EXPECT_EQ(picture_e2(d("000", 0)), "   ");
  EXPECT_EQ(picture_e3(d("012345", 4)), " 1.2345");
  EXPECT_EQ(picture_e3(d("100000", 4)), "10.0000");
  EXPECT_EQ(picture_e3(d("009000", 4)), "  .9000");
  EXPECT_EQ(picture_e3(d("000000", 4)), "       ");
}

TEST(EditingPictures, WholeDollars) {
  EXPECT_EQ(picture_e5(d("20", 0)), "$20");
  EXPECT_EQ(picture_e5(d("12", 0)), "$12");
  EXPECT_EQ(picture_e5(d("05", 0)), " $5");
  // Unlike e1 to e3, this picture shows a zero figure.
  EXPECT_EQ(picture_e5(d("00", 0)), " $0");
}

TEST(EditingPictures, FactorsCopiedDigitForDigit) {
  EXPECT_EQ(picture_f3(d("1620", 3)), "1.620");
  EXPECT_EQ(picture_f3(d("0000", 3)), "0.000");
  EXPECT_EQ(picture_f4(d("09116", 4)), "0.9116");
  EXPECT_EQ(picture_f4(d("11520", 4)), "1.1520");
  EXPECT_EQ(picture_f5(d("053711", 5)), "0.53711");
  EXPECT_EQ(picture_f5(d("000000", 5)), "0.00000");
  // 12.3456 needs two whole digits and the picture has one, so all six places are marked.
  EXPECT_EQ(picture_f4(d("123456", 4)), "******");
}

TEST(EditingPictures, DatesRearranged) {
  EXPECT_EQ(picture_date("20090615"), "06/15/2009");
  EXPECT_EQ(picture_date("00000000"), "00/00/0000");
  // The year takes the first four characters; the absent month and day print as blanks between the
  // slashes.
  EXPECT_EQ(picture_date("2009"), "  /  /2009");
}

TEST(EditingPictures, TimeOfDayInTwelveHours) {
  struct Case { int h, m; const char* text; };
  // The hour after midnight prints as 0, the hour after noon as 12; from 13 on, 12 is subtracted.
  const Case cases[] = {
      {0, 40, " 0:40 A"}, {9, 5, " 9:05 A"}, {11, 59, "11:59 A"}, {12, 0, "12:00 P"},
      {12, 30, "12:30 P"}, {13, 5, " 1:05 P"}, {22, 10, "10:10 P"}, {23, 59, "11:59 P"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(clock_text({c.h, c.m}), c.text) << c.h << ":" << c.m;
}

}  // namespace
}  // namespace qn::printout
