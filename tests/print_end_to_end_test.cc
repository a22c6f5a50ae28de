// End-to-end printing through the real program QNHUB091 and the scripted
// screen layer: the program prices a keyed claim, writes the print file in
// its working folder and hands it to a private CUPS scheduler; what the
// scheduler received, the print file and the data blocks the screen layer
// logged are then compared.
//
// Each run is a child process running as the throwaway user that the fixture
// of print_end_to_end.cmake made, whose home is a test folder.  The program
// takes its working folder from $HOME, which the runs set to that folder,
// and from the user database when $HOME is unset.  The tests skip when they
// are not run as root (no throwaway user) and the printing ones when cupsd
// is absent.

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "records/field.h"
#include "records/screen_data_block.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qn::Field;
namespace scr = qn::scr;

constexpr const char* e2e_dir = QN_E2E_DIR;
constexpr auto program_deadline = 120s;
constexpr auto job_deadline = 60s;

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string field_of(const std::string& block, const Field& f) {
  if (block.size() < f.end()) return "<short block>";
  return block.substr(f.pos, f.width);
}

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// A claim of 2009 as keyed: hospital-based, CBSA 49740 (wage index 0.9807
// in 2009), age 65, 170 cm, 70 kg, training (condition code 73) on
// revenue code 821.  Worked out by hand from the release 9.1 rules:
//   CBSA part  (133.81 x 0.53711 x 0.9807 + 133.81 x 0.46289) x 1.00 = 132.4228..., 132.42
//   case mix   132.42 x 1.0000 x 0.9891 x 0.9116 x 1.000 x 1.1520  = 137.5468..., 137.55
//   payment    137.55 + the 20-dollar training add-on               = 157.55
const char* const keyed_claim =
    "set SCR-PROVIDER-TYPE \"Hospital Based\"\n"
    "set SCR-CBSA \"49740\"\n"
    "set SCR-THRU-DATE \"06152009\"\n"
    "set SCR-BIRTH-DATE \"03101944\"\n"
    "set SCR-HEIGHT \"17000\"\n"
    "set SCR-WEIGHT \"07000\"\n"
    "set SCR-COND-CODE \"73\"\n"
    "set SCR-REV-CODE \"821\"\n"
    "set SCR-PATIENT-ID \"E2E-PATIENT-1\"\n"
    "event CLAIM\n";

// What a run of the program left behind.
struct ProgramRun {
  int exit_status = -1;             // -1: it did not end by itself
  std::vector<std::string> blocks;  // data block at the start of each call
  std::string output;               // its standard output and error
};

class PrintEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (getuid() != 0)
      GTEST_SKIP() << "needs root: the program runs as a throwaway user whose home is a test folder";
    passwd* user = getpwnam(QN_E2E_USER);
    if (user == nullptr || home_ != user->pw_dir)
      GTEST_SKIP() << "no throwaway user " QN_E2E_USER " with home " << home_
                   << " (run through ctest, whose fixture print_e2e_setup makes it; useradd needed)";
    uid_ = user->pw_uid;
    gid_ = user->pw_gid;
    ASSERT_TRUE(fs::exists(program_)) << program_;
    for (const std::string& d : {home_, run_}) {
      fs::remove_all(d);
      ASSERT_TRUE(fs::create_directory(d)) << d;
      own(d);
    }
  }

  // The socket of the fixture's private scheduler NAME.
  static std::string scheduler(const char* name) {
    return std::string(e2e_dir) + "/cups/" + name + "/sock";
  }
  static bool have_cups() { return QN_E2E_WITH_CUPS != 0; }

  void own(const std::string& path) const {
    ASSERT_EQ(lchown(path.c_str(), uid_, gid_), 0) << path << ": " << std::strerror(errno);
  }

  // Starts the program as the throwaway user on `script`, reaching the
  // scheduler at `cups_server`, with $HOME set to the user's home (or
  // unset); `tag` names the files of this run, so that several can run at
  // once.  Answers its process id, or -1.
  pid_t start(const std::string& script, const std::string& cups_server, bool with_home = true,
              const std::string& tag = "") {
    std::string script_path = run_ + "/script" + tag + ".txt";
    std::string log_path = run_ + "/log" + tag + ".txt";
    std::string output_path = run_ + "/output" + tag + ".txt";
    write_file(script_path, script);
    write_file(log_path, "");
    own(log_path);

    // The caller's environment, with the settings of this run in place of
    // any it had; nothing here is read by the program itself.
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      std::string entry = *e;
      std::string name = entry.substr(0, entry.find('='));
      if (name == "HOME" || name == "CUPS_SERVER" || name == "PRINTER" || name == "LPDEST" ||
          name == "QN_DSGRUN_SCRIPT" || name == "QN_DSGRUN_LOG")
        continue;
      env.push_back(entry);
    }
    if (with_home) env.push_back("HOME=" + home_);
    env.push_back("CUPS_SERVER=" + cups_server);
    env.push_back("QN_DSGRUN_SCRIPT=" + script_path);
    env.push_back("QN_DSGRUN_LOG=" + log_path);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = program_;
    char* argv[] = {program.data(), nullptr};

    int out = ::open(output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (out < 0 || in < 0) {
      ADD_FAILURE() << "cannot open the run's output files";
      return -1;
    }
    uid_t uid = uid_;
    gid_t gid = gid_;
    const char* folder = run_.c_str();
    pid_t pid = fork();
    if (pid == 0) {
      // Only async-signal-safe calls between fork and exec.
      if (dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0 || chdir(folder) != 0 ||
          setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
        _exit(126);
      execve(program.c_str(), argv, envp.data());
      _exit(127);
    }
    ::close(out);
    ::close(in);
    if (pid < 0) ADD_FAILURE() << "fork: " << std::strerror(errno);
    return pid;
  }

  // Waits for the run `pid` started with `tag` to end (killing it after the
  // deadline) and reads what it left; `wait_status` gets the raw status.
  ProgramRun finish(pid_t pid, const std::string& tag = "", int* wait_status = nullptr) {
    ProgramRun result;
    if (pid <= 0) return result;
    int wstatus = 0;
    auto deadline = std::chrono::steady_clock::now() + program_deadline;
    pid_t done = 0;
    while ((done = waitpid(pid, &wstatus, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(10ms);
    if (done == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &wstatus, 0);
      ADD_FAILURE() << "the program did not end within " << program_deadline.count() << " s";
    } else if (WIFEXITED(wstatus)) {
      result.exit_status = WEXITSTATUS(wstatus);
    } else if (wait_status == nullptr) {
      ADD_FAILURE() << "the program ended by signal " << WTERMSIG(wstatus);
    }
    if (wait_status != nullptr) *wait_status = wstatus;

    std::ifstream log(run_ + "/log" + tag + ".txt", std::ios::binary);
    std::string line;
    while (std::getline(log, line)) result.blocks.push_back(line);
    result.output = read_file(run_ + "/output" + tag + ".txt");
    return result;
  }

  // Runs the program and waits for it to end.
  ProgramRun run(const std::string& script, const std::string& cups_server, bool with_home = true) {
    return finish(start(script, cups_server, with_home));
  }

  std::string work_folder() const { return home_ + "/QNHUBV091"; }
  std::string print_file() const { return work_folder() + "/PRNTFILE.DAT"; }

  const std::string home_ = std::string(e2e_dir) + "/home";
  const std::string run_ = std::string(e2e_dir) + "/run";
  const std::string program_ = std::string(e2e_dir) + "/program/QNHUB091";
  uid_t uid_ = 0;
  gid_t gid_ = 0;
};

// The job files the capture queue of a scheduler has written so far.
std::set<std::string> captured_jobs(const std::string& sock) {
  std::set<std::string> jobs;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fs::path(sock).parent_path() / "jobs", ec))
    if (entry.path().filename().string().rfind("job-", 0) == 0) jobs.insert(entry.path().string());
  return jobs;
}

// The line of `text` holding `label` at column `column` (counted from 1).
std::string line_labelled(const std::string& text, std::size_t column, const std::string& label) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line))
    if (line.size() >= column - 1 + label.size() && line.compare(column - 1, label.size(), label) == 0)
      return line;
  return {};
}

std::string columns(const std::string& line, std::size_t first, std::size_t last) {
  if (line.size() < last) return "<short line>";
  return line.substr(first - 1, last - first + 1);
}

