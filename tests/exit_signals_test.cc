#include "platform/exit_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform_temp_home.h"

namespace qn::platform {
namespace {

namespace fs = std::filesystem;
using testing::print_file_name;
using testing::read_file;
using testing::TempHome;
using testing::write_file;

// Runs a child that installs the handlers (arming them when `armed`) and
// then receives `sig`; answers the signal it ended by, 0 when it did not end
// by one.
int child_ending_by(const TempHome& home, int sig, bool armed) {
  pid_t pid = fork();
  if (pid == 0) {
    if (!install_exit_signal_handlers(home.drives(), print_file_name)) _exit(3);
    if (armed) arm_exit_signal_removal();
    kill(getpid(), sig);
    _exit(4);  // the signal did not end the process
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

class ExitSignalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    ASSERT_TRUE(fs::create_directory(home.folder()));
  }
  TempHome home;
};

TEST_F(ExitSignalsTest, LogoutShutdownAndInterruptDeleteThePrintFileThenEndByTheSignal) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    write_file(home.print_file(), "the patient's printout");
    EXPECT_EQ(child_ending_by(home, sig, true), sig);
    EXPECT_FALSE(fs::exists(fs::symlink_status(home.print_file())));
    EXPECT_TRUE(fs::is_directory(home.folder()));
  }
}

TEST_F(ExitSignalsTest, NothingIsDeletedBeforeTheFolderIsPreparedOrThroughALink) {
  // Not armed: the folder was not prepared in this run.
  write_file(home.print_file(), "an earlier run's file");
  EXPECT_EQ(child_ending_by(home, SIGTERM, false), SIGTERM);
  EXPECT_EQ(read_file(home.print_file()), "an earlier run's file");

  // The working folder replaced by a link: the file it leads to stays.
  const fs::path elsewhere = home.path() / "elsewhere";
  fs::rename(home.folder(), elsewhere);
  fs::create_symlink(elsewhere, home.folder());
  EXPECT_EQ(child_ending_by(home, SIGTERM, true), SIGTERM);
  EXPECT_EQ(read_file(elsewhere / "PRNTFILE.DAT"), "an earlier run's file");
}

TEST_F(ExitSignalsTest, ASignalIgnoredAtStartStaysIgnored) {
  // As under nohup: the hang-up does not end the program.
  pid_t pid = fork();
  if (pid == 0) {
    signal(SIGHUP, SIG_IGN);
    install_exit_signal_handlers(home.drives(), print_file_name);
    arm_exit_signal_removal();
    kill(getpid(), SIGHUP);
    _exit(7);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

}  // namespace
}  // namespace qn::platform
