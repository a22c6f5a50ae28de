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
// DETAIL-REQUEST is "T", the detail figures.  Every work value lives on the
// stack of the call, so calls may run on several threads at once.

#include "calculators/release.h"
#include "records/decimal.h"

namespace qn::calc {

// The work values of one call, all zero at its start.
struct WorkValues {
  Constant base_rate = stored("000000", 2);  // BASE-RATE, 6 digits, 2 decimals
  Decimal msa_rate{0, 2};       // magnitude of the MSA rate of the provider type
  Decimal updated_rate{0, 2};   // that rate brought forward, 9 digits, 2 decimals
  Decimal wage_index{0, 4};     // magnitude of CBSA-WAGE-INDEX, 6 digits, 4 decimals
  Decimal cbsa_wage_amt{0, 2};  // CBSA-WAGE-AMT, 9 digits, 2 decimals
  Decimal msa_wage_amt{0, 2};   // MSA-WAGE-AMT, 9 digits, 2 decimals
  Decimal wage_total{0, 2};     // WAGE-TOTAL, 9 digits, 2 decimals
  Decimal case_mix_rate{0, 2};  // CASE-MIX-RATE, 9 digits, 2 decimals
  Constant drug_factor = stored("00000", 4);  // DRUG-FACTOR, 5 digits, 4 decimals
  int patient_age = 0;          // PATIENT-AGE, 3 digits
  Constant age_factor = stored("0000", 3);
  Decimal bsa_factor{0, 4};
  Decimal bmi_factor{0, 4};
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
// in the payment record; nothing is written and the status is 1.
int calculator_entry(const Release& release, char* bill, char* pps, char* msa_rate,
                     char* cbsa_wage);

}  // namespace qn::calc
