// Small helpers for window tests: run the event loop until something happened, activate a
// window so focus works headless, and click or type into a window.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/win/CWnd.h"
#include "platform/win/private/WndPeer.h"

namespace uitest {

inline QWidget* widgetOf(CWnd* w) {
    return w && w->peer() ? w->peer()->widget : nullptr;
}

// Processes events until pred holds or the (generous) limit passes; returns pred().
inline bool pumpUntil(const std::function<bool()>& pred, int limitMs = 5000) {
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < limitMs) QApplication::processEvents(QEventLoop::AllEvents, 10);
    return pred();
}

// Delivers what is queued now (posts, timers due, repaints).
inline void pump() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents(QEventLoop::AllEvents);
}

// Processes what is queued now, plus a short while for timers.
inline void pumpFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

inline void showAndActivate(CWnd* w) {
    QWidget* q = widgetOf(w)->window();
    q->show();
    q->activateWindow();
    QApplication::setActiveWindow(q);
    pumpUntil([q] { return QApplication::activeWindow() == q; }, 2000);
}

inline void click(CWnd* w, QPoint at = QPoint(-1, -1)) {
    QWidget* q = widgetOf(w);
    QTest::mouseClick(q, Qt::LeftButton, Qt::NoModifier, at.x() < 0 ? q->rect().center() : at);
}

// Mouse moves and leaves sent straight to the window (QTest's simulated pointer keeps state
// between tests, which makes enter and leave depend on the order of tests).
inline void move(CWnd* w, QPoint at) {
    QWidget* q = widgetOf(w);
    QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(q->mapToGlobal(at)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(q, &e);
}

inline void leave(CWnd* w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(widgetOf(w), &e);
}

inline void key(CWnd* w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(widgetOf(w), k, mods);
}

inline void type(CWnd* w, const char* text) {
    QTest::keyClicks(widgetOf(w), QString::fromUtf8(text));
}

}  // namespace uitest
