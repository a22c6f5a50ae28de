// Prices the benchmark claim of one release COUNT times, through QNSEL091
// loaded by name from FOLDER (a build's bin/), or through the naive pricer;
// for counting instructions per claim under callgrind
// (bench/instructions-per-claim.sh runs it twice and takes the difference,
// so loading and start-up cancel).
//
//   claim_loop FOLDER RELEASE detail|plain COUNT    RELEASE one of 5.6 .. 9.1, or naive

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench_claims.h"
#include "naive_pricer.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: claim_loop FOLDER RELEASE detail|plain COUNT\n");
    return 2;
  }
  const std::string release = argv[2];
  const bool detail = std::strcmp(argv[3], "detail") == 0;
  const long count = std::strtol(argv[4], nullptr, 10);
  char claim[QNSEL091_BILL_RECORD_LENGTH];
  char bill[QNSEL091_BILL_RECORD_LENGTH];
  char pps[QNSEL091_PPS_RECORD_LENGTH];

  if (release == "naive") {
    char cbsa_wage[19];
    qn::bench::build_claim(claim, "20090615", detail, "000000000");
    qn::bench::build_cbsa_wage_2009(cbsa_wage);
    volatile double sink = 0;
    for (long i = 0; i < count; ++i) {
      std::memcpy(bill, claim, sizeof bill);
      sink = sink + qn::bench::naive_price_091(bill, cbsa_wage);
    }
    return 0;
  }

  const char* thru = nullptr;
  for (const qn::bench::ReleaseClaim& r : qn::bench::releases)
    if (release == r.name) thru = r.thru_date;
  auto loader =
      qn::platform::DirectoryLibraryLoader::in_folder(std::filesystem::absolute(argv[1]).string());
  auto entry = reinterpret_cast<qn::bench::DriverEntry>(loader.entry("QNSEL091"));
  if (thru == nullptr || entry == nullptr) {
    std::fprintf(stderr, "claim_loop: unknown release or QNSEL091.so missing\n");
    return 1;
  }
  qn::bench::build_claim(claim, thru, detail, "000000000");
  for (long i = 0; i < count; ++i) {
    std::memcpy(bill, claim, sizeof bill);
    if (entry(bill, pps) != QNSEL091_STATUS_OK || std::memcmp(pps, QN_RTC_CLAIM_PAID, 2) != 0) {
      std::fprintf(stderr, "claim_loop: claim not priced\n");
      return 1;
    }
  }
  return 0;
}
