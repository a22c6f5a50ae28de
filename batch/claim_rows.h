#pragma once
// The rows of a claim file priced on one thread: each record split into its
// fields, its claim values keyed into a fresh form and priced, and its
// output row written with the input columns, the result and, for an audit,
// the difference paid minus price.  A record that is broken (oversized,
// an unterminated quote, a stray quote, too few or too many fields) or holds
// a value the form could not hold gets its input_error and is not priced.

#include <cstddef>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "batch/claim_columns.h"
#include "batch/claim_pricer.h"
#include "batch/csv_fields.h"
#include "batch/result_columns.h"

namespace qn::batch {

// What every thread shares, read only.
struct ClaimRowsSetup {
  const ClaimColumns* columns;
  const ResultColumns* results;
  std::size_t max_record_bytes;
};

class ClaimRows : public BatchWork {
 public:
  ClaimRows(const ClaimRowsSetup& setup, platform::LibraryLoader& loader, const platform::CalendarDate& today);
  void process(Batch& batch) override;

 private:
  void row(Batch& batch, const BatchRecord& r);

  ClaimRowsSetup setup_;
  ClaimPricer pricer_;
  CsvFields fields_;
  std::vector<std::string_view> none_;
  std::string input_error_;
  std::string difference_;
  std::string why_;
};

}  // namespace qn::batch
