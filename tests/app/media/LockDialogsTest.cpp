// The lock-password prompt and the lock settings, run modally and driven by clicks and keys:
// the password rules, the items stored or not, the edits masked, and what the volume page
// makes of "全选" then "锁定". Rendered to lock_password.png and lock_settings.png.
//
// Passwords are compared without printing them: no password reaches the test output.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "MediaTestSupport.h"
#include "app/CMeetVolControlDlg.h"
#include "app/Lock_In_PW_Dlg.h"
#include "app/Meet_Main_Lock_Dlg.h"
#include "model/Globals.h"

namespace {

using namespace mediatest;
using ctltest::pump;
using ctltest::runModal;

// A made-up new password for the tests.
constexpr char kNewPassword[] = "Zq4760";

void clickItem(CWnd* dlg, UINT id) {
    ctltest::click(dlg->GetDlgItem(static_cast<int>(id)));
    pump();
}

void typeInto(CWnd* edit, const char* text) {
    edit->SetFocus();
    ctltest::type(edit, text);
    pump();
}

bool masked(CWnd* edit) {
    auto* line = qobject_cast<QLineEdit*>(ctltest::widgetOf(edit));
    return line && line->echoMode() == QLineEdit::Password;
}

bool lockPasswordIs(const char* password) {
    return GetMeetingText(mb::kLockPassword, kMeetingPasswordWidth) == CString(password);
}

std::vector<BYTE> lockItems() {
    std::vector<BYTE> items;
    for (int i = 0; i < 16; ++i) items.push_back(GetMeetingByte(mb::kLockItems + i));
    return items;
}

using LockDialogsTest = MediaTest;

TEST_F(LockDialogsTest, TheDefaultPasswordOpensTheLockSettings) {
    Lock_In_PW_Dlg dlg;
    const INT_PTR result = runModal(dlg, [&] {
        EXPECT_TRUE(masked(&dlg.PasswordEdit()));
        EXPECT_EQ(dlg.GetWindowText().str(), "请输入锁定密码：");
        typeInto(&dlg.PasswordEdit(), DefaultPassword);
        clickItem(&dlg, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(messages().empty());
}

TEST_F(LockDialogsTest, AWrongPasswordIsRefusedUntilCancelled) {
    Lock_In_PW_Dlg dlg;
    std::vector<std::string> shown;
    const INT_PTR result = runModal(dlg, [&] {
        // Five characters: the stored password has six. Then a case difference.
        for (const char* wrong : {"48091", "48091A"}) {
            typeInto(&dlg.PasswordEdit(), wrong);
            clickItem(&dlg, IDOK);
            EXPECT_EQ(dlg.PasswordEdit().GetWindowText().str(), "");  // emptied
            EXPECT_EQ(CWnd::GetFocus(), &dlg.PasswordEdit());
        }
        // Six characters at most go in.
        typeInto(&dlg.PasswordEdit(), "1234567");
        EXPECT_EQ(dlg.PasswordEdit().GetWindowText().GetLength(), 6);
        render(&dlg, "lock_password.png");
        shown = messages();
        clickItem(&dlg, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(shown, (std::vector<std::string>{"输入密码错误！", "输入密码错误！"}));
}

TEST_F(LockDialogsTest, APasswordEndingInACutLeadByteIsNotOpenedByTheRest) {
    // Read as text the last byte would be dropped, and "12345" would open the settings.
    const BYTE stored[6] = {0x31, 0x32, 0x33, 0x34, 0x35, 0x81};
    for (int i = 0; i < 6; ++i) SetMeetingByte(mb::kLockPassword + i, stored[i]);
    Lock_In_PW_Dlg dlg;
    std::vector<std::string> shown;
    const INT_PTR result = runModal(dlg, [&] {
        typeInto(&dlg.PasswordEdit(), "12345");
        clickItem(&dlg, IDOK);
        shown = messages();
        clickItem(&dlg, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(shown, (std::vector<std::string>{"输入密码错误！"}));
}

TEST_F(LockDialogsTest, EscapeAndTheCloseBoxCancel) {
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "close box");
        Lock_In_PW_Dlg dlg;
        const INT_PTR result = runModal(dlg, [&] {
            typeInto(&dlg.PasswordEdit(), DefaultPassword);
            if (escape)
                ctltest::key(&dlg.PasswordEdit(), Qt::Key_Escape);
            else
                dlg.SendMessage(WM_CLOSE);
        });
        EXPECT_EQ(result, IDCANCEL);
    }
    // Enter in the edit is OK: the password is checked.
    Lock_In_PW_Dlg dlg;
    EXPECT_EQ(runModal(dlg,
                       [&] {
                           typeInto(&dlg.PasswordEdit(), DefaultPassword);
                           ctltest::key(&dlg.PasswordEdit(), Qt::Key_Return);
                       }),
              IDOK);
}

TEST_F(LockDialogsTest, TheBoxesShowTheItemsAndSelectAllStoresNothingUntilLocked) {
    SetMeetingByte(mb::kLockItems + 2, 1);
    SetMeetingByte(mb::kLockItems + 13, 1);
    const std::vector<BYTE> before = lockItems();
    Meet_Main_Lock_Dlg cancelled;
    const INT_PTR first = runModal(cancelled, [&] {
        EXPECT_EQ(cancelled.GetWindowText().str(), "锁定");
        for (int i = 0; i < 16; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(cancelled.GetDlgItem(2910 + i)->GetWindowText(), LockItemNames[i]);
            EXPECT_EQ(cancelled.IsDlgButtonChecked(2910 + i), (i == 2 || i == 13) ? 1u : 0u);
        }
        EXPECT_TRUE(masked(&cancelled.NewPasswordEdit()));
        EXPECT_TRUE(masked(&cancelled.ConfirmEdit()));
        render(&cancelled, "lock_settings.png");
        clickItem(&cancelled, IDC_LOCK_SELECT_ALL);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(cancelled.IsDlgButtonChecked(2910 + i), 1u);
        EXPECT_EQ(lockItems(), before);
        clickItem(&cancelled, IDCANCEL);
    });
    EXPECT_EQ(first, IDCANCEL);
    EXPECT_EQ(lockItems(), before);

    Meet_Main_Lock_Dlg locked;
    const INT_PTR second = runModal(locked, [&] {
        // Enter with no button focused ends nothing.
        ctltest::key(&locked, Qt::Key_Return);
        pump();
        EXPECT_TRUE(locked.IsWindowVisible());
        clickItem(&locked, IDC_LOCK_SELECT_ALL);
        clickItem(&locked, IDC_LOCK_APPLY);
    });
    EXPECT_EQ(second, IDOK);
    EXPECT_EQ(lockItems(), std::vector<BYTE>(16, 1));
    EXPECT_TRUE(messages().empty());

    // The volume page then shows "锁定" in every row and no fader.
    StandInParent parent;
    CMeetVolControlDlg volume;
    hostPage(parent, volume, 5, 501);
    volume.ApplyLockFlags();
    for (int row = 0; row < kVolumeRowCount; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(volume.Edit(row).GetWindowText().str(), "锁定");
        EXPECT_FALSE(volume.Fader(row).IsWindowVisible());
    }
}

TEST_F(LockDialogsTest, ANewPasswordMustBeConfirmedAndSixLettersOrDigits) {
    Meet_Main_Lock_Dlg dlg;
    std::vector<std::string> shown;
    const INT_PTR result = runModal(dlg, [&] {
        CEnglishEdit& n = dlg.NewPasswordEdit();
        CEnglishEdit& c = dlg.ConfirmEdit();
        // Two empty fields.
        clickItem(&dlg, IDC_LOCK_CHANGE);
        // Different texts: both emptied, the focus back on the first.
        typeInto(&n, kNewPassword);
        typeInto(&c, "Zq4761");
        clickItem(&dlg, IDC_LOCK_CHANGE);
        EXPECT_EQ(n.GetWindowText().str(), "");
        EXPECT_EQ(c.GetWindowText().str(), "");
        EXPECT_EQ(CWnd::GetFocus(), &n);
        // Five characters twice.
        typeInto(&n, "Zq476");
        typeInto(&c, "Zq476");
        clickItem(&dlg, IDC_LOCK_CHANGE);
        EXPECT_TRUE(lockPasswordIs(DefaultPassword));
        shown = messages();
        // Six: stored at once, no message, the dialog stays with its texts.
        typeInto(&n, kNewPassword);
        typeInto(&c, kNewPassword);
        clickItem(&dlg, IDC_LOCK_CHANGE);
        EXPECT_TRUE(lockPasswordIs(kNewPassword));
        EXPECT_TRUE(dlg.IsWindowVisible());
        EXPECT_EQ(n.GetWindowText().GetLength(), 6);
        EXPECT_TRUE(messages().empty());
        clickItem(&dlg, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(shown,
              (std::vector<std::string>{"密码长度错误，请重新设置！", "密码设置错误，请重新设置！",
                                        "密码长度错误，请重新设置！"}));
    // Cancelled: the new password is in force, the items are unchanged.
    EXPECT_TRUE(lockPasswordIs(kNewPassword));
    EXPECT_EQ(lockItems(), std::vector<BYTE>(16, 0));

    // The new password opens the prompt now; the old one no longer does.
    Lock_In_PW_Dlg prompt;
    EXPECT_EQ(runModal(prompt,
                       [&] {
                           typeInto(&prompt.PasswordEdit(), DefaultPassword);
                           clickItem(&prompt, IDOK);
                           typeInto(&prompt.PasswordEdit(), kNewPassword);
                           clickItem(&prompt, IDOK);
                       }),
              IDOK);
    EXPECT_EQ(messages(), std::vector<std::string>{"输入密码错误！"});
}

}  // namespace
