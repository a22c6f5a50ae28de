#pragma once
// What the user sees on standard error: while the run goes on and standard
// error is a terminal, one line rewritten in place (rows, rows per second
// and, for a regular file, the share read and the time left); at the end a
// closing summary (rows, rows per return code, input errors, time, rows per
// second and, for an audit, the claims over- and under-paid with totals).

#include <chrono>
#include <cstdint>
#include <string>

#include "batch/run_tally.h"

namespace qn::batch {

class Progress {
 public:
  // `total_bytes` is the size of a regular input file, 0 when unknown.
  Progress(bool shown, std::uint64_t total_bytes);
  void update(long long rows, std::uint64_t bytes_read);
  // Clears the progress line.
  void finish();
  double seconds() const;

 private:
  bool shown_;
  std::uint64_t total_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point last_;
  bool drawn_ = false;
};

// The closing summary, one or two lines each ending in "\n".
std::string closing_summary(const RunTally& tally, double seconds, bool audit);

}  // namespace qn::batch
