#pragma once
// Exact fixed-point decimal numbers for amounts, factors and percentages.
//
// A Decimal is an integer count of units of 10^-scale.  Products and sums are
// exact: a product's scale is the sum of its factors' scales, so the six-factor
// case-mix product (21 decimals, about 33 digits) is held without loss.  A
// value changes only when it goes into a field, in one of two ways:
//   rounded  - half up (away from zero) at the field's last decimal;
//   stored   - extra decimals cut, high-order digits beyond the field lost.
// No floating point touches a Decimal.
//
// The units are a 128-bit integer (about 38 significant digits).  Every
// operand in the pricing comes from a field of at most 9 digits, so no
// product of the pricing steps comes near that bound.

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

namespace qn {

class Decimal {
 public:
  __extension__ typedef __int128 Units;

  constexpr Decimal() = default;
  constexpr Decimal(Units units, int scale) : units_(units), scale_(scale) {}
  // A whole number.
  static constexpr Decimal whole(long long n) { return Decimal(n, 0); }

  // Reads a string of ASCII digits with `decimals` implied decimals.  A byte
  // that is not a digit counts as the digit 0; callers that must refuse such
  // content check the field first.
  static Decimal from_digits(std::string_view digits, int decimals);

  constexpr Units units() const { return units_; }
  constexpr int scale() const { return scale_; }
  constexpr bool is_negative() const { return units_ < 0; }
  constexpr bool is_zero() const { return units_ == 0; }
  constexpr Decimal magnitude() const { return Decimal(units_ < 0 ? -units_ : units_, scale_); }

  // The same value expressed with `scale` decimals (scale must not shrink).
  Decimal widened_to(int scale) const;
  // Half up, away from zero, at `decimals` decimals.
  Decimal rounded(int decimals) const;
  // Decimals beyond `decimals` dropped (toward zero).
  Decimal cut(int decimals) const;

  // The value as a work value of `width` digits with `decimals` decimals
  // holds it: cut (or, for stored_rounded, rounded half up) at the last
  // decimal, high-order digits beyond the width lost.  The sign is kept.
  Decimal stored(int width, int decimals) const;
  Decimal stored_rounded(int width, int decimals) const { return rounded(decimals).stored(width, decimals); }

  // Writes the value into a digit field of `width` digits with `decimals`
  // decimals: rounded half up or cut at the last decimal, then the
  // `width` low-order digits of the magnitude (an unsigned field holds no sign).
  void store_rounded(char* field, std::size_t width, int decimals) const;
  void store_cut(char* field, std::size_t width, int decimals) const;

  // The digits of the magnitude cut at `decimals`, `width` low-order digits.
  std::string digits(std::size_t width, int decimals) const;
  // Plain text such as "-133.81", for test messages and diagnostics.
  std::string to_string() const;

  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  // The quotient rounded half up at `decimals` decimals (b must not be zero).
  friend Decimal quotient_rounded(const Decimal& a, const Decimal& b, int decimals);

  friend bool operator==(const Decimal& a, const Decimal& b);
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

 private:
  Units units_ = 0;
  int scale_ = 0;
};

}  // namespace qn
