#include "records/keyed_entry.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "records/screen_data_block.h"
#include "records/text.h"

namespace qn::keyed {
namespace {

constexpr std::string_view provider_types[] = {"", "Hospital Based", "Independent"};
constexpr std::string_view condition_codes[] = {"NA", "73", "74"};

const Input input_table[] = {
    {&scr::provider_type, Kind::choice, provider_types},
    {&scr::msa, Kind::text, {}},
    {&scr::cbsa, Kind::text, {}},
    {&scr::thru_date, Kind::date, {}},
    {&scr::birth_date, Kind::date, {}},
    {&scr::height, Kind::measure, {}},
    {&scr::weight, Kind::measure, {}},
    {&scr::cond_code, Kind::choice, condition_codes},
    {&scr::rev_code, Kind::digits, {}},
    {&scr::patient_id, Kind::text, {}},
};

bool all_zero(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == '0'; });
}
// Keyed texts are short: they are read and written eight characters at a
// time, as words whose first character is the lowest byte.
std::uint64_t word_at(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}
constexpr std::uint64_t high_bits = 0x8080808080808080ULL;
constexpr std::uint64_t bytes_of(unsigned char b) { return 0x0101010101010101ULL * b; }

// `n` characters copied, or set to `c`: a field is a few characters wide,
// so each is done with two overlapping stores of the size that fits.
void copy_short(char* to, const char* from, std::size_t n) {
  if (n >= 8 && n <= 16) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4 && n < 8) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n >= 2 && n < 4) {
    std::memcpy(to, from, 2);
    std::memcpy(to + n - 2, from + n - 2, 2);
  } else if (n == 1) {
    *to = *from;
  } else if (n > 16) {
    std::memcpy(to, from, n);
  }
}
void fill_short(char* to, char c, std::size_t n) {
  if (n > 16) {
    std::memset(to, c, n);
    return;
  }
  char run[16];
  std::memset(run, c, sizeof run);
  copy_short(to, run, n);
}

// Every character of the word from a space (0x20) to a tilde (0x7E).
constexpr bool printable_word(std::uint64_t w) {
  // Without high bits no byte carries into the next when 0x60 or 0x01 is added.
  return (w & high_bits) == 0 && ((w + bytes_of(0x60)) & high_bits) == high_bits &&
         ((w + bytes_of(0x01)) & high_bits) == 0;
}

bool printable(std::string_view s) {
  const char* p = s.data();
  const std::size_t n = s.size();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8)
    if (!printable_word(word_at(p + i))) return false;
  bool good = true;
  for (; i < n; ++i) good &= s[i] >= 0x20 && s[i] <= 0x7E;
  return good;
}

// Why keyed text was refused; the words are made only when it was.
enum class Refusal : unsigned char {
  none,
  not_a_date,
  not_a_whole_date,
  comma,
  not_a_number,
  too_big,
  too_many_decimals,
  not_a_digit,
  too_many_digits,
  not_plain_text,
  too_many_characters,
  cannot_be_keyed,
};

std::string reason(Refusal r, std::size_t width) {
  switch (r) {
    case Refusal::none: break;
    case Refusal::not_a_date: return "is not a date as MM/DD/YYYY";
    case Refusal::not_a_whole_date: return "is not a whole date as MM/DD/YYYY";
    case Refusal::comma: return "has a comma; write the decimals after a point, e.g. 165.50";
    case Refusal::not_a_number: return "is not a number";
    case Refusal::too_big: return "is 1000 or more";
    case Refusal::too_many_decimals: return "has more than two decimals";
    case Refusal::not_a_digit: return "holds a character that is not a digit";
    case Refusal::too_many_digits: return "is longer than its " + std::to_string(width) + " digits";
    case Refusal::not_plain_text: return "holds a character that is not plain text (ASCII)";
    case Refusal::too_many_characters: return "is longer than its " + std::to_string(width) + " characters";
    case Refusal::cannot_be_keyed: return "cannot be keyed";
  }
  return {};
}

// Each conversion checks the keyed text first and writes its characters
// (`width` of them, eight for a date) only when it holds.

// The text, then spaces, in `width` places (the text is not longer); one
// loop, as the fields are a few characters wide.
void padded(std::string_view s, std::size_t width, char* out) {
  copy_short(out, s.data(), s.size());
  fill_short(out + s.size(), ' ', width - s.size());
}

