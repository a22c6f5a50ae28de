#pragma once
// What the form adds to a print on its own account, from what the default
// print destination says about itself: the printer the report went to
// after a print the program reported no failure for, and the printer's own
// reasons beside a failure ("not accepting jobs").  The program's message
// area itself is the program's alone.

#include <string>

#include "platform/printer_query.h"

namespace qn::screen_qt {

// "Report sent to printer NAME", or without the name when it is not known.
std::string sent_notice(const platform::DefaultPrinter& printer);

// What the destination says is wrong with it, one sentence, or "" when it
// reports nothing amiss: "Printer capture: not accepting jobs (Rejecting
// Jobs)."
std::string printer_reasons(const platform::DefaultPrinter& printer);

}  // namespace qn::screen_qt
