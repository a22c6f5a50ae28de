/*
 * Runs the dialog one turn at a time: the screen layer gets both blocks, and the event name it
 * leaves in the data block picks the action. All actions work on the same ProgramState, so PRINT
 * uses the bill record as earlier turns left it. A turn with an error code goes back to the top
 * before any event is looked at.
 */
#include "frontend/dialog_loop.h"

#include <cstring>
#include <string>

#include "frontend/claim_entry.h"
#include "frontend/program_state.h"
#include "frontend/screen_dialog.h"
#include "printout/print_session.h"
#include "records/field.h"

namespace qn::frontend {

bool event_is(const char* screen, std::string_view name) {
  // Padding makes this a whole-field match: "EXIT" becomes four letters and seven blanks, so a
  // field holding "EXITS" does not match.
  std::string padded(name);
  padded.resize(scr::event.width, ' ');
  return text(screen, scr::event) == padded;
}

DialogOutcome run_dialog(ProgramState& state, ScreenDialog& dialog, PricingDriver& driver,
                         printout::PrintSession& printing) {
  char* screen = state.screen.data();
  char* control = state.control.data();
  int failed_in_a_row = 0;
  for (;;) {
    state.exit_status = dialog.run(control, screen);

    std::uint16_t code = dcb::error_code(control);
    if (code != 0) {
      state.dialog_error.code = code;
      std::memcpy(state.dialog_error.details.data(), control + dcb::error_details_pos, 4);
      // The data block is not acted on, whatever its event field holds.
      if (++failed_in_a_row >= max_failed_turns) {
        // The run ends as at "EXIT": no printout of a patient's claim is
        // left behind in the working folder.
        if (state.first_event_flag == 'N') printing.clean_up();
        return DialogOutcome::gave_up;
      }
      continue;
    }
    // Only failures in a row count: two failures, a good turn and another failure leave the count
    // at 1.
    failed_in_a_row = 0;

    // An "EXIT" as the very first event leaves the flag at 'Y', so the branch below skips clean_up
    // for a folder this run never prepared.
    bool exit = event_is(screen, "EXIT");
    if (state.first_event_flag == 'Y' && !exit) {
      printing.prepare_working_folder();
      state.first_event_flag = 'N';
    }
    if (event_is(screen, "CLAIM")) {
      price_claim(state, driver);
    } else if (event_is(screen, "PRINT")) {
      printing.print(screen, state.bill.data());
    } else if (event_is(screen, "HELP")) {
      // The new name is not acted on in this turn, as the chain has already chosen its branch; it
      // goes to the screen layer with the next call.
      put_text(screen, scr::event, "CLAIM");
    } else if (exit) {
      if (state.first_event_flag == 'N') printing.clean_up();
      return DialogOutcome::exited;
    }
  }
}

}  // namespace qn::frontend
