// The camera window, headless: its pictures (camera_window.png in the build tree, and
// camera_window_fitted.png with camera B's values fitted to VISCA), its fields,
// and its link end to end through the connection dialog against the simulated device over
// WiFi (loopback) and the fake HID device. The link timers are driven by WM_TIMER messages
// sent by the test, so nothing waits on real periods.
#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "camera/CameraMessages.h"
#include "frame/DeviceFrame.h"
#include "model/Globals.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/win/CComboBox.h"
#include "platform/win/CEdit.h"
#include "platform/win/CMenu.h"
#include "platform/win/WindowImage.h"
#include "platform/win/private/WndPeer.h"
#include "sim/CameraHidPeer.h"
#include "sim/CameraTcpPeer.h"
#include "tests/camera/window/CameraWindowSupport.h"

namespace {

using namespace ctltest;
using namespace camwin_test;
using devsim::CameraAction;
using devsim::CameraProtocol;

// Adds the user gestures these tests repeat to the shared camera window fixture. The helpers that
// press, choose or type end in pump(), so the window's handlers have run before an expectation
// reads a field, the selection or the producer.
class CameraWindowTest : public CameraWindowFixture {
protected:
    // Press and release follow each other with no link tick between them, so both the action and
    // its stop have to wait for the caller's next Drain. One such click on camera B's zoom is
    // expected at the peer as Zoom followed by ZoomStop.
    static void PressAndRelease(CZQ4760Dlg& dlg, UINT id) {
        CWnd* b = dlg.GetDlgItem(static_cast<int>(id));
        press(b, centre(b));
        release(b, centre(b));
        pump();
    }
    // Neither the presence nor the type of the control is checked here, so id must name one of the
    // window's combo boxes.
    static CComboBox* Combo(CZQ4760Dlg& dlg, UINT id) {
        return static_cast<CComboBox*>(dlg.GetDlgItem(static_cast<int>(id)));
    }
    // An item chosen in one of the window's lists.
    static void Choose(CZQ4760Dlg& dlg, UINT id, int item) {
        // By MFC's rules SetCurSel raises no CBN_SELCHANGE, so the notification a user's click
        // would cause has to be sent by hand right after it. Without it the list would show the
        // item and the window would not react.
        Combo(dlg, id)->SetCurSel(item);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), CBN_SELCHANGE), 0);
        pump();
    }
    // A number typed into a field and committed with Enter.
    static void TypeInto(CZQ4760Dlg& dlg, UINT id, const char* text) {
        showAndActivate(&dlg);
        auto* edit = static_cast<CEdit*>(dlg.GetDlgItem(static_cast<int>(id)));
        edit->SetFocus();
        // Selecting the whole text lets the typed number replace the old one. Otherwise "150"
        // typed into a field that holds "1" would be added to it.
        edit->SetSel(0, -1);
        type(edit, text);
        key(edit, Qt::Key_Return);
        pump();
    }
    static CString TextOf(CZQ4760Dlg& dlg, UINT id) {
        CString text;
        dlg.GetDlgItem(static_cast<int>(id))->GetWindowText(text);
        return text;
    }
    // The row of a MIC in the test's database.
    std::vector<std::string> RowOf(int micId) {
        // Column 0 holds the MIC id as text, hence the comparison with a string rather than a
        // number.
        for (const auto& row : Rows())
            if (!row.empty() && row[0] == std::to_string(micId)) return row;
        // An empty row stands for "not found". Callers assert the row's size before they index it,
        // so a missing MIC ends as a failed check and not as a read past the end.
        return {};
    }
    // The preset sets the peer heard since `from`.
    static std::vector<devsim::CameraCommand> PresetSets(devsim::CameraTcpPeer& peer, size_t from) {
        // The caller takes `from` as the number of commands heard before its own action, so
        // commands from connecting or from earlier steps are left out.
        std::vector<devsim::CameraCommand> out;
        const auto c = peer.core().commands();
        for (size_t i = from; i < c.size(); ++i)
            if (c[i].action == CameraAction::PresetSet) out.push_back(c[i]);
        return out;
    }
};

