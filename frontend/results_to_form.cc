/*
 * Moves a priced claim's results onto the form field by field, part from the claim record and part
 * from the payment record. Fields whose digits may be unclean or signed go through copy_figure,
 * which leaves plain digits in the form. The blend shares are never rescaled: the same three
 * digits serve as percentage and as ratio, and only the reading of the receiving field differs.
 */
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

void blend_percent_edit(const char* pps, bool cbsa, char* out) {
  const char* digits = pps + (cbsa ? pps::dtl_cbsa_pct : pps::dtl_msa_pct).pos;
  static_assert(pps::dtl_msa_pct.width == 3 && pps::dtl_cbsa_pct.width == 3);
  for (int i = 0; i < 3; ++i) out[i] = is_digit(digits[i]) ? digits[i] : '0';
  // This runs after the digit repair, so a first place that was not a digit also ends as a space:
  // "A75" gives " 75". Later zeros stay, so "0A5" gives " 05".
  if (out[0] == '0') out[0] = ' ';
}

void copy_figure(char* to, const Field& to_field, const char* from, const Field& from_field) {
  assert(to_field.width == from_field.width);
  // Where assert is compiled out, the smaller width still keeps the copy inside both fields.
  const std::size_t n = std::min(to_field.width, from_field.width);
  char* t = to + to_field.pos;
  const char* f = from + from_field.pos;
  for (std::size_t i = 0; i < n; ++i) t[i] = is_digit(f[i]) ? f[i] : '0';
  // In a signed field the last place can hold digit and sign in one character, which the loop
  // above has turned into '0'. Its digit is put back here: places 1, 2 and a last place read as -3
  // give "123". The test on n keeps an empty field from being read at n - 1.
  if (from_field.is_signed && n > 0 && !is_digit(f[n - 1])) {
    // The last place as the signed field reads it: its digit without the sign.
    const Field last = signed_field(from_field.name, from_field.pos + n - 1, 1);
    t[n - 1] = static_cast<char>('0' + magnitude(from, last).units());
  }
}

void results_to_form(char* screen, const char* bill, const char* pps) {
  copy_field(screen, scr::calc_version, pps, pps::calc_version);
  static_assert(scr::thru_date_shown.width == 10);
  ccyymmdd_shown(text(bill, bill::thru_date), screen + scr::thru_date_shown.pos);

  // The blend percentages: the three digits read as a whole number.
  copy_figure(screen, scr::msa_pct, pps, pps::dtl_msa_pct);
  copy_figure(screen, scr::cbsa_pct, pps, pps::dtl_cbsa_pct);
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
