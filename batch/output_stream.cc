/*
 * Sends bytes straight to a descriptor, either standard output or a temporary file that commit()
 * syncs, closes and renames. For a file, open_file() starts a second thread that syncs when
 * write() asks for it; the two share the request flags under flush_mutex_. A failure is recorded
 * by fail(), and abandon() then stops the thread and removes the temporary file.
 */
#include "batch/output_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace qn::batch {
namespace {

// The temporary file of the run, for the signal handler (which may only
// read it); empty when there is none.
char temporary_for_signals[4096];

void on_stop_signal(int sig) {
  if (temporary_for_signals[0] != '\0') unlink(temporary_for_signals);
  // With the default action back, raising the signal again ends the process as stopped by that
  // signal.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void note_temporary(const std::string& path) {
  if (path.size() < sizeof temporary_for_signals) {
    std::memcpy(temporary_for_signals, path.c_str(), path.size() + 1);
  }
}

void forget_temporary() { temporary_for_signals[0] = '\0'; }

}  // namespace

void remove_temporary_file_on_signals() {
  struct sigaction action {};
  action.sa_handler = on_stop_signal;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
}

OutputStream::OutputStream() = default;

OutputStream::~OutputStream() { abandon(); }

bool OutputStream::fail(const std::string& what) {
  // Keeps the first reason only, and reads errno, so it must run before another call can change
  // it.
  if (error_.empty()) error_ = what + ": " + std::strerror(errno);
  failed_.store(true, std::memory_order_release);
  return false;
}

bool OutputStream::open_file(const std::string& path) {
  path_ = path;
  std::size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) {
    errno = EISDIR;
    return fail("cannot write " + path);
  }
  // For "out/a.csv" this gives "out/.a.csv.qnprice-" and six filled-in characters; the same folder
  // keeps the rename within one file system.
  temporary_ = folder + "." + name + ".qnprice-XXXXXX";
  int fd = mkostemp(temporary_.data(), O_CLOEXEC);
  if (fd < 0) {
    temporary_.clear();
    return fail("cannot write " + path);
  }
  note_temporary(temporary_);
  // The file gets the permissions a new file of the user gets, not the
  // owner-only ones of a temporary file.
  mode_t mask = umask(0);
  // The mask can only be read by setting it, so it is put back at once; a mask of 022 gives the
  // file mode 0644.
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  fd_ = fd;
  flusher_ = std::thread([this] { flush_as_written(); });
  return true;
}

void OutputStream::flush_as_written() {
  std::unique_lock<std::mutex> lock(flush_mutex_);
  for (;;) {
    flush_wanted_.wait(lock, [this] { return flush_asked_ || stop_flusher_; });
    if (stop_flusher_) return;
    // Cleared before the sync, so a request made while it runs leads to another one.
    flush_asked_ = false;
    lock.unlock();
    int failed = fdatasync(fd_) != 0 && errno != EINVAL ? errno : 0;
    lock.lock();
    if (failed != 0 && flush_errno_ == 0) flush_errno_ = failed;
  }
}

void OutputStream::stop_flushing() {
  // Nothing to stop for standard output or after an earlier call, so commit() may be followed by
  // abandon().
  if (!flusher_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(flush_mutex_);
    stop_flusher_ = true;
  }
  flush_wanted_.notify_one();
  flusher_.join();
}

bool OutputStream::write(std::string_view bytes) {
  if (!good()) return false;
  written_ += bytes.size();
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      // An interrupted call is repeated, and a short write goes on from where it stopped.
      if (errno == EINTR) continue;
      return fail(temporary_.empty() ? "cannot write the standard output" : "cannot write " + path_);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (flusher_.joinable() && written_ - flush_asked_at_ >= flush_step) {
    flush_asked_at_ = written_;
    {
      std::lock_guard<std::mutex> lock(flush_mutex_);
      flush_asked_ = true;
    }
    flush_wanted_.notify_one();
  }
  return true;
}

bool OutputStream::flush() { return good(); }

bool OutputStream::commit() {
  if (temporary_.empty()) return good();
  if (!good()) {
    abandon();
    return false;
  }
  stop_flushing();
  // Readable without the lock now that the thread is joined. A later fsync may not report the same
  // error again, so this one is checked first.
  if (flush_errno_ != 0) {
    errno = flush_errno_;
    fail("cannot write " + path_);
    abandon();
    return false;
  }
  if (fsync(fd_) != 0 && errno != EINVAL) {
    fail("cannot write " + path_);
    abandon();
    return false;
  }
  int fd = fd_;
  // Cleared before the close, so abandon() does not close the descriptor a second time.
  fd_ = -1;
  if (close(fd) != 0) {
    fail("cannot write " + path_);
    abandon();
    return false;
  }
  if (rename(temporary_.c_str(), path_.c_str()) != 0) {
    fail("cannot write " + path_);
    abandon();
    return false;
  }
  // An empty name tells the destructor's abandon() to leave the renamed file alone.
  temporary_.clear();
  forget_temporary();
  return true;
}

void OutputStream::abandon() {
  stop_flushing();
  if (temporary_.empty()) return;
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  unlink(temporary_.c_str());
  temporary_.clear();
  forget_temporary();
}

}  // namespace qn::batch
