// The camera window, headless: its picture (camera_window.png in the build tree), its fields,
// and its link end to end through the connection dialog against the simulated device over
// WiFi (loopback) and the fake HID device. The link timers are driven by WM_TIMER messages
// sent by the test, so nothing waits on real periods.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "camera/CameraMessages.h"
#include "frame/DeviceFrame.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/win/CComboBox.h"
#include "platform/win/CEdit.h"
#include "platform/win/CMenu.h"
#include "platform/win/WindowImage.h"
#include "sim/CameraHidPeer.h"
#include "sim/CameraTcpPeer.h"
#include "tests/camera/window/CameraWindowSupport.h"

namespace {

using namespace ctltest;
using namespace camwin_test;
using devsim::CameraAction;
using devsim::CameraProtocol;

class CameraWindowTest : public CameraWindowFixture {
protected:
    static void PressAndRelease(CZQ4760Dlg& dlg, UINT id) {
        CWnd* b = dlg.GetDlgItem(static_cast<int>(id));
        press(b, centre(b));
        release(b, centre(b));
        pump();
    }
};

TEST_F(CameraWindowTest, RendersItsLayoutAndShowsTheSelection) {
    CurrentMicSelection.mic_id = 305;
    CurrentMicSelection.cameraB_protocol = PTZ_VISCA;
    CurrentMicSelection.cameraB_id = 3;
    CurrentMicSelection.cameraA_presetid = 12;
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        pump();
        EXPECT_EQ(g_pZQ4760Dlg, nullptr);  // set only by RunCameraWindow
        CString text;
        dlg.GetDlgItem(IDC_CAM_MIC)->GetWindowText(text);
        EXPECT_EQ(text, CString("305"));
        dlg.GetDlgItem(IDC_CAM_SPEED)->GetWindowText(text);
        EXPECT_EQ(text, CString("30"));
        dlg.GetDlgItem(IDC_CAM_FIGURE_3)->GetWindowText(text);
        EXPECT_EQ(text, CString("42℃"));
        dlg.GetDlgItem(IDC_CAM_A_PRESET)->GetWindowText(text);
        EXPECT_EQ(text, CString("12"));
        auto* addressB = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_CAM_B_ADDRESS));
        EXPECT_EQ(addressB->GetCount(), 7);
        EXPECT_EQ(addressB->GetCurSel(), 2);
        auto* addressA = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_CAM_A_ADDRESS));
        EXPECT_EQ(addressA->GetCount(), 255);
        EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(IDC_CAM_B_PROTOCOL))->GetCurSel(), 2);
        EXPECT_EQ(producer.GetCameraAddress(kCameraB), 3);
        EXPECT_EQ(producer.GetCameraPreset(kCameraA), 12);
        CRect client;
        dlg.GetClientRect(&client);
        EXPECT_EQ(client.Width(), 1366);
        EXPECT_EQ(client.Height(), 768);
        EXPECT_TRUE(RenderWindowToPng(&dlg, ZQ_TEST_OUTPUT_DIR "/camera_window.png"));
    });
}

// The eight pad arrows are drawn alike: every arrow leaves about as much bright ink on its face
// as the others (a thin straight arrow beside bold diagonals would leave much less).
TEST(CameraPads, AllEightArrowsAreDrawnInOneFace) {
    const UINT arrowFaces[] = {10031, 10037, 10043, 10049, 10061, 10067, 10073, 10079};
    std::vector<int> ink;
    for (UINT id : arrowFaces) {
        CBitmap b;
        ASSERT_TRUE(b.LoadBitmap(id)) << id;
        const CSize size = b.GetSize();
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&b);
        int bright = 0;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) {
                const COLORREF c = dc.GetPixel(x, y);
                if (GetRValue(c) >= 200 && GetGValue(c) >= 200 && GetBValue(c) >= 200) ++bright;
            }
        dc.SelectObject(old);
        ink.push_back(bright);
    }
    const auto [least, most] = std::minmax_element(ink.begin(), ink.end());
    ASSERT_GT(*least, 0);
    EXPECT_GE(*least * 3, *most * 2) << "least " << *least << ", most " << *most;
}

