#pragma once
// The wage-area codes as keyed on the form, turned into the form the
// driver's tables use.  A rural area is a two-digit state code after two
// spaces (MSA, "  12") or three (CBSA, "   12"); a code keyed with stray
// spaces or characters has its digits moved to the right.  A code from which
// no usable code can be made is refused: the result is then all spaces.

#include <cstddef>
#include <string_view>

namespace qn::frontend {

struct NormalisedCode {
  char characters[5] = {};  // the code: 4 characters (MSA) or 5 (CBSA)
  std::size_t size = 0;
  bool refused = false;     // true: no digit, or (CBSA) four digits after a non-digit

  std::string_view code() const { return std::string_view(characters, size); }
};

// `keyed` is the four characters of SCR-MSA; it is not all spaces.
NormalisedCode normalise_msa(std::string_view keyed);
// `keyed` is the five characters of SCR-CBSA; it is not all spaces.
NormalisedCode normalise_cbsa(std::string_view keyed);

}  // namespace qn::frontend
