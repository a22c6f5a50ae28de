/*
 * Runs one pricing attempt: resets both records, checks the form's dates, codes and provider type
 * while filling the claim record, calls the driver and shows the results. PAY-RTC in the payment
 * record carries the outcome between stages: it starts as rtc::claim_paid, a failing check
 * overwrites it, and the tests between stages end the attempt once it holds anything else. The
 * dates come first because the wage-area steps choose their rules by the through year.
 */
#include "frontend/claim_entry.h"

#include <cstring>
#include <string>
#include <utility>

#include "frontend/code_normalisation.h"
#include "frontend/date_check.h"
#include "frontend/explanation_texts.h"
#include "frontend/pricing_driver.h"
#include "frontend/program_state.h"
#include "frontend/results_to_form.h"
#include "records/bill_record.h"
#include "records/field.h"
#include "records/pps_record.h"
#include "records/return_codes.h"
#include "records/screen_data_block.h"
#include "records/wage_areas.h"

namespace qn::frontend {
namespace {

void set_rtc(char* pps, std::string_view code) { put_text(pps, pps::pay_rtc, code); }
bool rtc_is(const char* pps, std::string_view code) { return text(pps, pps::pay_rtc) == code; }

// Takes the first four characters as digits without checking them: "20070315" gives 2007. For a
// refused date the number may be meaningless, but check_and_build returns false before it is used.
int year_of(std::string_view ccyymmdd) {
  int y = 0;
  for (char c : ccyymmdd.substr(0, 4)) y = y * 10 + (c - '0');
  return y;
}

// The MSA step: the code the claim carries, and on the form the code as
// normalised or blanked.
void msa_step(char* screen, char* bill, char* pps, int thru_year) {
  std::string_view keyed = text(screen, scr::msa);
  if (is_blank(screen, scr::msa)) {
    if (wage_areas::msa_prices(thru_year)) set_rtc(pps, rtc::msa_code_invalid);
    return;
  }
  if (!wage_areas::msa_prices(thru_year)) {
    // The MSA plays no part in pricing from 2009 on.
    if (keyed == test_mode_code) {
      put_text(bill, bill::msa_code, test_mode_code);
    } else {
      put_text(screen, scr::msa, "");
      put_text(bill, bill::msa_code, "");
    }
    return;
  }
  // The result owns its characters, so the form field it was read from can be overwritten. A
  // refused code is all spaces, which blanks the MSA on both form and claim.
  NormalisedCode n = normalise_msa(keyed);
  put_text(bill, bill::msa_code, n.code());
  put_text(screen, scr::msa, n.code());
  if (n.refused) set_rtc(pps, rtc::msa_code_invalid);
}

// Works as msa_step does, without the test-mode exception. The two year tests are independent, so
// a through year that passes both needs both codes.
void cbsa_step(char* screen, char* bill, char* pps, int thru_year) {
  if (is_blank(screen, scr::cbsa)) {
    if (wage_areas::cbsa_prices(thru_year)) set_rtc(pps, rtc::cbsa_code_invalid);
    return;
  }
  if (!wage_areas::cbsa_prices(thru_year)) {
    // The CBSA plays no part in pricing before 2006.
    put_text(screen, scr::cbsa, "");
    put_text(bill, bill::cbsa_code, "");
    return;
  }
  NormalisedCode n = normalise_cbsa(text(screen, scr::cbsa));
  put_text(bill, bill::cbsa_code, n.code());
  put_text(screen, scr::cbsa, n.code());
  if (n.refused) set_rtc(pps, rtc::cbsa_code_invalid);
}

// Compares the whole field, so case and trailing spaces must match exactly.
void provider_type_step(const char* screen, char* bill, char* pps) {
  std::string_view keyed = text(screen, scr::provider_type);
  if (keyed == "Hospital Based")
    put_text(bill, bill::provider_type, "40");
  else if (keyed == "Independent   ")
    put_text(bill, bill::provider_type, "41");
  else
    set_rtc(pps, rtc::provider_type_text_invalid);
}

// Height, weight, condition code, revenue center code and detail mode.
void fill_claim(const char* screen, char* bill) {
  // Leading zeros widen the keyed digits to the claim's fields.
  auto widened = [&](const Field& to, std::size_t zeros, const Field& keyed) {
    std::memset(bill + to.pos, '0', zeros);
    std::memcpy(bill + to.pos + zeros, screen + keyed.pos, keyed.width);
  };
  // These keep zeros plus keyed width equal to the target width, so the two copies fill each field
  // exactly; a layout change that breaks this stops the build.
  static_assert(bill::patient_height.width == 4 + scr::height.width);
  static_assert(bill::patient_weight.width == 4 + scr::weight.width);
  static_assert(bill::rev_center_code.width == 1 + scr::rev_code.width);
  widened(bill::patient_height, 4, scr::height);
  widened(bill::patient_weight, 4, scr::weight);
  std::string_view cond = text(screen, scr::cond_code);
  put_text(bill, bill::cond_code, cond == "NA" ? "" : cond);
  widened(bill::rev_center_code, 1, scr::rev_code);
  put_text(bill, bill::detail_request, "T");
}

// Steps up to the driver call; true when the claim may be priced.
bool check_and_build(ProgramState& state, int& thru_year) {
  char* screen = state.screen.data();
  char* bill = state.bill.data();
  char* pps = state.pps.data();

  std::string_view birth = text(screen, scr::birth_date);
  // The bound is exclusive: 1891 is the first birth year accepted, and 2005 the first through year
  // below.
  if (!is_valid_keyed_date(birth, 1890)) set_rtc(pps, rtc::birth_date_invalid);
  keyed_date_to_ccyymmdd(birth, bill + bill::birth_date.pos);
  if (!rtc_is(pps, rtc::claim_paid)) return false;

  std::string_view thru = text(screen, scr::thru_date);
  if (!is_valid_keyed_date(thru, 2004)) set_rtc(pps, rtc::thru_date_invalid);
  keyed_date_to_ccyymmdd(thru, bill + bill::thru_date.pos);
  thru_year = year_of(text(bill, bill::thru_date));
  if (!rtc_is(pps, rtc::claim_paid)) return false;

  // CCYYMMDD text sorts in date order, so a text comparison is enough. Equal dates fail too. With
  // no return here, a refused future year below replaces this code.
  if (!(text(bill, bill::birth_date) < text(bill, bill::thru_date)))
    set_rtc(pps, rtc::birth_not_before_thru);

  if (thru_year > state.start_year) {
    // With a start in November 2008 and next_year 2009, the test-mode code lets 2009 through; 2010
    // is refused, and so is 2009 after an October start.
    bool allowed = text(screen, scr::msa) == test_mode_code && thru_year <= state.next_year &&
                   (state.start_month == 11 || state.start_month == 12);
    if (!allowed) set_rtc(pps, rtc::future_year);
  }
  if (!rtc_is(pps, rtc::claim_paid)) return false;

  // The steps all run even after one fails, so both wage-area codes get normalised and the last
  // failure is reported: a bad provider type replaces a refused CBSA.
  msa_step(screen, bill, pps, thru_year);
  cbsa_step(screen, bill, pps, thru_year);
  provider_type_step(screen, bill, pps);
  fill_claim(screen, bill);
  return rtc_is(pps, rtc::claim_paid);
}

}  // namespace

void price_claim(ProgramState& state, PricingDriver& driver) {
  char* screen = state.screen.data();
  char* bill = state.bill.data();
  char* pps = state.pps.data();

  // Both records as cleared, copied from a pair cleared once.
  static const std::pair<BillRecord, PpsRecord> cleared = [] {
    std::pair<BillRecord, PpsRecord> r;
    bill::clear(r.first.data());
    pps::clear(r.second.data());
    set_rtc(r.second.data(), rtc::claim_paid);
    return r;
  }();
  // Starting from cleared records keeps values of an earlier claim out of fields this attempt does
  // not fill.
  state.bill = cleared.first;
  state.pps = cleared.second;

  int thru_year = 0;
  if (check_and_build(state, thru_year)) {
    int status = 0;
    if (driver.price(bill, pps, status)) {
      state.exit_status = status;
    } else {
      // Not priced: the payment record must not look like a result.
      pps::clear(pps);
      // Set after the clear, so that the clear cannot overwrite it.
      set_rtc(pps, rtc::calculator_unavailable);
    }
    // Tested again because the driver may have put its own return code here.
    if (rtc_is(pps, rtc::claim_paid)) {
      results_to_form(screen, bill, pps);
      build_explanation_texts(screen, bill, pps, thru_year);
    }
  }
  copy_field(screen, scr::rtc, pps, pps::pay_rtc);
}

}  // namespace qn::frontend
