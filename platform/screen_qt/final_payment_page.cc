#include "platform/screen_qt/final_payment_page.h"

#include <QGridLayout>

namespace qn::screen_qt {

FinalPaymentPage::FinalPaymentPage(QWidget* parent) : ResultPageView(ResultPage::final_payment, parent) {
  auto* grid = new QGridLayout(figures_);
  // Blend share, caption or line, factor, amount; the space to the right stays free.
  const int columns[4] = {0, 1, 2, 3};
  lay_out(grid, entries_of_page(), columns, true);
  grid->setColumnMinimumWidth(0, 40);
  grid->setColumnStretch(4, 1);
}

}  // namespace qn::screen_qt
