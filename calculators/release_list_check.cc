// Compile-time check of the build's list of calculator libraries (QN_CALCULATORS
// in calculators/CMakeLists.txt, given here as QN_CALCULATOR_LIST) against the
// release table: the same names in the same order, so that a release added
// to or removed from one of them alone stops the build.

#include <cstddef>
#include <string_view>

#include "records/releases.h"

namespace {

// The table's calculator names, separated by single spaces.
constexpr bool list_matches_table(std::string_view list) {
  for (std::size_t i = 0; i < qn::releases::count; ++i) {
    std::string_view name = qn::releases::table[i].calculator;
    if (list.substr(0, name.size()) != name) return false;
    list.remove_prefix(name.size());
    if (i + 1 == qn::releases::count) return list.empty();
    if (list.empty() || list.front() != ' ') return false;
    list.remove_prefix(1);
  }
  return false;
}
static_assert(list_matches_table(QN_CALCULATOR_LIST),
              "QN_CALCULATORS in calculators/CMakeLists.txt and records/releases.h disagree");

}  // namespace