TEST_F(CameraWindowTest, ChoosingAMicLoadsItsCameras) {
    // The cameras as a save left them in the database (read back when the window opens).
    Exec(
        "UPDATE config SET cameraA_id = 5, cameraA_protocol = 1, cameraA_presetid = 9, "
        "cameraB_id = 3, cameraB_protocol = 2, cameraB_presetid = 4 WHERE mic_id = 201");
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        ChooseMic(dlg, "201");
        EXPECT_TRUE(dlg.IsWindowVisible());
        EXPECT_EQ(CurrentMicSelection.mic_id, 201);
        EXPECT_EQ(CurrentMicSelection.cameraA_id, 5);
        EXPECT_EQ(CurrentMicSelection.cameraB_protocol, 2);
        EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(IDC_CAM_A_ADDRESS))->GetCurSel(), 4);
        EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(IDC_CAM_B_ADDRESS))->GetCount(), 7);
        EXPECT_EQ(producer.GetCameraAddress(kCameraA), 5);
        EXPECT_EQ(producer.GetCameraPreset(kCameraB), 4);
        // Escape in a field closes nothing either.
        key(dlg.GetDlgItem(IDC_CAM_SPEED), Qt::Key_Escape);
        pump();
        EXPECT_TRUE(dlg.IsWindowVisible());
    });
}

TEST_F(CameraWindowTest, DrivesSavesAndEditsReachThePeerOverWifi) {
    devsim::CameraTcpPeer peer;
    ASSERT_TRUE(peer.start());
    peer.core().setViscaReplies(true);
    AnswerWithWifiTo(peer);
    CurrentMicSelection.cameraA_protocol = PTZ_PELCO_D;
    CurrentMicSelection.cameraB_protocol = PTZ_VISCA;
    CurrentMicSelection.cameraB_id = 2;
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        ConnectOverWifi(dlg, peer);
        if (HasFatalFailure()) return;

        // Up, held over a few ticks, then released.
        CWnd* up = dlg.GetDlgItem(IDC_CAM_A_PAD_FIRST + 1);
        press(up, centre(up));
        Drain(dlg, kWifiLinkTimer);
        release(up, centre(up));
        pump();
        Drain(dlg, kWifiLinkTimer);
        PressAndRelease(dlg, IDC_CAM_B_ZOOM_TELE);
        Drain(dlg, kWifiLinkTimer);
        PressAndRelease(dlg, IDC_CAM_A_FOCUS_FAR);
        Drain(dlg, kWifiLinkTimer);
        click(dlg.GetDlgItem(IDC_CAM_B_SAVE));
        pump();
        Drain(dlg, kWifiLinkTimer);
        model.GetIn(6)->SetGain(99);
        Drain(dlg, kWifiLinkTimer);

        ASSERT_TRUE(peer.core().waitForCommands(7, camlink_test::kWaitMs));
        const auto c = peer.core().commands();
        const CameraAction want[] = {
            CameraAction::Move,  CameraAction::Stop, CameraAction::Zoom,     CameraAction::ZoomStop,
            CameraAction::Focus, CameraAction::Stop, CameraAction::PresetSet};
        ASSERT_EQ(c.size(), std::size(want));
        for (size_t i = 0; i < c.size(); ++i) EXPECT_EQ(c[i].action, want[i]) << i;
        EXPECT_EQ(c[0].protocol, CameraProtocol::PelcoD);
        EXPECT_EQ(c[0].panSpeed, 30);
        EXPECT_EQ(c[2].protocol, CameraProtocol::Visca);
        EXPECT_EQ(c[2].address, 2);
        EXPECT_EQ(c[4].focus, 1);
        EXPECT_EQ(c[6].address, 2);
        ASSERT_TRUE(peer.core().waitForFrames(1, camlink_test::kWaitMs));
        EXPECT_EQ(peer.core().frames()[0].block, 6);
        // The save reached the database and the table.
        EXPECT_EQ(MicConfigTable[0].cameraB_protocol, PTZ_VISCA);
        EXPECT_EQ(CurrentMicSelection.cameraB_config_status, 1);
        // Enter and Escape close nothing.
        key(dlg.GetDlgItem(IDC_CAM_A_PRESET), Qt::Key_Return);
        key(&dlg, Qt::Key_Escape);
        pump();
        EXPECT_TRUE(dlg.IsWindowVisible());
        // The connect button now closes the link.
        click(dlg.GetDlgItem(IDC_CAM_CONNECT));
        pump();
        EXPECT_EQ(dlg.Link().OpenLinkType(), 0);
        EXPECT_EQ(CameraLinkConnected, 0);
    });
}

