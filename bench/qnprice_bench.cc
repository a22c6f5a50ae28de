// qnprice end to end: a claim file of CSV in, a CSV file out, the program of
// bin/ run as a user runs it, on one core and with 8 jobs, with its peak
// memory; and in the same run QNSEL091 alone (loaded by name from bin/) on
// the very claims of that file, as the claim entry builds them, on the same
// one core.  Counters: rows/s, the one-core ratio to QNSEL091 alone, the
// 8-job rate against 8 times the one-job rate, and peak memory in MiB.
// The output file is written once to the temporary folder (a disk) and once
// to a folder in memory: the file is on the disk before it is renamed, and
// with 8 jobs the disk can be what sets the pace.

#include <benchmark/benchmark.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/library_loader.h"
#include "qnsel091.h"
#include "records/bill_record.h"
#include "records/field.h"
#include "records/pps_record.h"

extern char** environ;

namespace {

using Entry = int (*)(char*, char*);
const char anchor = 0;
constexpr int claim_count = 400000;

// One kind of claim of the file: each release, both wage sides, both
// provider types.  `msa` and `cbsa` as keyed and as the claim carries them.
struct Kind {
  const char* provider;
  const char* provider_code;
  const char* msa;
  const char* msa_code;
  const char* cbsa;
  const char* cbsa_code;
  const char* thru;  // YYYY-MM-DD
};
constexpr Kind kinds[] = {
    {"Independent", "41", "", "    ", "35084", "35084", "2009-06-15"},
    {"Hospital Based", "40", "0001", "  01", "00001", "   01", "2008-06-30"},
    {"Independent", "41", "", "    ", "14600", "14600", "2009-08-10"},
    {"Hospital Based", "40", "0001", "  01", "", "     ", "2005-07-15"},
    {"Independent", "41", "0002", "  02", "00001", "   01", "2006-03-10"},
    {"Independent", "41", "0001", "  01", "00001", "   01", "2007-02-10"},
    {"Hospital Based", "40", "0001", "  01", "00001", "   01", "2007-09-10"},
};
constexpr const char* cond_codes[] = {"", "73", "74"};
constexpr const char* rev_codes[] = {"821", "831", "841", "851", "880", "881"};

struct Claims {
  std::string folder;
  std::string csv;
  std::vector<std::array<char, 123>> bills;
};

std::string digits(unsigned long n, int width) {
  std::string s(static_cast<std::size_t>(width), '0');
  for (int i = width - 1; i >= 0; --i, n /= 10) s[static_cast<std::size_t>(i)] = static_cast<char>('0' + n % 10);
  return s;
}

// The file and the claim records, made once.
const Claims& claims() {
  static Claims c = [] {
    Claims c;
    c.folder = (std::filesystem::temp_directory_path() / ("qnprice_bench_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(c.folder);
    c.csv = c.folder + "/claims.csv";
    std::ofstream out(c.csv, std::ios::binary);
    out << "provider_type,msa,cbsa,through_date,birth_date,height_cm,weight_kg,condition_code,revenue_code,"
           "patient_id\n";
    unsigned long seed = 12345;
    auto next = [&](unsigned long n) {
      seed = seed * 6364136223846793005UL + 1442695040888963407UL;
      return (seed >> 33) % n;
    };
    for (int i = 0; i < claim_count; ++i) {
      const Kind& k = kinds[static_cast<std::size_t>(i) % std::size(kinds)];
      std::string month = digits(1 + next(9), 2), day = digits(10 + next(10), 2), year = digits(1930 + next(51), 4);
      unsigned long height = 14000 + next(6000), weight = 4000 + next(8000);
      const char* cond = cond_codes[next(3)];
      const char* rev = rev_codes[next(6)];
      std::string id = "P" + digits(static_cast<unsigned long>(i), 7);
      out << k.provider << ',' << k.msa << ',' << k.cbsa << ',' << k.thru << ',' << month << '/' << day << '/'
          << year << ',' << height / 100 << '.' << digits(height % 100, 2) << ',' << weight / 100 << '.'
          << digits(weight % 100, 2) << ',' << cond << ',' << rev << ',' << id << '\n';

      std::array<char, 123> bill{};
      char* b = bill.data();
      qn::bill::clear(b);
      qn::put_text(b, qn::bill::cond_code, cond);
      qn::put_text(b, qn::bill::rev_center_code, std::string("0") + rev);
      qn::put_text(b, qn::bill::patient_height, digits(height, 9));
      qn::put_text(b, qn::bill::patient_weight, digits(weight, 9));
      std::string thru(k.thru);
      qn::put_text(b, qn::bill::thru_date, thru.substr(0, 4) + thru.substr(5, 2) + thru.substr(8, 2));
      qn::put_text(b, qn::bill::birth_date, year + month + day);
      qn::put_text(b, qn::bill::msa_code, k.msa_code);
      qn::put_text(b, qn::bill::cbsa_code, k.cbsa_code);
      qn::put_text(b, qn::bill::provider_type, k.provider_code);
      qn::put_text(b, qn::bill::detail_request, "T");
      c.bills.push_back(bill);
    }
    return c;
  }();
  return c;
}

// The first `n` cores this process may use, or an empty set when it has fewer.
bool first_cores(int n, cpu_set_t& set) {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
  CPU_ZERO(&set);
  int taken = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE && taken < n; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &set);
      ++taken;
    }
  return taken == n;
}

double qnsel091_rate = 0;

void BM_Qnsel091Alone(benchmark::State& state) {
  const Claims& c = claims();
  static qn::platform::DirectoryLibraryLoader loader(&anchor);
  auto entry = reinterpret_cast<Entry>(loader.entry("QNSEL091"));
  cpu_set_t one, before;
  if (entry == nullptr || !first_cores(1, one)) {
    state.SkipWithError("QNSEL091.so not found beside the benchmark, or no core");
    return;
  }
  sched_getaffinity(0, sizeof before, &before);
  sched_setaffinity(0, sizeof one, &one);
  char bill[123];
  char pps[108];
  std::size_t not_paid = 0;
  double total = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (const auto& claim : c.bills) {
      std::memcpy(bill, claim.data(), sizeof bill);
      entry(bill, pps);
      not_paid += std::memcmp(pps, "00", 2) != 0;
    }
    benchmark::ClobberMemory();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  sched_setaffinity(0, sizeof before, &before);
  if (not_paid > 0) state.SkipWithError("a claim of the file was not priced");
  state.SetItemsProcessed(state.iterations() * claim_count);
  qnsel091_rate = static_cast<double>(state.iterations()) * claim_count / total;
}
BENCHMARK(BM_Qnsel091Alone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The folder the output file goes to: the claim file's (the temporary
// folder, on a disk), or one in memory (/dev/shm), which shows the tool
// apart from what the disk takes to store the file before it is renamed.
std::string output_folder(bool in_memory) {
  const Claims& c = claims();
  if (!in_memory) return c.folder;
  std::string folder = "/dev/shm/qnprice_bench_" + std::to_string(getpid());
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return ec ? std::string() : folder;
}

// Runs bin/qnprice on the file with `jobs` jobs on the first `cores` cores,
// writing into `folder`; the wall time of the run and its peak memory in KiB.
bool run_qnprice(int jobs, int cores, const std::string& folder, double& seconds, long& peak_kib) {
  const Claims& c = claims();
  std::string program = qn::platform::module_directory(&anchor) + "/qnprice";
  std::string out = folder + "/out.csv";
  std::string jobs_text = std::to_string(jobs);
  cpu_set_t set;
  if (!first_cores(cores, set)) return false;
  // Spawned, not forked, so the child's peak memory is its own; it takes
  // the cores from this thread.
  cpu_set_t before;
  sched_getaffinity(0, sizeof before, &before);
  sched_setaffinity(0, sizeof set, &set);
  const char* argv[] = {program.c_str(), c.csv.c_str(), "-o", out.c_str(), "--jobs", jobs_text.c_str(),
                        "--today", "2010-02-01", "--quiet", nullptr};
  // Each run writes a new file, as a user writing a new result file does:
  // freeing the last run's output is no part of this one's time.
  std::filesystem::remove(out);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  int spawned = posix_spawn(&pid, program.c_str(), nullptr, nullptr, const_cast<char* const*>(argv), environ);
  sched_setaffinity(0, sizeof before, &before);
  if (spawned != 0) return false;
  // The peak resident memory of the program itself (VmHWM of its own
  // address space, which starts at exec), read while it runs.
  int status = 0;
  peak_kib = 0;
  for (;;) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0) return false;
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
      if (line.rfind("VmHWM:", 0) == 0) peak_kib = std::max(peak_kib, std::atol(line.c_str() + 6));
    usleep(2000);
  }
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The one-job rate for each place of the output file.
double one_job_rate[2] = {0, 0};

void BM_Qnprice(benchmark::State& state) {
  const int jobs = static_cast<int>(state.range(0));
  const bool in_memory = state.range(1) != 0;
  const std::string folder = output_folder(in_memory);
  if (folder.empty()) {
    state.SkipWithError("no folder in memory for the output");
    return;
  }
  long peak = 0;
  double total = 0;
  for (auto _ : state) {
    double seconds = 0;
    long run_peak = 0;
    if (!run_qnprice(jobs, jobs, folder, seconds, run_peak)) {
      state.SkipWithError("qnprice did not run on this file and cores");
      return;
    }
    state.SetIterationTime(seconds);
    total += seconds;
    peak = std::max(peak, run_peak);
  }
  if (in_memory) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  double rate = static_cast<double>(state.iterations()) * claim_count / total;
  state.SetItemsProcessed(state.iterations() * claim_count);
  state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
  if (jobs == 1) {
    one_job_rate[in_memory] = rate;
    if (qnsel091_rate > 0) state.counters["vs_qnsel091"] = rate / qnsel091_rate;
  } else if (one_job_rate[in_memory] > 0) {
    state.counters["vs_jobs_x_one_job"] = rate / (jobs * one_job_rate[in_memory]);
  }
}
BENCHMARK(BM_Qnprice)
    ->ArgNames({"jobs", "in_memory"})
    ->Args({1, 0})
    ->Args({8, 0})
    ->Args({1, 1})
    ->Args({8, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(claims().folder, ec);
  return 0;
}
