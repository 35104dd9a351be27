// The panel against the simulated service peer on loopback, with shortened times: connecting,
// the requests as rows, the reminder, deleting, disconnecting and the failure paths.
#include <QTest>
#include <thread>

#include "sim/ServicePeer.h"
#include "tests/velmora/window/PanelTestSupport.h"

namespace {

using namespace paneltest;
using devsim::ServiceFault;
using Log = std::vector<devsim::ServiceLogEntry>;

// Connects the real panel to a simulated peer and checks both ends: rows, boxes and sounds in the
// panel, connections and log entries at the peer. The tests act by clicks and messages, then run
// the event loop until the shared globals ServiceConnectionState and ServiceRequestList reach the
// wanted state. The count here takes log entries of type 1 for one microphone, so a test can ask
// whether a clear arrived and also whether it arrived just once.
int clears(const Log& log, BYTE mic) {
    int n = 0;
    for (const auto& e : log) n += e.type == 1 && e.mic == mic;
    return n;
}

class PanelLink : public PanelFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(peer.start());
        ServicePort = peer.port();
        PanelFixture::SetUp();
        dlg->SetDlgItemText(IDC_IPADDRESS, "127.0.0.1");
    }
    void TearDown() override {
        PanelFixture::TearDown();
        peer.stop();
    }
    std::vector<std::string> boxes() {
        // Take hands over what was recorded and empties the log, so each call sees only the boxes
        // since the last one.
        std::vector<std::string> out;
        for (const MessageBoxRequest& r : MessageBoxLog::Take()) out.push_back(r.text.str());
        return out;
    }
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (const SoundRequest& r : SoundLog::Take()) out.push_back(r.sound.str());
        return out;
    }

    devsim::ServicePeer peer;
};

TEST_F(PanelLink, ConnectShowsRequestsRemindsDeletesAndDisconnects) {
    // Bits 0x01, 0x02 and 0x04 are the tea, pen and paper, and other values; 0x08, 0x10 and 0x20
    // mark them valid. 0x2D is 0x28 + 0x05, so microphone 40 asks for tea and other.
    peer.addReport({5, 0x09});
    peer.addReport({13, 0x12});
    peer.addReport({27, 0x24});
    peer.addReport({40, 0x2D});
    EXPECT_EQ(dlg->ConnectButton().GetButtonState(), 0);

    // Not connected: the reminder plays nothing.
    dlg->SendMessage(WM_TIMER, ID_REMINDER_TIMER);
    EXPECT_TRUE(sounds().empty());

    // A real click on the connect button.
    QTest::mouseClick(widgetOf(&dlg->ConnectButton()), Qt::LeftButton);
    EXPECT_EQ(ServiceConnectionState, 4);
    EXPECT_EQ(dlg->ConnectButton().GetButtonState(), 1);
    ASSERT_TRUE(pumpUntil([] { return ServiceRequestList.size() == 4; }));
    // Labels count twelve microphones to a group: 27 is group (27 - 1) / 12 + 1 = 3, place (27 -
    // 1) % 12 + 1 = 3, so MIC303.
    EXPECT_EQ(rowsText(*dlg), (std::vector<std::string>{"MIC105 T-- x", "MIC201 -P- x",
                                                        "MIC303 --O x", "MIC404 T-O x", "", ""}));
    EXPECT_TRUE(boxes().empty());
    ASSERT_TRUE(RenderWindowToPng(dlg.get(), ZQ_TEST_OUTPUT_DIR "/velmora_connected.png"));

    // Connected with requests: the reminder, by file name, asynchronously.
    dlg->SendMessage(WM_TIMER, ID_REMINDER_TIMER);
    const std::vector<SoundRequest> played = SoundLog::Take();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].sound, kReminderSound);
    EXPECT_EQ(played[0].flags, SND_ASYNC | SND_FILENAME);

    // Two quick deletes of row 0: both clears reach the device, and both rows go.
    clickDelete(0);
    // Row 0 again, because the first delete moved microphone 13 up into it. Nothing is pumped in
    // between, so the second clear is asked for right behind the first.
    clickDelete(0);
    EXPECT_EQ(rowsText(*dlg),
              (std::vector<std::string>{"MIC303 --O x", "MIC404 T-O x", "", "", "", ""}));
    ASSERT_TRUE(peer.waitFor([](const Log& l) { return clears(l, 5) && clears(l, 13); }));
    const Log log = peer.log();
    EXPECT_EQ(clears(log, 5), 1);
    EXPECT_EQ(clears(log, 13), 1);

    // Disconnect, answering No first, then Yes.
    MessageBoxLog::SetNextAnswer(IDNO);
    clickConnect();
    EXPECT_EQ(boxes(), std::vector<std::string>{"是否断开连接？"});
    EXPECT_EQ(ServiceConnectionState, 4);
    MessageBoxLog::SetNextAnswer(IDYES);
    clickConnect();
    EXPECT_EQ(boxes(), std::vector<std::string>{"是否断开连接？"});
    EXPECT_EQ(ServiceConnectionState, 0);
    EXPECT_EQ(dlg->ConnectButton().GetButtonState(), 0);
    EXPECT_EQ(rowsText(*dlg), std::vector<std::string>(6));
    EXPECT_EQ(ServiceRequestList.size(), 2u);  // kept until the next connect
    ASSERT_TRUE(peer.waitForDisconnect());
    const size_t seen = peer.log().size();
    // Time for a late frame to show up: after the disconnect the peer's log must not grow.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pump();
    EXPECT_EQ(peer.log().size(), seen);
    dlg->SendMessage(WM_TIMER, ID_REMINDER_TIMER);
    // Two records are still in the list, so the silence here comes from the state 0 alone.
    EXPECT_TRUE(sounds().empty());

    // Connecting again empties the list; with an empty list there is no reminder.
    clickConnect();
    EXPECT_EQ(ServiceConnectionState, 4);
    EXPECT_TRUE(ServiceRequestList.empty());
    dlg->SendMessage(WM_TIMER, ID_REMINDER_TIMER);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(PanelLink, TheReminderTimerRunsEveryPeriod) {
    // The period takes effect when the window is created, so the window is made again from the
    // same dialog object. The new window needs its address set again.
    dlg->SetReminderPeriod(20);
    dlg->DestroyWindow();
    ASSERT_TRUE(dlg->Create(IDD_VELMORA_DIALOG));
    dlg->SetDlgItemText(IDC_IPADDRESS, "127.0.0.1");
    peer.addReport({5, 0x09});
    clickConnect();
    ASSERT_TRUE(pumpUntil([] { return !ServiceRequestList.empty(); }));
    size_t heard = 0;
    ASSERT_TRUE(pumpUntil([&heard] {
        // Take empties the log, so the sounds are added up over the passes; two of them show that
        // the timer repeats.
        heard += SoundLog::Take().size();
        return heard >= 2;
    }));
}

