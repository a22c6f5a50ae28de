#include "platform/screen_qt/input_blocker.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>

namespace qn::screen_qt {
namespace {

bool is_user_input(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease: return true;
    default: return false;
  }
}

}  // namespace

InputBlocker::InputBlocker() { QCoreApplication::instance()->installEventFilter(this); }

InputBlocker::~InputBlocker() {
  if (active_) QApplication::restoreOverrideCursor();
}

void InputBlocker::begin() {
  if (active_) return;
  active_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Paint what changed and hand the cursor to the window system now: the
  // program gets the turn next and nothing is drawn until it returns.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void InputBlocker::end() {
  if (!active_) return;
  // Everything that queued while the form was not listening arrives now
  // and is swallowed.
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  active_ = false;
  QApplication::restoreOverrideCursor();
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event) {
  if (active_ && is_user_input(event->type())) return true;
  return QObject::eventFilter(watched, event);
}

}  // namespace qn::screen_qt
