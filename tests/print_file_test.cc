// The print sequence with the real print file and working folder under a
// home folder of the test's own; only the print service is a double.

#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/drive_map.h"
#include "platform/posix_file_system.h"
#include "platform/posix_record_file.h"
#include "printout/print_sequence.h"
#include "printout_fakes.h"
#include "records/bill_record.h"
#include "records/screen_data_block.h"

namespace qn::printout {
namespace {

namespace fs = std::filesystem;

// A fresh folder standing for drive C:, removed with everything in it.
struct TempHome {
  TempHome() {
    std::string pattern = (fs::temp_directory_path() / "qn-print-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~TempHome() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
  fs::path path;
};

class PrintFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(home.path.empty());
    scr::clear(screen.data());
    put_text(screen.data(), scr::cond_code, "NA");
    bill::clear(bill.data());
    sequence.start_up("20091120", "QN-01.5_M09.1");
  }
  fs::path print_file() const { return home.path / "QNHUBV091" / "PRNTFILE.DAT"; }
  std::vector<std::string> lines_of_print_file() const {
    std::ifstream in(print_file(), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  bool message_shown() const { return text(screen.data(), scr::msg_flag) == "Y"; }

  TempHome home;  // first: the layers below map drive C: onto it
  platform::PosixRecordFile file{platform::DriveMap(home.path.string())};
  platform::PosixFileSystem folders{platform::DriveMap(home.path.string())};
  qn::testing::FakePrintService printer;
  qn::testing::FixedClock clock;
  PrintSequence sequence{file, folders, printer, clock};
  ScreenDataBlock screen{};
  BillRecord bill{};
};

TEST_F(PrintFileTest, PrintFileHoldsSeventyOneLinesAndGoesAtExit) {
  put_text(screen.data(), scr::patient_id, "LINE\nBREAK");
  sequence.prepare_working_folder();
  sequence.print(screen.data(), bill.data());
  sequence.print(screen.data(), bill.data());  // replaces, never appends
  EXPECT_FALSE(message_shown());
  ASSERT_EQ(printer.calls.size(), 2u);

  std::vector<std::string> lines = lines_of_print_file();
  ASSERT_EQ(lines.size(), 71u);
  int records = 0;
  for (const std::string& l : lines) {
    if (l.empty()) continue;
    ++records;
    EXPECT_EQ(l.size(), 100u);
  }
  EXPECT_EQ(records, 50);
  EXPECT_EQ(lines[0].substr(13, 43), "PRINT DATE: 11/20/2009     TIME: 10:30 A.M.");
  EXPECT_EQ(lines[17].substr(35, 32), "Unique Patient ID: LINE BREAK   ");

  sequence.clean_up();
  EXPECT_FALSE(fs::exists(print_file()));
  EXPECT_TRUE(fs::is_directory(home.path / "QNHUBV091"));
  sequence.close_files();
}

TEST_F(PrintFileTest, MissingFolderGivesAFileMessageAndNoPrint) {
  // The folder was never prepared, so the print file cannot be created.
  sequence.print(screen.data(), bill.data());
  EXPECT_TRUE(message_shown());
  EXPECT_EQ(text(screen.data(), scr::msg_file), "Print File   ");
  EXPECT_TRUE(printer.calls.empty());
  EXPECT_FALSE(file.is_open());
}

}  // namespace
}  // namespace qn::printout
