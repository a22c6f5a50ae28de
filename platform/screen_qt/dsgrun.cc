// The C entry of the screen layer library DSGRUN: one dialog turn of the
// screen set "RIDEREV".  `control_block` is the 400-byte dialog control
// block, `data_block` the 1456-character screen data block; both belong to
// the caller.  Returns 0 after the user triggered an event (named in
// SCR-EVENT), or the error code that it also wrote into the control block.
// Nothing thrown below this entry leaves it.

#include <new>

#include "platform/screen_qt/dialog_session.h"
#include "records/dialog_control_block.h"

extern "C" __attribute__((visibility("default"))) int DSGRUN(char* control_block, char* data_block) {
  try {
    return qn::screen_qt::run_dialog(control_block, data_block);
  } catch (const std::bad_alloc&) {
    if (control_block) qn::dcb::set_error(control_block, qn::dcb::error_internal, "NMEM");
  } catch (...) {
    if (control_block) qn::dcb::set_error(control_block, qn::dcb::error_internal, "EXCP");
  }
  return qn::dcb::error_internal;
}
