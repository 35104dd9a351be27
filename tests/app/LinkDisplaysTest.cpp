// What the conference window shows of the device against the simulated device on loopback,
// when statuses pile up and when the link ends: the player's one-shot reports, the recording
// line, and the status panel's figures after a close.
//
// Where an ordering matters the test holds the window (it runs no handler) while the link
// thread goes on storing statuses, then lets it run.
#include <gtest/gtest.h>

#include <QTest>
#include <cstdint>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "tests/support/RequestRecord.h"
#include "frame/LinkGlobals.h"
#include "link/LinkMessages.h"
#include "model/MeetingBlock.h"
#include "platform/win/WindowImage.h"
#include "sim/StatusBlock.h"

namespace {

using apptest::pump;
using apptest::pumpUntil;
using devsim::StatusBlock;
using Bytes = std::vector<std::uint8_t>;

class LinkDisplaysTest : public apptest::LoadedLinkTest {
protected:
    void PrepareDevice(devsim::DeviceState& s) override {
        s.status.setByte(StatusBlock::Temperature, 45);
        s.status.setByte(StatusBlock::Load, 12);
    }

    void SetUp() override {
        requests.attach(sim);
        apptest::LoadedLinkTest::SetUp();
    }

    // Counted in a record of our own: the device's log keeps only its last requests, which
    // the polls of a slow test outrun.
    std::size_t statusReads() const { return requests.polls(); }
    // Without running a handler: waits until the link has stored `replies` more status
    // replies, counted from the first one the device built after this call. A reply is stored
    // before the next request goes out, and the device builds and logs each under one lock.
    void holdForReplies(std::size_t replies) {
        const std::size_t target = statusReads() + replies + 1;
        for (int i = 0; i < 3000 && statusReads() < target; ++i)
            sim.waitForRequests(sim.requestCount() + 1, 10);
        ASSERT_GE(statusReads(), target);
    }
    // Without running a handler: waits until the link has posted a status message that the
    // window has not handled yet.
    void holdUntilStatusQueued() {
        for (int i = 0; i < 3000 && StatusHandshakeFlag != 0; ++i)
            sim.waitForRequests(sim.requestCount() + 1, 10);
        ASSERT_EQ(StatusHandshakeFlag, 0);
    }
    // The status panel's link button, handled at once (a status the link posted before stays
    // queued behind it).
    void closeByHand() {
        dlg->SendMessage(WM_MEET_CONNECT_REQUEST, 0, 0);
        ASSERT_EQ(ConferenceLinkType, LINK_NONE);
    }
    std::string panelText(UINT id) {
        CString s;
        dlg->StatusPanel().GetDlgItemText(static_cast<int>(id), s);
        return s.str();
    }
    // A U-disk track of the given number with an 8-bit name, not playing.
    void putUDiskTrack(int track) {
        const Bytes name = {'N', 'e', 'w', 's', '.', 'm', 'p', '3'};
        sim.update([&](devsim::DeviceState& s) {
            s.status.setPlayerMedia(2);
            s.status.setPlayerSource(0);
            s.status.setTrackNumber(static_cast<std::uint16_t>(track));
            s.status.setTrackName(2, name);
        });
    }
    // The record button, then the device's report of the state it was asked for.
    void record(int on) {
        CXPButton& button = dlg->PlayerPage().Button(IDC_PLAYER_RECORD);
        QTest::mouseClick(apptest::widgetOf(button), Qt::LeftButton);
        pump();
        ASSERT_TRUE(pumpUntil([&] {
            return button.IsWindowEnabled() && GetMeetingByte(mb::kRecording) == on;
        }));
    }
    CString track() { return dlg->PlayerPage().Text(IDC_PLAYER_TRACK).GetWindowText(); }

