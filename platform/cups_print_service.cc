#include "platform/cups_print_service.h"

#include <cups/cups.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>

#include "platform/below_home.h"
#include "platform/cups_connection.h"
#include "platform/descriptor.h"

namespace qn::platform {
namespace {

// What became of a print, and the status of the printer message table the
// program is given for it.  This is the one table of outcomes.
enum class Outcome {
  handed_over,         // the scheduler took the whole document
  server_unreachable,  // no connection to the scheduler, or it stopped answering
  destination_gone,    // the default destination vanished before the job was made
  no_memory,           // an allocation failed
  file_unreadable,     // the print file is missing, not a plain file, a link, or unreadable
  spool_full,          // the scheduler refused the document as too large to spool
  job_refused,         // the scheduler refused or cancelled the job (stopped queue,
                       // not accepting, not allowed, needs a password)
  no_default,          // no default destination is set
  write_failed,        // the connection broke while the document was being sent, or
                       // before the scheduler answered it
  timed_out,           // the call ran past its bound; a half-made job was cancelled
  bad_parameter,       // the file name is not a fixed name on C:, or the title is unfit
  internal,            // anything else the scheduler answers
};

struct OutcomeStatus {
  Outcome outcome;
  std::int32_t status;  // text in the printer message table
};

constexpr OutcomeStatus outcome_table[] = {
    {Outcome::handed_over, 0},         // "Success."
    {Outcome::server_unreachable, 1},  // "Could not open printer device."
    {Outcome::destination_gone, 3},    // "No printer device associated with specified handle."
    {Outcome::no_memory, 4},           // "Out of memory while printing."
    {Outcome::file_unreadable, 5},     // "Failed to open print file."
    {Outcome::spool_full, 6},          // "Disk full while spooling file."
    {Outcome::job_refused, 7},         // "Print job aborted. No job sent to printer spool."
    {Outcome::timed_out, 7},
    {Outcome::no_default, 9},          // "No default printer found."
    {Outcome::write_failed, 11},       // "Write failure."
    {Outcome::bad_parameter, 22},      // "Bad parameter."
    {Outcome::internal, 23},           // "Internal error."
};

std::int32_t status_of(Outcome outcome) {
  for (const OutcomeStatus& row : outcome_table)
    if (row.outcome == outcome) return row.status;
  return 23;
}

// The outcome of a scheduler answer that is not success.
Outcome outcome_of(ipp_status_t answer, http_t* http) {
  if (answer <= IPP_STATUS_OK_EVENTS_COMPLETE) return Outcome::handed_over;
  switch (answer) {
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
      return Outcome::server_unreachable;
    case IPP_STATUS_ERROR_NOT_FOUND:
      return Outcome::destination_gone;
    case IPP_STATUS_ERROR_REQUEST_ENTITY:
      return Outcome::spool_full;
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_POSSIBLE:
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
    case IPP_STATUS_ERROR_BUSY:
    case IPP_STATUS_ERROR_JOB_CANCELED:
    case IPP_STATUS_ERROR_TOO_MANY_JOBS:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
    case IPP_STATUS_ERROR_CUPS_PKI:
    case IPP_STATUS_ERROR_CUPS_UPGRADE_REQUIRED:
      return Outcome::job_refused;
    default:
      break;
  }
  // A request that failed on a broken or silent connection.
  if (http != nullptr && httpError(http) != 0) return Outcome::server_unreachable;
  return Outcome::internal;
}

class Options {
 public:
  ~Options() { cupsFreeOptions(count_, options_); }
  bool add(const char* name, const char* value) {
    int before = count_;
    count_ = cupsAddOption(name, value, count_, &options_);
    return count_ > before;
  }
  int count() const { return count_; }
  cups_option_t* get() const { return options_; }

