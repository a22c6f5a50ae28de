#pragma once
// What each return code of a pricing attempt means, in plain words for the
// form: what is wrong and what to check.  Every code the pricing driver, the
// rate calculators and the front end can put into SCR-RTC has a line here,
// with the claim field the user should look at (or none).

#include <span>
#include <string>
#include <string_view>

#include "records/field.h"

namespace qn::screen_qt {

struct ReturnCodeMeaning {
  std::string_view code;
  std::string_view meaning;
  const Field* field_to_check;  // nullptr when no single claim field is at fault
};

// Every known code, in code order.
std::span<const ReturnCodeMeaning> return_code_meanings();
// The line for `code`, or nullptr for a code the system does not produce.
const ReturnCodeMeaning* find_return_code(std::string_view code);
// The meaning of `code` alone; a code the system does not produce is said
// to be unknown.
std::string_view meaning_of(std::string_view code);
// "61 CBSA code not found ...": the code, a space and its meaning.
std::string describe_return_code(std::string_view code);

}  // namespace qn::screen_qt
