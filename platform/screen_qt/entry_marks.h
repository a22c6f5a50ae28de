#pragma once
// What the form says about the claim fields as they are keyed, before the
// program sees them: text a field cannot hold (with the reason the system
// gives: "has more than two decimals", "is longer than its 13
// characters"), and, once a pricing was asked for, every field the claim
// needs that is empty.  The program's own checks still decide the return
// code; these marks only let the user see every such field at once.
//
// Texts are the fields' contents as the form holds them, in the order of
// claim_fields(): a date as MM/DD/YYYY with "_" for places not keyed, a
// measure as keyed (a comma is taken as the decimal mark), a choice as the
// exact text chosen.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen_qt/claim_fields.h"
#include "records/keyed_entry.h"

namespace qn::screen_qt {

// The field's text as the block's characters, or the reason it is refused.
keyed::Conversion read_entry(const ClaimField& entry, std::string_view text);

// The year of a through date given as the block's eight characters
// MMDDYYYY, when it has one (the date need not be a real calendar date).
std::optional<int> thru_year_of(std::string_view mmddyyyy);

// One sentence per field ("" where there is nothing to say), naming the
// field: "Weight (kg) has more than two decimals."  `after_pricing_asked`
// adds the empty fields the claim needs, with what to key.
std::vector<std::string> entry_marks(std::span<const std::string> texts, bool after_pricing_asked);

// Why a wage-area code the user keyed was blanked by the program, when the
// claim's through year does not price that wage area; "" otherwise.
// `delivered` and `returned` are the field's characters before and after
// the pricing attempt.
std::string unused_code_note(const ClaimField& entry, std::string_view delivered,
                             std::string_view returned, std::optional<int> thru_year);

}  // namespace qn::screen_qt
