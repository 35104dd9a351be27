// ZQ4760 started as the operator starts it, ending right after the conference window's first
// completed paint: the window is closed the normal way, so the measure runs from exec to the
// end of the process.
#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "app/CMeetMainDlg.h"
#include "app/CZQ4760App.h"
#include "app/MeetGlobals.h"
#include "platform/win/private/WndPeer.h"

namespace {

class CloseAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_done && event->type() == QEvent::Paint && g_pMeetMainDlg && g_pMeetMainDlg->peer() &&
            watched == g_pMeetMainDlg->peer()->widget) {
            m_done = true;
            // Runs once this paint, children included, has finished.
            QTimer::singleShot(0, [] {
                if (g_pMeetMainDlg) g_pMeetMainDlg->PostMessage(WM_CLOSE);
            });
        }
        return false;
    }

private:
    bool m_done = false;
};

class ProbeApp : public CZQ4760App {
public:
    BOOL InitInstance() override {
        qApp->installEventFilter(&m_filter);
        return CZQ4760App::InitInstance();
    }

private:
    CloseAfterFirstPaint m_filter;
};

ProbeApp theApp;

}  // namespace

int main(int argc, char** argv) {
    return theApp.Run(argc, argv);
}
