#pragma once
// The wage tables of the driver, generated at build time from driver/data/
// by wage_table_gen and compiled in.
//
// Each side (MSA and CBSA) has three tables:
//   periods - PERIOD-EFF-DATE (8) + PERIOD-CODE (3), ascending dates;
//   codes   - the wage-area key (4 for MSA, 5 for CBSA, rural state areas
//             written with their leading spaces) + LAST-ROW (5 digits),
//             ascending as text, the first entry a blank key with LAST-ROW 0;
//   rows    - ROW-PERIOD (3) + the values: ROW-HOSP-RATE and ROW-INDEP-RATE
//             (6 digits, 2 decimals each) for MSA, ROW-WAGE-INDEX (5 digits,
//             4 decimals) for CBSA; grouped by code in ascending period order.
// A code's rows run from the row after the previous code's LAST-ROW up to
// its own.  The generator guarantees every LAST-ROW points inside `rows`.

#include "driver/text_table.h"

namespace qn::driver::wage_tables {

extern const TextTable msa_periods;
extern const TextTable msa_codes;
extern const TextTable msa_rates;

extern const TextTable cbsa_periods;
extern const TextTable cbsa_codes;
extern const TextTable cbsa_wages;

}  // namespace qn::driver::wage_tables
