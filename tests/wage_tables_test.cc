/*
 * Checks the wage tables compiled into the program against their data files, and the code that
 * builds such tables from tab-separated text. build_msa and build_cbsa fill a Side and return an
 * error text, which is empty on success. Their results are compared with the built-in tables, with
 * literal text and with the rules in expect_sound. The last test runs the generator as a separate
 * program and looks at its exit status, its messages and its output file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "driver/wage_source.h"
#include "driver/wage_tables.h"
#include "scratch_folder.h"

namespace qn::driver {
namespace {

namespace ws = wage_source;

// A file that cannot be opened gives an empty string, which the builders refuse for want of a
// header, so a wrong path does not go unnoticed.
std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Entries run on without separators, so the length is width times count, and the text must hold at
// least that many characters.
std::string as_text(const TextTable& t) { return std::string(t.text, t.width * t.count); }

void expect_same(const TextTable& built_in, const ws::Table& from_data) {
  EXPECT_EQ(built_in.width, from_data.width);
  EXPECT_EQ(built_in.count, from_data.count);
  EXPECT_EQ(as_text(built_in), from_data.text);
}

TEST(WageTables, BuiltInTablesAreTheDataFiles) {
  ws::Side msa, cbsa;
  ASSERT_EQ(ws::build_msa(read(QN_DATA_DIR "/msa_composite_rates.tsv"), msa), "");
  ASSERT_EQ(ws::build_cbsa(read(QN_DATA_DIR "/cbsa_wage_index.tsv"), cbsa), "");
  expect_same(wage_tables::msa_periods, msa.periods);
  expect_same(wage_tables::msa_codes, msa.codes);
  expect_same(wage_tables::msa_rates, msa.rows);
  expect_same(wage_tables::cbsa_periods, cbsa.periods);
  expect_same(wage_tables::cbsa_codes, cbsa.codes);
  expect_same(wage_tables::cbsa_wages, cbsa.rows);
  // A period entry is a start date of eight digits and a period number of three. These literals
  // fail when the data gains a period, even if tables and files still agree.
  EXPECT_EQ(as_text(wage_tables::msa_periods), "20050401001");
  EXPECT_EQ(as_text(wage_tables::cbsa_periods), "20060101001" "20070101002" "20080101003" "20090101004");
}

// What every search relies on, whatever the tables hold.
void expect_sound(const TextTable& periods, const TextTable& codes, const TextTable& rows) {
  std::size_t key_width = codes.width - 5;
  // A failed ASSERT leaves this helper only; the test that called it goes on.
  ASSERT_GE(codes.count, 1u);
  EXPECT_EQ(codes.entry(1), std::string(key_width, ' ') + "00000");
  std::size_t previous_last = 0;
  for (std::size_t n = 2; n <= codes.count; ++n) {
    std::string_view e = codes.entry(n);
    SCOPED_TRACE(std::string(e));
    // Strictly less, so a code cannot appear twice.
    EXPECT_LT(codes.entry(n - 1).substr(0, key_width), e.substr(0, key_width));
    std::size_t last = std::stoul(std::string(e.substr(key_width)));
    EXPECT_GT(last, previous_last);  // every code has a row
    // The loops below read rows up to last, so a number beyond the table has to stop the check
    // here.
    ASSERT_LE(last, rows.count);
    // Periods rise within one code and start over with the next, so the pair that spans two codes
    // is not compared.
    for (std::size_t r = previous_last + 1; r < last; ++r)
      EXPECT_LT(rows.entry(r).substr(0, 3), rows.entry(r + 1).substr(0, 3));
    for (std::size_t r = previous_last + 1; r <= last; ++r) {
      bool known = false;
      for (std::size_t p = 1; p <= periods.count; ++p) known |= periods.entry(p).substr(8) == rows.entry(r).substr(0, 3);
      EXPECT_TRUE(known) << rows.entry(r);
    }
    previous_last = last;
  }
  // Any rows beyond the last code's would belong to no code.
  EXPECT_EQ(previous_last, rows.count);
}

TEST(WageTables, BuiltInTablesAreSound) {
  expect_sound(wage_tables::msa_periods, wage_tables::msa_codes, wage_tables::msa_rates);
  expect_sound(wage_tables::cbsa_periods, wage_tables::cbsa_codes, wage_tables::cbsa_wages);
}

TEST(WageSource, KeysValuesAndOrder) {
  ws::Side msa;
  // "1.5" has one decimal and "2" none: refused, never padded.
  EXPECT_NE(ws::build_msa("code\thospital_rate\tindependent_rate\n0040\t1.5\t2.00\n", msa), "");

  // The lines are out of order and one ends in CR LF; both are accepted. 9999.99 is the largest
  // rate that fits six digits.
  ASSERT_EQ(ws::build_msa("code\thospital_rate\tindependent_rate\n"
                          "9340\t137.02\t133.29\n"
                          "80\t9999.99\t0.00\r\n"
                          "01\t127.57\t123.18\n",
                          msa),
            "");
  // Codes are sorted by their padded key, and a blank sorts before a digit, so "  80" comes before
  // "9340".
  EXPECT_EQ(msa.codes.text, "    00000" "  0100001" "  8000002" "934000003");
  // The decimal point is dropped and zeros fill the rate to six digits: 127.57 becomes 012757.
  EXPECT_EQ(msa.rows.text, "001012757012318" "001999999000000" "001013702013329");

  ws::Side cbsa;
  ASSERT_EQ(ws::build_cbsa("code\tyear\twage_index\n"
                           "49740\t2009\t0.9807\n"
                           "01\t2007\t0.8423\n"
                           "49740\t2006\t0.9539\n"
                           "01\t2006\t0.8885\n",
                           cbsa),
            "");
  // 49740 has data for 2006 and 2009 only, so it gets rows 3 and 4 with periods 001 and 004, and
  // nothing for the years between.
  EXPECT_EQ(cbsa.codes.text, "     00000" "   0100002" "4974000004");
  EXPECT_EQ(cbsa.rows.text, "00108885" "00208423" "00109539" "00409807");
  expect_sound({cbsa.periods.text.c_str(), cbsa.periods.width, cbsa.periods.count},
               {cbsa.codes.text.c_str(), cbsa.codes.width, cbsa.codes.count},
               {cbsa.rows.text.c_str(), cbsa.rows.width, cbsa.rows.count});
}

TEST(WageSource, MalformedDataIsRefused) {
  const std::string msa_head = "code\thospital_rate\tindependent_rate\n";
  const std::string cbsa_head = "code\tyear\twage_index\n";
  struct Case {
    bool msa;
    std::string data;
    const char* message;
  } cases[] = {
      {true, "", "header"},
      {true, msa_head, "no data lines"},
      {true, "code\thosp\tindep\n01\t1.00\t1.00\n", "line 1: the header"},
      {true, msa_head + "01\t127.57\n", "line 2: expected 3"},
      {true, msa_head + "01\t127.57\t123.18\t1\n", "expected 3"},
      {true, msa_head + "1\t127.57\t123.18\n", "code \"1\""},
      {true, msa_head + "001\t127.57\t123.18\n", "code \"001\""},
      {true, msa_head + "0A40\t127.57\t123.18\n", "code \"0A40\""},
      {true, msa_head + " 01\t127.57\t123.18\n", "code \" 01\""},
      {true, msa_head + "01\t127.5\t123.18\n", "hospital rate \"127.5\""},
      {true, msa_head + "01\t127.571\t123.18\n", "127.571"},
      {true, msa_head + "01\t12757\t123.18\n", "12757"},
      {true, msa_head + "01\t127.57\t-23.18\n", "independent rate \"-23.18\""},
      {true, msa_head + "01\t10000.00\t1.00\n", "10000.00"},
      {true, msa_head + "01\t1.00\t1.00\n\n02\t1.00\t1.00\n", "line 3: empty line"},
      {true, msa_head + "01\t1.00\t1.00\n01\t2.00\t2.00\n", "line 3: code \"01\" appears twice"},
      {false, cbsa_head + "01\t2005\t0.8885\n", "year \"2005\""},
      {false, cbsa_head + "01\t2010\t0.8885\n", "year \"2010\""},
      {false, cbsa_head + "0100\t2006\t0.8885\n", "code \"0100\""},
      {false, cbsa_head + "01\t2006\t10.8885\n", "wage index \"10.8885\""},
      {false, cbsa_head + "01\t2006\t0.888\n", "0.888"},
      {false, cbsa_head + "01\t2006\t0.8x85\n", "0.8x85"},
      {false, cbsa_head + "01\t2006\t0.8885\n01\t2006\t0.8886\n", "line 3: code \"01\" has year 2006 twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    ws::Side side;
    std::string error = c.msa ? ws::build_msa(c.data, side) : ws::build_cbsa(c.data, side);
    // Data wrongly accepted gives an empty error, in which no message is found, so that fails here
    // too.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(WageTableGenerator, RefusesABadFileAndWritesNothing) {
  qn::testing::ScratchFolder scratch("qn-wage-gen");
  ASSERT_TRUE(scratch.ok());
  std::string dir = scratch.path().string();
  std::string bad = dir + "/bad_rates.tsv", out = dir + "/wage_tables_out.cc", log = dir + "/gen.log";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // generator reads it.
  std::ofstream(bad) << "code\thospital_rate\tindependent_rate\n01\t127.57\t12318\n";
  // A file left by an earlier run would look like output of the refused one.
  std::remove(out.c_str());
  std::string cmd = std::string("'") + QN_WAGE_TABLE_GEN + "' '" + bad + "' '" QN_DATA_DIR
                    "/cbsa_wage_index.tsv' '" + out + "' 2>'" + log + "'";
  EXPECT_NE(std::system(cmd.c_str()), 0);
  EXPECT_NE(read(log).find("bad_rates.tsv: line 2: independent rate \"12318\""), std::string::npos)
      << read(log);
  EXPECT_FALSE(std::ifstream(out).good());

  // The same program and output path with good data: the refusal above is then due to the bad
  // file, not to the way the program is called.
  std::string good = std::string("'") + QN_WAGE_TABLE_GEN + "' '" QN_DATA_DIR "/msa_composite_rates.tsv' '" QN_DATA_DIR
                     "/cbsa_wage_index.tsv' '" + out + "'";
  EXPECT_EQ(std::system(good.c_str()), 0);
  // The quotes are part of the text sought, as the entry stands in the generated source as a
  // string literal.
  EXPECT_NE(read(out).find("\"  0100001\""), std::string::npos);
  std::remove(out.c_str());
}

}  // namespace
}  // namespace qn::driver
