#pragma once
// What the two result pages share: a notice line above the figures that
// says whose results they are, the figures themselves (one label per entry
// of result_fields() for the page, named by the entry's object name and
// captioned for assistive technology), and the look of figures that are not
// the results of the claim as keyed.  Each page lays its figures out in its
// own class.

#include <QWidget>

#include <span>
#include <utility>
#include <vector>

#include "platform/screen_qt/result_fields.h"

class QGridLayout;
class QLabel;

namespace qn::screen_qt {

struct FormColours;

class ResultPageView : public QWidget {
 public:
  // The figures of the block, as text.
  void show_figures(const char* block);
  // The notice ("" for none) and whether the figures are the keyed claim's.
  void show_state(ResultsState state, const QString& notice, const FormColours& colours);

 protected:
  ResultPageView(ResultPage page, QWidget* parent);

  // The figure's label, kept for show_figures().
  QLabel* figure(const ResultField& entry);
  QLabel* words(std::string_view text, Weight weight = Weight::normal);
  static QFont weighted(QFont font, Weight weight);
  // Lays `entries` (of this page, in order) into `grid` by their columns,
  // joining words on rows of their own and, with `headings`, a heading row
  // for each group.  `columns` maps Column::share, line, factor and amount
  // to grid columns (-1: not used on this page).
  void lay_out(QGridLayout* grid, std::span<const ResultField* const> entries, const int (&columns)[4],
               bool headings);

  std::vector<const ResultField*> entries_of_page() const;

  QWidget* figures_ = nullptr;

 private:
  ResultPage page_;
  QLabel* notice_ = nullptr;
  std::vector<std::pair<const ResultField*, QLabel*>> shown_;
};

}  // namespace qn::screen_qt
