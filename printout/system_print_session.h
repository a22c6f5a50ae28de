#pragma once
// The printing side of the real program: the print file in the working
// folder of the user's home directory and the system's print service.

#include <memory>

#include "printout/print_session.h"

namespace qn::platform {
class Clock;
}

namespace qn::printout {

std::unique_ptr<PrintSession> make_system_print_session(const platform::Clock& clock);

}  // namespace qn::printout
