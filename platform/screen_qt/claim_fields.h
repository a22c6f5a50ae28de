#pragma once
// The claim fields of the form and how each travels between the screen data
// block and what the user sees and keys.
//
// One table, `claim_fields`, lists every input field of the screen set
// "RIDEREV" in tab order: the data-block field, the kind of entry, its label,
// the widget's object name and a help line.  The conversions below are pure
// so they can be checked without a display:
//   for_form  - the block's characters as the widget shows them;
//   for_block - what the user keyed as the block's characters, or nothing
//               when the entry is incomplete or out of range (the form then
//               says what is wrong instead of delivering a guess).

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "records/field.h"

namespace qn::screen_qt {

enum class EntryKind {
  choice,   // one of a fixed list of exact texts
  date,     // keyed as MM/DD/YYYY, delivered as MMDDYYYY
  measure,  // keyed with up to 3 whole digits and 2 decimals, delivered as 5 digits
  digits,   // digits only, delivered left-justified (the revenue code)
  text,     // printable characters, delivered left-justified and padded
};

struct ClaimField {
  const Field* field;
  EntryKind kind;
  std::string_view label;
  std::string_view object_name;
  std::string_view help;
  std::span<const std::string_view> choices;  // for EntryKind::choice
};

// The input fields in tab order.
std::span<const ClaimField> claim_fields();
// The entry for a data-block field, or nullptr when it is not an input.
const ClaimField* claim_field_for(const Field& field);

// The block's characters as the widget shows them (for a choice, the text
// to select, trailing spaces dropped).  Dates and measures that are zero
// show as empty; a field that is not all digits is shown as it stands.
std::string for_form(EntryKind kind, std::string_view block_text);

// What the widget holds as the block's characters for a field of `width`.
// A date comes as the widget shows it, with "_" in places not yet keyed:
// nothing keyed gives zeros, a partly keyed date gives no value.  A measure
// that is not a number from 0 to 999.99 with at most two decimals gives no
// value.  Text wider than the field or with characters outside printable
// ASCII gives no value.
std::optional<std::string> for_block(EntryKind kind, std::string_view keyed, std::size_t width);

// What is wrong when for_block() gives no value, in words for the form.
std::string incomplete_entry_message(const ClaimField& entry);

}  // namespace qn::screen_qt
