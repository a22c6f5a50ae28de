/*
 * Prints a generated report through CupsPrintService against private schedulers and checks the
 * return code and, for an accepted job, the captured bytes. The fixture builds a temporary home
 * holding the print file, and print_on points libcups at a given socket before it creates the
 * service. The failure tests use a missing or dead socket, or spoil the print file and the
 * arguments. The last test leaves the service out and feeds the same text and print options to the
 * CUPS filter to count pages.
 */
#include "platform/cups_print_service.h"

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "dead_socket.h"
#include "cups_test_servers.h"
#include "platform_temp_home.h"

namespace qn::platform {
namespace {

namespace fs = std::filesystem;
using testing::print_file_name;
using testing::read_file;
using testing::TempHome;
using testing::write_file;

constexpr const char* title = "PPS PAYMENT REPORT                 ";

// 71 lines as the print file holds them: 96 columns of text and 4 spaces.
std::string printout_text(bool fill_all_100 = false) {
  std::string text;
  for (int i = 1; i <= 71; ++i) {
    std::string line = "LINE " + std::to_string(i) + " ";
    while (line.size() < 96) line += static_cast<char>('A' + line.size() % 26);
    // Either way a line is 100 characters and a newline; the flag decides whether the last four
    // columns carry ink.
    line += fill_all_100 ? "WXYZ" : "    ";
    text += line + "\n";
  }
  return text;
}

std::optional<fs::path> server_dir(const char* which) { return qn::testing::cups_server_dir(which); }

class CupsPrintServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    ASSERT_TRUE(fs::create_directory(home.folder()));
    write_file(home.print_file(), printout_text());
    // Nothing of the user's own CUPS settings may pick the destination.
    setenv("HOME", home.path().c_str(), 1);
    // libcups takes a destination named in either variable ahead of the server's default, so a
    // value left in the shell would upset the tests that depend on that default.
    unsetenv("LPDEST");
    unsetenv("PRINTER");
  }
  // The server name is libcups state that outlives the service object; null puts the default back
  // so that it does not leak into later tests.
  void TearDown() override { cupsSetServer(nullptr); }

  std::int32_t print_on(const std::string& server,
                        std::chrono::milliseconds answer = std::chrono::seconds(30)) {
    cupsSetServer(server.c_str());
    CupsPrintService service(home.drives(), std::chrono::seconds(5), answer);
    return service.print_text_file(print_file_name, title, 4, 0);
  }

  TempHome home;
};

std::set<fs::path> captured_jobs(const fs::path& jobs) {
  std::set<fs::path> found;
  for (const auto& entry : fs::directory_iterator(jobs))
    if (entry.path().filename().string().rfind("job-", 0) == 0) found.insert(entry.path());
  return found;
}

