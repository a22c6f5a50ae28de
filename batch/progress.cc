/*
 * Builds the texts that tell the user how a run goes. update() redraws a line on standard error at
 * intervals and finish() wipes it, both guided by drawn_, while closing_summary() only returns its
 * text and leaves the printing to the caller.
 */
#include "batch/progress.h"

#include <cstdio>

namespace qn::batch {
namespace {

std::string rate(long long rows, double seconds) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f rows/s", seconds > 0 ? static_cast<double>(rows) / seconds : 0.0);
  return buf;
}

}  // namespace

Progress::Progress(bool shown, std::uint64_t total_bytes)
    : shown_(shown), total_(total_bytes), start_(std::chrono::steady_clock::now()), last_(start_) {}

double Progress::seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void Progress::update(long long rows, std::uint64_t bytes_read) {
  if (!shown_) return;
  auto now = std::chrono::steady_clock::now();
  // The last drawing time starts as the start time, so a run shorter than 250 ms draws nothing.
  if (now - last_ < std::chrono::milliseconds(250)) return;
  last_ = now;
  double elapsed = seconds();
  std::string line = "qnprice: " + std::to_string(rows) + " rows, " + rate(rows, elapsed);
  if (total_ > 0 && bytes_read > 0) {
    double share = static_cast<double>(bytes_read) / static_cast<double>(total_);
    // More bytes may be read than the size given at the start; without the cap the time left would
    // turn negative.
    if (share > 1) share = 1;
    char buf[96];
    // A quarter read after 10 s gives 10 * 0.75 / 0.25, so 30 s left; the test for bytes read
    // above keeps the divisor from being zero.
    std::snprintf(buf, sizeof buf, ", %.0f%%, %.0f s left", share * 100, elapsed * (1 - share) / share);
    line += buf;
  }
  // Goes back to the line's start and erases what a longer earlier line left behind.
  std::fprintf(stderr, "\r%s\033[K", line.c_str());
  std::fflush(stderr);
  drawn_ = true;
}

void Progress::finish() {
  // With nothing drawn, no control codes reach standard error.
  if (!drawn_) return;
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
  drawn_ = false;
}

std::string closing_summary(const RunTally& t, double seconds, bool audit) {
  char time[64];
  std::snprintf(time, sizeof time, "%.2f s", seconds);
  std::string s = "qnprice: " + std::to_string(t.rows) + " rows in " + time + " (" + rate(t.rows, seconds) + ")";
  bool first = true;
  for (std::size_t code = 0; code < t.per_code.size(); ++code) {
    if (t.per_code[code] == 0) continue;
    // Two digits with a leading zero, so index 7 shows as 07; this holds for indexes up to 99.
    char c[3] = {static_cast<char>('0' + code / 10), static_cast<char>('0' + code % 10), '\0'};
    // A colon opens the list and commas go on with it, as in "3 rows in 0.50 s (6 rows/s): 2 with
    // code 00; 1 input error".
    s += first ? ": " : ", ";
    s += std::to_string(t.per_code[code]) + " with code " + c;
    first = false;
  }
  if (t.other_codes > 0) s += (first ? ": " : ", ") + std::to_string(t.other_codes) + " with another code";
  s += "; " + std::to_string(t.input_errors) + (t.input_errors == 1 ? " input error\n" : " input errors\n");
  if (audit) {
    const AuditTally& a = t.audit;
    s += "qnprice: audit: " + std::to_string(a.over_paid) + " over-paid by " + a.over_total.to_string() +
         " in total, " + std::to_string(a.under_paid) + " under-paid by " + a.under_total.to_string() +
         " in total, " + std::to_string(a.exactly_paid) + " paid exactly, " + std::to_string(a.not_priced) +
         " not priced, " + std::to_string(a.no_amount) + " without a paid amount\n";
  }
  return s;
}

}  // namespace qn::batch
