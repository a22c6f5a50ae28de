#pragma once
// How the result pages write the figures of the screen data block.
//
// Each function takes the characters of one digit field (unsigned digits, an
// implied decimal point `decimals` places from the right) and returns the
// text shown on the form, in the style of the printed claim: dollar amounts
// with a dollar sign, thousands commas and cents, factors with a point,
// blend shares with a percent sign.  Unlike the printout, the form never
// drops high-order digits.  A field that does not hold digits only is shown
// exactly as it stands, so a damaged figure is never dressed up as a number.

#include <string>
#include <string_view>

namespace qn::screen_qt {

// "$1,234.56"; zero is "$0.00".
std::string dollars(std::string_view digits, int decimals);
// As dollars(), but empty when the amount is zero (the payment calculations
// page leaves unused figures blank).
std::string dollars_or_blank(std::string_view digits, int decimals);
// Whole dollars: "$20"; zero is "$0".
std::string whole_dollars(std::string_view digits);
// A factor or share: "1.0234", "0.53711" (leading zeros of the whole part
// dropped, at least one digit before the point, every decimal kept).
std::string factor(std::string_view digits, int decimals);
// A whole-number percentage: "75%", "100%", "0%".
std::string percent(std::string_view digits);

}  // namespace qn::screen_qt
