#pragma once
// The calendar check of a keyed date (eight characters MMDDYYYY) and its
// rearrangement into the CCYYMMDD form of the claim record.
//
// A date is valid when all eight places are digits, the month is 01 to 12,
// the year is later than the given lower bound and the day exists in that
// month (February 29 only in a leap year: divisible by 400, or by 4 and not
// by 100).

#include <string>
#include <string_view>

namespace qn::frontend {

bool is_leap_year(int year);

// `mmddyyyy` must hold eight characters; anything else is invalid.
bool is_valid_keyed_date(std::string_view mmddyyyy, int year_after);

// MMDDYYYY -> CCYYMMDD, character for character (eight characters in and
// out; anything but eight characters gives zeros).  The second form writes
// the eight characters at `out`.
std::string keyed_date_to_ccyymmdd(std::string_view mmddyyyy);
void keyed_date_to_ccyymmdd(std::string_view mmddyyyy, char* out);

// CCYYMMDD -> MM/DD/YYYY, as the form shows and the printout prints dates
// (anything but eight characters gives spaces).  The second form writes the
// ten characters at `out`.
std::string ccyymmdd_shown(std::string_view ccyymmdd);
void ccyymmdd_shown(std::string_view ccyymmdd, char* out);

}  // namespace qn::frontend
