#include "printout/editing_pictures.h"

#include <cstddef>

namespace qn::printout {
namespace {

bool integer_part_exceeds(const Decimal& v, int integer_digits) {
  Decimal::Units limit = 1;
  for (int i = 0; i < integer_digits; ++i) limit *= 10;
  return v.magnitude().cut(0) >= Decimal(limit, 0);
}

// The integer digits and the decimals of the magnitude, cut at `decimals`.
struct Parts {
  std::string integer;   // exactly `integer_digits` digits
  std::string fraction;  // exactly `decimals` digits
};

Parts split(const Decimal& v, int integer_digits, int decimals) {
  std::string all = v.magnitude().digits(static_cast<std::size_t>(integer_digits + decimals), decimals);
  return {all.substr(0, static_cast<std::size_t>(integer_digits)),
          all.substr(static_cast<std::size_t>(integer_digits))};
}

bool is_zero_after_cut(const Decimal& v, int decimals) { return v.cut(decimals).is_zero(); }

std::string overflow(std::size_t width) { return std::string(width, '*'); }

// Leading zeros of the integer part become spaces ("Z" positions), then the
// point and the decimals; all spaces when the value is zero.
std::string suppressed(const Decimal& v, int integer_digits, int decimals) {
  std::size_t width = static_cast<std::size_t>(integer_digits + (decimals > 0 ? decimals + 1 : 0));
  if (integer_part_exceeds(v, integer_digits)) return overflow(width);
  if (is_zero_after_cut(v, decimals)) return std::string(width, ' ');
  Parts p = split(v, integer_digits, decimals);
  std::size_t first = p.integer.find_first_not_of('0');
  if (first == std::string::npos) first = p.integer.size();
  std::string out(first, ' ');
  out += p.integer.substr(first);
  if (decimals > 0) out += "." + p.fraction;
  return out;
}

// A floating dollar sign over `integer_digits` digits, with a comma after
// the thousands digit when that digit prints; at least one integer digit.
std::string floating_dollars(const Decimal& v, int integer_digits, int decimals,
                             std::size_t width) {
  if (integer_part_exceeds(v, integer_digits)) return overflow(width);
  Parts p = split(v, integer_digits, decimals);
  std::size_t first = p.integer.find_first_not_of('0');
  if (first == std::string::npos) first = p.integer.size() - 1;
  std::string digits = p.integer.substr(first);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  std::string text = "$" + grouped;
  if (decimals > 0) text += "." + p.fraction;
  return std::string(width - text.size(), ' ') + text;
}

std::string factor(const Decimal& v, int decimals) {
  std::size_t width = static_cast<std::size_t>(decimals + 2);
  if (integer_part_exceeds(v, 1)) return overflow(width);
  Parts p = split(v, 1, decimals);
  return p.integer + "." + p.fraction;
}

}  // namespace

std::string picture_e1(const Decimal& v) { return suppressed(v, 3, 2); }
std::string picture_e2(const Decimal& v) { return suppressed(v, 3, 0); }
std::string picture_e3(const Decimal& v) { return suppressed(v, 2, 4); }
std::string picture_e4(const Decimal& v) { return floating_dollars(v, 4, 2, 9); }

std::string picture_e4b(const Decimal& v) {
  if (!integer_part_exceeds(v, 4) && is_zero_after_cut(v, 2)) return std::string(9, ' ');
  return picture_e4(v);
}

std::string picture_e5(const Decimal& v) { return floating_dollars(v, 2, 0, 3); }
std::string picture_f3(const Decimal& v) { return factor(v, 3); }
std::string picture_f4(const Decimal& v) { return factor(v, 4); }
std::string picture_f5(const Decimal& v) { return factor(v, 5); }

std::string picture_date(std::string_view ccyymmdd) {
  std::string d(ccyymmdd.substr(0, 8));
  d.resize(8, ' ');
  return d.substr(4, 2) + "/" + d.substr(6, 2) + "/" + d.substr(0, 4);
}

std::string clock_text(platform::TimeOfDay t) {
  // A clock outside its range still yields two digits each, never more.
  int hour = t.hour < 0 ? 0 : t.hour % 100;
  int minute = t.minute < 0 ? 0 : t.minute % 100;
  char letter = 'A';
  if (hour > 12) {
    hour -= 12;
    letter = 'P';
  } else if (hour == 12) {
    letter = 'P';
  }
  std::string out = "  :   ";
  out[0] = hour >= 10 ? static_cast<char>('0' + hour / 10) : ' ';
  out[1] = static_cast<char>('0' + hour % 10);
  out[3] = static_cast<char>('0' + minute / 10);
  out[4] = static_cast<char>('0' + minute % 10);
  out += letter;
  return out;
}

}  // namespace qn::printout
