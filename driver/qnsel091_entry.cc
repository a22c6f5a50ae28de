// The C entry QNSEL091, the only symbol the driver library exports.  It
// keeps one Driver of its own, whose calculators load only from the folder
// of QNSEL091.so itself.

#include "qnsel091.h"

#include "driver/driver.h"
#include "platform/library_loader.h"

namespace {

// An address inside this library: the folder of the file that holds it is
// where the calculators are.
const char library_anchor = 0;

qn::driver::Driver& library_driver() {
  static qn::platform::DirectoryLibraryLoader loader(&library_anchor);
  static qn::driver::Driver driver(loader);
  return driver;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int QNSEL091(char* bill_record, char* pps_record) {
  if (bill_record == nullptr || pps_record == nullptr) return QNSEL091_STATUS_NO_RECORD;
  return library_driver().price(bill_record, pps_record);
}
