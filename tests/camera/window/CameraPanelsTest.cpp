// The camera window's camera test panel and video matrix panel, headless, against databases
// made by the project's script: button skins and text colours, what a test sends to the
// simulated device over WiFi (loopback), the matrix cells, save and delete, the grid, keys and
// the page buttons. The window's picture with both panels lands in the build tree
// (camera_window_panels.png), and each panel alone (camera_test_panel.png,
// video_matrix_panel.png, camera_test_panel_no_db.png without a database).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "camera/CameraMessages.h"
#include "camera/CameraPanels.h"
#include "controls/CXPButton.h"
#include "frame/DeviceFrame.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/win/CComboBox.h"
#include "platform/win/CEdit.h"
#include "platform/win/WindowImage.h"
#include "sim/CameraTcpPeer.h"
#include "tests/camera/window/CameraWindowSupport.h"

namespace {

using namespace ctltest;
using namespace camwin_test;
using devsim::CameraAction;
using devsim::CameraProtocol;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

int indexOf(int micId) {
    return (micId / 100 - 1) * 12 + micId % 100 - 1;
}

std::string setStatuses(int micId, int a, int b, int saved) {
    return "UPDATE config SET cameraA_config_status = " + std::to_string(a) +
           ", cameraB_config_status = " + std::to_string(b) +
           ", mic_config_status = " + std::to_string(saved) +
           " WHERE mic_id = " + std::to_string(micId);
}

// The colour the text of a MIC button is drawn in: its lower half holds the text, and the
// faces are dark, so the text's own pixels tell green from white.
enum class TextColour { None, Green, White, Both };

TextColour textColourOf(CWnd* button) {
    const QImage img = renderWindowImage(button);
    // The rounded face's corners show what lies under the button, not its text.
    constexpr int kCorner = 6;
    auto inCorner = [&](int x, int y) {
        return (x < kCorner || x >= img.width() - kCorner) &&
               (y < kCorner || y >= img.height() - kCorner);
    };
    int green = 0, white = 0;
    for (int y = img.height() / 2; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (inCorner(x, y)) continue;
            const COLORREF c = pixel(img, x, y);
            const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            if (g > 200 && r < 90 && b < 90) ++green;
            if (r > 200 && g > 200 && b > 200) ++white;
        }
    }
    if (green > 5 && white > 5) return TextColour::Both;
    if (green > 5) return TextColour::Green;
    if (white > 5) return TextColour::White;
    return TextColour::None;
}

// True when the button shows the skin: a spot of its face away from every text.
bool showsSkin(CWnd* button, UINT skin) {
    const QImage img = renderWindowImage(button);
    return img.width() == 60 && img.height() == 32 &&
           pixel(img, 3, 12) == bitmapPixel(skin, 3, 12) &&
           pixel(img, 56, 12) == bitmapPixel(skin, 56, 12);
}

class CameraPanelsTest : public CameraWindowFixture {
protected:
    static CCameraTestDlg& TestPanel(CZQ4760Dlg& dlg) { return dlg.CameraTestPanel(); }
    static CVideoMatrixSettingsDlg& Matrix(CZQ4760Dlg& dlg) { return dlg.VideoMatrixPanel(); }
    static CWnd* MicButton(CZQ4760Dlg& dlg, int micId) {
        return TestPanel(dlg).GetDlgItem(static_cast<int>(IDC_MIC_BUTTON_FIRST) + indexOf(micId));
    }
    static void TestMic(CZQ4760Dlg& dlg, int micId) {
        click(MicButton(dlg, micId));
        pump();
    }
    static void ClickCell(CZQ4760Dlg& dlg, int input, int column) {
        click(&Matrix(dlg).Cell(input, column));
        pump();
    }
    // The inputs checked in each of the four columns, "c0 c1 c2 c3" (0 for none, "x" for more
    // than one).
    static std::string Checked(CZQ4760Dlg& dlg) {
        std::string out;
        for (int k = 0; k < 4; ++k) {
            int found = 0, count = 0;
            for (int n = 1; n <= 8; ++n) {
                if (Matrix(dlg).Cell(n, k).GetCheck()) {
                    found = n;
                    ++count;
                }
            }
            out += (k ? " " : "") + (count > 1 ? std::string("x") : std::to_string(found));
        }
        return out;
    }
    // Rows that differ between two reads of the table, by row number.
    static std::vector<size_t> Changed(const Table& before, const Table& after) {
        std::vector<size_t> rows;
        for (size_t r = 0; r < before.size() && r < after.size(); ++r)
            if (before[r] != after[r]) rows.push_back(r);
        return rows;
    }
    // MIC 305 saved with both cameras (A: Pelco-D at 2, preset 5; B: VISCA at 3, preset 7) and
    // routes 4 (A) and 6 (B), as a run before left it in the database.
    void SaveMic305() {
        Exec(
            "UPDATE config SET cameraA_id = 2, cameraA_protocol = 1, cameraA_presetid = 5, "
            "cameraA_config_status = 1, cameraB_id = 3, cameraB_protocol = 2, "
            "cameraB_presetid = 7, cameraB_config_status = 1, VideoMatrixSW_A = 4, "
            "VideoMatrixSW_B = 6, mic_config_status = 1 WHERE mic_id = 305");
    }
};

