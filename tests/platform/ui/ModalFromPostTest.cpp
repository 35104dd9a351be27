// Modal windows opened from a posted message's handler, as the programs open them (the
// connection dialog from WM_MEET_CONNECT_REQUEST, link-lost boxes): the window is really painted
// (its pixels on the screen, read back from the platform's backing store, not rendered anew),
// and one opened without an owner belongs to the modal window it was opened from (the camera
// window's connection dialog), not to the main window beneath.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "UiTestSupport.h"
#include "platform/gdi/CPaintDC.h"
#include "platform/res/DialogTemplate.h"
#include "platform/sys/MessageBox.h"
#include "platform/win/CDialog.h"
#include "platform/win/CWinApp.h"
#include "platform/win/UiRuntime.h"

namespace {

constexpr UINT kMainTemplate = 59800, kOuterTemplate = 59801, kInnerTemplate = 59802;
constexpr UINT WM_OPEN = WM_USER + 20;
constexpr COLORREF kInnerColour = RGB(0x20, 0xA0, 0x60);

void registerTemplates() {
    auto add = [](UINT id, int cx, int cy) {
        RegisterDialogTemplate({.id = id,
                                .caption = "modal",
                                .style = WS_POPUP,
                                .cx = cx,
                                .cy = cy,
                                .units = DialogUnits::Pixels,
                                .controls = {}});
    };
    add(kMainTemplate, 300, 200);
    add(kOuterTemplate, 300, 200);
    add(kInnerTemplate, 120, 60);
}

// What the screen shows of a window: the platform's own copy of what was painted.
QImage onScreen(CWnd* w) {
    QWidget* q = uitest::widgetOf(w)->window();
    if (!q->windowHandle() || !q->windowHandle()->isExposed()) return QImage();
    return q->screen()->grabWindow(q->winId()).toImage();
}

QPoint centre(CWnd* w) {
    CRect r;
    w->GetWindowRect(&r);
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Runs check every few milliseconds inside whatever loop is running, until it returns true or
// the (generous) limit passes; then runs done.
void whenReady(const std::function<bool()>& check, const std::function<void()>& done) {
    auto* timer = new QTimer;
    auto* started = new QElapsedTimer;
    started->start();
    QObject::connect(timer, &QTimer::timeout, [=] {
        if (!check() && started->elapsed() < 5000) return;
        timer->stop();
        timer->deleteLater();
        delete started;
        done();
    });
    timer->start(5);
}

// Fills itself with one colour; once that colour is on the screen, notes what it sees and ends.
class InnerDlg : public CDialog {
public:
    explicit InnerDlg(CWnd* outer) : CDialog(kInnerTemplate), m_outer(outer) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        whenReady(
            [this] {
                shot = onScreen(this);
                return !shot.isNull() &&
                       shot.pixel(shot.width() / 2, shot.height() / 2) == qRgb(0x20, 0xA0, 0x60);
            },
            [this] {
                owner = GetParent();
                outerEnabledInside = m_outer->IsWindowEnabled();
                centredOver = centre(this) == centre(m_outer);
                EndDialog(IDOK);
            });
        return TRUE;
    }
    void OnPaint() override {
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(&r, kInnerColour);
    }
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }

    CWnd* m_outer;
    QImage shot;
    CWnd* owner = nullptr;
    BOOL outerEnabledInside = TRUE;
    bool centredOver = false;
};

// Stands for the camera window: a parentless modal window that moves itself away from the main
// window and, from a posted message's handler, opens a parentless dialog or box.
class OuterDlg : public CDialog {
public:
    OuterDlg() : CDialog(kOuterTemplate) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        MoveWindow(400, 300, 300, 200);
        PostMessage(WM_OPEN);
        return TRUE;
    }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg != WM_OPEN) return CDialog::WindowProc(msg, wParam, lParam);
        open(this);
        EndDialog(IDOK);
        return 0;
    }
    std::function<void(CWnd*)> open;
};

