/*
 * Runs the print sequence against doubles for the record file, the folders, the print service and
 * the clock, and checks what reaches them and what the screen's message area shows. A test sets
 * the answers the doubles give, prints, then reads back what they recorded. A good print goes
 * through lock, open, 50 writes, close, hand-over to the print service and unlock, and a failure
 * on the way keeps the printout from being sent. Doubles and screen block last for a whole test,
 * so an answer set for one print holds for the next until it is replaced.
 */
#include "printout/print_sequence.h"

#include <gtest/gtest.h>

#include <string>

#include "printout_fakes.h"
#include "records/bill_record.h"
#include "records/screen_data_block.h"

namespace qn::printout {
namespace {

using qn::testing::FakeFileSystem;
using qn::testing::FakePrintService;
using qn::testing::FakeRecordFile;
using qn::testing::FixedClock;

// The blank at the end is part of the expected value: lock, open, print service and delete are
// compared with this exact string.
const std::string print_file = "C:\\QNHUBV091\\PRNTFILE.DAT ";

// The sequence works on the doubles themselves, so a test can change an answer between two prints.
// They must stay declared before it, as it is built from them.
class PrintSequenceTest : public ::testing::Test {
 protected:
  // The date given here is the one printed: "20091120" comes out as 11/20/2009 in record 0. The
  // working folder is not prepared here, so a test that needs clean_up to delete must prepare it
  // first.
  void SetUp() override {
    scr::clear(screen.data());
    put_text(screen.data(), scr::cond_code, "NA");
    bill::clear(bill.data());
    sequence.start_up("20091120", "QN-01.5_M09.1");
  }
  void print() { sequence.print(screen.data(), bill.data()); }
  std::string msg_code() const { return std::string(text(screen.data(), scr::msg_code)); }
  // Cuts the padding of the 69-column field. For a blank field find_last_not_of gives npos, and
  // npos + 1 wraps to 0, so the result is an empty string.
  std::string msg_text() const {
    std::string t(text(screen.data(), scr::msg_text));
    return t.substr(0, t.find_last_not_of(' ') + 1);
  }
  std::string msg_file() const { return std::string(text(screen.data(), scr::msg_file)); }
  bool message_shown() const { return text(screen.data(), scr::msg_flag) == "Y"; }

