// qnprice as a user runs it: the program of bin/ in a child process, with
// files or pipes for its input and output.  Its figures are checked against
// the scripted form (the same claims keyed and priced through the program
// QNHUB091's own loop) and its raw records against the driver.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "batch/csv_fields.h"
#include "driver/driver.h"
#include "frontend/program.h"
#include "frontend_fakes.h"
#include "platform/library_loader.h"
#include "records/bill_record.h"
#include "records/field.h"
#include "records/pps_record.h"
#include "records/screen_data_block.h"

namespace qn::batch {
namespace {

namespace fs = std::filesystem;

// Owns one fresh folder under the system's temporary directory and deletes it with its contents
// when the object goes out of scope. If the folder can't be made, path is empty. Keep one object
// per scope: a copy would hold the same path and delete the folder under the first.
struct TempDir {
  TempDir() {
    // mkdtemp overwrites the six X in place, so the template has to be a mutable string; on
    // success that same string holds the real name.
    std::string tmpl = (fs::temp_directory_path() / "qnprice_test_XXXXXX").string();
    path = mkdtemp(tmpl.data()) ? tmpl : "";
  }
  ~TempDir() {
    // The error_code form reports a failed removal without throwing, which a destructor must not
    // do.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string file(const std::string& name, const std::string& content) const {
    std::string p = path + "/" + name;
    // The stream is a temporary, closed at the end of this statement, so the content is in the
    // file before a child process opens it. Binary mode keeps CRLF as given, and a file already
    // under the name is overwritten.
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(path)) names.push_back(e.path().filename().string());
    // directory_iterator gives names in no fixed order; sorting lets tests compare the list with a
    // literal one.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string path;
};

// A file that can't be opened reads as an empty string, so a child that never made its output
// shows up as empty text, not as an error here.
std::string read_file(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Result {
  // Stays -1 when the child was ended by a signal or couldn't be waited for, so it can't be
  // mistaken for an exit status.
  int status = -1;
  std::string out;
  std::string err;
};

// Runs qnprice with `args`, `input` on its standard input.
Result qnprice(std::vector<std::string> args, const std::string& input = "") {
  // The child's three streams live in a folder of their own, apart from the test's folder, so they
  // don't turn up in its entries().
  TempDir io;
  std::string in = io.file("stdin", input), out = io.path + "/stdout", err = io.path + "/stderr";
  // Regular files stand in for pipes here: the parent reads nothing until the child has ended, and
  // a child with much output would block forever on a full pipe.
  pid_t pid = fork();
  if (pid == 0) {
    int i = open(in.c_str(), O_RDONLY), o = open(out.c_str(), O_WRONLY | O_CREAT, 0600),
        e = open(err.c_str(), O_WRONLY | O_CREAT, 0600);
    dup2(i, 0);
    dup2(o, 1);
    dup2(e, 2);
    // The pointers refer to the strings in args, which stay in place until execv replaces the
    // process image. execv needs the null pointer at the end of the list.
    std::vector<char*> argv{const_cast<char*>(QN_QNPRICE)};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(QN_QNPRICE, argv.data());
    // Reached only if execv failed. _exit skips the exit handlers and buffered output copied from
    // the test process; the caller sees status 127.
    _exit(127);
  }
  Result r;
  int ws = 0;
  if (waitpid(pid, &ws, 0) == pid && WIFEXITED(ws)) r.status = WEXITSTATUS(ws);
  r.out = read_file(out);
  r.err = read_file(err);
  return r;
}

// The output as rows of fields, by column name.
using Row = std::map<std::string, std::string>;
// Takes the first record as the column names and makes each later one a map from name to value.
// Tests read it with at(), which throws on a missing column and so fails the test instead of
// giving an empty value.
std::vector<Row> rows_of(const std::string& csv) {
  std::vector<Row> rows;
  std::vector<std::string> names;
  CsvFields fields;
  // Records end at a line end outside quotes.
  std::string record;
  bool quoted = false;
  for (char c : csv) {
    // A doubled quote inside a quoted field flips the state twice and leaves it as it was, so
    // counting quotes is enough to tell whether a line end belongs to a value.
    if (c == '"') quoted = !quoted;
    if (c == '\n' && !quoted) {
      EXPECT_TRUE(fields.read(record)) << record;
      if (names.empty()) {
        for (auto v : fields.values()) names.emplace_back(v);
      } else {
        Row row;
        // A wrong number of fields is reported but doesn't stop the test, so the loop below is
        // bounded by both lists.
        EXPECT_EQ(fields.values().size(), names.size()) << record;
        for (std::size_t i = 0; i < fields.values().size() && i < names.size(); ++i)
          row[names[i]] = std::string(fields.values()[i]);
        rows.push_back(row);
      }
      record.clear();
    } else {
      record.push_back(c);
    }
  }
  EXPECT_TRUE(record.empty()) << "output does not end in a line end";
  return rows;
}

// The names stand in the order in which Claim::csv() writes its values; change both together.
const std::string header =
    "provider_type,msa,cbsa,through_date,birth_date,height_cm,weight_kg,condition_code,revenue_code,patient_id";

// Claims of every kind the form meets: each release, both provider types,
// training, home dialysis, and failures of the front end and the driver.
struct Claim {
  std::string provider, msa, cbsa, thru, birth, height, weight, cond, rev, id;
  // Values are joined without quoting, so a claim here must not hold a comma, quote or line end.
  // Tests that need those write their records by hand.
  std::string csv() const {
    return provider + "," + msa + "," + cbsa + "," + thru + "," + birth + "," + height + "," + weight + "," + cond +
           "," + rev + "," + id;
  }
};
// Tests pick claims by position: 0 is expected to pay 203.46, 7 to return code 61 and 8 code 90.
// Add new ones at the end.
const Claim claims[] = {
    {"Independent", "", "35084", "06/15/2009", "09/20/1972", "165.5", "48", "73", "841", "AUDIT-2009-07"},
    {"Hospital Based", "0001", "00001", "06/30/2008", "07/04/1930", "165", "80", "74", "851", "A2"},
    {"Independent", "1234", "14600", "08/10/2009", "06/20/1950", "180", "55", "73", "841", "A3"},
    {"Hospital Based", "0001", "", "07/15/2005", "01/02/1940", "170.25", "70.5", "", "821", "A4"},
    {"Independent", "0002", "00001", "03/10/2006", "11/11/1960", "150", "90", "73", "831", "A5"},
    {"Independent", "0001", "00001", "02/10/2007", "05/05/1955", "190.99", "120", "74", "841", "A6"},
    {"Hospital Based", "0001", "00001", "09/10/2007", "12/31/1999", "120", "30", "", "881", "A7"},
    {"Independent", "", "99999", "06/15/2009", "09/20/1972", "165", "48", "", "821", "UNKNOWN-CBSA"},
    {"independent", "", "35084", "06/15/2009", "09/20/1972", "165", "48", "", "821", "LOWER-CASE"},
    {"Independent", "", "35084", "02/30/2009", "09/20/1972", "165", "48", "", "821", "BAD-DAY"},
    {"Independent", "", "35084", "06/15/2009", "06/15/2009", "165", "48", "", "821", "BORN-THAT-DAY"},
    {"Independent", "", "", "06/15/2009", "09/20/1972", "165", "48", "", "821", "NO-CBSA"},
    {"Independent", "", "35084", "06/15/2009", "09/20/1972", "350", "48", "", "821", "TALL"},
};

// One line per claim after the header, so output row i belongs to claims[i].
std::string claim_file() {
  std::string s = header + "\n";
  for (const Claim& c : claims) s += c.csv() + "\n";
  return s;
}

// --- the same claims through the scripted form ------------------------------

// The form's result fields after each claim, keyed one after the other into
// the real program's loop on the scripted screen layer.
std::vector<std::string> blocks_from_the_form(const std::vector<Claim>& keyed) {
  TempDir dir;
  std::string script;
  // The value is put between quotes without any escaping, so it must not contain a quote itself.
  auto set = [&](const char* field, const std::string& v) { script += std::string("set ") + field + " \"" + v + "\"\n"; };
  // Drops the slashes by position: "06/15/2009" becomes "06152009". It works only for the
  // MM/DD/YYYY form.
  auto eight = [](const std::string& shown) { return shown.substr(0, 2) + shown.substr(3, 2) + shown.substr(6, 4); };
  // Turns a measure into three whole digits and two decimals without the point: "165.5" becomes
  // "16550" and "48" becomes "04800". The whole part may have at most three digits, since the
  // count of leading zeros is unsigned and would wrap.
  auto five = [](const std::string& measure) {
    std::string whole = measure.substr(0, measure.find('.'));
    std::string dec = measure.find('.') == std::string::npos ? "" : measure.substr(measure.find('.') + 1);
    dec.resize(2, '0');
    return std::string(3 - whole.size(), '0') + whole + dec;
  };
  // All ten fields are set again for each claim, so a value keyed for the one before can't carry
  // over. An empty condition code is keyed as NA.
  for (const Claim& c : keyed) {
    set("SCR-PROVIDER-TYPE", c.provider);
    set("SCR-MSA", c.msa);
    set("SCR-CBSA", c.cbsa);
    set("SCR-THRU-DATE", eight(c.thru));
    set("SCR-BIRTH-DATE", eight(c.birth));
    set("SCR-HEIGHT", five(c.height));
    set("SCR-WEIGHT", five(c.weight));
    set("SCR-COND-CODE", c.cond.empty() ? "NA" : c.cond);
    set("SCR-REV-CODE", c.rev);
    set("SCR-PATIENT-ID", c.id);
    script += "event CLAIM\n";
  }
  std::string script_path = dir.file("script.txt", script);
  std::string log_path = dir.path + "/log.txt";
  // The script and log paths go through the environment, which has to be set before the program
  // runs. They are removed afterwards so that child processes started later don't inherit them.
  setenv("QN_DSGRUN_SCRIPT", script_path.c_str(), 1);
  setenv("QN_DSGRUN_LOG", log_path.c_str(), 1);
  auto loader = platform::DirectoryLibraryLoader::in_folder(QN_SCRIPTED_DIR);
  // The same day that the comparison passes to qnprice as --today; both sides must agree on the
  // date.
  frontend::testing::FixedClock clock{{2010, 2, 1}};
  frontend::testing::NotingPrintSession printing;
  frontend::ProgramServices services{loader, clock, printing};
  frontend::run_program(services);
  unsetenv("QN_DSGRUN_SCRIPT");
  unsetenv("QN_DSGRUN_LOG");
  std::vector<std::string> blocks;
  std::ifstream log(log_path, std::ios::binary);
  for (std::string line; std::getline(log, line);) blocks.push_back(line);
  // Block n+1 shows what the program made of claim n.
  if (!blocks.empty()) blocks.erase(blocks.begin());
  return blocks;
}

// A figure of the output back in the form's digits: "203.46" in a field of
// 9 digits with 2 decimals is "000020346".
std::string as_field_digits(const std::string& figure, const Field& f) {
  // Only the point is dropped and zeros are added on the left, so the figure must already show as
  // many decimals as the field has: "203.4" would become 000002034 and fail to match.
  std::string digits;
  for (char c : figure)
    if (c != '.') digits.push_back(c);
  // Checked before the subtraction below, which is unsigned and would wrap to a huge count. The
  // marker can't equal a run of digits, so the comparison fails and shows the figure.
  if (digits.size() > f.width) return "<too wide: " + figure + ">";
  return std::string(f.width - digits.size(), '0') + digits;
}

// Prices the same claims twice, through the form's own loop and through qnprice, and compares the
// results field by field. The form is the reference, so a difference means that the two paths have
// drifted apart.
TEST(Qnprice, SameFiguresAsTheForm) {
  std::vector<Claim> keyed(std::begin(claims), std::end(claims));
  std::vector<std::string> form = blocks_from_the_form(keyed);
  // Both lists are indexed by claim below, so a short log has to stop the test here.
  ASSERT_EQ(form.size(), keyed.size());

  TempDir dir;
  Result r = qnprice({dir.file("claims.csv", claim_file()), "--today", "2010-02-01", "--explain"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<Row> rows = rows_of(r.out);
  ASSERT_EQ(rows.size(), keyed.size());

  // Output columns paired with the screen fields they must equal. Numbers are compared as the
  // field's digits, the texts further down after their trailing blanks are cut.
  const std::pair<const char*, const Field*> figures[] = {
      {"final_amount", &scr::final_amt},       {"wage_adjusted_rate", &scr::wage_adj_rate},
      {"case_mix_rate", &scr::case_mix_rate},  {"base_rate", &scr::base_rate},
      {"wage_index", &scr::wage_index},        {"msa_wage_amount", &scr::msa_wage_amt},
      {"cbsa_wage_amount", &scr::cbsa_wage_amt}, {"drug_factor", &scr::drug_factor},
      {"budget_neutrality_factor", &scr::bud_ntr_factor}, {"age_factor", &scr::age_factor},
      {"bsa_factor", &scr::bsa_factor},        {"bmi_factor", &scr::bmi_factor},
      {"training_amount", &scr::train_amt},    {"msa_amount_1", &scr::msa_amt_1},
      {"msa_amount_2", &scr::msa_amt_2},       {"labor_percentage", &scr::labor_pct},
  };
  const std::pair<const char*, const Field*> texts[] = {
      {"calc_version", &scr::calc_version}, {"training_title", &scr::train_title},
      {"training_line_1", &scr::train_line_1}, {"msa_line_1", &scr::msa_line_1},
      {"msa_line_2", &scr::msa_line_2},     {"cbsa_line_1", &scr::cbsa_line_1},
      {"cbsa_line_6", &scr::cbsa_line_6},
  };
  int priced = 0;
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    const std::string& block = form[i];
    const Row& row = rows[i];
    SCOPED_TRACE(keyed[i].id);
    // text() picks fields out of the raw block by their place, so a block of another length would
    // give shifted values or reads past its end.
    ASSERT_EQ(block.size(), scr::length);
    EXPECT_EQ(row.at("return_code"), std::string(text(block.data(), scr::rtc)));
    EXPECT_EQ(row.at("patient_id"), keyed[i].id);
    EXPECT_EQ(row.at("input_error"), "");
    // Only code 00 carries figures to compare. For the others it is enough that the code matches
    // and the amount is empty.
    if (row.at("return_code") != "00") {
      EXPECT_EQ(row.at("final_amount"), "");  // no figures for a claim not priced
      continue;
    }
    ++priced;
    for (auto [name, field] : figures)
      EXPECT_EQ(as_field_digits(row.at(name), *field), std::string(text(block.data(), *field))) << name;
    for (auto [name, field] : texts) {
      std::string shown(text(block.data(), *field));
      // For a field of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
      // whole string is erased and matches an empty column.
      shown.erase(shown.find_last_not_of(' ') + 1);
      EXPECT_EQ(row.at(name), shown) << name;
    }
  }
  // Keeps the test from passing on return codes alone: without a lower limit, a run in which no
  // claim was priced would compare no figures at all.
  EXPECT_GE(priced, 7);
  // The form's own hand-worked 2009 claim.
  EXPECT_EQ(rows[0].at("final_amount"), "203.46");
  EXPECT_EQ(rows[0].at("budget_neutrality_factor"), "0.9116");
  EXPECT_EQ(rows[0].at("age_factor"), "1.223");
  EXPECT_EQ(rows[0].at("training_amount"), "12");
  EXPECT_EQ(rows[7].at("return_code"), "61");
  EXPECT_EQ(rows[8].at("return_code"), "90");
}

// --- malformed input ---------------------------------------------------------

TEST(Qnprice, MalformedRowsGetAnInputErrorAndTheRunGoesOn) {
  const std::string good = claims[0].csv();
  // Each record breaks one rule of the input. The height "165,5" is quoted so that its comma
  // reaches the value check instead of splitting the field, and the last record, at 307200 bytes
  // and more, passes the limit of 262144.
  struct Case {
    std::string record;
    std::string error;  // a part of the input error
  } cases[] = {
      {"Independent,,35084,06/15/2009,09/20/1972,165.5,48,73,841,PATIENT-ID-TOO-LONG", "patient_id \"PATIENT-ID-TOO-LONG\" is longer than its 13 characters"},
      {"Independent,,35084,20090615,09/20/1972,165.5,48,73,841,X", "through_date \"20090615\" is not a date as MM/DD/YYYY or YYYY-MM-DD"},
      {"Independent,,35084,6/15/2009,09/20/1972,165.5,48,73,841,X", "through_date \"6/15/2009\" is not a date"},
      {"Independent,,35084,06/15/2009,09/20/1972,165.555,48,73,841,X", "height_cm \"165.555\" has more than two decimals"},
      {"Independent,,35084,06/15/2009,09/20/1972,165,1000,73,841,X", "weight_kg \"1000\" is 1000 or more"},
      {"Independent,,35084,06/15/2009,09/20/1972,\"165,5\",48,73,841,X", "height_cm \"165,5\" has a comma"},
      {"Independent,,35084,06/15/2009,09/20/1972,165,48,73,0841,X", "revenue_code \"0841\" is longer than its 3 digits"},
      {"Independent,,35084,06/15/2009,09/20/1972,165,48,73,841,Jos\xc3\xa9", "patient_id \"Jos\xc3\xa9\" holds a character that is not plain text"},
      {"Independent,,35084,06/15/2009,09/20/1972,165,48,73,841", "record has 9 fields where the header has 10"},
      {"Independent,,35084,06/15/2009,09/20/1972,165,48,73,841,X,extra", "record has 11 fields where the header has 10"},
      {"Independent,,35084,06/15/2009,09/20/1972,165,48,73,84\"1,X", "is not well-formed CSV"},
      {"Independent,,35084,06/15/2009,09/20/1972,\"165\"x,48,73,841,X", "is not well-formed CSV"},
      {"Independent,,35084,06/15/2009,09/20/1972,165,48,73,841," + std::string(300 * 1024, 'L'), "record longer than 262144 bytes"},
  };
  std::string file = header + "\n" + good + "\n";
  // A good claim follows each bad one, to show that an error doesn't spill into the next row. Bad
  // case i therefore lands in row 1 + 2i and its good neighbour in row 2 + 2i.
  for (const Case& c : cases) file += c.record + "\n" + good + "\n";
  // The open quote swallows the good claim after it, so these two lines make a single row. With 13
  // cases that gives 1 + 26 + 1 = 28 rows, the 2 + 2 * 13 asserted below.
  file += "Independent,,35084,06/15/2009,09/20/1972,165,48,73,841,\"never closed\n" + good + "\n";

  TempDir dir;
  Result r = qnprice({dir.file("claims.csv", file), "--today", "2010-02-01", "--quiet"});
  // Status 2 means that the run was completed but at least one row had an input error.
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "");
  std::vector<Row> rows = rows_of(r.out);
  ASSERT_EQ(rows.size(), 2 + 2 * std::size(cases));
  EXPECT_EQ(rows[0].at("final_amount"), "203.46");
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Row& bad = rows[1 + 2 * i];
    SCOPED_TRACE(cases[i].error);
    EXPECT_NE(bad.at("input_error").find(cases[i].error), std::string::npos) << bad.at("input_error");
    EXPECT_EQ(bad.at("return_code"), "");
    EXPECT_EQ(bad.at("final_amount"), "");
    EXPECT_EQ(rows[2 + 2 * i].at("final_amount"), "203.46");  // the next row is priced as ever
  }
  // The unterminated quote takes the rest of the file into its record.
  EXPECT_NE(rows.back().at("input_error").find("never closed"), std::string::npos);
}

// Column names are matched without regard to case or surrounding blanks, and values are trimmed
// for pricing, yet the output repeats names and values just as the user wrote them. That is why
// the lookups below use " Provider_Type " with its blanks.
TEST(Qnprice, FileFormsAndPassThroughColumns) {
  // A byte order mark, CRLF, blanks around values and the header's names,
  // ISO dates, an empty condition code, and columns of the user's own.
  std::string file =
      "\xEF\xBB\xBFNote, Provider_Type ,MSA,cbsa,Through_Date,birth_date,height_cm,weight_kg,condition_code,"
      "revenue_code,patient_id\r\n"
      "\" keep, \"\"this\"\"\r\nas is \", Independent ,, 35084 ,2009-06-15,1972-09-20,165.50,48.00,73,841,P1\r\n"
      "\"\",Independent,,35084,2009-06-15,1972-09-20,165.50,48.00,,841,P2\r\n";
  TempDir dir;
  Result r = qnprice({dir.file("claims.csv", file), "--today", "2010-02-01", "--quiet"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<Row> rows = rows_of(r.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at("Note"), " keep, \"this\"\r\nas is ");
  EXPECT_EQ(rows[0].at(" Provider_Type "), " Independent ");
  EXPECT_EQ(rows[0].at("final_amount"), "203.46");
  EXPECT_EQ(rows[1].at("return_code"), "00");  // empty condition code: NA
  // The first row's claim has condition code 73; this one differs in leaving it empty and gets no
  // training amount, where claims[0] with code 73 gets 12.
  EXPECT_EQ(rows[1].at("training_amount"), "0");
  EXPECT_EQ(r.out.substr(0, 4), "Note");       // no byte order mark written back
}

// --- jobs, formats, audit ----------------------------------------------------

TEST(Qnprice, OneAndManyJobsWriteTheSameBytes) {
  std::string file = header + ",note\n";
  for (int i = 0; i < 3000; ++i) {
    // Rows cycle through the 13 claims, and an extra field is added at rows 0, 97, 194 and so on
    // up to 2910. These 31 malformed rows fall on different claims, so errors and priced rows are
    // mixed throughout the file, and both runs end with status 2.
    const Claim& c = claims[static_cast<std::size_t>(i) % std::size(claims)];
    file += c.csv() + ",row " + std::to_string(i) + (i % 97 == 0 ? ",extra" : "") + "\n";
  }
  TempDir dir;
  std::string in = dir.file("claims.csv", file);
  for (const char* format : {"csv", "jsonl"}) {
    Result one = qnprice({in, "--jobs", "1", "--format", format, "--today", "2010-02-01", "--quiet"});
    Result many = qnprice({in, "--jobs", "7", "--format", format, "--today", "2010-02-01", "--quiet"});
    EXPECT_EQ(one.status, 2) << one.err;
    EXPECT_EQ(many.status, 2) << many.err;
    // Two empty or cut-off outputs would also be equal, so the size is checked first.
    EXPECT_GT(one.out.size(), file.size());
    // Compared inside EXPECT_TRUE so that a mismatch prints the format and not both whole outputs.
    EXPECT_TRUE(one.out == many.out) << format;
  }
}

TEST(Qnprice, JsonLinesHoldEveryValueAsAString) {
  TempDir dir;
  std::string in = dir.file("claims.csv", header + "\n" + claims[0].csv() + "\n" + claims[7].csv() + "\n");
  std::string out = dir.path + "/priced.jsonl";
  Result r = qnprice({in, "-o", out, "--today", "2010-02-01", "--quiet"});  // the format from the name
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(read_file(out));
  std::vector<nlohmann::json> objects;
  // parse throws on a line that isn't a complete JSON value, so this also checks that each object
  // stands on one line.
  for (std::string line; std::getline(lines, line);) objects.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(objects.size(), 2u);
  for (const auto& o : objects)
    for (const auto& [key, value] : o.items()) EXPECT_TRUE(value.is_string()) << key;
  EXPECT_EQ(objects[0]["final_amount"], "203.46");
  EXPECT_EQ(objects[0]["wage_index"], "1.2396");
  EXPECT_EQ(objects[0]["patient_id"], "AUDIT-2009-07");
  EXPECT_EQ(objects[1]["return_code"], "61");
  // The key must be there with an empty string. A missing key would be inserted as null by
  // operator[], which doesn't equal "" and fails.
  EXPECT_EQ(objects[1]["final_amount"], "");
}

TEST(Qnprice, AuditDifferenceAndSummary) {
  // Six rows, one for each outcome: paid exactly, over-paid, under-paid, not priced, no paid
  // amount, and an amount with a thousands comma. The header has 10 + 1 = 11 columns, so that
  // comma makes 12 fields.
  std::string file = header + ",Paid\n" + claims[0].csv() + ",203.46\n" + claims[0].csv() + ",210.005\n" +
                     claims[0].csv() + ",200\n" + claims[7].csv() + ",100.00\n" + claims[0].csv() + ",\n" +
                     claims[0].csv() + ",1,203.46\n";
  TempDir dir;
  // The option says paid where the header says Paid; the column is found regardless of case.
  Result r = qnprice({dir.file("claims.csv", file), "--paid", "paid", "--today", "2010-02-01"});
  EXPECT_EQ(r.status, 2);
  std::vector<Row> rows = rows_of(r.out);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].at("difference"), "0.00");
  EXPECT_EQ(rows[1].at("difference"), "6.545");  // exact: 210.005 - 203.46
  // The sign follows paid minus priced: 200 - 203.46 = -3.46, so a negative difference is an
  // under-payment.
  EXPECT_EQ(rows[2].at("difference"), "-3.46");
  EXPECT_EQ(rows[3].at("difference"), "");       // code 61: nothing to compare with
  EXPECT_EQ(rows[4].at("difference"), "");
  EXPECT_NE(rows[5].at("input_error").find("12 fields where the header has 11"), std::string::npos);  // "1,203.46" is two fields
  EXPECT_NE(r.err.find("1 over-paid by 6.545 in total, 1 under-paid by 3.46 in total, 1 paid exactly, "
                       "1 not priced, 1 without a paid amount"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("6 rows"), std::string::npos) << r.err;
  // The row without a paid amount is still priced and counts under code 00, which makes four with
  // the three compared rows. With one code 61 and one input error that accounts for all six.
  EXPECT_NE(r.err.find("4 with code 00, 1 with code 61; 1 input error"), std::string::npos) << r.err;
}

// --- raw claim records ---------------------------------------------------------

TEST(Qnprice, RecordsGoStraightToTheDriver) {
  // Builds one raw claim record in which only the date, the rate on the bill and the CBSA code
  // vary, so different return codes come from those three alone.
  auto bill_of = [](const char* thru, const char* facility_rate, const char* cbsa) {
    BillRecord b{};
    bill::clear(b.data());
    put_text(b.data(), bill::rev_center_code, "0821");
    put_text(b.data(), bill::patient_height, "000017000");
    put_text(b.data(), bill::patient_weight, "000007000");
    put_text(b.data(), bill::thru_date, thru);
    put_text(b.data(), bill::birth_date, "19500315");
    put_text(b.data(), bill::msa_code, "  01");
    put_text(b.data(), bill::cbsa_code, cbsa);
    put_text(b.data(), bill::provider_type, "41");
    put_text(b.data(), bill::facility_rate, facility_rate);
    put_text(b.data(), bill::detail_request, "T");
    return std::string(b.data(), b.size());
  };
  // 2008 with both look-ups, then a 2005 claim: each is priced as the first
  // after start-up, so the MSA effective date of the first does not show in
  // the second.
  std::vector<std::string> bills = {bill_of("20080615", "000000000", "   01"), bill_of("20050615", "000000000", "     "),
                                    bill_of("20090615", "000012500", "99999"), bill_of("2009061X", "000000000", "   01"),
                                    bill_of("20100105", "000000000", "   01")};
  std::string input;
  for (const std::string& b : bills) input += b + "\n";
  // A line too short to be a record, then the first claim again with CRLF: the short line must not
  // disturb the one after it, and the CR must not become part of the record.
  input += "too short\r\n" + bills[0] + "\r\n";

  Result r = qnprice({"--records", "-", "--quiet"}, input);
  EXPECT_EQ(r.status, 2) << r.err;
  std::vector<std::string> lines;
  std::istringstream s(r.out);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), bills.size() + 2);

