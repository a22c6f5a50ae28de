#pragma once
// The figures and texts of the result pages ("PPS Final Payment" and
// "Payment Calculations") and when they may be shown as the results of the
// claim on the form.
//
// `result_fields` lists every output field of the screen data block that a
// result page shows, with its format and the object name of its label; a
// field shown in two places has two entries.  `shown_text` gives the text of
// one entry from the block, without any display.

#include <span>
#include <string>
#include <string_view>

#include "records/field.h"

namespace qn::screen_qt {

enum class ShownAs { text, dollars, dollars_or_blank, whole_dollars, factor, percent };

struct ResultField {
  const Field* field;
  ShownAs format;
  std::string_view object_name;
};

std::span<const ResultField> result_fields();
// The text of `entry` as the result page shows it (text fields without
// their trailing spaces).
std::string shown_text(const ResultField& entry, const char* block);

// What the result pages may claim about the figures they hold.
enum class ResultsState {
  nothing_priced_yet,  // no pricing attempt yet in this run
  current,             // the last attempt returned "00": the figures are its results
  previous,            // the last attempt failed; the figures are an earlier claim's
  none,                // the last attempt failed and no claim was ever priced
};

// `attempted`: the form has asked for pricing at least once in this run;
// `rtc`: SCR-RTC; `some_claim_priced`: SCR-CALC-VERSION is not blank (the
// front end fills it only from a priced claim).
ResultsState results_state(bool attempted, std::string_view rtc, bool some_claim_priced);

}  // namespace qn::screen_qt