TEST_F(CameraWindowTest, TheProgramTransferOverHidTakes97SendingTicks) {
    camlink_test::FakeHidBackend backend;
    devsim::CameraHidPeer device(UsbVendorId, kUsbProductId);
    backend.Add(&device);
    AnswerConnectDialogWith(IDC_CONNECT_USB_OK);
    CameraProgramName = "Hall";
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        click(dlg.GetDlgItem(IDC_CAM_CONNECT));
        pump();
        const auto boxes = MessageBoxLog::Take();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, CString("usb连接"));
        ASSERT_EQ(dlg.Link().OpenLinkType(), LINK_USB);
        dlg.KillTimer(kHidLinkTimer);
        dlg.PostMessage(WM_SAVE_PROGRAM_TO_DEVICE, 2);
        pump();
        ASSERT_EQ(command.Count(), 97);
        int ticks = 0;
        while (command.Count() > 0 && ticks < 200) {
            Tick(dlg, kHidLinkTimer);
            ++ticks;
        }
        EXPECT_EQ(ticks, 97);
        ASSERT_TRUE(device.core().waitForFrames(97, camlink_test::kWaitMs));
        const auto frames = device.core().frames();
        EXPECT_EQ(frames[0].block, 0xD0);
        EXPECT_EQ(std::string(frames[0].payload.begin(), frames[0].payload.end()), "Hall        ");
        for (int m = 0; m < 96; ++m) EXPECT_EQ(frames[static_cast<size_t>(m) + 1].group, m);
        EXPECT_TRUE(dlg.IsWindowEnabled());
    });
    // Closing the window closed its link.
    EXPECT_EQ(CameraLinkConnected, 0);
}

TEST_F(CameraWindowTest, TheSystemMenuOpensTheAboutBox) {
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        CMenu* menu = dlg.GetSystemMenu(FALSE);
        ASSERT_NE(menu, nullptr);
        CString entry;
        EXPECT_GT(menu->GetMenuString(IDM_ABOUTBOX, entry, MF_BYCOMMAND), 0);
        EXPECT_EQ(entry, CString("关于 ZQ4760(&A)..."));
        // Choosing it runs the About box; the box is rendered and closed from inside.
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* about = dynamic_cast<CDialog*>(wndOf(QApplication::activeModalWidget()));
            if (!about) return;
            CString caption;
            about->GetWindowText(caption);
            shown = caption == CString("关于 ZQ4760");
            RenderWindowToPng(about, ZQ_TEST_OUTPUT_DIR "/camera_about.png");
            about->EndDialog(IDOK);
        });
        dlg.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX);
        EXPECT_TRUE(shown);
        EXPECT_TRUE(dlg.IsWindowVisible());
    });
}

TEST_F(CameraWindowTest, RunCameraWindowSetsTheGlobalPointerWhileOpen) {
    CZQ4760Dlg* seen = nullptr;
    QTimer::singleShot(0, [&] {
        seen = g_pZQ4760Dlg;
        if (g_pZQ4760Dlg) g_pZQ4760Dlg->SendMessage(WM_CLOSE);
    });
    EXPECT_EQ(RunCameraWindow(objects), IDOK);
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(g_pZQ4760Dlg, nullptr);
}

}  // namespace
