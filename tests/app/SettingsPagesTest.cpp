// The settings view's pages inside the conference window: the meeting-mode settings (tabs,
// rows, ducking and time-limit combos, typed values, a mode the device should not send) and
// the microphone-ID password page through its states; Enter and Escape on the pages; the
// pictures of every page.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "AppTestSupport.h"
#include "model/Globals.h"
#include "model/MeetingBlock.h"
#include "platform/gdi/CFont.h"
#include "platform/win/WindowImage.h"
#include "platform/win/private/RenderWindow.h"
#include "res/zq4760/MeetSessionIds.h"

namespace {

using apptest::applyStatus;
using apptest::MainWindowTest;
using apptest::pump;
using apptest::TestMainDlg;
using apptest::widgetOf;

constexpr int kMode3 = 8 + 14 * 3;  // MeetingBlock offset of mode record 3
constexpr int kMode0 = 8;

BYTE mirrorByte(int offset) {
    BYTE b = 0;
    ReadMeetingMirror(offset, 1, &b);
    return b;
}

class SettingsPagesTest : public MainWindowTest {
protected:
    TestMainDlg& openSettings() {
        TestMainDlg& d = createWindow();
        apptest::activate(d);
        apptest::pressButton(d, IDC_MEET_SETTINGS);
        pump();
        return d;
    }
    CMeetModeSetDlg& modePage() { return dlg->SettingsPage().ModePage(); }
    CMICIDSetModifyPWDlg& micIdPage() { return dlg->SettingsPage().MicIdPage(); }
    CWnd& item(CWnd& page, UINT id) { return *page.GetDlgItem(static_cast<int>(id)); }
    // Types into a control as the operator does (replacing what it holds), then Enter.
    void typeAndEnter(CWnd& edit, const char* text) {
        edit.SetFocus();
        static_cast<CEdit&>(edit).SetSel(0, -1);
        QTest::keyClicks(widgetOf(edit), QString::fromUtf8(text));
        QTest::keyClick(widgetOf(edit), Qt::Key_Return);
        pump();
    }
    void typeInto(CWnd& edit, const char* text) {
        edit.SetFocus();
        QTest::keyClicks(widgetOf(edit), QString::fromUtf8(text));
    }
    void clickIn(CWnd& page, UINT id) {
        apptest::pressButton(page, id);
        pump();
    }
    void selectIn(CWnd& page, CComboBox& combo, int index) {
        combo.SetCurSel(index);
        page.SendMessage(WM_COMMAND,
                         MAKEWPARAM(static_cast<WORD>(combo.GetDlgCtrlID()), CBN_SELCHANGE), 0);
    }
    void picture(CWnd& wnd, const char* name) {
        pump();
        const CString path = CString(ZQ_TEST_OUTPUT_DIR) + "/" + name;
        ASSERT_TRUE(RenderWindowToPng(&wnd, path));
    }
};

TEST_F(SettingsPagesTest, ModeTabMakesTheModeCurrentAndShowsItsRecord) {
    // The device is in mode 1; mode 3 holds its own rules.
    SetMeetingByte(mb::kCurrentMode, 1);
    SetMeetingByte(kMode3 + 2, 5);
    SetMeetingByte(kMode3 + 3, 6);
    SetMeetingByte(kMode3 + 4, 3);
    SetMeetingByte(kMode3 + 5, 0);
    SetMeetingWord(kMode3 + 10, 120);
    SetMeetingByte(kMode3 + 12, 1);
    SyncMeetingMirror(1);
    TestMainDlg& dlg = openSettings();
    CMeetModeSetDlg& page = modePage();
    EXPECT_TRUE(visible(page));
    EXPECT_FALSE(visible(micIdPage()));
    EXPECT_EQ(page.GetShownMode(), 1);
    EXPECT_EQ(page.Tab(1).GetCheck(), 1);
    EXPECT_TRUE(item(page, 2556).IsWindowEnabled());  // mode 1: the count can be set

    QTest::mouseClick(widgetOf(page.Tab(3)), Qt::LeftButton);
    pump();
    EXPECT_EQ(GetMeetingByte(mb::kCurrentMode), 3);
    EXPECT_EQ(mirrorByte(mb::kCurrentMode), 1);  // sent by the change-sender
    for (int m = 0; m < 5; ++m) EXPECT_EQ(page.Tab(m).GetCheck(), m == 3 ? 1 : 0);
    EXPECT_EQ(page.DelegateCountSpin().GetPos(), 5);
    EXPECT_FALSE(item(page, 2556).IsWindowEnabled());
    EXPECT_EQ(page.DuckingCombo(0).GetCurSel(), 1);  // "-6"
    EXPECT_EQ(page.DuckingCombo(1).GetCurSel(), 2);  // "-3"
    EXPECT_EQ(page.DuckingCombo(2).GetCurSel(), 3);  // "0"
    EXPECT_EQ(item(page, 2568).GetWindowText(), "120");
    EXPECT_TRUE(item(page, 2568).IsWindowEnabled());
    EXPECT_EQ(item(page, 2564).GetWindowText(), "始终允许");
    EXPECT_EQ(item(page, 2566).GetWindowText(), "始终允许");
    EXPECT_TRUE(visible(page.TimeLimitModeCombo()));
    EXPECT_EQ(page.TimeLimitModeCombo().GetCurSel(), 1);
    EXPECT_EQ(page.TimeLimitModeCombo().GetLBText(1), "手动关闭");
    // The page and the tabs stay: Enter and Escape moved nothing.
    EXPECT_TRUE(visible(IDC_MEET_MODE_TAB));
    EXPECT_TRUE(boxes().empty());
    (void)dlg;
}

TEST_F(SettingsPagesTest, ReportModeShowsNoDelegateLimits) {
    SetMeetingWord(kMode0 + 10, 300);
    openSettings();
    CMeetModeSetDlg& page = modePage();
    page.SelectModeTab(0, true);
    EXPECT_FALSE(item(page, 2568).IsWindowEnabled());
    EXPECT_EQ(item(page, 2568).GetWindowText(), "始终允许");
    EXPECT_EQ(GetMeetingWord(kMode0 + 10), 300);  // the record keeps its time
    EXPECT_FALSE(visible(page.TimeLimitModeCombo()));
    EXPECT_FALSE(item(page, 2556).IsWindowEnabled());
    picture(dlg->SettingsPage(), "meet_mode_settings_mode0.png");

    SetMeetingByte(kMode3 + 2, 4);
    SetMeetingWord(kMode3 + 10, 240);
    page.SelectModeTab(3, true);
    picture(dlg->SettingsPage(), "meet_mode_settings_mode3.png");
}

// The colour combo box colours its open list as its face, not in the system's grey
// (rendered with the list open to meet_mode_ducking_list_open.png).
TEST_F(SettingsPagesTest, AnOpenDuckingListHasTheBoxColours) {
    openSettings();
    CMeetModeSetDlg& page = modePage();
    page.SelectModeTab(3, true);
    auto* box = qobject_cast<QComboBox*>(widgetOf(page.DuckingCombo(0)));
    ASSERT_TRUE(box);
    box->showPopup();
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(apptest::pumpUntil([&] { return view->isVisible(); }));
    pump();
    const int other = box->currentIndex() == 0 ? 1 : 0;
    const QRect row = view->visualRect(box->model()->index(other, 0));
    const QImage list = view->viewport()->grab().toImage();
    EXPECT_EQ(QColor(list.pixel(row.right() - 2, row.center().y())), QColor(182, 205, 250));
    CWnd& settings = dlg->SettingsPage();
    QImage shot = renderWindowImage(&settings);
    QPainter paint(&shot);
    paint.drawPixmap(widgetOf(settings)->mapFromGlobal(view->window()->mapToGlobal(QPoint(0, 0))),
                     view->window()->grab());
    paint.end();
    shot.save(QStringLiteral(ZQ_TEST_OUTPUT_DIR "/meet_mode_ducking_list_open.png"));
    box->hidePopup();
    pump();
}

TEST_F(SettingsPagesTest, DuckingCombosMapStoredValues) {
    openSettings();
    CMeetModeSetDlg& page = modePage();
    const int record = 8 + 14 * page.GetShownMode();
    const struct {
        BYTE stored;
        int selection;
    } cases[] = {{9, 0}, {6, 1}, {3, 2}, {0, 3}, {5, 2}, {10, 0}, {12, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stored));
        for (int f = 3; f <= 5; ++f) SetMeetingByte(record + f, c.stored);
        page.RefreshModeControls();
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(page.DuckingCombo(row).GetCurSel(), c.selection);
    }
    // Choosing writes 9 - 3 x the index, into the shown mode's record only.
    const BYTE written[4] = {9, 6, 3, 0};
    for (int sel = 0; sel < 4; ++sel) {
        for (int row = 0; row < 3; ++row) {
            selectIn(page, page.DuckingCombo(row), sel);
            EXPECT_EQ(GetMeetingByte(record + 3 + row), written[sel]);
        }
    }
    selectIn(page, page.TimeLimitModeCombo(), 2);
    EXPECT_EQ(GetMeetingByte(record + 12), 2);
    EXPECT_EQ(GetMeetingByte(8 + 14 * 4 + 3), 9);  // another mode untouched
}

