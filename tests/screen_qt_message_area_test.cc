// The message area line built from the screen data block.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/screen_qt/message_area.h"
#include "records/screen_data_block.h"

namespace qn::screen_qt {
namespace {

TEST(MessageArea, OneLineFromFileStatusAndText) {
  // The code is a std::string because its second byte may be NUL, which would end a C string after
  // the 9.
  struct Case { const char* flag; const char* file; std::string code; const char* text; std::optional<std::string> want; };
  // A second byte that is a digit is shown as it stands, as in 35; another byte follows a slash as
  // three decimal digits, so 0x0d gives 9/013.
  const Case cases[] = {
      {"Y", "Print File", "35", "File not found", "Print File - status 35: File not found"},
      {"Y", "", "07", "Printer is out of paper", "Status 07: Printer is out of paper"},
      {"Y", "Print File", std::string("9\x0d", 2), "A run-time error has occured.",
       "Print File - status 9/013: A run-time error has occured."},
      {"Y", "Print File", std::string("9\0", 2), "", "Print File - status 9/000"},
      {"N", "Print File", "35", "File not found", std::nullopt},
      {" ", "", "", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScreenDataBlock block;
    // Each case fills its own cleared block, so no field carries over from the case before.
    scr::clear(block.data());
    put_text(block.data(), scr::msg_flag, c.flag);
    put_text(block.data(), scr::msg_file, c.file);
    put_text(block.data(), scr::msg_code, c.code);
    put_text(block.data(), scr::msg_text, c.text);
    // Without the flag Y the result must be nullopt, which an empty string would not equal.
    EXPECT_EQ(message_line(block.data()), c.want);
  }
}

}  // namespace
}  // namespace qn::screen_qt
