#include "records/keyed_entry.h"

#include <algorithm>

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
bool printable(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

std::string padded(std::string_view s, std::size_t width) {
  std::string out(s.substr(0, width));
  out.resize(width, ' ');
  return out;
}

Conversion refused(std::string why) { return {std::nullopt, std::move(why)}; }

Conversion date_to_block(std::string_view shown) {
  // As the form shows it (MM/DD/YYYY) or as its eight places (MMDDYYYY).
  std::string places;
  if (shown.size() == 10 && shown[2] == '/' && shown[5] == '/')
    places = std::string(shown.substr(0, 2)) + std::string(shown.substr(3, 2)) +
             std::string(shown.substr(6, 4));
  else if ((shown.size() == 8 && shown.find('/') == std::string_view::npos) || shown.empty())
    places = std::string(shown);
  else
    return refused("is not a date as MM/DD/YYYY");
  if (std::all_of(places.begin(), places.end(), [](char c) { return c == '_' || c == ' '; }))
    return {std::string(8, '0'), {}};
  if (!all_digits(places)) return refused("is not a whole date as MM/DD/YYYY");
  return {places, {}};
}

// "75.5" -> "07550": up to width - 2 whole digits and two decimals.
Conversion measure_to_block(std::string_view keyed, std::size_t width) {
  if (keyed.find(',') != std::string_view::npos)
    return refused("has a comma; write the decimals after a point, e.g. 165.50");
  std::size_t point = keyed.find('.');
  std::string_view whole = keyed.substr(0, point);
  std::string_view decimals =
      point == std::string_view::npos ? std::string_view() : keyed.substr(point + 1);
  if (!all_digits(whole) || !all_digits(decimals) || (point != std::string_view::npos && keyed.size() == 1))
    return refused("is not a number");
  std::size_t first = whole.find_first_not_of('0');
  std::string_view significant = first == std::string_view::npos ? std::string_view() : whole.substr(first);
  if (width < 2 || significant.size() > width - 2) return refused("is 1000 or more");
  if (decimals.size() > 2) return refused("has more than two decimals");
  std::string out(width - 2 - significant.size(), '0');
  out += significant;
  out += decimals;
  out.append(2 - decimals.size(), '0');
  return {out, {}};
}

Conversion text_to_block(std::string_view keyed, std::size_t width) {
  if (!printable(keyed)) return refused("holds a character that is not plain text (ASCII)");
  if (keyed.size() > width) return refused("is longer than its " + std::to_string(width) + " characters");
  return {padded(keyed, width), {}};
}

}  // namespace

std::span<const Input> inputs() { return input_table; }

const Input* input_for(const Field& field) {
  for (const Input& i : input_table)
    if (i.field->pos == field.pos && i.field->width == field.width) return &i;
  return nullptr;
}

Conversion to_block(Kind kind, std::string_view keyed, std::size_t width) {
  switch (kind) {
    case Kind::date:
      return date_to_block(keyed);
    case Kind::measure:
      return measure_to_block(keyed, width);
    case Kind::digits:
      if (!all_digits(keyed)) return refused("holds a character that is not a digit");
      if (keyed.size() > width) return refused("is longer than its " + std::to_string(width) + " digits");
      return {padded(keyed, width), {}};
    case Kind::choice:
    case Kind::text:
      return text_to_block(keyed, width);
  }
  return refused("cannot be keyed");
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
