// Claims priced per second through QNSEL091, loaded by name from the folder
// of this program as a caller does, for each release with detail mode on and
// off.  The claim record is rebuilt before every call, as callers must (the
// calculator overwrites FACILITY-RATE and the detail areas).

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "platform/library_loader.h"
#include "qnsel091.h"

namespace {

using Entry = int (*)(char*, char*);

const char anchor = 0;

Entry driver_entry() {
  static qn::platform::DirectoryLibraryLoader loader(&anchor);
  static Entry entry = reinterpret_cast<Entry>(loader.entry("QNSEL091"));
  return entry;
}

struct ReleaseClaim {
  const char* name;
  const char* thru_date;
};
constexpr ReleaseClaim kReleases[] = {
    {"5.6", "20050615"}, {"6.2", "20060615"}, {"7.0", "20070215"},
    {"7.1", "20070615"}, {"8.0", "20080615"}, {"9.1", "20090615"},
};

// A claim every release prices: independent facility, 170 cm, 70 kg,
// born 1950, revenue center 0821, rural state area 01.
void build_claim(char* bill, const char* thru_date, bool detail, const char* facility_rate) {
  std::memset(bill, ' ', QNSEL091_BILL_RECORD_LENGTH);
  std::memcpy(bill + 2, "0821", 4);
  std::memcpy(bill + 6, "000017000", 9);
  std::memcpy(bill + 15, "000007000", 9);
  std::memcpy(bill + 24, thru_date, 8);
  std::memcpy(bill + 32, "19500315", 8);
  std::memset(bill + 40, '0', 17);
  std::memcpy(bill + 76, "  01", 4);
  std::memcpy(bill + 80, "   01", 5);
  std::memcpy(bill + 86, "41", 2);
  std::memcpy(bill + 88, "000000", 6);
  std::memcpy(bill + 94, facility_rate, 9);
  std::memset(bill + 103, '0', 6);
  std::memset(bill + 109, '0', 8);
  std::memset(bill + 117, '0', 3);
  bill[122] = detail ? 'T' : ' ';
}

void price_claims(benchmark::State& state, const char* thru_date, bool detail, const char* facility_rate,
                  const char* expected_rtc) {
  Entry entry = driver_entry();
  if (entry == nullptr) {
    state.SkipWithError("QNSEL091.so not found beside the benchmark");
    return;
  }
  char claim[QNSEL091_BILL_RECORD_LENGTH];
  char bill[QNSEL091_BILL_RECORD_LENGTH];
  char pps[QNSEL091_PPS_RECORD_LENGTH];
  build_claim(claim, thru_date, detail, facility_rate);
  std::memcpy(bill, claim, sizeof bill);
  if (entry(bill, pps) != QNSEL091_STATUS_OK || std::memcmp(pps, expected_rtc, 2) != 0) {
    state.SkipWithError(("claim not priced: PAY-RTC " + std::string(pps, 2)).c_str());
    return;
  }
  for (auto _ : state) {
    std::memcpy(bill, claim, sizeof bill);
    benchmark::DoNotOptimize(entry(bill, pps));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_PriceClaim(benchmark::State& state) {
  const ReleaseClaim& r = kReleases[state.range(0)];
  bool detail = state.range(1) != 0;
  state.SetLabel(std::string("release ") + r.name + (detail ? ", detail" : ", no detail"));
  price_claims(state, r.thru_date, detail, "000000000", QN_RTC_CLAIM_PAID);
}
BENCHMARK(BM_PriceClaim)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1, 0}});

// The driver alone: a rate already on the bill, no look-up, no calculator.
void BM_RateOnBill(benchmark::State& state) {
  price_claims(state, "20090615", true, "000012500", QN_RTC_RATE_ON_BILL);
}
BENCHMARK(BM_RateOnBill);

}  // namespace

BENCHMARK_MAIN();
