// Controls report to their parent; the parent reflects each notification to the control first.
// Subclassing keeps the handle; owner-drawn buttons paint through DrawItem; list cells take
// their colours from custom draw; the up-down control steps through UDN_DELTAPOS.
#include <gtest/gtest.h>

#include <QTreeWidget>
#include <cstring>
#include <string>

#include "UiTestSupport.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/private/QtConvert.h"
#include "platform/res/DialogTemplate.h"
#include "platform/win/CButton.h"
#include "platform/win/CDialog.h"
#include "platform/win/CEdit.h"
#include "platform/win/CImageList.h"
#include "platform/win/CListCtrl.h"
#include "platform/win/CSpinButtonCtrl.h"
#include "platform/win/CStatic.h"
#include "platform/win/private/RenderWindow.h"

namespace {

// Runs a small dialog with one control of each kind under test and checks what reaches the parent,
// what the control keeps for itself and what ends up on the screen. The fixture registers the
// template, clears the trace and creates the dialog, in that order, before each test. A test then
// looks up a control by id or puts its own subclass in its place, and drives it through setters,
// keys or the mouse. Results are read from the shared trace string, from pixels of a rendered
// dialog image, or from the control's own state.
constexpr UINT kTemplate = 59200;
constexpr UINT IDC_EDIT = 200, IDC_LABEL = 201, IDC_DRAWN = 202, IDC_LIST = 203, IDC_SPIN = 204,
               IDC_BUDDY = 205;

// Handlers append short tags here: 'r' when the edit gets its own change notice, 'p' when the
// parent gets it, 'D' plus row and column for a double click, '+' or '-' for an up-down step.
// Tests compare the whole string, so an extra or reordered notice fails them.
std::string g_trace;

// Pixel units let the tests work with these positions and sizes directly. The spin control has no
// auto-buddy style, so the test that needs a buddy must set it by hand.
void registerTemplate() {
    RegisterDialogTemplate(
        {.id = kTemplate,
         .caption = "notify",
         .style = WS_POPUP | WS_CAPTION,
         .cx = 320,
         .cy = 200,
         .units = DialogUnits::Pixels,
         .controls = {
             {IDC_EDIT, CtlClass::Edit, "", 10, 10, 100, 22, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
             {IDC_LABEL, CtlClass::Static, "标签", 10, 40, 100, 20, WS_VISIBLE},
             {IDC_DRAWN, CtlClass::Button, "", 120, 10, 40, 30, WS_VISIBLE | BS_OWNERDRAW},
             {IDC_LIST, CtlClass::ListView, "", 10, 70, 200, 100,
              WS_VISIBLE | WS_BORDER | LVS_REPORT},
             {IDC_BUDDY, CtlClass::Edit, "", 220, 10, 50, 22, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
             {IDC_SPIN, CtlClass::Spin, "", 270, 10, 16, 22,
              WS_VISIBLE | UDS_ARROWKEYS | UDS_SETBUDDYINT},
         }});
}

class ParentDlg : public CDialog {
public:
    ParentDlg() : CDialog(kTemplate) {}
    // Only the first edit is traced. The buddy edit also changes its text when the up-down control
    // steps, and a 'p' from it would spoil the exact trace of that test.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == IDC_EDIT && HIWORD(wParam) == EN_CHANGE) g_trace += 'p';
        return CDialog::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (hdr->idFrom == IDC_LIST && hdr->code == NM_CUSTOMDRAW) {
            auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
            // Custom draw goes down in stages, and each answer asks for the next: the list stage
            // asks for rows, the row stage asks for cells. Without either answer the cell branch
            // below would never be reached.
            if (cd->nmcd.dwDrawStage == CDDS_PREPAINT)
                *result = CDRF_NOTIFYITEMDRAW;
            else if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
                *result = CDRF_NOTIFYSUBITEMDRAW;
            else if (cd->nmcd.dwItemSpec == 1 && cd->iSubItem == 1) {
                // Only row 1, column 1 turns blue, so its neighbours show whether the colour stays
                // within one cell. The answer that goes with it tells the list that the colours in
                // the structure were changed.
                cd->clrTextBk = RGB(0, 0, 255);
                *result = CDRF_NEWFONT;
            } else {
                *result = 0;
            }
            return TRUE;
        }
        if (hdr->idFrom == IDC_LIST && hdr->code == NM_DBLCLK) {
            auto* a = reinterpret_cast<NMITEMACTIVATE*>(lParam);
            // The two numbers are joined without a separator, so "D11" means row 1, column 1. This
            // can be read back only while both stay below 10.
            g_trace += "D" + std::to_string(a->iItem) + std::to_string(a->iSubItem);
            return TRUE;
        }
        if (hdr->idFrom == IDC_SPIN && hdr->code == UDN_DELTAPOS) {
            auto* ud = reinterpret_cast<NMUPDOWN*>(lParam);
            // The tag is added before the answer is given, so a refused step leaves its mark in
            // the trace too.
            g_trace += ud->iDelta > 0 ? "+" : "-";
            *result = refuseSteps;
            return TRUE;
        }
        return CDialog::OnNotify(wParam, lParam, result);
    }
    // The returned handle belongs to a member brush, so it stays valid after this call, while the
    // control paints with it.
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override {
        if (ctlColor == CTLCOLOR_STATIC) return m_green;
        return CDialog::OnCtlColor(dc, wnd, ctlColor);
    }
    // Zero lets the up-down control move; any other value refuses the step.
    LRESULT refuseSteps = 0;
    CBrush m_green{RGB(0, 255, 0)};
};

// Takes the edit's change notice when it is reflected. The tag is added whether or not the notice
// is then passed on, so the trace shows the reflection in both cases.
class ReflectingEdit : public CEdit {
public:
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (msg == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
            g_trace += 'r';
            return handle;
        }
        return CEdit::OnChildNotify(msg, wParam, lParam, result);
    }
    // TRUE ends the notice at the control; FALSE lets it go on to the parent.
    BOOL handle = TRUE;
};

class RedLabel : public CStatic {
public:
    HBRUSH CtlColor(CDC* dc, UINT) override {
        // Keeps the text from filling its own background box over the red brush.
        dc->SetBkMode(TRANSPARENT);
        return m_red;
    }
    CBrush m_red{RGB(255, 0, 0)};
};

class PressedLabel : public CStatic {
public:
    // The base class is not called, so the press ends here and is counted once.
    void OnLButtonDown(UINT, CPoint) override { ++presses; }
    int presses = 0;
};

class DrawnButton : public CButton {
public:
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        CDC* dc = CDC::FromHandle(dis->hDC);
        // Fills the whole item with one colour, so a single pixel tells whether the button was
        // drawn as held down.
        dc->FillSolidRect(&dis->rcItem,
                          (dis->itemState & ODS_SELECTED) ? RGB(0, 0, 0) : RGB(255, 128, 0));
        ++draws;
    }
    int draws = 0;
};

