#include "frontend/date_check.h"

#include <gtest/gtest.h>

namespace qn::frontend {
namespace {

struct DateCase {
  const char* mmddyyyy;
  int year_after;
  bool valid;
};

TEST(DateCheck, CalendarAndYearBounds) {
  const DateCase cases[] = {
      {"02292000", 1890, true},   // divisible by 400: leap
      {"02291900", 1890, false},  // divisible by 100 only: not leap
      {"02292007", 1890, false},
      {"02292008", 1890, true},
      {"02282007", 1890, true},
      {"02302000", 1890, false},
      {"04311950", 1890, false},
      {"04301950", 1890, true},
      {"12311950", 1890, true},
      {"13011950", 1890, false},
      {"00151950", 1890, false},
      {"01001950", 1890, false},
      {"01321950", 1890, false},
      {"01011890", 1890, false},  // the bound itself is refused
      {"01011891", 1890, true},
      {"12312004", 2004, false},
      {"01012005", 2004, true},
      {"00000000", 1890, false},  // a fresh form
      {"0A151950", 1890, false},  // not digits
      {"03 51950", 1890, false},
  };
  for (const DateCase& c : cases)
    EXPECT_EQ(is_valid_keyed_date(c.mmddyyyy, c.year_after), c.valid) << c.mmddyyyy;
}

// The 31st of each month: accepted in the seven long months, refused in the
// four 30-day months and February (leap year or not).
TEST(DateCheck, ThirtyFirstOfEachMonth) {
  const struct {
    const char* mmddyyyy;
    bool valid;
  } cases[] = {
      {"01312007", true},  {"02312007", false}, {"02312008", false}, {"03312007", true},
      {"04312007", false}, {"05312007", true},  {"06312007", false}, {"07312007", true},
      {"08312007", true},  {"09312007", false}, {"10312007", true},  {"11312007", false},
      {"12312007", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_valid_keyed_date(c.mmddyyyy, 1890), c.valid) << c.mmddyyyy;
    EXPECT_EQ(is_valid_keyed_date(c.mmddyyyy, 2004), c.valid) << c.mmddyyyy << " as a through date";
  }
  // The 30-day months accept their last day.
  for (const char* last_day : {"04302007", "06302007", "09302007", "11302007"})
    EXPECT_TRUE(is_valid_keyed_date(last_day, 1890)) << last_day;
}

TEST(DateCheck, LeapYearOrder) {
  EXPECT_TRUE(is_leap_year(2000));
  EXPECT_FALSE(is_leap_year(1900));
  EXPECT_TRUE(is_leap_year(2008));
  EXPECT_FALSE(is_leap_year(2009));
}

TEST(DateCheck, Rearrangement) {
  EXPECT_EQ(keyed_date_to_ccyymmdd("03152009"), "20090315");
  EXPECT_EQ(ccyymmdd_shown("20090315"), "03/15/2009");
}

}  // namespace
}  // namespace qn::frontend
