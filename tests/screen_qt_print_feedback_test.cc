// What the form adds after a print, from what the default destination says.
#include <gtest/gtest.h>

#include "platform/screen_qt/print_feedback.h"

namespace qn::screen_qt {
namespace {

using platform::DefaultPrinter;
using Answer = DefaultPrinter::Answer;

TEST(PrintFeedback, SentNoticeAndPrinterReasons) {
  struct Case {
    DefaultPrinter printer;
    const char* sent;
    const char* reasons;
  };
  const Case cases[] = {
      {{Answer::answered, "capture", true, false, ""}, "Report sent to printer capture", ""},
      {{Answer::answered, "capture", false, false, "Rejecting Jobs"},
       "Report sent to printer capture",
       "Printer capture: not accepting jobs (Rejecting Jobs)."},
      {{Answer::answered, "laser", true, true, "Paused"},
       "Report sent to printer laser",
       "Printer laser: stopped (Paused)."},
      {{Answer::answered, "laser", false, true, ""},
       "Report sent to printer laser",
       "Printer laser: not accepting jobs, stopped."},
      // A state message alone, on a printer that works, is not a reason.
      {{Answer::answered, "laser", true, false, "Printing page 1"}, "Report sent to printer laser", ""},
      {{Answer::no_default, "", true, false, ""},
       "Report sent to the printer",
       "No default printer is set."},
      {{Answer::unreachable, "", true, false, ""},
       "Report sent to the printer",
       "The print server does not answer."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    EXPECT_EQ(sent_notice(c.printer), c.sent);
    EXPECT_EQ(printer_reasons(c.printer), c.reasons);
  }
}

}  // namespace
}  // namespace qn::screen_qt
