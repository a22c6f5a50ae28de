#include "batch/record_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qn::batch {
namespace {

struct Collect : RecordSink {
  void record(const SplitRecord& r) override {
    std::string tag = r.oversized ? "<oversized>" : std::string(r.bytes);
    if (r.unterminated) tag += "<unterminated>";
    records.push_back(tag);
  }
  std::vector<std::string> records;
};

// The records of `input`, fed whole or one byte at a time (a record must
// not depend on where the reads of the input happen to end).
std::vector<std::string> split(const std::string& input, RecordSplitter::Mode mode, bool bytewise,
                               std::size_t max = 64) {
  RecordSplitter s(mode, max);
  Collect c;
  if (bytewise)
    for (char ch : input) s.feed(std::string_view(&ch, 1), c);
  else
    s.feed(input, c);
  s.finish(c);
  return c.records;
}

using V = std::vector<std::string>;

TEST(RecordSplitter, CsvRecords) {
  struct Case {
    std::string input;
    V records;
  } cases[] = {
      {"a,b\nc,d\n", {"a,b", "c,d"}},
      {"a,b\r\nc,d\r\n", {"a,b", "c,d"}},
      {"a,b\nc,d", {"a,b", "c,d"}},                          // no line end at the end
      {"\n\na\r\n\r\nb\n", {"a", "b"}},                       // blank lines hold no record
      {"\"x\ny\",z\nw\n", {"\"x\ny\",z", "w"}},               // a line end inside quotes
      {"\"say \"\"hi\"\"\n\",1\n2\n", {"\"say \"\"hi\"\"\n\",1", "2"}},
      {"a,\"b\r\n\"\"\"\nc\n", {"a,\"b\r\n\"\"\"", "c"}},     // doubled quote before the close
      {"ab\"c\nd\n", {"ab\"c", "d"}},                         // a quote inside a field opens nothing
      {"a,\"open\nb\nc\n", {"a,\"open\nb\nc\n<unterminated>"}},
      {std::string(65, 'x') + "\nok\n", {"<oversized>", "ok"}},
      {"\"" + std::string(100, 'q') + "\n,\"\nok\n", {"<oversized>", "ok"}},
      {std::string(64, 'y') + "\n", {std::string(64, 'y')}},  // exactly the limit is kept
      // Quotes and line ends found well inside long runs; a lone CR ends a record.
      {std::string(20, 'a') + ",\"q\nq\"\n" + std::string(18, 'b') + "\rc\n",
       {std::string(20, 'a') + ",\"q\nq\"", std::string(18, 'b'), "c"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(split(c.input, RecordSplitter::Mode::csv, false), c.records) << c.input;
    EXPECT_EQ(split(c.input, RecordSplitter::Mode::csv, true), c.records) << "byte by byte: " << c.input;
  }
}

TEST(RecordSplitter, Lines) {
  struct Case {
    std::string input;
    V records;
  } cases[] = {
      {"abc\ndef\n", {"abc", "def"}},
      {"abc\r\ndef\r\n", {"abc", "def"}},  // the CR before the LF is dropped
      {"a\"b\nc\"\n", {"a\"b", "c\""}},    // quotes mean nothing in lines
      {"x\n\ny", {"x", "y"}},
      {std::string(70, 'z') + "\nq\n", {"<oversized>", "q"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(split(c.input, RecordSplitter::Mode::lines, false), c.records) << c.input;
    EXPECT_EQ(split(c.input, RecordSplitter::Mode::lines, true), c.records) << c.input;
  }
}

TEST(RecordSplitter, EndlessLineKeepsNoMoreThanTheLimit) {
  RecordSplitter s(RecordSplitter::Mode::csv, 1024);
  Collect c;
  std::string piece(1 << 16, 'x');
  for (int i = 0; i < 256; ++i) s.feed(piece, c);  // 16 MiB on one line
  EXPECT_TRUE(c.records.empty());
  s.feed("\nnext\n", c);
  s.finish(c);
  EXPECT_EQ(c.records, (V{"<oversized>", "next"}));
}

}  // namespace
}  // namespace qn::batch
