// What the camera panel tests share: a modal run driven from inside its loop, and the camera
// window's objects over a database made by the project's script, opened on the fake HID device
// of the simulated device.
#pragma once

#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/dialogs/CConnectDlg.h"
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
#include "sim/CameraHidPeer.h"
#include "tests/camlink/CamlinkSupport.h"
#include "tests/controls/window/ControlsTestSupport.h"
#include "tests/support/TempFolder.h"

namespace camtest {

// Runs a dialog modally; `act` runs inside its loop. A dialog still open afterwards is ended
// with -3, and one that does not end is ended after a generous deadline.
inline INT_PTR runModal(CDialog& dlg, const std::function<void()>& act) {
    auto open = std::make_shared<bool>(true);
    QTimer::singleShot(0, [&dlg, open, act] {
        if (!*open) return;
        act();
        // A dialog that ended in `act` has left its loop before this runs.
        QTimer::singleShot(0, [&dlg, open] {
            if (*open && dlg.GetSafeHwnd()) dlg.EndDialog(-3);
        });
    });
    QTimer::singleShot(30000, [&dlg, open] {
        if (*open && dlg.GetSafeHwnd()) dlg.EndDialog(-2);
    });
    const INT_PTR result = dlg.DoModal();
    *open = false;
    return result;
}

// The application's camera objects with the defaults of a fresh run, "config.db" made in a
// temporary folder, and the simulated device behind the fake HID backend.
class CameraWindowBench {
public:
    CameraWindowBench() {
        MessageBoxLog::Take();
        ResetCurrentMicSelection();
        SetMicConfigDefaults();
        for (auto& row : CameraProgramNames) row.fill(0);
        CameraProgramName = "";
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
        const std::string cmd = std::string("bash '") + ZQ_CONFIG_DB_SCRIPT + "' --force '" +
                                database() + "' >/dev/null";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        ConfigDb::SetFileName(CString(database().c_str()));
        backend.Add(&device);
    }
    ~CameraWindowBench() {
        CZQ4760Dlg::SetConnectDialogRunner(nullptr);
        ConfigDb::SetFileName("config.db");
        CameraLinkType = 0;
        CameraLinkConnected = 0;
        HidLinkOpen = 0;
        for (auto& row : CameraProgramNames) row.fill(0);
        CameraProgramName = "";
        ResetCurrentMicSelection();
        SetMicConfigDefaults();
        MessageBoxLog::Take();
    }
    CameraWindowBench(const CameraWindowBench&) = delete;
    CameraWindowBench& operator=(const CameraWindowBench&) = delete;

    std::string database() const { return folder / "config.db"; }

    // Opens the window's HID link through its connect button and sends what the producer owes,
    // so that the test starts from an empty queue; the test ticks timer 1 by itself.
    void ConnectHid(CZQ4760Dlg& window) {
        CZQ4760Dlg::SetConnectDialogRunner([](CConnectDlg& d) {
            QTimer::singleShot(0, [&d] { ctltest::click(d.GetDlgItem(IDC_CONNECT_USB_OK)); });
            return d.DoModal();
        });
        ctltest::click(window.GetDlgItem(IDC_CAM_CONNECT));
        ctltest::pump();
        MessageBoxLog::Take();  // "usb连接"
        EXPECT_EQ(window.Link().OpenLinkType(), LINK_USB);
        window.KillTimer(kHidLinkTimer);
        Tick(window, 200);
    }
    // Ticks timer 1 up to `limit` times, until a producing tick finds nothing to send.
    void Tick(CZQ4760Dlg& window, int limit) {
        for (int i = 0; i < limit; ++i) {
            const bool producing = command.Count() == 0;
            window.SendMessage(WM_TIMER, kHidLinkTimer);
            if (producing && command.Count() == 0) return;
        }
    }

    camlink_test::ScopedTrafficLog log{"camerapanels"};
    TempFolder folder;
    CDSPAudioData model;
    CAudioData producer;
    CCommand command;
    CameraLinkObjects objects;
    camlink_test::FakeHidBackend backend;
    devsim::CameraHidPeer device{UsbVendorId, kUsbProductId};
};

}  // namespace camtest