TEST_F(CameraPanelsTest, SkinsAndTextColoursFollowTheDatabase) {
    struct Case {
        const char* name;
        int mic;
        int a, b, saved;
        UINT skin;
        TextColour text;
    };
    // clang-format off
    const Case cases[] = {
        {"nothing configured",   101, 0, 0, 0, IDB_MIC_NO_CAMERA, TextColour::White},
        {"camera A only",        112, 1, 0, 0, IDB_MIC_CAMERA_A,  TextColour::White},
        {"camera B only, saved", 201, 0, 1, 1, IDB_MIC_CAMERA_B,  TextColour::Green},
        {"both cameras, saved",  812, 1, 1, 1, IDB_MIC_CAMERA_AB, TextColour::Green},
        {"statuses 1 and 2",     305, 1, 2, 0, IDB_MIC_NO_CAMERA, TextColour::White},
        {"statuses 2 and 1",     306, 2, 1, 0, IDB_MIC_NO_CAMERA, TextColour::White},
        {"saved flag 2",         406, 0, 0, 2, IDB_MIC_NO_CAMERA, TextColour::Green},
        {"saved flag -1",        407, 1, 1, -1, IDB_MIC_CAMERA_AB, TextColour::Green},
    };
    // clang-format on
    for (const Case& c : cases) Exec(setStatuses(c.mic, c.a, c.b, c.saved));
    SaveMic305();
    Exec(setStatuses(305, 1, 2, 0));
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        pump();
        EXPECT_EQ(g_pCameraTestDlg, &TestPanel(dlg));
        EXPECT_EQ(g_pVideoMatrixDlg, &Matrix(dlg));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            CWnd* b = MicButton(dlg, c.mic);
            EXPECT_TRUE(showsSkin(b, c.skin));
            EXPECT_EQ(textColourOf(b), c.text);
        }
        // The panels at their places.
        CRect r;
        TestPanel(dlg).GetWindowRect(&r);
        dlg.ScreenToClient(&r);
        EXPECT_EQ(r, CRect(723, 221, 723 + 633, 221 + 534));
        Matrix(dlg).GetWindowRect(&r);
        dlg.ScreenToClient(&r);
        EXPECT_EQ(r, CRect(50, 559, 50 + 628, 559 + 185));
        // A tested MIC on the matrix, for the picture.
        Exec(setStatuses(812, 1, 1, 1) + ";" +
             "UPDATE config SET VideoMatrixSW_A = 2, VideoMatrixSW_B = 7 WHERE mic_id = 812");
        TestPanel(dlg).LoadCameraStatus();
        TestMic(dlg, 812);
        EXPECT_EQ(Checked(dlg), "2 2 7 7");
        EXPECT_TRUE(RenderWindowToPng(&dlg, ZQ_TEST_OUTPUT_DIR "/camera_window_panels.png"));
        EXPECT_TRUE(
            RenderWindowToPng(&TestPanel(dlg), ZQ_TEST_OUTPUT_DIR "/camera_test_panel.png"));
        EXPECT_TRUE(RenderWindowToPng(&Matrix(dlg), ZQ_TEST_OUTPUT_DIR "/video_matrix_panel.png"));
    });
    // The panels cleared their pointers when they went.
    EXPECT_EQ(g_pCameraTestDlg, nullptr);
    EXPECT_EQ(g_pVideoMatrixDlg, nullptr);
}

