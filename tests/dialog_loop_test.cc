/*
 * Runs the dialog loop against a scripted screen layer and checks how it answers events, dialog
 * errors and the end of a session. A test passes turns to Loop::run, which wraps them in a
 * PlayedDialog and calls run_dialog with fakes for printing and pricing. The turns steer the loop
 * through the event field, the error code and the returned status. The results are then read from
 * the outcome, the program state, the noted printing calls and the events handed to the dialog.
 */
#include "frontend/dialog_loop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frontend/program_state.h"
#include "frontend/screen_dialog.h"
#include "frontend/start_up.h"
#include "frontend_fakes.h"
#include "records/field.h"

namespace qn::frontend {
namespace {

using testing::FakeDriver;
using testing::FixedClock;
using testing::NotingPrintSession;

// A screen layer that plays a list of turns; each turn may change the data
// block and the control block and returns a status.  Once the turns are
// used up it returns "EXIT".  It notes the event field it was handed.
class PlayedDialog : public ScreenDialog {
 public:
  using Turn = std::function<int(char* control, char* screen)>;
  explicit PlayedDialog(std::vector<Turn> turns) : turns_(std::move(turns)) {}
  int run(char* control, char* screen) override {
    // Noted before the turn runs, so the entry shows what the loop left in the field, not what
    // this turn writes.
    handed_events.emplace_back(text(screen, scr::event));
    // Clears the error of the call before; a turn that is to fail sets its own afterwards.
    dcb::set_error(control, 0);
    // A script without its own "EXIT" still ends the loop here, with status 0, instead of reading
    // past the last turn.
    if (next_ >= turns_.size()) {
      put_text(screen, scr::event, "EXIT");
      return 0;
    }
    return turns_[next_++](control, screen);
  }
  std::vector<std::string> handed_events;

