// Keys: Enter and Escape act only where the window lets the dialog handle them; Tab moves the
// focus; characters can be filtered; a focus change commits an edit before the click that
// caused it is handled.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <cctype>
#include <string>

#include "UiTestSupport.h"
#include "platform/res/DialogTemplate.h"
#include "platform/win/CButton.h"
#include "platform/win/CDialog.h"
#include "platform/win/CEdit.h"

namespace {

constexpr UINT kKeysTemplate = 59100;
constexpr UINT IDC_FIRST = 100, IDC_SECOND = 101, IDC_APPLY = 102;

std::string g_trace;

void registerTemplate() {
    RegisterDialogTemplate(
        {.id = kKeysTemplate,
         .caption = "keys",
         .style = WS_POPUP | WS_CAPTION | WS_SYSMENU,
         .cx = 240,
         .cy = 90,
         .units = DialogUnits::Pixels,
         .controls = {
             {IDC_FIRST, CtlClass::Edit, "", 10, 10, 100, 22, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
             {IDC_SECOND, CtlClass::Edit, "", 10, 40, 100, 22, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
             {IDC_APPLY, CtlClass::Button, "应用", 120, 10, 60, 24, WS_VISIBLE | WS_TABSTOP},
             {IDOK, CtlClass::Button, "确定", 120, 40, 60, 24,
              WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
             {IDCANCEL, CtlClass::Button, "取消", 185, 40, 50, 24, WS_VISIBLE | WS_TABSTOP},
         }});
}

// Records OnOK / OnCancel instead of ending.
class KeysDlg : public CDialog {
public:
    KeysDlg() : CDialog(kKeysTemplate) {}
    void OnOK() override { g_trace += 'O'; }
    void OnCancel() override { g_trace += 'C'; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == IDC_APPLY && HIWORD(wParam) == BN_CLICKED) {
            g_trace += 'B';
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_FIRST && HIWORD(wParam) == 0) {
            g_trace += 'N';
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
};

// Enter and Escape only move the focus to the dialog; the dialog manager never sees keys.
class FilteringDlg : public KeysDlg {
public:
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
            SetFocus();
        return CWnd::PreTranslateMessage(msg);
    }
};

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override {
        registerTemplate();
        g_trace.clear();
    }
};

TEST_F(Keyboard, EnterAndEscapeReachTheDialogByDefault) {
    KeysDlg dlg;
    ASSERT_TRUE(dlg.Create(kKeysTemplate));
    uitest::showAndActivate(&dlg);
    CWnd* first = dlg.GetDlgItem(IDC_FIRST);
    first->SetFocus();
    uitest::key(first, Qt::Key_Return);
    uitest::key(first, Qt::Key_Escape);
    EXPECT_EQ(g_trace, "OC");
    // Enter on a focused push button clicks that button instead of the default one.
    CWnd* apply = dlg.GetDlgItem(IDC_APPLY);
    apply->SetFocus();
    uitest::key(apply, Qt::Key_Return);
    EXPECT_EQ(g_trace, "OCB");
}

TEST_F(Keyboard, AFilteringWindowKeepsEnterAndEscapeFromClosingIt) {
    FilteringDlg dlg;
    ASSERT_TRUE(dlg.Create(kKeysTemplate));
    uitest::showAndActivate(&dlg);
    CWnd* first = dlg.GetDlgItem(IDC_FIRST);
    first->SetFocus();
    uitest::key(first, Qt::Key_Return);
    EXPECT_EQ(CWnd::GetFocus(), &dlg);
    first->SetFocus();
    uitest::key(first, Qt::Key_Escape);
    EXPECT_EQ(CWnd::GetFocus(), &dlg);
    first->SetFocus();
    uitest::key(first, Qt::Key_Tab);  // no dialog manager: Tab goes nowhere
    EXPECT_EQ(CWnd::GetFocus(), first);
    EXPECT_EQ(g_trace, "");
}

TEST_F(Keyboard, TabMovesThroughTheTabStops) {
    KeysDlg dlg;
    ASSERT_TRUE(dlg.Create(kKeysTemplate));
    uitest::showAndActivate(&dlg);
    CWnd* first = dlg.GetDlgItem(IDC_FIRST);
    first->SetFocus();
    uitest::key(first, Qt::Key_Tab);
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_SECOND));
    uitest::key(CWnd::GetFocus(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(CWnd::GetFocus(), first);
    uitest::key(first, Qt::Key_Tab, Qt::ShiftModifier);  // wraps to the last
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDCANCEL));
}

// Takes letters, digits and Backspace only.
class LettersEdit : public CEdit {
public:
    void OnChar(UINT ch, UINT repeat, UINT flags) override {
        if (ch == 8 || (ch < 128 && std::isalnum(static_cast<int>(ch))))
            CEdit::OnChar(ch, repeat, flags);
    }
};

TEST_F(Keyboard, CharactersCanBeFilteredBeforeTheEditSeesThem) {
    KeysDlg dlg;
    ASSERT_TRUE(dlg.Create(kKeysTemplate));
    LettersEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(IDC_FIRST, &dlg));
    uitest::showAndActivate(&dlg);
    edit.SetFocus();
    uitest::type(&edit, "a1 b-2.");
    EXPECT_EQ(edit.GetWindowText(), "a1b2");
    uitest::key(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.GetWindowText(), "a1b");
    EXPECT_TRUE(edit.GetModify());
    edit.SetWindowText("xyz");  // text set by the program is not filtered and not "modified"
    EXPECT_EQ(edit.GetWindowText(), "xyz");
    EXPECT_FALSE(edit.GetModify());
}

// Commits on losing the focus and tells its parent, as a numeric field does.
class CommittingEdit : public CEdit {
public:
    void OnKillFocus(CWnd* newWnd) override {
        CEdit::OnKillFocus(newWnd);
        g_trace += 'K';
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), 0);
    }
};

TEST_F(Keyboard, FocusChangeCommitsBeforeTheClickIsHandled) {
    KeysDlg dlg;
    ASSERT_TRUE(dlg.Create(kKeysTemplate));
    CommittingEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(IDC_FIRST, &dlg));
    uitest::showAndActivate(&dlg);
    edit.SetFocus();
    uitest::type(&edit, "12");
    uitest::click(dlg.GetDlgItem(IDC_APPLY));
    EXPECT_EQ(g_trace, "KNB");
}

}  // namespace
