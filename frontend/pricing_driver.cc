/*
 * Prices claims through an entry looked up on demand; a failed lookup leaves entry_ null, which
 * makes the next call try again.
 */
#include "frontend/pricing_driver.h"

#include "platform/library_loader.h"

namespace qn::frontend {

bool LoadedPricingDriver::price(char* bill, char* pps, int& status) {
  if (entry_ == nullptr) {
    load_error_.clear();
    void* found = loader_.entry("QNSEL091", &load_error_);
    if (found == nullptr) return false;
    entry_ = reinterpret_cast<Entry>(found);
  }
  status = entry_(bill, pps);
  return true;
}

}  // namespace qn::frontend
