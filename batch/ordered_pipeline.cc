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
  max_under_way_ = static_cast<std::size_t>(jobs_) * 2;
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
      if (queue_.empty()) return;
      batch = queue_.front();
      queue_.pop_front();
    }
    work->process(*batch);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      batch->done = true;
    }
    batch_done_.notify_all();
  }
}

void OrderedPipeline::add(const SplitRecord& r) {
  open_->add(r);
  if (open_->records.size() >= batch_records || open_->input.size() >= batch_bytes) dispatch();
}

void OrderedPipeline::write_front() {
  std::unique_ptr<Batch> batch = std::move(under_way_.front());
  under_way_.pop_front();
  under_way_bytes_ -= batch->input.size();
  out_.write(batch->output.view());
  if (written_) written_(batch->tally);
  batch->clear();
  spare_.push_back(std::move(batch));
}

void OrderedPipeline::dispatch() {
  if (open_->records.empty()) return;
  std::unique_ptr<Batch> batch = std::move(open_);
  if (spare_.empty()) {
    open_ = std::make_unique<Batch>();
  } else {
    open_ = std::move(spare_.back());
    spare_.pop_back();
  }
  if (jobs_ == 1) {
    inline_work_->process(*batch);
    out_.write(batch->output.view());
    if (written_) written_(batch->tally);
    batch->clear();
    spare_.push_back(std::move(batch));
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    under_way_bytes_ += batch->input.size();
    queue_.push_back(batch.get());
    under_way_.push_back(std::move(batch));
  }
  work_ready_.notify_one();
  // Write what is done at the front; wait while too much is under way.
  for (;;) {
    std::unique_lock<std::mutex> lock(mutex_);
    bool full = under_way_.size() >= max_under_way_ || under_way_bytes_ > bytes_under_way;
    if (under_way_.empty()) return;
    if (!under_way_.front()->done) {
      if (!full) return;
      batch_done_.wait(lock, [this] { return under_way_.front()->done; });
    }
    lock.unlock();
    write_front();
  }
}

bool OrderedPipeline::flush() {
  dispatch();
  for (;;) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (under_way_.empty()) break;
    batch_done_.wait(lock, [this] { return under_way_.front()->done; });
    lock.unlock();
    write_front();
  }
  return out_.flush();
}

}  // namespace qn::batch
