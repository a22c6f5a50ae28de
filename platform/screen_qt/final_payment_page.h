#pragma once
// The result page "PPS Final Payment": the release that priced the claim,
// the rate data with the blend shares, the adjustment factors, the case-mix
// adjusted rate, the training or home-dialysis lines and the payment, in
// the order of the printout's section of that name.

#include "platform/screen_qt/result_page.h"

namespace qn::screen_qt {

class FinalPaymentPage : public ResultPageView {
 public:
  explicit FinalPaymentPage(QWidget* parent);
};

}  // namespace qn::screen_qt
