#include "driver/driver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "claim_builder.h"
#include "fake_calculators.h"
#include "platform/library_loader.h"
#include "qnsel091.h"
#include "records/bill_record.h"
#include "records/cbsa_wage_record.h"
#include "records/msa_rate_record.h"
#include "records/pps_record.h"

namespace qn::driver {
namespace {

using qn::testing::build;
using qn::testing::Claim;
using qn::testing::driver_only;
using qn::testing::FakeLoader;
using qn::testing::field;
using qn::testing::last_call;

static_assert(QNSEL091_BILL_RECORD_LENGTH == bill::length);
static_assert(QNSEL091_PPS_RECORD_LENGTH == pps::length);

// A console that a test can read back.
class Console {
 public:
  Console() : file_(std::tmpfile()) {}
  ~Console() { std::fclose(file_); }
  std::FILE* file() { return file_; }
  std::string text() {
    std::string s;
    std::rewind(file_);
    for (int c; (c = std::fgetc(file_)) != EOF;) s += static_cast<char>(c);
    return s;
  }

 private:
  std::FILE* file_;
};

class DriverTest : public ::testing::Test {
 protected:
  struct Result {
    int status;
    PpsRecord pps;
    std::string all() const { return std::string(pps.data(), pps.size()); }
    std::string rtc() const { return field(pps, pps::pay_rtc); }
    std::string version() const { return field(pps, pps::calc_version); }
  };
  Result price(const Claim& c) {
    BillRecord b = build(c);
    Result r{};
    r.pps.fill('#');  // the driver must clear whatever the caller left
    r.status = driver.price(b.data(), r.pps.data());
    return r;
  }
  std::string msa(const Field& f) const { return std::string(text(driver.msa_rate_record().data(), f)); }
  std::string cbsa(const Field& f) const { return std::string(text(driver.cbsa_wage_record().data(), f)); }

