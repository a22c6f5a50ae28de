// QNRAT056, the rate calculator of release 5.6: its one C entry.
// It receives the claim, payment and MSA rate records; this release reads no
// CBSA wage record.

#include "calculators/calculator.h"
#include "calculators/release.h"

extern "C" __attribute__((visibility("default"))) int QNRAT056(char* bill, char* pps,
                                                              char* msa_rate) {
  return qn::calc::calculator_entry(qn::calc::release_056, bill, pps, msa_rate, nullptr);
}
