// The deliverable QNSEL091.so as a caller sees it: loaded by name, one
// exported entry, calculators loaded only from its own folder.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "claim_builder.h"
#include "driver/driver.h"
#include "platform/library_loader.h"
#include "qnsel091.h"
#include "records/pps_record.h"
#include "scratch_folder.h"

namespace qn {
namespace {

using qn::testing::build;
using qn::testing::Claim;
using qn::testing::driver_only;
using qn::testing::field;

using Entry = int (*)(char*, char*);

Entry driver_in(const std::string& folder) {
  static platform::DirectoryLibraryLoader loader = platform::DirectoryLibraryLoader::in_folder(folder);
  return reinterpret_cast<Entry>(loader.entry("QNSEL091"));
}

struct Priced {
  int status;
  PpsRecord pps;
  std::string rtc() const { return field(pps, pps::pay_rtc); }
  std::string version() const { return field(pps, pps::calc_version); }
};
Priced price(Entry entry, const Claim& c) {
  BillRecord b = build(c);
  Priced p{};
  pps::clear(p.pps.data());
  p.status = entry(b.data(), p.pps.data());
  return p;
}

TEST(DriverLibrary, ExportsOnlyItsEntry) {
  std::string cmd = "nm -D --defined-only '" QN_BIN_DIR "/QNSEL091.so'";
  std::FILE* nm = popen(cmd.c_str(), "r");
  ASSERT_NE(nm, nullptr);
  std::set<std::string> symbols;
  char line[512];
  while (std::fgets(line, sizeof line, nm) != nullptr) {
    std::istringstream s(line);
    std::string address, type, name;
    s >> address >> type >> name;
    if (!name.empty()) symbols.insert(name);
  }
  ASSERT_EQ(pclose(nm), 0);
  EXPECT_EQ(symbols, std::set<std::string>{"QNSEL091"});
}

TEST(DriverLibrary, PricesThroughItsEntry) {
  Entry entry = driver_in(QN_BIN_DIR);
  ASSERT_NE(entry, nullptr);
  Priced p = price(entry, {.thru_date = "20070615", .msa_code = "0000", .facility_rate = "000012500"});
  EXPECT_EQ(p.status, QNSEL091_STATUS_OK);
  EXPECT_EQ(p.rtc(), QN_RTC_RATE_ON_BILL);
  EXPECT_EQ(field(p.pps, pps::final_amt), "000012500");

  // A null record is refused without touching the other one.
  PpsRecord untouched;
  untouched.fill('#');
  EXPECT_EQ(entry(nullptr, untouched.data()), QNSEL091_STATUS_NO_RECORD);
  EXPECT_EQ(std::string(untouched.data(), untouched.size()), std::string(pps::length, '#'));
}

TEST(DriverLibrary, ThroughDateBeyondTheLastReleaseWritesTheConsoleLine) {
  Entry entry = driver_in(QN_BIN_DIR);
  ASSERT_NE(entry, nullptr);
  ::testing::internal::CaptureStdout();
  Priced beyond = price(entry, {.thru_date = "20100105"});
  Priced unknown = price(entry, {.thru_date = "20100105", .cbsa_code = "00000"});
  std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(beyond.rtc(), "98");
  EXPECT_EQ(unknown.rtc(), "61");
  EXPECT_EQ(out, "20100105 THRU-DATE ERROR.   PROGRAM MAY ABORT\n");
}

// A copy of the driver alone in a folder: the calculators beside the build's
// driver are not looked for elsewhere.
TEST(DriverLibrary, CalculatorMissingFromItsFolderGives97) {
  namespace fs = std::filesystem;
  qn::testing::ScratchFolder scratch("qnsel091_alone");
  ASSERT_TRUE(scratch.ok());
  const fs::path& alone = scratch.path();
  fs::copy_file(QN_BIN_DIR "/QNSEL091.so", alone / "QNSEL091.so", fs::copy_options::overwrite_existing);
  platform::DirectoryLibraryLoader loader = platform::DirectoryLibraryLoader::in_folder(alone.string());
  auto entry = reinterpret_cast<Entry>(loader.entry("QNSEL091"));
  ASSERT_NE(entry, nullptr);
  for (const char* thru : {"20050615", "20060615", "20070215", "20070615", "20080615", "20090615"}) {
    SCOPED_TRACE(thru);
    Priced p = price(entry, {.thru_date = thru});
    EXPECT_EQ(p.status, QNSEL091_STATUS_CALCULATOR_UNAVAILABLE);
    EXPECT_EQ(std::string(p.pps.data(), p.pps.size()), driver_only(QN_RTC_CALCULATOR_UNAVAILABLE));
  }
}

// End to end through the real calculators: the release of each through-date
// answers with its version text.
TEST(DriverLibrary, RealCalculatorsAnswerAtTheReleaseBoundaries) {
  Entry entry = driver_in(QN_BIN_DIR);
  ASSERT_NE(entry, nullptr);
  struct Case {
    const char* thru;
    const char* version;
  } cases[] = {
      {"20050331", QNSEL091_VERSION},    {"20050401", QN_CALC_VERSION_5_6}, {"20051231", QN_CALC_VERSION_5_6},
      {"20060101", QN_CALC_VERSION_6_2}, {"20061231", QN_CALC_VERSION_6_2}, {"20070101", QN_CALC_VERSION_7_0},
      {"20070331", QN_CALC_VERSION_7_0}, {"20070401", QN_CALC_VERSION_7_1}, {"20071231", QN_CALC_VERSION_7_1},
      {"20080101", QN_CALC_VERSION_8_0}, {"20081231", QN_CALC_VERSION_8_0}, {"20090101", QN_CALC_VERSION_9_1},
      {"20091231", QN_CALC_VERSION_9_1},
  };
  for (const Case& c : cases) {
    for (bool detail : {true, false}) {
      SCOPED_TRACE(std::string(c.thru) + (detail ? " detail" : ""));
      Priced p = price(entry, {.thru_date = c.thru, .detail = detail});
      EXPECT_EQ(p.status, QNSEL091_STATUS_OK);
      EXPECT_EQ(p.version(), c.version);
      EXPECT_EQ(p.rtc(), std::string(c.version) == QNSEL091_VERSION ? "98" : "00");
      if (p.rtc() == "00") {
        EXPECT_NE(field(p.pps, pps::final_amt), "000000000");
      }
    }
  }
}

// A damaged calculator, truncated or a pipe in its place, is a calculator
// that cannot be loaded: 97, without a crash or a wait; the others price.
TEST(DriverLibrary, DamagedCalculatorGives97) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(::testing::TempDir()) / "qnsel091_damaged";
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* lib : {"QNSEL091", "QNRAT056", "QNRAT062", "QNRAT070", "QNRAT071", "QNRAT080", "QNRAT091"})
    fs::copy_file(fs::path(QN_BIN_DIR) / (std::string(lib) + ".so"), folder / (std::string(lib) + ".so"));
  fs::resize_file(folder / "QNRAT091.so", 4096);
  fs::remove(folder / "QNRAT080.so");
  ASSERT_EQ(mkfifo((folder / "QNRAT080.so").c_str(), 0755), 0);
  platform::DirectoryLibraryLoader loader = platform::DirectoryLibraryLoader::in_folder(folder.string());
  auto entry = reinterpret_cast<Entry>(loader.entry("QNSEL091"));
  ASSERT_NE(entry, nullptr);
  for (const char* thru : {"20090615", "20080615"}) {
    SCOPED_TRACE(thru);
    Priced p = price(entry, {.thru_date = thru});
    EXPECT_EQ(p.status, QNSEL091_STATUS_CALCULATOR_UNAVAILABLE);
    EXPECT_EQ(std::string(p.pps.data(), p.pps.size()), driver_only(QN_RTC_CALCULATOR_UNAVAILABLE));
  }
  EXPECT_EQ(price(entry, {.thru_date = "20070615"}).rtc(), QN_RTC_CLAIM_PAID);
  fs::remove_all(folder);
}

