/*
 * Checks how a two-byte file status or a printer status number becomes the label, code, text and
 * flag of the message area in a screen data block. Each test starts from a cleared block, calls a
 * report function and reads the fields back at full width, trailing spaces included. One block
 * serves a whole test, so a later report works on what an earlier one left there.
 */
#include "printout/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "records/screen_data_block.h"

namespace qn::printout {
namespace {

// Fills up with spaces to the field's width: "File locked." has 12 characters and gets 57 spaces
// to make 69. A longer text would be cut instead.
std::string padded(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

struct MessageArea {
  std::string file, code, text, flag;
};

class Messages : public ::testing::Test {
 protected:
  void SetUp() override { scr::clear(screen.data()); }
  MessageArea area() const {
    const char* s = screen.data();
    return {std::string(text(s, scr::msg_file)), std::string(text(s, scr::msg_code)),
            std::string(text(s, scr::msg_text)), std::string(text(s, scr::msg_flag))};
  }
  ScreenDataBlock screen{};
};

platform::FileStatus status(char a, char b) { return {a, b}; }

TEST_F(Messages, FileStatuses) {
  struct Case {
    platform::FileStatus status;
    const char* code;
    const char* text;
  };
  // After a first byte '9' the second is a binary number, shown by its last two digits: 100 gives
  // "00", 138 gives "38". Numbers without a text of their own get the general one; their code
  // keeps a printable second byte, as in "9Z", and otherwise ends in "?", as for 11, 250 and 0.
  const Case cases[] = {
      {status('3', '5'), "35", "File cannot be opened because it does not exist."},
      {status('3', '0'), "30", "An I/O error has been encountered."},
      {status('4', '9'), "49", "Delete or rewrite attempted on this unopened file."},
      {status('2', '4'), "24", "This file has encountered a write boundary violation  ."},
      {status('4', '5'), "45", "An error has occured in this file."},
      {status('9', 13), "13", "File not found."},
      {status('9', 1), "01", "Insufficient buffer space - could be out of memory."},
      {status('9', 7), "07", "Disk space exausted."},
      {status('9', 28), "28", "No space on device."},
      {status('9', 37), "37", "File access denied."},
      {status('9', 65), "65", "File locked."},
      {status('9', 100), "00", "Invalid file operation."},
      {status('9', static_cast<char>(138)), "38", "File closed with lock - cannot be opened."},
      {status('9', static_cast<char>(219)), "19", "Operating system shared file limit exceeded."},
      {status('9', 11), "9?", "A run-time error has occured."},
      {status('9', 'Z'), "9Z", "A run-time error has occured."},
      {status('9', static_cast<char>(250)), "9?", "A run-time error has occured."},
      {status('9', 0), "9?", "A run-time error has occured."},
  };
  for (const Case& c : cases) {
    // Without clearing, a flag that the report did not set would still read "Y" from the row
    // before.
    SetUp();
    report_file_status(screen.data(), c.status);
    MessageArea m = area();
    EXPECT_EQ(m.file, "Print File   ");
    EXPECT_EQ(m.code, c.code);
    EXPECT_EQ(m.text, padded(c.text, 69)) << c.code;
    EXPECT_EQ(m.flag, "Y");
  }
}

TEST_F(Messages, BoundaryViolationKeepsTheMessageAlreadyShown) {
  // Status 34 raises the flag under the print file's label with the code and
  // text already in the area: blank when there was none.
  report_file_status(screen.data(), status('3', '4'));
  EXPECT_EQ(area().file, "Print File   ");
  EXPECT_EQ(area().code, "  ");
  EXPECT_EQ(area().text, std::string(69, ' '));
  EXPECT_EQ(area().flag, "Y");
  report_printer_status(screen.data(), 7);
  report_file_status(screen.data(), status('3', '4'));
  EXPECT_EQ(area().code, "07");
  EXPECT_EQ(area().text, padded("Print job aborted. No job sent to printer spool.", 69));
  EXPECT_EQ(area().flag, "Y");
}

TEST_F(Messages, LongestTextsFillTheFieldExactly) {
  // This text has exactly 69 characters, so it is compared without padding.
  report_file_status(screen.data(), status('9', 47));
  EXPECT_EQ(area().text, "Indexed structure overflow, maximum number of duplicate keys reached.");
}

TEST_F(Messages, OnlyStatusesBeginningWithZeroAreSuccess) {
  EXPECT_FALSE(is_file_error(status('0', '0')));
  EXPECT_FALSE(is_file_error(status('0', '5')));
  EXPECT_TRUE(is_file_error(status('1', '0')));
  EXPECT_TRUE(is_file_error(status('9', 0)));
  EXPECT_TRUE(is_file_error(status(' ', ' ')));
  // As a signed char 0xC0 is -64, so a comparison for "not above '0'" instead of "equal to '0'"
  // would take it for success.
  EXPECT_TRUE(is_file_error(status(static_cast<char>(0xC0), '0')));
}

TEST_F(Messages, PrinterStatuses) {
  struct Case {
    int status;
    const char* code;
    const char* text;
  };
  const Case cases[] = {
      {1, "01", "Could not open printer device."},
      {7, "07", "Print job aborted. No job sent to printer spool."},
      {9, "09", "No default printer found."},
      {14, "14", "User aborted print job."},
      {24, "24", "User pressed Cancel on the printer setup dialog or on the font select"},
      {25, "25", "An internal print error has occured."},
      {99, "99", "An internal print error has occured."},
      {100, "??", "An internal print error has occured."},
      {-1, "??", "An internal print error has occured."},
  };
  for (const Case& c : cases) {
    SetUp();
    // Thirteen characters, the field's full width, so it must read back unchanged: a printer
    // message leaves the file label alone.
    put_text(screen.data(), scr::msg_file, "Earlier label");
    report_printer_status(screen.data(), c.status);
    MessageArea m = area();
    EXPECT_EQ(m.file, "Earlier label") << c.status;
    EXPECT_EQ(m.code, c.code) << c.status;
    EXPECT_EQ(m.text, padded(c.text, 69)) << c.status;
    EXPECT_EQ(m.flag, "Y");
  }
}

TEST_F(Messages, OnlyTheMessageAreaChanges) {
  ScreenDataBlock before = screen;
  report_file_status(screen.data(), status('3', '5'));
  report_printer_status(screen.data(), 24);
  for (std::size_t i = 0; i < scr::length; ++i) {
    // Half-open range, which takes the file label as the first field of the area and the flag as
    // its last.
    bool in_area = i >= scr::msg_file.pos && i < scr::msg_flag.end();
    if (!in_area) {
      ASSERT_EQ(screen[i], before[i]) << "position " << i;
    }
  }
}

}  // namespace
}  // namespace qn::printout
