#pragma once
// Small checks and trims of fixed-width text, shared by every layer.

#include <algorithm>
#include <string>
#include <string_view>

namespace qn {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Every character a digit 0 to 9 (true for an empty text).
constexpr bool all_digits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return is_digit(c); });
}

// The text without its trailing spaces, as a field's content reads.
inline std::string without_trailing_spaces(std::string_view s) {
  std::size_t end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

}  // namespace qn