TEST_F(CameraPanelsTest, EachButtonTestsItsOwnMicAndRecallsItsConfiguredCameras) {
    struct Case {
        UINT button;
        int mic;
        int a, b;  // camera configured flags
        bool recallA, recallB;
    };
    const Case cases[] = {
        {1602, 101, 0, 0, false, false},
        {1613, 112, 1, 2, true, false},
        {1614, 201, 0, 1, false, true},
        {1697, 812, 1, 1, true, true},
    };
    for (const Case& c : cases) Exec(setStatuses(c.mic, c.a, c.b, 1));
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.mic);
            producer.SetPresetRecallA(0);
            producer.SetPresetRecallB(0);
            click(TestPanel(dlg).GetDlgItem(static_cast<int>(c.button)));
            pump();
            EXPECT_EQ(CurrentMicSelection.mic_id, c.mic);
            EXPECT_EQ(Matrix(dlg).GetCurrentMic(), indexOf(c.mic));
            CString shown;
            dlg.GetDlgItem(IDC_CAM_MIC)->GetWindowText(shown);
            EXPECT_EQ(shown, CString(std::to_string(c.mic).c_str()));
            EXPECT_EQ(producer.GetRequest(CameraRequest::PresetRecallA) != 0, c.recallA);
            EXPECT_EQ(producer.GetRequest(CameraRequest::PresetRecallB) != 0, c.recallB);
            EXPECT_EQ(producer.GetMic(indexOf(c.mic))->IsSendRequested(), 1);
            EXPECT_EQ(producer.GetMic(indexOf(c.mic))->GetCameraBStatus(), c.b);
        }
        EXPECT_TRUE(MessageBoxLog::Take().empty());
    });
}

TEST_F(CameraPanelsTest, TestingASavedMicSendsBothRecallsThenItsRecordOverWifi) {
    devsim::CameraTcpPeer peer;
    ASSERT_TRUE(peer.start());
    AnswerWithWifiTo(peer);
    SaveMic305();
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        ConnectOverWifi(dlg, peer);
        if (HasFatalFailure()) return;
        Drain(dlg, kWifiLinkTimer);
        const size_t before = peer.core().received().size();

        TestMic(dlg, 305);
        Drain(dlg, kWifiLinkTimer);

        // Camera A's recall in Pelco-D: FF, address 2, 00, 07, 00, preset 5, sum 02+07+05.
        const std::vector<std::uint8_t> recallA = {0xFF, 0x02, 0x00, 0x07, 0x00, 0x05, 0x0E};
        // Camera B's recall in VISCA: 80 + address 3, 01 04 3F 02, preset 7, FF.
        const std::vector<std::uint8_t> recallB = {0x83, 0x01, 0x04, 0x3F, 0x02, 0x07, 0xFF};
        // The MIC data frame: write, link 3 (WiFi), device 1, class 1, block 12, 14 bytes:
        // MIC 305 = 0x0131, camera A 2/1/5, camera B 3/2/7, outputs 4 4 6 6, linked input 0,
        // extra byte 1; the XOR of 6B..01 is EA.
        const std::vector<std::uint8_t> record = {
            0x6A, 0x6A, 0x6A, 0x6B, 0xB1, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
            0x01, 0x0C, 0x00, 0x00, 0x0E, 0x00, 0x31, 0x01, 0x02, 0x01, 0x05, 0x03,
            0x02, 0x07, 0x04, 0x04, 0x06, 0x06, 0x00, 0x01, 0xEA, 0xCC};
        std::vector<std::uint8_t> want = recallA;
        want.insert(want.end(), recallB.begin(), recallB.end());
        want.insert(want.end(), record.begin(), record.end());
        ASSERT_TRUE(peer.core().waitForBytes(before + want.size(), camlink_test::kWaitMs));
        const auto all = peer.core().received();
        EXPECT_EQ(std::vector<std::uint8_t>(all.begin() + static_cast<long>(before), all.end()),
                  want);
        const auto c = peer.core().commands();
        ASSERT_GE(c.size(), 2u);
        EXPECT_EQ(c[c.size() - 2].protocol, CameraProtocol::PelcoD);
        EXPECT_EQ(c[c.size() - 2].action, CameraAction::PresetRecall);
        EXPECT_EQ(c[c.size() - 1].protocol, CameraProtocol::Visca);
        EXPECT_EQ(c[c.size() - 1].value, 7);

        // The camera window shows the tested MIC, the matrix panel its routes.
        CString shown;
        dlg.GetDlgItem(IDC_CAM_MIC)->GetWindowText(shown);
        EXPECT_EQ(shown, CString("305"));
        EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(IDC_CAM_A_PROTOCOL))->GetCurSel(), 1);
        EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(IDC_CAM_B_ADDRESS))->GetCurSel(), 2);
        EXPECT_EQ(Checked(dlg), "4 4 6 6");
        EXPECT_EQ(CurrentMicSelection.cameraB_presetid, 7);
        EXPECT_TRUE(MessageBoxLog::Take().empty());
    });
}

