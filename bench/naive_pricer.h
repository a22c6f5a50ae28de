#pragma once
// The floor the pricing engine is measured against: a naive pricer of the
// release 9.1 arithmetic in double precision, as a quick spreadsheet-style
// program would write it.  Every figure is a double; fields are copied into
// a terminated buffer and read with strtod; the powers are three calls of
// pow; each rounding is floor(x * 10^d + 0.5) / 10^d.  It writes no record,
// checks nothing and is not exact: it only says how fast such a pricer runs.
// Never used to price a claim.

namespace qn::bench {

// The payment of the claim in `bill` (a BILL-RECORD) with the CBSA wage
// index of `cbsa_wage` (a CBSA-WAGE-RECORD), in dollars.
double naive_price_091(const char* bill, const char* cbsa_wage);

}  // namespace qn::bench
