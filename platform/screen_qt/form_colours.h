#pragma once
// The form's own colours, taken from the palette in use (light or dark) so
// that every text reads at a contrast of at least 4.5:1 on its background,
// and the way they are put onto a widget.

#include <QColor>

class QPalette;
class QWidget;

namespace qn::screen_qt {

struct FormColours {
  QColor text;             // the palette's window text
  QColor background;       // the palette's window
  QColor priced;           // background of the return code of a priced claim
  QColor failed;           // background of a failed attempt's return code and of a failure message
  QColor notice;           // background of a notice about the figures shown
  QColor info;             // background of what the form tells on its own account
  QColor problem_text;     // a field's mark, on the window background
  QColor marked_base;      // the entry background of a marked field
  QColor marked_text;      // its text
  QColor earlier_figures;  // figures that are not the results of the claim as keyed
};

FormColours form_colours(const QPalette& palette);

// A box with its own background and text, in every colour group.
void paint_box(QWidget* widget, const QColor& background, const QColor& text);
// Text of the given colour on the background the widget stands on.
void paint_text(QWidget* widget, const QColor& text);
// An entry with its own base and text colour.
void paint_entry(QWidget* widget, const QColor& base, const QColor& text);
// The widget back on the palette of its parent.
void unpaint(QWidget* widget);

}  // namespace qn::screen_qt