// The selection is filled before the window opens, so this checks what the opening window makes of
// it. The address lists start at 1, so camera B's address 3 must show as item 2.
TEST_F(CameraWindowTest, RendersItsLayoutAndShowsTheSelection) {
    CurrentMicSelection.mic_id = 305;
    CurrentMicSelection.cameraB_protocol = PTZ_VISCA;
    CurrentMicSelection.cameraB_id = 3;
    CurrentMicSelection.cameraA_presetid = 12;
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        pump();
        EXPECT_EQ(g_pZQ4760Dlg, nullptr);  // set only by RunCameraWindow
        // Held at its size: the window manager can neither stretch nor shrink it.
        QWidget* top = dlg.peer()->widget;
        EXPECT_EQ(top->minimumSize(), top->size());
        EXPECT_EQ(top->maximumSize(), top->size());
        CString text;
        dlg.GetDlgItem(IDC_CAM_MIC)->GetWindowText(text);
        EXPECT_EQ(text, CString("305"));
        // The same 30 arrives as the pan speed of a Pelco-D move in the test that drives the
        // cameras over WiFi.
        dlg.GetDlgItem(IDC_CAM_SPEED)->GetWindowText(text);
        EXPECT_EQ(text, CString("30"));
        dlg.GetDlgItem(IDC_CAM_FIGURE_3)->GetWindowText(text);
        EXPECT_EQ(text, CString("42℃"));
        dlg.GetDlgItem(IDC_CAM_A_PRESET)->GetWindowText(text);
        EXPECT_EQ(text, CString("12"));
        auto* addressB = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_CAM_B_ADDRESS));
        // Camera B is on VISCA, whose list holds the addresses 1 to 7. Camera A, left on the
        // fixture's protocol, gets the long list of 255 below.
        EXPECT_EQ(addressB->GetCount(), 7);
        EXPECT_EQ(addressB->GetCurSel(), 2);
        auto* addressA = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_CAM_A_ADDRESS));
        EXPECT_EQ(addressA->GetCount(), 255);
        // The items of the protocol list stand in the order of the protocol constants, which is
        // why Choose can be given PTZ_VISCA as an item number.
        EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(IDC_CAM_B_PROTOCOL))->GetCurSel(), 2);
        // The producer has to agree with the fields from the start, before the user touches one of
        // them, since a command may be sent straight away.
        EXPECT_EQ(producer.GetCameraAddress(kCameraB), 3);
        EXPECT_EQ(producer.GetCameraPreset(kCameraA), 12);
        CRect client;
        dlg.GetClientRect(&client);
        EXPECT_EQ(client.Width(), 1366);
        EXPECT_EQ(client.Height(), 768);
        EXPECT_TRUE(RenderWindowToPng(&dlg, ZQ_TEST_OUTPUT_DIR "/camera_window.png"));
    });
}

