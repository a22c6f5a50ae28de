// The output columns of a row: JSON strings are escaped as the JSON library
// escapes the whole value, also when a long value is escaped in pieces, and
// invalid UTF-8 becomes U+FFFD.
#include "batch/result_columns.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace qn::batch {
namespace {

// The JSON text of the row's one input column, `value`.
std::string json_of(const ResultColumns& columns, const std::string& value) {
  ByteBuffer out;
  columns.row(out, {value}, RowResult{});
  std::string line(out.view());
  const std::string key = "{\"note\":";
  EXPECT_EQ(line.substr(0, key.size()), key);
  std::size_t end = line.find(",\"return_code\":");
  return line.substr(key.size(), end - key.size());
}

TEST(QnpriceResultColumns, JsonStringsAsTheLibraryWritesTheWholeValue) {
  ResultColumns columns(Format::jsonl, {"note"}, false, false);
  const std::vector<std::string> pieces = {"a", "Z", " ", "\"", "\\", "\n", "\t", "\x01", "\x1f", "\x7f",
                                           "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xc3", "\xe2\x82",
                                           "\xff", "\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80"};
  std::mt19937 random(11);
  for (std::size_t length : {std::size_t{10}, std::size_t{16 * 1024 - 3}, std::size_t{16 * 1024 + 5},
                             std::size_t{70 * 1024}}) {
    for (int n = 0; n < 6; ++n) {
      std::string value;
      // Long runs of bytes that are not ASCII, so pieces end late, and runs
      // that split sequences at every place.
      while (value.size() < length) {
        const std::string& p = pieces[random() % pieces.size()];
        int repeat = random() % 8 == 0 ? 3000 : 1;
        for (int i = 0; i < repeat && value.size() < length; ++i) value += p;
      }
      std::string whole =
          nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      EXPECT_EQ(json_of(columns, value), whole) << "length " << value.size();
    }
  }
  EXPECT_EQ(json_of(columns, "caf\xc3\xa9 \xff"), "\"caf\xc3\xa9 \xef\xbf\xbd\"");
  EXPECT_EQ(json_of(columns, "say \"hi\"\n"), "\"say \\\"hi\\\"\\n\"");
}

}  // namespace
}  // namespace qn::batch
