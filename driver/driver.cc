#include "driver/driver.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/library_loader.h"
#include "records/bill_record.h"
#include "records/field.h"
#include "records/pps_record.h"
#include "records/return_codes.h"

namespace qn::driver {
namespace {

using FourRecordEntry = int (*)(char* bill, char* pps, char* msa_rate, char* cbsa_wage);
using ThreeRecordEntry = int (*)(char* bill, char* pps, char* msa_rate);

constexpr std::uint64_t kFirstThruDate = text_order_word(first_thru_date);
constexpr std::uint64_t kMsaAndCbsaFrom = text_order_word(msa_and_cbsa_from);
constexpr std::uint64_t kCbsaOnlyAfter = text_order_word(cbsa_only_after);
constexpr char kConsoleText[] = " THRU-DATE ERROR.   PROGRAM MAY ABORT\n";

void set_rtc(char* pps, std::string_view code) { put_text(pps, pps::pay_rtc, code); }

}  // namespace

Driver::Driver(platform::LibraryLoader& loader, std::FILE* console)
    : Driver(loader, msa_side(), cbsa_side(), console) {}

Driver::Driver(platform::LibraryLoader& loader, const WageSide& msa, const WageSide& cbsa,
               std::FILE* console)
    : loader_(loader), msa_(msa), cbsa_(cbsa), console_(console) {
  pps::clear(cleared_pps_.data());
  put_text(cleared_pps_.data(), pps::calc_version, driver_version);
  reset();
}

void Driver::reset() {
  msa_rate::clear(msa_record_.data());
  cbsa_wage::clear(cbsa_record_.data());
}

void* Driver::calculator(std::size_t i) {
  if (entries_[i] == nullptr) entries_[i] = loader_.entry(releases::table[i].calculator);
  return entries_[i];
}

int Driver::price(char* bill, char* pps) {
  // 1. A cleared payment record in the driver's name.
  std::memcpy(pps, cleared_pps_.data(), pps::length);

  // 2, 3. A through-date before the first release or not all digits.
  std::string_view thru = text(bill, bill::thru_date);
  const std::uint64_t thru_word = text_order_word(thru);
  if (thru_word < kFirstThruDate || !is_numeric(bill, bill::thru_date)) {
    set_rtc(pps, rtc::thru_date_prob);
    return status_ok;
  }

  // 4, 5. A rate already on the bill is paid as it is.
  if (!is_numeric(bill, bill::facility_rate)) {
    set_rtc(pps, rtc::facility_rate_prob);
    return status_ok;
  }
  if (!is_zero(bill, bill::facility_rate)) {
    copy_field(pps, pps::final_amt, bill, bill::facility_rate);
    set_rtc(pps, rtc::rate_on_bill);
    return status_ok;
  }

  // 6. The wage data the release of the through-date reads.  Between 2006
  // and 2008 both look-ups run and a CBSA failure overrides an MSA one.
  std::string_view failure;
  if (kCbsaOnlyAfter < thru_word) {
    clear(msa_record_.data(), msa_rate::msa_hosp_rate);
    clear(msa_record_.data(), msa_rate::msa_indep_rate);
    failure = cbsa_lookup(cbsa_, bill, cbsa_record_.data());
  } else if (!(thru_word < kMsaAndCbsaFrom)) {
    failure = msa_lookup(msa_, bill, msa_record_.data());
    if (std::string_view c = cbsa_lookup(cbsa_, bill, cbsa_record_.data()); !c.empty()) failure = c;
  } else {
    clear(cbsa_record_.data(), cbsa_wage::cbsa_wage_index);
    failure = msa_lookup(msa_, bill, msa_record_.data());
  }

  // 7. A wage-area code the tables refuse.
  if (!failure.empty()) {
    set_rtc(pps, failure);
    return status_ok;
  }

  // 8. The calculator of the release in force.
  std::size_t release = release_for(thru);
  if (release < release_count) {
    void* entry = calculator(release);
    if (entry == nullptr) {
      std::memcpy(pps, cleared_pps_.data(), pps::length);
      set_rtc(pps, rtc::calculator_unavailable);
      return status_calculator_unavailable;
    }
    int status = releases::table[release].takes_cbsa_record()
                     ? reinterpret_cast<FourRecordEntry>(entry)(bill, pps, msa_record_.data(),
                                                                cbsa_record_.data())
                     : reinterpret_cast<ThreeRecordEntry>(entry)(bill, pps, msa_record_.data());
    if (status != status_ok) {
      // The calculator could not price the claim: it is not priced.
      std::memcpy(pps, cleared_pps_.data(), pps::length);
      set_rtc(pps, rtc::calculator_unavailable);
      return status_calculator_unavailable;
    }
    return status;
  }

  // 9. A through-date beyond the last release.
  if (console_ != nullptr) {
    std::fwrite(thru.data(), 1, thru.size(), console_);
    std::fwrite(kConsoleText, 1, sizeof kConsoleText - 1, console_);
    std::fflush(console_);
  }
  set_rtc(pps, rtc::thru_date_prob);
  return status_ok;
}

}  // namespace qn::driver