// The address list (255 items) opens on the screen, no taller than its template leaves below
// the box, and scrolls (rendered open to camera_window_address_list_open.png).
TEST_F(CameraWindowTest, TheAddressListStaysOnTheScreenAndScrolls) {
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        // The window at the screen's corner, so that its left part is on the (small) test
        // screen.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // SWP_NOSIZE makes the two zero extents ignored, so the window moves but keeps its fixed
        // size.
        dlg.SetWindowPos(nullptr, screen.left(), screen.top(), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        pump();
        CComboBox* address = Combo(dlg, IDC_CAM_A_ADDRESS);
        // A fatal check inside the lambda leaves the lambda alone, not the test: runWindow still
        // takes the window down in its usual way.
        ASSERT_EQ(address->GetCount(), 255);
        // Item 99, address 100, lies well away from both ends of the list.
        address->SetCurSel(99);
        const OpenComboList l = openComboList(address, &dlg);
        // The geometry checks below mean nothing without an open list and a known row height, so
        // these two are fatal.
        ASSERT_FALSE(l.popup.isEmpty());
        ASSERT_GT(l.rowHeight, 0);
        EXPECT_TRUE(l.avail.contains(l.popup));
        // A combo box's template height covers the closed box and the dropped list together. With
        // a template height of 120 and a box of 20, for example, the list may take up to 100.
        EXPECT_LE(l.popup.height(),
                  templateHeight(IDD_ZQ4760_DIALOG, IDC_CAM_A_ADDRESS) - l.box.height());
        // QRect::bottom() is the last row inside a rectangle, so a list that touches the box from
        // below starts at bottom() + 1. Where there is no room below, it may open upwards and end
        // one row above the box.
        EXPECT_TRUE(l.popup.top() == l.box.bottom() + 1 || l.popup.bottom() == l.box.top() - 1);
        EXPECT_TRUE(l.scrollBar);
        EXPECT_GE(l.shownRows, 3);
        EXPECT_LT(l.shownRows, 255);
        EXPECT_TRUE(l.picture.save(ZQ_TEST_OUTPUT_DIR "/camera_window_address_list_open.png"));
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
                // A pixel counts as ink when its three channels all reach 200, which means near
                // white. A strong colour with one low channel is left out however bright it looks.
                if (GetRValue(c) >= 200 && GetGValue(c) >= 200 && GetBValue(c) >= 200) ++bright;
            }
        // The bitmap is selected out again before it is destroyed, because GDI does not delete a
        // bitmap that is still selected into a device context.
        dc.SelectObject(old);
        ink.push_back(bright);
    }
    const auto [least, most] = std::minmax_element(ink.begin(), ink.end());
    // Eight blank faces would satisfy the ratio below as 0 >= 0, so the faintest arrow must first
    // have some ink.
    ASSERT_GT(*least, 0);
    // The faintest arrow must have at least two thirds of the ink of the boldest, worked out in
    // integers. With a most of 300, a least of 200 passes (600 >= 600) and 199 fails (597 < 600).
    EXPECT_GE(*least * 3, *most * 2) << "least " << *least << ", most " << *most;
}

