#include "frontend/explanation_texts.h"

#include <cstring>
#include <string>
#include <string_view>

#include "frontend/results_to_form.h"
#include "records/bill_record.h"
#include "records/field.h"
#include "records/pps_record.h"
#include "records/releases.h"
#include "records/screen_data_block.h"

namespace qn::frontend {
namespace {

// The yearly rise of the MSA-based rate, as the releases bring it forward.
const Decimal rise = Decimal(static_cast<Decimal::Units>(releases::msa_update_factor.units()),
                             releases::msa_update_factor.decimals);
// The release of January to March 2007, which brought the rate forward once.
constexpr std::string_view first_2007_release = releases::table[releases::covering("20070101")].version;

// A value as the six-digit, two-decimal work field holds it.
Decimal in_six_digits(const Decimal& v) {
  char buf[6];
  v.store_rounded(buf, sizeof buf, 2);
  return Decimal::from_digits(std::string_view(buf, sizeof buf), 2);
}

void training_section(char* screen, const char* bill) {
  put_text(screen, scr::train_title, "Training");
  put_text(screen, scr::train_line_1, "");
  put_text(screen, scr::train_line_2, "");
  put_text(screen, scr::train_line_3, "");

  std::string_view cond = text(bill, bill::cond_code);
  std::string_view rev = text(bill, bill::rev_center_code);
  auto training_amount = [&] {
    // The calculator puts the add-on in whole dollars at places 4 and 5.
    std::memcpy(screen + scr::train_amt.pos, bill + bill::dtl_training.pos + 3, 2);
  };
  auto home_dialysis = [&](std::string_view title) {
    put_text(screen, scr::train_title, title);
    put_text(screen, scr::train_line_1, "With home dialysis of CAPD or CCPD");
    put_text(screen, scr::train_line_2, "PPS composite rate is computed by multiplying");
    put_text(screen, scr::train_line_3, "case mix factor adjusted rate by 3/7");
    clear(screen, scr::train_amt);
  };

  if (cond == "73" && (rev == "0821" || rev == "0831" || rev == "0851")) {
    put_text(screen, scr::train_line_1, "For HEMO, Peritoneal, or CCPD");
    training_amount();
  } else if (cond == "73" && rev == "0841") {
    put_text(screen, scr::train_line_1, "For CAPD");
    training_amount();
  } else if (cond == "74" && rev == "0841") {
    home_dialysis("CAPD Daily Rate");
  } else if (cond == "74" && rev == "0851") {
    home_dialysis("CCPD Daily Rate");
  } else {
    put_text(screen, scr::train_title, "Training does not apply");
    clear(screen, scr::train_amt);
  }
}

void msa_section(char* screen, const char* bill, const char* pps, int thru_year) {
  const Field lines[] = {scr::msa_line_1, scr::msa_line_2, scr::msa_line_3, scr::msa_line_4,
                         scr::msa_line_5};
  const Field amounts[] = {scr::msa_amt_1, scr::msa_amt_2, scr::msa_amt_3, scr::msa_amt_4,
                           scr::msa_amt_5};
  for (const Field& f : lines) put_text(screen, f, "");
  for (const Field& f : amounts) clear(screen, f);

  if (thru_year > 2008) {
    put_text(screen, scr::msa_line_1, "MSA information is not relevant");
    return;
  }
  bool hospital = text(bill, bill::provider_type) == "40";
  put_text(screen, scr::msa_line_1,
           hospital ? "2005 (Hospital based wage)" : "2005 (Independent based wage)");
  Decimal rate = magnitude(pps, pps::dtl_msa_rate);
  store_cut(screen, scr::msa_amt_1, rate);
  put_text(screen, scr::msa_line_2,
           percent_edit(blend_percent(pps, false)) + " % blend for " + std::to_string(thru_year));
  copy_field(screen, scr::msa_amt_2, bill, bill::dtl_msa_wage_amt);

  MsaUpdates up = msa_updates(rate);
  std::string year = std::to_string(thru_year);
  const std::string dotted = year + "  . . . . . . . . . . . . .";
  switch (thru_year) {
    case 2006:
      put_text(screen, scr::msa_line_1, dotted);
      store_cut(screen, scr::msa_amt_1, up.once);
      break;
    case 2007: {
      put_text(screen, scr::msa_line_1, dotted);
      // Priced by the release of January to March 2007: brought forward once.
      bool first_release = text(pps, pps::calc_version) == first_2007_release;
      store_cut(screen, scr::msa_amt_1, first_release ? up.once : up.twice);
      break;
    }
    case 2008:
      put_text(screen, scr::msa_line_1, dotted);
      store_cut(screen, scr::msa_amt_1, up.twice);
      break;
    default:  // 2005: the rate as it stands
      break;
  }
}

void cbsa_section(char* screen, const char* bill, const char* pps, int thru_year) {
  const Field lines[] = {scr::cbsa_line_1, scr::cbsa_line_2, scr::cbsa_line_3,
                         scr::cbsa_line_4, scr::cbsa_line_5, scr::cbsa_line_6};
  for (const Field& f : lines) put_text(screen, f, "");
  for (const Field& f : {scr::base_rate, scr::labor_pct, scr::wage_index, scr::nonlabor_pct,
                         scr::cbsa_wage_amt})
    clear(screen, f);

  if (thru_year == 2005) {
    put_text(screen, scr::cbsa_line_1, "CBSA information not relevant");
    return;
  }
  bool hospital = text(bill, bill::provider_type) == "40";
  const char* payment_rate =
      hospital ? "Hospital based payment rate" : "Independent based payment rate";
  put_text(screen, scr::cbsa_line_1, payment_rate);
  copy_field(screen, scr::base_rate, bill, bill::dtl_base_rate);
  put_text(screen, scr::cbsa_line_2, "National labor percentage");
  copy_field(screen, scr::labor_pct, pps, pps::labor_pct);
  put_text(screen, scr::cbsa_line_3, "CBSA wage index");
  store_cut(screen, scr::wage_index, magnitude(pps, pps::dtl_wage_index));
  put_text(screen, scr::cbsa_line_4, payment_rate);
  put_text(screen, scr::cbsa_line_5, "Non labor percentage");
  copy_field(screen, scr::nonlabor_pct, pps, pps::nonlabor_pct);
  put_text(screen, scr::cbsa_line_6, percent_edit(blend_percent(pps, true)) + " % blend FOR " +
                                         std::to_string(thru_year) + ". . . . . .");
  copy_field(screen, scr::cbsa_wage_amt, bill, bill::dtl_cbsa_wage_amt);
}

}  // namespace

MsaUpdates msa_updates(const Decimal& msa_rate) {
  Decimal once = in_six_digits(msa_rate.magnitude() * rise);
  Decimal twice = in_six_digits(once * rise);
  return {once, twice};
}

void build_explanation_texts(char* screen, const char* bill, const char* pps, int thru_year) {
  training_section(screen, bill);
  msa_section(screen, bill, pps, thru_year);
  cbsa_section(screen, bill, pps, thru_year);
}

}  // namespace qn::frontend
