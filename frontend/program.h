#pragma once
// The main program QNHUB091 as a function: start-up, the dialog loop until
// "EXIT", shutdown.  The services it uses are handed in, so tests can run it
// against a scripted screen layer, a fixed clock and fake printing.

namespace qn::platform {
class Clock;
class LibraryLoader;
}  // namespace qn::platform
namespace qn::printout {
class PrintSession;
}

namespace qn::frontend {

struct ProgramServices {
  // Loads "DSGRUN" (at start-up) and "QNSEL091" (at the first pricing).
  platform::LibraryLoader& loader;
  const platform::Clock& clock;
  printout::PrintSession& printing;
};

// The exit status when the form cannot be shown (the screen layer cannot be
// loaded, or it reports a dialog error on every call) and the screen layer
// gave no non-zero status of its own.  One line on standard error says why.
inline constexpr int form_unavailable_status = 1;

// Runs the program; returns the exit status (the status of the last call of
// the screen layer or the driver, or non-zero when the form cannot be shown).
int run_program(ProgramServices& services);

}  // namespace qn::frontend
