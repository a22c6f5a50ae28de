/*
 * Checks the text of an amount by hand and builds an exact decimal from its digits, giving the
 * reason in `why` when it refuses.
 */
#include "batch/paid_amount.h"

#include "records/text.h"

namespace qn::batch {

std::optional<Decimal> read_paid_amount(std::string_view text, std::string& why) {
  constexpr std::size_t max_whole = 15;
  constexpr std::size_t max_decimals = 6;
  bool negative = !text.empty() && text[0] == '-';
  std::string_view rest = negative ? text.substr(1) : text;
  std::size_t point = rest.find('.');
  std::string_view whole = rest.substr(0, point);
  std::string_view decimals = point == std::string_view::npos ? std::string_view() : rest.substr(point + 1);
  if (rest.find(',') != std::string_view::npos) {
    why = "has a comma; write the amount with a point and no separators, e.g. 1203.46";
    return std::nullopt;
  }
  // Digits are required before the point, and after it if there is one: "5.", ".5" and "-" are
  // refused.
  if (whole.empty() || !all_digits(whole) || !all_digits(decimals) ||
      (point != std::string_view::npos && decimals.empty())) {
    why = "is not an amount such as 203.46";
    return std::nullopt;
  }
  if (whole.size() > max_whole || decimals.size() > max_decimals) {
    why = "has more than 15 whole digits or 6 decimals";
    return std::nullopt;
  }
  // "-203.46" becomes the digits "20346" with scale 2, and the sign is put back on the units at
  // the end.
  std::string digits(whole);
  digits.append(decimals);
  Decimal d = Decimal::from_digits(digits, static_cast<int>(decimals.size()));
  return negative ? Decimal(-d.units(), d.scale()) : d;
}

}  // namespace qn::batch