  auto loader = platform::DirectoryLibraryLoader::in_folder(QN_BIN_DIR);
  // The repeated claim joins the expected list, which now holds six bills for seven output lines.
  bills.push_back(bills[0]);
  for (std::size_t i = 0, b = 0; i < lines.size(); ++i) {
    if (i == bills.size() - 1) {
      EXPECT_EQ(lines[i], "");  // the short line: not priced, an empty answer
      continue;
    }
    // A new driver for each record gives the answer of a first call, with nothing kept from
    // earlier claims.
    driver::Driver fresh(loader, nullptr);
    // A copy, because the driver gets a writable pointer. The expected line is built from the
    // record as it stands after the call.
    std::string bill = bills[b++];
    PpsRecord pps{};
    fresh.price(bill.data(), pps.data());
    EXPECT_EQ(lines[i], bill + std::string(pps.data(), pps.size())) << i;
    // 123 bytes of claim record followed by 108 of payment record.
    EXPECT_EQ(lines[i].size(), 231u);
  }
  // Position 123 is where the payment record starts, and its first two characters are the return
  // code.
  EXPECT_EQ(lines[0].substr(123, 2), "00");
  EXPECT_EQ(lines[2].substr(123, 2), "01");
  EXPECT_EQ(lines[3].substr(123, 2), "98");
}

// --- the pipe, the output file, the exit statuses ------------------------------

TEST(Qnprice, AnswersEachLineOfAPipeBeforeWaitingForTheNext) {
  // to carries the claims to the child and from brings its answers back; in each pair, index 0 is
  // the reading end and 1 the writing end.
  int to[2], from[2];
  ASSERT_EQ(pipe(to), 0);
  ASSERT_EQ(pipe(from), 0);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(to[0], 0);
    dup2(from[1], 1);
    // The child has to give up its copy of the writing end, or its own standard input would never
    // reach an end.
    close(to[1]);
    close(from[0]);
    execl(QN_QNPRICE, QN_QNPRICE, "-", "--jobs", "3", "--today", "2010-02-01", "--quiet", nullptr);
    _exit(127);
  }
  close(to[0]);
  // While the parent held this writing end open, the last read would see no end of output and
  // would wait out the full timeout.
  close(from[1]);
  // Reads one line, waiting at most 10 seconds.
  auto read_line = [&]() {
    std::string line;
    char c = 0;
    while (true) {
      pollfd p{from[0], POLLIN, 0};
      // End of file, an error and a timeout all give the same marker. Reading one byte at a time
      // takes nothing beyond the line end, so the next call starts at the next line.
      if (poll(&p, 1, 10000) <= 0 || read(from[0], &c, 1) != 1) return std::string("<no answer>");
      if (c == '\n') return line;
      line.push_back(c);
    }
  };
  std::string h = header + "\n";
  ASSERT_EQ(write(to[1], h.data(), h.size()), static_cast<ssize_t>(h.size()));
  // The header has to come back before any claim is sent; the 14 characters are "provider_type"
  // and its comma.
  EXPECT_EQ(read_line().substr(0, 14), "provider_type,");
  // The next claim is sent only once the last has been answered. A program that held rows back
  // until a batch was full would time out here, even with three jobs.
  for (int i = 0; i < 3; ++i) {
    std::string row = claims[0].csv() + "\n";
    ASSERT_EQ(write(to[1], row.data(), row.size()), static_cast<ssize_t>(row.size()));
    std::string answer = read_line();
    EXPECT_NE(answer.find(",203.46,"), std::string::npos) << answer;
  }
  close(to[1]);
  EXPECT_EQ(read_line(), "<no answer>");  // the end of the input ends the run
  int ws = 0;
  waitpid(pid, &ws, 0);
  close(from[0]);
  EXPECT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 0);
}

