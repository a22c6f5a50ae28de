#include "platform/screen_qt/claim_fields.h"

#include <algorithm>
#include <array>

#include "records/screen_data_block.h"

namespace qn::screen_qt {
namespace {

constexpr std::string_view provider_types[] = {"", "Hospital Based", "Independent"};
constexpr std::string_view condition_codes[] = {"NA", "73", "74"};

const ClaimField fields[] = {
    {&scr::provider_type, EntryKind::choice, "Provider type", "provider_type",
     "Hospital Based or Independent.", provider_types},
    {&scr::msa, EntryKind::text, "MSA", "msa",
     "MSA wage-area code, up to 4 characters (rural areas as 2 digits, e.g. 01). "
     "Needed for through dates up to 2008.", {}},
    {&scr::cbsa, EntryKind::text, "CBSA", "cbsa",
     "CBSA wage-area code, up to 5 characters (rural areas as 2 digits, e.g. 01). "
     "Needed for through dates from 2006.", {}},
    {&scr::thru_date, EntryKind::date, "Through date", "thru_date",
     "Claim through date as MM/DD/YYYY, from 04/01/2005 to 12/31/2009.", {}},
    {&scr::birth_date, EntryKind::date, "Birth date", "birth_date",
     "Patient's birth date as MM/DD/YYYY; must be earlier than the through date.", {}},
    {&scr::height, EntryKind::measure, "Height (cm)", "height",
     "Height in centimetres with up to two decimals, e.g. 170.50 (at most 300.00 is priced).", {}},
    {&scr::weight, EntryKind::measure, "Weight (kg)", "weight",
     "Weight in kilograms with up to two decimals, e.g. 75.50 (at most 500.00 is priced).", {}},
    {&scr::cond_code, EntryKind::choice, "Condition code", "cond_code",
     "NA for none, 73 for training, 74 for home dialysis.", condition_codes},
    {&scr::rev_code, EntryKind::digits, "Revenue code", "rev_code",
     "Last three digits of the revenue center code: 821, 831, 841, 851, 880 or 881.", {}},
    {&scr::patient_id, EntryKind::text, "Patient ID", "patient_id",
     "Unique patient identifier, up to 13 characters; printed only, not priced.", {}},
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool all_digits(std::string_view s) { return std::all_of(s.begin(), s.end(), is_digit); }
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

std::string without_trailing_spaces(std::string_view s) {
  std::size_t end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

std::optional<std::string> date_for_block(std::string_view shown) {
  std::string places;
  for (char c : shown)
    if (c != '/') places += c;
  if (places.size() != 8) return std::nullopt;
  if (std::all_of(places.begin(), places.end(), [](char c) { return c == '_' || c == ' '; }))
    return std::string(8, '0');
  if (!all_digits(places)) return std::nullopt;
  return places;
}

// "75.5" -> "07550": up to three whole digits and two decimals.
std::optional<std::string> measure_for_block(std::string_view keyed, std::size_t width) {
  std::size_t point = keyed.find('.');
  std::string_view whole = keyed.substr(0, point);
  std::string_view decimals =
      point == std::string_view::npos ? std::string_view() : keyed.substr(point + 1);
  if (width < 2 || whole.size() > width - 2 || decimals.size() > 2) return std::nullopt;
  if (!all_digits(whole) || !all_digits(decimals)) return std::nullopt;
  std::string out(width - 2 - whole.size(), '0');
  out += whole;
  out += decimals;
  out.append(2 - decimals.size(), '0');
  return out;
}

}  // namespace

std::span<const ClaimField> claim_fields() { return fields; }

const ClaimField* claim_field_for(const Field& field) {
  for (const ClaimField& f : fields)
    if (f.field->pos == field.pos && f.field->width == field.width) return &f;
  return nullptr;
}

std::string for_form(EntryKind kind, std::string_view block_text) {
  switch (kind) {
    case EntryKind::date:
      if (!all_digits(block_text) || block_text.size() != 8) return std::string(block_text);
      if (all_zero(block_text)) return {};
      return std::string(block_text.substr(0, 2)) + "/" + std::string(block_text.substr(2, 2)) +
             "/" + std::string(block_text.substr(4, 4));
    case EntryKind::measure: {
      if (!all_digits(block_text) || block_text.size() < 3) return std::string(block_text);
      if (all_zero(block_text)) return {};
      std::string_view whole = block_text.substr(0, block_text.size() - 2);
      std::size_t first = whole.find_first_not_of('0');
      std::string out = first == std::string_view::npos ? "0" : std::string(whole.substr(first));
      return out + "." + std::string(block_text.substr(block_text.size() - 2));
    }
    case EntryKind::choice:
    case EntryKind::digits:
    case EntryKind::text:
      break;
  }
  return without_trailing_spaces(block_text);
}

std::optional<std::string> for_block(EntryKind kind, std::string_view keyed, std::size_t width) {
  switch (kind) {
    case EntryKind::date:
      return date_for_block(keyed);
    case EntryKind::measure:
      return measure_for_block(keyed, width);
    case EntryKind::digits:
      if (keyed.size() > width || !all_digits(keyed)) return std::nullopt;
      return padded(keyed, width);
    case EntryKind::choice:
    case EntryKind::text:
      if (keyed.size() > width || !printable(keyed)) return std::nullopt;
      return padded(keyed, width);
  }
  return std::nullopt;
}

std::string incomplete_entry_message(const ClaimField& entry) {
  std::string label(entry.label);
  switch (entry.kind) {
    case EntryKind::date:
      return label + ": key all eight digits as MM/DD/YYYY, or clear the field.";
    case EntryKind::measure:
      return label + ": key a number from 0 to 999.99 with at most two decimals.";
    case EntryKind::digits:
      return label + ": key digits only, at most " + std::to_string(entry.field->width) + ".";
    case EntryKind::choice:
    case EntryKind::text:
      break;
  }
  return label + ": key at most " + std::to_string(entry.field->width) +
         " plain characters (letters, digits, spaces, punctuation).";
}

}  // namespace qn::screen_qt
