// Claims priced per second through QNSEL091, loaded by name from the folder
// of this program as a caller does, for each release with detail mode on and
// off, beside the naive double-precision pricer of release 9.1 in the same
// run.  The claim record is rebuilt before every call, as callers must (the
// calculator overwrites FACILITY-RATE and the detail areas).  After the runs
// the time per claim of release 9.1 is given as a multiple of the naive
// pricer's, from the fastest of the repetitions of each.  On a shared
// machine: taskset -c N pricing_bench --benchmark_repetitions=3

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include <unistd.h>

#include "bench_claims.h"
#include "naive_pricer.h"

namespace {

using qn::bench::build_claim;

const char anchor = 0;

void price_claims(benchmark::State& state, const char* thru_date, bool detail, const char* facility_rate,
                  const char* expected_rtc) {
  qn::bench::DriverEntry entry = qn::bench::driver_entry(&anchor);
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
  const qn::bench::ReleaseClaim& r = qn::bench::releases[state.range(0)];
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

// The floor: the same 2009 claim through the naive double-precision pricer,
// given the wage index the driver would look up.
void BM_NaivePricer091(benchmark::State& state) {
  char claim[QNSEL091_BILL_RECORD_LENGTH];
  char bill[QNSEL091_BILL_RECORD_LENGTH];
  char cbsa_wage[19];
  build_claim(claim, "20090615", true, "000000000");
  qn::bench::build_cbsa_wage_2009(cbsa_wage);
  for (auto _ : state) {
    std::memcpy(bill, claim, sizeof bill);
    benchmark::DoNotOptimize(qn::bench::naive_price_091(bill, cbsa_wage));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NaivePricer091);

// The console report, and afterwards the time per claim of QNSEL091 for
// release 9.1 as a multiple of the naive pricer's, from this same run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal.
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Color : OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With --benchmark_repetitions the fastest repetition of each counts:
    // on a shared machine it is the one least disturbed.
    for (const Run& r : runs) {
      if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
      auto [it, fresh] = cpu_ns_.emplace(r.benchmark_name(), r.GetAdjustedCPUTime());
      if (!fresh && r.GetAdjustedCPUTime() < it->second) it->second = r.GetAdjustedCPUTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto naive = cpu_ns_.find("BM_NaivePricer091");
    if (naive == cpu_ns_.end() || naive->second <= 0) return;
    for (const auto& [name, label] : {std::pair{"BM_PriceClaim/5/1", "detail"},
                                      std::pair{"BM_PriceClaim/5/0", "no detail"}}) {
      auto it = cpu_ns_.find(name);
      if (it != cpu_ns_.end())
        std::printf("QNSEL091 release 9.1, %s: %.2f times the naive pricer's time per claim\n", label,
                    it->second / naive->second);
    }
  }

 private:
  std::map<std::string, double> cpu_ns_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
