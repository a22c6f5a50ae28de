#pragma once
// Comparing short fixed-width fields as text, character by character in the
// order of their byte values, the way the driver compares dates, codes and
// periods.  Texts of up to eight characters are compared as one number each
// (records/field.h, text_order_word).

#include <cstddef>
#include <string_view>

#include "records/field.h"

namespace qn::driver {

// Negative, zero or positive as `a` sorts before, with or after `b`; a
// shorter text that is a prefix of the other sorts first.
constexpr int compare_text(std::string_view a, std::string_view b) {
  if (a.size() <= 8 && b.size() <= 8) {
    std::uint64_t x = text_order_word(a), y = text_order_word(b);
    if (x != y) return x < y ? -1 : 1;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
  }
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
