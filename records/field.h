#pragma once
// Fixed-position fields of the pricing records and the screen data block.
//
// A record is a run of 8-bit characters without separators.  Each record is
// described once, as a table of Field values; every read and write goes
// through that description.  Digit fields hold unsigned ASCII digits,
// right-justified with leading zeros and an implied decimal point; a signed
// digit field may carry its sign overpunched in its last place.  Character
// fields are left-justified and padded with spaces.  A cleared record holds
// zeros in its digit fields and spaces everywhere else.

#include <cstddef>
#include <span>
#include <string_view>

#include "records/decimal.h"

namespace qn {

enum class FieldKind : unsigned char { digits, chars };

struct Field {
  std::string_view name;
  std::size_t pos = 0;
  std::size_t width = 0;
  int decimals = 0;
  FieldKind kind = FieldKind::chars;
  bool is_signed = false;

  constexpr std::size_t end() const { return pos + width; }
};

constexpr Field digit_field(std::string_view name, std::size_t pos, std::size_t width,
                            int decimals = 0) {
  return Field{name, pos, width, decimals, FieldKind::digits, false};
}
constexpr Field signed_field(std::string_view name, std::size_t pos, std::size_t width,
                             int decimals = 0) {
  return Field{name, pos, width, decimals, FieldKind::digits, true};
}
constexpr Field char_field(std::string_view name, std::size_t pos, std::size_t width) {
  return Field{name, pos, width, 0, FieldKind::chars, false};
}

// The length a field table covers: the end of its last field.
constexpr std::size_t layout_length(std::span<const Field> fields) {
  std::size_t end = 0;
  for (const Field& f : fields) end = f.end() > end ? f.end() : end;
  return end;
}

// True when no two fields of the table share a position.
constexpr bool layout_is_disjoint(std::span<const Field> fields) {
  for (std::size_t i = 0; i < fields.size(); ++i)
    for (std::size_t j = i + 1; j < fields.size(); ++j)
      if (fields[i].pos < fields[j].end() && fields[j].pos < fields[i].end()) return false;
  return true;
}

// --- reading ---------------------------------------------------------------

inline std::string_view text(const char* record, const Field& f) {
  return std::string_view(record + f.pos, f.width);
}
// Every character a digit 0 to 9.
bool is_numeric(const char* record, const Field& f);
// Every character "0".
bool is_zero(const char* record, const Field& f);
// Every character a space.
bool is_blank(const char* record, const Field& f);

// The value of an unsigned digit field (a non-digit counts as 0).
Decimal value(const char* record, const Field& f);
// The value of a signed digit field, its sign read from the overpunch in the
// last place: "{" and "A".."I" are +0..+9, "}" and "J".."R" are -0..-9, a
// plain digit is positive.  Any other byte counts as the digit 0.
Decimal signed_value(const char* record, const Field& f);
// The magnitude of a signed (or unsigned) digit field.
inline Decimal magnitude(const char* record, const Field& f) {
  return signed_value(record, f).magnitude();
}
// A whole-number digit field as an integer (non-digits count as 0).
long long whole_number(const char* record, const Field& f);

// --- writing ---------------------------------------------------------------

// Left-justified, padded with spaces, cut at the field's width.
void put_text(char* record, const Field& f, std::string_view value);
void fill(char* record, const Field& f, char c);
// Zeros in a digit field, spaces in a character field.
void clear(char* record, const Field& f);
// The whole record: spaces, then zeros in every digit field of the table.
void clear_record(char* record, std::size_t length, std::span<const Field> fields);
// Copies the characters of one field into another of the same width.
void copy_field(char* to, const Field& to_field, const char* from, const Field& from_field);

inline void store_rounded(char* record, const Field& f, const Decimal& v) {
  v.store_rounded(record + f.pos, f.width, f.decimals);
}
inline void store_cut(char* record, const Field& f, const Decimal& v) {
  v.store_cut(record + f.pos, f.width, f.decimals);
}
// A whole number, its low-order digits, into a digit field without decimals.
void store_whole(char* record, const Field& f, long long n);

}  // namespace qn
