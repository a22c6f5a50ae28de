#pragma once
// The command line of qnprice, read with CLI11: the input file (or "-" for
// standard input), -o FILE, --format csv|jsonl (default from the extension
// of -o, else csv), --jobs N (default: every core the process may use),
// --today YYYY-MM-DD (the day the through-year check compares with; default
// today), --records, --explain, --paid COLUMN, --quiet, --help, --version.

#include <optional>
#include <string>

#include "batch/result_columns.h"
#include "platform/clock.h"

namespace qn::batch {

struct Options {
  std::string input;
  std::string output;  // empty: standard output
  Format format = Format::csv;
  int jobs = 1;
  std::optional<platform::CalendarDate> today;
  bool records = false;
  bool explain = false;
  bool quiet = false;
  std::string paid;  // empty: no audit
};

// The version line --version prints.
std::string version_line();

// Reads the command line into `options`.  Returns an exit status when the
// program is to stop at once: 0 after --help or --version (printed on
// standard output), 1 after a bad command line (one line on standard error).
std::optional<int> read_options(int argc, char** argv, Options& options);

// "2009-11-15" as a calendar date, or nullopt when it is not a real one.
std::optional<platform::CalendarDate> read_day(const std::string& text);

}  // namespace qn::batch
