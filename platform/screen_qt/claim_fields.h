#pragma once
// The claim fields of the form: every input of the screen set "RIDEREV" in
// tab order, with its label (and the letter that reaches it with Alt), the
// widget's object name, a help line and what the claim needs of it.  The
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

// When a claim cannot be priced with the field left empty.
enum class Need {
  optional,          // never: the field may stay empty
  always,            // every claim
  when_msa_prices,   // claims whose through year the MSA prices
  when_cbsa_prices,  // claims whose through year the CBSA prices
};

struct ClaimField {
  const Field* field;
  EntryKind kind;
  std::string_view label;     // "Weight (kg)"
  std::string_view mnemonic;  // the label with "&" before its Alt letter: "&Weight (kg)"
  std::string_view object_name;
  std::string_view help;
  std::span<const std::string_view> choices;  // for EntryKind::choice
  Need need;
  std::string_view when_empty;  // what to key when it is needed and empty
};

// The input fields in tab order (the order of keyed::inputs()).
std::span<const ClaimField> claim_fields();
// The entry for a data-block field, or nullptr when it is not an input.
const ClaimField* claim_field_for(const Field& field);

}  // namespace qn::screen_qt