TEST_F(CameraWindowTest, ChoosingAMicLoadsItsCameras) {
    // The cameras as a save left them in the database (read back when the window opens).
    Exec(
        "UPDATE config SET cameraA_id = 5, cameraA_protocol = 1, cameraA_presetid = 9, "
        "cameraB_id = 3, cameraB_protocol = 2, cameraB_presetid = 4 WHERE mic_id = 201");
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        // Choosing the MIC must bring three places into step: the selection, the fields and the
        // producer. The checks below sample each of them, for both cameras.
        ChooseMic(dlg, "201");
        EXPECT_TRUE(dlg.IsWindowVisible());
        EXPECT_EQ(CurrentMicSelection.mic_id, 201);
        EXPECT_EQ(CurrentMicSelection.cameraA_id, 5);
        EXPECT_EQ(CurrentMicSelection.cameraB_protocol, 2);
        // The item is the address less one, so address 5 is item 4.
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

// Four gestures go to the peer, with a drain after each so that they arrive in the order they were
// made. A gain change then shares the same link, so camera commands and device frames are tested
// side by side.
TEST_F(CameraWindowTest, DrivesSavesAndEditsReachThePeerOverWifi) {
    devsim::CameraTcpPeer peer;
    // The peer has to be listening before the connection dialog is told to answer with it.
    ASSERT_TRUE(peer.start());
    peer.core().setViscaReplies(true);
    AnswerWithWifiTo(peer);
    // The cameras are on different protocols, so the protocol of a recorded command tells which of
    // them it was meant for.
    CurrentMicSelection.cameraA_protocol = PTZ_PELCO_D;
    CurrentMicSelection.cameraB_protocol = PTZ_VISCA;
    CurrentMicSelection.cameraB_id = 2;
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        ConnectOverWifi(dlg, peer);
        // A fatal failure in ConnectOverWifi returns from that helper alone. This check stops the
        // steps here, which would make no sense without a link.
        if (HasFatalFailure()) return;

        // Up, held over a few ticks, then released.
        CWnd* up = dlg.GetDlgItem(IDC_CAM_A_PAD_FIRST + 1);
        press(up, centre(up));
        // However many ticks the button is held for, the peer must hear a single Move: the list of
        // expected commands has one, followed by its Stop.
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

        // The commands cross a real loopback socket, so the peer is waited for instead of being
        // read at once.
        ASSERT_TRUE(peer.core().waitForCommands(7, camlink_test::kWaitMs));
        const auto c = peer.core().commands();
        // Move, zoom and focus give two commands each and the save gives one, seven in all. VISCA
        // ends a zoom with a ZoomStop of its own, while Pelco-D ends a focus with the same Stop as
        // a move.
        const CameraAction want[] = {
            CameraAction::Move,  CameraAction::Stop, CameraAction::Zoom,     CameraAction::ZoomStop,
            CameraAction::Focus, CameraAction::Stop, CameraAction::PresetSet};
        // Waiting shows that at least seven commands came. This equality also catches a repeated
        // or stray one, and guards the indexing below.
        ASSERT_EQ(c.size(), std::size(want));
        for (size_t i = 0; i < c.size(); ++i) EXPECT_EQ(c[i].action, want[i]) << i;
        EXPECT_EQ(c[0].protocol, CameraProtocol::PelcoD);
        EXPECT_EQ(c[0].panSpeed, 30);
        EXPECT_EQ(c[2].protocol, CameraProtocol::Visca);
        EXPECT_EQ(c[2].address, 2);
        EXPECT_EQ(c[4].focus, 1);
        EXPECT_EQ(c[6].address, 2);
        // Frames are recorded apart from camera commands, so the gain change is frame 0 although
        // seven commands went before it. Its block, 6, is the number of the input that was
        // changed.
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

TEST_F(CameraWindowTest, AStoredAddressOutsideItsListShowsTheAddressUsed) {
    // Camera B on VISCA at 9 (a list of 1..7): the producer drives address 1, and so the
    // list shows "1".
    CurrentMicSelection.cameraB_protocol = PTZ_VISCA;
    CurrentMicSelection.cameraB_id = 9;
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        pump();
        EXPECT_EQ(Combo(dlg, IDC_CAM_B_ADDRESS)->GetCurSel(), 0);
        EXPECT_EQ(producer.GetCameraAddress(kCameraB), 1);
        // The address in use is also written back to the selection, so a later save would store 1
        // and not the 9 that the camera is not driven at.
        EXPECT_EQ(CurrentMicSelection.cameraB_id, 1);
        // The same when the test panel hands over such a camera.
        CurrentMicSelection.cameraB_id = 12;
        CurrentMicSelection.cameraB_presetid = 200;
        dlg.SendMessage(WM_REFRESH_CAMERA_FIELDS);
        EXPECT_EQ(Combo(dlg, IDC_CAM_B_ADDRESS)->GetCurSel(), 0);
        EXPECT_EQ(producer.GetCameraAddress(kCameraB), 1);
        EXPECT_EQ(TextOf(dlg, IDC_CAM_B_PRESET), CString("127"));
        EXPECT_TRUE(RenderWindowToPng(&dlg, ZQ_TEST_OUTPUT_DIR "/camera_window_fitted.png"));
    });
}

