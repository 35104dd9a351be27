// The numeric field and its spin as their parents rely on them: typed text commits when the
// field loses the focus (also through Enter moving the focus), stepping reports at once from
// the keyboard and at most once per repeat tick while an arrow is held.
#include <gtest/gtest.h>

#include <vector>

#include "ControlsTestSupport.h"
#include "controls/CNumEdit.h"
#include "controls/CNumSpin.h"
#include "model/GlobalDef.h"
#include "platform/sys/MessageBox.h"

namespace {

using namespace ctltest;

constexpr UINT IDD_NUM = 62100;
constexpr UINT IDC_VALUE = 1200, IDC_VALUE_SPIN = 1201, IDC_OTHER = 1202;

void registerTemplate() {
    RegisterDialogTemplate(
        {.id = IDD_NUM,
         .caption = "numbers",
         .style = WS_POPUP | WS_CAPTION,
         .cx = 260,
         .cy = 100,
         .units = DialogUnits::Pixels,
         .controls = {
             {IDC_VALUE, CtlClass::Edit, "", 10, 10, 80, 22, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
             {IDC_VALUE_SPIN, CtlClass::Spin, "", 90, 10, 16, 22, WS_VISIBLE | UDS_ARROWKEYS},
             {IDC_OTHER, CtlClass::Edit, "", 10, 50, 80, 22, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
             {IDOK, CtlClass::Button, "确定", 150, 10, 60, 24,
              WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
             {IDCANCEL, CtlClass::Button, "取消", 150, 50, 60, 24, WS_VISIBLE | WS_TABSTOP},
         }});
}

// As the pages do: Enter and Escape only take the focus to the window.
class PageDlg : public HostDlg {
public:
    PageDlg() : HostDlg(IDD_NUM) {}
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
            SetFocus();
            return TRUE;
        }
        return CWnd::PreTranslateMessage(msg);
    }
};

class NumEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTemplate();
        MessageBoxLog::Take();
        ASSERT_TRUE(dlg.Create(IDD_NUM));
        ASSERT_TRUE(edit.SubclassDlgItem(IDC_VALUE, &dlg));
        ASSERT_TRUE(spin.SubclassDlgItem(IDC_VALUE_SPIN, &dlg));
        // The dialogs' set-up order; an input threshold: -80.0 to 20.0 dB.
        spin.SetBuddy(&edit);
        edit.SetStep(0.1);
        edit.SetOffset(80.0);
        edit.SetUnit("dB");
        edit.SetType(NUM_EDIT_SCALED_UNIT);
        spin.SetRange(0, 1000);
        edit.SetLimitText(8);
        spin.SetPos(800);
        spin.SetRepeatPeriod(3600 * 1000);  // the test ticks the timer itself
        showAndActivate(&dlg);
        other = dlg.GetDlgItem(IDC_OTHER);
    }
    void typeInto(const char* text) {
        edit.SetFocus();
        edit.SetSel(0, -1);
        type(&edit, text);
    }
    // A step of the up-down control, as its own repeat sends it.
    void step(int delta) {
        NMUPDOWN nm;
        nm.hdr.hwndFrom = spin.GetSafeHwnd();
        nm.hdr.idFrom = IDC_VALUE_SPIN;
        nm.hdr.code = UDN_DELTAPOS;
        nm.iDelta = delta;
        dlg.SendMessage(WM_NOTIFY, IDC_VALUE_SPIN, reinterpret_cast<LPARAM>(&nm));
    }
    QPoint upArrow() { return QPoint(8, 4); }

    PageDlg dlg;
    CNumEdit edit;
    CNumSpin spin;
    CWnd* other = nullptr;
    const std::string kEditNotice = "C1200:0";
    const std::string kSpinNotice = "C1201:0";
};

TEST_F(NumEditTest, ShowsTheIndexByItsType) {
    EXPECT_STREQ(edit.GetWindowText(), "0.0dB");
    spin.SetPos(5000);  // clamped to the range
    EXPECT_STREQ(edit.GetWindowText(), "20.0dB");
    EXPECT_EQ(spin.GetPos(), 1000);
    edit.SetIndex(-4);  // outside: ignored
    EXPECT_EQ(edit.GetIndex(), 1000);
    EXPECT_TRUE(dlg.log.empty());  // programmatic changes are not reported
}