TEST(Qnprice, OutputFileAppearsOnlyAfterACompleteRun) {
  TempDir dir;
  std::string out = dir.path + "/priced.csv";
  std::string missing_column = dir.file("missing.csv", "provider_type,msa,cbsa\nIndependent,,35084\n");
  Result failed = qnprice({missing_column, "-o", out, "--quiet"});
  EXPECT_EQ(failed.status, 1);
  // Compared in full, so the wording, the file name and the single line end are all fixed.
  // through_date is the first required column that this header lacks.
  EXPECT_EQ(failed.err, "qnprice: " + missing_column + ": the header has no column through_date\n");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"missing.csv"});  // no file, no temporary left

  // A file already under the name stays as it was after a failed run.
  dir.file("priced.csv", "earlier results\n");
  // Two ways to fail, an input that can't be opened and a header that is refused; neither may
  // touch the earlier results.
  EXPECT_EQ(qnprice({dir.path + "/no-such-input.csv", "-o", out}).status, 1);
  EXPECT_EQ(qnprice({missing_column, "-o", out}).status, 1);
  EXPECT_EQ(read_file(out), "earlier results\n");

  std::string good = dir.file("claims.csv", header + "\n" + claims[0].csv() + "\n");
  Result ok = qnprice({good, "-o", out, "--quiet"});
  EXPECT_EQ(ok.status, 0) << ok.err;
  EXPECT_EQ(ok.out, "");
  EXPECT_NE(read_file(out).find(",203.46,"), std::string::npos);
  // The finished output replaces the earlier file, and no temporary file stays beside it.
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"claims.csv", "missing.csv", "priced.csv"}));
  // A file created for its owner only, as mkstemp makes one, would fail here; the finished output
  // has to be readable by others.
  EXPECT_EQ(fs::status(out).permissions() & fs::perms::others_read, fs::perms::others_read);
}