TEST_F(CameraWindowTest, ThePresetFieldTakesWhatTheProtocolCanSend) {
    devsim::CameraTcpPeer peer;
    ASSERT_TRUE(peer.start());
    peer.core().setViscaReplies(true);
    AnswerWithWifiTo(peer);
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        ConnectOverWifi(dlg, peer);
        if (HasFatalFailure()) return;
        Drain(dlg, kWifiLinkTimer);
        // Pelco-D sends presets up to 255.
        Choose(dlg, IDC_CAM_A_PROTOCOL, PTZ_PELCO_D);
        TypeInto(dlg, IDC_CAM_A_PRESET, "200");
        EXPECT_EQ(TextOf(dlg, IDC_CAM_A_PRESET), CString("200"));
        EXPECT_EQ(CurrentMicSelection.cameraA_presetid, 200);
        // VISCA up to 127: the number in place comes down to it, and so does a typed one.
        Choose(dlg, IDC_CAM_A_PROTOCOL, PTZ_VISCA);
        EXPECT_EQ(TextOf(dlg, IDC_CAM_A_PRESET), CString("127"));
        EXPECT_EQ(CurrentMicSelection.cameraA_presetid, 127);
        // The field already reads 127, so typing "150" straight away would pass even if the entry
        // were ignored. Going through "1" first makes the second 127 a result of its own.
        TypeInto(dlg, IDC_CAM_A_PRESET, "1");
        TypeInto(dlg, IDC_CAM_A_PRESET, "150");
        EXPECT_EQ(TextOf(dlg, IDC_CAM_A_PRESET), CString("127"));
        EXPECT_EQ(CurrentMicSelection.cameraA_presetid, 127);

        // Counted before the click, so that PresetSets sees what this save caused and nothing
        // older.
        const size_t before = peer.core().commands().size();
        click(dlg.GetDlgItem(IDC_CAM_A_SAVE));
        pump();
        Drain(dlg, kWifiLinkTimer);
        ASSERT_TRUE(peer.core().waitForCommands(before + 1, camlink_test::kWaitMs));
        const auto sets = PresetSets(peer, before);
        // The wait above is satisfied by one command or more, whereas a save must send its preset
        // once.
        ASSERT_EQ(sets.size(), 1u);
        EXPECT_EQ(sets[0].protocol, CameraProtocol::Visca);
        EXPECT_EQ(sets[0].value, 127);
        const auto row = RowOf(101);
        ASSERT_EQ(row.size(), 12u);
        // Columns 1 to 4 of a row hold camera A's address, protocol, preset and saved status. The
        // database must hold the fitted 127, not the typed 150, with the status set to 1.
        EXPECT_EQ(row[3], "127");
        EXPECT_EQ(row[4], "1");
        EXPECT_TRUE(MessageBoxLog::Take().empty());
    });
}

// Each case puts one value outside what its protocol can carry, several by a single step: VISCA
// preset 128 against 127, VISCA address 8 against 7, Pelco-D address 256 against 255. No link is
// opened, so the refusal does not depend on a connection.
TEST_F(CameraWindowTest, ASaveWhoseFrameCannotBeBuiltIsRefused) {
    struct Case {
        const char* name;
        int camera;
        int protocol, address, preset;
        int language;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {"VISCA preset 128",    kCameraA, PTZ_VISCA,   1, 128, 0, "地址或预置位超出协议范围!"},
        {"VISCA address 8",     kCameraB, PTZ_VISCA,   8, 5,   0, "地址或预置位超出协议范围!"},
        {"Pelco-D address 256", kCameraA, PTZ_PELCO_D, 256, 5, 0, "地址或预置位超出协议范围!"},
        {"Pelco-P preset 0",    kCameraB, PTZ_PELCO_P, 1, 0,   0, "地址或预置位超出协议范围!"},
        {"protocol 3",          kCameraA, 3,           1, 5,   0, "地址或预置位超出协议范围!"},
        {"English",             kCameraB, PTZ_VISCA,   1, 200, 1,
         "Address or preset out of the protocol's range!"},
    };
    // clang-format on
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        pump();
        // Take also empties the log. Boxes from the opening are dropped here, so each case below
        // can expect exactly one of its own.
        MessageBoxLog::Take();
        const Table rowsBefore = Rows();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            LanguageFlag = c.language;
            // Values the fields no longer offer, as a stale selection could still hold them.
            MicConfigRecord& s = CurrentMicSelection;
            const bool b = c.camera == kCameraB;
            (b ? s.cameraB_protocol : s.cameraA_protocol) = c.protocol;
            (b ? s.cameraB_id : s.cameraA_id) = c.address;
            (b ? s.cameraB_presetid : s.cameraA_presetid) = c.preset;
            click(dlg.GetDlgItem(b ? IDC_CAM_B_SAVE : IDC_CAM_A_SAVE));
            pump();
            // The language goes back to 0 before the fatal check below, which could otherwise end
            // the case and leave later tests in English.
            LanguageFlag = 0;
            const auto boxes = MessageBoxLog::Take();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, CString(c.text));
            EXPECT_EQ(boxes[0].caption, CString("提示"));
            EXPECT_EQ(boxes[0].owner, dlg.GetSafeHwnd());
            EXPECT_EQ(b ? s.cameraB_config_status : s.cameraA_config_status, 0);
            // A request left standing would be turned into a frame at a later tick, so a refused
            // save must not leave one behind.
            EXPECT_EQ(
                producer.GetRequest(b ? CameraRequest::PresetSetB : CameraRequest::PresetSetA), 0);
            EXPECT_EQ(MicConfigTable[0].cameraA_protocol, 0);
            EXPECT_EQ(MicConfigTable[0].cameraB_protocol, 0);
            EXPECT_EQ(Rows(), rowsBefore);
        }
    });
}