// Stands for the conference window: opens the outer window from a posted message's handler.
class MainWnd : public CDialog {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg != WM_OPEN) return CDialog::WindowProc(msg, wParam, lParam);
        outerResult = outer.DoModal();
        return 0;
    }
    OuterDlg outer;
    INT_PTR outerResult = -1;
};

class ModalFromPost : public ::testing::Test {
protected:
    void SetUp() override {
        registerTemplates();
        ASSERT_TRUE(m_main.Create(kMainTemplate));
        m_main.MoveWindow(0, 0, 300, 200);
        m_main.ShowWindow(SW_SHOW);
        m_app.m_pMainWnd = &m_main;
    }
    void TearDown() override { m_app.m_pMainWnd = nullptr; }

    // Posts the request to the main window and waits until the outer window has come and gone.
    void run() {
        m_main.PostMessage(WM_OPEN);
        ASSERT_TRUE(uitest::pumpUntil([this] { return m_main.outerResult != -1; }, 10000));
        EXPECT_EQ(m_main.outerResult, IDOK);
    }

    CWinApp m_app{"ZQ4760"};
    MainWnd m_main;
};

TEST_F(ModalFromPost, ADialogIsPaintedAndBelongsToTheModalWindowItWasOpenedFrom) {
    INT_PTR result = -1;
    m_main.outer.open = [&](CWnd* outer) {
        InnerDlg inner(outer);
        result = inner.DoModal();
        EXPECT_FALSE(inner.shot.isNull()) << "the dialog never reached the screen";
        if (!inner.shot.isNull()) {
            inner.shot.save(QStringLiteral(ZQ_TEST_OUTPUT_DIR "/modal_from_post.png"));
            for (const QPoint p : {QPoint(2, 2), QPoint(inner.shot.width() - 3, 2),
                                   QPoint(inner.shot.width() / 2, inner.shot.height() / 2),
                                   QPoint(2, inner.shot.height() - 3)})
                EXPECT_EQ(inner.shot.pixel(p), qRgb(0x20, 0xA0, 0x60)) << p.x() << "," << p.y();
        }
        EXPECT_EQ(inner.owner, outer);
        EXPECT_FALSE(inner.outerEnabledInside);  // the window it belongs to is the one disabled
        EXPECT_TRUE(inner.centredOver);
        EXPECT_TRUE(outer->IsWindowEnabled());  // and enabled again afterwards
    };
    run();
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(m_main.IsWindowEnabled());
}

TEST_F(ModalFromPost, ABoxWithoutOwnerIsPaintedAndBelongsToTheModalWindowItWasOpenedFrom) {
    QWidget* boxParent = nullptr;
    QImage boxShot;
    bool painted = false;
    QWidget* outerWidget = nullptr;
    m_main.outer.open = [&](CWnd* outer) {
        outerWidget = uitest::widgetOf(outer);
        whenReady(
            [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box || !box->windowHandle() || !box->windowHandle()->isExposed()) return false;
                boxShot = box->screen()->grabWindow(box->winId()).toImage();
                // Painted: the box's text and button make more than one colour.
                const QRgb first = boxShot.pixel(0, 0);
                for (int y = 0; y < boxShot.height(); y += 2)
                    for (int x = 0; x < boxShot.width(); x += 2)
                        if (boxShot.pixel(x, y) != first) return painted = true;
                return false;
            },
            [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    boxParent = box->parentWidget();
                    box->done(0);
                }
            });
        const MessageBoxHandler recorder = SetMessageBoxHandler(QtMessageBoxHandler());
        AfxMessageBox("不能打开网络");
        SetMessageBoxHandler(recorder);
    };
    run();
    ASSERT_TRUE(painted) << "the box never reached the screen";
    boxShot.save(QStringLiteral(ZQ_TEST_OUTPUT_DIR "/box_from_post.png"));
    EXPECT_EQ(boxParent, outerWidget);
}

}  // namespace
