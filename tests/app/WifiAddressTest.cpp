// The conference window's WiFi link to an address typed with leading zeros in the connection
// dialog, against the simulated device on loopback: the same address, the whole state
// loaded. What is no address still fails to open with the WiFi link's message.
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "dialogs/CConnectDlg.h"
#include "link/LinkMessages.h"
#include "sim/ConferenceServer.h"
#include "sim/DeviceSim.h"

namespace {

using apptest::pumpUntil;
using apptest::TestMainDlg;
using apptest::widgetOf;

class WifiAddressTest : public apptest::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        std::string error;
        ASSERT_TRUE(server.start(&error)) << error;
        ConferencePort = server.port();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        server.stop();
    }
    // The link button opens the connection dialog; `typed` goes into its WiFi address field
    // and its WiFi Connect is clicked.
    void connectTyping(const char* typed) {
        bool answered = false;
        apptest::whenModalOpens<CConnectDlg>([typed, &answered](CConnectDlg& connect) {
            QWidget* field = widgetOf(*connect.GetDlgItem(IDC_CONNECT_WIFI_ADDRESS));
            field->setFocus();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, QString::fromUtf8(typed));
            QTest::mouseClick(widgetOf(*connect.GetDlgItem(IDC_CONNECT_WIFI_OK)), Qt::LeftButton);
            answered = true;
        });
        QTest::mouseClick(widgetOf(dlg->StatusPanel().LinkButton()), Qt::LeftButton);
        ASSERT_TRUE(pumpUntil([&] { return answered && !QApplication::activeModalWidget(); }));
    }

    devsim::DeviceSim sim;
    devsim::ConferenceServer server{sim};
};

TEST_F(WifiAddressTest, AnAddressTypedWithLeadingZerosConnectsAndLoads) {
    TestMainDlg& dlg = createWindow();
    connectTyping("127.000.000.001");
    ASSERT_TRUE(pumpUntil([&] { return dlg.count(WM_MEET_PROGRAM_LOADED) == 1; }));
    EXPECT_EQ(ConferenceLinkType, LINK_WIFI);
    EXPECT_EQ(WifiIp, "127.000.000.001");  // the dialog keeps the text as typed
    EXPECT_EQ(server.connections(), 1);
    EXPECT_EQ(LinkReadyFlag, 1);
    EXPECT_EQ(dlg.StatusPanel().LinkButton().GetCheck(), 1);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WifiAddressTest, TextsThatAreNoAddressFailToOpen) {
    TestMainDlg& dlg = createWindow();
    for (const char* typed : {"127.000.000.256", "127.000.001", "127.0.0.1.0"}) {
        SCOPED_TRACE(typed);
        connectTyping(typed);
        EXPECT_EQ(boxes(), std::vector<std::string>{"不能打开WIFI网络"});
        EXPECT_EQ(ConferenceLinkType, LINK_NONE);
        EXPECT_EQ(dlg.StatusPanel().LinkButton().GetCheck(), 0);
    }
    EXPECT_EQ(server.connections(), 0);
}

}  // namespace
