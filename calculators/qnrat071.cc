// QNRAT071, the rate calculator of release 7.1: its one C entry.
// It receives the claim, payment, MSA rate and CBSA wage records.

#include "calculators/calculator.h"
#include "calculators/release.h"

static_assert(qn::releases::table[qn::releases::of_calculator("QNRAT071")].takes_cbsa_record(),
              "the release table gives this entry four records");

extern "C" __attribute__((visibility("default"))) int QNRAT071(char* bill, char* pps,
                                                              char* msa_rate, char* cbsa_wage) {
  return qn::calc::calculator_entry(qn::calc::release_071, bill, pps, msa_rate, cbsa_wage);
}
