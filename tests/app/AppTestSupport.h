// Fixtures of the conference window tests: a fresh working folder per test, the application's
// engine objects and resources, clean link state, and the conference window created as a
// top-level window (not run modally), with a record of the private messages it handled.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/CMeetMainDlg.h"
#include "app/CZQ4760App.h"
#include "app/MeetGlobals.h"
#include "app/MonitorList.h"
#include "app/ScreenChoice.h"
#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"
#include "link/ConferenceGlobals.h"
#include "link/DspEditorLink.h"
#include "link/LinkMessages.h"
#include "platform/sys/MessageBox.h"
#include "platform/win/private/WndPeer.h"
#include "res/zq4760/MeetMainIds.h"
#include "res/zq4760/Resources.h"
#include "sim/ConferenceServer.h"
#include "sim/DeviceSim.h"
#include "tests/link/LinkTestSupport.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/TempFolder.h"

namespace apptest {

inline bool pumpUntil(const std::function<bool()>& pred, int limitMs = 10000) {
    return uitest::pumpUntil(pred, limitMs);
}

inline QWidget* widgetOf(CWnd& w) {
    return uitest::widgetOf(&w);
}

using uitest::pump;
using uitest::pumpFor;

// What a click on the window's button id does: its command, handled at once.
inline void pressButton(CWnd& wnd, UINT id) {
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
}

// Makes a top-level window the active one, so keys reach it.
inline void activate(CWnd& w) {
    QWidget* top = widgetOf(w);
    top->activateWindow();
    QApplication::setActiveWindow(top);
    pumpUntil([top] { return QApplication::activeWindow() == top; }, 2000);
}

// Runs act on the dialog of type Dlg once it is open modally (a box or dialog the window runs
// from a handler); a timer looks for it every 5 ms until then.
template <class Dlg>
void whenModalOpens(std::function<void(Dlg&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* dlg = dynamic_cast<Dlg*>(wndOf(QApplication::activeModalWidget()));
        if (!dlg) return;
        timer->stop();
        timer->deleteLater();
        act(*dlg);
    });
    timer->start();
}

// The conference window, counting each private message as its handler starts.
class TestMainDlg : public CMeetMainDlg {
public:
    using CMeetMainDlg::CMeetMainDlg;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg >= WM_USER) ++handled[msg];
        return CMeetMainDlg::WindowProc(msg, wParam, lParam);
    }
    int count(UINT msg) const {
        const auto it = handled.find(msg);
        return it == handled.end() ? 0 : it->second;
    }

    std::map<UINT, int> handled;
};

// Puts a status frame into the area, as the link thread does, and has the window apply it.
inline void applyStatus(TestMainDlg& dlg, const std::vector<std::pair<int, BYTE>>& bytes) {
    {
        BYTE frame[kDeviceStatusSize] = {};
        for (const auto& [offset, value] : bytes) frame[offset] = value;
        ClearDeviceStatus();
        StoreDeviceStatus(frame, kDeviceStatusSize);
    }
    StatusHandshakeFlag = 0;
    const int before = dlg.count(WM_MEET_DEVICE_STATUS);
    dlg.PostMessage(WM_MEET_DEVICE_STATUS, 0, 0);
    pumpUntil([&] { return dlg.count(WM_MEET_DEVICE_STATUS) == before + 1; });
    pump();
}

// A DSP editor that only counts what the conference window asks of it.
class CountingEditor : public IDspEditor {
public:
    void RefreshAll() override { ++refreshAll; }
    void RefreshStatus() override { ++refreshStatus; }
    void ShowTransfer(int, int) override {}
    void SetProgress(int) override {}
    int refreshAll = 0;
    int refreshStatus = 0;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        m_oldFolder = cwd;
        ASSERT_EQ(chdir(folder.path().c_str()), 0);
        linktest::resetEngineState();
        RegisterZq4760Resources();
        app.SetUpEngine();
        SerialPortName = "";
        MicIdPageState = 0;
        ChosenProgram = 0;
        g_MonitorList.Refresh();
        MessageBoxLog::Take();
    }

    void TearDown() override {
        SetDspEditor(nullptr);
        if (dlg) {
            dlg->SendMessage(WM_CLOSE);
            dlg.reset();
        }
        pump();
        linktest::resetEngineState();
        MessageBoxLog::Take();
        ASSERT_EQ(chdir(m_oldFolder.c_str()), 0);
    }

    // usb: the HID interface of the USB link (null: none is there to be opened).
    TestMainDlg& createWindow(std::unique_ptr<IHidTransport> usb = nullptr) {
        if (!usb) usb = std::make_unique<NoHid>();
        dlg = std::make_unique<TestMainDlg>(nullptr, std::move(usb), linktest::windowTiming());
        EXPECT_TRUE(dlg->Create(IDD_MEET_MAIN));
        dlg->ShowWindow(SW_SHOW);
        pump();
        return *dlg;
    }

    // The texts of the boxes shown since the last call.
    static std::vector<std::string> boxes() {
        std::vector<std::string> out;
        for (const MessageBoxRequest& r : MessageBoxLog::Take()) out.push_back(r.text.str());
        return out;
    }

    std::string panelText(UINT id) {
        CString s;
        dlg->StatusPanel().GetDlgItemText(static_cast<int>(id), s);
        return s.str();
    }

    bool visible(CWnd& w) { return w.IsWindowVisible() != 0; }
    bool visible(UINT id) {
        CWnd* w = dlg->GetDlgItem(static_cast<int>(id));
        return w && w->IsWindowVisible();
    }

    TempFolder folder;
    CZQ4760App app;
    std::unique_ptr<TestMainDlg> dlg;

private:
    // No device on the USB link.
    class NoHid : public IHidTransport {
    public:
        bool Open(WORD, WORD, WORD) override { return false; }
        void Close() override {}
        bool IsOpen() const override { return false; }
        IoStatus Write(const BYTE*) override { return IoStatus::Closed; }
        IoResult Read(BYTE*, int) override { return {IoStatus::Closed, 0}; }
    };

    std::string m_oldFolder;
};

// The conference window with its link open over loopback TCP to a simulated device and the
// device's state loaded. PrepareDevice gives the device its state before the link opens.
class LoadedLinkTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        sim.update([this](devsim::DeviceState& s) { PrepareDevice(s); });
        std::string error;
        ASSERT_TRUE(server.start(&error)) << error;
        ConferencePort = server.port();
        TcpIp = "127.0.0.1";
        createWindow();
        ASSERT_TRUE(dlg->OpenChosenLink(LINK_TCP));
        ASSERT_TRUE(pumpUntil([this] { return dlg->count(WM_MEET_PROGRAM_LOADED) == 1; }));
        ASSERT_TRUE(statusesHandled(1));
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        server.stop();
    }
    virtual void PrepareDevice(devsim::DeviceState&) {}
    // Waits until the conference window has handled n more device statuses.
    bool statusesHandled(int n) {
        const int target = dlg->count(WM_MEET_DEVICE_STATUS) + n;
        return pumpUntil([&] { return dlg->count(WM_MEET_DEVICE_STATUS) >= target; });
    }

    devsim::DeviceSim sim;
    devsim::ConferenceServer server{sim};
};

}  // namespace apptest
