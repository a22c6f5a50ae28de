/*
 * Builds the message line from the block's flag, file, code and text fields. Each part is cleaned
 * first, and an empty part is left out together with its joining words.
 */
#include "platform/screen_qt/message_area.h"

#include <string_view>

#include "records/screen_data_block.h"
#include "records/text.h"

namespace qn::screen_qt {
namespace {

// Bytes from 0x80 up count as printable; only those below 0x20 and 0x7F do not.
bool printable(unsigned char c) { return c >= 0x20 && c != 0x7F; }

// Control characters in a text are shown as "?" so nothing is hidden.
std::string visible(std::string_view s) {
  std::string out = without_trailing_spaces(s);
  for (char& c : out)
    if (!printable(static_cast<unsigned char>(c))) c = '?';
  return out;
}

std::string status_text(std::string_view code) {
  std::string out;
  for (std::size_t i = 0; i < code.size(); ++i) {
    auto c = static_cast<unsigned char>(code[i]);
    if (printable(c)) {
      out += static_cast<char>(c);
    } else {
      if (i != 0) out += '/';
      std::string n = std::to_string(c);
      // A byte is at most 255, so n has one to three digits and the padding count cannot go
      // negative. The bytes 0 and 13 give "000/013", without a slash at the front.
      out += std::string(3 - n.size(), '0') + n;
    }
  }
  return without_trailing_spaces(out);
}

}  // namespace

std::optional<std::string> message_line(const char* block) {
  // A set flag with all parts blank still returns a line, an empty one; only the flag decides
  // between a line and none.
  if (text(block, scr::msg_flag) != "Y") return std::nullopt;
  std::string file = visible(text(block, scr::msg_file));
  std::string code = status_text(text(block, scr::msg_code));
  std::string words = visible(text(block, scr::msg_text));
  std::string line = file;
  if (!code.empty()) line += (line.empty() ? "Status " : " - status ") + code;
  if (!words.empty()) line += (line.empty() ? "" : ": ") + words;
  return line;
}

}  // namespace qn::screen_qt
