// The default destination as the form learns it, from the private
// schedulers of the test fixture (scripts/cups-test-server.sh): "default"
// has the capture queue as default, "nodefault" has no default, "rejecting"
// has it as default but refusing jobs.  Schedulers that are gone or never
// answer stand for a print server in trouble.
#include "platform/printer_query.h"

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "dead_socket.h"
#include "cups_test_servers.h"

namespace qn::platform {
namespace {

namespace fs = std::filesystem;
using Answer = DefaultPrinter::Answer;

std::optional<fs::path> server_dir(const char* which) { return qn::testing::cups_server_dir(which); }

class PrinterQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qn-query-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    home_ = pattern;
    // Nothing of the user's own CUPS settings may pick the destination.
    setenv("HOME", home_.c_str(), 1);
    unsetenv("LPDEST");
    unsetenv("PRINTER");
  }
  void TearDown() override {
    cupsSetServer(nullptr);
    std::error_code ignored;
    fs::remove_all(home_, ignored);
  }
  DefaultPrinter query_on(const std::string& server) {
    cupsSetServer(server.c_str());
    return query_default_printer(std::chrono::milliseconds(500), std::chrono::milliseconds(500));
  }
  fs::path home_;
};

TEST_F(PrinterQueryTest, TheDefaultDestinationGivesItsNameAndState) {
  struct Case {
    const char* server;
    Answer answer;
    const char* name;
    bool accepting;
  };
  const Case cases[] = {
      {"default", Answer::answered, "capture", true},
      {"rejecting", Answer::answered, "capture", false},
      {"nodefault", Answer::no_default, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server);
    std::optional<fs::path> dir = server_dir(c.server);
    if (!dir) GTEST_SKIP() << "private print server not running (cupsd not installed?)";
    DefaultPrinter p = query_on((*dir / "sock").string());
    EXPECT_EQ(p.answer, c.answer);
    EXPECT_EQ(p.name, c.name);
    EXPECT_EQ(p.accepting_jobs, c.accepting);
    EXPECT_FALSE(p.stopped);
    // cupsreject without a reason leaves the scheduler's own words.
    EXPECT_EQ(p.state_message, c.accepting ? "" : "Rejecting Jobs");
  }
}

using qn::testing::DeadSocket;

TEST_F(PrinterQueryTest, AGoneOrSilentSchedulerIsUnreachable) {
  EXPECT_EQ(query_on((home_ / "no-such-socket").string()).answer, Answer::unreachable);
  DeadSocket refused(home_ / "refused.sock", false);
  ASSERT_TRUE(refused.ok());
  EXPECT_EQ(query_on(refused.path()).answer, Answer::unreachable);
  // Never answering: the query gives up after its answer timeout.
  DeadSocket silent(home_ / "silent.sock", true);
  ASSERT_TRUE(silent.ok());
  DefaultPrinter p = query_on(silent.path());
  EXPECT_EQ(p.answer, Answer::unreachable);
  EXPECT_EQ(p.name, "");
}

}  // namespace
}  // namespace qn::platform
