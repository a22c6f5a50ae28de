/*
 * Takes the program from start-up to its exit status. The state is prepared before the screen
 * layer is looked up, and the dialog loop then works on that one state until it ends. The driver
 * wrapper is given only the loader, so a missing driver library does not keep the form from
 * opening. Both ways out after start-up close the print files.
 */
#include "frontend/program.h"

#include <cstdio>
#include <memory>
#include <string>

#include "frontend/dialog_error.h"
#include "frontend/dialog_loop.h"
#include "frontend/pricing_driver.h"
#include "frontend/program_state.h"
#include "frontend/screen_dialog.h"
#include "frontend/start_up.h"
#include "platform/library_loader.h"
#include "printout/print_session.h"

namespace qn::frontend {
namespace {

void say(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

}  // namespace

int run_program(ProgramServices& services) {
  // The records and blocks live for the whole run; they are large enough
  // to keep off the stack.
  auto state = std::make_unique<ProgramState>();
  start_up(*state, services.clock, services.printing);

  std::string why;
  void* entry = services.loader.entry("DSGRUN", &why);
  if (entry == nullptr) {
    say(screen_layer_unavailable_line(why));
    services.printing.close_files();
    return form_unavailable_status;
  }
  LoadedScreenDialog dialog(reinterpret_cast<LoadedScreenDialog::Entry>(entry));
  LoadedPricingDriver driver(services.loader);

  DialogOutcome outcome = run_dialog(*state, dialog, driver, services.printing);
  services.printing.close_files();
  if (outcome == DialogOutcome::gave_up) {
    say(dialog_error_line(state->dialog_error));
    // A screen layer that reports errors may still return 0, which a caller would take for
    // success, so 1 is returned then; a status of 8 would be passed on unchanged.
    return state->exit_status != 0 ? state->exit_status : form_unavailable_status;
  }
  return state->exit_status;
}

}  // namespace qn::frontend