  FakeLoader loader;
  Console console;
  Driver driver{loader, console.file()};
};

TEST_F(DriverTest, ReleaseBoundariesChooseTheCalculator) {
  struct Case {
    const char* thru;
    const char* rtc;
    const char* version;
  } cases[] = {
      {"20050331", "98", "D09.1"}, {"20050401", "00", "C05.6"}, {"20051231", "00", "C05.6"},
      {"20060101", "00", "C06.2"}, {"20061231", "00", "C06.2"}, {"20070101", "00", "C07.0"},
      {"20070331", "00", "C07.0"}, {"20070401", "00", "C07.1"}, {"20071231", "00", "C07.1"},
      {"20080101", "00", "C08.0"}, {"20081231", "00", "C08.0"}, {"20090101", "00", "C09.1"},
      {"20091231", "00", "C09.1"}, {"20100101", "98", "D09.1"}, {"99991231", "98", "D09.1"},
      // Not a calendar date, and within two ranges as text: the newer
      // release, whose row is tried first, prices it.
      {"20051299", "00", "C06.2"}, {"20070399", "00", "C07.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.thru);
    Result r = price({.thru_date = c.thru});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.rtc(), c.rtc);
    EXPECT_EQ(r.version(), c.version);
  }
  // Only the dates beyond the last release write the console line.
  EXPECT_EQ(console.text(),
            "20100101 THRU-DATE ERROR.   PROGRAM MAY ABORT\n"
            "99991231 THRU-DATE ERROR.   PROGRAM MAY ABORT\n");
}

// The first and last day of each release: the calculator called and the
// wage records it receives (MSA "  01", CBSA "   01").  From the MSA-RATE
// record MSA-EFF-DATE and both rates, from the CBSA wage record
// CBSA-EFF-DATE and the index.  A fresh driver for each date, so the
// effective dates of a table that is not looked up are still zeros.
TEST_F(DriverTest, FirstAndLastDayOfEachReleaseGetTheirWageData) {
  struct Case {
    const char* thru;
    const char* calculator;
    const char* msa;   // MSA-EFF-DATE, MSA-HOSP-RATE, MSA-INDEP-RATE
    const char* cbsa;  // CBSA-EFF-DATE, CBSA-WAGE-INDEX; empty: not passed
  } cases[] = {
      {"20050401", "QNRAT056", "20050401012757012318", ""},
      {"20051231", "QNRAT056", "20050401012757012318", ""},
      {"20060101", "QNRAT062", "20050401012757012318", "20060101008885"},
      {"20061231", "QNRAT062", "20050401012757012318", "20060101008885"},
      {"20070101", "QNRAT070", "20050401012757012318", "20070101008423"},
      {"20070331", "QNRAT070", "20050401012757012318", "20070101008423"},
      {"20070401", "QNRAT071", "20050401012757012318", "20070101008423"},
      {"20071231", "QNRAT071", "20050401012757012318", "20070101008423"},
      {"20080101", "QNRAT080", "20050401012757012318", "20080101007951"},
      {"20081231", "QNRAT080", "20050401012757012318", "20080101007951"},
      {"20090101", "QNRAT091", "00000000000000000000", "20090101008017"},
      {"20091231", "QNRAT091", "00000000000000000000", "20090101008017"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.thru);
    Driver fresh{loader, console.file()};
    BillRecord b = build({.thru_date = c.thru});
    PpsRecord p{};
    EXPECT_EQ(fresh.price(b.data(), p.data()), 0);
    EXPECT_EQ(last_call.name, c.calculator);
    EXPECT_EQ(last_call.msa_record.substr(msa_rate::msa_eff_date.pos), c.msa);
    EXPECT_EQ(
        last_call.cbsa_record.empty() ? "" : last_call.cbsa_record.substr(cbsa_wage::cbsa_eff_date.pos),
        c.cbsa);
  }
}

// The same dates through the real calculators (the six libraries of the
// build): the claim of claim_builder.h (independent, 170 cm, 70 kg, age 55
// to 59, revenue center 0821) priced with its release's wage data and
// constants.  Figures worked out by hand from the rates above.
TEST(DriverWithCalculators, FirstAndLastDayOfEachReleasePriceTheirAmounts) {
  auto loader = platform::DirectoryLibraryLoader::in_folder(QN_TEST_BIN_DIR);
  Driver driver{loader, nullptr};
  struct Case {
    const char* thru;
    const char* version;
    const char* msa_wage_amt;   // DTL-MSA-WAGE-AMT
    const char* cbsa_wage_amt;  // DTL-CBSA-WAGE-AMT
    const char* final_amt;
  } cases[] = {
      // 123.18 as it stands.
      {"20050401", "C05.6", "012318", "000000", "000012737"},
      {"20051231", "C05.6", "012318", "000000", "000012737"},
      // 123.18 x 1.016 = 125.15 x 0.75 = 93.86; CBSA 2006 index 0.8885.
      {"20060101", "C06.2", "009386", "003065", "000013561"},
      {"20061231", "C06.2", "009386", "003065", "000013561"},
      {"20070101", "C07.0", "006258", "005968", "000013386"},
      {"20070331", "C07.0", "006258", "005968", "000013386"},
      // Brought forward twice: 127.15 x 0.50 = 63.58.
      {"20070401", "C07.1", "006358", "006063", "000013576"},
      {"20071231", "C07.1", "006358", "006063", "000013576"},
      {"20080101", "C08.0", "003179", "008843", "000013209"},
      {"20081231", "C08.0", "003179", "008843", "000013209"},
      // CBSA alone, 2009 index 0.8017.
      {"20090101", "C09.1", "000000", "011956", "000013102"},
      {"20091231", "C09.1", "000000", "011956", "000013102"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.thru);
    BillRecord b = build({.thru_date = c.thru});
    PpsRecord p{};
    ASSERT_EQ(driver.price(b.data(), p.data()), 0);
    EXPECT_EQ(field(p, pps::pay_rtc), "00");
    EXPECT_EQ(field(p, pps::calc_version), c.version);
    EXPECT_EQ(text(b.data(), bill::dtl_msa_wage_amt), c.msa_wage_amt);
    EXPECT_EQ(text(b.data(), bill::dtl_cbsa_wage_amt), c.cbsa_wage_amt);
    EXPECT_EQ(field(p, pps::final_amt), c.final_amt);
  }
}

TEST_F(DriverTest, ThroughDateNotPriceableGives98AndNothingElse) {
  const char* dates[] = {"20050331", "20040101", "2009010A", "2009 101", "        ",
                         "2009\0\0\0\0",  "\xff\xff\xff\xff\xff\xff\xff\xff", "2009-1-1",
                         "20091\26201"};  // \262 is the byte 0xb2
  for (const char* d : dates) {
    SCOPED_TRACE(::testing::PrintToString(std::string(d, 8)));
    Result r = price({.thru_date = std::string_view(d, 8), .facility_rate = "000012500"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.all(), driver_only("98"));
  }
  EXPECT_EQ(last_call.calls, 0);
  EXPECT_EQ(console.text(), "");
}

TEST_F(DriverTest, RateOnTheBillIsPaidBeforeAnyLookUp) {
  // Unknown codes, or a through-date without a release, do not matter.
  Claim claims[] = {
      {.thru_date = "20070615", .msa_code = "0000", .cbsa_code = "00000", .facility_rate = "000012500"},
      {.thru_date = "20100615", .cbsa_code = "00000", .facility_rate = "000012500"},
      {.thru_date = "20090615", .facility_rate = "000012500"},
  };
  for (const Claim& c : claims) {
    SCOPED_TRACE(std::string(c.thru_date));
    Result r = price(c);
    std::string e = driver_only("01");
    e.replace(pps::final_amt.pos, pps::final_amt.width, "000012500");
    EXPECT_EQ(r.all(), e);
  }
  EXPECT_EQ(last_call.calls, 0);
  EXPECT_EQ(console.text(), "");
}

TEST_F(DriverTest, RateOnTheBillNotAllDigitsGives50) {
  for (std::size_t i = 0; i < bill::facility_rate.width; ++i) {
    std::string rate = "000012500";
    rate[i] = ' ';
    SCOPED_TRACE(rate);
    EXPECT_EQ(price({.facility_rate = rate}).all(), driver_only("50"));
  }
  for (const char* rate : {"00001250A", "-00012500", "0000125.0", "00001250{"})
    EXPECT_EQ(price({.facility_rate = rate}).all(), driver_only("50")) << rate;
  EXPECT_EQ(last_call.calls, 0);
}

TEST_F(DriverTest, WageCodeFailures) {
  struct Case {
    const char* thru;
    const char* msa;
    const char* cbsa;
    const char* rtc;
  } cases[] = {
      {"20070615", "0000", "   01", "60"},  // unknown MSA, known CBSA
      {"20070615", "0000", "00000", "61"},  // both unknown: the CBSA code overrides
      {"20070615", "  01", "00000", "61"},
      {"20050615", "0000", "00000", "60"},  // 2005: no CBSA look-up
      {"20090615", "  01", "00000", "61"},
      {"20100615", "  01", "00000", "61"},  // 2010: the CBSA failure comes first
      {"20080615", "  01", "14600", "62"},
      {"20070615", "01  ", "   01", "60"},  // rural codes without their leading spaces
      {"20070615", "  01", "01   ", "61"},
      {"20070615", "    ", "   01", "60"},  // blank codes are never in a table
      {"20090615", "  01", "     ", "61"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.thru) + " [" + c.msa + "] [" + c.cbsa + "]");
    Result r = price({.thru_date = c.thru, .msa_code = c.msa, .cbsa_code = c.cbsa});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.all(), driver_only(c.rtc));
  }
  EXPECT_EQ(last_call.calls, 0);
  EXPECT_EQ(console.text(), "");
}

TEST_F(DriverTest, TableThatIsNotLookedUpDoesNotMatter) {
  // 2005 reads no CBSA code, 2009 no MSA code.
  EXPECT_EQ(price({.thru_date = "20050615", .cbsa_code = "00000"}).version(), "C05.6");
  EXPECT_EQ(price({.thru_date = "20090615", .msa_code = "0000"}).version(), "C09.1");
}

TEST_F(DriverTest, CalculatorReceivesTheWageDataOfItsRelease) {
  price({.thru_date = "20050615"});
  EXPECT_EQ(last_call.name, "QNRAT056");
  EXPECT_EQ(last_call.msa_record.substr(4), "20050401012757012318");
  EXPECT_EQ(last_call.cbsa_record, "");  // release 5.6 takes three records
  EXPECT_EQ(cbsa(cbsa_wage::cbsa_wage_index), "000000");

  price({.thru_date = "20070615", .msa_code = "  02"});
  EXPECT_EQ(last_call.name, "QNRAT071");
  EXPECT_EQ(last_call.msa_record.substr(4), "20050401014635014635");
  EXPECT_EQ(last_call.cbsa_record.substr(5), "20070101008423");

  price({.thru_date = "20090615"});
  EXPECT_EQ(last_call.name, "QNRAT091");
  EXPECT_EQ(last_call.msa_record.substr(12), "000000000000");
  EXPECT_EQ(last_call.cbsa_record.substr(5), "20090101008017");
}

TEST_F(DriverTest, EffectiveDatesKeepAnEarlierCallsValue) {
  // A fresh driver has cleared wage records.
  EXPECT_EQ(msa(msa_rate::msa_eff_date), "00000000");
  EXPECT_EQ(cbsa(cbsa_wage::cbsa_eff_date), "00000000");

  price({.thru_date = "20080615"});
  EXPECT_EQ(msa(msa_rate::msa_eff_date), "20050401");
  EXPECT_EQ(cbsa(cbsa_wage::cbsa_eff_date), "20080101");

  // 2005: the CBSA table is not looked up, its index is zeros, its date stays.
  price({.thru_date = "20050615"});
  EXPECT_EQ(cbsa(cbsa_wage::cbsa_wage_index), "000000");
  EXPECT_EQ(cbsa(cbsa_wage::cbsa_eff_date), "20080101");

  // A special wage index does not touch CBSA-EFF-DATE either.
  price({.thru_date = "20090615", .special_pmt_ind = "1", .special_wage_index = "012345"});
  EXPECT_EQ(cbsa(cbsa_wage::cbsa_wage_index), "012345");
  EXPECT_EQ(cbsa(cbsa_wage::cbsa_eff_date), "20080101");

  // 2009: the MSA rates are zeros, MSA-EFF-DATE stays.
  price({.thru_date = "20090615"});
  EXPECT_EQ(msa(msa_rate::msa_eff_date), "20050401");
  EXPECT_EQ(msa(msa_rate::msa_hosp_rate), "000000");
  EXPECT_EQ(msa(msa_rate::msa_indep_rate), "000000");
  EXPECT_EQ(cbsa(cbsa_wage::cbsa_eff_date), "20090101");

  // A reset driver prices the next claim as the first after start-up.
  driver.reset();
  EXPECT_EQ(msa(msa_rate::msa_eff_date), "00000000");
  EXPECT_EQ(cbsa(cbsa_wage::cbsa_eff_date), "00000000");
  EXPECT_EQ(cbsa(cbsa_wage::cbsa_wage_index), "000000");
}

TEST_F(DriverTest, MissingCalculatorIsNeverPriced) {
  loader.missing["QNRAT091"] = true;
  Result r = price({.thru_date = "20090615"});
  EXPECT_EQ(r.status, QNSEL091_STATUS_CALCULATOR_UNAVAILABLE);
  EXPECT_EQ(r.all(), driver_only("97"));
  // Other releases are not affected, and the missing one is looked for again.
  EXPECT_EQ(price({.thru_date = "20080615"}).version(), "C08.0");
  price({.thru_date = "20090615"});
  EXPECT_EQ(loader.requests["QNRAT091"], 2);
  loader.missing.clear();
  EXPECT_EQ(price({.thru_date = "20090615"}).version(), "C09.1");
}

TEST_F(DriverTest, CalculatorThatCouldNotPriceLeavesTheClaimUnpriced) {
  loader.failing["QNRAT080"] = true;
  Result r = price({.thru_date = "20080615"});
  EXPECT_EQ(r.status, QNSEL091_STATUS_CALCULATOR_UNAVAILABLE);
  EXPECT_EQ(r.all(), driver_only("97"));
}

TEST_F(DriverTest, CalculatorIsLoadedOnceAndKept) {
  for (const char* d : {"20090101", "20090615", "20091231", "20050615", "20050616"}) price({.thru_date = d});
  EXPECT_EQ(loader.requests["QNRAT091"], 1);
  EXPECT_EQ(loader.requests["QNRAT056"], 1);
  EXPECT_EQ(loader.requests.count("QNRAT080"), 0u);
}

}  // namespace
}  // namespace qn::driver