 private:
  int count_ = 0;
  cups_option_t* options_ = nullptr;
};

// The document title as sent: trailing spaces dropped; empty when the title
// is too long for a job name or holds control characters.
std::optional<std::string> job_title(std::string_view title) {
  while (!title.empty() && title.back() == ' ') title.remove_suffix(1);
  if (title.empty() || title.size() > 255) return std::nullopt;
  for (char c : title) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return std::nullopt;
  }
  return std::string(title);
}

// The print file opened for reading: a plain file of the user's own,
// reached as below_home.h describes; -1 otherwise, with `out_of_memory` telling a
// failure for want of memory from a file that cannot be read.
int open_print_file(const DriveMap& drives, std::string_view path, bool& out_of_memory) {
  int fd = open_below_home(drives, path, O_RDONLY | O_NONBLOCK, 0);
  out_of_memory = fd < 0 && errno == ENOMEM;
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
    ::close(fd);
    return -1;
  }
  return fd;
}

constexpr PrintOption print_options[] = {
    // 13 characters an inch and 8 lines an inch put 96 columns in 7.4
    // inches and 71 lines in 8.9 inches.  The side margins leave room for
    // the full 100 characters of a record (the last four are spaces) even on
    // A4, so no line wraps onto a second line; the top and bottom margins
    // leave room for the 71 lines on Letter.
    {"cpi", "13"},
    {"lpi", "8"},
    {"page-left", "18"},
    {"page-right", "12"},
    {"page-top", "18"},
    {"page-bottom", "18"},
};

// Watches the whole print call: once its deadline has passed, the
// connection it watches is shut down, so that whatever libcups is waiting
// for (an answer trickling in, a write that never drains) fails at once.
// The watch holds a duplicate of the connection's descriptor, so it never
// touches a descriptor number that libcups may have closed and the system
// given to something else.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::steady_clock::time_point deadline) : deadline_(deadline) {
    thread_ = std::thread([this] { run(); });
  }
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    if (fd_ >= 0) ::close(fd_);
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  // Watches the connection whose descriptor is `fd` from now on.
  void watch(int fd) {
    std::lock_guard<std::mutex> lock(mutex_);
    int copy = fd >= 0 ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    if (fd_ >= 0) ::close(fd_);
    fd_ = copy;
    if (expired_ && fd_ >= 0) shutdown(fd_, SHUT_RDWR);
  }
  bool expired() const { return expired_.load(); }
  std::chrono::steady_clock::time_point deadline() const { return deadline_; }

 private:
  void run() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (wake_.wait_until(lock, deadline_, [this] { return stopping_; })) return;
    expired_ = true;
    if (fd_ >= 0) shutdown(fd_, SHUT_RDWR);
  }

  std::chrono::steady_clock::time_point deadline_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::atomic<bool> expired_{false};
  int fd_ = -1;
  std::thread thread_;
};

int milliseconds_until(std::chrono::steady_clock::time_point deadline,
                       std::chrono::milliseconds at_most) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  if (left > at_most) left = at_most;
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// A connection to the scheduler whose every wait ends by the watchdog's
// deadline; null when none could be made in time.
cups::Connection connect_before(Watchdog& watchdog, std::chrono::milliseconds connect_timeout,
                                std::chrono::milliseconds answer_timeout) {
  cups::Connection http =
      cups::connect(milliseconds_until(watchdog.deadline(), connect_timeout), answer_timeout);
  if (http) watchdog.watch(httpGetFd(http.get()));
  return http;
}

// Cancels a job that was made but not completed, over a connection of its
// own (the one that made the job may be broken), within `deadline`.
void cancel_job(const char* destination, int job, std::chrono::steady_clock::time_point deadline,
                std::chrono::milliseconds connect_timeout) {
  Watchdog watchdog(deadline);
  auto http = connect_before(watchdog, connect_timeout, connect_timeout);
  if (http) cupsCancelJob2(http.get(), destination, job, 0);
}

// The job state the scheduler gave in its answer to the document; a job
// it has already cancelled or aborted was not printed.
bool job_ended_unprinted(ipp_t* answer) {
  ipp_attribute_t* state = ippFindAttribute(answer, "job-state", IPP_TAG_ENUM);
  if (state == nullptr) return false;
  int value = ippGetInteger(state, 0);
  return value == IPP_JSTATE_CANCELED || value == IPP_JSTATE_ABORTED;
}

