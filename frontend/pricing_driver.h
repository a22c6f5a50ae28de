#pragma once
// The pricing driver QNSEL091 as the claim entry sees it: one call with the
// claim record and the payment record, by reference, that fills the payment
// record and the claim's detail fields.  The real one loads the driver
// library by name at the first pricing and keeps it; a claim that cannot
// reach the driver is told so by the call returning false.

#include <string>

namespace qn::platform {
class LibraryLoader;
}

namespace qn::frontend {

class PricingDriver {
 public:
  virtual ~PricingDriver() = default;
  // Prices the claim.  True: the driver ran and `status` holds the status it
  // returned.  False: the driver could not be reached and neither record was
  // touched.
  virtual bool price(char* bill, char* pps, int& status) = 0;
};

// The driver entry `int QNSEL091(char* bill, char* pps)`, found through the
// loader on the first call.  A failed load is tried again at the next call.
class LoadedPricingDriver : public PricingDriver {
 public:
  explicit LoadedPricingDriver(platform::LibraryLoader& loader) : loader_(loader) {}
  bool price(char* bill, char* pps, int& status) override;
  // Why the last load failed (empty when it did not).
  const std::string& load_error() const { return load_error_; }

 private:
  using Entry = int (*)(char*, char*);
  platform::LibraryLoader& loader_;
  Entry entry_ = nullptr;
  std::string load_error_;
};

}  // namespace qn::frontend
