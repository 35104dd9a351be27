// Mouse events sent straight to a window (QTest's simulated pointer keeps its state from one
// test to the next): a hover, a press, a move with the button held, a release, in the window's
// client coordinates.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "platform/win/CWnd.h"
#include "platform/win/private/WndPeer.h"

namespace mousetest {

inline void mouse(CWnd* w, QEvent::Type type, CPoint at, Qt::MouseButtons held) {
    QWidget* q = w && w->peer() ? w->peer()->widget : nullptr;
    if (!q) return;
    const QPointF p(at.x, at.y);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, p, q->mapToGlobal(p), button, held, Qt::NoModifier);
    QApplication::sendEvent(q, &e);
}
inline void hover(CWnd* w, CPoint at) {
    mouse(w, QEvent::MouseMove, at, Qt::NoButton);
}
inline void press(CWnd* w, CPoint at) {
    mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
}
inline void drag(CWnd* w, CPoint at) {
    mouse(w, QEvent::MouseMove, at, Qt::LeftButton);
}
inline void release(CWnd* w, CPoint at) {
    mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

}  // namespace mousetest
