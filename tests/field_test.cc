/*
 * Checks the readers and writers of fixed-width record fields on small hand-made records. Some
 * tests fix single rules, such as how the last character carries a sign or that a write stays
 * inside its field. The random tests compare the digit routines with plain loops that take one
 * character at a time; their seeds are fixed, so a failure comes back on the next run.
 */
#include "records/field.h"

#include <gtest/gtest.h>

#include <random>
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
  // The field starts at offset 1, so the x and y around it must not influence the tests.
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
  // The # marks show any byte written outside a field.
  std::string rec(10, '#');
  const Field c = char_field("C", 2, 4);
  put_text(rec.data(), c, "AB");
  EXPECT_EQ(rec, "##AB  ####");
  // Text that is too long loses its end, whereas a number too large for its field loses its high
  // digits: 1234 is stored as 234.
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
  // Bytes 2, 6 and 7 belong to no field and must come out blank.
  const Field table[] = {char_field("A", 0, 2), digit_field("B", 3, 3, 1)};
  std::string rec(8, '#');
  clear_record(rec.data(), rec.size(), table);
  EXPECT_EQ(rec, "   000  ");
}

// The word-at-a-time readers and writers against a character-by-character
// reading, for every width a field can have and bytes of every value.
TEST(Field, DigitsReadEightAtATimeAsOneByOne) {
  std::mt19937 rng(8);
  // Picks bytes that a word-wide digit test could mistake: / and : stand right beside the digits,
  // and \xb0 and \xb9 are 0 and 9 with the high bit set.
  static const char kPalette[] = "0123456789/:\x7f\x80\xff\xb0\xb9 A{}";
  const std::string palette = std::string(kPalette, sizeof kPalette - 1) + '\0';
  for (int i = 0; i < 200000; ++i) {
    std::size_t n = 1 + rng() % 16;
    char text[16];
    // Three characters in four are digits, so fields made of digits alone turn up as well as mixed
    // ones.
    for (std::size_t k = 0; k < n; ++k)
      text[k] = rng() % 4 ? static_cast<char>('0' + rng() % 10)
                          : rng() % 2 ? palette[rng() % palette.size()] : static_cast<char>(rng() % 256);
    std::uint64_t value = 0;
    bool all = true, zero = true;
    for (std::size_t k = 0; k < n; ++k) {
      bool digit = text[k] >= '0' && text[k] <= '9';
      // A character that is no digit counts as 0 but keeps its place: 1A3 reads as 103.
      value = value * 10 + (digit ? static_cast<std::uint64_t>(text[k] - '0') : 0);
      all = all && digit;
      zero = zero && text[k] == '0';
    }
    const Field f = digit_field("F", 0, n);
    ASSERT_EQ(digits_value(text, n), value) << std::string(text, n);
    ASSERT_EQ(is_numeric(text, f), all) << std::string(text, n);
    ASSERT_EQ(is_zero(text, f), zero) << std::string(text, n);
    ASSERT_EQ(whole_number(text, f), static_cast<long long>(value));
  }
}

TEST(Field, DigitsWrittenEightAtATimeAreTheLowOrderDigits) {
  std::mt19937_64 rng(19);
  for (int i = 0; i < 100000; ++i) {
    std::size_t n = 1 + rng() % 19;
    // The random shift varies the size of the number, so some values are shorter than the field
    // and others longer.
    std::uint64_t v = rng() >> (rng() % 64);
    std::string expected(n, '0');
    std::uint64_t m = v;
    // Once m reaches 0 the remaining places get leading zeros; digits beyond the field's width are
    // dropped.
    for (std::size_t k = n; k > 0; --k, m /= 10) expected[k - 1] = static_cast<char>('0' + m % 10);
    std::string out = "#" + std::string(n, '#') + "#";
    put_digits(out.data() + 1, v, n);
    ASSERT_EQ(out, "#" + expected + "#") << v << " in " << n;
  }
}

TEST(Field, TextOrderWordsSortAsTheTexts) {
  using namespace std::string_view_literals;
  const std::string_view texts[] = {""sv,      "\0"sv,      " "sv,        "  01"sv,     "   01"sv,
                                    "01"sv,    "2005"sv,     "20050331"sv, "20050401"sv, "2005040"sv,
                                    "\xff"sv, "9"sv,        "99999999"sv, "A"sv,        "a"sv,
                                    "2005\0"sv};
  for (std::string_view x : texts)
    for (std::string_view y : texts) {
      // Equal words of different lengths: the shorter sorts first.
      std::uint64_t wx = text_order_word(x), wy = text_order_word(y);
      // "2005" and "2005" followed by a zero byte give the same word, so the length has to decide.
      bool less = wx < wy || (wx == wy && x.size() < y.size());
      EXPECT_EQ(less, x < y) << "[" << x << "] [" << y << "]";
      char padded[16] = {};
      std::memcpy(padded, x.data(), x.size());
      EXPECT_EQ(text_order_word_at(padded, x.size()), wx);
    }
}

TEST(Field, FiguresGoIntoFieldsAtTheFieldsDecimals) {
  static constexpr Field rate = digit_field("RATE", 1, 6, 2);
  static constexpr Field index = signed_field("INDEX", 1, 6, 4);
  std::string rec = "#01234R#";
  // The same bytes are read in two ways: the unsigned field takes R as 0 and gives 123.40, the
  // signed one takes it as 9, drops the minus and gives 1.2349.
  EXPECT_EQ(figure<rate>(rec.data()).units(), 12340u);  // a non-digit counts as 0
  EXPECT_EQ(magnitude_figure<index>(rec.data()).units(), 12349u);
  store<rate>(rec.data(), Fixed<2, all_nines(9)>::from_units(123456789));
  EXPECT_EQ(rec, "#456789#");  // six low-order digits
}

}  // namespace
}  // namespace qn
