// The floor to compare ZQ4760's start-up with: a minimal Qt Widgets window with one CJK
// label, ending right after its first completed paint.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

class QuitAfterFirstPaint : public QObject {
public:
    explicit QuitAfterFirstPaint(QWidget* window) : m_window(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_done && watched == m_window && event->type() == QEvent::Paint) {
            m_done = true;
            QTimer::singleShot(0, qApp, &QApplication::quit);
        }
        return false;
    }

private:
    QWidget* m_window;
    bool m_done = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("会议"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("数字会议系统"), &window));
    QuitAfterFirstPaint filter(&window);
    app.installEventFilter(&filter);
    window.show();
    return app.exec();
}