TEST_F(CameraPanelsTest, AnUnsavedMicIsNotTested) {
    // Saved flag 2 shows green, yet only 1 counts as saved.
    Exec(setStatuses(406, 1, 1, 2));
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        for (int mic : {101, 406}) {
            SCOPED_TRACE(mic);
            TestMic(dlg, mic);
            const auto boxes = MessageBoxLog::Take();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, CString("MIC未配置"));
            EXPECT_EQ(boxes[0].caption, CString("提示"));
            EXPECT_EQ(boxes[0].owner, TestPanel(dlg).GetSafeHwnd());
            EXPECT_EQ(CurrentMicSelection.mic_id, 101);
            EXPECT_EQ(producer.GetRequest(CameraRequest::PresetRecallA), 0);
            EXPECT_EQ(producer.GetRequest(CameraRequest::PresetRecallB), 0);
            EXPECT_EQ(producer.GetMic(indexOf(mic))->IsSendRequested(), 0);
            EXPECT_EQ(Matrix(dlg).GetCurrentMic(), 0);
        }
    });
}

TEST_F(CameraPanelsTest, CellClicksToggleAndMoveRoutesInMemoryOnly) {
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        const Table rows = Rows();
        CMICData* m = producer.GetMic(0);  // the current MIC, 101
        ClickCell(dlg, 5, 0);
        EXPECT_EQ(Checked(dlg), "5 5 0 0");
        EXPECT_EQ(m->GetVideoOutput(0), 5);
        EXPECT_EQ(m->GetVideoOutput(1), 5);
        EXPECT_EQ(MicConfigTable[0].VideoMatrixSW_A, 5);
        EXPECT_EQ(CurrentMicSelection.VideoMatrixSW_A, 5);
        ClickCell(dlg, 3, 0);  // moves the route
        EXPECT_EQ(Checked(dlg), "3 3 0 0");
        EXPECT_EQ(m->GetVideoOutput(1), 3);
        ClickCell(dlg, 8, 2);
        EXPECT_EQ(Checked(dlg), "3 3 8 8");
        EXPECT_EQ(MicConfigTable[0].VideoMatrixSW_B, 8);
        ClickCell(dlg, 3, 0);  // clears it
        EXPECT_EQ(Checked(dlg), "0 0 8 8");
        EXPECT_EQ(m->GetVideoOutput(0), 0);
        EXPECT_EQ(m->GetVideoOutput(1), 0);
        EXPECT_EQ(MicConfigTable[0].VideoMatrixSW_A, 0);
        EXPECT_EQ(CurrentMicSelection.VideoMatrixSW_A, 0);
        ClickCell(dlg, 3, 0);  // and sets it again
        EXPECT_EQ(Checked(dlg), "3 3 8 8");
        // The hidden cells take no click of their own.
        Matrix(dlg).SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MATRIX_CELL_FIRST + 1, BN_CLICKED));
        EXPECT_EQ(Checked(dlg), "3 3 8 8");
        // Nothing reached the database, nothing was asked of the device.
        EXPECT_EQ(Rows(), rows);
        EXPECT_EQ(m->IsSendRequested(), 0);
        EXPECT_EQ(MicConfigTable[1].VideoMatrixSW_A, 0);
    });
}

