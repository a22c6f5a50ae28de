// The C entry QNSEL091, the only symbol the driver library exports.  It
// keeps one Driver of its own, whose calculators load only from the folder
// of QNSEL091.so itself.
//
// The Driver keeps its wage records between the steps of a claim, so the
// entry lets one claim through at a time: a caller that prices on several
// threads at once is served one claim after the other, each priced whole.
// Nothing thrown below crosses into the C caller.

#include "qnsel091.h"

#include <mutex>

#include "driver/driver.h"
#include "platform/library_loader.h"
#include "records/pps_record.h"
#include "records/return_codes.h"

namespace {

// An address inside this library: the folder of the file that holds it is
// where the calculators are.
const char library_anchor = 0;

std::mutex one_claim_at_a_time;

qn::driver::Driver& library_driver() {
  static qn::platform::DirectoryLibraryLoader loader(&library_anchor);
  static qn::driver::Driver driver(loader);
  return driver;
}

// The payment record of a claim that could not be priced because the
// driver could not get what it needed (memory for loading its calculator):
// cleared, in the driver's name, code 97.
void not_priced(char* pps) {
  qn::pps::clear(pps);
  qn::put_text(pps, qn::pps::calc_version, qn::driver::driver_version);
  qn::put_text(pps, qn::pps::pay_rtc, qn::rtc::calculator_unavailable);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int QNSEL091(char* bill_record, char* pps_record) {
  if (bill_record == nullptr || pps_record == nullptr) return QNSEL091_STATUS_NO_RECORD;
  try {
    std::lock_guard<std::mutex> lock(one_claim_at_a_time);
    return library_driver().price(bill_record, pps_record);
  } catch (...) {
    not_priced(pps_record);
    return QNSEL091_STATUS_CALCULATOR_UNAVAILABLE;
  }
}
