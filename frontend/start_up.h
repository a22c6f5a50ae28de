#pragma once
// The program's start-up: START-DATE read once from the clock, the records,
// data block and control block cleared and prepared for the screen set
// "RIDEREV", FIRST-EVENT-FLAG "Y", the start-up texts on the form, NEXT-YEAR,
// the print header's date and version label, and a blank event name.
//
// start_up_state does all of that but the print header, from a given date:
// the state a claim is priced on when no print session exists (the batch
// tool prices every claim on a copy of it).

namespace qn::platform {
class Clock;
struct CalendarDate;
}  // namespace qn::platform
namespace qn::printout {
class PrintSession;
}

namespace qn::frontend {

struct ProgramState;

void start_up(ProgramState& state, const platform::Clock& clock, printout::PrintSession& printing);

// Start-up on `today` without a print session.
void start_up_state(ProgramState& state, const platform::CalendarDate& today);

}  // namespace qn::frontend