TEST_F(PanelLink, ASilentDeviceEndsInNoNetwork) {
    peer.addReport({5, 0x09});
    clickConnect();
    ASSERT_TRUE(pumpUntil([] { return ServiceRequestList.size() == 1; }));
    // Added only after a row is shown, so the test starts from a working link.
    peer.addFault(ServiceFault::Silence, 1000);
    ASSERT_TRUE(pumpUntil([] { return ServiceConnectionState == 0; }));
    EXPECT_EQ(boxes(), std::vector<std::string>{"不能打开网络"});
    // The first connection and two more tries, each ending without a reply.
    EXPECT_EQ(peer.connections(), 3);
    EXPECT_EQ(dlg->ConnectButton().GetButtonState(), 0);
    EXPECT_EQ(rowsText(*dlg), std::vector<std::string>(6));
    ASSERT_TRUE(peer.waitForDisconnect());
}

TEST_F(PanelLink, ARefusedReconnectEndsInNoNetworkAtOnce) {
    clickConnect();
    ASSERT_TRUE(peer.waitForConnections(1));
    // Set before the connection is closed, or the panel's next try could still get through.
    peer.refuseConnections(true);
    peer.addFault(ServiceFault::CloseConnection);
    ASSERT_TRUE(pumpUntil([] { return ServiceConnectionState == 0; }));
    EXPECT_EQ(boxes(), std::vector<std::string>{"不能打开网络"});
    // A refused try is not counted, so only the first connection remains.
    EXPECT_EQ(peer.connections(), 1);
}

TEST_F(PanelLink, AFailedConnectSaysNoNetwork) {
    peer.refuseConnections(true);
    clickConnect();
    EXPECT_EQ(boxes(), std::vector<std::string>{"不能打开网络"});
    EXPECT_EQ(ServiceConnectionState, 0);
    EXPECT_EQ(dlg->ConnectButton().GetButtonState(), 0);
    // Not an address at all: the same.
    peer.refuseConnections(false);
    dlg->SetDlgItemText(IDC_IPADDRESS, "300.1");
    clickConnect();
    EXPECT_EQ(boxes(), std::vector<std::string>{"不能打开网络"});
    EXPECT_EQ(peer.connections(), 0);
}

TEST_F(PanelLink, ClosingTheWindowStopsTheLink) {
    clickConnect();
    ASSERT_TRUE(peer.waitForConnections(1));
    dlg->SendMessage(WM_CLOSE);
    ASSERT_TRUE(peer.waitForDisconnect());
    EXPECT_FALSE(shown(dlg.get()));
    // With state 0, TearDown does not call Close on a link that has already ended.
    ServiceConnectionState = 0;
}

}  // namespace
