// Posting to windows: order against sends, delivery inside modal loops and message boxes,
// posts to destroyed windows, posts from worker threads. Handlers append tags to one trace.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "UiTestSupport.h"
#include "platform/res/DialogTemplate.h"
#include "platform/sys/PostCore.h"
#include "platform/win/CDialog.h"

int showQtBoxForTest(const char* text);

namespace {

constexpr UINT WM_TAG = WM_USER + 1;  // wParam: a character to append
constexpr UINT WM_SEND_AND_POST = WM_USER + 2;
constexpr UINT WM_END = WM_USER + 3;  // ends the dialog with wParam
constexpr UINT WM_CLOSE_BOX = WM_USER + 4;

std::string g_trace;

class TraceWnd : public CWnd {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        switch (msg) {
            case WM_TAG:
                g_trace += static_cast<char>(wParam);
                return 0;
            case WM_SEND_AND_POST:
                g_trace += 'h';
                PostMessage(WM_TAG, 'p');
                SendMessage(WM_TAG, 's');
                g_trace += 'H';
                return 0;
            case WM_CLOSE_BOX:
                g_trace += 'c';
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->done(0);
                return 0;
            default:
                return CWnd::WindowProc(msg, wParam, lParam);
        }
    }
};

void makeWindow(CWnd& w) {
    ASSERT_TRUE(w.Create(nullptr, "trace", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
}

const UINT kModalTemplate = 59001;

class ModalDlg : public CDialog {
public:
    ModalDlg() : CDialog(kModalTemplate) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_TAG) {
            g_trace += static_cast<char>(wParam);
            return 0;
        }
        if (msg == WM_END) {
            g_trace += 'E';
            EndDialog(static_cast<int>(wParam));
            return 0;
        }
        return CDialog::WindowProc(msg, wParam, lParam);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        g_trace += 'I';
        for (const char c : std::string(initPosts)) PostMessage(WM_TAG, c);
        PostMessage(WM_END, 7);
        return TRUE;
    }
    const char* initPosts = "";
};

void registerModalTemplate() {
    RegisterDialogTemplate({.id = kModalTemplate,
                            .caption = "modal",
                            .style = WS_POPUP | WS_CAPTION,
                            .cx = 100,
                            .cy = 40,
                            .controls = {}});
}

class Posting : public ::testing::Test {
protected:
    void SetUp() override {
        DiscardPostedMessages();
        g_trace.clear();
        registerModalTemplate();
    }
};

TEST_F(Posting, PostIsDeliveredAfterTheCurrentHandlerAndSendIsDirect) {
    TraceWnd w;
    makeWindow(w);
    w.PostMessage(WM_SEND_AND_POST);
    w.PostMessage(WM_TAG, 'x');
    ASSERT_TRUE(uitest::pumpUntil([] { return g_trace.size() >= 5; }));
    // The send runs inside the handler; the handler's post waits behind the earlier post.
    EXPECT_EQ(g_trace, "hsHxp");
}

TEST_F(Posting, PostsKeepTheirOrderAcrossWindows) {
    TraceWnd a, b;
    makeWindow(a);
    makeWindow(b);
    const std::string expected = "abcdefghij";
    for (size_t i = 0; i < expected.size(); ++i) (i % 2 ? b : a).PostMessage(WM_TAG, expected[i]);
    ASSERT_TRUE(uitest::pumpUntil([&] { return g_trace.size() == expected.size(); }));
    EXPECT_EQ(g_trace, expected);
}

TEST_F(Posting, PostsAreDeliveredInsideAModalLoop) {
    TraceWnd outside;
    makeWindow(outside);
    outside.PostMessage(WM_TAG, 'a');  // queued before the dialog opens
    ModalDlg dlg;
    dlg.initPosts = "bc";
    EXPECT_EQ(dlg.DoModal(), 7);
    // Delivered by the dialog's own loop, in order, before it ended.
    EXPECT_EQ(g_trace, "IabcE");
}

TEST_F(Posting, NestedModalLoopsEndInEitherOrder) {
    // Inner dialog ends first, then the outer one: each returns its own code.
    struct Outer : ModalDlg {
        BOOL OnInitDialog() override {
            CDialog::OnInitDialog();
            g_trace += 'O';
            ModalDlg inner;
            inner.initPosts = "i";
            innerResult = static_cast<int>(inner.DoModal());
            PostMessage(WM_END, 3);
            return TRUE;
        }
        int innerResult = 0;
    } outer;
    EXPECT_EQ(outer.DoModal(), 3);
    EXPECT_EQ(outer.innerResult, 7);
    EXPECT_EQ(g_trace, "OIiEE");

    // The outer dialog is ended while the inner loop runs: it returns once the inner one ends.
    g_trace.clear();
    struct Outer2 : CDialog {
        Outer2() : CDialog(kModalTemplate) {}
        BOOL OnInitDialog() override {
            CDialog::OnInitDialog();
            PostMessage(WM_TAG);  // opens the inner dialog from the outer loop
            return TRUE;
        }
        LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
            if (msg == WM_TAG) {
                PostMessage(WM_END, 5);  // reaches the outer dialog inside the inner loop
                ModalDlg inner;
                inner.initPosts = "i";
                innerResult = static_cast<int>(inner.DoModal());
                g_trace += 'R';
                return 0;
            }
            if (msg == WM_END) {
                g_trace += 'e';
                EndDialog(static_cast<int>(wParam));
                return 0;
            }
            return CDialog::WindowProc(msg, wParam, lParam);
        }
        int innerResult = 0;
    } outer2;
    EXPECT_EQ(outer2.DoModal(), 5);
    EXPECT_EQ(outer2.innerResult, 7);
    EXPECT_EQ(g_trace, "IeiER");
}