TEST_F(CameraPanelsTest, SaveAndDeleteChangeExactlyTheirRowAndRecolourTheTestPanel) {
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        ChooseMic(dlg, "203");
        ASSERT_EQ(Matrix(dlg).GetCurrentMic(), indexOf(203));
        CWnd* button = MicButton(dlg, 203);
        EXPECT_EQ(textColourOf(button), TextColour::White);

        ClickCell(dlg, 2, 0);
        ClickCell(dlg, 8, 2);
        const Table before = Rows();
        click(Matrix(dlg).GetDlgItem(IDC_MATRIX_SAVE));
        pump();
        const Table saved = Rows();
        ASSERT_EQ(Changed(before, saved), std::vector<size_t>{14});
        EXPECT_EQ(saved[14], (std::vector<std::string>{"203", "1", "0", "1", "0", "1", "0", "1",
                                                       "0", "2", "8", "1"}));
        EXPECT_EQ(textColourOf(button), TextColour::Green);
        EXPECT_EQ(Checked(dlg), "2 2 8 8");

        click(Matrix(dlg).GetDlgItem(IDC_MATRIX_DELETE));
        pump();
        const Table deleted = Rows();
        ASSERT_EQ(Changed(saved, deleted), std::vector<size_t>{14});
        EXPECT_EQ(deleted[14][11], "0");
        EXPECT_EQ(deleted[14][9], "2");  // the routes stay in the row
        EXPECT_EQ(Checked(dlg), "0 0 0 0");
        EXPECT_EQ(producer.GetMic(indexOf(203))->GetVideoOutput(0), 2);  // and in memory
        EXPECT_EQ(textColourOf(button), TextColour::White);
        EXPECT_TRUE(MessageBoxLog::Take().empty());

        // A database that fails: its message, the cells and the buttons stay as they are.
        ClickCell(dlg, 4, 0);
        ConfigDb::SetFileName(CString(folder / "missing.db"));
        click(Matrix(dlg).GetDlgItem(IDC_MATRIX_SAVE));
        pump();
        const auto boxes = MessageBoxLog::Take();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, CString("数据库打开错误!"));
        EXPECT_EQ(boxes[0].owner, Matrix(dlg).GetSafeHwnd());
        EXPECT_EQ(Checked(dlg), "4 4 0 0");
        EXPECT_EQ(textColourOf(button), TextColour::White);
    });
}

TEST_F(CameraPanelsTest, AfterATestTheCellsShownAreTheCellsEditedAndSaved) {
    SaveMic305();
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        ClickCell(dlg, 1, 0);  // a route of MIC 101, the window's MIC
        EXPECT_EQ(CurrentMicSelection.VideoMatrixSW_A, 1);
        TestMic(dlg, 305);
        EXPECT_EQ(Matrix(dlg).GetCurrentMic(), indexOf(305));
        EXPECT_EQ(Checked(dlg), "4 4 6 6");

        // Saved at once, MIC 305 keeps its own routes, not the last click's.
        const Table before = Rows();
        click(Matrix(dlg).GetDlgItem(IDC_MATRIX_SAVE));
        pump();
        EXPECT_TRUE(Changed(before, Rows()).empty());  // the same values again

        // A click edits the MIC shown; the save writes it.
        ClickCell(dlg, 2, 0);
        EXPECT_EQ(MicConfigTable[indexOf(305)].VideoMatrixSW_A, 2);
        EXPECT_EQ(producer.GetMic(indexOf(305))->GetVideoOutput(1), 2);
        click(Matrix(dlg).GetDlgItem(IDC_MATRIX_SAVE));
        pump();
        const Table after = Rows();
        ASSERT_EQ(Changed(before, after), std::vector<size_t>{static_cast<size_t>(indexOf(305))});
        EXPECT_EQ(after[indexOf(305)][9], "2");
        EXPECT_EQ(after[indexOf(305)][10], "6");
        EXPECT_EQ(after[0][9], "0");
        EXPECT_EQ(Checked(dlg), "2 2 6 6");

        // Only the producer's own records are shown.
        CMICData stranger;
        Matrix(dlg).SendMessage(WM_SHOW_MIC_MATRIX, 101, reinterpret_cast<LPARAM>(&stranger));
        Matrix(dlg).SendMessage(WM_SHOW_MIC_MATRIX, 101, 0);
        EXPECT_EQ(Checked(dlg), "2 2 6 6");
        EXPECT_EQ(Matrix(dlg).GetCurrentMic(), indexOf(305));
    });
}

