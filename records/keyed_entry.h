#pragma once
// The claim as a person keys it: the input fields of the screen data block
// and how keyed text becomes their characters.  This is the one place that
// turns keyed text into the block, so the desktop form and the batch tool
// fill the block alike.
//
// Kinds of entry:
//   choice  - one of a fixed list of exact texts (provider type, condition
//             code), delivered left-justified and padded;
//   date    - keyed as MM/DD/YYYY, delivered as MMDDYYYY; "_" or a space
//             marks a place not keyed yet, and nothing keyed gives zeros;
//   measure - a number with up to 3 whole digits and 2 decimals and a point
//             as decimal mark ("165", "165.5", "165.50"), delivered as 5
//             digits with 2 implied decimals;
//   digits  - digits only (the revenue code), delivered left-justified;
//   text    - printable ASCII, delivered left-justified and padded (the
//             wage-area codes keep their leading spaces, "  01").
// Keyed text the field could not hold is refused with the reason; nothing
// is cut, rounded or guessed.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "records/field.h"

namespace qn::keyed {

enum class Kind { choice, date, measure, digits, text };

struct Input {
  const Field* field;
  Kind kind;
  std::span<const std::string_view> choices;  // for Kind::choice
};

// The input fields of the claim, in the order the form asks for them:
// provider type, MSA, CBSA, through date, birth date, height, weight,
// condition code, revenue code, patient ID.
std::span<const Input> inputs();
// The input for a data-block field, or nullptr when it is not an input.
const Input* input_for(const Field& field);

// Keyed text as the block's characters, or why the field cannot hold it.
struct Conversion {
  std::optional<std::string> characters;  // exactly the field's width
  std::string refusal;                    // when empty: "is longer than its 13 characters"
};
Conversion to_block(Kind kind, std::string_view keyed, std::size_t width);
inline Conversion to_block(const Input& input, std::string_view keyed) {
  return to_block(input.kind, keyed, input.field->width);
}

// The same conversion written straight into the data block at the input's
// field, for a caller that keys many claims: true when the field holds the
// keyed text; false, with `refusal` set and the block untouched, when not.
// Nothing is allocated unless the text is refused.
bool put(const Input& input, std::string_view keyed, char* block, std::string& refusal);

// The block's characters as a person reads them back: a date as
// MM/DD/YYYY, a measure as "75.50", text without trailing spaces.  Dates
// and measures that are zero show as empty; a value that is not all digits
// is shown as it stands.  to_block(to_shown(x)) gives x back.
std::string to_shown(Kind kind, std::string_view characters);

}  // namespace qn::keyed
