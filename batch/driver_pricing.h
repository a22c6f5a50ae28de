#pragma once
// The claim entry's pricing driver over a driver object of the batch
// tool's own (one per thread): the driver is always reached, and a
// calculator that cannot be loaded comes back as the driver's own return
// code in the payment record.

#include "driver/driver.h"
#include "frontend/pricing_driver.h"

namespace qn::batch {

class DriverPricing : public frontend::PricingDriver {
 public:
  explicit DriverPricing(driver::Driver& driver) : driver_(driver) {}
  bool price(char* bill, char* pps, int& status) override {
    status = driver_.price(bill, pps);
    return true;
  }

 private:
  driver::Driver& driver_;
};

}  // namespace qn::batch
