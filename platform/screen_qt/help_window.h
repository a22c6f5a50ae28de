#pragma once
// The help of the form: what each claim field takes, the keys, the wage
// areas the built tables hold (generated from the tables themselves) and
// every return code with its meaning.  It opens with the keyboard focus in
// its text and Escape closes it; it does not hold up the form.

#include <QDialog>

class QTextBrowser;

namespace qn::screen_qt {

class HelpWindow : public QDialog {
 public:
  explicit HelpWindow(QWidget* parent);
  // Shows it in front, with the focus in the text.
  void open_in_front();

 private:
  QTextBrowser* text_ = nullptr;
};

// The help's text as HTML.
QString help_html();

}  // namespace qn::screen_qt