TEST_F(Posting, PostsAreDeliveredInsideAMessageBox) {
    TraceWnd w;
    makeWindow(w);
    w.PostMessage(WM_TAG, 'a');
    w.PostMessage(WM_TAG, 'b');
    w.PostMessage(WM_CLOSE_BOX);  // closes the box from inside its own loop
    showQtBoxForTest("提示");
    EXPECT_EQ(g_trace, "abc");
}

TEST_F(Posting, PostsToADestroyedWindowAreDropped) {
    auto* w = new TraceWnd;
    makeWindow(*w);
    const HWND h = w->m_hWnd;
    EXPECT_TRUE(::PostMessage(h, WM_TAG, 'q'));
    w->DestroyWindow();
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(CWnd::FromHandle(h), nullptr);
    EXPECT_FALSE(::PostMessage(h, WM_TAG, 'r'));  // refused at once
    delete w;
    TraceWnd alive;
    makeWindow(alive);
    alive.PostMessage(WM_TAG, 'z');
    ASSERT_TRUE(uitest::pumpUntil([] { return !g_trace.empty(); }));
    uitest::pumpFor(20);
    EXPECT_EQ(g_trace, "z");  // the post queued before the destruction never arrived
    EXPECT_EQ(SendMessage(h, WM_TAG, 'x'), 0);
}

TEST_F(Posting, WorkerThreadsPostInOrder) {
    TraceWnd w;
    makeWindow(w);
    const HWND h = w.m_hWnd;
    std::thread worker([h] {
        for (int i = 0; i < 200; ++i) ::PostMessage(h, WM_TAG, 'A' + i % 26);
    });
    worker.join();
    ASSERT_TRUE(uitest::pumpUntil([] { return g_trace.size() == 200; }));
    for (int i = 0; i < 200; ++i) ASSERT_EQ(g_trace[i], 'A' + i % 26) << i;
}

TEST_F(Posting, ARepeatedOncePostWaitsInTheQueueOnlyOnce) {
    TraceWnd w, other;
    makeWindow(w);
    makeWindow(other);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(PostMessageOnce(w.m_hWnd, WM_TAG));
    EXPECT_TRUE(PostMessageOnce(other.m_hWnd, WM_TAG));  // another window has its own
    EXPECT_EQ(PendingPostedMessages(), 2);
    ASSERT_TRUE(uitest::pumpUntil([] { return g_trace.size() == 2; }));
    // Delivered: the next request queues again, as does one after the queue was discarded.
    EXPECT_TRUE(PostMessageOnce(w.m_hWnd, WM_TAG));
    DiscardPostedMessages();
    EXPECT_TRUE(PostMessageOnce(w.m_hWnd, WM_TAG));
    EXPECT_EQ(PendingPostedMessages(), 1);
    ASSERT_TRUE(uitest::pumpUntil([] { return g_trace.size() == 3; }));
    EXPECT_FALSE(PostMessageOnce(reinterpret_cast<HWND>(0x1), WM_TAG));  // no such window
}

// A worker that moves a progress bar as fast as it can: the user-interface thread keeps up,
// because each window has at most one repaint and the loop at most one wake-up waiting.
TEST_F(Posting, AWorkerFloodingRepaintsLeavesTheEventLoopResponsive) {
    TraceWnd w;
    makeWindow(w);
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        while (!stop) RequestRepaint(w.m_hWnd);
    });
    int maxPending = 0;
    for (int i = 0; i < 200; ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        maxPending = std::max(maxPending, PendingPostedMessages());
    }
    w.PostMessage(WM_TAG, 'x');
    const bool delivered = uitest::pumpUntil([] { return g_trace == "x"; });
    stop = true;
    worker.join();
    EXPECT_TRUE(delivered);
    EXPECT_LE(maxPending, 1);
}

}  // namespace

// Shows the real Qt box for one call, then puts the recorder back.
#include "platform/sys/MessageBox.h"
#include "platform/win/UiRuntime.h"
int showQtBoxForTest(const char* text) {
    MessageBoxHandler old = SetMessageBoxHandler(QtMessageBoxHandler());
    const int answer = MessageBox(nullptr, text, "提示", MB_OK);
    SetMessageBoxHandler(old);
    return answer;
}