  FakeRecordFile file;
  FakeFileSystem folders;
  FakePrintService printer;
  FixedClock clock;
  PrintSequence sequence{file, folders, printer, clock};
  ScreenDataBlock screen{};
  BillRecord bill{};
};

TEST_F(PrintSequenceTest, SuccessfulPrintWritesFiftyRecordsAndHandsThemOver) {
  sequence.prepare_working_folder();
  print();
  ASSERT_EQ(file.opened_paths, std::vector<std::string>{print_file});
  ASSERT_EQ(file.written.size(), 50u);
  for (std::size_t i = 0; i < 50; ++i) {
    EXPECT_EQ(file.written[i].record, sequence.printout().record(i));
    EXPECT_EQ(file.written[i].lines, print_order[i].advance);
  }
  // Date and time sit at fixed columns: "PRINT DATE: " starts at 13 and is 12 long, so the date
  // starts at 25; the time follows at 46.
  EXPECT_EQ(file.written[0].record.substr(25, 10), "11/20/2009");
  EXPECT_EQ(file.written[0].record.substr(46, 10), "10:30 A.M.");
  EXPECT_FALSE(file.is_open());
  ASSERT_EQ(printer.calls.size(), 1u);
  EXPECT_EQ(printer.calls[0].path, print_file);
  EXPECT_EQ(printer.calls[0].title, "PPS PAYMENT REPORT");
  EXPECT_EQ(printer.calls[0].options, 4);
  EXPECT_EQ(printer.calls[0].window, 0);
  EXPECT_FALSE(message_shown());
}

TEST_F(PrintSequenceTest, FailedOpenStopsEverything) {
  // The folder could not be made: the open fails with "file not found".
  folders.create_answer = 2;
  sequence.prepare_working_folder();
  // After a first byte of '9' the second is a number, shown in decimal: 13 becomes "13". Other
  // statuses, such as {'3', '0'}, are two characters shown as they are.
  file.open_answer = {'9', 13};
  print();
  EXPECT_TRUE(file.written.empty());
  EXPECT_EQ(file.writes_while_closed, 0);
  EXPECT_EQ(file.closes, 0);
  EXPECT_TRUE(printer.calls.empty());
  EXPECT_TRUE(message_shown());
  EXPECT_EQ(msg_file(), "Print File   ");
  EXPECT_EQ(msg_code(), "13");
  EXPECT_EQ(msg_text(), "File not found.");
}

TEST_F(PrintSequenceTest, AfterAFailedWriteNothingIsSentAndTheFirstFailureIsShown) {
  // The disk fills at record 7; later writes fail otherwise, and so does
  // the close: the cause stays on the screen, and the page with lines
  // missing never reaches the printer.
  file.write_answers[7] = {'9', 28};
  file.write_answers[8] = {'3', '0'};
  file.write_answers[30] = {'9', 24};
  file.close_answer = {'9', 24};
  printer.answer = 23;
  print();
  // A failed write does not end the loop; the remaining records are still offered to the file, and
  // the close still follows.
  EXPECT_EQ(file.written.size(), 50u);
  EXPECT_EQ(file.closes, 1);
  EXPECT_TRUE(printer.calls.empty());
  EXPECT_EQ(msg_file(), "Print File   ");
  EXPECT_EQ(msg_code(), "28");
  EXPECT_EQ(msg_text(), "No space on device.");
  // The status kept is the latest one, here from the close, while the screen keeps the first
  // failure, 28.
  EXPECT_EQ(sequence.file_status(), (platform::FileStatus{'9', 24}));
  EXPECT_EQ(folders.unlocks, 1);
  EXPECT_FALSE(folders.held);
}

TEST_F(PrintSequenceTest, ThePrintFileIsLockedFromWritingUntilItIsSent) {
  // Another copy of the program keeps it: nothing is written or sent.
  folders.lock_answer = {'9', 65};
  print();
  EXPECT_EQ(folders.locked, std::vector<std::string>{print_file});
  EXPECT_TRUE(file.opened_paths.empty());
  EXPECT_TRUE(printer.calls.empty());
  EXPECT_EQ(msg_file(), "Print File   ");
  EXPECT_EQ(msg_code(), "65");
  EXPECT_EQ(msg_text(), "File locked.");

  // Held while the print service runs, let go after every print, also one
  // that stopped at the open.
  folders.lock_answer = platform::file_ok;
  bool held_while_sending = false;
  // Runs inside the call to the print service, the one moment at which the lock can be seen still
  // held.
  printer.on_call = [&] { held_while_sending = folders.held; };
  print();
  EXPECT_TRUE(held_while_sending);
  EXPECT_FALSE(folders.held);
  file.open_answer = {'9', 37};
  print();
  EXPECT_FALSE(folders.held);
  // A refused lock is counted too: one refused, one for the good print, one for the print that
  // stopped at the open.
  EXPECT_EQ(folders.locked.size(), 3u);
}

TEST_F(PrintSequenceTest, EachPrintStartsWithAnEmptyMessageArea) {
  // A failure shown by an earlier print is gone after a good one, so it
  // cannot be taken for this print's outcome.
  printer.answer = 9;
  print();
  ASSERT_TRUE(message_shown());
  printer.answer = 0;
  print();
  EXPECT_EQ(text(screen.data(), scr::msg_file), std::string(13, ' '));
  EXPECT_EQ(text(screen.data(), scr::msg_code), "  ");
  EXPECT_EQ(text(screen.data(), scr::msg_text), std::string(69, ' '));
  EXPECT_EQ(text(screen.data(), scr::msg_flag), " ");
  // A boundary violation in this print has no earlier text to keep.
  put_text(screen.data(), scr::msg_code, "07");
  put_text(screen.data(), scr::msg_text, "Print job aborted. No job sent to printer spool.");
  // Status 34 raises the flag but brings no code or text of its own, so anything left from before
  // would show up here.
  file.write_answers[3] = {'3', '4'};
  print();
  EXPECT_TRUE(message_shown());
  EXPECT_EQ(msg_code(), "  ");
  EXPECT_EQ(msg_text(), "");
}

TEST_F(PrintSequenceTest, FailedCloseStopsBeforePrintingAndIsRetried) {
  file.close_answer = {'3', '0'};
  print();
  EXPECT_EQ(file.written.size(), 50u);
  EXPECT_TRUE(printer.calls.empty());
  EXPECT_EQ(msg_code(), "30");
  EXPECT_EQ(msg_text(), "An I/O error has been encountered.");
  // After a failed close the file still counts as open, which is what makes the later retry
  // possible.
  ASSERT_TRUE(file.is_open());

  // The file left open is closed before the next print opens it again, and
  // at program end.
  file.close_answer = platform::file_ok;
  print();
  EXPECT_EQ(file.opened_paths.size(), 2u);
  EXPECT_EQ(printer.calls.size(), 1u);
  // Set by hand to stand for a file still open at program end.
  file.open = true;
  sequence.close_files();
  EXPECT_FALSE(file.is_open());
}

// A first byte of '0' counts as success whatever the second byte says, so neither 05 nor 02 stops
// the print or shows a message.
TEST_F(PrintSequenceTest, SuccessWithInformationGoesOn) {
  file.open_answer = {'0', '5'};
  file.close_answer = {'0', '2'};
  print();
  EXPECT_EQ(file.written.size(), 50u);
  EXPECT_EQ(printer.calls.size(), 1u);
  EXPECT_FALSE(message_shown());
}

TEST_F(PrintSequenceTest, PrinterStatuses) {
  struct Case {
    int status;
    const char* code;  // nullptr: nothing shown
    const char* text;
  };
  const Case cases[] = {
      {0, nullptr, nullptr},
      {7, "07", "Print job aborted. No job sent to printer spool."},
      {24, "24", "User pressed Cancel on the printer setup dialog or on the font select"},
      {25, "25", "An internal print error has occured."},
      {1000, "??", "An internal print error has occured."},
  };
  for (const Case& c : cases) {
    scr::clear(screen.data());
    printer.answer = c.status;
    print();
    EXPECT_EQ(sequence.print_status(), c.status);
    if (c.code == nullptr) {
      EXPECT_FALSE(message_shown()) << c.status;
    } else {
      EXPECT_TRUE(message_shown()) << c.status;
      EXPECT_EQ(msg_code(), c.code) << c.status;
      EXPECT_EQ(msg_text(), c.text) << c.status;
    }
  }
}

TEST_F(PrintSequenceTest, FolderIsPreparedOnceAndCleanUpDeletesOnlyThen) {
  sequence.clean_up();  // "EXIT" as the first event
  EXPECT_TRUE(folders.created.empty());
  EXPECT_TRUE(folders.deleted.empty());

  folders.create_answer = 17;  // already there: simply used
  sequence.prepare_working_folder();
  sequence.prepare_working_folder();
  // One entry after two calls: the second does not reach the file system, even though the first
  // was answered with 17.
  EXPECT_EQ(folders.created, std::vector<std::string>{"C:\\QNHUBV091 "});
  EXPECT_EQ(sequence.call_status(), 17);

  folders.delete_answer = 2;  // no print file: stored, not shown
  sequence.clean_up();
  EXPECT_EQ(folders.deleted, std::vector<std::string>{print_file});
  EXPECT_EQ(sequence.call_status(), 2);
  EXPECT_FALSE(message_shown());
}

TEST_F(PrintSequenceTest, TwoPrintsDifferOnlyInTheTime) {
  sequence.prepare_working_folder();
  print();
  // A copy is needed, since after the next print the double holds that print's records.
  auto first = file.written;
  clock.time = {14, 45};
  print();
  ASSERT_EQ(file.written.size(), first.size());
  EXPECT_EQ(file.opened_paths, (std::vector<std::string>{print_file, print_file}));
  // Starts at 1 because record 0 carries the time and is compared separately below.
  for (std::size_t i = 1; i < first.size(); ++i) EXPECT_EQ(file.written[i].record, first[i].record);
  std::string expected_first = first[0].record;
  // 14:45 prints as " 2:45 P.M.", with a blank for the missing hour digit. Replacing the 7
  // characters "10:30 A" is enough, as ".M." stays the same.
  expected_first.replace(46, 7, " 2:45 P");
  EXPECT_EQ(file.written[0].record, expected_first);
}

// With no file open, close_files must not call close at all.
TEST_F(PrintSequenceTest, CloseFilesLeavesAClosedFileAlone) {
  sequence.close_files();
  EXPECT_EQ(file.closes, 0);
}

}  // namespace
}  // namespace qn::printout
