/*
 * The read loop feeds bytes to a splitter, which calls a record sink for each record it cuts. The
 * sink takes the first CSV record as the header and passes the later ones to an ordered pipeline;
 * in records mode there is no header and the pipeline exists from the start. The pipeline writes
 * to the shared output and reports tallies back to the sink, which adds them to the run's total.
 * The output is committed only after a last flush with no failure noted, and is abandoned
 * otherwise.
 */
#include "batch/run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "batch/claim_columns.h"
#include "batch/claim_records.h"
#include "batch/claim_rows.h"
#include "batch/csv_fields.h"
#include "batch/ordered_pipeline.h"
#include "batch/output_stream.h"
#include "batch/progress.h"
#include "batch/record_splitter.h"
#include "batch/result_columns.h"

namespace qn::batch {
namespace {

// Returns the failure status so that a caller can report and leave in one statement.
int say(const std::string& line) {
  std::fprintf(stderr, "qnprice: %s\n", line.c_str());
  return exit_failed;
}

// True when a read of `fd` would not wait.
bool readable_now(int fd) {
  pollfd p{fd, POLLIN, 0};
  // The zero timeout makes poll return at once. A closed pipe also counts as readable, so the read
  // that follows sees the end of input; a failed poll counts as not readable and only causes a
  // flush.
  return poll(&p, 1, 0) > 0;
}

// Takes the records of the input: the header first (claim files), then
// every record into the pipeline.
class Records : public RecordSink {
 public:
  Records(const Options& o, platform::LibraryLoader& loader, platform::CalendarDate today,
          OutputStream& out, Progress& progress)
      : options_(o), loader_(loader), today_(today), out_(out), progress_(progress) {
    // Done in the body, when the members that the work and the tally callback use are already
    // initialised.
    if (o.records) start_pipeline([this] { return std::make_unique<ClaimRecords>(loader_); });
  }

  void record(const SplitRecord& r) override {
    // One piece of input can hold many records, so more may arrive after a bad header before the
    // read loop sees the error; they are dropped.
    if (!error_.empty()) return;
    if (pipeline_) {
      pipeline_->add(r);
      return;
    }
    header(r);
  }

  // The header row has been read and the rows are being priced.
  bool started() const { return pipeline_ != nullptr; }
  OrderedPipeline* pipeline() { return pipeline_.get(); }
  const std::string& error() const { return error_; }
  const RunTally& tally() const { return tally_; }
  // Read on the thread that writes, for the progress line.
  std::atomic<std::uint64_t> bytes_read{0};

 private:
  void start_pipeline(OrderedPipeline::MakeWork make) {
    pipeline_ = std::make_unique<OrderedPipeline>(options_.jobs, std::move(make), out_, [this](const RunTally& t) {
      tally_.add(t);
      // Relaxed order is enough because the count is only displayed and no other data depends on
      // it.
      progress_.update(tally_.rows, bytes_read.load(std::memory_order_relaxed));
    });
  }

  void header(const SplitRecord& r) {
    CsvFields fields;
    if (r.oversized || r.unterminated || !fields.read(r.bytes)) {
      error_ = "the header row of " + options_.input + " is not a well-formed CSV record";
      return;
    }
    std::string why;
    std::optional<ClaimColumns> columns = read_header(fields.values(), options_.paid, why);
    if (!columns) {
      error_ = options_.input + ": " + why;
      return;
    }
    // Moved into the member before its address goes into the setup: the workers keep that pointer,
    // and the local is gone when this method returns.
    columns_ = std::move(*columns);
    results_ = std::make_unique<ResultColumns>(options_.format, columns_.names, options_.explain,
                                               columns_.paid_column.has_value());
    std::string head;
    results_->header(head);
    // Written before the pipeline starts, so no row can come ahead of the header. For JSON lines
    // the text stays empty.
    out_.write(head);
    ClaimRowsSetup setup{&columns_, results_.get(), max_record_bytes};
    start_pipeline([this, setup] { return std::make_unique<ClaimRows>(setup, loader_, today_); });
  }

  const Options& options_;
  platform::LibraryLoader& loader_;
  platform::CalendarDate today_;
  OutputStream& out_;
  Progress& progress_;
  ClaimColumns columns_;
  std::unique_ptr<ResultColumns> results_;
  std::unique_ptr<OrderedPipeline> pipeline_;
  RunTally tally_;
  std::string error_;
};

platform::CalendarDate system_today() {
  platform::SystemClock clock;
  return clock.today();
}

}  // namespace

int run(const Options& o, platform::LibraryLoader& loader) {
  const bool from_stdin = o.input == "-";
  int fd = from_stdin ? 0 : open(o.input.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return say("cannot read " + o.input + ": " + std::strerror(errno));
  struct stat st {};
  bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  // Opening a directory for reading succeeds, so it is caught here rather than at the first read.
  if (!from_stdin && S_ISDIR(st.st_mode)) {
    close(fd);
    return say("cannot read " + o.input + ": " + std::strerror(EISDIR));
  }

  OutputStream out;
  if (!o.output.empty()) {
    remove_temporary_file_on_signals();
    if (!out.open_file(o.output)) {
      if (!from_stdin) close(fd);
      return say(out.error());
    }
  }

  // A size of 0 stands for an unknown total, as with a pipe.
  Progress progress(!o.quiet && isatty(2), regular ? static_cast<std::uint64_t>(st.st_size) : 0);
  Records records(o, loader, o.today ? *o.today : system_today(), out, progress);
  RecordSplitter splitter(o.records ? RecordSplitter::Mode::lines : RecordSplitter::Mode::csv, max_record_bytes);

  std::vector<char> buffer(1 << 20);
  bool first = true;
  std::string failure;
  for (;;) {
    // Answers for everything read go out before the tool waits for more.
    if (!regular && records.pipeline() && !readable_now(fd)) records.pipeline()->flush();
    ssize_t n = read(fd, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      failure = "cannot read " + o.input + ": " + std::strerror(errno);
      break;
    }
    if (n == 0) break;
    std::string_view data(buffer.data(), static_cast<std::size_t>(n));
    if (first && data.substr(0, 3) == "\xEF\xBB\xBF") data.remove_prefix(3);  // UTF-8 byte order mark
    first = false;
    // Counts the bytes as read, byte order mark included, so that the sum can reach the file size.
    records.bytes_read.fetch_add(static_cast<std::uint64_t>(n), std::memory_order_relaxed);
    splitter.feed(data, records);
    if (!records.error().empty() || !out.good()) break;
  }
  // Can itself deliver a record, even the header, so the sink's error is read only afterwards.
  if (failure.empty() && records.error().empty()) splitter.finish(records);
  if (failure.empty()) failure = records.error();
  // An empty claim file gives neither a record nor an error and is caught here; in records mode
  // empty input is accepted.
  if (failure.empty() && !o.records && !records.started()) failure = o.input + " has no header row";
  // Comes before the output is checked and the tally read, since writing the remaining answers can
  // still change both.
  if (records.pipeline()) records.pipeline()->flush();
  if (!from_stdin) close(fd);
  progress.finish();

  // An earlier read or header failure keeps its message; an output error is told only when there
  // is none.
  if (failure.empty() && !out.good()) failure = out.error();
  if (!failure.empty()) {
    out.abandon();
    return say(failure);
  }
  if (!out.commit()) return say(out.error());

  const RunTally& tally = records.tally();
  if (!o.quiet) std::fputs(closing_summary(tally, progress.seconds(), !o.paid.empty()).c_str(), stderr);
  return tally.input_errors > 0 ? exit_input_errors : exit_ok;
}

}  // namespace qn::batch
