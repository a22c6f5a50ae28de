#pragma once
// Keeps the user's input away from the form while the program works on a
// print, and drops what was typed or clicked meanwhile, so nothing keyed
// during the wait lands in the form afterwards.
//
// begin() shows the busy cursor and starts swallowing keys, clicks and
// wheel turns for the whole application; end() first lets the window
// system hand over everything that queued up while the form was not
// listening (and swallows it), then gives input back and restores the
// cursor.

#include <QObject>

namespace qn::screen_qt {

class InputBlocker : public QObject {
 public:
  InputBlocker();
  ~InputBlocker() override;

  void begin();
  void end();
  bool active() const { return active_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool active_ = false;
};

}  // namespace qn::screen_qt