TEST_F(PrintEndToEnd, PricedClaimPrintedOnThePrivateScheduler) {
  if (!have_cups()) GTEST_SKIP() << "cupsd is not installed (Debian package cups)";
  std::string sock = scheduler("default");
  ASSERT_TRUE(fs::exists(sock)) << "the fixture's scheduler is not running: " << sock;

  // A print file left by an earlier run, with a second name of the test's
  // own: the program never writes through the old file but makes the print
  // file anew, and deletes it at "EXIT"; the second name keeps the old file
  // as it was, content and permissions.
  fs::create_directory(work_folder());
  own(work_folder());
  const std::string earlier = std::string(20000, 'X') + "\n";
  write_file(print_file(), earlier);
  own(print_file());
  ASSERT_EQ(chmod(print_file().c_str(), 0640), 0);
  std::string kept = run_ + "/earlier-print-file";
  ASSERT_EQ(link(print_file().c_str(), kept.c_str()), 0) << std::strerror(errno);

  std::set<std::string> before = captured_jobs(sock);
  ProgramRun r = run(std::string(keyed_claim) + "event PRINT\nevent EXIT\n", sock);
  EXPECT_EQ(r.exit_status, 0) << r.output;
  ASSERT_EQ(r.blocks.size(), 3u) << r.output;
  ASSERT_EQ(field_of(r.blocks[1], scr::rtc), "00");
  ASSERT_EQ(field_of(r.blocks[1], scr::final_amt), "000015755");

  // The message area after the print: nothing to say.
  const std::string& printed = r.blocks[2];
  EXPECT_EQ(field_of(printed, scr::msg_file), padded("", 13));
  EXPECT_EQ(field_of(printed, scr::msg_code), "  ");
  EXPECT_EQ(field_of(printed, scr::msg_text), padded("", 69));
  EXPECT_EQ(field_of(printed, scr::msg_flag), " ");

  // Exactly one job reached the queue: the new printout.
  std::set<std::string> after;
  auto deadline = std::chrono::steady_clock::now() + job_deadline;
  while ((after = captured_jobs(sock)).size() == before.size() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(50ms);
  ASSERT_EQ(after.size(), before.size() + 1) << "no job reached the capture queue";
  std::string job;
  for (const std::string& j : after)
    if (before.count(j) == 0) job = read_file(j);
  const std::string& file = job;
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 71);
  EXPECT_EQ(file.find('X'), std::string::npos) << "the earlier print file was printed";
  EXPECT_EQ(read_file(kept), earlier);
  struct stat old_file {};
  ASSERT_EQ(stat(kept.c_str(), &old_file), 0);
  EXPECT_EQ(old_file.st_mode & 07777, 0640u);

  // The priced figures on paper: label (column, text), value (columns) and
  // the expected edited value.
  struct Printed {
    std::size_t label_column;
    const char* label;
    std::size_t first, last;
    const char* value;
  } figures[] = {
      {2, "Type:", 8, 21, "Hospital Based"},
      {70, "Through Date:", 84, 93, "06/15/2009"},
      {36, "Birthdate:", 47, 56, "03/10/1944"},
      {36, "Unique Patient ID:", 55, 67, "E2E-PATIENT-1"},
      {70, "Revenue Code:", 84, 87, "0821"},
      {2, "PPS Version Used for Calculations:", 38, 42, "C09.1"},
      {25, "CBSA Wage Rate", 17, 21, "100 %"},
      {25, "CBSA Wage Rate", 58, 66, "  $132.42"},
      {25, "PPS Wage Adjusted Rate", 58, 66, "  $132.42"},
      {12, "Age Factor", 41, 45, "1.000"},
      {12, "BSA Factor", 41, 46, "0.9891"},
      {12, "BMI Factor", 41, 46, "1.0000"},
      {12, "Drug Add-on Factor", 41, 46, "1.1520"},
      {12, "Budget Neutrality Factor", 41, 46, "0.9116"},
      {25, "Case Mix Factor Adjusted Rate", 58, 66, "  $137.55"},
      {25, "PPS Composite Rate", 58, 66, "  $157.55"},
  };
  for (const Printed& p : figures)
    EXPECT_EQ(columns(line_labelled(file, p.label_column, p.label), p.first, p.last), p.value) << p.label;
  EXPECT_EQ(columns(line_labelled(file, 12, field_of(printed, scr::train_line_1)), 61, 63), "$20");

  // "EXIT" deleted the print file and kept the folder.
  EXPECT_FALSE(fs::exists(fs::symlink_status(print_file())));
  EXPECT_TRUE(fs::is_directory(work_folder()));
}

