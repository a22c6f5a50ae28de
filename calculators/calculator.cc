#include "calculators/calculator.h"

#include <string_view>

#include "calculators/edits.h"
#include "records/bill_record.h"
#include "records/cbsa_wage_record.h"
#include "records/msa_rate_record.h"
#include "records/pps_record.h"
#include "records/return_codes.h"

namespace qn::calc {
namespace {

// A constant whose stored digits go as they are into a field must have the
// field's width and decimals.
template <int S, U128 M>
constexpr bool fits(const Constant<S, M>& c, const Field& f) {
  return c.digits.size() == f.width && S == f.decimals;
}
constexpr bool release_fits(const Release& r) {
  return r.version.size() == pps::calc_version.width && fits(r.drug_factor, bill::dtl_drug_factor) &&
         fits(r.hosp_base_rate, bill::dtl_base_rate) &&
         fits(r.indep_base_rate, bill::dtl_base_rate) && fits(r.msa_pct, pps::dtl_msa_pct) &&
         fits(r.cbsa_pct, pps::dtl_cbsa_pct);
}
static_assert(fits(labor_pct, pps::labor_pct) && fits(labor_pct, pps::dtl_labor_pct) &&
              fits(nonlabor_pct, pps::nonlabor_pct) && fits(bud_ntr_factor, pps::bud_ntr_factor));
static_assert(release_fits(release_056) && release_fits(release_062) &&
              release_fits(release_070) && release_fits(release_071) &&
              release_fits(release_080) && release_fits(release_091));
static_assert(home_daily_share.digits.size() + 1 == bill::dtl_training.width);

// Step 1.1 and the clearing after an error: every payment field from
// PAY-MSA-CODE onwards to its initial state, then the release's version.
void reset_results(const Release& release, char* pps) {
  clear(pps, pps::pay_msa_code);
  clear(pps, pps::pay_cbsa_code);
  clear(pps, pps::pay_cond_code);
  clear(pps, pps::pay_rev_center_code);
  clear(pps, pps::detail_area_3);
  clear(pps, pps::detail_area_4);
  clear(pps, pps::wage_adj_rate);
  clear(pps, pps::final_amt);
  clear(pps, pps::labor_pct);
  clear(pps, pps::nonlabor_pct);
  clear(pps, pps::age_factor);
  clear(pps, pps::bsa_factor);
  clear(pps, pps::bmi_factor);
  clear(pps, pps::bud_ntr_factor);
  put_exact(pps, pps::calc_version, release.version);
}

// Step 1: initialise the payment record and choose the base rate.  Returns
// the return code so far: "00", or 52 for a provider type not accepted.
std::string_view initialise(const Release& release, WorkValues& work, const char* bill,
                            char* pps, const char* msa_rate, const char* cbsa_wage) {
  std::string_view code = rtc::claim_paid;
  put_exact(pps, pps::pay_rtc, rtc::claim_paid);
  reset_results(release, pps);
  ProviderClass type = provider_class(bill, release);
  const bool independent = type == ProviderClass::independent;
  if (type == ProviderClass::not_accepted) {
    code = rtc::provider_type_prob;
    clear(pps, pps::wage_adj_rate);
  } else if (release.wage_method == WageMethod::msa_rate_unchanged) {
    work.msa_rate = independent ? magnitude_figure<msa_rate::msa_indep_rate>(msa_rate)
                                : magnitude_figure<msa_rate::msa_hosp_rate>(msa_rate);
    store<pps::wage_adj_rate>(pps, work.msa_rate);
    copy_field(pps, pps::dtl_msa_rate, msa_rate,
               independent ? msa_rate::msa_indep_rate : msa_rate::msa_hosp_rate);
    // LABOR-PCT and NONLABOR-PCT stay zeros: no labor split applies.
  } else {
    put_exact(pps, pps::labor_pct, labor_pct.digits);
    put_exact(pps, pps::nonlabor_pct, nonlabor_pct.digits);
    work.base_rate = independent ? release.indep_base_rate : release.hosp_base_rate;
    copy_field(pps, pps::dtl_msa_rate, msa_rate,
               independent ? msa_rate::msa_indep_rate : msa_rate::msa_hosp_rate);
    work.wage_index = magnitude_figure<cbsa_wage::cbsa_wage_index>(cbsa_wage);
    if (release.wage_method == WageMethod::blend) {
      work.msa_rate = independent ? magnitude_figure<msa_rate::msa_indep_rate>(msa_rate)
                                  : magnitude_figure<msa_rate::msa_hosp_rate>(msa_rate);
      work.updated_rate = work.msa_rate.within<Amount::max>();
      for (std::size_t i = 0; i < release.update_count; ++i)
        work.updated_rate =
            (work.updated_rate * release.update_factors[i].value).stored_rounded<9, 2>();
    }
  }
  put_exact(pps, pps::bud_ntr_factor, bud_ntr_factor.digits);
  work.drug_factor = release.drug_factor;
  return code;
}

// Step 5: the wage-adjusted rate WAGE-TOTAL.
void adjust_for_wages(const Release& release, WorkValues& work) {
  if (release.wage_method == WageMethod::msa_rate_unchanged) {
    // The six digits step 1 placed in WAGE-ADJ-RATE, widened to nine.
    work.wage_total = work.msa_rate.within<Amount::max>();
    return;
  }
  // The shares are the ones step 1 put in LABOR-PCT and NONLABOR-PCT.
  const auto base = work.base_rate.value;
  auto labor_part = base * labor_pct.value * work.wage_index;
  auto nonlabor_part = (base * nonlabor_pct.value).widened<decltype(labor_part)::scale>();
  work.cbsa_wage_amt = ((labor_part + nonlabor_part) * release.cbsa_pct.value).stored_rounded<9, 2>();
  if (release.wage_method == WageMethod::blend)
    work.msa_wage_amt = (work.updated_rate * release.msa_pct.value).stored_rounded<9, 2>();
  work.wage_total = (work.cbsa_wage_amt + work.msa_wage_amt).stored<9>();
}

// Step 8 of a priced claim.
void fill_results(const Release& release, const WorkValues& work, char* bill, char* pps,
                  bool detail) {
  copy_field(pps, pps::pay_cond_code, bill, bill::cond_code);
  copy_field(pps, pps::pay_rev_center_code, bill, bill::rev_center_code);
  copy_field(pps, pps::pay_msa_code, bill, bill::msa_code);
  copy_field(pps, pps::pay_cbsa_code, bill, bill::cbsa_code);
  put_exact(pps, pps::age_factor, work.age_factor.digits);
  store<pps::bsa_factor>(pps, work.size.bsa_factor);
  store<pps::bmi_factor>(pps, work.size.bmi_factor);
  if (!detail) {
    clear(bill, bill::detail_area_1);
    clear(bill, bill::detail_area_2);
    clear(pps, pps::detail_area_3);
    put_exact(pps, pps::calc_version, release.version);
    return;
  }
  if (release.wage_method == WageMethod::msa_rate_unchanged) {
    // WAGE-ADJ-RATE carries the MSA rate again, and it is the MSA part.
    store<pps::wage_adj_rate>(pps, work.msa_rate);
    store<bill::dtl_msa_wage_amt>(bill, work.msa_rate);
  } else {
    store<bill::dtl_msa_wage_amt>(bill, work.msa_wage_amt);  // its six low-order digits
  }
  put_exact(bill, bill::dtl_drug_factor, work.drug_factor.digits);
  store<bill::dtl_cbsa_wage_amt>(bill, work.cbsa_wage_amt);
  put_exact(pps, pps::dtl_cbsa_pct, release.cbsa_pct.digits);
  put_exact(pps, pps::dtl_msa_pct, release.msa_pct.digits);
  put_exact(bill, bill::dtl_base_rate, work.base_rate.digits);
  store_whole(bill, bill::dtl_age, work.patient_age);
  store<pps::dtl_wage_index>(pps, work.wage_index);
  put_exact(pps, pps::dtl_labor_pct, labor_pct.digits);
}

// Step 8 after a failed edit.
void clear_after_error(const Release& release, char* bill, char* pps, bool detail) {
  if (detail) {
    clear(bill, bill::dtl_drug_factor);
    clear(bill, bill::dtl_msa_wage_amt);
    clear(bill, bill::dtl_cbsa_wage_amt);
    clear(bill, bill::facility_rate);
    clear(bill, bill::dtl_base_rate);
    fill(bill, bill::dtl_training, '0');
    clear(bill, bill::dtl_age);
  }
  reset_results(release, pps);
}

}  // namespace

void adjust_for_case_mix_and_training(const Release& release, WorkValues& work, char* bill,
                                      char* pps) {
  // Step 6: one exact product of the six factors, rounded once.
  // BUD-NTR-FACTOR holds the budget-neutrality constant since step 1.
  auto product = work.wage_total * work.size.bmi_factor * work.size.bsa_factor *
                 bud_ntr_factor.value * work.age_factor.value * work.drug_factor.value;
  work.case_mix_rate = product.stored_rounded<9, 2>();
  store<bill::facility_rate>(bill, work.case_mix_rate);

  // Step 7: training add-on (condition code 73) or home-dialysis daily rate
  // (74 with CAPD 0841 or CCPD 0851); the first matching row applies.
  // DTL-TRAINING is blanked, then takes the row's text.
  std::string_view cond = text(bill, bill::cond_code);
  std::string_view rev = text(bill, bill::rev_center_code);
  if (cond == "73" && (rev == "0821" || rev == "0831" || rev == "0851")) {
    work.case_mix_rate = (work.case_mix_rate + training_addon.value.widened<2>()).stored<9>();
    put_text(bill, bill::dtl_training, " A 20");
  } else if (cond == "73" && rev == "0841") {
    work.case_mix_rate = (work.case_mix_rate + capd_training_addon.value.widened<2>()).stored<9>();
    put_text(bill, bill::dtl_training, " A 12");
  } else if (cond == "74" && (rev == "0841" || rev == "0851")) {
    work.case_mix_rate = (work.case_mix_rate * home_daily_share.value).stored_rounded<9, 2>();
    bill[bill::dtl_training.pos] = '0';
    std::memcpy(bill + bill::dtl_training.pos + 1, home_daily_share.digits.data(),
                home_daily_share.digits.size());
  } else {
    put_text(bill, bill::dtl_training, " A 00");
  }

  store<pps::final_amt>(pps, work.case_mix_rate);
  if (release.wage_method == WageMethod::msa_rate_unchanged)
    clear(pps, pps::wage_adj_rate);
  else
    store<pps::wage_adj_rate>(pps, work.wage_total);  // its six low-order digits
}

void price_claim(const Release& release, char* bill, char* pps, const char* msa_rate,
                 const char* cbsa_wage) {
  WorkValues work;
  std::string_view code = initialise(release, work, bill, pps, msa_rate, cbsa_wage);
  if (code == rtc::claim_paid) code = claim_edits(bill);
  put_exact(pps, pps::pay_rtc, code);
  const bool detail = text(bill, bill::detail_request) == "T";
  if (code != rtc::claim_paid) {
    clear_after_error(release, bill, pps, detail);
    return;
  }
  // The edits have made height, weight and the birth date all digits, with
  // height and weight between 0.01 and their limits.  The through date was
  // checked by the driver; a byte that is not a digit would count as 0.
  work.patient_age =
      patient_age(whole_number(bill, bill::thru_date), whole_number(bill, bill::birth_date));
  work.age_factor = age_factor(work.patient_age);
  work.size = size_factors(whole_number(bill, bill::patient_height),
                           whole_number(bill, bill::patient_weight), work.patient_age);
  adjust_for_wages(release, work);
  adjust_for_case_mix_and_training(release, work, bill, pps);
  fill_results(release, work, bill, pps, detail);
}

void not_priced(const Release& release, char* pps) {
  pps::clear(pps);
  put_exact(pps, pps::calc_version, release.version);
  put_text(pps, pps::pay_rtc, rtc::calculator_unavailable);
}

int calculator_entry(const Release& release, char* bill, char* pps, char* msa_rate,
                     char* cbsa_wage) {
  bool reads_cbsa = release.wage_method != WageMethod::msa_rate_unchanged;
  if (bill == nullptr || pps == nullptr || msa_rate == nullptr ||
      (reads_cbsa && cbsa_wage == nullptr))
    return 1;
  return priced_or_refused(release, pps, [&] { price_claim(release, bill, pps, msa_rate, cbsa_wage); });
}

}  // namespace qn::calc
