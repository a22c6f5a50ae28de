/*
 * Exact decimal arithmetic on a signed 128-bit count of units plus a number of decimals, so 1.25
 * is 125 units at scale 2. Addition, subtraction and comparison bring both operands to the larger
 * scale, multiplication adds the scales, and division rounds to a requested one. Results that need
 * more than 128 bits throw std::overflow_error. Storing into a character field differs: it keeps
 * the low-order digits that fit and drops the sign without any signal.
 */
#include "records/decimal.h"

#include <algorithm>
#include <stdexcept>

namespace qn {
namespace {

using Units = Decimal::Units;
using U64 = unsigned long long;

// 10^38 is the largest power of ten below 2^127, which is about 1.7 * 10^38.
constexpr int kMaxScale = 38;
constexpr Units kU64Max = static_cast<Units>(~0ULL);
constexpr Units kI64Max = static_cast<Units>(0x7FFFFFFFFFFFFFFFLL);
constexpr Units kUnitsMax = static_cast<Units>(~U128(0) >> 1);
// Has no positive counterpart in 128 bits, which is why checked_negate() tests for it.
constexpr Units kUnitsMin = -kUnitsMax - 1;

[[noreturn]] void overflow(const char* what) { throw std::overflow_error(what); }

// 10^0 .. 10^38.
constexpr auto kPowersOfTen = [] {
  struct Table { Units p[39]; } t{};
  Units p = 1;
  for (int i = 0; i < 39; ++i) {
    t.p[i] = p;
    // The guard skips the step to 10^39, which would overflow and not compile in a constant
    // expression.
    if (i < 38) p *= 10;
  }
  return t;
}();

Units power_of_ten(int n) {
  if (n < 0 || n > 38) overflow("decimal: a power of ten beyond 10^38");
  return kPowersOfTen.p[n];
}

constexpr bool fits_i64(Units u) { return u >= -kI64Max && u <= kI64Max; }

// Number of significant bits of a magnitude (the most negative value has 128).
int bit_width(Units u) {
  // Subtracting from an unsigned zero gives the magnitude even for kUnitsMin, where a plain minus
  // would overflow.
  U128 m = u < 0 ? U128(0) - static_cast<U128>(u) : static_cast<U128>(u);
  U64 hi = static_cast<U64>(m >> 64), lo = static_cast<U64>(m);
  if (hi != 0) return 128 - __builtin_clzll(hi);
  // __builtin_clzll(0) is undefined, hence the separate answer for zero.
  return lo != 0 ? 64 - __builtin_clzll(lo) : 0;
}

Units checked_mul(Units a, Units b) {
  // Factors whose bit widths add up to at most 126 cannot overflow.
  if (fits_i64(a) && fits_i64(b)) return a * b;
  // Wider pairs may still fit, so they go on to the exact test below.
  if (bit_width(a) + bit_width(b) <= 126) return a * b;
  Units r = 0;
  if (__builtin_mul_overflow(a, b, &r)) overflow("decimal: a product beyond 128 bits");
  return r;
}

Units checked_add(Units a, Units b) {
  Units r = 0;
  if (__builtin_add_overflow(a, b, &r)) overflow("decimal: a sum beyond 128 bits");
  return r;
}

Units checked_negate(Units a) {
  if (a == kUnitsMin) overflow("decimal: a magnitude beyond 128 bits");
  return -a;
}

Units magnitude_of(Units a) { return a < 0 ? checked_negate(a) : a; }

// The quotient of two non-negative values, in 64-bit arithmetic when both fit.
Units divide(Units n, Units d) {
  // Neither value may be negative: a negative one also passes these tests and would turn into a
  // huge unsigned number.
  if (n <= kU64Max && d <= kU64Max) return static_cast<Units>(static_cast<U64>(n) / static_cast<U64>(d));
  return n / d;
}

// Both operands at the larger of their scales.
void align(const Decimal& a, const Decimal& b, Units& ua, Units& ub, int& scale) {
  // 1.5 and 0.25 become 150 and 25 at scale 2.
  scale = std::max(a.scale(), b.scale());
  ua = a.widened_to(scale).units();
  ub = b.widened_to(scale).units();
}

}  // namespace

void Decimal::throw_scale_error() { overflow("decimal: a scale outside 0 to 38 decimals"); }

Decimal Decimal::from_digits(std::string_view digits, int decimals) {
  // Up to 18 digits in 64-bit arithmetic, the rest (rare) in 128 bits.
  U64 head = 0;
  std::size_t i = 0;
  // Eighteen digits stay below 10^18, well inside 64 bits. A non-digit counts as 0, so "1 5" with
  // one decimal becomes 10.5; empty text gives zero.
  for (; i < digits.size() && i < 18; ++i) {
    char c = digits[i];
    head = head * 10 + static_cast<U64>((c >= '0' && c <= '9') ? c - '0' : 0);
  }
  Units u = static_cast<Units>(head);
  for (; i < digits.size(); ++i) {
    char c = digits[i];
    u = checked_add(checked_mul(u, 10), (c >= '0' && c <= '9') ? c - '0' : 0);
  }
  return Decimal(u, decimals);
}

Decimal Decimal::magnitude() const { return Decimal(magnitude_of(units_), scale_); }

Decimal Decimal::widened_to(int scale) const {
  if (scale < scale_) overflow("decimal: widening may not drop decimals");
  if (scale == scale_) return *this;
  return Decimal(checked_mul(units_, power_of_ten(scale - scale_)), scale);
}

Decimal Decimal::rounded(int decimals) const {
  // A value with fewer decimals comes back as it is, not widened, so the result's scale can be
  // below the requested one.
  if (decimals >= scale_) return *this;
  if (decimals < 0) overflow("decimal: rounding to a negative number of decimals");
  Units div = power_of_ten(scale_ - decimals);
  // Working on the magnitude sends halves away from zero: 2.345 to two decimals is (2345 + 5) / 10
  // = 235, and -2.345 gives -2.35.
  Units q = divide(checked_add(magnitude_of(units_), div / 2), div);
  return Decimal(units_ < 0 ? -q : q, decimals);
}

Decimal Decimal::cut(int decimals) const {
  if (decimals >= scale_) return *this;
  if (decimals < 0) overflow("decimal: cutting to a negative number of decimals");
  Units div = power_of_ten(scale_ - decimals);
  Units q = divide(magnitude_of(units_), div);  // toward zero
  return Decimal(units_ < 0 ? -q : q, decimals);
}

std::string Decimal::digits(std::size_t width, int decimals) const {
  std::string out(width, '0');
  store_cut(out.data(), width, decimals);
  return out;
}

void Decimal::store_rounded(char* field, std::size_t width, int decimals) const {
  // Rounding may carry beyond the field: 9.995 at width 3 with 2 decimals becomes 10.00 and is
  // stored as "000".
  rounded(decimals).store_cut(field, width, decimals);
}

Decimal Decimal::stored(int width, int decimals) const {
  // Decimals are fitted first, then high-order digits go: 1234.567 at width 5 with 2 decimals is
  // 123456 % 100000 = 23456, or 234.56.
  Decimal v = decimals >= scale_ ? widened_to(decimals) : cut(decimals);
  if (width >= 38) return v;
  Units limit = power_of_ten(width);
  Units mag = magnitude_of(v.units_);
  mag = mag <= kU64Max && limit <= kU64Max
            ? static_cast<Units>(static_cast<U64>(mag) % static_cast<U64>(limit))
            : mag % limit;
  return Decimal(v.units_ < 0 ? -mag : mag, decimals);
}

void Decimal::store_cut(char* field, std::size_t width, int decimals) const {
  // Only the `width` low-order digits are kept; they are written with 64-bit
  // arithmetic, straight into the field.
  Units mag = stored(static_cast<int>(width < 38 ? width : 38), decimals).magnitude().units();
  std::size_t i = width;
  // Digits go in from the right, and positions left over become zeros: 1.5 at width 6 with 2
  // decimals is "000150".
  for (; i > 0 && mag > kU64Max; --i) {
    field[i - 1] = static_cast<char>('0' + static_cast<int>(mag % 10));
    mag /= 10;
  }
  U64 m = static_cast<U64>(mag);
  for (; i > 0; --i) {
    field[i - 1] = static_cast<char>('0' + static_cast<int>(m % 10));
    m /= 10;
  }
}

std::string Decimal::to_string() const {
  U128 mag = units_ < 0 ? U128(0) - static_cast<U128>(units_) : static_cast<U128>(units_);
  std::string digits;
  do {
    digits.push_back(static_cast<char>('0' + static_cast<int>(mag % 10)));
    mag /= 10;
  } while (mag != 0);
  while (digits.size() <= static_cast<std::size_t>(scale_)) digits.push_back('0');
  std::string out = units_ < 0 ? "-" : "";
  for (std::size_t i = digits.size(); i > 0; --i) {
    // The digits were collected lowest first and padded to one more than the scale, so 5 units at
    // scale 2 print as "0.05". At scale 0 no point is written, as i never reaches 0 here.
    if (i == static_cast<std::size_t>(scale_)) out.push_back('.');
    out.push_back(digits[i - 1]);
  }
  return out;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
  Units ua, ub;
  int scale;
  align(a, b, ua, ub, scale);
  return Decimal(checked_add(ua, ub), scale);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
  Units ua, ub;
  int scale;
  align(a, b, ua, ub, scale);
  Units r = 0;
  // Subtracts directly, because negating ub first would fail for kUnitsMin.
  if (__builtin_sub_overflow(ua, ub, &r)) overflow("decimal: a difference beyond 128 bits");
  return Decimal(r, scale);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
  // Scales add without aligning: 1.5 * 0.25 is 15 * 25 = 375 at scale 3, or 0.375.
  if (a.scale_ + b.scale_ > kMaxScale) overflow("decimal: a product with more than 38 decimals");
  return Decimal(checked_mul(a.units_, b.units_), a.scale_ + b.scale_);
}

Decimal quotient_rounded(const Decimal& a, const Decimal& b, int decimals) {
  if (b.is_zero()) throw std::domain_error("decimal: a quotient by zero");
  if (decimals < 0 || decimals > kMaxScale) overflow("decimal: a quotient outside 0 to 38 decimals");
  // a/b = (ua / 10^sa) / (ub / 10^sb); scaled by 10^decimals:
  //   ua * 10^(decimals + sb - sa) / ub, when that exponent is not negative.
  Units num = magnitude_of(a.units_);
  Units den = magnitude_of(b.units_);
  // For 2 / 3 with two decimals the shift is 2: 200 / 3 leaves 66 and remainder 2, which rounds up
  // to 0.67.
  int shift = decimals + b.scale_ - a.scale_;
  if (shift >= 0) {
    num = checked_mul(num, power_of_ten(shift));
  } else {
    den = checked_mul(den, power_of_ten(-shift));
  }
  Units q = num / den;
  Units r = num % den;
  // Comparing with den - r avoids doubling r, which could overflow.
  if (r >= den - r) ++q;  // remainder at least half: half up
  bool negative = (a.units_ < 0) != (b.units_ < 0);
  return Decimal(negative ? -q : q, decimals);
}

// Equality is by value, not by scale: 1.5 equals 1.50.
bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
  // A value that cannot be widened to the other's scale is larger in
  // magnitude than anything that scale can hold, so its sign decides.
  int scale = std::max(a.scale(), b.scale());
  auto widened = [scale](const Decimal& d, Units& u) {
    U128 m = d.units() < 0 ? U128(0) - static_cast<U128>(d.units()) : static_cast<U128>(d.units());
    U128 f = static_cast<U128>(kPowersOfTen.p[scale - d.scale()]);
    // Also lets kUnitsMin through, whose magnitude the limit test below would reject.
    if (f == 1) {
      u = d.units();
      return true;
    }
    if (m != 0 && m > static_cast<U128>(kUnitsMax) / f) return false;
    u = d.units() * static_cast<Units>(f);
    return true;
  };
  Units ua = 0, ub = 0;
  // At most one operand can fail, since the one that already has the larger scale needs no
  // widening.
  if (!widened(a, ua))
    return a.is_negative() ? std::strong_ordering::less : std::strong_ordering::greater;
  if (!widened(b, ub))
    return b.is_negative() ? std::strong_ordering::greater : std::strong_ordering::less;
  return ua < ub ? std::strong_ordering::less
       : ua > ub ? std::strong_ordering::greater
                 : std::strong_ordering::equal;
}

}  // namespace qn