// The printer message of a failed print, from the data block after "PRINT".
struct PrinterFailure {
  const char* scheduler;
  const char* code;
  const char* text;
};
void PrintTo(const PrinterFailure& f, std::ostream* os) { *os << f.scheduler; }

class PrinterFailureEndToEnd : public PrintEndToEnd,
                               public ::testing::WithParamInterface<PrinterFailure> {};

TEST_P(PrinterFailureEndToEnd, MessageInTheDataBlock) {
  if (!have_cups()) GTEST_SKIP() << "cupsd is not installed (Debian package cups)";
  std::string sock = scheduler(GetParam().scheduler);
  if (std::string(GetParam().scheduler) == "stopped") {
    // The fixture started it; stopped here (again, when the test is repeated).
    std::string stop = std::string("'" QN_E2E_CUPS_SCRIPT "' stop '") +
                       fs::path(sock).parent_path().string() + "'";
    ASSERT_EQ(std::system(stop.c_str()), 0) << stop;
    ASSERT_FALSE(fs::exists(sock));
  } else {
    ASSERT_TRUE(fs::exists(sock)) << "the fixture's scheduler is not running: " << sock;
  }

  ProgramRun r = run(std::string(keyed_claim) + "event PRINT\nevent EXIT\n", sock);
  EXPECT_EQ(r.exit_status, 0) << r.output;
  ASSERT_EQ(r.blocks.size(), 3u) << r.output;
  ASSERT_EQ(field_of(r.blocks[1], scr::rtc), "00");
  const std::string& printed = r.blocks[2];
  EXPECT_EQ(field_of(printed, scr::msg_code), GetParam().code);
  EXPECT_EQ(field_of(printed, scr::msg_text), padded(GetParam().text, 69));
  EXPECT_EQ(field_of(printed, scr::msg_flag), "Y");
  EXPECT_EQ(field_of(printed, scr::msg_file), padded("", 13));  // a printer message names no file
  EXPECT_FALSE(fs::exists(fs::symlink_status(print_file())));
  EXPECT_TRUE(fs::is_directory(work_folder()));
}

INSTANTIATE_TEST_SUITE_P(
    Schedulers, PrinterFailureEndToEnd,
    ::testing::Values(PrinterFailure{"stopped", "01", "Could not open printer device."},
                      PrinterFailure{"nodefault", "09", "No default printer found."}),
    [](const ::testing::TestParamInfo<PrinterFailure>& info) {
      return std::string(info.param.scheduler) == "stopped" ? "ServerStopped" : "NoDefaultDestination";
    });

TEST_F(PrintEndToEnd, WorkingFolderMadeAtTheFirstEventButNotAtAFirstExit) {
  std::string nowhere = run_ + "/no-scheduler/sock";

  ProgramRun exit_first = run("event EXIT\nevent HELP\n", nowhere);
  EXPECT_EQ(exit_first.exit_status, 0) << exit_first.output;
  EXPECT_EQ(exit_first.blocks.size(), 1u);
  EXPECT_FALSE(fs::exists(fs::symlink_status(work_folder())));

  // Without $HOME the user database names the home.
  ProgramRun help_first = run("event HELP\nevent EXIT\n", nowhere, false);
  EXPECT_EQ(help_first.exit_status, 0) << help_first.output;
  EXPECT_EQ(help_first.blocks.size(), 2u);
  struct stat st {};
  ASSERT_EQ(lstat(work_folder().c_str(), &st), 0) << "no working folder after the first event";
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_uid, uid_);
  EXPECT_FALSE(fs::exists(fs::symlink_status(print_file())));
}

