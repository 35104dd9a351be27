// The windows the camera window opens, over the conference window, as the X server shows them:
// the camera's address list and the connection dialog.
#include <QComboBox>
#include <QTimer>

#include "ServerPixels.h"
#include "camera/CZQ4760Dlg.h"
#include "dialogs/CConnectDlg.h"
#include "res/zq4760/CameraWindowIds.h"
#include "res/zq4760/ConnectDialogIds.h"
#include "tests/app/AppTestSupport.h"
#include "tests/camera/ConfigDbSupport.h"
#include "tests/controls/window/ControlsTestSupport.h"

namespace {

using x11test::drawnOnServer;

QString picture(const char* name) {
    return QStringLiteral(ZQ_TEST_OUTPUT_DIR "/") + QString::fromUtf8(name);
}

class CameraWindowOnServer : public apptest::MainWindowTest {
protected:
    // Runs act inside the camera window's modal loop, opened with the conference window's
    // camera button as a user opens it, then closes the camera window.
    void inCameraWindow(const std::function<void(CZQ4760Dlg&)>& act) {
        camdb_test::MakeSeededDb(folder / "config.db");
        createWindow();
        bool ran = false;
        apptest::whenModalOpens<CZQ4760Dlg>([&](CZQ4760Dlg& camera) {
            act(camera);
            ran = true;
            camera.SendMessage(WM_CLOSE);
        });
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MEET_CAMERA, BN_CLICKED), 0);
        EXPECT_TRUE(ran);
    }
};

TEST_F(CameraWindowOnServer, TheAddressListIsDrawn) {
    ASSERT_ON_X_SERVER();
    std::string drawn = "not shown";
    inCameraWindow([&](CZQ4760Dlg& camera) {
        auto* combo =
            qobject_cast<QComboBox*>(apptest::widgetOf(*camera.GetDlgItem(IDC_CAM_A_ADDRESS)));
        ASSERT_NE(combo, nullptr);
        combo->showPopup();
        drawn = drawnOnServer(combo->view()->window(), picture("x11_camera_address_list"));
        combo->hidePopup();
    });
    EXPECT_EQ(drawn, "");
}

TEST_F(CameraWindowOnServer, TheConnectionDialogIsDrawn) {
    ASSERT_ON_X_SERVER();
    std::string drawn = "not shown";
    inCameraWindow([&](CZQ4760Dlg& camera) {
        apptest::whenModalOpens<CConnectDlg>([&](CConnectDlg& connect) {
            drawn = drawnOnServer(apptest::widgetOf(connect),
                                  picture("x11_camera_connection_dialog"));
            ctltest::click(connect.GetDlgItem(IDC_CONNECT_USB_CANCEL));
        });
        ctltest::click(camera.GetDlgItem(IDC_CAM_CONNECT));
    });
    EXPECT_EQ(drawn, "");
}

}  // namespace
