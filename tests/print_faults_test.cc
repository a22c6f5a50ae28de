// Printing under faults, through the real layers: the print sequence with
// the real print file and working folder in a home folder of the test's own
// and the CUPS print service, against a private scheduler of its own
// ("faults", started by the fixture of platform_cups.cmake) reached through
// a relay of ours (tests/cups_relay) that passes, cuts or trickles.  Each
// case says what the user is shown, whether a job reached the printer, and
// that no job is left in the queue.

#include <cups/cups.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "cups_test_servers.h"
#include "platform/cups_print_service.h"
#include "platform/posix_file_system.h"
#include "platform/posix_record_file.h"
#include "platform_temp_home.h"
#include "printout/print_sequence.h"
#include "printout_fakes.h"
#include "records/bill_record.h"
#include "records/screen_data_block.h"

namespace qn::printout {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::testing::read_file;
using platform::testing::TempHome;
using platform::testing::write_file;

constexpr auto call_bound = 3s;

std::optional<fs::path> scheduler_dir() { return qn::testing::cups_server_dir("faults"); }

// A relay of tests/cups_relay between the print service and the scheduler,
// ended with the test.
class Relay {
 public:
  Relay(const fs::path& listen, const fs::path& upstream, const std::string& mode,
        const std::string& arg) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      close(out[0]);
      close(out[1]);
      std::string l = listen.string(), u = upstream.string();
      if (arg.empty())
        execl(QN_CUPS_RELAY, QN_CUPS_RELAY, l.c_str(), u.c_str(), mode.c_str(), nullptr);
      else
        execl(QN_CUPS_RELAY, QN_CUPS_RELAY, l.c_str(), u.c_str(), mode.c_str(), arg.c_str(), nullptr);
      _exit(127);
    }
    close(out[1]);
    pollfd p{out[0], POLLIN, 0};
    char ready[6] = {};
    ready_ = poll(&p, 1, 10000) == 1 && read(out[0], ready, 5) == 5 && std::string(ready) == "ready";
    close(out[0]);
  }
  ~Relay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool ready() const { return ready_; }

 private:
  pid_t pid_ = -1;
  bool ready_ = false;
};

// The jobs the scheduler has not finished with (a job waiting for a
// document that never comes stays among them); -1 when it cannot be asked.
int unfinished_jobs(const fs::path& sock) {
  http_t* http = httpConnect2(sock.c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
  if (http == nullptr) return -1;
  cups_job_t* jobs = nullptr;
  int n = cupsGetJobs2(http, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
  cupsFreeJobs(n, jobs);
  httpClose(http);
  return n;
}

std::set<fs::path> captured(const fs::path& dir) {
  std::set<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir / "jobs"))
    if (entry.path().filename().string().rfind("job-", 0) == 0) found.insert(entry.path());
  return found;
}

// What one case sets up around a print.
struct Scene {
  TempHome& home;
  platform::PosixFileSystem& other_copy;  // a second copy of the program
};

struct Fault {
  const char* what;
  const char* relay;  // relay mode, or nullptr for no scheduler at all
  const char* relay_arg;
  std::function<void(Scene&)> arrange;
  const char* code;  // nullptr: no message, and the job is printed
  const char* text;
  std::function<void(Scene&)> check_after;
};

