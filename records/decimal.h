#pragma once
// Exact fixed-point decimal numbers for amounts, factors and percentages.
//
// Two types, one rule: a value changes only when it goes into a field, in
// one of two ways,
//   rounded  - half up (away from zero) at the field's last decimal;
//   stored   - extra decimals cut, high-order digits beyond the field lost.
// No floating point touches either.
//
// Fixed<Scale, Max> is a figure of the pricing: a value that is never
// negative (the system's amounts are unsigned digit strings), whose number
// of decimals (Scale) and largest possible count of units (Max) are known
// when the program is compiled.  Every operation's result type carries the
// bound that follows from its operands' bounds, so an operation that could
// leave 128 bits does not compile: no figure can overflow or wrap, and the
// compiler proves it.  A value whose bound fits 64 bits is held and worked
// in 64 bits; the six-factor case-mix product (21 decimals, about 30 digits)
// is held in 128.
//
// Decimal is the general form, for the front end and the printout: a signed
// 128-bit count of units of 10^-scale, the scale chosen at run time.
// Products and sums are exact; a product's scale is the sum of its factors'
// scales.  An operation whose exact result does not fit 128 bits (about 38
// digits), or a scale beyond 38 decimals, throws std::overflow_error rather
// than wrap; a quotient by zero throws std::domain_error.  No figure of the
// system comes near either (they come from fields of at most 9 digits), and
// every C entry catches whatever is thrown beneath it.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace qn {

__extension__ typedef unsigned __int128 U128;