 private:
  std::vector<Turn> turns_;
  std::size_t next_ = 0;
};

PlayedDialog::Turn event(std::string name, int status = 0) {
  // Captures by copy, because the turn runs after this function has returned and its parameters
  // are gone.
  return [=](char*, char* screen) {
    put_text(screen, scr::event, name);
    return status;
  };
}
// Leaves the event field as the loop handed it over, like a user who submits without choosing
// another event.
PlayedDialog::Turn keep_event() {
  return [](char*, char*) { return 0; };
}
// The turn keeps a view of detail, not a copy, so pass text that outlives the run, such as a
// literal. An empty leave_event leaves the event field untouched.
PlayedDialog::Turn dialog_error(std::uint16_t code, std::string_view detail, std::string leave_event = "") {
  return [=](char* control, char* screen) {
    dcb::set_error(control, code, detail);
    if (!leave_event.empty()) put_text(screen, scr::event, leave_event);
    return 9;
  };
}

struct Loop {
  // The calls noted during start-up are dropped, so that tests compare just those made by the
  // loop.
  Loop() { start_up(state, clock, printing); printing.calls.clear(); }
  DialogOutcome run(std::vector<PlayedDialog::Turn> turns) {
    dialog = std::make_unique<PlayedDialog>(std::move(turns));
    return run_dialog(state, *dialog, driver, printing);
  }
  FixedClock clock{{2009, 11, 15}};
  NotingPrintSession printing;
  FakeDriver driver;
  ProgramState state;
  // Held here rather than inside run, so handed_events can still be read after the loop has ended.
  std::unique_ptr<PlayedDialog> dialog;
};

TEST(DialogLoop, EventNamesComparedOverElevenCharacters) {
  ScreenDataBlock block{};
  scr::clear(block.data());
  struct Case {
    const char* field;
    bool is_claim;
  };
  const Case cases[] = {
      {"CLAIM", true},  {"CLAIM      ", true}, {"claim", false},
      {"CLAIMS", false}, {"CLAIM     X", false}, {" CLAIM", false},
  };
  for (const Case& c : cases) {
    put_text(block.data(), scr::event, c.field);
    EXPECT_EQ(event_is(block.data(), "CLAIM"), c.is_claim) << '"' << c.field << '"';
  }
}

TEST(DialogLoop, ExitAsTheFirstEvent) {
  Loop loop;
  EXPECT_EQ(loop.run({event("EXIT", 4)}), DialogOutcome::exited);
  EXPECT_EQ(loop.dialog->handed_events.size(), 1u);
  EXPECT_TRUE(loop.printing.calls.empty());  // no folder made, nothing deleted
  EXPECT_EQ(loop.state.first_event_flag, 'Y');
  // The status that came back with the "EXIT" turn becomes the exit status.
  EXPECT_EQ(loop.state.exit_status, 4);
}

TEST(DialogLoop, FolderPreparedOnceBeforeTheFirstEventAndPrintFileDeletedAtExit) {
  Loop loop;
  loop.run({event("PRINT"), event("PRINT"), event("EXIT")});
  EXPECT_EQ(loop.printing.calls,
            (std::vector<std::string>{"prepare", "print", "print", "clean_up"}));
  EXPECT_EQ(loop.state.first_event_flag, 'N');
}

TEST(DialogLoop, UnknownEventStillPreparesTheFolder) {
  Loop loop;
  loop.run({event("NONSENSE"), event("EXIT")});
  EXPECT_EQ(loop.printing.calls, (std::vector<std::string>{"prepare", "clean_up"}));
}

TEST(DialogLoop, HelpPutsClaimBackAndPricesNothing) {
  Loop loop;
  loop.run({event("HELP"), event("EXIT")});
  EXPECT_EQ(loop.driver.calls, 0);
  ASSERT_EQ(loop.dialog->handed_events.size(), 2u);
  // The loop has overwritten "HELP" with "CLAIM", padded to the full eleven characters of the
  // field.
  EXPECT_EQ(loop.dialog->handed_events[1], "CLAIM      ");
}

TEST(DialogLoop, AfterHelpAnUnchangedEventPricesTheForm) {
  Loop loop;
  loop.run({event("HELP"), keep_event(), event("EXIT")});
  EXPECT_EQ(loop.driver.calls, 0);  // a fresh form stops at the birth date
  // The driver was not called, so this return code is the evidence that the unchanged "CLAIM" was
  // acted on.
  EXPECT_EQ(std::string(text(loop.state.screen.data(), scr::rtc)), "76");
}

TEST(DialogLoop, UnknownEventsDoNothing) {
  Loop loop;
  // Near misses of real names: wrong case, one letter more, a stray last character, and "PRINT" as
  // a mere prefix.
  loop.run({event("claim"), event("CLAIMS"), event("CLAIM     X"), event("PRINTER"), event("EXIT")});
  EXPECT_EQ(loop.dialog->handed_events.size(), 5u);
  // Still "00", where a form taken up for pricing would show "76" as in the test above.
  EXPECT_EQ(std::string(text(loop.state.screen.data(), scr::rtc)), "00");
  EXPECT_EQ(loop.printing.calls, (std::vector<std::string>{"prepare", "clean_up"}));
}

TEST(DialogLoop, PaddedClaimIsPriced) {
  Loop loop;
  loop.run({event("CLAIM      "), event("EXIT")});
  EXPECT_EQ(std::string(text(loop.state.screen.data(), scr::rtc)), "76");
}

TEST(DialogLoop, GivesUpAfterThreeDialogErrorsInARow) {
  Loop loop;
  // The "EXIT" turn must stay unplayed: the third error ends the loop, hence three handed events
  // below.
  EXPECT_EQ(loop.run({dialog_error(1, "NODP"), dialog_error(1, "NODP"), dialog_error(1, "NODP"),
                      event("EXIT")}),
            DialogOutcome::gave_up);
  EXPECT_EQ(loop.dialog->handed_events.size(), 3u);
  EXPECT_EQ(loop.state.dialog_error.code, 1);
  EXPECT_EQ(std::string(loop.state.dialog_error.details.begin(), loop.state.dialog_error.details.end()),
            "NODP");
  EXPECT_EQ(loop.state.exit_status, 9);
  EXPECT_TRUE(loop.printing.calls.empty());
}

TEST(DialogLoop, GivingUpAfterAPrintDeletesThePrintFile) {
  Loop loop;
  EXPECT_EQ(loop.run({event("PRINT"), dialog_error(4, "INTL"), dialog_error(4, "INTL"),
                      dialog_error(4, "INTL")}),
            DialogOutcome::gave_up);
  EXPECT_EQ(loop.printing.calls, (std::vector<std::string>{"prepare", "print", "clean_up"}));
}

TEST(DialogLoop, ErrorsNotInARowAreRiddenOut) {
  Loop loop;
  // Four errors in all, but the "PRINT" between the pairs starts the count again, so it never
  // reaches three.
  EXPECT_EQ(loop.run({dialog_error(2, "NAME"), dialog_error(2, "NAME"), event("PRINT"),
                      dialog_error(4, "X"), dialog_error(4, "X"), event("EXIT")}),
            DialogOutcome::exited);
  EXPECT_EQ(loop.printing.calls, (std::vector<std::string>{"prepare", "print", "clean_up"}));
  // The last error stays in the state even though the "EXIT" call after it succeeded.
  EXPECT_EQ(loop.state.dialog_error.code, 4);
}

TEST(DialogLoop, EventOfAFailedCallIsNotActedOn) {
  Loop loop;
  loop.run({dialog_error(4, "INTL", "EXIT"), dialog_error(4, "INTL", "PRINT"), event("EXIT")});
  EXPECT_EQ(loop.dialog->handed_events.size(), 3u);  // the failed "EXIT" did not end the loop
  // The failed "PRINT" printed nothing and did not count as a first event either, so no folder was
  // prepared and there was nothing to clean up.
  EXPECT_TRUE(loop.printing.calls.empty());
}

}  // namespace
}  // namespace qn::frontend