TEST(PrintFaults, EachFaultGivesItsMessageAndLeavesNoJobBehind) {
  std::optional<fs::path> dir = scheduler_dir();
  if (!dir) GTEST_SKIP() << "private print server not running (cupsd not installed?)";
  const fs::path upstream = *dir / "sock";
  const fs::path elsewhere_file = "elsewhere/PRNTFILE.DAT";

  const Fault faults[] = {
      {"nothing wrong", "pass", "", [](Scene&) {}, nullptr, nullptr, [](Scene&) {}},
      {"the connection cut while the document is sent", "cut-at", "Payment Calculations",
       [](Scene&) {}, "11", "Write failure.", [](Scene&) {}},
      {"a scheduler that answers one byte at a time", "trickle", "100", [](Scene&) {}, "07",
       "Print job aborted. No job sent to printer spool.", [](Scene&) {}},
      {"no scheduler", nullptr, "", [](Scene&) {}, "01", "Could not open printer device.",
       [](Scene&) {}},
      {"the working folder replaced by a link", "pass", "",
       [&](Scene& s) {
         fs::create_directory(s.home.path() / "elsewhere");
         fs::remove_all(s.home.folder());
         fs::create_symlink(s.home.path() / "elsewhere", s.home.folder());
       },
       "37", "File access denied.",
       [&](Scene& s) { EXPECT_FALSE(fs::exists(s.home.path() / elsewhere_file)); }},
      {"a working folder others may write", "pass", "",
       [](Scene& s) { ASSERT_EQ(chmod(s.home.folder().c_str(), 0777), 0); }, nullptr, nullptr,
       [](Scene& s) {
         struct stat st {};
         ASSERT_EQ(stat(s.home.folder().c_str(), &st), 0);
         EXPECT_EQ(st.st_mode & 07777, 0700u);
       }},
      {"a second name planted on the print file", "pass", "",
       [](Scene& s) {
         write_file(s.home.print_file(), "planted\n");
         ASSERT_EQ(chmod(s.home.print_file().c_str(), 0666), 0);
         ASSERT_EQ(link(s.home.print_file().c_str(), (s.home.path() / "reader").c_str()), 0);
       },
       nullptr, nullptr,
       [](Scene& s) {
         EXPECT_EQ(read_file(s.home.path() / "reader"), "planted\n");
         struct stat st {};
         ASSERT_EQ(stat(s.home.print_file().c_str(), &st), 0);
         EXPECT_EQ(st.st_mode & 07777, 0600u);
         EXPECT_EQ(st.st_nlink, 1u);
       }},
      {"a pipe with a reader at the print file", "pass", "",
       [](Scene& s) { ASSERT_EQ(mkfifo(s.home.print_file().c_str(), 0600), 0); }, "05",
       "Illegal device specified.", [](Scene&) {}},
      {"the print file held by another copy", "pass", "",
       [](Scene& s) {
         ASSERT_EQ(s.other_copy.lock_print_file(platform::testing::print_file_name), platform::file_ok);
       },
       "65", "File locked.", [](Scene& s) { s.other_copy.unlock_print_file(); }},
  };

  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    TempHome home;
    ASSERT_TRUE(home.ok());
    platform::PosixFileSystem other_copy(home.drives(), 300ms);
    Scene setup{home, other_copy};
    platform::PosixRecordFile file(home.drives());
    platform::PosixFileSystem folders(home.drives(), 300ms);
    platform::CupsPrintService service(home.drives(), 2s, 2s, call_bound);
    qn::testing::FixedClock clock;
    PrintSequence sequence(file, folders, service, clock);
    ScreenDataBlock screen{};
    BillRecord bill{};
    scr::clear(screen.data());
    put_text(screen.data(), scr::cond_code, "NA");
    put_text(screen.data(), scr::patient_id, "FAULT-CASE");
    bill::clear(bill.data());
    sequence.start_up("20091120", "QN-01.5_M09.1");
    sequence.prepare_working_folder();

    const fs::path listen = home.path() / "relay.sock";
    std::optional<Relay> relay;
    if (f.relay != nullptr) {
      relay.emplace(listen, upstream, f.relay, f.relay_arg);
      ASSERT_TRUE(relay->ready()) << "the relay did not start";
    }
    cupsSetServer(listen.c_str());
    // With a reader the pipe would take the printout if it were written.
    int pipe_reader = -1;
    f.arrange(setup);
    if (fs::is_fifo(home.print_file())) pipe_reader = open(home.print_file().c_str(), O_RDONLY | O_NONBLOCK);

    std::set<fs::path> before = captured(*dir);
    auto started = std::chrono::steady_clock::now();
    sequence.print(screen.data(), bill.data());
    auto took = std::chrono::steady_clock::now() - started;
    cupsSetServer(nullptr);
    EXPECT_LT(took, call_bound + 1s);

    std::string flag(text(screen.data(), scr::msg_flag));
    if (f.code == nullptr) {
      EXPECT_EQ(flag, " ") << text(screen.data(), scr::msg_code) << " " << text(screen.data(), scr::msg_text);
      // The job is the print file, byte for byte.
      std::set<fs::path> after;
      for (int i = 0; i < 200 && (after = captured(*dir)).size() == before.size(); ++i)
        std::this_thread::sleep_for(50ms);
      ASSERT_EQ(after.size(), before.size() + 1) << "no job reached the printer";
      for (const fs::path& job : after) {
        if (!before.count(job)) {
          EXPECT_EQ(read_file(job), read_file(home.print_file()));
        }
      }
    } else {
      EXPECT_EQ(flag, "Y");
      EXPECT_EQ(text(screen.data(), scr::msg_code), f.code);
      std::string shown(text(screen.data(), scr::msg_text));
      EXPECT_EQ(shown.substr(0, shown.find_last_not_of(' ') + 1), f.text);
      std::this_thread::sleep_for(200ms);
      EXPECT_EQ(captured(*dir).size(), before.size()) << "a job reached the printer";
    }
    if (pipe_reader >= 0) {
      char byte;
      EXPECT_EQ(read(pipe_reader, &byte, 1), 0) << "the printout went to the pipe's reader";
      close(pipe_reader);
    }
    // Nothing waits in the queue: a job printed has finished, a half-made
    // one was cancelled.
    int unfinished = -1;
    for (int i = 0; i < 100 && (unfinished = unfinished_jobs(upstream)) != 0; ++i)
      std::this_thread::sleep_for(50ms);
    EXPECT_EQ(unfinished, 0) << "a job was left in the queue";
    f.check_after(setup);
    sequence.clean_up();
  }
}

}  // namespace
}  // namespace qn::printout
