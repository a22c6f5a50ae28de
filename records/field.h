#pragma once
// Fixed-position fields of the pricing records and the screen data block.
//
// A record is a run of 8-bit characters without separators.  Each record is
// described once, as a table of Field values; every read and write goes
// through that description.  Digit fields hold unsigned ASCII digits,
// right-justified with leading zeros and an implied decimal point; a signed
// digit field may carry its sign overpunched in its last place.  Character
// fields are left-justified and padded with spaces.  A cleared record holds
// zeros in its digit fields and spaces everywhere else.
//
// The readers and writers are small inline functions: with a field of the
// tables (a constant) they compile to a few loads and stores.  Digit fields
// are read eight characters at a time, as one 64-bit word.  Figures
// (decimal.h) go into and out of a field through figure() and store(), which
// take the field as a template argument, so that a figure's decimals are
// checked against the field's when the program is compiled.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>

#include "records/decimal.h"

namespace qn {

enum class FieldKind : unsigned char { digits, chars };

struct Field {
  std::string_view name;
  std::size_t pos = 0;
  std::size_t width = 0;
  int decimals = 0;
  FieldKind kind = FieldKind::chars;
  bool is_signed = false;

  constexpr std::size_t end() const { return pos + width; }
};

constexpr Field digit_field(std::string_view name, std::size_t pos, std::size_t width,
                            int decimals = 0) {
  return Field{name, pos, width, decimals, FieldKind::digits, false};
}
constexpr Field signed_field(std::string_view name, std::size_t pos, std::size_t width,
                             int decimals = 0) {
  return Field{name, pos, width, decimals, FieldKind::digits, true};
}
constexpr Field char_field(std::string_view name, std::size_t pos, std::size_t width) {
  return Field{name, pos, width, 0, FieldKind::chars, false};
}

// The length a field table covers: the end of its last field.
constexpr std::size_t layout_length(std::span<const Field> fields) {
  std::size_t end = 0;
  for (const Field& f : fields) end = f.end() > end ? f.end() : end;
  return end;
}

// True when no two fields of the table share a position.
constexpr bool layout_is_disjoint(std::span<const Field> fields) {
  for (std::size_t i = 0; i < fields.size(); ++i)
    for (std::size_t j = i + 1; j < fields.size(); ++j)
      if (fields[i].pos < fields[j].end() && fields[j].pos < fields[i].end()) return false;
  return true;
}

// --- digits, eight characters at a time -----------------------------------

namespace digit_words {

inline constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
inline constexpr std::uint64_t kZeros = 0x3030303030303030ULL;  // "00000000"

// The `n` (at most 8) characters at `p`, right-aligned in a word whose other
// characters are "0", the first character in the lowest byte.
[[gnu::always_inline]] inline std::uint64_t load(const char* p, std::size_t n) {
  char buf[8] = {'0', '0', '0', '0', '0', '0', '0', '0'};
  n = n < 8 ? n : 8;
  std::memcpy(buf + (8 - n), p, n);
  std::uint64_t w;
  std::memcpy(&w, buf, 8);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;
}

// 0x80 in each byte of the word that is not an ASCII digit, 0 elsewhere.
constexpr std::uint64_t non_digits(std::uint64_t w) {
  std::uint64_t low = w & ~kHigh;                                     // no carries below
  std::uint64_t above_nine = (low + 0x4646464646464646ULL) & kHigh;   // low 7 bits > '9'
  std::uint64_t below_zero = ~((low | kHigh) - kZeros) & kHigh;       // low 7 bits < '0'
  return (w & kHigh) | above_nine | below_zero;
}

// The number the eight characters spell, a character that is not a digit
// counting as the digit 0.
constexpr std::uint64_t value(std::uint64_t w) {
  std::uint64_t keep = ~((non_digits(w) >> 7) * 0xFF);
  std::uint64_t d = w & keep & 0x0F0F0F0F0F0F0F0FULL;  // each byte its digit
  d = d * 10 + (d >> 8);                               // pairs of digits
  return (((d & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
          (((d >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
         32;
}

// The eight ASCII digits of `v` (below 10^8), the first in the lowest byte:
// split into halves of four digits, quarters of two and single digits, each
// step in every lane of the word at once.
constexpr std::uint64_t spell(std::uint64_t v) {
  std::uint64_t x = (v / 10000) | ((v % 10000) << 32);             // two lanes below 10^4
  std::uint64_t hundreds = ((x * 5243) >> 19) & 0x0000007F0000007FULL;  // lane / 100
  std::uint64_t y = hundreds | ((x - hundreds * 100) << 16);       // four lanes below 100
  std::uint64_t tens = ((y * 103) >> 10) & 0x000F000F000F000FULL;  // lane / 10
  return (tens | ((y - tens * 10) << 8)) + kZeros;
}

inline constexpr std::uint64_t kPowersOfTen[] = {
    1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL, 100000000ULL,
    1000000000ULL, 10000000000ULL, 100000000000ULL, 1000000000000ULL, 10000000000000ULL,
    100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL, 100000000000000000ULL,
    1000000000000000000ULL, 10000000000000000000ULL};

// The `n` (at most 8) last characters of the word at `p`.
[[gnu::always_inline]] inline void store_last(char* p, std::uint64_t w, std::size_t n) {
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  char buf[8];
  std::memcpy(buf, &w, 8);
  std::memcpy(p, buf + (8 - n), n);
}

}  // namespace digit_words

// The number that the `n` (at most 16) characters at `p` spell, a character
// that is not a digit counting as the digit 0.
[[gnu::always_inline]] inline std::uint64_t digits_value(const char* p, std::size_t n) {
  if (n > 8) {
    std::size_t head = n - 8;  // 1 to 8
    return digit_words::value(digit_words::load(p, head)) * 100000000ULL +
           digit_words::value(digit_words::load(p + head, 8));
  }
  return digit_words::value(digit_words::load(p, n));
}

// Every one of the `n` characters at `p` a digit 0 to 9.
[[gnu::always_inline]] inline bool all_digit_chars(const char* p, std::size_t n) {
  for (; n > 8; n -= 8, p += 8)
    if (digit_words::non_digits(digit_words::load(p, 8)) != 0) return false;
  return digit_words::non_digits(digit_words::load(p, n)) == 0;
}

// The `n` (at most 19) low-order digits of `v` at `p`, eight at a time.
[[gnu::always_inline]] inline void put_digits(char* p, std::uint64_t v, std::size_t n) {
  while (n > 8) {
    digit_words::store_last(p + n - 8, digit_words::spell(v % digit_words::kPowersOfTen[8]), 8);
    v /= digit_words::kPowersOfTen[8];
    n -= 8;
  }
  digit_words::store_last(p, digit_words::spell(v % digit_words::kPowersOfTen[n]), n);
}

// The sign overpunched in the last place of a signed field: "{" and "A".."I"
// are +0..+9, "}" and "J".."R" are -0..-9, a plain digit is positive.  Any
// other byte counts as the digit 0.
struct Overpunch {
  unsigned char digit = 0;
  bool negative = false;
};
inline constexpr auto overpunch_table = [] {
  std::array<Overpunch, 256> t{};
  for (int c = '0'; c <= '9'; ++c) t[c] = {static_cast<unsigned char>(c - '0'), false};
  t['{'] = {0, false};
  for (int c = 'A'; c <= 'I'; ++c) t[c] = {static_cast<unsigned char>(c - 'A' + 1), false};
  t['}'] = {0, true};
  for (int c = 'J'; c <= 'R'; ++c) t[c] = {static_cast<unsigned char>(c - 'J' + 1), true};
  return t;
}();
inline Overpunch overpunch_of(char c) { return overpunch_table[static_cast<unsigned char>(c)]; }

// The magnitude of the `n` (1 to 16) characters at `p` read as a signed
// field: the leading digits and the digit of the overpunched last place.
[[gnu::always_inline]] inline std::uint64_t signed_digits_magnitude(const char* p, std::size_t n) {
  return digits_value(p, n - 1) * 10 + overpunch_of(p[n - 1]).digit;
}

// --- text order, eight characters at a time -------------------------------

// Up to eight characters as one number whose order is the text's, character
// by character in the order of their byte values: the first character is
// the most significant byte, missing characters count as zero bytes (so of
// two texts equal in such a number, the shorter sorts first).
constexpr std::uint64_t text_order_word(std::string_view s) {
  if (!std::is_constant_evaluated() && s.size() == 8) {
    std::uint64_t w;
    std::memcpy(&w, s.data(), 8);
    if constexpr (std::endian::native == std::endian::little) w = __builtin_bswap64(w);
    return w;
  }
  std::uint64_t w = 0;
  for (std::size_t i = 0; i < 8; ++i)
    w = (w << 8) | (i < s.size() ? static_cast<unsigned char>(s[i]) : 0U);
  return w;
}

// The same for the `n` (at most 8) characters at `p`, which must be followed
// by enough readable characters to make eight: they are read at once and the
// extra ones masked off.
[[gnu::always_inline]] inline std::uint64_t text_order_word_at(const char* p, std::size_t n) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  if constexpr (std::endian::native == std::endian::little) w = __builtin_bswap64(w);
  return n >= 8 ? w : w & ~(~std::uint64_t{0} >> (8 * n));
}

// --- reading ---------------------------------------------------------------

inline std::string_view text(const char* record, const Field& f) {
  return std::string_view(record + f.pos, f.width);
}
// Every character a digit 0 to 9.
[[gnu::always_inline]] inline bool is_numeric(const char* record, const Field& f) {
  return all_digit_chars(record + f.pos, f.width);
}
// Every character "0".
[[gnu::always_inline]] inline bool is_zero(const char* record, const Field& f) {
  const char* p = record + f.pos;
  std::size_t n = f.width;
  for (; n > 8; n -= 8, p += 8)
    if (digit_words::load(p, 8) != digit_words::kZeros) return false;
  return digit_words::load(p, n) == digit_words::kZeros;
}
// Every character a space.
bool is_blank(const char* record, const Field& f);

// The value of an unsigned digit field (a non-digit counts as 0).
Decimal value(const char* record, const Field& f);
// The value of a signed digit field, its sign read from the overpunch in the
// last place (overpunch_of).
Decimal signed_value(const char* record, const Field& f);
// The magnitude of a signed (or unsigned) digit field.
inline Decimal magnitude(const char* record, const Field& f) {
  return signed_value(record, f).magnitude();
}
// A whole-number digit field of at most 18 digits as an integer (non-digits
// count as 0).  A wider field throws std::overflow_error.
[[noreturn]] void throw_wide_whole_number();
[[gnu::always_inline]] inline long long whole_number(const char* record, const Field& f) {
  if (f.width > 18) throw_wide_whole_number();
  if (f.width <= 16) return static_cast<long long>(digits_value(record + f.pos, f.width));
  return static_cast<long long>(digits_value(record + f.pos, f.width - 16)) * 10000000000000000LL +
         static_cast<long long>(digits_value(record + f.pos + f.width - 16, 16));
}

// The value of a digit field of at most 16 digits as a figure with the
// field's decimals, bounded by its width (a non-digit counts as 0).
template <const Field& F>
inline auto figure(const char* record) {
  static_assert(F.kind == FieldKind::digits && F.width >= 1 && F.width <= 16);
  using Result = Fixed<F.decimals, all_nines(static_cast<int>(F.width))>;
  return Result::from_units(digits_value(record + F.pos, F.width));
}
// The magnitude of a signed digit field of at most 16 digits as a figure.
template <const Field& F>
inline auto magnitude_figure(const char* record) {
  static_assert(F.kind == FieldKind::digits && F.width >= 1 && F.width <= 16);
  using Result = Fixed<F.decimals, all_nines(static_cast<int>(F.width))>;
  return Result::from_units(signed_digits_magnitude(record + F.pos, F.width));
}

// --- writing ---------------------------------------------------------------

// Left-justified, padded with spaces, cut at the field's width.
[[gnu::always_inline]] inline void put_text(char* record, const Field& f, std::string_view v) {
  std::size_t n = v.size() < f.width ? v.size() : f.width;
  std::memcpy(record + f.pos, v.data(), n);
  std::memset(record + f.pos + n, ' ', f.width - n);
}
[[gnu::always_inline]] inline void fill(char* record, const Field& f, char c) {
  std::memset(record + f.pos, c, f.width);
}
// Zeros in a digit field, spaces in a character field.
[[gnu::always_inline]] inline void clear(char* record, const Field& f) {
  fill(record, f, f.kind == FieldKind::digits ? '0' : ' ');
}
// The whole record: spaces, then zeros in every digit field of the table.
void clear_record(char* record, std::size_t length, std::span<const Field> fields);
// Exactly the field's width of characters from `v`, which has at least as
// many (a stored constant, a version text).
[[gnu::always_inline]] inline void put_exact(char* record, const Field& f, std::string_view v) {
  std::memcpy(record + f.pos, v.data(), f.width);
}
// Copies the characters of one field into another of the same width.
[[gnu::always_inline]] inline void copy_field(char* to, const Field& to_field, const char* from,
                                              const Field& from_field) {
  std::memcpy(to + to_field.pos, from + from_field.pos,
              to_field.width < from_field.width ? to_field.width : from_field.width);
}

inline void store_rounded(char* record, const Field& f, const Decimal& v) {
  v.store_rounded(record + f.pos, f.width, f.decimals);
}
inline void store_cut(char* record, const Field& f, const Decimal& v) {
  v.store_cut(record + f.pos, f.width, f.decimals);
}
// A whole number, its low-order digits, into a digit field without decimals.
[[gnu::always_inline]] inline void store_whole(char* record, const Field& f, long long n) {
  std::uint64_t m = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  put_digits(record + f.pos, m, f.width);
}

// A figure into a digit field with the same decimals: the field's width of
// low-order digits of its units, as a store keeps them.
template <const Field& F, int S, U128 M>
inline void store(char* record, Fixed<S, M> v) {
  static_assert(F.kind == FieldKind::digits && F.decimals == S, "the figure has the field's decimals");
  static_assert(F.width >= 1 && F.width <= 19);
  put_digits(record + F.pos,
             static_cast<std::uint64_t>(v.template stored<static_cast<int>(F.width)>().units()),
             F.width);
}

}  // namespace qn
