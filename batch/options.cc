/*
 * Reads the command line into Options and decides whether the program goes on. read_options sets
 * the defaults, lets CLI11 parse, then settles what depends on more than one option or needs its
 * own reading: the day, the output format and what may accompany --records. A returned number is
 * an exit status; nullopt means carry on.
 */
#include "batch/options.h"

#include <sched.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <thread>

#include "driver/driver.h"
#include "frontend/program_state.h"
#include "records/text.h"

namespace qn::batch {
namespace {

// Counts the cores in the process's affinity mask, so a process confined to 2 cores of 16 gets 2
// jobs. The fallback can report 0 when the number is unknown, hence the floor of 1.
int usable_cores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The size test comes first, as the subtraction would wrap for a string shorter than the tail.
// Case counts: .JSONL does not match .jsonl.
bool ends_with(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

int say_bad_command_line(const std::string& why) {
  std::fprintf(stderr, "qnprice: %s (see qnprice --help)\n", why.c_str());
  return 1;
}

}  // namespace

std::string version_line() {
  return std::string("qnprice ") + frontend::pkg_version + " (program " + frontend::pgm_version + ", driver " +
         driver::driver_version + ")";
}

std::optional<platform::CalendarDate> read_day(const std::string& t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  std::string_view v(t);
  // With length and dashes already settled, these digit checks ensure that std::stoi below gets
  // only short runs of digits and cannot throw.
  if (!all_digits(v.substr(0, 4)) || !all_digits(v.substr(5, 2)) || !all_digits(v.substr(8, 2))) return std::nullopt;
  platform::CalendarDate d{std::stoi(t.substr(0, 4)), std::stoi(t.substr(5, 2)), std::stoi(t.substr(8, 2))};
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be in range before it indexes days.
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.year < 1) return std::nullopt;
  // 2000 divides by 400, so February gets 28 + 1 = 29 days; 1900 divides by 100 but not by 400, so
  // 1900-02-29 is refused.
  bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
  int last = days[d.month - 1] + (d.month == 2 && leap ? 1 : 0);
  if (d.day > last) return std::nullopt;
  return d;
}

std::optional<int> read_options(int argc, char** argv, Options& o) {
  CLI::App app{"Prices a file of outpatient dialysis claims through the same claim entry as the form, "
               "writing every result in input order.",
               "qnprice"};
  std::string format;
  std::string today;
  // Set before parsing, which overwrites it only when --jobs is given.
  o.jobs = usable_cores();
  app.add_option("input", o.input, "claim file (CSV with a header row), or - for standard input")->required();
  app.add_option("-o,--output", o.output,
                 "write to FILE (made under a temporary name beside it, renamed when complete)");
  app.add_option("--format", format, "csv or jsonl (default: from the extension of -o, else csv)")
      ->check(CLI::IsMember({"csv", "jsonl"}));
  app.add_option("--jobs", o.jobs, "claims priced on N threads (default: every core)")->check(CLI::Range(1, 1024));
  app.add_option("--today", today, "the day the through-year check compares with, YYYY-MM-DD (default: today)");
  app.add_flag("--records", o.records,
               "raw 123-byte claim records, one per line, straight to the driver; answers the claim record "
               "and the payment record (231 bytes) per line");
  app.add_flag("--explain", o.explain, "add the explanation texts of the result pages as columns");
  app.add_option("--paid", o.paid, "audit: COLUMN holds the amount paid; adds difference and a summary");
  app.add_flag("-q,--quiet", o.quiet, "no progress and no closing summary on standard error");
  app.set_version_flag("--version", version_line());
  // CLI11 reports help and version by throwing, and both types derive from ParseError, so they
  // must be caught ahead of it or they would end as bad command lines.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::printf("%s\n", version_line().c_str());
    return 0;
  } catch (const CLI::ParseError& e) {
    return say_bad_command_line(e.what());
  }

  if (!today.empty()) {
    o.today = read_day(today);
    if (!o.today) return say_bad_command_line("--today " + today + " is not a day as YYYY-MM-DD");
  }
  // A format given outright wins over the extension: -o out.jsonl with --format csv writes CSV.
  if (!format.empty())
    o.format = format == "jsonl" ? Format::jsonl : Format::csv;
  else
    o.format = ends_with(o.output, ".jsonl") || ends_with(o.output, ".ndjson") ? Format::jsonl : Format::csv;
  // Tests the typed format, not o.format, which by now has a value even when none was asked for.
  if (o.records && (!format.empty() || o.explain || !o.paid.empty()))
    return say_bad_command_line("--records writes claim and payment records; --format, --explain and --paid "
                                "apply to claim files in CSV");
  return std::nullopt;
}

}  // namespace qn::batch
