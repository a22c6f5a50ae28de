#pragma once
// A cleared claim record with the fields the driver reads set, for tests.

#include <string>
#include <string_view>

#include "records/bill_record.h"
#include "records/field.h"
#include "records/pps_record.h"

namespace qn::testing {

struct Claim {
  std::string_view thru_date = "20090615";
  std::string_view msa_code = "  01";
  std::string_view cbsa_code = "   01";
  std::string_view special_pmt_ind = " ";
  std::string_view special_wage_index = "000000";
  std::string_view facility_rate = "000000000";
  std::string_view provider_type = "41";
  bool detail = true;
};

// A claim a calculator can price: birth 1950, 170 cm, 70 kg, revenue
// center 0821, no condition code.
inline BillRecord build(const Claim& c) {
  BillRecord b;
  bill::clear(b.data());
  put_text(b.data(), bill::rev_center_code, "0821");
  put_text(b.data(), bill::patient_height, "000017000");
  put_text(b.data(), bill::patient_weight, "000007000");
  put_text(b.data(), bill::thru_date, c.thru_date);
  put_text(b.data(), bill::birth_date, "19500315");
  put_text(b.data(), bill::msa_code, c.msa_code);
  put_text(b.data(), bill::cbsa_code, c.cbsa_code);
  put_text(b.data(), bill::special_pmt_ind, c.special_pmt_ind);
  put_text(b.data(), bill::provider_type, c.provider_type);
  put_text(b.data(), bill::special_wage_index, c.special_wage_index);
  put_text(b.data(), bill::facility_rate, c.facility_rate);
  put_text(b.data(), bill::detail_request, c.detail ? "T" : " ");
  return b;
}

inline std::string field(const PpsRecord& p, const Field& f) { return std::string(text(p.data(), f)); }

// The payment record as the driver leaves it when it returns on its own:
// cleared, CALC-VERSION "D09.1" and the given return code.
inline std::string driver_only(std::string_view rtc) {
  PpsRecord p;
  pps::clear(p.data());
  put_text(p.data(), pps::calc_version, "D09.1");
  put_text(p.data(), pps::pay_rtc, rtc);
  return std::string(p.data(), p.size());
}

}  // namespace qn::testing
