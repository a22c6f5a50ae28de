/*
 * Holds the table that drives both result pages, and the two decisions made from the block: how an
 * entry reads and what the figures may be called. A page takes its entries from result_fields in
 * table order, and shown_text cuts the entry's field out of the block and formats it by the
 * entry's format. results_state works apart from the table, on the return code and three flags.
 * Nothing is stored between calls, so the same block and arguments give the same answer.
 */
#include "platform/screen_qt/result_fields.h"

#include "platform/screen_qt/figure_format.h"
#include "records/return_codes.h"
#include "records/screen_data_block.h"

namespace qn::screen_qt {
namespace {

// These arrays stand at namespace scope because the table's words_before spans only point to them;
// they have to live as long as the table does.
constexpr std::string_view labor[] = {"Labor"};
// Two elements, so two joining rows, "PLUS" and then "Non Labor", before the base rate is shown a
// second time.
constexpr std::string_view plus_non_labor[] = {"PLUS", "Non Labor"};
constexpr std::string_view times[] = {"TIMES"};

using P = ResultPage;
using C = Column;
using S = ShownAs;
using W = Weight;

// clang-format off
const ResultField fields[] = {
    // PPS Final Payment
    {&scr::calc_version, S::text, "calc_version", P::final_payment, "",
     "PPS Version Used for Calculations:", true, C::factor, false, {}, W::normal},
    {&scr::thru_date_shown, S::text, "thru_date_shown", P::final_payment, "",
     "For claim through date:", true, C::factor, false, {}, W::normal},
    {&scr::msa_pct, S::percent, "msa_pct", P::final_payment, "Rate Data",
     "MSA blend share", false, C::share, false, {}, W::normal},
    {&scr::msa_wage_amt, S::dollars, "msa_wage_amt", P::final_payment, "",
     "MSA Wage Rate", true, C::amount, true, {}, W::normal},
    {&scr::cbsa_pct, S::percent, "cbsa_pct", P::final_payment, "",
     "CBSA blend share", false, C::share, false, {}, W::normal},
    {&scr::cbsa_wage_amt, S::dollars, "cbsa_wage_amt", P::final_payment, "",
     "CBSA Wage Rate", true, C::amount, true, {}, W::normal},
    {&scr::wage_adj_rate, S::dollars, "wage_adj_rate", P::final_payment, "",
     "PPS Wage Adjusted Rate", true, C::amount, false, {}, W::normal},
    {&scr::drug_factor, S::factor, "drug_factor", P::final_payment, "Adjustments",
     "Drug Add-on Factor", true, C::factor, false, {}, W::normal},
    {&scr::bud_ntr_factor, S::factor, "bud_ntr_factor", P::final_payment, "",
     "Budget Neutrality Factor", true, C::factor, false, {}, W::normal},
    {&scr::age_factor, S::factor, "age_factor", P::final_payment, "",
     "Age Factor", true, C::factor, false, {}, W::normal},
    {&scr::bsa_factor, S::factor, "bsa_factor", P::final_payment, "",
     "BSA Factor", true, C::factor, false, {}, W::normal},
    {&scr::bmi_factor, S::factor, "bmi_factor", P::final_payment, "",
     "BMI Factor", true, C::factor, false, {}, W::normal},
    {&scr::case_mix_rate, S::dollars, "case_mix_rate", P::final_payment, "",
     "Case Mix Factor Adjusted Rate", true, C::amount, false, {}, W::normal},
    {&scr::train_title, S::text, "train_title", P::final_payment, " ",
     "Training or home dialysis", false, C::line, false, {}, W::bold},
    {&scr::train_line_1, S::text, "train_line_1", P::final_payment, "",
     "Training or home dialysis, line 1", false, C::line, false, {}, W::normal},
    {&scr::train_amt, S::whole_dollars, "train_amt", P::final_payment, "",
     "Training add-on", false, C::amount, true, {}, W::normal},
    {&scr::train_line_2, S::text, "train_line_2", P::final_payment, "",
     "Training or home dialysis, line 2", false, C::line, false, {}, W::normal},
    {&scr::train_line_3, S::text, "train_line_3", P::final_payment, "",
     "Training or home dialysis, line 3", false, C::line, false, {}, W::normal},
    {&scr::final_amt, S::dollars, "final_amt", P::final_payment, " ",
     "PPS Composite Rate", true, C::amount, false, {}, W::large},
    // Payment Calculations: the MSA column
    {&scr::msa_line_1, S::text, "msa_line_1", P::calculations, "MSA Wage Rate",
     "MSA rate of the year", false, C::line, false, {}, W::normal},
    {&scr::msa_amt_1, S::dollars_or_blank, "msa_amt_1", P::calculations, "",
     "MSA rate of the year, amount", false, C::amount, true, {}, W::normal},
    {&scr::msa_line_2, S::text, "msa_line_2", P::calculations, "",
     "MSA blend", false, C::line, false, {}, W::normal},
    {&scr::msa_amt_2, S::dollars_or_blank, "msa_amt_2", P::calculations, "",
     "MSA part of the wage-adjusted rate", false, C::amount, true, {}, W::normal},
    {&scr::msa_line_3, S::text, "msa_line_3", P::calculations, "",
     "MSA line 3", false, C::line, false, {}, W::normal},
    {&scr::msa_amt_3, S::dollars_or_blank, "msa_amt_3", P::calculations, "",
     "MSA line 3, amount", false, C::amount, true, {}, W::normal},
    {&scr::msa_line_4, S::text, "msa_line_4", P::calculations, "",
     "MSA line 4", false, C::line, false, {}, W::normal},
    {&scr::msa_amt_4, S::dollars_or_blank, "msa_amt_4", P::calculations, "",
     "MSA line 4, amount", false, C::amount, true, {}, W::normal},
    {&scr::msa_line_5, S::text, "msa_line_5", P::calculations, "",
     "MSA line 5", false, C::line, false, {}, W::normal},
    {&scr::msa_amt_5, S::dollars_or_blank, "msa_amt_5", P::calculations, "",
     "MSA line 5, amount", false, C::amount, true, {}, W::normal},
    // Payment Calculations: the CBSA column
    {&scr::cbsa_line_1, S::text, "cbsa_line_1", P::calculations, "CBSA Wage Rate",
     "Base rate of the labor part", false, C::line, false, labor, W::normal},
    {&scr::base_rate, S::dollars_or_blank, "base_rate_labor", P::calculations, "",
     "Base composite rate, labor part", false, C::amount, true, {}, W::normal},
    {&scr::cbsa_line_2, S::text, "cbsa_line_2", P::calculations, "",
     "Labor share", false, C::line, false, {}, W::normal},
    {&scr::labor_pct, S::factor, "labor_pct", P::calculations, "",
     "National labor percentage", false, C::amount, true, {}, W::normal},
    {&scr::cbsa_line_3, S::text, "cbsa_line_3", P::calculations, "",
     "Wage index", false, C::line, false, {}, W::normal},
    {&scr::wage_index, S::factor, "wage_index", P::calculations, "",
     "CBSA wage index", false, C::amount, true, {}, W::normal},
    {&scr::cbsa_line_4, S::text, "cbsa_line_4", P::calculations, "",
     "Base rate of the non-labor part", false, C::line, false, plus_non_labor, W::normal},
    {&scr::base_rate, S::dollars_or_blank, "base_rate_nonlabor", P::calculations, "",
     "Base composite rate, non-labor part", false, C::amount, true, {}, W::normal},
    {&scr::cbsa_line_5, S::text, "cbsa_line_5", P::calculations, "",
     "Non-labor share", false, C::line, false, {}, W::normal},
    {&scr::nonlabor_pct, S::factor, "nonlabor_pct", P::calculations, "",
     "Non labor percentage", false, C::amount, true, {}, W::normal},
    {&scr::cbsa_line_6, S::text, "cbsa_line_6", P::calculations, "",
     "CBSA blend", false, C::line, false, times, W::normal},
    {&scr::cbsa_wage_amt, S::dollars_or_blank, "calc_cbsa_wage_amt", P::calculations, "",
     "CBSA part of the wage-adjusted rate", false, C::amount, true, {}, W::normal},
};
// clang-format on

}  // namespace

// The span refers to a static table and stays valid for the whole run. The order of the entries
// carries meaning: same_row and an empty group both refer to the entry before, so moving,
// inserting or removing a row can shift its neighbours to another line or group. An explanation
// line and its amount must therefore stay next to each other, as msa_line_1 and msa_amt_1 do. Two
// fields, base_rate and cbsa_wage_amt, have two entries each, told apart by object name.
std::span<const ResultField> result_fields() { return fields; }

// The format belongs to the entry and not to the field, so one field can read differently in two
// places: a zero cbsa_wage_amt is "$0.00" on the final payment page and blank on the calculations
// page. The result is a string of its own and does not change when the block is filled again.
std::string shown_text(const ResultField& entry, const char* block) {
  std::string_view raw = text(block, *entry.field);
  // The scale comes from the field's definition, so a change of decimals there moves the point
  // here without touching the table.
  int decimals = entry.field->decimals;
  switch (entry.format) {
    case ShownAs::dollars: return dollars(raw, decimals);
    case ShownAs::dollars_or_blank: return dollars_or_blank(raw, decimals);
    // This format passes no scale on: every digit counts as whole dollars, so the field must have
    // no implied decimals. "020" reads "$20".
    case ShownAs::whole_dollars: return whole_dollars(raw);
    case ShownAs::factor: return factor(raw, decimals);
    // percent also takes the digits as a whole number: "075" reads "75%".
    case ShownAs::percent: return percent(raw);
    // Text leaves the switch and is trimmed below. The switch has no default, so a format added to
    // ShownAs without a case here would be treated as text too.
    case ShownAs::text: break;
  }
  // Only trailing spaces go; leading ones stay, so an indented line keeps its indent. A field of
  // spaces only has no last character to find and gives an empty string.
  std::size_t end = raw.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(raw.substr(0, end + 1));
}

// The tests run from the strongest reason to the weakest: first whether pricing was asked for at
// all, then whether the last attempt paid, and last whether an earlier claim left figures behind.
// changed_since matters only after a paid attempt; in the other cases the figures are not the
// keyed claim's anyway.
ResultsState results_state(bool attempted, std::string_view rtc, bool some_claim_priced,
                           bool changed_since) {
  // Before the first attempt the return code is not looked at, since it cannot belong to an
  // attempt of this run. Figures that are already there count as an earlier claim's, so previous
  // does not always mean that an attempt failed.
  if (!attempted) return some_claim_priced ? ResultsState::previous : ResultsState::nothing_priced_yet;
  // Only the one code claim_paid counts as priced; every other value, blank included, falls
  // through to the failure case. With that code, an edit to the claim fields turns current into
  // changed.
  if (rtc == rtc::claim_paid) return changed_since ? ResultsState::changed : ResultsState::current;
  // The attempt failed: figures of an earlier priced claim are announced as previous, and without
  // such a claim there is nothing to show as a result.
  return some_claim_priced ? ResultsState::previous : ResultsState::none;
}

}  // namespace qn::screen_qt
