// What the camera window tests share: a modal run with a deadline, and a fixture with the
// application's camera objects, a seeded camera database made by the project's script, and
// link ticks driven by the test.
#pragma once

#include <gtest/gtest.h>

#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/CConnectDlg.h"
#include "camera/CZQ4760Dlg.h"
#include "camera/ConfigDb.h"
#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"
#include "link/ConferenceGlobals.h"
#include "model/AudioData.h"
#include "model/CameraSelection.h"
#include "model/DSPAudioData.h"
#include "model/MeetingBlock.h"
#include "model/MicTables.h"
#include "platform/sys/MessageBox.h"
#include "platform/win/CEdit.h"
#include "sim/CameraTcpPeer.h"
#include "tests/camera/ConfigDbSupport.h"
#include "tests/camlink/CamlinkSupport.h"
#include "tests/controls/window/ControlsTestSupport.h"
#include "tests/support/TempFolder.h"

namespace camwin_test {

// Runs the window modally; `act` runs inside its loop, then the window is closed. A window
// that does not end is ended after a generous deadline, so a failing test cannot hang.
inline INT_PTR runWindow(CZQ4760Dlg& dlg, const std::function<void()>& act) {
    auto open = std::make_shared<bool>(true);
    QTimer::singleShot(0, [&dlg, open, act] {
        if (!*open) return;
        act();
        if (*open && dlg.GetSafeHwnd()) dlg.SendMessage(WM_CLOSE);
    });
    QTimer::singleShot(30000, [&dlg, open] {
        if (*open && dlg.GetSafeHwnd()) dlg.EndDialog(-2);
    });
    const INT_PTR result = dlg.DoModal();
    *open = false;
    return result;
}

using camdb_test::Table;

class CameraWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        MessageBoxLog::Take();
        ResetCurrentMicSelection();
        SetMicConfigDefaults();
        CameraLinkConnected = 0;
        HidLinkOpen = 0;
        ConferenceLinkType = 0;
        DspDeviceImage.Clear();
        model.PackImage(DspDeviceImage);
        DspDeviceImageMirror = DspDeviceImage;
        SetMeetingDefaults();
        producer.m_pDSPAudioData = &model;
        objects.producer = &producer;
        objects.command = &command;
        dbPath = folder / "config.db";
        camdb_test::MakeSeededDb(dbPath);
        ConfigDb::SetFileName(CString(dbPath));
        ConfigDb::ForgetFirstRead();
    }
    void TearDown() override {
        CZQ4760Dlg::SetConnectDialogRunner(nullptr);
        ConfigDb::SetFileName("config.db");
        ConfigDb::ForgetFirstRead();
        ::unsetenv("ZQ4760_CAMERA_PORT");
        ResetCurrentMicSelection();
        CameraLinkType = 0;
        CameraLinkConnected = 0;
        HidLinkOpen = 0;
        MessageBoxLog::Take();
    }

    // The connection dialog, answered by clicking one of its Connect buttons.
    static void AnswerConnectDialogWith(UINT button, const char* wifiAddress = nullptr) {
        CZQ4760Dlg::SetConnectDialogRunner([button, wifiAddress](CConnectDlg& d) {
            QTimer::singleShot(0, [&d, button, wifiAddress] {
                if (wifiAddress) d.GetDlgItem(IDC_CONNECT_WIFI_ADDRESS)->SetWindowText(wifiAddress);
                ctltest::click(d.GetDlgItem(static_cast<int>(button)));
            });
            return d.DoModal();
        });
    }

    // The connection dialog answers WiFi to the peer on loopback.
    static void AnswerWithWifiTo(devsim::CameraTcpPeer& peer) {
        ::setenv("ZQ4760_CAMERA_PORT", std::to_string(peer.port()).c_str(), 1);
        AnswerConnectDialogWith(IDC_CONNECT_WIFI_OK, "127.0.0.1");
    }
    // The connect button opens the WiFi link to the peer; the test then ticks by itself.
    static void ConnectOverWifi(CZQ4760Dlg& dlg, devsim::CameraTcpPeer& peer) {
        ctltest::click(dlg.GetDlgItem(IDC_CAM_CONNECT));
        ctltest::pump();
        ASSERT_EQ(dlg.Link().OpenLinkType(), LINK_WIFI);
        ASSERT_TRUE(peer.waitForConnection(camlink_test::kWaitMs));
        dlg.KillTimer(kWifiLinkTimer);
        EXPECT_EQ(MessageBoxLog::Take().size(), 1u);  // "网络端口打开"
    }

    // The connect button opens the HID link (to the fake HID backend's device) and what the
    // producer owes at the start is sent; the test then ticks timer 1 by itself.
    void ConnectOverHid(CZQ4760Dlg& dlg) {
        AnswerConnectDialogWith(IDC_CONNECT_USB_OK);
        ctltest::click(dlg.GetDlgItem(IDC_CAM_CONNECT));
        ctltest::pump();
        MessageBoxLog::Take();  // "usb连接"
        ASSERT_EQ(dlg.Link().OpenLinkType(), LINK_USB);
        dlg.KillTimer(kHidLinkTimer);
        Drain(dlg, kHidLinkTimer);
    }

    // The MIC typed into the window's MIC field and committed with Enter.
    static void ChooseMic(CZQ4760Dlg& dlg, const char* micId) {
        ctltest::showAndActivate(&dlg);
        auto* mic = static_cast<CEdit*>(dlg.GetDlgItem(IDC_CAM_MIC));
        mic->SetFocus();
        mic->SetSel(0, -1);
        ctltest::type(mic, micId);
        ctltest::key(mic, Qt::Key_Return);  // commits the field; the window stays
        ctltest::pump();
    }

    void Tick(CZQ4760Dlg& dlg, UINT timer, int times = 1) {
        for (int i = 0; i < times; ++i) dlg.SendMessage(WM_TIMER, timer);
    }
    // Ticks until a producing tick finds nothing to send.
    void Drain(CZQ4760Dlg& dlg, UINT timer) {
        for (int i = 0; i < 400; ++i) {
            const bool producing = command.Count() == 0;
            Tick(dlg, timer);
            if (producing && command.Count() == 0) return;
        }
    }

    // Plain SQL on the test's database, and its table read back.
    void Exec(const std::string& sql) { camdb_test::ExecSql(dbPath, sql); }
    camdb_test::Table Rows() { return camdb_test::ReadConfigRows(dbPath); }

    camlink_test::ScopedTrafficLog log{"camerawindow"};
    TempFolder folder;
    std::string dbPath;
    CDSPAudioData model;
    CAudioData producer;
    CCommand command;
    CameraLinkObjects objects;
};

}  // namespace camwin_test