struct Timing {
  std::chrono::milliseconds connect;
  std::chrono::milliseconds answer;
  std::chrono::steady_clock::time_point send_by;    // the document handed over by then
  std::chrono::steady_clock::time_point cancel_by;  // a half-made job cancelled by then
};

Outcome send(const DriveMap& drives, std::string_view path, std::string_view title,
             const Timing& timing) {
  std::optional<std::string> name = job_title(title);
  if (!name || !drives.native_path(path)) return Outcome::bad_parameter;

  bool out_of_memory = false;
  Descriptor file(open_print_file(drives, path, out_of_memory));
  if (file.get() < 0) return out_of_memory ? Outcome::no_memory : Outcome::file_unreadable;

  Watchdog watchdog(timing.send_by);
  auto late_or = [&](Outcome why) { return watchdog.expired() ? Outcome::timed_out : why; };
  // A connection of our own: without it "no default destination" and "no
  // scheduler" give the same answer.
  auto http = connect_before(watchdog, timing.connect, timing.answer);
  if (!http) return late_or(Outcome::server_unreachable);

  cups::Destination dest;
  cups::DefaultLookup lookup = cups::default_destination(http.get(), dest);
  watchdog.watch(httpGetFd(http.get()));
  if (lookup == cups::DefaultLookup::unreachable) return late_or(Outcome::server_unreachable);
  if (lookup == cups::DefaultLookup::no_default) return late_or(Outcome::no_default);

  Options options;
  for (const PrintOption& option : print_options)
    if (!options.add(option.name, option.value)) return Outcome::no_memory;

  int job = cupsCreateJob(http.get(), dest->name, name->c_str(), options.count(), options.get());
  watchdog.watch(httpGetFd(http.get()));
  if (job <= 0) {
    Outcome failed = outcome_of(cupsLastError(), http.get());
    return late_or(failed == Outcome::handed_over ? Outcome::internal : failed);
  }
  // From here on a failure leaves a job without its document in the queue:
  // it is cancelled before the failure is reported.
  auto abandon = [&](Outcome why) {
    why = late_or(why);
    http.reset();
    cancel_job(dest->name, job, timing.cancel_by, timing.connect);
    return why;
  };

  if (cupsStartDocument(http.get(), dest->name, job, name->c_str(), report_document_format, 1) !=
      HTTP_STATUS_CONTINUE)
    return abandon(Outcome::write_failed);

  char buffer[8192];
  for (;;) {
    ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return abandon(Outcome::file_unreadable);
    if (got == 0) break;
    if (cupsWriteRequestData(http.get(), buffer, static_cast<std::size_t>(got)) != HTTP_STATUS_CONTINUE ||
        watchdog.expired())
      return abandon(Outcome::write_failed);
  }

  // The scheduler's own answer to the document: without one nobody knows
  // whether the document arrived whole.
  std::string resource = std::string("/printers/") + dest->name;
  cups::IppMessage answer(cupsGetResponse(http.get(), resource.c_str()));
  if (!answer || watchdog.expired()) return abandon(Outcome::write_failed);
  Outcome outcome = outcome_of(ippGetStatusCode(answer.get()), http.get());
  if (outcome != Outcome::handed_over) return abandon(outcome);
  if (job_ended_unprinted(answer.get())) return Outcome::job_refused;
  return Outcome::handed_over;
}

}  // namespace

std::span<const PrintOption> report_print_options() { return print_options; }

std::int32_t CupsPrintService::print_text_file(std::string_view path, std::string_view title,
                                               int /*options*/, int /*window*/) {
  cups::IgnoreBrokenPipe no_sigpipe;
  auto start = std::chrono::steady_clock::now();
  // The last part of the bound is kept for cancelling a half-made job.
  Timing timing{connect_timeout_, answer_timeout_, start + call_timeout_ - call_timeout_ / 6,
                start + call_timeout_};
  try {
    return status_of(send(drives_, path, title, timing));
  } catch (const std::bad_alloc&) {
    return status_of(Outcome::no_memory);
  } catch (...) {
    // A thread of the watchdog that could not be started.
    return status_of(Outcome::internal);
  }
}

}  // namespace qn::platform
