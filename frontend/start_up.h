#pragma once
// The program's start-up: START-DATE read once from the clock, the records,
// data block and control block cleared and prepared for the screen set
// "RIDEREV", FIRST-EVENT-FLAG "Y", the start-up texts on the form, NEXT-YEAR,
// the print header's date and version label, and a blank event name.

namespace qn::platform {
class Clock;
}
namespace qn::printout {
class PrintSession;
}

namespace qn::frontend {

struct ProgramState;

void start_up(ProgramState& state, const platform::Clock& clock, printout::PrintSession& printing);

}  // namespace qn::frontend
