#pragma once
// The end of the program on a signal of logout, shutdown or interrupt
// (SIGTERM, SIGHUP, SIGINT): as at "EXIT", the print file with the patient's
// printout is deleted, then the process ends by that same signal, so whoever
// sent it sees it was obeyed.
//
// install_exit_signal_handlers works out, once, the home directory and the
// names below it of the print file (`fixed_name`, see drive_map.h) and
// installs the handlers; a signal that was ignored when the program started
// (nohup) stays ignored.  The handler itself only opens the folders from the
// home down without following a link and removes the file with unlinkat,
// all async-signal-safe calls.  Until arm_exit_signal_removal() is called
// (the working folder is prepared in this run) a signal deletes nothing.
// Answers false when the name cannot be mapped; the handlers are then not
// installed.

#include <string_view>

#include "platform/drive_map.h"

namespace qn::platform {

bool install_exit_signal_handlers(const DriveMap& drives, std::string_view fixed_name);
void arm_exit_signal_removal();

}  // namespace qn::platform
