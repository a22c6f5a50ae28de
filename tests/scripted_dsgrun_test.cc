// The scripted screen layer itself: what it answers once its script is
// played, and that a program which never ends is stopped instead of
// logging for ever.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <fstream>
#include <string>

#include "platform/library_loader.h"
#include "records/dialog_control_block.h"
#include "records/field.h"
#include "records/screen_data_block.h"
#include "scratch_folder.h"

namespace qn {
namespace {

using Entry = int (*)(char*, char*);

class ScriptedLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch.ok());
    std::ofstream(scratch.file("script.txt")) << "event CLAIM\n";
    setenv("QN_DSGRUN_SCRIPT", scratch.file("script.txt").c_str(), 1);
    setenv("QN_DSGRUN_LOG", scratch.file("log.txt").c_str(), 1);
    std::string error;
    dsgrun = reinterpret_cast<Entry>(loader.entry("DSGRUN", &error));
    ASSERT_NE(dsgrun, nullptr) << error;
    dcb::prepare(control.data());  // a control block the layer has not seen: a new dialog
    screen.fill(' ');
  }
  void TearDown() override {
    unsetenv("QN_DSGRUN_SCRIPT");
    unsetenv("QN_DSGRUN_LOG");
  }

  // One call; the event it returned, or "error NNNN DDDD" for a dialog error.
  std::string call() {
    dsgrun(control.data(), screen.data());
    std::uint16_t code = dcb::error_code(control.data());
    if (code != 0)
      return "error " + std::to_string(code) + " " +
             std::string(control.data() + dcb::error_details_pos, 4);
    std::string event(text(screen.data(), scr::event));
    return event.substr(0, event.find_last_not_of(' ') + 1);
  }

  // What a program that never ends does; the layer must stop it (without a
  // core file).
  void keep_calling() {
    rlimit no_core{};
    setrlimit(RLIMIT_CORE, &no_core);
    for (int i = 0; i < 1000; ++i) call();
  }

  std::size_t log_lines() {
    std::ifstream in(scratch.file("log.txt"), std::ios::binary);
    std::size_t n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
  }

  qn::testing::ScratchFolder scratch{"qn-scripted-dsgrun"};
  platform::DirectoryLibraryLoader loader = platform::DirectoryLibraryLoader::in_folder(QN_SCRIPTED_DIR);
  Entry dsgrun = nullptr;
  DialogControlBlock control{};
  ScreenDataBlock screen{};
};

using ScriptedLayerDeathTest = ScriptedLayer;

// After its script the layer answers "EXIT" a few times, then a dialog
// error, and then stops the run; the log never grows past that.
TEST_F(ScriptedLayerDeathTest, ProgramThatNeverEndsIsStopped) {
  EXPECT_EQ(call(), "CLAIM");
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(call(), "EXIT") << "call " << i << " past the end";
  for (int i = 9; i <= 16; ++i) EXPECT_EQ(call(), "error 4 PAST") << "call " << i << " past the end";
  EXPECT_EQ(log_lines(), 17u);
  EXPECT_DEATH(keep_calling(), "called 17 times after the end of its script");
}

// A new dialog starts counting afresh.
TEST_F(ScriptedLayer, NewDialogPlaysTheScriptAgain) {
  EXPECT_EQ(call(), "CLAIM");
  for (int i = 1; i <= 12; ++i) call();
  dcb::prepare(control.data());
  EXPECT_EQ(call(), "CLAIM");
  EXPECT_EQ(call(), "EXIT");
  EXPECT_EQ(log_lines(), 2u);
}

}  // namespace
}  // namespace qn
