/*
 * Builds a results page out of labels, then refreshes their text and look in place. The
 * constructor makes the notice line and the figures area; a derived page picks its entries with
 * entries_of_page() and can have lay_out() turn them into labels. figure() records each label with
 * its entry in shown_, and show_figures() and show_state() walk that list, so a label made any
 * other way is not refreshed. Text and state are set separately: neither call does the work of the
 * other.
 */
#include "platform/screen_qt/result_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/screen_qt/form_colours.h"

namespace qn::screen_qt {
namespace {

// The length is passed along because a string_view need not end in a null character.
QString latin1(std::string_view s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

ResultPageView::ResultPageView(ResultPage page, QWidget* parent) : QWidget(parent), page_(page) {
  auto* v = new QVBoxLayout(this);
  notice_ = new QLabel(this);
  notice_->setObjectName(page == ResultPage::final_payment ? "final_note" : "calc_note");
  // Plain text stops QLabel from guessing at rich text, so a "<" in the notice shows as typed.
  notice_->setTextFormat(Qt::PlainText);
  notice_->setWordWrap(true);
  // A long notice wraps rather than widening the page.
  notice_->setMinimumWidth(notice_->fontMetrics().averageCharWidth() * 30);
  notice_->setFrameShape(QFrame::StyledPanel);
  notice_->setMargin(4);
  notice_->hide();
  v->addWidget(notice_);
  figures_ = new QWidget(this);
  figures_->setObjectName(page == ResultPage::final_payment ? "final_figures" : "calc_figures");
  // Hidden while there is nothing to show, but keeping its room: the page
  // is as large before the first pricing as after it.
  QSizePolicy keep = figures_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  figures_->setSizePolicy(keep);
  v->addWidget(figures_);
  v->addStretch(1);
}

// Returns pointers to the entries themselves, in the order of result_fields(); lay_out() relies on
// that order for its rows.
std::vector<const ResultField*> ResultPageView::entries_of_page() const {
  std::vector<const ResultField*> out;
  for (const ResultField& f : result_fields())
    if (f.page == page_) out.push_back(&f);
  return out;
}

// Large is bold as well as a quarter bigger: 10 points become 12.5.
QFont ResultPageView::weighted(QFont font, Weight weight) {
  if (weight == Weight::normal) return font;
  font.setBold(true);
  if (weight == Weight::large) font.setPointSizeF(font.pointSizeF() * 1.25);
  return font;
}

QLabel* ResultPageView::figure(const ResultField& entry) {
  auto* l = new QLabel(figures_);
  l->setObjectName(latin1(entry.object_name));
  l->setTextFormat(Qt::PlainText);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  l->setAccessibleName(latin1(entry.caption));
  l->setFont(weighted(l->font(), entry.weight));
  // Room for the figure a priced claim puts there, so the page keeps its
  // width from the fresh form on.
  QFontMetrics m = l->fontMetrics();
  if (entry.format == ShownAs::text) {
    l->setMinimumWidth(m.averageCharWidth() * static_cast<int>(entry.field->width));
  } else {
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(m.horizontalAdvance(entry.column == Column::share ? "100%" : "$0,000.00"));
  }
  // The entry's address is kept, not a copy, so the entry must outlive this view.
  shown_.emplace_back(&entry, l);
  return l;
}

QLabel* ResultPageView::words(std::string_view text, Weight weight) {
  auto* l = new QLabel(latin1(text), figures_);
  l->setTextFormat(Qt::PlainText);
  l->setFont(weighted(l->font(), weight));
  return l;
}

void ResultPageView::lay_out(QGridLayout* grid, std::span<const ResultField* const> entries,
                             const int (&columns)[4], bool headings) {
  const int line_column = columns[static_cast<int>(Column::line)];
  // No row is open yet. The first entry must open one by a heading, joining words or a false
  // same_row, or it would be placed at row -1.
  int row = -1;
  for (const ResultField* e : entries) {
    if (headings && !e->group.empty()) {
      ++row;
      // A group name of spaces only asks for a gap between groups instead of a heading.
      if (blank(e->group))
        grid->setRowMinimumHeight(row, 8);
      else
        grid->addWidget(words(e->group, Weight::bold), row, 0, 1, -1);
    }
    for (std::string_view w : e->words_before) {
      QLabel* l = words(w);
      QFont f = l->font();
      f.setItalic(true);
      l->setFont(f);
      grid->addWidget(l, ++row, line_column);
    }
    // With same_row the figure shares the row last opened, for example an amount beside its
    // explanation line.
    if (!e->same_row) ++row;
    const int column = columns[static_cast<int>(e->column)];
    if (e->caption_shown) grid->addWidget(words(e->caption, e->weight), row, line_column);
    // An explanation line spans the factor column too, where the page has one.
    const bool spans =
        e->column == Column::line && columns[static_cast<int>(Column::factor)] == line_column + 1;
    grid->addWidget(figure(*e), row, column, 1, spans ? 2 : 1);
  }
}

void ResultPageView::show_figures(const char* block) {
  for (auto& [entry, label] : shown_)
    label->setText(QString::fromLatin1(shown_text(*entry, block).c_str()));
}

void ResultPageView::show_state(ResultsState state, const QString& notice, const FormColours& colours) {
  notice_->setText(notice);
  notice_->setVisible(!notice.isEmpty());
  paint_box(notice_, colours.notice, colours.text);
  // Only visibility changes here; the labels keep their text while hidden.
  figures_->setVisible(state != ResultsState::nothing_priced_yet && state != ResultsState::none);
  // Every state but current gets the italic, recoloured look, and a later current state sets both
  // back.
  bool earlier = state != ResultsState::current;
  for (auto& [entry, label] : shown_) {
    QFont f = label->font();
    f.setItalic(earlier);
    label->setFont(f);
    paint_text(label, earlier ? colours.earlier_figures : colours.text);
  }
}

}  // namespace qn::screen_qt