// Renders the dialog afresh on each call, so a state change shows without waiting for a repaint.
// The child's screen rectangle is turned into dialog coordinates and the offset added: for the
// label at (10, 40), the point (95, 2) reads image pixel (105, 42).
QColor pixel(CWnd* dlg, CWnd* child, QPoint inChild) {
    const QImage img = renderWindowImage(dlg);
    CRect r;
    child->GetWindowRect(&r);
    dlg->ScreenToClient(&r);
    return img.pixelColor(r.left + inChild.x(), r.top + inChild.y());
}

class Notifications : public ::testing::Test {
protected:
    void SetUp() override {
        registerTemplate();
        // Cleared before the dialog exists, so a notice sent while the controls are being made
        // would show up in the traces.
        g_trace.clear();
        ASSERT_TRUE(dlg.Create(kTemplate));
    }
    // As a fixture member it outlives the locals of a test, so subclass objects are destroyed
    // while the dialog still exists.
    ParentDlg dlg;
};

// Nothing pumps events between setting the text and reading the trace, so the notice has to arrive
// inside SetWindowText.
TEST_F(Notifications, TheControlSeesItsNotificationBeforeTheParent) {
    ReflectingEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(IDC_EDIT, &dlg));
    edit.SetWindowText("1");
    EXPECT_EQ(g_trace, "r");  // handled by the control: the parent never sees it
    edit.handle = FALSE;
    edit.SetWindowText("2");
    EXPECT_EQ(g_trace, "rrp");  // passed on
}

TEST_F(Notifications, ColourRequestsAreReflectedFirst) {
    CWnd* label = dlg.GetDlgItem(IDC_LABEL);
    // The label is 100 wide with a short text at its left, so x = 95 reads background and not a
    // glyph.
    EXPECT_EQ(pixel(&dlg, label, QPoint(95, 2)), QColor(0, 255, 0));  // the parent's brush
    RedLabel red;
    ASSERT_TRUE(red.SubclassDlgItem(IDC_LABEL, &dlg));
    EXPECT_EQ(pixel(&dlg, &red, QPoint(95, 2)), QColor(255, 0, 0));  // the control's own
}

