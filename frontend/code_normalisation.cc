#include "frontend/code_normalisation.h"

#include "records/text.h"

namespace qn::frontend {
namespace {

// A code of `width` characters: `text`, or spaces when `text` is empty;
// refused when it says so.
NormalisedCode code_of(std::string_view text, std::size_t width, bool refused = false) {
  NormalisedCode n;
  n.size = width;
  n.refused = refused;
  for (std::size_t i = 0; i < width; ++i) n.characters[i] = i < text.size() ? text[i] : ' ';
  return n;
}

// The digits of `keyed` in their order, every other character dropped,
// right-justified in `width` places with `fill` before them; `count` is the
// number of digits found.
NormalisedCode digits_to_the_right(std::string_view keyed, std::size_t width, char fill, std::size_t& count) {
  char digits[5];
  count = 0;
  for (char c : keyed)
    if (is_digit(c) && count < sizeof digits) digits[count++] = c;
  NormalisedCode n;
  n.size = width;
  for (std::size_t i = 0; i < width; ++i) n.characters[i] = fill;
  for (std::size_t i = 0; i < count && i < width; ++i) n.characters[width - count + i] = digits[i];
  return n;
}

}  // namespace

NormalisedCode normalise_msa(std::string_view keyed) {
  if (keyed.size() != 4) return code_of("", 4, true);
  if (all_digits(keyed)) {
    // "00" and a third digit other than 4, 6 or 8: a rural state code.
    if (keyed.substr(0, 2) == "00" && keyed[2] != '4' && keyed[2] != '6' && keyed[2] != '8') {
      NormalisedCode n = code_of(keyed, 4);
      n.characters[0] = n.characters[1] = ' ';
      return n;
    }
    return code_of(keyed, 4);
  }
  std::size_t count = 0;
  NormalisedCode n = digits_to_the_right(keyed, 4, ' ', count);
  switch (count) {
    case 0: return code_of("", 4, true);
    case 1: n.characters[2] = '0'; return n;  // "  0d"
    case 2: return n;                         // "  dd"
    default:  // three digits (four would have been all digits)
      n.characters[0] = is_digit(keyed[0]) ? '0' : ' ';
      return n;
  }
}

NormalisedCode normalise_cbsa(std::string_view keyed) {
  if (keyed.size() != 5) return code_of("", 5, true);
  if (all_digits(keyed)) {
    if (keyed.substr(0, 3) == "000") {
      NormalisedCode n = code_of(keyed, 5);
      n.characters[0] = n.characters[1] = n.characters[2] = ' ';
      return n;
    }
    return code_of(keyed, 5);
  }
  std::size_t count = 0;
  NormalisedCode n = digits_to_the_right(keyed, 5, ' ', count);
  switch (count) {
    case 0: return code_of("", 5, true);
    case 1: n.characters[3] = '0'; return n;  // "   0d"
    case 2:
    case 3: return n;                         // "   dd", "  ddd"
    default:  // four digits (five would have been all digits)
      if (is_digit(keyed[0])) return n;       // " dddd"
      return code_of("", 5, true);
  }
}

}  // namespace qn::frontend
