// Fuzz target for the driver entry QNSEL091: any bytes in the claim record
// and the payment record.  The entry must return a documented status and
// leave a two-digit return code and a known version text, never crash, hang
// or read outside the records.  The driver and the calculators are loaded
// from the fuzzer's own folder, as a caller loads them.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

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

bool known_version(const char* v) {
  static const char* const versions[] = {QNSEL091_VERSION,    QN_CALC_VERSION_5_6, QN_CALC_VERSION_6_2,
                                         QN_CALC_VERSION_7_0, QN_CALC_VERSION_7_1, QN_CALC_VERSION_8_0,
                                         QN_CALC_VERSION_9_1};
  for (const char* k : versions)
    if (std::memcmp(v, k, 5) == 0) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Entry entry = driver_entry();
  if (entry == nullptr) std::abort();  // the build is incomplete: nothing to fuzz

  // Exactly sized records, so the sanitizer sees any access beyond them.
  char* bill = new char[QNSEL091_BILL_RECORD_LENGTH];
  char* pps = new char[QNSEL091_PPS_RECORD_LENGTH];
  std::memset(bill, ' ', QNSEL091_BILL_RECORD_LENGTH);
  std::memset(pps, ' ', QNSEL091_PPS_RECORD_LENGTH);
  std::size_t n = size < QNSEL091_BILL_RECORD_LENGTH ? size : QNSEL091_BILL_RECORD_LENGTH;
  std::memcpy(bill, data, n);
  if (size > n) {
    std::size_t m = size - n < QNSEL091_PPS_RECORD_LENGTH ? size - n : QNSEL091_PPS_RECORD_LENGTH;
    std::memcpy(pps, data + n, m);
  }

  int status = entry(bill, pps);
  if (status != QNSEL091_STATUS_OK && status != QNSEL091_STATUS_CALCULATOR_UNAVAILABLE) std::abort();
  if (pps[0] < '0' || pps[0] > '9' || pps[1] < '0' || pps[1] > '9') std::abort();
  if (!known_version(pps + 26)) std::abort();

  delete[] bill;
  delete[] pps;
  return 0;
}