TEST_F(CameraPanelsTest, TheGridLinesFallOnTheTruncatedPositions) {
    // Rows: 60 + k * 441 / 12 = 60 + 36.75 k, cut toward zero; columns: 45 + k * 547 / 8 =
    // 45 + 68.375 k.
    const int rows[] = {96, 133, 170, 207, 243, 280, 317, 354, 390, 427, 464, 501};
    const int columns[] = {113, 181, 250, 318, 386, 455, 523, 592};
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        CDC dc;
        CBitmap bmp;
        dc.CreateCompatibleDC(nullptr);
        bmp.CreateBitmap(633, 534);
        CBitmap* old = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, 633, 534, RGB(255, 0, 0));
        TestPanel(dlg).DrawMicGrid(&dc);
        // A 2-pixel line at y covers rows y - 1 and y.
        auto lineAt = [&](int x, int y, bool vertical) {
            const int a = vertical ? x : y;
            auto px = [&](int v) { return vertical ? dc.GetPixel(v, y) : dc.GetPixel(x, v); };
            return px(a - 1) == kWhite && px(a) == kWhite && px(a - 2) != kWhite &&
                   px(a + 1) != kWhite;
        };
        for (int y : rows) EXPECT_TRUE(lineAt(80, y, false)) << "row " << y;
        for (int x : columns) EXPECT_TRUE(lineAt(x, 78, true)) << "column " << x;
        EXPECT_TRUE(lineAt(80, 60, false));  // top edge
        EXPECT_TRUE(lineAt(45, 78, true));   // left edge
        EXPECT_EQ(dc.GetPixel(80, 78), kBlack);
        EXPECT_EQ(dc.GetPixel(570, 480), kBlack);
        EXPECT_EQ(dc.GetPixel(40, 78), RGB(255, 0, 0));  // outside the grid
        EXPECT_EQ(dc.GetPixel(80, 505), RGB(255, 0, 0));
        dc.SelectObject(old);
    });
}

TEST_F(CameraPanelsTest, EnterAndEscapeCloseNothing) {
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        showAndActivate(&dlg);
        for (CWnd* target : {static_cast<CWnd*>(&Matrix(dlg).Cell(3, 0)), MicButton(dlg, 101),
                             Matrix(dlg).GetDlgItem(IDC_MATRIX_SAVE)}) {
            for (Qt::Key k : {Qt::Key_Return, Qt::Key_Escape}) {
                target->SetFocus();
                ASSERT_EQ(CWnd::GetFocus(), target);
                key(target, k);
                pump();
                EXPECT_TRUE(dlg.IsWindowVisible());
                EXPECT_TRUE(Matrix(dlg).IsWindowVisible());
                EXPECT_TRUE(TestPanel(dlg).IsWindowVisible());
                EXPECT_NE(CWnd::GetFocus(), target);
            }
        }
        EXPECT_EQ(Checked(dlg), "0 0 0 0");  // no cell was clicked by a key
        EXPECT_TRUE(MessageBoxLog::Take().empty());
    });
}