TEST_F(Notifications, SubclassingKeepsTheHandleAndHappensOnce) {
    CWnd* standard = dlg.GetDlgItem(IDC_EDIT);
    ASSERT_NE(dynamic_cast<CEdit*>(standard), nullptr);
    // Copied before the takeover, so the later comparison does not go through the old object.
    const HWND h = standard->m_hWnd;
    ReflectingEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(IDC_EDIT, &dlg));
    EXPECT_EQ(edit.m_hWnd, h);
    EXPECT_EQ(dlg.GetDlgItem(IDC_EDIT), &edit);
    EXPECT_EQ(CWnd::FromHandle(h), &edit);
    ReflectingEdit second;
    // Refused because the control already belongs to a program object; the next call fails because
    // the template has no such id.
    EXPECT_FALSE(second.SubclassDlgItem(IDC_EDIT, &dlg));
    EXPECT_FALSE(second.SubclassDlgItem(9999, &dlg));
}

// A plain static lets the mouse through to its parent, but one a program class took over (a
// plot, a fader) gets it, as the pointer hits it on the screen.
TEST_F(Notifications, AStaticTakenOverByAProgramClassGetsTheMouse) {
    // The click below goes through the native window handle, which Qt has only once the window has
    // been created for showing.
    uitest::showAndActivate(&dlg);
    PressedLabel label;
    ASSERT_TRUE(label.SubclassDlgItem(IDC_LABEL, &dlg));
    CRect r;
    label.GetWindowRect(&r);
    dlg.ScreenToClient(&r);
    // Through the window, so that Qt finds the widget under the pointer.
    QTest::mouseClick(uitest::widgetOf(&dlg)->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(r.left + 5, r.top + 5));
    uitest::pumpUntil([&] { return label.presses > 0; }, 500);
    EXPECT_EQ(label.presses, 1);
}

TEST_F(Notifications, OwnerDrawnButtonsPaintThroughDrawItem) {
    DrawnButton b;
    ASSERT_TRUE(b.SubclassDlgItem(IDC_DRAWN, &dlg));
    EXPECT_EQ(pixel(&dlg, &b, QPoint(5, 5)), QColor(255, 128, 0));
    // How often a button is painted is not fixed, so only a lower bound is checked.
    EXPECT_GE(b.draws, 1);
    b.SetState(TRUE);  // held down
    EXPECT_EQ(pixel(&dlg, &b, QPoint(5, 5)), QColor(0, 0, 0));
}

TEST_F(Notifications, ListCellsTakeCustomDrawColours) {
    auto* list = dynamic_cast<CListCtrl*>(dlg.GetDlgItem(IDC_LIST));
    ASSERT_NE(list, nullptr);
    list->InsertColumn(0, "IP", LVCFMT_LEFT, 90);
    list->InsertColumn(1, "备注", LVCFMT_LEFT, 90);
    EXPECT_EQ(list->GetHeaderCtrl()->GetItemCount(), 2);
    EXPECT_EQ(list->InsertItem(0, "a"), 0);
    EXPECT_EQ(list->InsertItem(1, "b"), 1);
    list->SetItemText(1, 1, "x");
    CRect cell, other;
    ASSERT_TRUE(list->GetSubItemRect(1, 1, LVIR_LABEL, cell));
    ASSERT_TRUE(list->GetSubItemRect(1, 0, LVIR_LABEL, other));
    EXPECT_EQ(pixel(&dlg, list, QPoint(cell.right - 3, cell.top + 2)), QColor(0, 0, 255));
    // Column 0 of the same row stays white, which shows that the colour was applied to the cell
    // and not to the row.
    EXPECT_EQ(pixel(&dlg, list, QPoint(other.right - 3, other.top + 2)), QColor(255, 255, 255));
}

TEST_F(Notifications, ListCustomColoursShowUnblendedOnTheCurrentRow) {
    auto* list = dynamic_cast<CListCtrl*>(dlg.GetDlgItem(IDC_LIST));
    list->InsertColumn(0, "IP", LVCFMT_LEFT, 90);
    list->InsertColumn(1, "备注", LVCFMT_LEFT, 90);
    list->InsertItem(0, "a");
    list->InsertItem(1, "b");
    uitest::showAndActivate(&dlg);
    list->SetFocus();
    uitest::key(list, Qt::Key_Down);  // the keyboard makes row 1 current, not selected
    uitest::key(list, Qt::Key_Down);
    // The arrow keys also select rows. An empty state with the selected bit in the mask clears
    // just that bit, which leaves row 1 current but unselected.
    list->SetItemState(0, 0, LVIS_SELECTED);
    list->SetItemState(1, 0, LVIS_SELECTED);
    list->SetItemState(1, LVIS_FOCUSED, LVIS_FOCUSED);
    ASSERT_EQ(list->GetItemState(1, LVIS_FOCUSED | LVIS_SELECTED), LVIS_FOCUSED);
    CRect cell;
    ASSERT_TRUE(list->GetSubItemRect(1, 1, LVIR_LABEL, cell));
    // Two opposite corners are read, away from the text and the cell's edges, so a colour that
    // fills only part of the cell or is mixed with another fails.
    EXPECT_EQ(pixel(&dlg, list, QPoint(cell.right - 3, cell.top + 3)), QColor(0, 0, 255));
    EXPECT_EQ(pixel(&dlg, list, QPoint(cell.left + 3, cell.bottom - 3)), QColor(0, 0, 255));
    // A selected row shows the selection colour instead.
    list->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(pixel(&dlg, list, QPoint(cell.right - 3, cell.top + 3)),
              qtconv::toQColor(GetSysColor(COLOR_HIGHLIGHT)));
}