TEST_F(SettingsPagesTest, TypedValuesAreCommittedByEnter) {
    SetMeetingByte(mb::kCurrentMode, 1);
    TestMainDlg& dlg = openSettings();
    CMeetModeSetDlg& page = modePage();
    const int record = 8 + 14 * 1;
    // 100 s is read in steps of 30: 90 s.
    typeAndEnter(item(page, 2568), "100");
    EXPECT_EQ(GetMeetingWord(record + 10), 90);
    EXPECT_EQ(item(page, 2568).GetWindowText(), "90");
    // Never below 30 s, never above 900 s.
    typeAndEnter(item(page, 2568), "10");
    EXPECT_EQ(GetMeetingWord(record + 10), 30);
    typeAndEnter(item(page, 2568), "5000");
    EXPECT_EQ(GetMeetingWord(record + 10), 900);
    // Attendees 0..96, delegates at once 1..96.
    typeAndEnter(item(page, 2577), "120");
    EXPECT_EQ(GetMeetingByte(mb::kAttendance), 96);
    typeAndEnter(item(page, 2577), "0");
    EXPECT_EQ(GetMeetingByte(mb::kAttendance), 0);
    typeAndEnter(item(page, 2556), "7");
    EXPECT_EQ(GetMeetingByte(record + 2), 7);
    // The spin of the attendees steps too.
    page.AttendeesSpin().SetPos(12);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(2576, 0), 0);
    EXPECT_EQ(GetMeetingByte(mb::kAttendance), 12);
    // Enter and Escape hid nothing.
    QTest::keyClick(widgetOf(item(page, 2568)), Qt::Key_Escape);
    pump();
    EXPECT_TRUE(visible(page));
    EXPECT_TRUE(visible(dlg.SettingsPage()));
    EXPECT_TRUE(dlg.IsWindowVisible());
}

