#pragma once
// The claim fields of the form: every input of the screen set "RIDEREV" in
// tab order, with its label, the widget's object name and a help line.  The
// kind of each entry and how keyed text becomes the block's characters are
// the system's own (records/keyed_entry.h); this table adds only what the
// form shows.

#include <span>
#include <string>
#include <string_view>

#include "records/field.h"
#include "records/keyed_entry.h"

namespace qn::screen_qt {

using EntryKind = keyed::Kind;

struct ClaimField {
  const Field* field;
  EntryKind kind;
  std::string_view label;
  std::string_view object_name;
  std::string_view help;
  std::span<const std::string_view> choices;  // for EntryKind::choice
};

// The input fields in tab order (the order of keyed::inputs()).
std::span<const ClaimField> claim_fields();
// The entry for a data-block field, or nullptr when it is not an input.
const ClaimField* claim_field_for(const Field& field);

// What is wrong when an entry cannot be delivered, in words for the form.
std::string incomplete_entry_message(const ClaimField& entry);

}  // namespace qn::screen_qt
