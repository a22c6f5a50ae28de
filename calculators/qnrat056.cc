// QNRAT056, the rate calculator of release 5.6: its one C entry.
// It receives the claim, payment and MSA rate records; this release reads no
// CBSA wage record.

#include "calculators/calculator.h"
#include "calculators/release.h"

static_assert(!qn::releases::table[qn::releases::of_calculator("QNRAT056")].takes_cbsa_record(),
              "the release table gives this entry three records");

extern "C" __attribute__((visibility("default"))) int QNRAT056(char* bill, char* pps,
                                                              char* msa_rate) {
  return qn::calc::calculator_entry(qn::calc::release_056, bill, pps, msa_rate, nullptr);
}
