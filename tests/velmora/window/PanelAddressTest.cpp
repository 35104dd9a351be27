// The address field as the operator types it: leading zeros mean the same address, and the
// field keeps the text typed; what is no address still ends in "不能打开网络".
#include <QTest>

#include "sim/ServicePeer.h"
#include "tests/velmora/window/PanelTestSupport.h"

namespace {

using namespace paneltest;

// Types addresses into a real panel and clicks its connect button while a simulated peer listens
// on a port of its own. The peer starts first, because its port goes into the global ServicePort
// before the panel is made; the base TearDown puts the default port back.
class PanelAddress : public PanelFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(peer.start());
        ServicePort = peer.port();
        PanelFixture::SetUp();
        // Emptied so that only what a test types can lead to a connection.
        dlg->SetDlgItemText(IDC_IPADDRESS, "");
    }
    void TearDown() override {
        // The panel goes first and closes a link still open while the peer is running.
        PanelFixture::TearDown();
        peer.stop();
    }
    void typeAddress(const char* text) {
        CWnd* field = dlg->GetDlgItem(IDC_IPADDRESS);
        field->SetFocus();
        // Selecting all makes the keys replace the old text, which the loop over several texts
        // needs.
        QTest::keyClick(widgetOf(field), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(widgetOf(field), QString::fromUtf8(text));
    }
    std::vector<std::string> boxes() {
        std::vector<std::string> out;
        for (const MessageBoxRequest& r : MessageBoxLog::Take()) out.push_back(r.text.str());
        return out;
    }

    devsim::ServicePeer peer;
};

TEST_F(PanelAddress, AnAddressTypedWithLeadingZerosConnects) {
    peer.addReport({5, 0x09});
    typeAddress("127.000.000.001");
    QTest::mouseClick(widgetOf(&dlg->ConnectButton()), Qt::LeftButton);
    EXPECT_EQ(ServiceConnectionState, 4);
    EXPECT_EQ(dlg->ConnectButton().GetButtonState(), 1);
    ASSERT_TRUE(pumpUntil([] { return ServiceRequestList.size() == 1; }));
    EXPECT_EQ(rowsText(*dlg)[0], "MIC105 T-- x");
    EXPECT_EQ(peer.connections(), 1);
    EXPECT_EQ(dlg->GetDlgItem(IDC_IPADDRESS)->GetWindowText(), "127.000.000.001");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(PanelAddress, TextsThatAreNoAddressStillSayNoNetwork) {
    // One part above 255, too few parts, too many, and an empty one.
    for (const char* text : {"127.000.000.256", "127.000.001", "127.0.0.1.0", "127..0.1"}) {
        SCOPED_TRACE(text);
        typeAddress(text);
        QTest::mouseClick(widgetOf(&dlg->ConnectButton()), Qt::LeftButton);
        EXPECT_EQ(boxes(), std::vector<std::string>{"不能打开网络"});
        EXPECT_EQ(ServiceConnectionState, 0);
        EXPECT_EQ(dlg->ConnectButton().GetButtonState(), 0);
    }
    EXPECT_EQ(peer.connections(), 0);
}

}  // namespace