TEST(Qnprice, ExitStatuses) {
  TempDir dir;
  // The second claim returns code 61, yet the status expected for this file is 0: a claim that the
  // rules don't price is a result, not an error.
  std::string good = dir.file("good.csv", header + "\n" + claims[0].csv() + "\n" + claims[7].csv() + "\n");
  std::string bad_row = dir.file("bad.csv", header + "\n" + claims[0].csv() + ",extra\n");
  // MSA repeats msa in another case, and the header is refused although the file has no rows.
  std::string twice = dir.file("twice.csv", header + ",MSA\n");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;  // a part of standard error; for status 1 it is one line
  } cases[] = {
      {{good, "--today", "2010-02-01"}, 0, "2 rows in"},
      {{good, "--today", "2010-02-01", "--quiet"}, 0, ""},
      {{bad_row, "--today", "2010-02-01"}, 2, "1 input error"},
      {{good, "--jobs", "0"}, 1, "--jobs"},
      {{good, "--format", "xml"}, 1, "--format"},
      {{good, "--today", "2010-02-30"}, 1, "--today 2010-02-30 is not a day"},
      {{good, "--no-such-option"}, 1, "no-such-option"},
      {{}, 1, "input"},
      {{dir.path + "/absent.csv"}, 1, "cannot read " + dir.path + "/absent.csv: No such file or directory"},
      {{dir.path}, 1, "cannot read"},
      {{good, "-o", dir.path + "/no/such/folder/out.csv"}, 1, "cannot write"},
      {{twice}, 1, "names the column msa twice"},
      {{good, "--paid", "amount"}, 1, "no column amount"},
      {{"--records", good, "--explain"}, 1, "--records"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    Result r = qnprice(c.args, "");
    EXPECT_EQ(r.status, c.status) << shown << r.err;
    // An empty expected text is found in any string, so the --quiet case checks the status only.
    EXPECT_NE(r.err.find(c.err), std::string::npos) << shown << r.err;
    if (c.status == 1) {
      // A run that can't be done reports its reason on exactly one line, with no usage text after
      // it.
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << shown << r.err;
    }
  }
  // Input with no bytes at all is refused for its missing header, unlike a file with a header and
  // rows.
  Result empty = qnprice({"-"}, "");
  EXPECT_EQ(empty.status, 1);
  EXPECT_NE(empty.err.find("no header row"), std::string::npos);
  Result version = qnprice({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_NE(version.out.find("QN-01.5"), std::string::npos);
  EXPECT_EQ(qnprice({"--help"}).status, 0);
}

}  // namespace
}  // namespace qn::batch