Refusal date_to_block(std::string_view shown, char* out) {
  // As the form shows it (MM/DD/YYYY) or as its eight places (MMDDYYYY).
  char places[8];
  std::size_t n = 0;
  if (shown.size() == 10 && shown[2] == '/' && shown[5] == '/') {
    std::memcpy(places, shown.data(), 2);
    std::memcpy(places + 2, shown.data() + 3, 2);
    std::memcpy(places + 4, shown.data() + 6, 4);
    n = 8;
  } else if (shown.size() == 8 && shown.find('/') == std::string_view::npos) {
    std::memcpy(places, shown.data(), 8);
    n = 8;
  } else if (!shown.empty()) {
    return Refusal::not_a_date;
  }
  std::string_view p(places, n);
  if (std::all_of(p.begin(), p.end(), [](char c) { return c == '_' || c == ' '; })) {
    std::memset(out, '0', 8);
    return Refusal::none;
  }
  if (!all_digits(p)) return Refusal::not_a_whole_date;
  std::memcpy(out, places, 8);
  return Refusal::none;
}

// "75.5" -> "07550": up to width - 2 whole digits and two decimals.
Refusal measure_to_block(std::string_view keyed, std::size_t width, char* out) {
  // One pass: the first point, and whether anything else but digits.
  constexpr std::size_t none = std::string_view::npos;
  std::size_t point = none;
  bool comma = false;
  bool other = false;
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    char c = keyed[i];
    if (is_digit(c)) continue;
    if (c == ',')
      comma = true;
    else if (c == '.' && point == none)
      point = i;
    else
      other = true;
  }
  if (comma) return Refusal::comma;
  if (other || (point != none && keyed.size() == 1)) return Refusal::not_a_number;
  const std::size_t whole = point == none ? keyed.size() : point;
  std::size_t first = 0;  // the first significant whole digit
  while (first < whole && keyed[first] == '0') ++first;
  const std::size_t significant = whole - first;
  if (width < 2 || significant > width - 2) return Refusal::too_big;
  const std::size_t decimals = point == none ? 0 : keyed.size() - point - 1;
  if (decimals > 2) return Refusal::too_many_decimals;
  // Zeros, the significant whole digits, the decimals, zeros to two decimals.
  const std::size_t units = width - 2;
  const std::size_t zeros = units - significant;
  for (std::size_t i = 0; i < width; ++i) {
    char c = '0';
    if (i >= zeros && i < units)
      c = keyed[first + (i - zeros)];
    else if (i >= units && i - units < decimals)
      c = keyed[point + 1 + (i - units)];
    out[i] = c;
  }
  return Refusal::none;
}

Refusal text_to_block(std::string_view keyed, std::size_t width, char* out) {
  if (!printable(keyed)) return Refusal::not_plain_text;
  if (keyed.size() > width) return Refusal::too_many_characters;
  padded(keyed, width, out);
  return Refusal::none;
}

Refusal convert(Kind kind, std::string_view keyed, std::size_t width, char* out) {
  switch (kind) {
    case Kind::date:
      return date_to_block(keyed, out);
    case Kind::measure:
      return measure_to_block(keyed, width, out);
    case Kind::digits:
      if (!all_digits(keyed)) return Refusal::not_a_digit;
      if (keyed.size() > width) return Refusal::too_many_digits;
      padded(keyed, width, out);
      return Refusal::none;
    case Kind::choice:
    case Kind::text:
      return text_to_block(keyed, width, out);
  }
  return Refusal::cannot_be_keyed;
}

}  // namespace

std::span<const Input> inputs() { return input_table; }

const Input* input_for(const Field& field) {
  for (const Input& i : input_table)
    if (i.field->pos == field.pos && i.field->width == field.width) return &i;
  return nullptr;
}

Conversion to_block(Kind kind, std::string_view keyed, std::size_t width) {
  std::string characters(kind == Kind::date ? 8 : width, ' ');
  Refusal r = convert(kind, keyed, width, characters.data());
  if (r != Refusal::none) return {std::nullopt, reason(r, width)};
  return {std::move(characters), {}};
}

bool put(const Input& input, std::string_view keyed, char* block, std::string& refusal) {
  const std::size_t width = input.field->width;
  char* out = block + input.field->pos;
  Refusal r = convert(input.kind, keyed, width, out);
  if (r == Refusal::none) return true;
  refusal = reason(r, width);
  return false;
}

std::string to_shown(Kind kind, std::string_view characters) {
  switch (kind) {
    case Kind::date:
      if (!all_digits(characters) || characters.size() != 8) return std::string(characters);
      if (all_zero(characters)) return {};
      return std::string(characters.substr(0, 2)) + "/" + std::string(characters.substr(2, 2)) + "/" +
             std::string(characters.substr(4, 4));
    case Kind::measure: {
      if (!all_digits(characters) || characters.size() < 3) return std::string(characters);
      if (all_zero(characters)) return {};
      std::string_view whole = characters.substr(0, characters.size() - 2);
      std::size_t first = whole.find_first_not_of('0');
      std::string out = first == std::string_view::npos ? "0" : std::string(whole.substr(first));
      return out + "." + std::string(characters.substr(characters.size() - 2));
    }
    case Kind::choice:
    case Kind::digits:
    case Kind::text:
      break;
  }
  return without_trailing_spaces(characters);
}

}  // namespace qn::keyed
