// Compile-time check of the build's list of calculator libraries (QN_CALCULATORS
// in calculators/CMakeLists.txt, given here as QN_CALCULATOR_LIST) against the
// release table: the same names in the same order, so that a release added
// to or removed from one of them alone stops the build.

#include <string_view>

#include "records/releases.h"

namespace {

// The table's calculator names, separated by single spaces.
constexpr bool list_matches_table(std::string_view list) {
  for (const qn::releases::Release& r : qn::releases::table) {
    if (list.substr(0, r.calculator.size()) != r.calculator) return false;
    list.remove_prefix(r.calculator.size());
    if (list.empty()) return &r == &qn::releases::table[qn::releases::count - 1];
    if (list.front() != ' ') return false;
    list.remove_prefix(1);
  }
  return list.empty();
}
static_assert(list_matches_table(QN_CALCULATOR_LIST),
              "QN_CALCULATORS in calculators/CMakeLists.txt and records/releases.h disagree");

}  // namespace
