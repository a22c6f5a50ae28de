#pragma once
// What a run has seen, counted as rows are written: rows, rows per return
// code, input errors, and for an audit the claims over-, under- and exactly
// paid with the totals of the differences.  A batch keeps its own tally; the
// run adds them up in input order.

#include <array>
#include <string_view>

#include "records/decimal.h"

namespace qn::batch {

struct AuditTally {
  long long over_paid = 0;   // paid more than the price
  long long under_paid = 0;  // paid less than the price
  long long exactly_paid = 0;
  long long not_priced = 0;  // a paid amount, but no price to compare with
  long long no_amount = 0;   // the paid column empty
  Decimal over_total{0, 2};   // sum of paid - price where positive
  Decimal under_total{0, 2};  // sum of price - paid where positive

  void add(const AuditTally& o);
};

struct RunTally {
  long long rows = 0;
  long long input_errors = 0;
  // Rows per return code "00" to "99"; a code that is not two digits is `other_codes`.
  std::array<long long, 100> per_code{};
  long long other_codes = 0;
  AuditTally audit;

  void count_code(std::string_view code);
  void add(const RunTally& o);
};

}  // namespace qn::batch
