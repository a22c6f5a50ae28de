#pragma once
// One call of the screen-dialog run-time on the screen set "RIDEREV".
//
// Checks the control block (screen set name, data-block layout version 27),
// makes sure a window system can be opened, creates the Qt application on
// the first call and the one claim window that lives for the whole run, and
// runs one dialog turn on the data block.  A failure is written into the
// control block's error code and four detail bytes and returned as that
// code; the data block is then left as it was.  Success clears the error
// code and returns 0.

namespace qn::screen_qt {

int run_dialog(char* control_block, char* data_block);

}  // namespace qn::screen_qt
