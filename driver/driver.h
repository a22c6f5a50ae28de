#pragma once
// The pricing driver: one claim record and one payment record in, the
// payment record complete out.
//
// For each claim the driver clears the payment record (CALC-VERSION "D09.1"),
// refuses a through-date it cannot price (98), passes through a rate already
// on the bill (50, 01), looks up the wage data for the through-date (60, 61,
// 62) and calls the calculator of the release that covers the through-date,
// which writes the rest straight into the caller's records.  A through-date
// beyond the last release gets 98 and one console line.
//
// A Driver keeps its two wage records between calls (an effective date keeps
// an earlier call's value when its table is not looked up) and the
// calculator entries it has loaded, so one Driver serves one caller at a
// time; a batch on several threads uses one Driver per thread.  Nothing
// throws.

#include <array>
#include <cstdio>

#include "driver/release_table.h"
#include "driver/wage_lookup.h"
#include "records/cbsa_wage_record.h"
#include "records/msa_rate_record.h"
#include "records/pps_record.h"

namespace qn::platform {
class LibraryLoader;
}

namespace qn::driver {

inline constexpr char driver_version[] = "D09.1";

// The return status of price().
enum Status : int {
  status_ok = 0,                      // the payment record holds the outcome
  status_calculator_unavailable = 1,  // PAY-RTC "97": the calculator could not be loaded
};

class Driver {
 public:
  // Calculators are loaded through `loader`; the console line goes to
  // `console` (standard output for the deliverable; none when null).
  explicit Driver(platform::LibraryLoader& loader, std::FILE* console = stdout);
  Driver(platform::LibraryLoader& loader, const WageSide& msa, const WageSide& cbsa,
         std::FILE* console = stdout);

  // Prices one claim: `bill` is a BILL-RECORD (123 characters), `pps` a
  // PPS-RECORD (108 characters).  Returns the calculator's status (0) or 0
  // when no calculator ran; status_calculator_unavailable when the
  // calculator of the claim's release cannot be loaded or could not price
  // the claim (a status other than 0), with PAY-RTC "97", CALC-VERSION
  // "D09.1" and every other field of the payment record cleared.
  int price(char* bill, char* pps);

  // Forgets what earlier claims left in the wage records, so the next claim
  // is priced as the first after start-up (the loaded calculators are kept).
  void reset();

  const MsaRateRecord& msa_rate_record() const { return msa_record_; }
  const CbsaWageRecord& cbsa_wage_record() const { return cbsa_record_; }

 private:
  // The calculator entry of release `i`, loaded at its first use and kept;
  // nullptr when it cannot be loaded (tried again at the next claim).
  void* calculator(std::size_t i);

  platform::LibraryLoader& loader_;
  WageSide msa_;
  WageSide cbsa_;
  std::FILE* console_;
  // The payment record as every call starts it: cleared, CALC-VERSION "D09.1".
  PpsRecord cleared_pps_{};
  MsaRateRecord msa_record_{};
  CbsaWageRecord cbsa_record_{};
  std::array<void*, release_count> entries_{};
};

}  // namespace qn::driver
