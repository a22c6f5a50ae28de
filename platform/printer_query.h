#pragma once
// What the print service's default destination says about itself: its
// name, whether it accepts jobs, whether it is stopped, and its own state
// message ("Rejecting Jobs", "Media empty").  The form shows the name after
// a report was handed over and the printer's reasons beside a failure.
//
// The same destination the print service uses: the user's default
// (LPDEST, PRINTER, lpoptions) or the scheduler's.  Every wait is bounded:
// the connection by `connect_timeout`, each answer by `answer_timeout`, so a
// scheduler that does not answer costs at most about their sum.  No
// password is ever asked for.  Nothing is printed or changed.

#include <chrono>
#include <string>

namespace qn::platform {

struct DefaultPrinter {
  enum class Answer {
    answered,     // the fields below describe the default destination
    no_default,   // the scheduler answered: no default destination is set
    unreachable,  // no connection to the scheduler, or it did not answer in time
  };
  Answer answer = Answer::unreachable;
  std::string name;
  bool accepting_jobs = true;
  bool stopped = false;
  std::string state_message;  // printer-state-message; empty when it has none
};

DefaultPrinter query_default_printer(
    std::chrono::milliseconds connect_timeout = std::chrono::milliseconds(500),
    std::chrono::milliseconds answer_timeout = std::chrono::milliseconds(1000));

}  // namespace qn::platform
