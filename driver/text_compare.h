#pragma once
// Comparing short fixed-width fields as text, character by character in the
// order of their byte values, the way the driver compares dates, codes and
// periods.  A plain loop: the fields are 3 to 8 characters, where a library
// call costs more than the comparison.

#include <cstddef>
#include <string_view>

namespace qn::driver {

// Negative, zero or positive as `a` sorts before, with or after `b`; a
// shorter text that is a prefix of the other sorts first.
constexpr int compare_text(std::string_view a, std::string_view b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

constexpr bool text_less(std::string_view a, std::string_view b) { return compare_text(a, b) < 0; }
constexpr bool text_equal(std::string_view a, std::string_view b) { return compare_text(a, b) == 0; }

}  // namespace qn::driver