TEST_F(SettingsPagesTest, ModeOutsideTheFiveLeavesThePageAsItWas) {
    SetMeetingByte(mb::kCurrentMode, 2);
    openSettings();
    CMeetModeSetDlg& page = modePage();
    ASSERT_EQ(page.GetShownMode(), 2);
    SetMeetingByteFromDevice(mb::kCurrentMode, 7);
    SetMeetingByte(mb::kAttendance, 33);
    page.Refresh();
    EXPECT_EQ(page.GetShownMode(), 2);
    EXPECT_EQ(page.Tab(2).GetCheck(), 1);
    EXPECT_EQ(GetMeetingByte(mb::kCurrentMode), 7);
    EXPECT_EQ(page.AttendeesSpin().GetPos(), 33);  // the attendees are no mode's
    page.SelectModeTab(5, true);
    page.SelectModeTab(-1, true);
    EXPECT_EQ(GetMeetingByte(mb::kCurrentMode), 7);
    EXPECT_EQ(page.GetShownMode(), 2);
}

TEST_F(SettingsPagesTest, MicIdPasswordStates) {
    TestMainDlg& dlg = openSettings();
    CMICIDSetModifyPWDlg& page = micIdPage();
    CWnd& first = item(page, 1005);
    CWnd& second = item(page, 1006);
    const auto shown = [&](std::initializer_list<UINT> ids) {
        std::string s;
        for (UINT id : {1005u, 1006u, 1000u, 1004u, 1007u, 1009u, 1008u, 1010u})
            if (item(page, id).IsWindowVisible()) s += std::to_string(id) + " ";
        std::string want;
        for (UINT id : ids) want += std::to_string(id) + " ";
        return s == want ? std::string("ok") : s;
    };
    // Masked entries.
    for (CWnd* e : {&first, &second}) {
        EXPECT_NE(e->GetStyle() & ES_PASSWORD, 0u);
        auto* line = qobject_cast<QLineEdit*>(widgetOf(*e));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->echoMode(), QLineEdit::Password);
    }

    // Button 1004 of the conference window: enter the password.
    apptest::pressButton(dlg, IDC_MEET_MICID_TAB);
    pump();
    EXPECT_EQ(MicIdPageState, 2);
    EXPECT_TRUE(visible(page));
    EXPECT_FALSE(visible(modePage()));
    EXPECT_EQ(shown({1005, 1000, 1004}), "ok");
    picture(dlg.SettingsPage(), "meet_micid_state2.png");

    // Enter in the edit is not OK.
    typeInto(first, DefaultPassword);
    QTest::keyClick(widgetOf(first), Qt::Key_Return);
    pump();
    EXPECT_EQ(MicIdPageState, 2);
    EXPECT_TRUE(visible(page));

    // A wrong password: the box, nothing else.
    first.SetWindowText("");
    typeInto(first, "123456");
    clickIn(page, 1000);
    EXPECT_EQ(boxes(), std::vector<std::string>{"输入密码错误！"});
    EXPECT_EQ(MicIdPageState, 2);
    EXPECT_EQ(GetMeetingByte(mb::kMicIdMode), 0);

    // The right one: setting mode on (sent), state 5.
    first.SetWindowText("");
    typeInto(first, DefaultPassword);
    clickIn(page, 1000);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(MicIdPageState, 5);
    EXPECT_EQ(GetMeetingByte(mb::kMicIdMode), 1);
    EXPECT_EQ(mirrorByte(mb::kMicIdMode), 0);
    EXPECT_EQ(shown({1007, 1009}), "ok");
    picture(dlg.SettingsPage(), "meet_micid_state5.png");

    // Change: both edits; the first alone is "密码错误！", none is "密码输入错误！".
    clickIn(page, 1007);
    EXPECT_EQ(MicIdPageState, 1);
    EXPECT_EQ(shown({1005, 1006, 1000, 1004}), "ok");
    picture(dlg.SettingsPage(), "meet_micid_state1.png");
    typeInto(first, "ab12");
    clickIn(page, 1000);
    EXPECT_EQ(boxes(), std::vector<std::string>{"密码错误！"});
    first.SetWindowText("");
    clickIn(page, 1000);
    EXPECT_EQ(boxes(), std::vector<std::string>{"密码输入错误！"});
    EXPECT_EQ(MicIdPageState, 1);
    // Cancel while changing: back to 5, setting mode still on, password unchanged.
    clickIn(page, 1004);
    EXPECT_EQ(MicIdPageState, 5);
    EXPECT_EQ(GetMeetingByte(mb::kMicIdMode), 1);
    EXPECT_TRUE(GetMeetingText(mb::kMicIdPassword, 6) == DefaultPassword);

    // A shorter new password, typed twice; at most six characters are taken.
    clickIn(page, 1007);
    typeInto(first, "ab12");
    typeInto(second, "ab12");
    clickIn(page, 1000);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(MicIdPageState, 5);
    EXPECT_TRUE(GetMeetingText(mb::kMicIdPassword, 6) == "ab12");
    BYTE raw[6];
    ReadMeetingBlock(mb::kMicIdPassword, 6, raw);
    EXPECT_EQ(raw[0], 'a');
    EXPECT_EQ(raw[3], '2');
    clickIn(page, 1007);
    typeInto(first, "abcdefgh");
    EXPECT_EQ(first.GetWindowTextLength(), 6);
    clickIn(page, 1004);

    // Save and return: setting mode off, home view.
    clickIn(page, 1009);
    EXPECT_EQ(GetMeetingByte(mb::kMicIdMode), 0);
    EXPECT_TRUE(visible(dlg.CurModePage()));
    EXPECT_FALSE(visible(dlg.SettingsPage()));

    // Later the short password opens the setting mode again.
    apptest::pressButton(dlg, IDC_MEET_SETTINGS);
    apptest::pressButton(dlg, IDC_MEET_MICID_TAB);
    pump();
    EXPECT_EQ(MicIdPageState, 2);
    EXPECT_EQ(first.GetWindowTextLength(), 0);
    typeInto(first, "ab12");
    clickIn(page, 1000);
    EXPECT_EQ(MicIdPageState, 5);
    EXPECT_EQ(GetMeetingByte(mb::kMicIdMode), 1);
    // The mode-settings tab ends it.
    apptest::pressButton(dlg, IDC_MEET_MODE_TAB);
    pump();
    EXPECT_EQ(GetMeetingByte(mb::kMicIdMode), 0);
    EXPECT_TRUE(visible(modePage()));

    // Cancel while entering: back to the mode settings, setting mode off.
    apptest::pressButton(dlg, IDC_MEET_MICID_TAB);
    pump();
    clickIn(page, 1004);
    EXPECT_EQ(MicIdPageState, 0);
    EXPECT_TRUE(visible(modePage()));
    EXPECT_FALSE(visible(page));
    EXPECT_EQ(dlg.Button(IDC_MEET_MODE_TAB).GetCheck(), 1);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SettingsPagesTest, AMicIdPasswordEndingInACutLeadByteIsNotOpenedByTheRest) {
    // Read as text the last byte would be dropped, and "12345" would open the setting mode.
    TestMainDlg& dlg = openSettings();
    CMICIDSetModifyPWDlg& page = micIdPage();
    const BYTE stored[6] = {0x31, 0x32, 0x33, 0x34, 0x35, 0x81};
    for (int i = 0; i < 6; ++i) SetMeetingByte(mb::kMicIdPassword + i, stored[i]);
    apptest::pressButton(dlg, IDC_MEET_MICID_TAB);
    pump();
    ASSERT_EQ(MicIdPageState, 2);
    typeInto(item(page, 1005), "12345");
    clickIn(page, 1000);
    EXPECT_EQ(boxes(), std::vector<std::string>{"输入密码错误！"});
    EXPECT_EQ(MicIdPageState, 2);
    EXPECT_EQ(GetMeetingByte(mb::kMicIdMode), 0);
}

