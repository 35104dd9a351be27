// The smaller services: progress from a worker thread, the message hook, hover tracking,
// monitors, file dialogs, the shell's open, message boxes, disabled top-level windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <thread>
#include <vector>

#include "UiTestSupport.h"
#include "platform/res/DialogTemplate.h"
#include "platform/win/CDialog.h"
#include "platform/win/CEdit.h"
#include "platform/win/CFileDialog.h"
#include "platform/win/CProgressCtrl.h"
#include "platform/win/MessageHook.h"
#include "platform/win/Monitors.h"
#include "platform/win/ShellOpen.h"
#include "platform/win/UiRuntime.h"

namespace {

constexpr UINT kTemplate = 59600;

// Each test that needs the template registers it again, so it can run alone. The two edits give
// the focus somewhere to move, and the area right of them, above the progress bar, is free for the
// hover window.
void registerTemplate() {
    RegisterDialogTemplate(
        {.id = kTemplate,
         .caption = "svc",
         .style = WS_POPUP | WS_CAPTION,
         .cx = 300,
         .cy = 120,
         .units = DialogUnits::Pixels,
         .controls = {
             {1, CtlClass::Edit, "", 10, 10, 100, 22, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
             {2, CtlClass::Edit, "", 10, 40, 100, 22, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
             {3, CtlClass::Progress, "", 10, 70, 200, 14, WS_VISIBLE},
         }});
}

TEST(Services, AWorkerSetsProgressWithoutTouchingTheWidget) {
    registerTemplate();
    CDialog dlg(kTemplate);
    ASSERT_TRUE(dlg.Create(kTemplate));
    // The checked cast also proves that the template's Progress class creates a CProgressCtrl.
    auto* bar = dynamic_cast<CProgressCtrl*>(dlg.GetDlgItem(3));
    ASSERT_NE(bar, nullptr);
    bar->SetRange32(0, 200);
    // Empties the queue, so that what is pending later stems from the worker's calls and not from
    // creating the dialog.
    DiscardPostedMessages();
    std::thread worker([bar] {
        for (int i = 1; i <= 150; ++i) bar->SetPos(i);
    });
    // The UI thread handles no events until the worker is done. The position must therefore be
    // readable at once, while the repaints are still waiting in the queue.
    worker.join();
    EXPECT_EQ(bar->GetPos(), 150);
    // The worker asked for repaints through the posting core; the UI thread does them.
    EXPECT_GT(PendingPostedMessages(), 0);
    uitest::pumpUntil([] { return PendingPostedMessages() == 0; });
    int lo = 0, hi = 0;
    bar->GetRange(lo, hi);
    EXPECT_EQ(hi, 200);
}

TEST(Services, TheHookReportsEachWindowThatGainsTheFocus) {
    registerTemplate();
    CDialog dlg(kTemplate);
    ASSERT_TRUE(dlg.Create(kTemplate));
    uitest::showAndActivate(&dlg);
    CWnd* a = dlg.GetDlgItem(1);
    CWnd* b = dlg.GetDlgItem(2);
    // Gives the first edit the focus before the hook exists, so this change is not recorded.
    a->SetFocus();
    std::vector<CWPRETSTRUCT> seen;
    // The lambda writes to a local vector by reference, so the hook has to be removed before the
    // test returns. The filter drops other messages, which would upset the exact count.
    const int id = InstallCallWndRetHook([&](const CWPRETSTRUCT& m) {
        if (m.message == WM_SETFOCUS || m.message == WM_KILLFOCUS) seen.push_back(m);
    });
    b->SetFocus();
    // Checked without pumping events: the focus messages arrive during SetFocus itself, first the
    // loss, then the gain. The assertion also guards the indexing below.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(seen[0].hwnd, a->m_hWnd);
    EXPECT_EQ(reinterpret_cast<HWND>(seen[0].wParam), b->m_hWnd);  // who gains it
    EXPECT_EQ(seen[1].message, static_cast<UINT>(WM_SETFOCUS));
    EXPECT_EQ(seen[1].hwnd, b->m_hWnd);
    EXPECT_TRUE(RemoveCallWndRetHook(id));
    // The id is spent after the first removal, so a second one reports failure.
    EXPECT_FALSE(RemoveCallWndRetHook(id));
    // Another focus change with the hook gone must leave the count at two.
    a->SetFocus();
    EXPECT_EQ(seen.size(), 2u);
}

// Requests a leave report on the first move and not again until that report arrives. The flag
// carries this between the two handlers, and the counter lets the test see each report.
class HoverWnd : public CWnd {
public:
    void OnMouseMove(UINT flags, CPoint p) override {
        if (!tracking) {
            TRACKMOUSEEVENT t;
            t.dwFlags = TME_LEAVE;
            t.hwndTrack = m_hWnd;
            TrackMouseEvent(&t);
            tracking = true;
        }
        CWnd::OnMouseMove(flags, p);
    }
    void OnMouseLeave() override {
        ++leaves;
        tracking = false;
    }
    bool tracking = false;
    int leaves = 0;
};

TEST(Services, MouseLeaveComesOncePerRequest) {
    // Constructing the dialog only needs the id; the template has to be registered by the time
    // Create is called.
    CDialog host(kTemplate);
    registerTemplate();
    ASSERT_TRUE(host.Create(kTemplate));
    HoverWnd w;
    ASSERT_TRUE(w.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(150, 10, 250, 60), &host, 50));
    uitest::showAndActivate(&host);
    uitest::move(&w, QPoint(10, 10));
    // A second move inside the window finds the flag set and makes no new request.
    uitest::move(&w, QPoint(20, 20));
    EXPECT_TRUE(w.tracking);
    uitest::leave(&w);
    uitest::leave(&w);  // a second leave without a new request reports nothing
    EXPECT_EQ(w.leaves, 1);
    // Asked for while the mouse is elsewhere: reported at once.
    TRACKMOUSEEVENT t;
    t.dwFlags = TME_LEAVE;
    t.hwndTrack = w.m_hWnd;
    // This request bypasses OnMouseMove, so the flag stays false. The pointer has already left,
    // and the count must go from 1 to 2 without another leave being simulated.
    TrackMouseEvent(&t);
    uitest::pumpUntil([&] { return w.leaves > 1; }, 1000);
    EXPECT_EQ(w.leaves, 2);
}

TEST(Services, MonitorsAndPlacement) {
    const std::vector<CRect> monitors = GetMonitorRects();
    ASSERT_FALSE(monitors.empty());
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), static_cast<int>(monitors.size()));
    registerTemplate();
    CDialog dlg(kTemplate);
    ASSERT_TRUE(dlg.Create(kTemplate));
    CRect before;
    dlg.GetWindowRect(&before);
    // With several monitors this is the last one, so the move crosses screens; with a single
    // monitor it is that one.
    const CRect& m = monitors.back();
    // SWP_NOSIZE makes the two zeros for the size count for nothing, and SWP_NOZORDER does the
    // same for the null window.
    dlg.SetWindowPos(nullptr, m.left, m.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CRect after;
    dlg.GetWindowRect(&after);
    EXPECT_EQ(after.TopLeft(), m.TopLeft());
    EXPECT_EQ(after.Size(), before.Size());
    // A captioned window's rectangle is its client area plus the fixed frame.
    CRect client;
    dlg.GetClientRect(&client);
    // A client area of 300 by 120 thus gives a window rectangle of 316 by 158.
    EXPECT_EQ(after.Width(), client.Width() + 16);
    EXPECT_EQ(after.Height(), client.Height() + 38);
}

TEST(Services, FileDialogsSplitFolderAndPattern) {
    FileDialogRequest seen;
    // The handler takes the place of a real dialog: it records the request, supplies a path and
    // returns the answer. The previous handler is kept and put back at the end.
    auto old = SetFileDialogHandler([&](const FileDialogRequest& r, CString& path) {
        seen = r;
        path = "/tmp/MusicFile/a.dia8y";
        return IDOK;
    });
    // The initial name is split at its last separator, and the folder reaches the handler with
    // forward slashes. FALSE asks for a save dialog, which shows up as open being false.
    CFileDialog dlg(FALSE, nullptr, "D:\\work\\MusicFile\\*.dia8y", 0x1806, "*.dia8y");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(seen.open);
    EXPECT_EQ(seen.folder, "D:/work/MusicFile");
    EXPECT_EQ(seen.fileName, "*.dia8y");
    EXPECT_EQ(seen.filter, "*.dia8y");
    // The results come from the path the handler chose, not from the initial pattern: the
    // extension is given without its dot and the title without folder or extension.
    EXPECT_EQ(dlg.GetPathName(), "/tmp/MusicFile/a.dia8y");
    EXPECT_EQ(dlg.GetFileExt(), "dia8y");
    EXPECT_EQ(dlg.GetFileTitle(), "a");
    // Replaces the recording handler. On cancel the path must stay empty.
    SetFileDialogHandler([](const FileDialogRequest&, CString&) { return IDCANCEL; });
    CFileDialog cancelled(TRUE);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_TRUE(cancelled.GetPathName().IsEmpty());
    SetFileDialogHandler(old);
}

TEST(Services, ShellOpenReportsAMissingFile) {
    QTemporaryDir dir;
    // ShellExecute reports failure by a value of 32 or less. The fresh temporary folder makes
    // certain that the file does not exist.
    EXPECT_LE(ShellExecute(nullptr, "open", "KVR-HelpCHS.pdf", nullptr,
                           dir.path().toUtf8().constData(), 1),
              32);
    // An empty name gives 2, the system's file-not-found code.
    EXPECT_EQ(ShellExecute(nullptr, "open", "", nullptr, nullptr, 1), 2);
}

TEST(Services, MessageBoxWithoutCaptionShowsTheApplicationTitle) {
    SetAppTitle("ZQ4760");
    QString title;
    // Queued before the box opens, because AfxMessageBox blocks until it is closed. The timer
    // fires inside the box's own event loop, reads the title and closes it.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            box->done(0);
        }
    });
    // Installs the handler that shows a real QMessageBox, since the title is read from that
    // widget.
    MessageBoxHandler old = SetMessageBoxHandler(QtMessageBoxHandler());
    const int answer = AfxMessageBox("请连接设备！");
    SetMessageBoxHandler(old);
    EXPECT_EQ(title, QStringLiteral("ZQ4760"));
    // The box was closed with 0 and no button pressed, and the caller still gets IDOK.
    EXPECT_EQ(answer, IDOK);
}

TEST(Services, ADisabledTopLevelWindowKeepsItsLookButTakesNoInput) {
    registerTemplate();
    CDialog dlg(kTemplate);
    ASSERT_TRUE(dlg.Create(kTemplate));
    uitest::showAndActivate(&dlg);
    CWnd* edit = dlg.GetDlgItem(1);
    edit->SetFocus();
    // EnableWindow returns whether the window was disabled before, hence FALSE here and TRUE when
    // it is enabled again below.
    EXPECT_FALSE(dlg.EnableWindow(FALSE));
    EXPECT_FALSE(dlg.IsWindowEnabled());
    EXPECT_TRUE(edit->IsWindowEnabled());  // its controls keep their own state and look
    uitest::type(edit, "abc");
    // Lets any queued key events arrive first, so the empty text does not just mean that they were
    // still waiting.
    QApplication::processEvents();
    EXPECT_EQ(edit->GetWindowText(), "");
    EXPECT_TRUE(dlg.EnableWindow(TRUE));
    // The same typing now succeeds, which shows that the disabled parent was what held it back.
    uitest::type(edit, "abc");
    EXPECT_EQ(edit->GetWindowText(), "abc");
}

}  // namespace
