// The system menu of a top-level window: its standard entries, the program's own entries, the
// menu shown as the window's context menu and WM_SYSCOMMAND with its default handling.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/res/DialogTemplate.h"
#include "platform/win/CDialog.h"
#include "platform/win/CMenu.h"

namespace {

constexpr UINT kTemplate = 59700;
constexpr UINT kChildTemplate = 59701;
constexpr UINT kAbout = 0x0010;

void registerTemplates() {
    RegisterDialogTemplate(
        {.id = kTemplate,
         .caption = "menu",
         .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
         .cx = 300,
         .cy = 120,
         .units = DialogUnits::Pixels,
         .controls = {{1, CtlClass::Button, "b", 10, 10, 80, 24, WS_VISIBLE}}});
    RegisterDialogTemplate({.id = kChildTemplate,
                            .caption = "page",
                            .style = WS_CHILD | WS_SYSMENU,
                            .cx = 100,
                            .cy = 60,
                            .units = DialogUnits::Pixels,
                            .controls = {}});
}

// Records the system commands that reach it; the About entry is its own.
class MenuDlg : public CDialog {
public:
    MenuDlg() : CDialog(kTemplate) {}
    std::vector<UINT> commands;
    void OnSysCommand(UINT id, LPARAM lParam) override {
        commands.push_back(id);
        if ((id & 0xFFF0) != kAbout) CDialog::OnSysCommand(id, lParam);
    }
};

std::vector<std::string> entries(const CMenu& menu) {
    std::vector<std::string> out;
    for (const CMenu::Item& i : menu.Items())
        out.push_back(i.flags & MF_SEPARATOR ? "-" : i.text.str());
    return out;
}

// Opens the context menu of a window at a point, and picks the entry with this text once it
// shows (none: closes it). Returns the entries shown, empty when no menu showed.
std::vector<std::string> pickFromContextMenu(CWnd* wnd, const QString& text,
                                             QPoint at = QPoint(150, 80)) {
    std::vector<std::string> seen;
    QTimer picker;
    picker.setSingleShot(true);
    QObject::connect(&picker, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        QAction* pick = nullptr;
        for (QAction* a : menu->actions()) {
            seen.push_back(a->isSeparator() ? "-" : a->text().toStdString());
            if (!text.isEmpty() && a->text() == text) pick = a;
        }
        if (!pick) {
            menu->close();
            return;
        }
        // As the operator would: the entry highlighted, then Enter.
        menu->setActiveAction(pick);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    picker.start(0);
    QWidget* w = uitest::widgetOf(wnd);
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &e);
    picker.stop();  // no menu showed: nothing to pick
    return seen;
}

class SystemMenu : public ::testing::Test {
protected:
    void SetUp() override {
        registerTemplates();
        ASSERT_TRUE(dlg.Create(kTemplate));
        dlg.ShowWindow(SW_SHOW);
        uitest::pumpUntil([this] { return dlg.IsWindowVisible(); });
    }
    MenuDlg dlg;
};

TEST_F(SystemMenu, StandardEntriesThenTheProgramsOwn) {
    CMenu* menu = dlg.GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(dlg.GetSystemMenu(FALSE), menu);  // made once
    EXPECT_EQ(entries(*menu),
              (std::vector<std::string>{"还原(&R)", "最小化(&N)", "最大化(&X)", "-", "关闭(&C)"}));
    EXPECT_TRUE(menu->AppendMenu(MF_SEPARATOR));
    EXPECT_TRUE(menu->AppendMenu(MF_STRING, kAbout, "关于 X(&A)..."));
    EXPECT_FALSE(menu->AppendMenu(MF_STRING, 0x20, ""));  // an entry needs a text
    EXPECT_EQ(menu->GetMenuItemCount(), 7u);
    EXPECT_EQ(menu->GetMenuItemID(5), 0u);
    EXPECT_EQ(menu->GetMenuItemID(6), kAbout);
    EXPECT_EQ(menu->GetMenuItemID(7), static_cast<UINT>(-1));
    CString s;
    EXPECT_EQ(menu->GetMenuString(kAbout, s, MF_BYCOMMAND), 15);  // bytes
    EXPECT_EQ(s, "关于 X(&A)...");
    EXPECT_EQ(menu->GetMenuString(4, s, MF_BYPOSITION), 10);
    EXPECT_EQ(s, "关闭(&C)");
    EXPECT_EQ(menu->GetMenuString(0x99, s, MF_BYCOMMAND), 0);
    // Revert drops the program's entries.
    EXPECT_EQ(dlg.GetSystemMenu(TRUE), nullptr);
    EXPECT_EQ(dlg.GetSystemMenu(FALSE)->GetMenuItemCount(), 5u);
}

TEST_F(SystemMenu, OnlyTopLevelWindowsWithASystemMenuHaveOne) {
    CDialog page(kChildTemplate);
    ASSERT_TRUE(page.Create(kChildTemplate, &dlg));
    EXPECT_EQ(page.GetSystemMenu(FALSE), nullptr);
    EXPECT_EQ(dlg.GetDlgItem(1)->GetSystemMenu(FALSE), nullptr);
}

TEST_F(SystemMenu, TheContextMenuSendsTheChosenCommand) {
    // No menu asked for: the window shows none.
    EXPECT_TRUE(pickFromContextMenu(&dlg, "关闭(&C)").empty());
    CMenu* menu = dlg.GetSystemMenu(FALSE);
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, kAbout, "关于 X(&A)...");
    const std::vector<std::string> shown = pickFromContextMenu(&dlg, "关于 X(&A)...");
    EXPECT_EQ(shown, (std::vector<std::string>{"还原(&R)", "最小化(&N)", "最大化(&X)", "-",
                                               "关闭(&C)", "-", "关于 X(&A)..."}));
    EXPECT_EQ(dlg.commands, std::vector<UINT>{kAbout});
    // A right click on a control without a menu of its own reaches the window's.
    dlg.commands.clear();
    EXPECT_EQ(pickFromContextMenu(dlg.GetDlgItem(1), QString(), QPoint(5, 5)).size(), 7u);
    EXPECT_TRUE(dlg.commands.empty());  // closed without a choice
}

TEST_F(SystemMenu, DefaultCommandsMaximiseRestoreAndClose) {
    dlg.SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
    EXPECT_TRUE(uitest::pumpUntil([this] { return uitest::widgetOf(&dlg)->isMaximized(); }));
    dlg.SendMessage(WM_SYSCOMMAND, SC_RESTORE | 0x2);  // the low bits are the system's
    EXPECT_TRUE(uitest::pumpUntil([this] { return !uitest::widgetOf(&dlg)->isMaximized(); }));
    dlg.SendMessage(WM_SYSCOMMAND, SC_CLOSE);  // WM_CLOSE: a dialog cancels, hiding it
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.commands, (std::vector<UINT>{SC_MAXIMIZE, SC_RESTORE | 0x2, SC_CLOSE}));
}

}  // namespace