TEST_F(CupsPrintServiceTest, AJobReachesTheDefaultQueueByteForByte) {
  std::optional<fs::path> dir = server_dir("default");
  if (!dir) GTEST_SKIP() << "private print server not running (cupsd not installed?)";
  // The scheduler outlives a single test, so earlier captures may still lie here; the new job is
  // found as the difference from this snapshot.
  std::set<fs::path> before = captured_jobs(*dir / "jobs");

  ASSERT_EQ(print_on((*dir / "sock").string()), 0);

  // The queue's backend copies the document once the scheduler runs the job.
  std::vector<fs::path> fresh;
  // Polls up to 300 times at 100 ms, about 30 seconds, and stops at the first round that finds a
  // new job.
  for (int i = 0; i < 300 && fresh.empty(); ++i) {
    for (const fs::path& p : captured_jobs(*dir / "jobs"))
      if (!before.count(p)) fresh.push_back(p);
    if (fresh.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_EQ(fresh.size(), 1u) << "no job captured in " << (*dir / "jobs");
  EXPECT_EQ(read_file(fresh.front()), printout_text());
}

TEST_F(CupsPrintServiceTest, NoDefaultDestinationIsNine) {
  std::optional<fs::path> dir = server_dir("nodefault");
  if (!dir) GTEST_SKIP() << "private print server not running (cupsd not installed?)";
  EXPECT_EQ(print_on((*dir / "sock").string()), 9);
}

TEST_F(CupsPrintServiceTest, AQueueRefusingJobsIsSeven) {
  std::optional<fs::path> dir = server_dir("rejecting");
  if (!dir) GTEST_SKIP() << "private print server not running (cupsd not installed?)";
  EXPECT_EQ(print_on((*dir / "sock").string()), 7);
  EXPECT_TRUE(captured_jobs(*dir / "jobs").empty());
}

using qn::testing::DeadSocket;

TEST_F(CupsPrintServiceTest, AStoppedOrSilentSchedulerIsUnreachable) {
  // Stopped and its socket removed.
  EXPECT_EQ(print_on((home.path() / "no-such-socket").string()), 1);
  // Stopped with its socket left behind.
  DeadSocket refused(home.path() / "refused.sock", false);
  // If the bind failed, print_on could still answer 1 for want of a socket, so the setup is
  // checked first.
  ASSERT_TRUE(refused.ok());
  EXPECT_EQ(print_on(refused.path()), 1);
  // Alive but never answering: the wait for an answer is bounded.
  DeadSocket silent(home.path() / "silent.sock", true);
  ASSERT_TRUE(silent.ok());
  EXPECT_EQ(print_on(silent.path(), std::chrono::milliseconds(500)), 1);
}

// A missing socket gives 1 in the test above, so 5 or 22 here shows that the refusal came before
// any attempt to connect.
TEST_F(CupsPrintServiceTest, AnUnfitFileOrNameIsRefusedBeforeTheScheduler) {
  // These are decided before any connection: the server named does not exist.
  const std::string nowhere = (home.path() / "no-such-socket").string();
  fs::remove(home.print_file());
  EXPECT_EQ(print_on(nowhere), 5) << "missing print file";

  const fs::path secret = home.path() / "secret.txt";
  write_file(secret, "not for the printer\n");
  // The link's target exists and can be read, so the refusal must come from the link itself.
  fs::create_symlink(secret, home.print_file());
  EXPECT_EQ(print_on(nowhere), 5) << "link planted at the print file";
  fs::remove(home.print_file());

  fs::create_directory(home.print_file());
  EXPECT_EQ(print_on(nowhere), 5) << "folder in place of the print file";
  fs::remove(home.print_file());

  const fs::path elsewhere = home.path() / "elsewhere";
  fs::rename(home.folder(), elsewhere);
  // The moved folder holds a complete print file, which leaves the linked folder as the reason for
  // the 5.
  write_file(elsewhere / "PRNTFILE.DAT", printout_text());
  fs::create_symlink(elsewhere, home.folder());
  EXPECT_EQ(print_on(nowhere), 5) << "link planted at the working folder";
  fs::remove(home.folder());
  fs::create_directory(home.folder());

  // A good print file is put back so that the 22s below come from the name or the title.
  write_file(home.print_file(), printout_text());
  cupsSetServer(nowhere.c_str());
  CupsPrintService service(home.drives());
  EXPECT_EQ(service.print_text_file("C:\\QNHUBV091\\..\\..\\etc\\passwd", title, 4, 0), 22);
  EXPECT_EQ(service.print_text_file("D:\\PRNTFILE.DAT", title, 4, 0), 22);
  EXPECT_EQ(service.print_text_file(print_file_name, "PPS\nPAYMENT", 4, 0), 22);
  EXPECT_EQ(service.print_text_file(print_file_name, "     ", 4, 0), 22);
}

// Renders `text` through CUPS's text filter to PDF on the given paper with
// the service's own options; answers pdfinfo's report, or nothing.
std::optional<std::string> render(const fs::path& work, const std::string& text,
                                  const std::string& page_size) {
  const char* ppd = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";
  if (!fs::exists("/usr/sbin/cupsfilter") || !fs::exists("/usr/bin/pdfinfo") || !fs::exists(ppd))
    return std::nullopt;
  const fs::path in = work / "printout.txt";
  const fs::path pdf = work / ("printout-" + page_size + ".pdf");
  const fs::path info = work / ("pdfinfo-" + page_size + ".txt");
  write_file(in, text);
  std::string command = std::string("/usr/sbin/cupsfilter -p ") + ppd + " -m application/pdf -i " +
                        report_document_format + " -o PageSize=" + page_size;
  for (const PrintOption& option : report_print_options())
    command += std::string(" -o ") + option.name + "=" + option.value;
  command += " '" + in.string() + "' > '" + pdf.string() + "' 2>/dev/null && /usr/bin/pdfinfo '" +
             pdf.string() + "' > '" + info.string() + "'";
  // A failed command gives an empty string, not nullopt: missing tools skip the test, but a filter
  // that breaks makes the searches in the report fail.
  if (std::system(command.c_str()) != 0) return std::string();
  return read_file(info);
}

TEST_F(CupsPrintServiceTest, ThePrintoutFitsOnOnePageOfLetterAndOfA4) {
  struct Case {
    const char* page_size;
    const char* size_line;
  };
  // Sizes are in points, 72 to the inch: Letter is 8.5 x 72 = 612 by 11 x 72 = 792.
  const Case cases[] = {{"Letter", "612 x 792 pts"}, {"A4", "595 x 842 pts"}};
  for (bool fill_all_100 : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.page_size) + (fill_all_100 ? ", 100 columns of text" : ""));
      std::optional<std::string> info = render(home.path(), printout_text(fill_all_100), c.page_size);
      if (!info) GTEST_SKIP() << "cupsfilter, pdfinfo or the generic PDF printer description missing";
      // Finding the paper size first proves that the PageSize option took effect, without which
      // the page count would say nothing about this paper.
      EXPECT_NE(info->find(c.size_line), std::string::npos) << *info;
      // The newline belongs to the match: it ties the count to exactly 1.
      EXPECT_NE(info->find("Pages:           1\n"), std::string::npos) << *info;
    }
  }
}

}  // namespace
}  // namespace qn::platform
