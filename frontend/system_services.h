#pragma once
// The program's wiring to the real system, beside its main: the printing
// side is the print file in the working folder of the user's home directory
// (POSIX files) and the system's print service (CUPS), and a logout,
// shutdown or interrupt ends the program as "EXIT" does (the print file is
// deleted once the working folder has been prepared in this run).

#include <memory>

#include "printout/print_session.h"

namespace qn::platform {
class Clock;
}

namespace qn::frontend {

std::unique_ptr<printout::PrintSession> make_system_print_session(const platform::Clock& clock);

}  // namespace qn::frontend
