#pragma once
// A constant table of fixed-width text entries, as the driver's wage tables
// are built into the library: `count` entries of `width` characters each,
// back to back, numbered from 1.  The searches are sized by `count`, never by
// what a table happens to hold today.

#include <cstddef>
#include <string_view>

namespace qn::driver {

struct TextTable {
  const char* text = nullptr;
  std::size_t width = 0;
  std::size_t count = 0;

  // Entry n, counted from 1; the caller keeps 1 <= n <= count.
  constexpr std::string_view entry(std::size_t n) const {
    return std::string_view(text + (n - 1) * width, width);
  }
};

}  // namespace qn::driver