// A save does its sending at a later link tick. Each case changes the selection or the fields
// between the two, and the peer must still hear the values as they were at the click: Pelco-D,
// address 2, preset 5.
TEST_F(CameraWindowTest, ASaveNotYetSentSurvivesWhatTheWindowDoesBeforeTheTick) {
    // MIC 201 saved on the matrix panel, with camera A on VISCA at 4, preset 9.
    Exec(
        "UPDATE config SET cameraA_id = 4, cameraA_protocol = 2, cameraA_presetid = 9, "
        "mic_config_status = 1 WHERE mic_id = 201");
    struct Case {
        const char* name;
        std::function<void(CZQ4760Dlg&)> act;
    };
    const Case cases[] = {
        {"MIC choice", [](CZQ4760Dlg& d) { ChooseMic(d, "201"); }},
        {"protocol change", [](CZQ4760Dlg& d) { Choose(d, IDC_CAM_A_PROTOCOL, PTZ_VISCA); }},
        {"fields refresh",
         [](CZQ4760Dlg& d) {
             click(d.CameraTestPanel().GetDlgItem(static_cast<int>(IDC_MIC_BUTTON_FIRST) + 12));
             pump();
         }},
        {"preset field", [](CZQ4760Dlg& d) { TypeInto(d, IDC_CAM_A_PRESET, "33"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // MIC 101's camera A: Pelco-D at 2, preset 5.
        ResetCurrentMicSelection();
        CurrentMicSelection.cameraA_protocol = PTZ_PELCO_D;
        CurrentMicSelection.cameraA_id = 2;
        CurrentMicSelection.cameraA_presetid = 5;
        devsim::CameraTcpPeer peer;
        ASSERT_TRUE(peer.start());
        peer.core().setViscaReplies(true);
        AnswerWithWifiTo(peer);
        CZQ4760Dlg dlg(objects);
        runWindow(dlg, [&] {
            ConnectOverWifi(dlg, peer);
            if (HasFatalFailure()) return;
            Drain(dlg, kWifiLinkTimer);
            const size_t before = peer.core().commands().size();
            click(dlg.GetDlgItem(IDC_CAM_A_SAVE));
            // This runs the click's handler but drives no link tick, so the preset set is still
            // waiting when the case acts.
            pump();
            c.act(dlg);
            Drain(dlg, kWifiLinkTimer);
            // Not fatal: the other cases still run.
            EXPECT_TRUE(peer.core().waitForCommands(before + 1, camlink_test::kWaitMs));
            const auto sets = PresetSets(peer, before);
            EXPECT_EQ(sets.size(), 1u);
            // Leaves this case's lambda alone, so that sets[0] is not read when nothing, or too
            // much, was sent.
            if (sets.size() != 1) return;
            EXPECT_EQ(sets[0].protocol, CameraProtocol::PelcoD);
            EXPECT_EQ(sets[0].address, 2);
            EXPECT_EQ(sets[0].value, 5);
            // What the row promises is what the camera heard.
            const auto row = RowOf(101);
            ASSERT_EQ(row.size(), 12u);
            // The range is half open and covers columns 1 to 4: address 2, protocol 1, preset 5,
            // status 1. In the last case the 33 typed after the save must not reach the row.
            EXPECT_EQ(std::vector<std::string>(row.begin() + 1, row.begin() + 5),
                      (std::vector<std::string>{"2", "1", "5", "1"}));
            EXPECT_TRUE(MessageBoxLog::Take().empty());
        });
    }
}

TEST_F(CameraWindowTest, TheProgramTransferOverHidTakes97SendingTicks) {
    camlink_test::FakeHidBackend backend;
    devsim::CameraHidPeer device(UsbVendorId, kUsbProductId);
    backend.Add(&device);
    AnswerConnectDialogWith(IDC_CONNECT_USB_OK);
    CameraProgramName = "Hall";
    // Declared after the backend and the device, the window is destroyed before both of them.
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        click(dlg.GetDlgItem(IDC_CAM_CONNECT));
        pump();
        const auto boxes = MessageBoxLog::Take();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, CString("usb连接"));
        ASSERT_EQ(dlg.Link().OpenLinkType(), LINK_USB);
        // With the real timer gone, pump() cannot send a tick of its own, and the count below is
        // exactly the number of ticks this test gives.
        dlg.KillTimer(kHidLinkTimer);
        dlg.PostMessage(WM_SAVE_PROGRAM_TO_DEVICE, 2);
        pump();
        // The transfer is queued as a whole: one frame for the program's name and 96 for the
        // groups.
        ASSERT_EQ(command.Count(), 97);
        int ticks = 0;
        // The limit of 200 ends the loop if the queue stops draining, so a stall shows as a wrong
        // count and not as a hang.
        while (command.Count() > 0 && ticks < 200) {
            Tick(dlg, kHidLinkTimer);
            ++ticks;
        }
        EXPECT_EQ(ticks, 97);
        ASSERT_TRUE(device.core().waitForFrames(97, camlink_test::kWaitMs));
        const auto frames = device.core().frames();
        EXPECT_EQ(frames[0].block, 0xD0);
        // The four letters of the name are filled up with spaces to a fixed twelve characters.
        EXPECT_EQ(std::string(frames[0].payload.begin(), frames[0].payload.end()), "Hall        ");
        // The name takes frame 0, so group m travels in frame m + 1, from group 0 up to 95 in
        // order.
        for (int m = 0; m < 96; ++m) EXPECT_EQ(frames[static_cast<size_t>(m) + 1].group, m);
        EXPECT_TRUE(dlg.IsWindowEnabled());
    });
    // Closing the window closed its link.
    EXPECT_EQ(CameraLinkConnected, 0);
}

