// The driver's own share of a claim: checks, both wage look-ups and the call,
// with a stand-in calculator that does nothing, so the cost of the
// calculators does not hide it.

#include <benchmark/benchmark.h>

#include <cstring>

#include "driver/driver.h"
#include "platform/library_loader.h"
#include "qnsel091.h"

namespace {

int idle_calculator(char*, char* pps, char*, char*) {
  std::memcpy(pps + 26, QN_CALC_VERSION_8_0, 5);
  return 0;
}

class IdleLoader : public qn::platform::LibraryLoader {
 public:
  void* entry(std::string_view, std::string* = nullptr) override {
    return reinterpret_cast<void*>(&idle_calculator);
  }
};

void BM_DriverWithBothLookUps(benchmark::State& state) {
  IdleLoader loader;
  qn::driver::Driver driver(loader);
  char claim[QNSEL091_BILL_RECORD_LENGTH];
  std::memset(claim, ' ', sizeof claim);
  std::memcpy(claim + 24, "20080615", 8);
  std::memcpy(claim + 76, "9340", 4);
  std::memcpy(claim + 80, "35084", 5);
  std::memcpy(claim + 88, "000000000000000", 15);
  char bill[QNSEL091_BILL_RECORD_LENGTH];
  char pps[QNSEL091_PPS_RECORD_LENGTH];
  for (auto _ : state) {
    std::memcpy(bill, claim, sizeof bill);
    benchmark::DoNotOptimize(driver.price(bill, pps));
    benchmark::ClobberMemory();
  }
  if (std::memcmp(pps, "00", 2) != 0) state.SkipWithError("claim not priced");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DriverWithBothLookUps);

}  // namespace
