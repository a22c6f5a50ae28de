#pragma once
// One run of qnprice: the input read in pieces and cut into records, the
// header checked, every record priced on the threads and its answer written
// in input order, then the output committed and the closing summary told.
//
// Exit status: 0 when every row was read and priced, 2 when some rows had
// input errors (their rows are in the output), 1 when the tool could not run
// (unreadable input, unwritable output, a missing claim column), with one
// line on standard error saying why.

#include "batch/options.h"

namespace qn::platform {
class LibraryLoader;
}

namespace qn::batch {

inline constexpr int exit_ok = 0;
inline constexpr int exit_failed = 1;
inline constexpr int exit_input_errors = 2;

// The largest record kept; a longer one is an input error of its own row.
inline constexpr std::size_t max_record_bytes = 256 * 1024;

// `loader` finds the calculators.
int run(const Options& options, platform::LibraryLoader& loader);

}  // namespace qn::batch
