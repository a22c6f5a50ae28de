#pragma once
// Which wage areas price a claim, by the year of its through date: the MSA
// up to 2008, the CBSA from 2006 (from 2006 to 2008 the two are blended).
// The claim entry keeps or blanks the keyed codes by these rules, and the
// form uses them to say which code a claim needs and why a keyed code was
// not used.

namespace qn::wage_areas {

constexpr bool msa_prices(int thru_year) { return thru_year <= 2008; }
constexpr bool cbsa_prices(int thru_year) { return thru_year >= 2006; }

}  // namespace qn::wage_areas
