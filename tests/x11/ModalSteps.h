// Runs a step on the next of Qt's own windows (a message box, a file dialog) that opens modally
// over the current one: a timer looks for it until it is up. The program's dialogs have
// apptest::whenModalOpens.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace x11test {

template <class Window>
void whenModal(std::function<void(Window&)> act) {
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act, before] {
        QWidget* now = QApplication::activeModalWidget();
        auto* window = qobject_cast<Window*>(now);
        if (!window || now == before.data() || !window->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        act(*window);
    });
    timer->start();
}

}  // namespace x11test
