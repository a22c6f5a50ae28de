#include "records/decimal.h"

#include <algorithm>
#include <cassert>

namespace qn {
namespace {

using Units = Decimal::Units;
using U64 = unsigned long long;
__extension__ typedef unsigned __int128 U128;

[[maybe_unused]] constexpr int kMaxScale = 36;
constexpr Units kU64Max = static_cast<Units>(~0ULL);
constexpr Units kI64Max = static_cast<Units>(0x7FFFFFFFFFFFFFFFLL);

// 10^0 .. 10^38.
constexpr auto kPowersOfTen = [] {
  struct Table { Units p[39]; } t{};
  Units p = 1;
  for (int i = 0; i < 39; ++i) {
    t.p[i] = p;
    if (i < 38) p *= 10;
  }
  return t;
}();

constexpr Units power_of_ten(int n) {
  assert(n >= 0 && n <= 38);
  return kPowersOfTen.p[n < 0 ? 0 : n > 38 ? 38 : n];
}

constexpr bool fits_i64(Units u) { return u >= -kI64Max && u <= kI64Max; }

// Number of significant bits of a magnitude.
int bit_width(Units u) {
  U128 m = static_cast<U128>(u < 0 ? -u : u);
  U64 hi = static_cast<U64>(m >> 64), lo = static_cast<U64>(m);
  if (hi != 0) return 128 - __builtin_clzll(hi);
  return lo != 0 ? 64 - __builtin_clzll(lo) : 0;
}

Units checked_mul(Units a, Units b) {
  // Factors whose bit widths add up to at most 126 cannot overflow: the
  // pricing's products always take this path and need no overflow test.
  if (fits_i64(a) && fits_i64(b)) return a * b;
  if (bit_width(a) + bit_width(b) <= 126) return a * b;
  Units r = 0;
  [[maybe_unused]] bool overflow = __builtin_mul_overflow(a, b, &r);
  assert(!overflow && "decimal product beyond 38 digits");
  return r;
}

Units checked_add(Units a, Units b) {
  Units r = 0;
  [[maybe_unused]] bool overflow = __builtin_add_overflow(a, b, &r);
  assert(!overflow && "decimal sum beyond 38 digits");
  return r;
}

// The quotient of two non-negative values, in 64-bit arithmetic when both fit.
Units divide(Units n, Units d) {
  if (n <= kU64Max && d <= kU64Max) return static_cast<Units>(static_cast<U64>(n) / static_cast<U64>(d));
  return n / d;
}

// Both operands at the larger of their scales.
void align(const Decimal& a, const Decimal& b, Units& ua, Units& ub, int& scale) {
  scale = std::max(a.scale(), b.scale());
  ua = a.widened_to(scale).units();
  ub = b.widened_to(scale).units();
}

}  // namespace

Decimal Decimal::from_digits(std::string_view digits, int decimals) {
  // Up to 18 digits in 64-bit arithmetic, the rest (rare) in 128 bits.
  U64 head = 0;
  std::size_t i = 0;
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

Decimal Decimal::widened_to(int scale) const {
  assert(scale >= scale_ && scale <= kMaxScale);
  if (scale == scale_) return *this;
  return Decimal(checked_mul(units_, power_of_ten(scale - scale_)), scale);
}

Decimal Decimal::rounded(int decimals) const {
  if (decimals >= scale_) return *this;
  Units div = power_of_ten(scale_ - decimals);
  Units mag = units_ < 0 ? -units_ : units_;
  Units q = divide(mag + div / 2, div);
  return Decimal(units_ < 0 ? -q : q, decimals);
}

Decimal Decimal::cut(int decimals) const {
  if (decimals >= scale_) return *this;
  Units div = power_of_ten(scale_ - decimals);
  Units mag = units_ < 0 ? -units_ : units_;
  Units q = divide(mag, div);  // toward zero
  return Decimal(units_ < 0 ? -q : q, decimals);
}

std::string Decimal::digits(std::size_t width, int decimals) const {
  std::string out(width, '0');
  store_cut(out.data(), width, decimals);
  return out;
}

void Decimal::store_rounded(char* field, std::size_t width, int decimals) const {
  rounded(decimals).store_cut(field, width, decimals);
}

Decimal Decimal::stored(int width, int decimals) const {
  Decimal v = decimals >= scale_ ? widened_to(decimals) : cut(decimals);
  if (width >= 38) return v;
  Units limit = power_of_ten(width);
  Units mag = v.units_ < 0 ? -v.units_ : v.units_;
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
  Units mag = units_ < 0 ? -units_ : units_;
  std::string digits;
  do {
    digits.push_back(static_cast<char>('0' + static_cast<int>(mag % 10)));
    mag /= 10;
  } while (mag != 0);
  while (digits.size() <= static_cast<std::size_t>(scale_)) digits.push_back('0');
  std::string out = units_ < 0 ? "-" : "";
  for (std::size_t i = digits.size(); i > 0; --i) {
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
  return Decimal(checked_add(ua, -ub), scale);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
  assert(a.scale_ + b.scale_ <= kMaxScale);
  return Decimal(checked_mul(a.units_, b.units_), a.scale_ + b.scale_);
}

Decimal quotient_rounded(const Decimal& a, const Decimal& b, int decimals) {
  assert(!b.is_zero());
  // a/b = (ua / 10^sa) / (ub / 10^sb); scaled by 10^decimals:
  //   ua * 10^(decimals + sb - sa) / ub, when that exponent is not negative.
  Units num = a.units_ < 0 ? -a.units_ : a.units_;
  Units den = b.units_ < 0 ? -b.units_ : b.units_;
  int shift = decimals + b.scale_ - a.scale_;
  if (shift >= 0) {
    num = checked_mul(num, power_of_ten(shift));
  } else {
    den = checked_mul(den, power_of_ten(-shift));
  }
  Units q = num / den;
  Units r = num % den;
  if (r >= den - r) ++q;  // remainder at least half: half up
  bool negative = (a.units_ < 0) != (b.units_ < 0);
  return Decimal(negative ? -q : q, decimals);
}

bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
  Units ua, ub;
  int scale;
  align(a, b, ua, ub, scale);
  return ua < ub ? std::strong_ordering::less
       : ua > ub ? std::strong_ordering::greater
                 : std::strong_ordering::equal;
}

}  // namespace qn
