/*
 * Joins two tables into the form's list of claim fields: keyed::inputs() gives the order, the kind
 * and the choices, and the table here gives the labels, the help and the need. The join runs once,
 * on first use, and its result is never changed afterwards, so the span and the pointers handed
 * out stay valid while the program runs.
 */
#include "platform/screen_qt/claim_fields.h"

#include <vector>

#include "records/screen_data_block.h"

namespace qn::screen_qt {
namespace {

// `field` must point at the very object keyed::inputs() points at, because build_fields compares
// addresses, not positions. The views refer to string literals, so they can be copied into
// ClaimField freely.
struct Shown {
  const Field* field;
  std::string_view label;
  std::string_view mnemonic;
  std::string_view object_name;
  std::string_view help;
  Need need;
  std::string_view when_empty;
};

// Alt letters: the buttons hold P, R, H and X.
const Shown shown[] = {
    {&scr::provider_type, "Provider type", "Provider &type", "provider_type",
     "Hospital Based or Independent.", Need::always, "choose Hospital Based or Independent"},
    {&scr::msa, "MSA", "&MSA", "msa",
     "MSA wage-area code, up to 4 characters (rural areas as 2 digits, e.g. 01). "
     "Needed for through dates up to 2008.",
     Need::when_msa_prices, "key the MSA wage-area code"},
    {&scr::cbsa, "CBSA", "&CBSA", "cbsa",
     "CBSA wage-area code, up to 5 characters (rural areas as 2 digits, e.g. 01). "
     "Needed for through dates from 2006.",
     Need::when_cbsa_prices, "key the CBSA wage-area code"},
    {&scr::thru_date, "Through date", "Thro&ugh date", "thru_date",
     "Claim through date as MM/DD/YYYY, from 04/01/2005 to 12/31/2009.", Need::always,
     "key the claim's through date as MM/DD/YYYY"},
    {&scr::birth_date, "Birth date", "&Birth date", "birth_date",
     "Patient's birth date as MM/DD/YYYY; must be earlier than the through date.", Need::always,
     "key the patient's birth date as MM/DD/YYYY"},
    {&scr::height, "Height (cm)", "H&eight (cm)", "height",
     "Height in centimetres with up to two decimals, e.g. 170.50 or 170,50 (at most 300.00 is priced).",
     Need::always, "key the height in centimetres, e.g. 170.50"},
    {&scr::weight, "Weight (kg)", "&Weight (kg)", "weight",
     "Weight in kilograms with up to two decimals, e.g. 75.50 or 75,50 (at most 500.00 is priced).",
     Need::always, "key the weight in kilograms, e.g. 75.50"},
    {&scr::cond_code, "Condition code", "Co&ndition code", "cond_code",
     "NA for none, 73 for training, 74 for home dialysis.", Need::optional, ""},
    {&scr::rev_code, "Revenue code", "Re&venue code", "rev_code",
     "Last three digits of the revenue center code: 821, 831, 841, 851, 880 or 881.", Need::always,
     "key the last three digits of the revenue center code"},
    {&scr::patient_id, "Patient ID", "Patient &ID", "patient_id",
     "Unique patient identifier, up to 13 characters; printed only, not priced.", Need::optional, ""},
};

// The form's table: the system's inputs in their order, each with what the
// form shows for it.  Every input has its line here, and only inputs do.
std::vector<ClaimField> build_fields() {
  std::vector<ClaimField> out;
  // The outer loop alone decides the tab order; the lines of `shown` may stand in any order. An
  // input gets an entry only through its line there, so a new input needs a new line too.
  for (const keyed::Input& input : keyed::inputs())
    for (const Shown& s : shown)
      if (s.field == input.field)
        out.push_back({input.field, input.kind, s.label, s.mnemonic, s.object_name, s.help,
                       input.choices, s.need, s.when_empty});
  return out;
}

}  // namespace

std::span<const ClaimField> claim_fields() {
  // A function-local static is built on the first call, and only once even when threads race for
  // it.
  static const std::vector<ClaimField> fields = build_fields();
  return fields;
}

const ClaimField* claim_field_for(const Field& field) {
  // Compares position and width instead of the address, so a copy of a Field finds its entry as
  // well. Both are needed to tell apart fields that start at the same place.
  for (const ClaimField& f : claim_fields())
    if (f.field->pos == field.pos && f.field->width == field.width) return &f;
  return nullptr;
}

}  // namespace qn::screen_qt
