// What the entry QNSEL091 pays for letting one claim through at a time: an
// uncontended lock and unlock of the mutex it takes, beside the driver's own
// share of a claim (pricing_bench's BM_DriverWithBothLookUps).

#include <benchmark/benchmark.h>

#include <mutex>

namespace {

void BM_UncontendedEntryLock(benchmark::State& state) {
  std::mutex one_claim_at_a_time;
  for (auto _ : state) {
    std::lock_guard<std::mutex> lock(one_claim_at_a_time);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UncontendedEntryLock);

}  // namespace

BENCHMARK_MAIN();
