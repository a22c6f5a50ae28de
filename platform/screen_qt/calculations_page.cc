#include "platform/screen_qt/calculations_page.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>

#include <vector>

namespace qn::screen_qt {

CalculationsPage::CalculationsPage(QWidget* parent) : ResultPageView(ResultPage::calculations, parent) {
  columns_ = new QBoxLayout(QBoxLayout::LeftToRight, figures_);
  // Each group of the table is one column: a box titled with the group.
  std::vector<std::vector<const ResultField*>> groups;
  for (const ResultField* e : entries_of_page()) {
    if (!e->group.empty() || groups.empty()) groups.emplace_back();
    groups.back().push_back(e);
  }
  const int columns[4] = {-1, 0, -1, 1};  // line and amount only
  for (const auto& group : groups) {
    auto* box = new QGroupBox(QString::fromLatin1(group.front()->group.data(),
                                                  static_cast<qsizetype>(group.front()->group.size())),
                              figures_);
    auto* grid = new QGridLayout(box);
    lay_out(grid, group, columns, false);
    grid->setRowStretch(grid->rowCount(), 1);
    columns_->addWidget(box, 1);
  }
}

}  // namespace qn::screen_qt

namespace qn::screen_qt {

void CalculationsPage::set_stacked(bool stacked) {
  columns_->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  // The page may be the one not shown: its size is told upwards now, not
  // when it is next shown.
  figures_->updateGeometry();
  updateGeometry();
}

}  // namespace qn::screen_qt
