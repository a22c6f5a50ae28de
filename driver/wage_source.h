#pragma once
// Turning the published wage data (tab-separated files in driver/data/) into
// the driver's fixed-width wage tables.  Used by the generator at build time
// and by its tests; never by the pricing path.
//
// msa_composite_rates.tsv: header "code<TAB>hospital_rate<TAB>independent_rate",
//   then one line per MSA wage area: a two-digit rural state code or a
//   four-digit MSA code, and two rates with exactly 2 decimals (0.00..9999.99).
// cbsa_wage_index.tsv: header "code<TAB>year<TAB>wage_index", then one line
//   per code and year: a two-digit rural state code or a five-digit CBSA
//   code, a year 2006..2009, and a wage index with one whole digit and
//   exactly 4 decimals.
//
// Values are copied digit for digit, never rounded.  Malformed data (a
// wrong width, a duplicate, a value that is not digits, a year without a
// wage-index period) is refused with a message naming the line; nothing is
// repaired.

#include <cstddef>
#include <string>
#include <string_view>

namespace qn::driver::wage_source {

// One generated table: `count` entries of `width` characters in `text`.
struct Table {
  std::string text;
  std::size_t width = 0;
  std::size_t count = 0;
};

// The three tables of one side.
struct Side {
  Table periods;
  Table codes;
  Table rows;
};

// Builds the MSA side from the file's contents.  Returns an empty string on
// success, else what is wrong ("line 3: ..."); `out` is then unspecified.
std::string build_msa(std::string_view tsv, Side& out);
// Builds the CBSA side in the same way.
std::string build_cbsa(std::string_view tsv, Side& out);

// The C++ source that defines qn::driver::wage_tables (wage_tables.h) from
// the two sides.
std::string emit_source(const Side& msa, const Side& cbsa);

}  // namespace qn::driver::wage_source