    RequestRecord requests;
};

// The device reports a source and a play mode once; a quiet status follows before the window
// takes either. The report still reaches the page, with the source and mode the newest status
// carries (they are the device's current ones, in every status).
TEST_F(LinkDisplaysTest, SourceAndPlayModeReportsSurviveAQuietStatus) {
    const struct {
        const char* name;
        int source, mode;          // with the reports
        int laterSource, laterMode;  // in the quiet statuses after them
    } cases[] = {
        {"the quiet status carries the same", 2, 3, 2, 3},
        {"the quiet status carries newer ones", 2, 3, 1, 4},
    };
    CMeetPlayerDlg& player = dlg->PlayerPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetMeetingByte(mb::kPlayerSource, 0);
        SetMeetingByte(mb::kPlayMode, 0);
        SyncMeetingMirror(1);
        ASSERT_TRUE(statusesHandled(2));

        sim.update([&](devsim::DeviceState& s) {
            s.status.setPlayerSource(static_cast<std::uint8_t>(c.source));
            s.status.setPlayMode(static_cast<std::uint8_t>(c.mode));
            s.status.pulsePlayerEvents(StatusBlock::SourceReported |
                                       StatusBlock::PlayModeReported);
        });
        holdForReplies(1);  // the reports are stored
        sim.update([&](devsim::DeviceState& s) {
            s.status.setPlayerSource(static_cast<std::uint8_t>(c.laterSource));
            s.status.setPlayMode(static_cast<std::uint8_t>(c.laterMode));
        });
        holdForReplies(1);  // a quiet status with the later values is stored over them

        ASSERT_TRUE(statusesHandled(1));
        EXPECT_EQ(GetMeetingByte(mb::kPlayerSource), c.laterSource);
        EXPECT_EQ(GetMeetingByte(mb::kPlayMode), c.laterMode);
        EXPECT_EQ(player.Button(IDC_PLAYER_SOURCE_UDISK).GetCheck(), 0);
        EXPECT_EQ(player.Button(IDC_PLAYER_SOURCE_USB_AUDIO).GetCheck(), c.laterSource == 1);
        EXPECT_EQ(player.Button(IDC_PLAYER_SOURCE_BLUETOOTH).GetCheck(), c.laterSource == 2);
        // Taken from the device: nothing goes back.
        BYTE mirror[2] = {};
        ReadMeetingMirror(mb::kPlayerSource, 2, mirror);
        EXPECT_EQ(mirror[0], c.laterSource);
        EXPECT_EQ(mirror[1], c.laterMode);
        // A report is applied once: later statuses do not bring it back.
        SetMeetingByte(mb::kPlayerSource, 0);
        SyncMeetingMirror(1);
        ASSERT_TRUE(statusesHandled(2));
        EXPECT_EQ(GetMeetingByte(mb::kPlayerSource), 0);
    }
}

