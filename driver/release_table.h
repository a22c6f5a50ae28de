#pragma once
// The rate releases and the through-dates each one prices.  Both bounds are
// exclusive and compared as text (the through-date is all digits by then);
// the rows are tried newest first.  Together they cover 1 April 2005 to
// 31 December 2009 without gaps or overlaps.

#include <cstddef>
#include <string_view>

#include "driver/text_compare.h"

namespace qn::driver {

struct Release {
  std::string_view after;       // through-date compares higher than this
  std::string_view before;      // and lower than this
  std::string_view calculator;  // library and entry name
  std::string_view version;     // the CALC-VERSION the calculator returns
  bool takes_cbsa_record;       // release 5.6 takes only three records
};

inline constexpr Release releases[] = {
    {"20081231", "20100101", "QNRAT091", "C09.1", true},
    {"20071231", "20090101", "QNRAT080", "C08.0", true},
    {"20070331", "20080101", "QNRAT071", "C07.1", true},
    {"20061231", "20070401", "QNRAT070", "C07.0", true},
    {"20051231", "20070101", "QNRAT062", "C06.2", true},
    {"20050331", "20060101", "QNRAT056", "C05.6", false},
};
inline constexpr std::size_t release_count = sizeof releases / sizeof releases[0];

// The index in `releases` of the release that covers `thru_date`, or
// release_count when none does.
constexpr std::size_t release_for(std::string_view thru_date) {
  for (std::size_t i = 0; i < release_count; ++i)
    if (text_less(releases[i].after, thru_date) && text_less(thru_date, releases[i].before)) return i;
  return release_count;
}

}  // namespace qn::driver
