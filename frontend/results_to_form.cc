#include "frontend/results_to_form.h"

#include <algorithm>
#include <cassert>

#include "frontend/date_check.h"
#include "records/bill_record.h"
#include "records/field.h"
#include "records/pps_record.h"
#include "records/screen_data_block.h"
#include "records/text.h"

namespace qn::frontend {

long long blend_percent(const char* pps, bool cbsa) {
  return whole_number(pps, cbsa ? pps::dtl_cbsa_pct : pps::dtl_msa_pct);
}

void percent_edit(long long percent, char* out) {
  if (percent < 0) percent = -percent;
  for (int i = 2; i >= 0; --i, percent /= 10) out[i] = static_cast<char>('0' + percent % 10);
  if (out[0] == '0') out[0] = ' ';
}

std::string percent_edit(long long percent) {
  std::string edit(3, '0');
  percent_edit(percent, edit.data());
  return edit;
}

void copy_figure(char* to, const Field& to_field, const char* from, const Field& from_field) {
  assert(to_field.width == from_field.width && to_field.decimals == from_field.decimals);
  const std::size_t n = std::min(to_field.width, from_field.width);
  char* t = to + to_field.pos;
  const char* f = from + from_field.pos;
  for (std::size_t i = 0; i < n; ++i) t[i] = is_digit(f[i]) ? f[i] : '0';
  if (from_field.is_signed && n > 0) {
    // The last place as the signed field reads it: its digit without the sign.
    const Field last = signed_field(from_field.name, from_field.pos + n - 1, 1);
    t[n - 1] = static_cast<char>('0' + magnitude(from, last).units());
  }
}

void results_to_form(char* screen, const char* bill, const char* pps) {
  copy_field(screen, scr::calc_version, pps, pps::calc_version);
  static_assert(scr::thru_date_shown.width == 10);
  ccyymmdd_shown(text(bill, bill::thru_date), screen + scr::thru_date_shown.pos);

  store_whole(screen, scr::msa_pct, blend_percent(pps, false));
  store_whole(screen, scr::cbsa_pct, blend_percent(pps, true));
  // The share itself, as a fraction with two decimals (0.75 as "075").
  copy_figure(screen, scr::msa_ratio, pps, pps::dtl_msa_pct);
  copy_figure(screen, scr::cbsa_ratio, pps, pps::dtl_cbsa_pct);

  copy_field(screen, scr::msa_wage_amt, bill, bill::dtl_msa_wage_amt);
  copy_field(screen, scr::cbsa_wage_amt, bill, bill::dtl_cbsa_wage_amt);
  copy_field(screen, scr::wage_adj_rate, pps, pps::wage_adj_rate);
  copy_field(screen, scr::drug_factor, bill, bill::dtl_drug_factor);
  copy_field(screen, scr::bud_ntr_factor, pps, pps::bud_ntr_factor);
  copy_field(screen, scr::age_factor, pps, pps::age_factor);
  copy_field(screen, scr::bsa_factor, pps, pps::bsa_factor);
  copy_field(screen, scr::bmi_factor, pps, pps::bmi_factor);
  copy_field(screen, scr::case_mix_rate, bill, bill::facility_rate);
  copy_field(screen, scr::final_amt, pps, pps::final_amt);
}

}  // namespace qn::frontend