TEST_F(NumEditTest, FocusLossCommitsTypedText) {
    typeInto("-3.2");
    EXPECT_TRUE(edit.IsModified());
    EXPECT_TRUE(dlg.log.empty());
    other->SetFocus();
    EXPECT_EQ(dlg.joined(), kEditNotice);
    EXPECT_STREQ(edit.GetWindowText(), "-3.2dB");
    EXPECT_EQ(spin.GetPos(), 768);
    EXPECT_FALSE(edit.IsModified());
}

TEST_F(NumEditTest, EnterCommitsWithoutTheDialogButtons) {
    typeInto("25");
    key(&edit, Qt::Key_Return);
    EXPECT_EQ(dlg.joined(), kEditNotice);
    EXPECT_STREQ(edit.GetWindowText(), "20.0dB");
    EXPECT_EQ(spin.GetPos(), 1000);
    typeInto("abc");
    key(&edit, Qt::Key_Escape);
    EXPECT_EQ(dlg.joined(), kEditNotice + " " + kEditNotice);
    EXPECT_STREQ(edit.GetWindowText(), "0.0dB");  // unreadable text reads as 0
    EXPECT_EQ(spin.GetPos(), 800);
}

TEST_F(NumEditTest, LeavingUntouchedReportsNothing) {
    edit.SetFocus();
    other->SetFocus();
    EXPECT_TRUE(dlg.log.empty());
    EXPECT_STREQ(edit.GetWindowText(), "0.0dB");
}

// Until the parent reads the value, every focus loss reports again.
TEST_F(NumEditTest, UnreadEditReportsAgain) {
    typeInto("1");
    other->SetFocus();
    edit.SetFocus();
    other->SetFocus();
    EXPECT_EQ(dlg.count(kEditNotice), 2);
    EXPECT_EQ(spin.GetPos(), 810);
    edit.SetFocus();
    other->SetFocus();
    EXPECT_EQ(dlg.count(kEditNotice), 2);
}

TEST_F(NumEditTest, RatioKeepsTypedText) {
    edit.SetType(NUM_EDIT_RATIO);
    spin.SetRange(1, 191);
    spin.SetPos(16);
    EXPECT_STREQ(edit.GetWindowText(), "1:2.5");
    typeInto("7");
    other->SetFocus();
    EXPECT_TRUE(dlg.log.empty());
    EXPECT_STREQ(edit.GetWindowText(), "7");
    EXPECT_EQ(spin.GetPos(), 16);
    edit.Refresh();
    EXPECT_STREQ(edit.GetWindowText(), "1:2.5");
}

TEST_F(NumEditTest, ArrowKeysStepAndReportAtOnce) {
    edit.SetFocus();
    key(&edit, Qt::Key_Up);
    EXPECT_EQ(dlg.joined(), kSpinNotice);
    EXPECT_STREQ(edit.GetWindowText(), "0.1dB");
    EXPECT_EQ(spin.GetPos(), 801);
    key(&edit, Qt::Key_Down);
    key(&edit, Qt::Key_Down);
    EXPECT_EQ(spin.GetPos(), 799);
    // At a limit a key still reports.
    spin.SetPos(1000);
    dlg.log.clear();
    key(&edit, Qt::Key_Up);
    EXPECT_EQ(dlg.joined(), kSpinNotice);
    EXPECT_EQ(spin.GetPos(), 1000);
}

// A typed text is read before stepping from it.
TEST_F(NumEditTest, StepStartsFromTypedText) {
    typeInto("-3.2");
    key(&edit, Qt::Key_Up);
    EXPECT_EQ(spin.GetPos(), 769);
    EXPECT_STREQ(edit.GetWindowText(), "-3.1dB");
}

