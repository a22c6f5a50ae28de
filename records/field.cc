/*
 * Turns the characters of fixed-position fields into Decimal values and resets whole records,
 * using the inline digit readers where the width allows.
 */
#include "records/field.h"

#include <algorithm>
#include <stdexcept>

namespace qn {

bool is_blank(const char* record, const Field& f) {
  return std::all_of(record + f.pos, record + f.end(), [](char c) { return c == ' '; });
}

Decimal value(const char* record, const Field& f) {
  // digits_value takes at most 16 characters, so wider fields go through from_digits.
  if (f.width <= 16)
    return Decimal(static_cast<Decimal::Units>(digits_value(record + f.pos, f.width)), f.decimals);
  return Decimal::from_digits(text(record, f), f.decimals);
}

Decimal signed_value(const char* record, const Field& f) {
  // An empty field has no last place; the read below would touch the byte before it.
  if (f.width == 0) return Decimal(0, f.decimals);
  Overpunch last = overpunch_of(record[f.end() - 1]);
  Decimal::Units head = f.width <= 16
                            ? static_cast<Decimal::Units>(digits_value(record + f.pos, f.width - 1))
                            : Decimal::from_digits(text(record, f).substr(0, f.width - 1), 0).units();
  // With two decimals, "1234K" gives head 1234 and a negative digit 2: -12342 units, or -123.42.
  Decimal::Units u = head * 10 + last.digit;
  return Decimal(last.negative ? -u : u, f.decimals);
}

void throw_wide_whole_number() {
  throw std::overflow_error("whole_number: a field of more than 18 digits");
}

void clear_record(char* record, std::size_t length, std::span<const Field> fields) {
  // Spaces go first, or they would wipe the zeros; fill ignores `length`, so every digit field
  // must end within it.
  std::memset(record, ' ', length);
  for (const Field& f : fields)
    if (f.kind == FieldKind::digits) fill(record, f, '0');
}

}  // namespace qn
