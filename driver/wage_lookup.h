#pragma once
// The wage look-ups of the driver: a claim's through-date and wage-area
// codes turned into the MSA rate record (the MSA-based composite rates of
// both facility types) and the CBSA wage record (the CBSA wage index).
//
// A look-up writes only its own wage record and reports a failure as the
// return code for PAY-RTC: "60" (MSA code not in the table), "61" (CBSA code
// not in the table) or "62" (CBSA code not valid in the claim's year); an
// empty code means no failure.  A known code without a row for the claim's
// period or an earlier one is no failure: the values of that side become
// zeros and the effective date keeps its earlier value.  A blank code is
// never in a table.  No look-up allocates, reads a file or leaves its table.

#include <cstddef>
#include <string_view>

#include "driver/text_table.h"

namespace qn::driver {

// The three tables of one side (layouts in wage_tables.h).
struct WageSide {
  TextTable periods;
  TextTable codes;
  TextTable rows;
};

// The sides built into the library.
WageSide msa_side();
WageSide cbsa_side();

// The period table entry (from 1) of the claim's period: the last entry whose
// PERIOD-EFF-DATE does not compare higher than `thru_date`; 0 when the date
// is before the first period.
std::size_t period_search(const TextTable& periods, std::string_view thru_date);

// The code table entry (from 1) whose key equals `code` as text, found by
// binary search over all entries; 0 when the code is not there, is blank or
// is not as wide as the keys.
std::size_t code_search(const TextTable& codes, std::string_view code);

// The row (from 1) of the found code entry for `period_code`: the code's row
// of that period, else of its latest earlier period; 0 when it has none.
std::size_t row_search(const WageSide& side, std::size_t code_entry, std::string_view period_code);

// The MSA look-up: fills MSA-EFF-DATE, MSA-HOSP-RATE and MSA-INDEP-RATE of
// `msa_record` for the claim, or returns "60".
std::string_view msa_lookup(const WageSide& side, const char* bill, char* msa_record);

// The CBSA look-up: with SPECIAL-PMT-IND "1" the claim's SPECIAL-WAGE-INDEX
// becomes CBSA-WAGE-INDEX as it is; otherwise the code's validity by year is
// checked ("62") and CBSA-EFF-DATE and CBSA-WAGE-INDEX are filled from the
// tables, or "61" is returned.
std::string_view cbsa_lookup(const WageSide& side, const char* bill, char* cbsa_record);

// "62" when a CBSA code is not valid in the claim year (the first four
// characters of the through-date), else empty.
std::string_view cbsa_year_check(std::string_view claim_year, std::string_view cbsa_code);

}  // namespace qn::driver
