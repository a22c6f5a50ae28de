#include "records/field.h"

#include <algorithm>
#include <cstring>

#include "records/text.h"

namespace qn {
namespace {

// Value and sign of an overpunched last character; false when it is neither
// a digit nor an overpunch.
bool overpunch(char c, int& digit, bool& negative) {
  negative = false;
  if (is_digit(c)) { digit = c - '0'; return true; }
  if (c == '{') { digit = 0; return true; }
  if (c >= 'A' && c <= 'I') { digit = c - 'A' + 1; return true; }
  negative = true;
  if (c == '}') { digit = 0; return true; }
  if (c >= 'J' && c <= 'R') { digit = c - 'J' + 1; return true; }
  negative = false;
  digit = 0;
  return false;
}

}  // namespace

bool is_numeric(const char* record, const Field& f) {
  return all_digits(text(record, f));
}

bool is_zero(const char* record, const Field& f) {
  return std::all_of(record + f.pos, record + f.end(), [](char c) { return c == '0'; });
}

bool is_blank(const char* record, const Field& f) {
  return std::all_of(record + f.pos, record + f.end(), [](char c) { return c == ' '; });
}

Decimal value(const char* record, const Field& f) {
  return Decimal::from_digits(text(record, f), f.decimals);
}

Decimal signed_value(const char* record, const Field& f) {
  std::string_view t = text(record, f);
  if (t.empty()) return Decimal(0, f.decimals);
  Decimal head = Decimal::from_digits(t.substr(0, t.size() - 1), 0);
  int last = 0;
  bool negative = false;
  overpunch(t.back(), last, negative);
  Decimal::Units u = head.units() * 10 + last;
  return Decimal(negative ? -u : u, f.decimals);
}

long long whole_number(const char* record, const Field& f) {
  long long n = 0;
  for (char c : text(record, f)) n = n * 10 + (is_digit(c) ? c - '0' : 0);
  return n;
}

void put_text(char* record, const Field& f, std::string_view v) {
  std::size_t n = std::min(v.size(), f.width);
  std::memcpy(record + f.pos, v.data(), n);
  std::memset(record + f.pos + n, ' ', f.width - n);
}

void fill(char* record, const Field& f, char c) { std::memset(record + f.pos, c, f.width); }

void clear(char* record, const Field& f) {
  fill(record, f, f.kind == FieldKind::digits ? '0' : ' ');
}

void clear_record(char* record, std::size_t length, std::span<const Field> fields) {
  std::memset(record, ' ', length);
  for (const Field& f : fields)
    if (f.kind == FieldKind::digits) fill(record, f, '0');
}

void copy_field(char* to, const Field& to_field, const char* from, const Field& from_field) {
  std::memcpy(to + to_field.pos, from + from_field.pos, std::min(to_field.width, from_field.width));
}

void store_whole(char* record, const Field& f, long long n) {
  if (n < 0) n = -n;
  for (std::size_t i = f.width; i > 0; --i) {
    record[f.pos + i - 1] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
}

}  // namespace qn
