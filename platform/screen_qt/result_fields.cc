#include "platform/screen_qt/result_fields.h"

#include "platform/screen_qt/figure_format.h"
#include "records/return_codes.h"
#include "records/screen_data_block.h"

namespace qn::screen_qt {
namespace {

const ResultField fields[] = {
    // PPS Final Payment
    {&scr::calc_version, ShownAs::text, "calc_version"},
    {&scr::thru_date_shown, ShownAs::text, "thru_date_shown"},
    {&scr::msa_pct, ShownAs::percent, "msa_pct"},
    {&scr::msa_wage_amt, ShownAs::dollars, "msa_wage_amt"},
    {&scr::cbsa_pct, ShownAs::percent, "cbsa_pct"},
    {&scr::cbsa_wage_amt, ShownAs::dollars, "cbsa_wage_amt"},
    {&scr::wage_adj_rate, ShownAs::dollars, "wage_adj_rate"},
    {&scr::drug_factor, ShownAs::factor, "drug_factor"},
    {&scr::bud_ntr_factor, ShownAs::factor, "bud_ntr_factor"},
    {&scr::age_factor, ShownAs::factor, "age_factor"},
    {&scr::bsa_factor, ShownAs::factor, "bsa_factor"},
    {&scr::bmi_factor, ShownAs::factor, "bmi_factor"},
    {&scr::case_mix_rate, ShownAs::dollars, "case_mix_rate"},
    {&scr::train_title, ShownAs::text, "train_title"},
    {&scr::train_line_1, ShownAs::text, "train_line_1"},
    {&scr::train_amt, ShownAs::whole_dollars, "train_amt"},
    {&scr::train_line_2, ShownAs::text, "train_line_2"},
    {&scr::train_line_3, ShownAs::text, "train_line_3"},
    {&scr::final_amt, ShownAs::dollars, "final_amt"},
    // Payment Calculations: the MSA column
    {&scr::msa_line_1, ShownAs::text, "msa_line_1"},
    {&scr::msa_amt_1, ShownAs::dollars_or_blank, "msa_amt_1"},
    {&scr::msa_line_2, ShownAs::text, "msa_line_2"},
    {&scr::msa_amt_2, ShownAs::dollars_or_blank, "msa_amt_2"},
    {&scr::msa_line_3, ShownAs::text, "msa_line_3"},
    {&scr::msa_amt_3, ShownAs::dollars_or_blank, "msa_amt_3"},
    {&scr::msa_line_4, ShownAs::text, "msa_line_4"},
    {&scr::msa_amt_4, ShownAs::dollars_or_blank, "msa_amt_4"},
    {&scr::msa_line_5, ShownAs::text, "msa_line_5"},
    {&scr::msa_amt_5, ShownAs::dollars_or_blank, "msa_amt_5"},
    // Payment Calculations: the CBSA column
    {&scr::cbsa_line_1, ShownAs::text, "cbsa_line_1"},
    {&scr::base_rate, ShownAs::dollars_or_blank, "base_rate_labor"},
    {&scr::cbsa_line_2, ShownAs::text, "cbsa_line_2"},
    {&scr::labor_pct, ShownAs::factor, "labor_pct"},
    {&scr::cbsa_line_3, ShownAs::text, "cbsa_line_3"},
    {&scr::wage_index, ShownAs::factor, "wage_index"},
    {&scr::cbsa_line_4, ShownAs::text, "cbsa_line_4"},
    {&scr::base_rate, ShownAs::dollars_or_blank, "base_rate_nonlabor"},
    {&scr::cbsa_line_5, ShownAs::text, "cbsa_line_5"},
    {&scr::nonlabor_pct, ShownAs::factor, "nonlabor_pct"},
    {&scr::cbsa_line_6, ShownAs::text, "cbsa_line_6"},
    {&scr::cbsa_wage_amt, ShownAs::dollars_or_blank, "calc_cbsa_wage_amt"},
};

}  // namespace

std::span<const ResultField> result_fields() { return fields; }

std::string shown_text(const ResultField& entry, const char* block) {
  std::string_view raw = text(block, *entry.field);
  int decimals = entry.field->decimals;
  switch (entry.format) {
    case ShownAs::dollars: return dollars(raw, decimals);
    case ShownAs::dollars_or_blank: return dollars_or_blank(raw, decimals);
    case ShownAs::whole_dollars: return whole_dollars(raw);
    case ShownAs::factor: return factor(raw, decimals);
    case ShownAs::percent: return percent(raw);
    case ShownAs::text: break;
  }
  std::size_t end = raw.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(raw.substr(0, end + 1));
}

ResultsState results_state(bool attempted, std::string_view rtc, bool some_claim_priced) {
  if (!attempted) return some_claim_priced ? ResultsState::previous : ResultsState::nothing_priced_yet;
  if (rtc == rtc::claim_paid) return ResultsState::current;
  return some_claim_priced ? ResultsState::previous : ResultsState::none;
}

}  // namespace qn::screen_qt
