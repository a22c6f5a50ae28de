/*
 * Turns each record of a batch into one output row, priced or not. A row passes through splitting,
 * reading the paid amount, pricing, the audit tally and writing; input_error_ links these steps,
 * since once it holds text the claim is not priced, yet the row is still written. The strings kept
 * as members are reused from row to row, so they are cleared first.
 */
#include "batch/claim_rows.h"

#include "batch/paid_amount.h"
#include "records/field.h"
#include "records/return_codes.h"
#include "records/screen_data_block.h"

namespace qn::batch {

ClaimRows::ClaimRows(const ClaimRowsSetup& setup, platform::LibraryLoader& loader,
                     const platform::CalendarDate& today)
    : setup_(setup), pricer_(loader, today) {}

void ClaimRows::process(Batch& batch) {
  for (const BatchRecord& r : batch.records) row(batch, r);
  // A thread between batches holds no long record.
  fields_.release_room();
}

void ClaimRows::row(Batch& batch, const BatchRecord& r) {
  RunTally& tally = batch.tally;
  ++tally.rows;
  input_error_.clear();
  difference_.clear();
  // Stays on the empty list when the record could not be split; a record with the wrong number of
  // fields still hands on those it has.
  const std::vector<std::string_view>* input = &none_;
  const std::size_t expected = setup_.columns->names.size();

  if (r.oversized) {
    input_error_ = "record longer than " + std::to_string(setup_.max_record_bytes) + " bytes; not read";
  } else if (r.unterminated) {
    input_error_ = "record has a quoted field that is never closed (the file ends inside it)";
  } else if (!fields_.read(batch.bytes(r))) {
    input_error_ = "record is not well-formed CSV: a quote inside a field that is not quoted as a whole, "
                   "or text after a closing quote";
  } else {
    input = &fields_.values();
    if (input->size() != expected)
      input_error_ = "record has " + std::to_string(input->size()) + " fields where the header has " +
                     std::to_string(expected);
  }

  std::optional<Decimal> paid;
  // Read ahead of pricing, so a malformed amount keeps the claim from being priced. A blank amount
  // is no error and is tallied further down.
  if (input_error_.empty() && setup_.columns->paid_column) {
    std::string_view text = trimmed((*input)[*setup_.columns->paid_column]);
    if (!text.empty()) {
      paid = read_paid_amount(text, why_);
      if (!paid) input_error_ = setup_.results->names()[*setup_.columns->paid_column] + " \"" +
                                std::string(text.substr(0, 40)) + "\" " + why_;
    }
  }

  RowResult result;
  if (input_error_.empty()) {
    ClaimValues values;
    for (std::size_t i = 0; i < claim_input_count; ++i)
      values[i] = trimmed((*input)[setup_.columns->input_column[i]]);
    if (pricer_.price(values, input_error_)) result.form = pricer_.form();
  }

  if (result.form != nullptr) {
    std::string_view code = text(result.form, scr::rtc);
    tally.count_code(code);
    if (setup_.columns->paid_column) {
      AuditTally& audit = tally.audit;
      // A missing amount is counted before the return code is looked at, so an unpriced claim
      // without an amount counts under no_amount only.
      if (!paid) {
        ++audit.no_amount;
      } else if (code != rtc::claim_paid) {
        ++audit.not_priced;
      } else {
        // Paid 230.00 against a price of 240.00 gives -10.00: under_paid goes up by one and
        // under_total by 10.00, as the totals add magnitudes.
        Decimal difference = *paid - value(result.form, scr::final_amt);
        difference_ = difference.to_string();
        if (difference.is_zero())
          ++audit.exactly_paid;
        else if (difference.is_negative()) {
          ++audit.under_paid;
          audit.under_total = audit.under_total + difference.magnitude();
        } else {
          ++audit.over_paid;
          audit.over_total = audit.over_total + difference;
        }
      }
    }
  } else {
    ++tally.input_errors;
  }
  result.input_error = input_error_;
  result.difference = difference_;
  // The test on input comes first because plain() still answers for an earlier record when this
  // one was never read.
  if (input == &fields_.values() && fields_.plain() && input->size() == expected) {
    result.record_as_written = true;
    result.record = batch.bytes(r);
  }
  setup_.results->row(batch.output, *input, result);
}

}  // namespace qn::batch
