#pragma once
// The dialog loop: one turn calls the screen layer, then acts on the event
// it returned ("CLAIM", "PRINT", "HELP", "EXIT", compared over all eleven
// blank-padded characters; any other name does nothing).  The working
// folder is prepared at the first event that is not "EXIT", and the print
// file deleted at "EXIT" if it was.  The loop ends after "EXIT".
//
// A turn whose call reports a dialog error acts on nothing; after
// `max_failed_turns` such turns in a row the loop gives up, since the form
// cannot be shown, rather than calling the screen layer without end; the
// print file is then cleaned up as at "EXIT".

#include <string_view>

namespace qn::printout {
class PrintSession;
}

namespace qn::frontend {

struct ProgramState;
class PricingDriver;
class ScreenDialog;

inline constexpr int max_failed_turns = 3;

enum class DialogOutcome { exited, gave_up };

// True when the event field holds `name`, blank-padded to eleven characters.
bool event_is(const char* screen, std::string_view name);

DialogOutcome run_dialog(ProgramState& state, ScreenDialog& dialog, PricingDriver& driver,
                         printout::PrintSession& printing);

}  // namespace qn::frontend
