/*
 * Turns the texts on the form into sentences about what is wrong or missing. Each text is first
 * converted to block characters, and the through date among them supplies the year that decides
 * which wage-area codes are needed. After a pricing attempt, the same year explains why a code
 * came back blank.
 */
#include "platform/screen_qt/entry_marks.h"

#include <algorithm>

#include "records/screen_data_block.h"
#include "records/text.h"
#include "records/wage_areas.h"

namespace qn::screen_qt {
namespace {

bool all_of(std::string_view s, char c) {
  return std::all_of(s.begin(), s.end(), [c](char x) { return x == c; });
}

// What an untouched field delivers: zeros for dates and measures, spaces
// for the rest.
bool is_empty(const ClaimField& entry, std::string_view characters) {
  // A measure keyed as 0 therefore counts as empty too.
  bool zeros = entry.kind == EntryKind::date || entry.kind == EntryKind::measure;
  return all_of(characters, zeros ? '0' : ' ');
}

// Without a through year, the fields that depend on the year are not needed, so a missing date
// does not bring further marks on them.
bool needed(const ClaimField& entry, std::optional<int> thru_year) {
  switch (entry.need) {
    case Need::optional: return false;
    case Need::always: return true;
    case Need::when_msa_prices: return thru_year && wage_areas::msa_prices(*thru_year);
    case Need::when_cbsa_prices: return thru_year && wage_areas::cbsa_prices(*thru_year);
  }
  return false;
}

std::string sentence(const ClaimField& entry, std::string_view rest) {
  return std::string(entry.label) + " " + std::string(rest) + ".";
}

}  // namespace

keyed::Conversion read_entry(const ClaimField& entry, std::string_view text) {
  if (entry.kind != EntryKind::measure) return keyed::to_block(entry.kind, text, entry.field->width);
  // Each comma becomes a point, so "72,5" is read as 72.5 and "1,234" as 1.234, not as a thousand.
  // Other kinds keep their commas.
  std::string pointed(text);
  std::replace(pointed.begin(), pointed.end(), ',', '.');
  return keyed::to_block(entry.kind, pointed, entry.field->width);
}

// Takes the last four digits without checking month or day: "02302024" gives 2024. All zeros is an
// unkeyed date and gives no year.
std::optional<int> thru_year_of(std::string_view mmddyyyy) {
  if (mmddyyyy.size() != 8 || !all_digits(mmddyyyy) || all_of(mmddyyyy, '0')) return std::nullopt;
  int year = 0;
  for (char c : mmddyyyy.substr(4)) year = year * 10 + (c - '0');
  return year;
}

std::vector<std::string> entry_marks(std::span<const std::string> texts, bool after_pricing_asked) {
  auto fields = claim_fields();
  std::vector<keyed::Conversion> read;
  std::optional<int> thru_year;
  // All fields are read before any is marked, because the need for one can depend on the through
  // date wherever that stands in the order. A text missing from the list is read as empty.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    read.push_back(read_entry(fields[i], i < texts.size() ? texts[i] : std::string()));
    if (fields[i].field == &scr::thru_date && read.back().characters)
      thru_year = thru_year_of(*read.back().characters);
  }
  std::vector<std::string> marks(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const ClaimField& entry = fields[i];
    // A refused text has no characters to test, so its refusal comes first and shows even before
    // pricing was asked for.
    if (!read[i].characters) {
      marks[i] = sentence(entry, read[i].refusal);
    } else if (after_pricing_asked && is_empty(entry, *read[i].characters) && needed(entry, thru_year)) {
      // The year is present here: needed() accepts a field that is not always needed only when
      // there is one.
      std::string what = entry.need == Need::always
                             ? std::string("is empty")
                             : "is empty; a claim of " + std::to_string(*thru_year) + " needs it";
      if (entry.kind == EntryKind::measure) what = "is empty or zero";
      marks[i] = sentence(entry, what + ": " + std::string(entry.when_empty));
    }
  }
  return marks;
}

// A note needs a code that was delivered non-blank and came back blank, and a year that does not
// price that area. A code blanked in a year that does price it gets no note.
std::string unused_code_note(const ClaimField& entry, std::string_view delivered,
                             std::string_view returned, std::optional<int> thru_year) {
  if (!thru_year || all_of(delivered, ' ') || !all_of(returned, ' ')) return {};
  // The all-blank case has already returned, so a first non-space character exists here.
  std::string code = without_trailing_spaces(delivered.substr(delivered.find_first_not_of(' ')));
  std::string year = std::to_string(*thru_year);
  if (entry.need == Need::when_msa_prices && !wage_areas::msa_prices(*thru_year))
    return "MSA " + code + " was not used: the wage adjustment of a " + year +
           " claim rests on the CBSA alone.";
  if (entry.need == Need::when_cbsa_prices && !wage_areas::cbsa_prices(*thru_year))
    return "CBSA " + code + " was not used: the wage adjustment of a " + year +
           " claim rests on the MSA alone.";
  return {};
}

}  // namespace qn::screen_qt
