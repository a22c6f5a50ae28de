#include "platform/screen_qt/claim_fields.h"

#include <vector>

#include "records/screen_data_block.h"

namespace qn::screen_qt {
namespace {

struct Shown {
  const Field* field;
  std::string_view label;
  std::string_view object_name;
  std::string_view help;
};

const Shown shown[] = {
    {&scr::provider_type, "Provider type", "provider_type", "Hospital Based or Independent."},
    {&scr::msa, "MSA", "msa",
     "MSA wage-area code, up to 4 characters (rural areas as 2 digits, e.g. 01). "
     "Needed for through dates up to 2008."},
    {&scr::cbsa, "CBSA", "cbsa",
     "CBSA wage-area code, up to 5 characters (rural areas as 2 digits, e.g. 01). "
     "Needed for through dates from 2006."},
    {&scr::thru_date, "Through date", "thru_date",
     "Claim through date as MM/DD/YYYY, from 04/01/2005 to 12/31/2009."},
    {&scr::birth_date, "Birth date", "birth_date",
     "Patient's birth date as MM/DD/YYYY; must be earlier than the through date."},
    {&scr::height, "Height (cm)", "height",
     "Height in centimetres with up to two decimals, e.g. 170.50 (at most 300.00 is priced)."},
    {&scr::weight, "Weight (kg)", "weight",
     "Weight in kilograms with up to two decimals, e.g. 75.50 (at most 500.00 is priced)."},
    {&scr::cond_code, "Condition code", "cond_code", "NA for none, 73 for training, 74 for home dialysis."},
    {&scr::rev_code, "Revenue code", "rev_code",
     "Last three digits of the revenue center code: 821, 831, 841, 851, 880 or 881."},
    {&scr::patient_id, "Patient ID", "patient_id",
     "Unique patient identifier, up to 13 characters; printed only, not priced."},
};

// The form's table: the system's inputs in their order, each with what the
// form shows for it.  Every input has its line here, and only inputs do.
std::vector<ClaimField> build_fields() {
  std::vector<ClaimField> out;
  for (const keyed::Input& input : keyed::inputs())
    for (const Shown& s : shown)
      if (s.field == input.field)
        out.push_back({input.field, input.kind, s.label, s.object_name, s.help, input.choices});
  return out;
}

}  // namespace

std::span<const ClaimField> claim_fields() {
  static const std::vector<ClaimField> fields = build_fields();
  return fields;
}

const ClaimField* claim_field_for(const Field& field) {
  for (const ClaimField& f : claim_fields())
    if (f.field->pos == field.pos && f.field->width == field.width) return &f;
  return nullptr;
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
