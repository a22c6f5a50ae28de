#pragma once
// The figures and texts of the result pages ("PPS Final Payment" and
// "Payment Calculations"), where each stands, and when they may be shown as
// the results of the claim on the form.
//
// `result_fields` lists every output field of the screen data block that a
// result page shows, in the order of the page, with its format, the object
// name of its label, its caption (the words beside it, which are also its
// name for assistive technology) and its place.  A field shown in two places
// has two entries.  The pages take every caption, heading and joining word
// from this table alone.  `shown_text` gives the text of one entry from the
// block, without any display.

#include <span>
#include <string>
#include <string_view>

#include "records/field.h"

namespace qn::screen_qt {

enum class ShownAs { text, dollars, dollars_or_blank, whole_dollars, factor, percent };

enum class ResultPage { final_payment, calculations };

// The columns of a page: a blend share before its caption, the caption or
// an explanation line, a factor, an amount.
enum class Column { share, line, factor, amount };

enum class Weight { normal, bold, large };

struct ResultField {
  const Field* field;
  ShownAs format;
  std::string_view object_name;
  ResultPage page;
  // The heading of the group the entry opens ("Rate Data"); " " opens a
  // group without a heading (a blank row); "" continues the group of the
  // entry before it.
  std::string_view group;
  std::string_view caption;
  // True: the caption stands in the line column before the figure.  False:
  // it names the figure only (an explanation line speaks for itself).
  bool caption_shown;
  Column column;
  // True: on the row of the entry before it.
  bool same_row;
  // Joining words on rows of their own before the entry ("PLUS").
  std::span<const std::string_view> words_before;
  // bold: a title line; large: the payment itself, with its caption.
  Weight weight;
};

std::span<const ResultField> result_fields();
// The text of `entry` as the result page shows it (text fields without
// their trailing spaces).
std::string shown_text(const ResultField& entry, const char* block);

// What the result pages may claim about the figures they hold.
enum class ResultsState {
  nothing_priced_yet,  // no pricing attempt yet in this run
  current,             // the figures are the results of the claim as keyed
  changed,             // the last attempt priced, but the fields were changed since
  previous,            // the last attempt failed; the figures are an earlier claim's
  none,                // the last attempt failed and no claim was ever priced
};

// `attempted`: the form has asked for pricing at least once in this run;
// `rtc`: SCR-RTC; `some_claim_priced`: SCR-CALC-VERSION is not blank (the
// front end fills it only from a priced claim); `changed_since`: the claim
// fields differ from those the last priced attempt was given.
ResultsState results_state(bool attempted, std::string_view rtc, bool some_claim_priced,
                           bool changed_since = false);

}  // namespace qn::screen_qt
