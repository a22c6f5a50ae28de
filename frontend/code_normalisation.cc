#include "frontend/code_normalisation.h"

#include "records/text.h"

namespace qn::frontend {
namespace {

// The digits of `s` in their order, every other character dropped.
std::string digits_of(std::string_view s) {
  std::string d;
  for (char c : s)
    if (is_digit(c)) d.push_back(c);
  return d;
}

// `digits` right-justified in `width` places, spaces before them.
std::string right_justified(const std::string& digits, std::size_t width) {
  return std::string(width - digits.size(), ' ') + digits;
}

}  // namespace

NormalisedCode normalise_msa(std::string_view keyed) {
  if (keyed.size() != 4) return {std::string(4, ' '), true};
  if (all_digits(keyed)) {
    // "00" and a third digit other than 4, 6 or 8: a rural state code.
    if (keyed.substr(0, 2) == "00" && keyed[2] != '4' && keyed[2] != '6' && keyed[2] != '8')
      return {"  " + std::string(keyed.substr(2, 2)), false};
    return {std::string(keyed), false};
  }
  std::string d = digits_of(keyed);
  switch (d.size()) {
    case 0: return {std::string(4, ' '), true};
    case 1: return {"  0" + d, false};
    case 2: return {right_justified(d, 4), false};
    default:  // three digits (four would have been all digits)
      return {(is_digit(keyed[0]) ? "0" : " ") + d, false};
  }
}

NormalisedCode normalise_cbsa(std::string_view keyed) {
  if (keyed.size() != 5) return {std::string(5, ' '), true};
  if (all_digits(keyed)) {
    if (keyed.substr(0, 3) == "000") return {"   " + std::string(keyed.substr(3, 2)), false};
    return {std::string(keyed), false};
  }
  std::string d = digits_of(keyed);
  switch (d.size()) {
    case 0: return {std::string(5, ' '), true};
    case 1: return {"   0" + d, false};
    case 2:
    case 3: return {right_justified(d, 5), false};
    default:  // four digits (five would have been all digits)
      if (is_digit(keyed[0])) return {" " + d, false};
      return {std::string(5, ' '), true};
  }
}

}  // namespace qn::frontend
