#pragma once
// The driver's choice of calculator by through-date, from the release table
// (records/releases.h): the rows are tried newest first, and a through-date
// that compares higher than a row's "after" and lower than its "before" (as
// text; it is all digits by then) is priced by that row's calculator.  The
// table also tells which wage look-ups a through-date needs: the MSA rates
// for the releases that blend or use them, the CBSA wage index for those
// that take a CBSA wage record.

#include <cstddef>
#include <string_view>

#include "records/releases.h"

namespace qn::driver {

inline constexpr std::size_t release_count = releases::count;

// The index in releases::table of the release that covers `thru_date`, or
// release_count when none does.
constexpr std::size_t release_for(std::string_view thru_date) { return releases::covering(thru_date); }

// The through-dates after which only the CBSA wage index is looked up: the
// start of the release that uses the CBSA-based rate alone, the last one.
inline constexpr std::string_view cbsa_only_after = releases::table[releases::count - 1].after;
// The first through-date for which the CBSA wage index is looked up as well:
// the end of the release that takes no CBSA wage record, the first one.
inline constexpr std::string_view msa_and_cbsa_from = releases::table[0].before;
static_assert(releases::table[releases::count - 1].wage_method == releases::WageMethod::cbsa_only);
static_assert(!releases::table[0].takes_cbsa_record() && releases::table[1].takes_cbsa_record());
// The first through-date any release prices: the day after the first "after".
inline constexpr std::string_view first_thru_date = "20050401";
static_assert(releases::covering(first_thru_date) == 0 && releases::table[0].after == "20050331");

}  // namespace qn::driver
