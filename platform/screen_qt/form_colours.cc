/*
 * Derives the form's colours from the user's palette and puts them onto widgets. form_colours
 * reads the Active colours once and passes them through tinted and readable, which hold each
 * result to the minimum contrast as far as the palette allows. The paint functions change a copy
 * of the widget's palette and set it back, and unpaint undoes any of them.
 */
#include "platform/screen_qt/form_colours.h"

#include <QPalette>
#include <QWidget>

#include "platform/screen_qt/readable_colours.h"

namespace qn::screen_qt {
namespace {

Rgb rgb(const QColor& c) { return {c.red(), c.green(), c.blue()}; }
QColor qcolor(Rgb c) { return QColor(c.r, c.g, c.b); }

// The hues the form tints toward: green for a priced claim, red for a
// failure, amber for a notice, blue for the form's own information.
constexpr Rgb green{46, 125, 50};
constexpr Rgb red{198, 40, 40};
constexpr Rgb amber{249, 168, 37};
constexpr Rgb blue{21, 101, 192};

// A Qt palette keeps separate colours for each group, so all three are set; with Active alone a
// box would change colour when its window loses the focus or the widget is disabled.
constexpr QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

}  // namespace

FormColours form_colours(const QPalette& palette) {
  Rgb text = rgb(palette.color(QPalette::Active, QPalette::WindowText));
  Rgb window = rgb(palette.color(QPalette::Active, QPalette::Window));
  Rgb base = rgb(palette.color(QPalette::Active, QPalette::Base));
  Rgb entry_text = rgb(palette.color(QPalette::Active, QPalette::Text));
  FormColours c;
  c.text = qcolor(text);
  c.background = qcolor(window);
  // The share is an upper limit: tinted stops earlier if the window text would drop below the
  // minimum contrast on the box.
  c.priced = qcolor(tinted(window, green, 0.28, text));
  c.failed = qcolor(tinted(window, red, 0.28, text));
  c.notice = qcolor(tinted(window, amber, 0.38, text));
  c.info = qcolor(tinted(window, blue, 0.22, text));
  c.problem_text = qcolor(readable(red, window, text));
  // An entry draws Text on Base, not WindowText on Window, so the mark is tinted from that pair
  // and checked against the entry's own text.
  c.marked_base = qcolor(tinted(base, red, 0.22, entry_text));
  c.marked_text = qcolor(entry_text);
  // Halfway to the background, but never below the readable contrast.
  c.earlier_figures = qcolor(readable(mix(text, window, 0.5), window, text));
  return c;
}

void paint_box(QWidget* widget, const QColor& background, const QColor& text) {
  QPalette p = widget->palette();
  for (QPalette::ColorGroup g : groups) {
    p.setColor(g, QPalette::Window, background);
    p.setColor(g, QPalette::WindowText, text);
  }
  widget->setPalette(p);
  // Without this a plain child widget leaves its Window colour undrawn and the parent shows
  // through.
  widget->setAutoFillBackground(true);
}

void paint_text(QWidget* widget, const QColor& text) {
  QPalette p = widget->palette();
  for (QPalette::ColorGroup g : groups) p.setColor(g, QPalette::WindowText, text);
  widget->setPalette(p);
  // Clears the fill that an earlier paint_box may have left on the same widget.
  widget->setAutoFillBackground(false);
}

void paint_entry(QWidget* widget, const QColor& base, const QColor& text) {
  QPalette p = widget->palette();
  for (QPalette::ColorGroup g : groups) {
    p.setColor(g, QPalette::Base, base);
    p.setColor(g, QPalette::Text, text);
    // The Button roles get the same colours because some styles draw entries such as combo boxes
    // with them.
    p.setColor(g, QPalette::Button, base);
    p.setColor(g, QPalette::ButtonText, text);
  }
  widget->setPalette(p);
}

void unpaint(QWidget* widget) {
  // A default palette sets no role of its own, so the widget inherits every colour again.
  widget->setPalette(QPalette());
  widget->setAutoFillBackground(false);
}

}  // namespace qn::screen_qt
