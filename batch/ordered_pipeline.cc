/*
 * Carries records from the calling thread through the workers to the output. add() fills the open
 * batch, dispatch() enters it in two lists, and write_finished() takes it out to be written. The
 * deque under_way_ owns a batch and fixes its place in the order, while queue_ only lends its
 * address to a worker. One mutex guards both lists, the spares and the byte counts, and it is
 * released during processing and writing.
 */
#include "batch/ordered_pipeline.h"

#include <algorithm>

namespace qn::batch {

OrderedPipeline::OrderedPipeline(int jobs, MakeWork make_work, OutputStream& out, Written written)
    : jobs_(std::max(1, jobs)), out_(out), written_(std::move(written)), make_work_(std::move(make_work)) {
  open_ = std::make_unique<Batch>();
  if (jobs_ == 1) {
    inline_work_ = make_work_();
    return;
  }
  // With 4 jobs the limit is 64, and dispatch() waits until fewer than that are under way.
  max_under_way_ = static_cast<std::size_t>(jobs_) * batches_per_job;
  for (int i = 0; i < jobs_; ++i) threads_.emplace_back([this] { worker(); });
}

OrderedPipeline::~OrderedPipeline() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  work_ready_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void OrderedPipeline::worker() {
  std::unique_ptr<BatchWork> work = make_work_();
  for (;;) {
    Batch* batch = nullptr;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      work_ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Stopping counts only once the queue is empty, so batches already handed on are still
      // processed.
      if (queue_.empty()) return;
      batch = queue_.front();
      queue_.pop_front();
    }
    // Runs without the lock: under_way_ keeps the batch alive until done is set.
    work->process(*batch);
    std::unique_lock<std::mutex> lock(mutex_);
    batch->done = true;
    write_finished(lock);
  }
}

void OrderedPipeline::write(Batch& batch) {
  out_.write(batch.output.view());
  if (written_) written_(batch.tally);
}

void OrderedPipeline::recycle(std::unique_ptr<Batch> batch) {
  // Kept for the next records only while few are kept and it is of the
  // usual size: a batch that held an enormous record gives its room back.
  if (spare_.size() >= spares_kept || batch->input.capacity() > 2 * batch_bytes ||
      batch->output.capacity() > 8 * batch_bytes)
    return;
  batch->clear();
  spare_.push_back(std::move(batch));
}

void OrderedPipeline::write_finished(std::unique_lock<std::mutex>& lock) {
  if (writing_) return;  // the thread writing will find this batch done
  writing_ = true;
  while (!under_way_.empty() && under_way_.front()->done) {
    std::unique_ptr<Batch> batch = std::move(under_way_.front());
    under_way_.pop_front();
    // Other workers may finish batches meanwhile; writing_ keeps them from writing out of turn,
    // and the loop looks at the front again under the lock.
    lock.unlock();
    write(*batch);
    lock.lock();
    // Takes off exactly what dispatch() added, since a fresh estimate could differ by now.
    under_way_bytes_ -= batch->counted_bytes;
    answers_written_ += batch->output.size();
    records_written_ += batch->input.size();
    recycle(std::move(batch));
    room_.notify_all();
  }
  writing_ = false;
  // flush() also waits for writing_ to fall, which happens after the last batch's own notice.
  room_.notify_all();
}

void OrderedPipeline::add(const SplitRecord& r) {
  open_->add(r);
  if (open_->records.size() >= batch_records || open_->input.size() >= batch_bytes) dispatch();
}

void OrderedPipeline::dispatch() {
  if (open_->records.empty()) return;
  std::unique_ptr<Batch> batch = std::move(open_);
  if (jobs_ == 1) {
    inline_work_->process(*batch);
    write(*batch);
    recycle(std::move(batch));
    open_ = take_spare();
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  batch->counted_bytes = expected_bytes(*batch);
  under_way_bytes_ += batch->counted_bytes;
  queue_.push_back(batch.get());
  under_way_.push_back(std::move(batch));
  work_ready_.notify_one();
  // Wait while too much is under way.
  room_.wait(lock, [this] { return under_way_.size() < max_under_way_ && under_way_bytes_ <= bytes_under_way; });
  open_ = take_spare();
}

std::size_t OrderedPipeline::expected_bytes(const Batch& batch) const {
  const std::size_t in = batch.input.size();
  // Answers to records so far, rounded up, or eight times at first.
  const std::size_t per_record_byte =
      records_written_ == 0 ? 8 : (answers_written_ + records_written_ - 1) / records_written_;
  // With 2500 answer bytes for 1000 record bytes the factor is 3, so a batch of 1000 bytes counts
  // as 4000; before the first write it counts as 9000.
  return in + in * per_record_byte;
}

std::unique_ptr<Batch> OrderedPipeline::take_spare() {
  if (spare_.empty()) return std::make_unique<Batch>();
  std::unique_ptr<Batch> batch = std::move(spare_.back());
  spare_.pop_back();
  return batch;
}

bool OrderedPipeline::flush() {
  dispatch();
  if (jobs_ > 1) {
    std::unique_lock<std::mutex> lock(mutex_);
    room_.wait(lock, [this] { return under_way_.empty() && !writing_; });
  }
  return out_.flush();
}

}  // namespace qn::batch
