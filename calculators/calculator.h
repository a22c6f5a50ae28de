#pragma once
// The composite-rate calculator sequence, shared by all six releases.
//
// One call prices one claim in eight steps: initialise the payment record and
// choose the base rate, the claim edits, the age, the body-size factors, the
// wage adjustment, the case-mix adjustment, the training add-on or home
// dialysis daily rate, and the results (or, after a failed edit, the clearing
// of the results).  The release (release.h) supplies the constants and the
// way the wage-adjusted rate is formed.
//
// The outcome travels in the payment record: PAY-RTC "00" and the payment,
// or an edit's return code with every result field cleared.  The claim record
// receives FACILITY-RATE (the case-mix adjusted rate), DTL-TRAINING and, when
// DETAIL-REQUEST is "T", the detail figures.  Every work value is a figure
// (records/decimal.h) whose bound the compiler checks, so no step can
// overflow; every work value lives on the stack of the call, so calls may run
// on several threads at once.

#include "calculators/age.h"
#include "calculators/body_size.h"
#include "calculators/release.h"
#include "records/decimal.h"

namespace qn::calc {

// A work value of 9 digits with 2 decimals.
using Amount = Fixed<2, all_nines(9)>;

// The work values of one call, all zero at its start.
struct WorkValues {
  BaseRate base_rate{{}, "000000"};   // BASE-RATE, 6 digits, 2 decimals
  Fixed<2, all_nines(6)> msa_rate;    // magnitude of the MSA rate of the provider type
  Amount updated_rate;                // that rate brought forward
  Fixed<4, all_nines(6)> wage_index;  // magnitude of CBSA-WAGE-INDEX
  Amount cbsa_wage_amt;               // CBSA-WAGE-AMT
  Amount msa_wage_amt;                // MSA-WAGE-AMT
  Amount wage_total;                  // WAGE-TOTAL
  Amount case_mix_rate;               // CASE-MIX-RATE
  DrugFactor drug_factor{{}, "00000"};  // DRUG-FACTOR, 5 digits, 4 decimals
  int patient_age = 0;                // PATIENT-AGE, 3 digits
  AgeFactor age_factor{{}, "0000"};
  SizeFactors size{};
};

// Prices the claim in `bill` by `release`.  `pps` is the payment record the
// results go to; `msa_rate` and `cbsa_wage` are the driver's wage records,
// only read.  Release 5.6 reads no CBSA wage record and accepts a null one.
void price_claim(const Release& release, char* bill, char* pps, const char* msa_rate,
                 const char* cbsa_wage);

// Steps 6 and 7 from a WAGE-TOTAL and case-mix factors already in `work`:
// CASE-MIX-RATE into FACILITY-RATE, the training add-on or home-dialysis
// daily rate, then FINAL-AMT and WAGE-ADJ-RATE.
void adjust_for_case_mix_and_training(const Release& release, WorkValues& work, char* bill,
                                      char* pps);

// The body of each C entry: prices the claim and returns 0.  A missing record
// (a null pointer where the release reads one) cannot be priced or answered
// in the payment record; nothing is written and the status is 1.  Nothing
// thrown beneath crosses into the C caller: should anything be thrown, the
// claim is not priced (the payment record cleared, the release's version,
// PAY-RTC "97") and the status is 1.
int calculator_entry(const Release& release, char* bill, char* pps, char* msa_rate,
                     char* cbsa_wage);

// The payment record of a claim that could not be priced: cleared, the
// release's version, PAY-RTC "97".
void not_priced(const Release& release, char* pps);

// Runs `price` and returns 0; should it throw, writes not_priced() and
// returns 1.  Nothing it throws goes further.
template <class Price>
int priced_or_refused(const Release& release, char* pps, Price&& price) noexcept {
  try {
    price();
    return 0;
  } catch (...) {
    not_priced(release, pps);
    return 1;
  }
}

}  // namespace qn::calc
