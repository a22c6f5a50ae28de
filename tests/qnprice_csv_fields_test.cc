// A CSV record split into its fields: records without a quote are split at
// their commas in place, the others by the parser; both must give the same
// fields for the same values.
#include "batch/csv_fields.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace qn::batch {
namespace {

std::vector<std::string> fields_of(CsvFields& reader, const std::string& record, bool& plain) {
  std::vector<std::string> fields;
  if (!reader.read(record)) return {"<refused>"};
  plain = reader.plain();
  for (std::string_view v : reader.values()) fields.emplace_back(v);
  return fields;
}

// Each field quoted: the parser's reading of the same values.
std::string quoted(const std::vector<std::string>& fields) {
  std::string r;
  for (std::size_t i = 0; i < fields.size(); ++i) r += (i > 0 ? ",\"" : "\"") + fields[i] + "\"";
  return r;
}

TEST(QnpriceCsvFields, PlainRecordsSplitAsTheParserSplitsThem) {
  CsvFields reader;
  const struct {
    std::string record;
    std::vector<std::string> fields;
  } cases[] = {
      {"a", {"a"}},
      {",", {"", ""}},
      {"a,", {"a", ""}},
      {",a", {"", "a"}},
      {"a,,b", {"a", "", "b"}},
      {" a ,\tb\t", {" a ", "\tb\t"}},                          // blanks are part of the value
      {"Independent,,35084,06/15/2009,09/20/1972,165.5,48,73,841,AUDIT-2009-07",
       {"Independent", "", "35084", "06/15/2009", "09/20/1972", "165.5", "48", "73", "841", "AUDIT-2009-07"}},
      {std::string(40, 'x') + ",y," + std::string(17, 'z'), {std::string(40, 'x'), "y", std::string(17, 'z')}},
  };
  for (const auto& c : cases) {
    bool plain = false;
    EXPECT_EQ(fields_of(reader, c.record, plain), c.fields) << c.record;
    EXPECT_TRUE(plain) << c.record;
    bool parsed_plain = true;
    EXPECT_EQ(fields_of(reader, quoted(c.fields), parsed_plain), c.fields) << c.record;
    EXPECT_FALSE(parsed_plain);
  }

  // Random records of commas, blanks and text, at every length around the
  // sixteen-byte steps of the split.
  std::mt19937 random(7);
  const std::string alphabet = ",,, \tab09.-/\x7f\xc3\xa9";
  for (int n = 0; n < 2000; ++n) {
    std::string record;
    for (std::size_t len = 1 + random() % 70; record.size() < len;) record += alphabet[random() % alphabet.size()];
    bool plain = false;
    std::vector<std::string> fields = fields_of(reader, record, plain);
    ASSERT_TRUE(plain) << record;
    bool parsed_plain = true;
    EXPECT_EQ(fields_of(reader, quoted(fields), parsed_plain), fields) << record;
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) joined += (i > 0 ? "," : "") + fields[i];
    EXPECT_EQ(joined, record);
  }
}

TEST(QnpriceCsvFields, QuotesAndLineEndsGoToTheParser) {
  CsvFields reader;
  const struct {
    std::string record;
    std::vector<std::string> fields;  // {"<refused>"} when not well-formed
    bool plain;
  } cases[] = {
      {"\"a,b\",c", {"a,b", "c"}, false},
      {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}, false},
      {"\"two\nlines\",x", {"two\nlines", "x"}, false},
      {std::string(20, 'a') + ",\"" + std::string(20, 'b') + "\"", {std::string(20, 'a'), std::string(20, 'b')}, false},
      {"ab\"c,d", {"<refused>"}, false},                       // a quote inside an unquoted field
      {"\"ab\"c,d", {"<refused>"}, false},                     // text after the closing quote
      {std::string(30, 'a') + "\"x", {"<refused>"}, false},    // found beyond the first sixteen bytes
      {"a,b", {"a", "b"}, true},                               // the parser's refusal left nothing behind
  };
  for (const auto& c : cases) {
    bool plain = !c.plain;
    EXPECT_EQ(fields_of(reader, c.record, plain), c.fields) << c.record;
    if (c.fields.front() != "<refused>") {
      EXPECT_EQ(plain, c.plain) << c.record;
    }
  }
}

}  // namespace
}  // namespace qn::batch