// 10^n for 0 <= n <= 38, at compile time.
constexpr U128 power_of_ten_128(int n) {
  U128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// The largest n-digit count of units: 10^n - 1.
constexpr U128 all_nines(int n) { return power_of_ten_128(n) - 1; }

template <int Scale, U128 Max>
class Fixed {
  static_assert(Scale >= 0 && Scale <= 38, "a figure has 0 to 38 decimals");

 public:
  using Units = std::conditional_t<(Max <= UINT64_MAX), std::uint64_t, U128>;
  static constexpr int scale = Scale;
  static constexpr U128 max = Max;

  constexpr Fixed() = default;
  // A figure of the same decimals and a bound no larger: the bound widens.
  template <U128 Narrower>
    requires(Narrower <= Max)
  constexpr Fixed(Fixed<Scale, Narrower> v) : units_(static_cast<Units>(v.units())) {}
  // A count of units of 10^-Scale.  The caller keeps it at most Max: a
  // field of n digits reads below 10^n, and a constant is checked when the
  // program is compiled.
  static constexpr Fixed from_units(Units u) { return Fixed(u); }

  constexpr Units units() const { return units_; }
  constexpr bool is_zero() const { return units_ == 0; }

  // The same value under a larger bound, so that figures of different
  // origins (the work value of every release, a choice of constants) share
  // one type.
  template <U128 Wider>
  constexpr Fixed<Scale, Wider> within() const {
    static_assert(Wider >= Max, "a bound may only widen");
    return Fixed<Scale, Wider>::from_units(units_);
  }

  // The same value with more decimals.
  template <int Wider>
  constexpr auto widened() const {
    static_assert(Wider >= Scale, "widening keeps every decimal");
    constexpr U128 factor = power_of_ten_128(Wider - Scale);
    static_assert(Max <= ~U128(0) / factor, "the widened figure would leave 128 bits");
    using Result = Fixed<Wider, Max * factor>;
    return Result::from_units(static_cast<typename Result::Units>(units_) *
                              static_cast<typename Result::Units>(factor));
  }

  // Half up at `Decimals` decimals.
  template <int Decimals>
  constexpr auto rounded() const {
    if constexpr (Decimals >= Scale) {
      return *this;
    } else {
      constexpr U128 div = power_of_ten_128(Scale - Decimals);
      static_assert(Max <= ~U128(0) - div / 2, "the rounding would leave 128 bits");
      using Result = Fixed<Decimals, (Max + div / 2) / div>;
      return Result::from_units(static_cast<typename Result::Units>(divide<div>(units_ + div / 2)));
    }
  }

  // Decimals beyond `Decimals` dropped.
  template <int Decimals>
  constexpr auto cut() const {
    if constexpr (Decimals >= Scale) {
      return *this;
    } else {
      constexpr U128 div = power_of_ten_128(Scale - Decimals);
      using Result = Fixed<Decimals, Max / div>;
      return Result::from_units(static_cast<typename Result::Units>(divide<div>(units_)));
    }
  }

  // The value as a work value or field of `Width` digits holds it: the
  // `Width` low-order digits of the units (the decimals stay as they are).
  template <int Width>
  constexpr auto stored() const {
    static_assert(Width >= 1 && Width <= 38);
    constexpr U128 limit = power_of_ten_128(Width);
    if constexpr (Max < limit) {
      return *this;
    } else {
      using Result = Fixed<Scale, limit - 1>;
      return Result::from_units(static_cast<typename Result::Units>(remainder<limit>(units_)));
    }
  }

  // Rounded half up at `Decimals`, then stored in `Width` digits.
  template <int Width, int Decimals>
  constexpr auto stored_rounded() const {
    return rounded<Decimals>().template stored<Width>();
  }

 private:
  constexpr explicit Fixed(Units u) : units_(u) {}

  // u / D and u % D with D known here; a 128-bit value that happens to fit
  // 64 bits (every figure of the pricing does) takes 64-bit arithmetic.
  template <U128 D>
  static constexpr U128 divide(Units u) {
    if constexpr (std::is_same_v<Units, U128>) {
      if (static_cast<std::uint64_t>(u >> 64) == 0 && D <= UINT64_MAX)
        return static_cast<std::uint64_t>(u) / static_cast<std::uint64_t>(D);
    }
    return u / D;
  }
  template <U128 D>
  static constexpr U128 remainder(Units u) {
    if constexpr (std::is_same_v<Units, U128>) {
      if (static_cast<std::uint64_t>(u >> 64) == 0 && D <= UINT64_MAX)
        return static_cast<std::uint64_t>(u) % static_cast<std::uint64_t>(D);
    }
    return u % D;
  }

  Units units_ = 0;
};

// The exact product: scales add, bounds multiply.
template <int S1, U128 M1, int S2, U128 M2>
constexpr auto operator*(Fixed<S1, M1> a, Fixed<S2, M2> b) {
  static_assert(M2 == 0 || M1 <= ~U128(0) / M2, "the product would leave 128 bits");
  using Result = Fixed<S1 + S2, M1 * M2>;
  using Units = typename Result::Units;
  return Result::from_units(static_cast<Units>(a.units()) * static_cast<Units>(b.units()));
}

// The exact sum of two figures with the same decimals.
template <int S, U128 M1, U128 M2>
constexpr auto operator+(Fixed<S, M1> a, Fixed<S, M2> b) {
  static_assert(M1 <= ~U128(0) - M2, "the sum would leave 128 bits");
  using Result = Fixed<S, M1 + M2>;
  using Units = typename Result::Units;
  return Result::from_units(static_cast<Units>(a.units()) + static_cast<Units>(b.units()));
}

template <int S1, U128 M1, int S2, U128 M2>
constexpr bool operator==(Fixed<S1, M1> a, Fixed<S2, M2> b) {
  constexpr int s = S1 > S2 ? S1 : S2;
  return a.template widened<s>().units() == b.template widened<s>().units();
}

class Decimal {
 public:
  __extension__ typedef __int128 Units;

  constexpr Decimal() = default;
  // `scale` from 0 to 38.
  constexpr Decimal(Units units, int scale) : units_(units), scale_(checked_scale(scale)) {}
  // A whole number.
  static constexpr Decimal whole(long long n) { return Decimal(n, 0); }
  // The value of a figure.
  template <int S, U128 M>
  static constexpr Decimal of(Fixed<S, M> v) {
    static_assert(M <= static_cast<U128>(~U128(0) >> 1));
    return Decimal(static_cast<Units>(v.units()), S);
  }

  // Reads a string of ASCII digits with `decimals` implied decimals.  A byte
  // that is not a digit counts as the digit 0; callers that must refuse such
  // content check the field first.
  static Decimal from_digits(std::string_view digits, int decimals);

  constexpr Units units() const { return units_; }
  constexpr int scale() const { return scale_; }
  constexpr bool is_negative() const { return units_ < 0; }
  constexpr bool is_zero() const { return units_ == 0; }
  Decimal magnitude() const;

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
  // The quotient rounded half up at `decimals` decimals.
  friend Decimal quotient_rounded(const Decimal& a, const Decimal& b, int decimals);

  friend bool operator==(const Decimal& a, const Decimal& b);
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

 private:
  static constexpr int checked_scale(int scale) {
    if (scale < 0 || scale > 38) throw_scale_error();
    return scale;
  }
  [[noreturn]] static void throw_scale_error();

  Units units_ = 0;
  int scale_ = 0;
};

// Plain text of a figure such as "133.81", for test messages and diagnostics.
template <int S, U128 M>
std::string to_string(Fixed<S, M> v) {
  return Decimal::of(v).to_string();
}

}  // namespace qn
