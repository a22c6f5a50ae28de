/*
 * Words the printer's own account of itself, as a notice after a print or as reasons beside a
 * failure, from the answer to the printer query.
 */
#include "platform/screen_qt/print_feedback.h"

namespace qn::screen_qt {

using Answer = platform::DefaultPrinter::Answer;

std::string sent_notice(const platform::DefaultPrinter& printer) {
  if (printer.answer == Answer::answered && !printer.name.empty())
    return "Report sent to printer " + printer.name;
  return "Report sent to the printer";
}

std::string printer_reasons(const platform::DefaultPrinter& printer) {
  switch (printer.answer) {
    case Answer::unreachable: return "The print server does not answer.";
    case Answer::no_default: return "No default printer is set.";
    // Only an answered query goes on to the state flags and the name below.
    case Answer::answered: break;
  }
  std::string states;
  if (!printer.accepting_jobs) states = "not accepting jobs";
  if (printer.stopped) states += std::string(states.empty() ? "" : ", ") + "stopped";
  // The state message is an addition to a reason, so a printer that accepts jobs and is not
  // stopped gives "" even when it has one.
  if (states.empty()) return {};
  std::string out = "Printer " + printer.name + ": " + states;
  if (!printer.state_message.empty()) out += " (" + printer.state_message + ")";
  return out + ".";
}

}  // namespace qn::screen_qt