TEST_F(CameraWindowTest, TheSystemMenuOpensTheAboutBox) {
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        // FALSE asks for the window's own copy of the system menu, the one that carries the added
        // entry. TRUE would put the default menu back.
        CMenu* menu = dlg.GetSystemMenu(FALSE);
        ASSERT_NE(menu, nullptr);
        CString entry;
        EXPECT_GT(menu->GetMenuString(IDM_ABOUTBOX, entry, MF_BYCOMMAND), 0);
        EXPECT_EQ(entry, CString("关于 ZQ4760(&A)..."));
        // Choosing it runs the About box; the box is rendered and closed from inside.
        bool shown = false;
        // The box is modal, so the message sent below does not return until the box closes. The
        // code that looks at it and closes it must therefore be scheduled first, and runs inside
        // the box's own loop.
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
    // RunCameraWindow blocks until the window closes, so the pointer can be seen set only from a
    // timer that fires inside its loop. The same timer closes the window, and the run then returns
    // IDOK.
    QTimer::singleShot(0, [&] {
        seen = g_pZQ4760Dlg;
        if (g_pZQ4760Dlg) g_pZQ4760Dlg->SendMessage(WM_CLOSE);
    });
    EXPECT_EQ(RunCameraWindow(objects), IDOK);
    // A null here means that either the timer never ran or the pointer was not set while the
    // window was open.
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(g_pZQ4760Dlg, nullptr);
}

}  // namespace