TEST_F(NumEditTest, HeldArrowReportsOncePerTickAndAtRelease) {
    press(&spin, upArrow());  // the press steps once and gives the edit the focus
    EXPECT_EQ(CWnd::GetFocus(), &edit);
    EXPECT_EQ(spin.GetPos(), 801);
    step(+1);
    step(+1);
    EXPECT_TRUE(dlg.log.empty());
    spin.SendMessage(WM_TIMER, CNumSpin::kRepeatTimer);
    EXPECT_EQ(dlg.joined(), kSpinNotice);
    spin.SendMessage(WM_TIMER, CNumSpin::kRepeatTimer);  // nothing new
    EXPECT_EQ(dlg.count(kSpinNotice), 1);
    step(+1);
    release(&spin, upArrow());
    EXPECT_EQ(dlg.count(kSpinNotice), 2);
    EXPECT_EQ(spin.GetPos(), 804);
    EXPECT_STREQ(edit.GetWindowText(), "0.4dB");
}

TEST_F(NumEditTest, HeldArrowAtALimitReportsNothing) {
    spin.SetPos(1000);
    press(&spin, upArrow());
    step(+1);
    spin.SendMessage(WM_TIMER, CNumSpin::kRepeatTimer);
    release(&spin, upArrow());
    EXPECT_TRUE(dlg.log.empty());
    EXPECT_EQ(spin.GetPos(), 1000);
}

TEST_F(NumEditTest, StepWithoutFocusChangesNothing) {
    other->SetFocus();
    step(+1);
    EXPECT_TRUE(dlg.log.empty());
    EXPECT_EQ(spin.GetPos(), 800);
    EXPECT_STREQ(edit.GetWindowText(), "0.0dB");
}

TEST_F(NumEditTest, Locked) {
    spin.SetLocked(TRUE);
    EXPECT_STREQ(edit.GetWindowText(), "锁定");
    EXPECT_FALSE(edit.IsWindowEnabled());
    EXPECT_FALSE(spin.IsWindowEnabled());
    spin.SetLocked(FALSE);
    EXPECT_STREQ(edit.GetWindowText(), "0.0dB");
    EXPECT_TRUE(edit.IsWindowEnabled());
    EXPECT_TRUE(spin.IsWindowEnabled());
}

TEST_F(NumEditTest, FrequencyTable) {
    edit.SetType(NUM_EDIT_TABLE);
    spin.SetRange(0, kMaxFrequencyIndex);
    edit.SetTable(FrequencyGrid.data());
    spin.SetPos(136);
    EXPECT_STREQ(edit.GetWindowText(), "1000.0");
    typeInto("1014");
    other->SetFocus();
    EXPECT_EQ(spin.GetPos(), 136);
    typeInto("99999");
    other->SetFocus();
    EXPECT_EQ(spin.GetPos(), 240);
    EXPECT_STREQ(edit.GetWindowText(), "20000.0");
    EXPECT_TRUE(MessageBoxLog::Take().empty());
}

// A lookup that reaches no entry says so and gives -1; the field keeps its index.
TEST_F(NumEditTest, FailedLookupIsReported) {
    std::vector<double> values(kNumEditTableSize);
    for (int i = 0; i < kNumEditTableSize; ++i) values[i] = i;
    edit.SetType(NUM_EDIT_TABLE);
    spin.SetRange(0, 10);
    edit.SetTable(values.data());
    spin.SetPos(4);
    EXPECT_EQ(edit.FindNearestTableIndex(50.0), -1);
    const auto boxes = MessageBoxLog::Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_STREQ(boxes[0].text, "错误的Freq值");
    EXPECT_EQ(spin.GetPos(), 4);
}

// A range beyond the table copies and reads no more than the table holds.
TEST_F(NumEditTest, TableNeverOverruns) {
    std::vector<double> values(kNumEditTableSize);
    for (int i = 0; i < kNumEditTableSize; ++i) values[i] = 10.0 * i;
    edit.SetType(NUM_EDIT_TABLE);
    spin.SetRange(0, 2000);
    edit.SetTable(values.data());
    spin.SetPos(399);
    EXPECT_STREQ(edit.GetWindowText(), "3990.0");
    spin.SetPos(1500);
    EXPECT_STREQ(edit.GetWindowText(), "");
    typeInto("3700");
    other->SetFocus();
    EXPECT_EQ(spin.GetPos(), 360);  // the lookup walks no further
}

}  // namespace
