/*
 * Adds the counts of one tally into another and sorts return codes into slots, field by field, so
 * a new counter must be added here too.
 */
#include "batch/run_tally.h"

#include "records/text.h"

namespace qn::batch {

void AuditTally::add(const AuditTally& o) {
  over_paid += o.over_paid;
  under_paid += o.under_paid;
  exactly_paid += o.exactly_paid;
  not_priced += o.not_priced;
  no_amount += o.no_amount;
  over_total = over_total + o.over_total;
  under_total = under_total + o.under_total;
}

void RunTally::count_code(std::string_view code) {
  // Testing for digits first keeps the index within 0 to 99: "07" counts in slot 7, "A1" in
  // other_codes.
  if (code.size() == 2 && all_digits(code))
    ++per_code[static_cast<std::size_t>((code[0] - '0') * 10 + (code[1] - '0'))];
  else
    ++other_codes;
}

void RunTally::add(const RunTally& o) {
  rows += o.rows;
  input_errors += o.input_errors;
  for (std::size_t i = 0; i < per_code.size(); ++i) per_code[i] += o.per_code[i];
  other_codes += o.other_codes;
  audit.add(o.audit);
}

}  // namespace qn::batch