TEST_F(PrintEndToEnd, LinkAtThePrintFileNameIsRefused) {
  // The link's target is the user's own and writable: a program following
  // the link would change it.
  std::string target = run_ + "/target.txt";
  const std::string original = "not a print file\n";
  write_file(target, original);
  own(target);
  ASSERT_EQ(chmod(target.c_str(), 0644), 0);
  fs::create_directory(work_folder());
  own(work_folder());
  fs::create_symlink(target, print_file());
  own(print_file());

  // No scheduler: a print that got past the file would show "01" instead.
  ProgramRun r = run(std::string(keyed_claim) + "event PRINT\nevent EXIT\n", run_ + "/no-scheduler/sock");
  EXPECT_EQ(r.exit_status, 0) << r.output;
  ASSERT_EQ(r.blocks.size(), 3u) << r.output;
  const std::string& printed = r.blocks[2];
  EXPECT_EQ(field_of(printed, scr::msg_file), "Print File   ");
  EXPECT_EQ(field_of(printed, scr::msg_code), "37");
  EXPECT_EQ(field_of(printed, scr::msg_text), padded("File access denied.", 69));
  EXPECT_EQ(field_of(printed, scr::msg_flag), "Y");

  EXPECT_EQ(read_file(target), original);
  struct stat st {};
  ASSERT_EQ(lstat(target.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

// The keyed claim for another patient.
std::string claim_of(const std::string& patient_id) {
  std::string claim = keyed_claim;
  const std::string ours = "E2E-PATIENT-1";
  claim.replace(claim.find(ours), ours.size(), patient_id);
  return claim;
}

TEST_F(PrintEndToEnd, TwoCopiesPrintingAtOnceEachSendTheirOwnPatient) {
  if (!have_cups()) GTEST_SKIP() << "cupsd is not installed (Debian package cups)";
  std::string sock = scheduler("default");
  ASSERT_TRUE(fs::exists(sock)) << "the fixture's scheduler is not running: " << sock;
  // The same user runs the program twice, both printing over and over into
  // the one working folder.
  const int prints = 30;
  const std::string patients[2] = {"PATIENT-AAAAA", "PATIENT-BBBBB"};
  std::set<std::string> before = captured_jobs(sock);
  pid_t pids[2];
  for (int i = 0; i < 2; ++i) {
    std::string script = claim_of(patients[i]);
    for (int p = 0; p < prints; ++p) script += "event PRINT\n";
    script += "event EXIT\n";
    pids[i] = start(script, sock, true, std::to_string(i));
  }
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(patients[i]);
    ProgramRun r = finish(pids[i], std::to_string(i));
    EXPECT_EQ(r.exit_status, 0) << r.output;
    ASSERT_EQ(r.blocks.size(), static_cast<std::size_t>(prints + 2)) << r.output;
    for (int p = 2; p < prints + 2; ++p)
      EXPECT_EQ(field_of(r.blocks[p], scr::msg_flag), " ")
          << field_of(r.blocks[p], scr::msg_code) << field_of(r.blocks[p], scr::msg_text);
  }

  // Every job is one whole printout of one patient, and each patient's
  // prints all arrived as that patient's.
  std::set<std::string> after;
  auto deadline = std::chrono::steady_clock::now() + job_deadline;
  while ((after = captured_jobs(sock)).size() < before.size() + 2 * prints &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(50ms);
  int of_patient[2] = {0, 0};
  for (const std::string& j : after) {
    if (before.count(j)) continue;
    std::string job = read_file(j);
    EXPECT_EQ(std::count(job.begin(), job.end(), '\n'), 71) << j;
    std::string id = columns(line_labelled(job, 36, "Unique Patient ID:"), 55, 67);
    for (int i = 0; i < 2; ++i)
      if (id == patients[i]) ++of_patient[i];
  }
  EXPECT_EQ(of_patient[0], prints);
  EXPECT_EQ(of_patient[1], prints);
  EXPECT_FALSE(fs::exists(fs::symlink_status(print_file())));
}

TEST_F(PrintEndToEnd, LogoutShutdownOrInterruptDuringAPrintDeleteThePrintFile) {
  // A scheduler that takes the connection and never answers holds the
  // program in its print, with the patient's printout written; then the
  // signal comes.
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    std::string sock = run_ + "/silent.sock";
    ::unlink(sock.c_str());
    int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    sock.copy(addr.sun_path, sizeof addr.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    ASSERT_EQ(chmod(sock.c_str(), 0777), 0);

    pid_t pid = start(std::string(keyed_claim) + "event PRINT\nevent EXIT\n", sock);
    pollfd p{listener, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 60000), 1) << "the program never reached the print service";
    int held = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    EXPECT_TRUE(fs::is_regular_file(print_file())) << "no print file while printing";
    kill(pid, sig);
    int wstatus = 0;
    finish(pid, "", &wstatus);
    EXPECT_TRUE(WIFSIGNALED(wstatus) && WTERMSIG(wstatus) == sig) << wstatus;
    EXPECT_FALSE(fs::exists(fs::symlink_status(print_file())));
    EXPECT_TRUE(fs::is_directory(work_folder()));
    if (held >= 0) ::close(held);
    ::close(listener);
  }
}

}  // namespace
