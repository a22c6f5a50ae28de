#pragma once
// The claims the pricing benchmarks price: one claim every release prices
// (independent facility, 170 cm, 70 kg, born 1950, revenue center 0821,
// rural state area 01), with the through-date of each release, and the
// driver QNSEL091 loaded by name from the folder of the running program,
// as a caller loads it.

#include <cstring>

#include "platform/library_loader.h"
#include "qnsel091.h"

namespace qn::bench {

using DriverEntry = int (*)(char*, char*);

// QNSEL091 from the folder of the program that holds `anchor`; nullptr when
// it is not there.
inline DriverEntry driver_entry(const void* anchor) {
  static qn::platform::DirectoryLibraryLoader loader(anchor);
  static DriverEntry entry = reinterpret_cast<DriverEntry>(loader.entry("QNSEL091"));
  return entry;
}

struct ReleaseClaim {
  const char* name;
  const char* thru_date;
};
inline constexpr ReleaseClaim releases[] = {
    {"5.6", "20050615"}, {"6.2", "20060615"}, {"7.0", "20070215"},
    {"7.1", "20070615"}, {"8.0", "20080615"}, {"9.1", "20090615"},
};

inline void build_claim(char* bill, const char* thru_date, bool detail, const char* facility_rate) {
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

// The CBSA wage record the driver passes for the 2009 claim above ("   01"
// in 2009: wage index 0.8017), for the naive pricer.
inline void build_cbsa_wage_2009(char* cbsa_wage) {
  std::memset(cbsa_wage, ' ', 19);
  std::memcpy(cbsa_wage + 5, "20090101008017", 14);
}

}  // namespace qn::bench