// Two threads in the one entry at once: each claim is priced whole, as if
// the calls had come one after the other (the wage records the driver
// keeps between the steps of a claim are never another claim's).
TEST(DriverLibrary, TwoThreadsInTheEntryPriceAsOneThreadDoes) {
  Entry entry = driver_in(QN_BIN_DIR);
  ASSERT_NE(entry, nullptr);
  // Both look-ups run for each of these, so a claim's outcome does not
  // depend on the claims before it.
  const Claim claims[] = {{.thru_date = "20070615", .msa_code = "9340", .cbsa_code = "35084"},
                          {.thru_date = "20070615"}};
  const Priced alone[] = {price(entry, claims[0]), price(entry, claims[1])};
  ASSERT_EQ(alone[0].rtc(), QN_RTC_CLAIM_PAID);
  ASSERT_EQ(alone[1].rtc(), QN_RTC_CLAIM_PAID);
  ASSERT_NE(field(alone[0].pps, pps::final_amt), field(alone[1].pps, pps::final_amt));

  int differing[2] = {0, 0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 2; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 3000; ++i)
        if (price(entry, claims[t]).pps != alone[t].pps) ++differing[t];
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(differing[0], 0);
  EXPECT_EQ(differing[1], 0);
}

// A batch on several threads, one Driver each, prices every claim as one
// thread alone does.
TEST(DriverLibrary, OneDriverPerThreadPricesAsOneThreadDoes) {
  const char* dates[] = {"20050615", "20060615", "20070215", "20070615", "20080615", "20090615", "20100615"};
  auto run = [&](std::vector<std::string>& out) {
    platform::DirectoryLibraryLoader loader = platform::DirectoryLibraryLoader::in_folder(QN_BIN_DIR);
    driver::Driver d(loader, nullptr);
    for (int round = 0; round < 200; ++round)
      for (const char* thru : dates) {
        BillRecord b = build({.thru_date = thru, .detail = round % 2 == 0});
        PpsRecord p;
        d.price(b.data(), p.data());
        out.push_back(std::string(b.data(), b.size()) + std::string(p.data(), p.size()));
      }
  };
  std::vector<std::string> alone;
  run(alone);
  std::vector<std::vector<std::string>> results(4);
  std::vector<std::thread> threads;
  for (auto& r : results) threads.emplace_back(run, std::ref(r));
  for (auto& t : threads) t.join();
  for (const auto& r : results) EXPECT_EQ(r, alone);
}

}  // namespace
}  // namespace qn