// Recording from the U disk, then stopped on the device's report: the line shows the track
// when the device names one, else nothing.
TEST_F(LinkDisplaysTest, TheRecordingLineEndsWithTheRecording) {
    const struct {
        const char* name;
        int track;
        const char* after;
        const char* picture;
    } cases[] = {
        {"a track is named", 7, "7:News.mp3", "player_after_recording_track.png"},
        {"no track is named", 0, "", "player_after_recording_no_track.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        putUDiskTrack(c.track);
        record(1);
        ASSERT_TRUE(pumpUntil([&] { return track() == "正在录音\nNews.mp3"; }));
        record(0);
        EXPECT_EQ(track(), c.after);
        ASSERT_TRUE(statusesHandled(3));
        EXPECT_EQ(track(), c.after);
        EXPECT_TRUE(RenderWindowToPng(&dlg->PlayerPage(),
                                      CString(ZQ_TEST_OUTPUT_DIR) + "/" + c.picture));
    }
    EXPECT_TRUE(boxes().empty());
}

// The link closes by hand while recording; a status the link posted just before is still
// queued. The recording line goes and does not come back.
TEST_F(LinkDisplaysTest, TheRecordingLineEndsWithTheLink) {
    putUDiskTrack(0);
    record(1);
    ASSERT_TRUE(pumpUntil([&] { return track() == "正在录音\nNews.mp3"; }));
    holdUntilStatusQueued();
    closeByHand();
    EXPECT_EQ(track(), "");
    pump();
    EXPECT_EQ(track(), "");
    EXPECT_TRUE(boxes().empty());
}

// Closing by hand zeroes the temperature and the load, also when a status of the closed link
// is still queued behind the close.
TEST_F(LinkDisplaysTest, ClosingByHandZeroesTheTemperatureAndLoad) {
    const struct {
        const char* name;
        bool statusQueued;
    } cases[] = {
        {"no status waiting", false},
        {"a status of the link waiting", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (ConferenceLinkType == LINK_NONE) {
            const int loads = dlg->count(WM_MEET_PROGRAM_LOADED);
            ASSERT_TRUE(dlg->OpenChosenLink(LINK_TCP));
            ASSERT_TRUE(pumpUntil([&] { return dlg->count(WM_MEET_PROGRAM_LOADED) == loads + 1; }));
        }
        ASSERT_TRUE(pumpUntil([&] { return panelText(IDC_PANEL_TEMPERATURE) == "45"; }));
        EXPECT_EQ(panelText(IDC_PANEL_LOAD), "12%");
        if (c.statusQueued) {
            holdUntilStatusQueued();
        } else {
            // The handshake is back: no status message is waiting.
            ASSERT_TRUE(pumpUntil([] { return StatusHandshakeFlag == 1; }));
        }
        closeByHand();
        EXPECT_EQ(panelText(IDC_PANEL_TEMPERATURE), "0");
        EXPECT_EQ(panelText(IDC_PANEL_LOAD), "0%");
        pump();
        EXPECT_EQ(panelText(IDC_PANEL_TEMPERATURE), "0");
        EXPECT_EQ(panelText(IDC_PANEL_LOAD), "0%");
    }
    EXPECT_TRUE(RenderWindowToPng(&dlg->StatusPanel(),
                                  CString(ZQ_TEST_OUTPUT_DIR) + "/status_panel_closed.png"));
    EXPECT_TRUE(boxes().empty());
}

// The status handler waits on the busy box of a mode change during a sign-in; meanwhile the
// link is lost. What the handler had not shown yet stays unshown: the figures read 0.
TEST_F(LinkDisplaysTest, ALinkLostWhileTheStatusHandlerWaitsOnABoxLeavesTheFiguresAtZero) {
    ASSERT_TRUE(pumpUntil([&] { return panelText(IDC_PANEL_TEMPERATURE) == "45"; }));
    SignInRunning = 1;
    std::vector<std::string> shown;
    bool lostInBox = false;
    SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        shown.push_back(r.text.str());
        if (r.text == "签到中，稍后！" && !lostInBox) {
            sim.faults().add({devsim::FaultKind::CloseConnection, {}, devsim::FaultRule::kEvery});
            lostInBox = pumpUntil([&] { return dlg->count(WM_MEET_LINK_LOST) == 1; }, 30000);
        }
        return IDOK;
    });
    sim.update([](devsim::DeviceState& s) {
        s.status.setMeetingMode(3, 300, 2);
        s.status.pulseEvents(StatusBlock::ModeChanged);
    });
    ASSERT_TRUE(pumpUntil([&] { return lostInBox; }, 30000));
    pump();
    SetMessageBoxHandler(nullptr);
    SignInRunning = 0;
    EXPECT_EQ(shown, (std::vector<std::string>{"签到中，稍后！", "不能打开网络"}));
    EXPECT_EQ(ConferenceLinkType, LINK_NONE);
    EXPECT_EQ(panelText(IDC_PANEL_TEMPERATURE), "0");
    EXPECT_EQ(panelText(IDC_PANEL_LOAD), "0%");
}

// The link is lost while recording: by the time the box tells of it the temperature and the
// load read 0 and the recording line is gone.
TEST_F(LinkDisplaysTest, TheFiguresAndTheRecordingLineAreGoneBeforeTheLinkLostBox) {
    putUDiskTrack(0);
    record(1);
    ASSERT_TRUE(pumpUntil([&] {
        return track() == "正在录音\nNews.mp3" && panelText(IDC_PANEL_TEMPERATURE) == "45";
    }));
    EXPECT_EQ(panelText(IDC_PANEL_LOAD), "12%");
    std::vector<std::string> shown;
    std::string temperature, load, line;
    SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        shown.push_back(r.text.str());
        temperature = panelText(IDC_PANEL_TEMPERATURE);
        load = panelText(IDC_PANEL_LOAD);
        line = track().str();
        return IDOK;
    });
    sim.faults().add({devsim::FaultKind::CloseConnection, {}, devsim::FaultRule::kEvery});
    const bool lost = pumpUntil([&] { return dlg->count(WM_MEET_LINK_LOST) == 1; }, 30000);
    pump();
    SetMessageBoxHandler(nullptr);
    ASSERT_TRUE(lost);
    EXPECT_EQ(shown, std::vector<std::string>{"不能打开网络"});
    EXPECT_EQ(temperature, "0");
    EXPECT_EQ(load, "0%");
    EXPECT_EQ(line, "");
}

}  // namespace
