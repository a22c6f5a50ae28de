#include "records/field.h"

#include <gtest/gtest.h>

#include <string>

namespace qn {
namespace {

TEST(Field, OverpunchedSignInTheLastPlace) {
  const Field f = signed_field("RATE", 0, 6, 2);
  struct Case { const char* text; const char* value; };
  const Case cases[] = {
      {"012757", "127.57"},  {"01275{", "127.50"}, {"01275A", "127.51"}, {"01275I", "127.59"},
      {"01275}", "-127.50"}, {"01275J", "-127.51"}, {"01275R", "-127.59"},
      {"01275 ", "127.50"},  // neither digit nor overpunch: counts as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(signed_value(c.text, f).to_string(), c.value);
  }
  EXPECT_EQ(magnitude("01275R", f).to_string(), "127.59");
}

TEST(Field, NumericZeroAndBlankTests) {
  const Field f = digit_field("F", 1, 3);
  EXPECT_TRUE(is_numeric("x012y", f));
  EXPECT_FALSE(is_numeric("x0 2y", f));
  EXPECT_FALSE(is_numeric("x01\x80y", f));
  EXPECT_TRUE(is_zero("x000y", f));
  EXPECT_FALSE(is_zero("x001y", f));
  EXPECT_TRUE(is_blank("x   y", f));
  EXPECT_FALSE(is_blank("x 0 y", f));
}

TEST(Field, WritesAreConfinedToTheField) {
  std::string rec(10, '#');
  const Field c = char_field("C", 2, 4);
  put_text(rec.data(), c, "AB");
  EXPECT_EQ(rec, "##AB  ####");
  put_text(rec.data(), c, "TOOLONG");
  EXPECT_EQ(rec, "##TOOL####");
  const Field n = digit_field("N", 6, 3);
  store_whole(rec.data(), n, 1234);
  EXPECT_EQ(rec, "##TOOL234#");
  clear(rec.data(), n);
  clear(rec.data(), c);
  EXPECT_EQ(rec, "##    000#");
}

TEST(Field, ClearedRecordHasZerosInDigitFieldsOnly) {
  const Field table[] = {char_field("A", 0, 2), digit_field("B", 3, 3, 1)};
  std::string rec(8, '#');
  clear_record(rec.data(), rec.size(), table);
  EXPECT_EQ(rec, "   000  ");
}

}  // namespace
}  // namespace qn
