// QNHUB091, the desktop program that prices one outpatient dialysis claim at
// a time: the real clock, the libraries of the program's own folder and the
// system's printing, handed to the program.

#include <memory>

#include "frontend/program.h"
#include "frontend/system_services.h"
#include "platform/clock.h"
#include "platform/library_loader.h"

namespace {
// Anchors the loader in the executable: libraries are loaded only from the
// folder the program file is in.
const char anchor = 0;
}  // namespace

int main() {
  qn::platform::SystemClock clock;
  qn::platform::DirectoryLibraryLoader loader(&anchor);
  auto printing = qn::frontend::make_system_print_session(clock);
  if (!printing) return qn::frontend::form_unavailable_status;
  qn::frontend::ProgramServices services{loader, clock, *printing};
  return qn::frontend::run_program(services);
}
