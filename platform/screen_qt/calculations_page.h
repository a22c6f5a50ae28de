#pragma once
// The result page "Payment Calculations": the MSA computation beside the
// CBSA computation, each a column of explanation lines with their figures,
// the CBSA column joined by its words ("Labor", "PLUS", "Non Labor",
// "TIMES"), as in the printout's section of that name.

#include "platform/screen_qt/result_page.h"

class QBoxLayout;

namespace qn::screen_qt {

class CalculationsPage : public ResultPageView {
 public:
  explicit CalculationsPage(QWidget* parent);
  // The CBSA column below the MSA column, for a narrow window.
  void set_stacked(bool stacked);

 private:
  QBoxLayout* columns_ = nullptr;
};

}  // namespace qn::screen_qt
