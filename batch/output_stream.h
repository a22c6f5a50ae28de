#pragma once
// Where the output goes: standard output, or a file written under a
// temporary name in the folder of its final name and renamed to it only when
// the run is complete, so no half file ever stands under that name.  A
// failed write is kept: later writes do nothing, and the reason is told.
//
// A file is on the disk before it is renamed.  So that the run does not end
// waiting for all of it, what is written is handed to the disk as the run
// goes on, on a thread of its own; the last flush then has only the rest.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace qn::batch {

class OutputStream {
 public:
  // Standard output.
  OutputStream();
  ~OutputStream();
  OutputStream(const OutputStream&) = delete;
  OutputStream& operator=(const OutputStream&) = delete;

  // A file: false with `error` when its temporary file cannot be made.
  bool open_file(const std::string& path);
  bool write(std::string_view bytes);
  // Everything written is with the system already (writes are not
  // buffered here); false once a write failed.
  bool flush();
  // Makes the file stand under its name (a no-op for standard output).
  bool commit();
  // Removes the temporary file (on any failure; also done by the destructor
  // when commit() was not reached).
  void abandon();

  // May be asked on any thread while another writes; the reason once the
  // writing is over.
  bool good() const { return !failed_.load(std::memory_order_acquire); }
  const std::string& error() const { return error_; }

 private:
  bool fail(const std::string& what);
  void flush_as_written();
  void stop_flushing();

  // The file is handed to the disk every so many bytes written.
  static constexpr std::size_t flush_step = 8 * 1024 * 1024;
  int fd_ = 1;
  std::size_t written_ = 0;
  std::size_t flush_asked_at_ = 0;
  std::string path_;
  std::string temporary_;
  std::string error_;
  std::atomic<bool> failed_{false};

  std::thread flusher_;
  std::mutex flush_mutex_;
  std::condition_variable flush_wanted_;
  bool flush_asked_ = false;
  bool stop_flusher_ = false;
  int flush_errno_ = 0;  // a failed flush, for the commit to report
};

// Removes the temporary file of the run if the process is stopped by a
// signal (interrupt, terminate, hang-up) before the file was committed.
void remove_temporary_file_on_signals();

}  // namespace qn::batch
