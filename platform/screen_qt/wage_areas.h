#pragma once
// The wage areas the built tables hold, for the form's help: generated at
// build time from driver/data/*.tsv (wage_area_list_gen), so the help lists
// exactly the codes a claim can be priced with.

#include <span>
#include <string_view>

namespace qn::screen_qt {

struct WageArea {
  std::string_view code;   // as keyed: "9340", "35084", "01" for a rural state area
  bool rural;              // a two-digit state code
  std::string_view years;  // CBSA: the years with a wage index, "2006, 2007, 2009"; MSA: ""
};

std::span<const WageArea> msa_wage_areas();
std::span<const WageArea> cbsa_wage_areas();

}  // namespace qn::screen_qt
