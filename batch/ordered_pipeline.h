#pragma once
// Prices batches of records on N threads and writes their output strictly in
// input order, so the output is the same for every N.  The records of the
// input are added one by one on the calling thread; a batch goes to the
// threads when it holds enough records or bytes.  The thread that finishes
// the batch at the front of the order writes it, and every finished batch
// behind it, so reading and writing go on side by side.  The batches under
// way are bounded in number and in bytes, so memory stays bounded whatever
// the input.  With one job everything runs on the calling thread.
//
// The `written` callback is called once per batch, in input order, one call
// at a time (on whichever thread wrote the batch): the tally and progress it
// keeps need no lock of their own, and are complete once flush() returns.
//
// flush() hands on the open batch and returns once everything added so far
// has been written and the output flushed: the caller does it before it
// waits for more input, so a program driving the tool through a pipe gets
// every answer before the tool waits.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "batch/batch.h"
#include "batch/output_stream.h"

namespace qn::batch {

class OrderedPipeline {
 public:
  using MakeWork = std::function<std::unique_ptr<BatchWork>()>;
  using Written = std::function<void(const RunTally&)>;

  OrderedPipeline(int jobs, MakeWork make_work, OutputStream& out, Written written);
  ~OrderedPipeline();
  OrderedPipeline(const OrderedPipeline&) = delete;
  OrderedPipeline& operator=(const OrderedPipeline&) = delete;

  void add(const SplitRecord& r);
  // Everything added so far written and flushed; false once a write failed.
  bool flush();
  // False once a write failed (the rest is priced but not written).
  bool good() const { return out_.good(); }

 private:
  void dispatch();
  // With the lock held: writes the finished batches at the front, unless
  // another thread is writing them already.
  void write_finished(std::unique_lock<std::mutex>& lock);
  void write(Batch& batch);
  // With the lock held (or with one job): a written batch kept for reuse,
  // and one to fill.
  void recycle(std::unique_ptr<Batch> batch);
  std::unique_ptr<Batch> take_spare();
  void worker();

  static constexpr std::size_t batch_records = 256;
  static constexpr std::size_t batch_bytes = 64 * 1024;
  // Enough batches under way that the threads keep busy while the batch at
  // the front is late (its thread put aside for a while by the system), as
  // far as the memory they hold allows: each batch counts its records' bytes
  // and the bytes its answer is expected to take, judged by the answers
  // written so far (at first eight times the records; JSON lines with the
  // explanation texts take some twenty-five).
  static constexpr std::size_t batches_per_job = 16;
  static constexpr std::size_t bytes_under_way = 16 * 1024 * 1024;
  static constexpr std::size_t spares_kept = 8;
  std::size_t expected_bytes(const Batch& batch) const;

  int jobs_;
  OutputStream& out_;
  Written written_;
  std::unique_ptr<BatchWork> inline_work_;  // with one job
  std::unique_ptr<Batch> open_;

  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable room_;  // a batch was written, or the writing stopped
  std::deque<Batch*> queue_;                       // waiting for a thread
  std::deque<std::unique_ptr<Batch>> under_way_;   // in input order, until written
  std::vector<std::unique_ptr<Batch>> spare_;
  std::size_t under_way_bytes_ = 0;
  // The bytes of the answers written so far, and of their records.
  std::size_t answers_written_ = 0;
  std::size_t records_written_ = 0;
  std::size_t max_under_way_ = 0;
  bool writing_ = false;
  bool stopping_ = false;
  MakeWork make_work_;
  std::vector<std::thread> threads_;
};

}  // namespace qn::batch