TEST_F(Notifications, ListDeletesEveryColumnAndTakesNewOnes) {
    auto* list = dynamic_cast<CListCtrl*>(dlg.GetDlgItem(IDC_LIST));
    list->InsertColumn(0, "IP", LVCFMT_LEFT, 90);
    list->InsertColumn(1, "备注", LVCFMT_LEFT, 90);
    list->InsertItem(0, "a");
    EXPECT_TRUE(list->DeleteColumn(1));
    EXPECT_TRUE(list->DeleteColumn(0));
    // The count must really reach zero: a column kept behind the scenes would show here, or push
    // the next insertion off index 0.
    EXPECT_EQ(list->GetHeaderCtrl()->GetItemCount(), 0);
    EXPECT_FALSE(list->DeleteColumn(0));
    EXPECT_EQ(list->InsertColumn(0, "名称", LVCFMT_LEFT, 70), 0);
    EXPECT_EQ(list->GetHeaderCtrl()->GetItemCount(), 1);
    EXPECT_EQ(list->GetColumnWidth(0), 70);
}

TEST_F(Notifications, ASmallImageListSetsTheRowHeight) {
    auto* list = dynamic_cast<CListCtrl*>(dlg.GetDlgItem(IDC_LIST));
    CFont font;
    font.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "宋体");
    list->SetFont(&font);
    list->InsertColumn(0, "No", LVCFMT_CENTER, 90);
    for (int i = 0; i < 3; ++i) list->InsertItem(i, "程序");
    // Measures the height of row 0 and also checks that row 1 starts right where it ends, so the
    // height is the true row pitch.
    auto rowHeight = [&] {
        CRect first, second;
        list->GetSubItemRect(0, 0, LVIR_LABEL, first);
        list->GetSubItemRect(1, 0, LVIR_LABEL, second);
        EXPECT_EQ(second.top - first.top, first.Height());
        return first.Height();
    };
    const int plain = rowHeight();

    CImageList tall;
    EXPECT_EQ(tall.GetImageSize(), CSize(0, 0));
    // A zero height is refused and leaves the object unmade, so the next Create can still succeed.
    EXPECT_FALSE(tall.Create(1, 0, ILC_COLOR24, 1, 1));
    ASSERT_TRUE(tall.Create(1, 20, ILC_COLOR24, 1, 1));
    EXPECT_FALSE(tall.Create(1, 30, ILC_COLOR24, 1, 1));  // made once
    EXPECT_EQ(list->SetImageList(&tall, LVSIL_SMALL), nullptr);
    EXPECT_EQ(list->GetImageList(LVSIL_SMALL), &tall);
    EXPECT_EQ(list->GetImageList(LVSIL_NORMAL), nullptr);
    // The row takes the picture height of 20 exactly; 30 would mean the refused second Create had
    // changed the list.
    EXPECT_EQ(rowHeight(), 20);

    // Pictures lower than the text leave the text's height.
    CImageList low;
    ASSERT_TRUE(low.Create(1, 4, ILC_COLOR24, 1, 1));
    EXPECT_EQ(list->SetImageList(&low, LVSIL_SMALL), &tall);
    // Compared with a range and not with the plain height, since rows with an image list may
    // differ from the list's own rows.
    const int textOnly = rowHeight();
    EXPECT_GE(textOnly, 14);
    EXPECT_LT(textOnly, 20);
    // Taking the list away restores the list's own rows.
    EXPECT_EQ(list->SetImageList(nullptr, LVSIL_SMALL), &low);
    EXPECT_EQ(rowHeight(), plain);
    // 7 is no kind of image list, so nothing is replaced and null comes back.
    EXPECT_EQ(list->SetImageList(&tall, 7), nullptr);
}