TEST_F(CameraPanelsTest, PageButtonsSwitchTheLowerLeftArea) {
    Exec(setStatuses(101, 0, 0, 1));
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        // Which of 1012, 1013 and 1014 wear the highlight text colour, as "0 1 0".
        const auto marked = [&dlg] {
            std::string out;
            for (UINT id : {IDC_CAM_PAGE_MATRIX2, IDC_CAM_PAGE_PICTURE, IDC_CAM_PAGE_PICTURE2}) {
                const auto* b = static_cast<CXPButton*>(dlg.GetDlgItem(static_cast<int>(id)));
                if (!out.empty()) out += ' ';
                out += b->GetTextColor() == COLORREF{0x1B60CB} ? '1' : '0';
            }
            return out;
        };
        EXPECT_EQ(marked(), "1 0 0");  // the video matrix shows first
        click(dlg.GetDlgItem(IDC_CAM_PAGE_PICTURE));
        pump();
        EXPECT_FALSE(Matrix(dlg).IsWindowVisible());
        EXPECT_TRUE(TestPanel(dlg).IsWindowVisible());
        EXPECT_EQ(marked(), "0 1 0");
        EXPECT_TRUE(RenderWindowToPng(&dlg, ZQ_TEST_OUTPUT_DIR "/camera_window_page_picture.png"));
        // A route changed meanwhile shows when the matrix page comes back.
        producer.GetMic(0)->SetVideoOutput(2, 6);
        click(dlg.GetDlgItem(IDC_CAM_PAGE_MATRIX2));
        pump();
        EXPECT_TRUE(Matrix(dlg).IsWindowVisible());
        EXPECT_EQ(Checked(dlg), "0 0 6 0");
        EXPECT_EQ(marked(), "1 0 0");
        click(dlg.GetDlgItem(IDC_CAM_PAGE_PICTURE));
        pump();
        click(dlg.GetDlgItem(IDC_CAM_PAGE_PICTURE2));
        pump();
        EXPECT_FALSE(Matrix(dlg).IsWindowVisible());
        EXPECT_EQ(marked(), "0 0 1");
        click(dlg.GetDlgItem(IDC_CAM_PAGE_MATRIX));
        pump();
        EXPECT_TRUE(Matrix(dlg).IsWindowVisible());
        EXPECT_EQ(marked(), "1 0 0");
    });
}

TEST_F(CameraPanelsTest, WithoutADatabaseEveryMicShowsNotSaved) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"no file", [&] { ConfigDb::SetFileName(CString(folder / "missing.db")); }},
        {"no table",
         [&] {
             ConfigDb::SetFileName(CString(dbPath));
             Exec("DROP TABLE config");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        CZQ4760Dlg dlg(objects);
        runWindow(dlg, [&] {
            pump();
            const auto boxes = MessageBoxLog::Take();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, CString("数据库打开错误!"));
            EXPECT_EQ(boxes[0].owner, TestPanel(dlg).GetSafeHwnd());
            for (int mic : {101, 512, 812}) {
                EXPECT_TRUE(showsSkin(MicButton(dlg, mic), IDB_MIC_NO_CAMERA)) << mic;
                EXPECT_EQ(textColourOf(MicButton(dlg, mic)), TextColour::White) << mic;
            }
            if (c.name == std::string("no file")) {
                EXPECT_TRUE(RenderWindowToPng(&TestPanel(dlg),
                                              ZQ_TEST_OUTPUT_DIR "/camera_test_panel_no_db.png"));
            }
        });
    }
}

TEST_F(CameraPanelsTest, ATestedMicsAddressOutsideItsListShowsTheAddressUsed) {
    devsim::CameraTcpPeer peer;
    ASSERT_TRUE(peer.start());
    peer.core().setViscaReplies(true);
    AnswerWithWifiTo(peer);
    // MIC 305 saved with camera B on VISCA at 9, outside the list of 1..7.
    SaveMic305();
    Exec("UPDATE config SET cameraB_id = 9 WHERE mic_id = 305");
    CZQ4760Dlg dlg(objects);
    runWindow(dlg, [&] {
        ConnectOverWifi(dlg, peer);
        if (HasFatalFailure()) return;
        Drain(dlg, kWifiLinkTimer);
        const size_t before = peer.core().commands().size();
        TestMic(dlg, 305);
        Drain(dlg, kWifiLinkTimer);
        ASSERT_TRUE(peer.core().waitForCommands(before + 2, camlink_test::kWaitMs));
        const auto c = peer.core().commands();
        const auto& recallB = c[before + 1];
        EXPECT_EQ(recallB.protocol, CameraProtocol::Visca);
        EXPECT_EQ(recallB.action, CameraAction::PresetRecall);
        // The list shows the camera the recall went to.
        auto* address = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_CAM_B_ADDRESS));
        EXPECT_EQ(address->GetCount(), 7);
        EXPECT_EQ(address->GetCurSel() + 1, recallB.address);
        EXPECT_EQ(producer.GetCameraAddress(kCameraB), recallB.address);
    });
}

}  // namespace