// The sign-in-running and vote-running pages show their figures alike: each figure in the
// same font, and the same figure text drawn as tall and as wide on either page.
TEST_F(SettingsPagesTest, BothRunningPagesShowTheirFiguresInOneFont) {
    TestMainDlg& dlg = createWindow();
    CWnd& signIn = dlg.SignInRunningPage();
    CWnd& vote = dlg.VoteRunningPage();
    const UINT signInFigures[] = {IDC_SIGNIN_ING_EXPECTED, IDC_SIGNIN_ING_PRESENT,
                                  IDC_SIGNIN_ING_RATE};
    const UINT voteFigures[] = {IDC_VOTE_ING_AGREE, IDC_VOTE_ING_ABSTAIN, IDC_VOTE_ING_OPPOSE,
                                IDC_VOTE_ING_RATE};
    auto logFontOf = [](CWnd& page, UINT id) {
        LOGFONT lf{};
        CFont* f = page.GetDlgItem(static_cast<int>(id))->GetFont();
        EXPECT_NE(f, nullptr) << id;
        if (f) f->GetLogFont(&lf);
        return lf;
    };
    const LOGFONT first = logFontOf(signIn, signInFigures[0]);
    EXPECT_NE(first.lfHeight, 0);
    for (const auto& [page, ids] :
         {std::pair{&signIn, std::vector<UINT>(std::begin(signInFigures), std::end(signInFigures))},
          std::pair{&vote, std::vector<UINT>(std::begin(voteFigures), std::end(voteFigures))}}) {
        for (UINT id : ids) {
            SCOPED_TRACE(id);
            const LOGFONT lf = logFontOf(*page, id);
            EXPECT_EQ(lf.lfHeight, first.lfHeight);
            EXPECT_EQ(lf.lfWeight, first.lfWeight);
            EXPECT_STREQ(lf.lfFaceName, first.lfFaceName);
        }
    }
    // The same text on a figure of each page: its ink is as tall and as wide.
    auto inkOf = [](CWnd& page, UINT id) {
        CWnd* figure = page.GetDlgItem(static_cast<int>(id));
        figure->SetWindowText("87%");
        const QImage img = renderWindowImage(figure);
        QRect ink;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 100) ink |= QRect(x, y, 1, 1);
        return ink.size();
    };
    const QSize signInInk = inkOf(signIn, IDC_SIGNIN_ING_RATE);
    EXPECT_FALSE(signInInk.isEmpty());
    EXPECT_EQ(inkOf(vote, IDC_VOTE_ING_RATE), signInInk);
}

TEST_F(SettingsPagesTest, PicturesOfTheMeetingPages) {
    TestMainDlg& dlg = createWindow();
    SetMeetingByte(mb::kAttendance, 8);
    dlg.SignInPage().OnStart();
    pump();
    clickIn(dlg.HdmiPage(), 1105);
    applyStatus(dlg, {{3, 8}, {4, 7}});
    picture(dlg, "meet_main_signin_running.png");

    // The result windows at their size, with figures.
    dlg.SignInRunningPage().SetShowFromDevice(1);
    pump();
    applyStatus(dlg, {{3, 48}, {4, 45}});
    CRect client;
    dlg.SignInScreen().GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(1279, 706));
    picture(dlg.SignInScreen(), "meet_signin_result.png");
    dlg.SignInPage().OnStop();
    pump();

    dlg.VotePage().OnStart();
    pump();
    dlg.VoteRunningPage().SetShowFromDevice(1);
    pump();
    applyStatus(dlg, {{0, 36}, {1, 4}, {2, 5}, {4, 45}});
    dlg.VoteScreen().GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(1279, 706));
    picture(dlg.VoteScreen(), "meet_vote_result.png");
    picture(dlg, "meet_main_vote_running.png");
}

}  // namespace
