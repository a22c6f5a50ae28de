/*
 * Turns a status into a message by looking it up in a table and writing code, text and flag into
 * the caller's screen block. report_file_status() passes "9x" on to the run-time lookup and treats
 * "34" apart; report_printer_status() uses its own table. Nothing is remembered between calls.
 */
#include "printout/messages.h"

#include <string>
#include <string_view>

#include "printout/message_tables.h"
#include "records/screen_data_block.h"

namespace qn::printout {
namespace {

constexpr std::string_view print_file_label = "Print File   ";
constexpr std::size_t shown_text_width = 69;

char shown(char c) {
  auto u = static_cast<unsigned char>(c);
  return (u >= 0x20 && u < 0x7F) ? c : '?';
}

// Drops the hundreds: 138 gives 13 % 10 = 3 and 138 % 10 = 8, so "38".
std::string two_digits(int n) {
  return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

void show(char* screen, std::string_view code, std::string_view text) {
  put_text(screen, scr::msg_code, code);
  put_text(screen, scr::msg_text, text.substr(0, shown_text_width));
  put_text(screen, scr::msg_flag, "Y");
}

void report_runtime_error(char* screen, platform::FileStatus status) {
  // Where char is signed, the byte 138 would read as -118 without the cast and match no entry.
  int number = static_cast<unsigned char>(status[1]);
  for (const RuntimeErrorEntry& e : runtime_error_table) {
    if (e.number == number) {
      show(screen, two_digits(number), e.text);
      return;
    }
  }
  show(screen, std::string{shown(status[0]), shown(status[1])}, unknown_runtime_error_text);
}

}  // namespace

void clear_message_area(char* screen) {
  put_text(screen, scr::msg_file, "");
  put_text(screen, scr::msg_code, "");
  put_text(screen, scr::msg_text, "");
  put_text(screen, scr::msg_flag, "");
}

bool is_file_error(platform::FileStatus status) { return status[0] != '0'; }

void report_file_status(char* screen, platform::FileStatus status) {
  put_text(screen, scr::msg_file, print_file_label);
  if (status[0] == '9') {
    report_runtime_error(screen, status);
    return;
  }
  std::string_view raw(status.data(), status.size());
  // Must come before the lookup: the table has a text for "34", and show() would write it over the
  // existing one.
  if (raw == "34") {
    // A boundary violation keeps the code and text already in the message
    // area; only the label and the flag are set.
    put_text(screen, scr::msg_flag, "Y");
    return;
  }
  std::string code{shown(status[0]), shown(status[1])};
  for (const FileStatusEntry& e : file_status_table) {
    if (e.code == raw) {
      show(screen, code, e.text);
      return;
    }
  }
  show(screen, code, unknown_file_status_text);
}

void report_printer_status(char* screen, std::int32_t status) {
  // The range is tested first because two_digits() would show 124 as "24".
  std::string code = (status >= 0 && status <= 99) ? two_digits(static_cast<int>(status)) : "??";
  for (const PrinterStatusEntry& e : printer_status_table) {
    if (e.code == status) {
      show(screen, code, e.text);
      return;
    }
  }
  show(screen, code, unknown_print_error_text);
}

}  // namespace qn::printout