TEST_F(Notifications, ListDoubleClickNamesItemAndColumn) {
    auto* list = dynamic_cast<CListCtrl*>(dlg.GetDlgItem(IDC_LIST));
    list->InsertColumn(0, "IP", LVCFMT_LEFT, 90);
    list->InsertColumn(1, "备注", LVCFMT_LEFT, 90);
    list->InsertItem(0, "a");
    list->InsertItem(1, "b");
    uitest::showAndActivate(&dlg);
    CRect cell;
    ASSERT_TRUE(list->GetSubItemRect(1, 1, LVIR_LABEL, cell));
    auto* tree = static_cast<QTreeWidget*>(uitest::widgetOf(list));
    // The cell rectangle counts from the list's own corner, header included, while Qt's item views
    // take the mouse in the viewport, which has its own origin.
    const QPoint at =
        tree->viewport()->mapFrom(tree, QPoint(cell.CenterPoint().x, cell.CenterPoint().y));
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(g_trace, "D11");
}

TEST_F(Notifications, UpDownPaintsBothArrowButtonsInTheFace) {
    CWnd* spin = dlg.GetDlgItem(IDC_SPIN);
    const QColor face = qtconv::toQColor(GetSysColor(COLOR_BTNFACE));
    // Inside each button's frame, away from its arrow.
    EXPECT_EQ(pixel(&dlg, spin, QPoint(2, 2)), face);
    EXPECT_EQ(pixel(&dlg, spin, QPoint(2, 13)), face);
    EXPECT_EQ(pixel(&dlg, spin, QPoint(13, 19)), face);
}

// Four steps are asked for from position 1 in the range 0 to 2: up to 2, up again at the limit,
// down to 1, and down once more but refused. Each is announced, giving "++--", though only two
// move the position.
TEST_F(Notifications, UpDownStepsThroughDeltaPos) {
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(dlg.GetDlgItem(IDC_SPIN));
    CWnd* buddy = dlg.GetDlgItem(IDC_BUDDY);
    spin->SetBuddy(buddy);
    spin->SetRange32(0, 2);
    spin->SetPos(1);
    EXPECT_EQ(buddy->GetWindowText(), "1");
    uitest::showAndActivate(&dlg);
    // Puts the focus elsewhere first, so finding it on the buddy afterwards proves that the press
    // moved it.
    dlg.GetDlgItem(IDC_EDIT)->SetFocus();
    uitest::click(spin, QPoint(8, 3));   // upper arrow
    EXPECT_EQ(CWnd::GetFocus(), buddy);  // the press gave the buddy the focus
    EXPECT_EQ(spin->GetPos(), 2);
    EXPECT_EQ(buddy->GetWindowText(), "2");
    uitest::key(buddy, Qt::Key_Up);  // at the limit: notified, not moved
    EXPECT_EQ(spin->GetPos(), 2);
    uitest::key(buddy, Qt::Key_Down);
    EXPECT_EQ(spin->GetPos(), 1);
    dlg.refuseSteps = 1;
    uitest::key(buddy, Qt::Key_Down);
    EXPECT_EQ(spin->GetPos(), 1);
    EXPECT_EQ(g_trace, "++--");
}

}  // namespace

namespace {

TEST_F(Notifications, ClearDeletesTheSelectionOnly) {
    auto* edit = static_cast<CEdit*>(dlg.GetDlgItem(IDC_EDIT));
    ASSERT_NE(edit, nullptr);
    // The expected text also decides the expected trace: if it equals the starting text, no notice
    // may come. For the range 1 to 3 the characters at 1 and 2 go, turning "a123456" into "a3456".
    const struct {
        const char* name;
        int start, end;  // -1, 0: no selection
        BOOL readOnly;
        const char* after;
    } cases[] = {
        {"whole text selected", 0, -1, FALSE, ""},
        {"part selected", 1, 3, FALSE, "a3456"},
        {"no selection", -1, 0, FALSE, "a123456"},
        {"read-only", 0, -1, TRUE, "a123456"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        edit->SetReadOnly(FALSE);
        edit->SetWindowText("a123456");
        edit->SetReadOnly(c.readOnly);
        edit->SetSel(c.start, c.end);
        // Setting the starting text can itself notify the parent, so the trace is emptied just
        // before the call under test.
        g_trace.clear();
        edit->Clear();
        EXPECT_STREQ(edit->GetWindowText(), c.after);
        // The parent hears of a change only when text went away.
        EXPECT_EQ(g_trace, std::strcmp(c.after, "a123456") == 0 ? "" : "p");
    }
    edit->SetReadOnly(FALSE);
}

}  // namespace
