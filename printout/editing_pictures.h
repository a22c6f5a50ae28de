#pragma once
// The editing pictures of the claim printout: how an amount, a factor, a
// percentage or a date from the screen or the claim record looks on paper.
// Each picture is a pure function that returns exactly its printed width.
//
// The value's decimal point is aligned with the picture's; decimals beyond
// the picture are dropped.  A value whose integer part has more digits than
// the picture holds prints as asterisks over the whole width: a figure on an
// audit printout is either right or plainly marked as not fitting, never
// shown without its high-order digits.

#include <string>
#include <string_view>

#include "platform/clock.h"
#include "records/decimal.h"

namespace qn::printout {

// E1, 6 wide, "ZZZ.99": 75.50 as " 75.50", 0.50 as "   .50"; spaces when zero.
std::string picture_e1(const Decimal& v);
// E2, 3 wide, "ZZZ": whole number, 100 as "100", 75 as " 75"; spaces when zero.
std::string picture_e2(const Decimal& v);
// E3, 7 wide, "ZZ.9999": 1.2345 as " 1.2345"; spaces when zero.
std::string picture_e3(const Decimal& v);
// E4, 9 wide, "$$,$$9.99": a floating dollar sign, up to 4 integer digits,
// the comma only after a printed thousands digit: 1234.56 as "$1,234.56",
// 123.45 as "  $123.45", zero as "    $0.00".
std::string picture_e4(const Decimal& v);
// E4B: as E4, but spaces when zero.
std::string picture_e4b(const Decimal& v);
// E5, 3 wide, "$$9": whole dollars, 20 as "$20", zero as " $0".
std::string picture_e5(const Decimal& v);
// F3, F4, F5: a factor with one integer digit and 3, 4 or 5 decimals, no
// suppression: 1.620 as "1.620", 0.9116 as "0.9116", 0.53711 as "0.53711".
std::string picture_f3(const Decimal& v);
std::string picture_f4(const Decimal& v);
std::string picture_f5(const Decimal& v);
// D, 10 wide: an 8-character CCYYMMDD date as MM/DD/CCYY (characters moved,
// not checked; a short text is taken as padded with spaces).
std::string picture_date(std::string_view ccyymmdd);

// The time of day as it stands in the print header, 7 wide "HH:MM X":
// hours after 12 count from 1 again with "P", 12 itself keeps "P", the rest
// "A"; a leading zero of the hour prints as a space.  13:05 gives " 1:05 P",
// 00:40 gives " 0:40 A", 12:30 gives "12:30 P".
std::string clock_text(platform::TimeOfDay t);

}  // namespace qn::printout
