/*
 * Formats figures by cutting and joining the field's characters, never converting them to a
 * number, so a long field cannot overflow or round. dollars, factor and percent hand back an empty
 * field or one with a non-digit unchanged. Otherwise whole_part and decimal_part split the digits
 * at the implied point and the caller adds sign, commas and point around the pieces.
 */
#include "platform/screen_qt/figure_format.h"

#include <algorithm>
#include <cstddef>

#include "records/text.h"

namespace qn::screen_qt {
namespace {

bool all_digits_present(std::string_view s) { return !s.empty() && all_digits(s); }

bool all_zero(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == '0'; });
}

// The whole part of the digits without leading zeros, at least "0".
std::string whole_part(std::string_view digits, int decimals) {
  // With no more digits than decimals nothing stands before the point; the unsigned subtraction
  // would wrap around for a shorter field, so n is then set to 0 and the result is "0".
  std::size_t n = digits.size() > static_cast<std::size_t>(decimals)
                      ? digits.size() - static_cast<std::size_t>(decimals)
                      : 0;
  std::string_view whole = digits.substr(0, n);
  std::size_t first = whole.find_first_not_of('0');
  return first == std::string_view::npos ? std::string("0") : std::string(whole.substr(first));
}

// The decimal places, padded with zeros on the left if the field is shorter
// than its scale.
std::string decimal_part(std::string_view digits, int decimals) {
  std::size_t d = static_cast<std::size_t>(decimals);
  if (digits.size() >= d) return std::string(digits.substr(digits.size() - d));
  // "5" with two decimals becomes "05", which dollars shows as "$0.05".
  return std::string(d - digits.size(), '0') + std::string(digits);
}

std::string with_commas(const std::string& whole) {
  std::string out;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // A comma goes where the digits left are a multiple of three: in "1234567" at i = 1 (6 left)
    // and i = 4 (3 left), giving "1,234,567". Without the test of i, "123" would become ",123".
    if (i != 0 && (whole.size() - i) % 3 == 0) out += ',';
    out += whole[i];
  }
  return out;
}

}  // namespace

std::string dollars(std::string_view digits, int decimals) {
  if (!all_digits_present(digits)) return std::string(digits);
  std::string out = "$" + with_commas(whole_part(digits, decimals));
  if (decimals > 0) out += "." + decimal_part(digits, decimals);
  return out;
}

std::string dollars_or_blank(std::string_view digits, int decimals) {
  if (all_digits_present(digits) && all_zero(digits)) return {};
  return dollars(digits, decimals);
}

std::string whole_dollars(std::string_view digits) { return dollars(digits, 0); }

std::string factor(std::string_view digits, int decimals) {
  if (!all_digits_present(digits)) return std::string(digits);
  std::string out = whole_part(digits, decimals);
  if (decimals > 0) out += "." + decimal_part(digits, decimals);
  return out;
}

std::string percent(std::string_view digits) {
  if (!all_digits_present(digits)) return std::string(digits);
  return whole_part(digits, 0) + "%";
}

}  // namespace qn::screen_qt
