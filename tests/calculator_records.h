#pragma once
// A claim and its three companion records for the calculator tests: a valid
// 2009 hospital-based claim (height 170.00, weight 70.00, age 65, revenue
// code 0821, condition code blank, detail mode), MSA rates 130.00 and
// 125.50, CBSA wage index 1.0000.  Tests change the fields they are about.

#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "calculators/calculator.h"
#include "records/bill_record.h"
#include "records/cbsa_wage_record.h"
#include "records/msa_rate_record.h"
#include "records/pps_record.h"

namespace qn::calc::testing {

// Exactly the field's width of characters, taken from `t` (which must be as
// long as the field).
template <std::size_t N>
void put(std::array<char, N>& rec, const Field& f, std::string_view t) {
  std::memcpy(rec.data() + f.pos, t.data(), f.width);
}
template <std::size_t N>
std::string get(const std::array<char, N>& rec, const Field& f) {
  return std::string(text(rec.data(), f));
}

struct Claim {
  BillRecord bill{};
  PpsRecord pps{};
  MsaRateRecord msa{};
  CbsaWageRecord cbsa{};

  Claim() {
    bill::clear(bill.data());
    pps::clear(pps.data());
    msa_rate::clear(msa.data());
    cbsa_wage::clear(cbsa.data());
    put(bill, bill::cond_code, "  ");
    put(bill, bill::rev_center_code, "0821");
    put(bill, bill::patient_height, "000017000");
    put(bill, bill::patient_weight, "000007000");
    put(bill, bill::thru_date, "20090315");
    put(bill, bill::birth_date, "19440301");
    put(bill, bill::msa_code, "5120");
    put(bill, bill::cbsa_code, "33460");
    put(bill, bill::special_pmt_ind, " ");
    put(bill, bill::provider_type, "40");
    put(bill, bill::detail_request, "T");
    put(msa, msa_rate::msa_eff_date, "20050101");
    put(msa, msa_rate::msa_hosp_rate, "013000");
    put(msa, msa_rate::msa_indep_rate, "012550");
    put(cbsa, cbsa_wage::cbsa_eff_date, "20090101");
    put(cbsa, cbsa_wage::cbsa_wage_index, "010000");
  }

  void price(const Release& r) {
    price_claim(r, bill.data(), pps.data(), msa.data(), cbsa.data());
  }
  std::string rtc() const { return get(pps, pps::pay_rtc); }
  std::string final_amt() const { return get(pps, pps::final_amt); }
};

}  // namespace qn::calc::testing
