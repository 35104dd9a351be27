// The camera window's WiFi link to an address typed with leading zeros in the connection
// dialog: it is the same address, and frames reach the simulated device on loopback. What is
// no address opens no link and, as with any failed WiFi connect, shows nothing.
#include <gtest/gtest.h>

#include <QTimer>
#include <cstdlib>
#include <string>

#include "platform/win/WindowImage.h"
#include "sim/CameraTcpPeer.h"
#include "tests/camera/window/CameraWindowSupport.h"

namespace {

using namespace ctltest;
using namespace camwin_test;

class CameraWifiAddressTest : public CameraWindowFixture {
protected:
    // The connection dialog answers WiFi to `typed`, typed into its address field; the
    // dialog with the typed address is rendered to `picture` when one is named.
    static void TypeInConnectDialog(const char* typed, const char* picture = nullptr) {
        CZQ4760Dlg::SetConnectDialogRunner([typed, picture](CConnectDlg& d) {
            QTimer::singleShot(0, [&d, typed, picture] {
                CWnd* field = d.GetDlgItem(IDC_CONNECT_WIFI_ADDRESS);
                showAndActivate(&d);
                field->SetFocus();
                key(field, Qt::Key_A, Qt::ControlModifier);
                type(field, typed);
                if (picture) {
                    pump();
                    EXPECT_TRUE(RenderWindowToPng(&d, CString(ZQ_TEST_OUTPUT_DIR "/") + picture));
                }
                click(d.GetDlgItem(IDC_CONNECT_WIFI_OK));
            });
            return d.DoModal();
        });
    }
};

TEST_F(CameraWifiAddressTest, AnAddressTypedWithLeadingZerosConnects) {
    devsim::CameraTcpPeer peer;
    ASSERT_TRUE(peer.start());
    ::setenv("ZQ4760_CAMERA_PORT", std::to_string(peer.port()).c_str(), 1);
    TypeInConnectDialog("127.000.000.001", "connect_dialog_wifi_typed.png");
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        ConnectOverWifi(dlg, peer);  // the link is open and says "网络端口打开"
        if (HasFatalFailure()) return;
        EXPECT_EQ(CameraWifiIp, "127.000.000.001");  // the dialog keeps the text as typed
        // A save goes out as the camera's preset command.
        click(dlg.GetDlgItem(IDC_CAM_A_SAVE));
        pump();
        Drain(dlg, kWifiLinkTimer);
        ASSERT_TRUE(peer.core().waitForCommands(1, camlink_test::kWaitMs));
        EXPECT_EQ(peer.core().commands()[0].action, devsim::CameraAction::PresetSet);
    });
}

TEST_F(CameraWifiAddressTest, TextsThatAreNoAddressOpenNothingAndSayNothing) {
    devsim::CameraTcpPeer peer;
    ASSERT_TRUE(peer.start());
    ::setenv("ZQ4760_CAMERA_PORT", std::to_string(peer.port()).c_str(), 1);
    for (const char* typed : {"127.000.000.256", "127.000.001", "127.0.0.1.0"}) {
        SCOPED_TRACE(typed);
        TypeInConnectDialog(typed);
        CZQ4760Dlg dlg(objects);
        runWindow(dlg, [&] {
            click(dlg.GetDlgItem(IDC_CAM_CONNECT));
            pump();
            EXPECT_EQ(dlg.Link().OpenLinkType(), 0);
            EXPECT_EQ(CameraLinkType, LINK_WIFI);
            EXPECT_EQ(CameraWifiIp, typed);
            EXPECT_TRUE(MessageBoxLog::Take().empty());
        });
    }
    EXPECT_EQ(peer.connections(), 0);
}

}  // namespace
