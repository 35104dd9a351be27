// What a desktop user sees of the layer's windows: fixed-size windows stay at their size,
// disabled edits look disabled, the focused control is marked, a combo box's list takes the
// box's colours and is wide enough for its items, and a message box is one centred column.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "UiTestSupport.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/res/DialogTemplate.h"
#include "platform/sys/MessageBox.h"
#include "platform/win/CComboBox.h"
#include "platform/win/CDialog.h"
#include "platform/win/UiRuntime.h"
#include "platform/win/private/RenderWindow.h"

namespace {

using uitest::pump;
using uitest::widgetOf;

// COLORREF keeps red in its lowest byte while a QRgb number keeps blue there, so the channels are
// taken out one by one. Handing the raw number to QColor would swap red and blue in the
// expectations below.
QColor sys(int index) {
    const COLORREF c = GetSysColor(index);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// ---- fixed sizes ----

constexpr UINT kSizeTemplate = 59800;

// Each row registers a 300 x 200 pixel dialog and compares the native window's minimum and maximum
// size. Just the two rows with WS_THICKFRAME or WS_MAXIMIZEBOX may leave them different; a
// minimise box or a missing caption does not free the size.
TEST(DesktopLook, AWindowWithoutSizingBorderKeepsItsSize) {
    struct Case {
        const char* name;
        DWORD style;
        bool fixed;
    };
    const Case cases[] = {
        {"dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, true},
        {"minimise box", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, true},
        {"no caption", WS_POPUP, true},
        {"sizing border", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, false},
        {"maximise box", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same id is registered again for each row, so the new template has to take the place
        // of the last one before Create reads it. Otherwise a later row would be tested with an
        // earlier row's style.
        RegisterDialogTemplate({.id = kSizeTemplate,
                                .caption = "size",
                                .style = c.style,
                                .cx = 300,
                                .cy = 200,
                                .units = DialogUnits::Pixels,
                                .controls = {}});
        CDialog dlg;
        ASSERT_TRUE(dlg.Create(kSizeTemplate));
        QWidget* w = widgetOf(&dlg);
        w->show();
        pump();
        EXPECT_EQ(w->size(), QSize(300, 200));
        // What the window manager is told: minimum = maximum size, or a free size.
        ASSERT_TRUE(w->windowHandle());
        // Equal limits are how a fixed size is told to the window manager, so the comparison
        // itself is the true or false value that the row expects.
        EXPECT_EQ(w->windowHandle()->minimumSize() == w->windowHandle()->maximumSize(), c.fixed);
        // The program still moves and resizes it; the held size follows.
        CRect r;
        dlg.GetWindowRect(&r);
        // One side grows and the other shrinks: 300 + 40 = 340 and 200 - 20 = 180. A maximum left
        // at the old size would stop the first and a minimum left there would stop the second, so
        // both limits must move before the new size can take.
        dlg.MoveWindow(r.left, r.top, r.Width() + 40, r.Height() - 20);
        pump();
        EXPECT_EQ(w->size(), QSize(340, 180));
        if (c.fixed) {
            EXPECT_EQ(w->windowHandle()->minimumSize(), QSize(340, 180));
            EXPECT_EQ(w->windowHandle()->maximumSize(), QSize(340, 180));
            // A stretch by the window manager does not take.
            w->resize(1920, 1080);
            // QWidget::resize() keeps the request between the widget's minimum and maximum. With
            // both at 340 x 180, asking for 1920 x 1080 changes nothing.
            EXPECT_EQ(w->size(), QSize(340, 180));
        }
        dlg.DestroyWindow();
    }
}

// ---- disabled edits ----

constexpr UINT kEditTemplate = 59801, IDC_SAME = 10, IDC_PLAIN = 11, IDC_OWN = 12;
// The tests repeat these channel values as QColor literals, (182, 205, 250) for the face and (200,
// 40, 40) and (0, 0, 160) for the disabled pair. Change a constant and its literals together.
const COLORREF kFace = RGB(182, 205, 250);
const COLORREF kDisabledFace = RGB(200, 40, 40);
const COLORREF kDisabledText = RGB(0, 0, 160);

// Answers IDC_SAME with one face for every state (as a field with fixed colours does) and
// IDC_OWN with a face and text of its own for the disabled (static) state.
class ColourDialog : public CDialog {
public:
    // The brushes are members because OnCtlColor hands out their handles and the caller uses them
    // after it has returned. A brush local to the handler would be gone by then.
    ColourDialog() : CDialog(kEditTemplate) {
        m_face.CreateSolidBrush(kFace);
        m_disabled.CreateSolidBrush(kDisabledFace);
    }
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override {
        // Without a window the id becomes 0, which matches neither special control, so the call
        // goes on to the base class.
        const int id = wnd ? wnd->GetDlgCtrlID() : 0;
        if (id == IDC_SAME) {
            dc->SetTextColor(RGB(0, 0, 0));
            dc->SetBkColor(kFace);
            return m_face;
        }
        // A disabled edit asks for its colours as a static control, so this branch answers for the
        // disabled state alone. While IDC_OWN is enabled it asks as an edit and gets the base
        // class's colours.
        if (id == IDC_OWN && ctlColor == CTLCOLOR_STATIC) {
            // No background colour is set here. The face the test expects, (200, 40, 40), can
            // therefore come just from the returned brush.
            dc->SetTextColor(kDisabledText);
            return m_disabled;
        }
        return CDialog::OnCtlColor(dc, wnd, ctlColor);
    }

private:
    CBrush m_face;
    CBrush m_disabled;
};

// Three edits differ in how ColourDialog answers for them: one face for both states, no answer of
// its own, and a separate disabled answer. Each is disabled, rendered and then read through its
// palette, and the first is enabled again at the end to show that the system's disabled look was
// not left behind.
TEST(DesktopLook, ADisabledEditLooksDisabled) {
    RegisterDialogTemplate(
        {.id = kEditTemplate,
         .caption = "edits",
         .style = WS_POPUP | WS_CAPTION,
         .cx = 300,
         .cy = 120,
         .units = DialogUnits::Pixels,
         .controls = {
             {IDC_SAME, CtlClass::Edit, "12", 10, 10, 80, 22, WS_VISIBLE | WS_BORDER},
             {IDC_PLAIN, CtlClass::Edit, "34", 100, 10, 80, 22, WS_VISIBLE | WS_BORDER},
             {IDC_OWN, CtlClass::Edit, "56", 190, 10, 80, 22, WS_VISIBLE | WS_BORDER},
         }});
    ColourDialog dlg;
    ASSERT_TRUE(dlg.Create(kEditTemplate));
    uitest::showAndActivate(&dlg);
    auto roles = [&](UINT id) {
        renderWindowImage(&dlg);  // a paint sets the colours
        auto* e = qobject_cast<QLineEdit*>(widgetOf(dlg.GetDlgItem(id)));
        // The Disabled group is named outright, so the result does not depend on the group that
        // the widget is using at the moment. The pair is face first, then text, in the order in
        // which the loop unpacks it.
        return std::make_pair(e->palette().color(QPalette::Disabled, QPalette::Base),
                              e->palette().color(QPalette::Disabled, QPalette::Text));
    };
    struct Case {
        UINT id;
        QColor face;
        QColor text;
    };
    const Case cases[] = {
        // The same colours whatever the state: the system's disabled look instead.
        {IDC_SAME, sys(COLOR_BTNFACE), sys(COLOR_GRAYTEXT)},
        {IDC_PLAIN, sys(COLOR_BTNFACE), sys(COLOR_GRAYTEXT)},
        // Disabled colours of its own: kept.
        {IDC_OWN, QColor(200, 40, 40), QColor(0, 0, 160)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Disabling has to come before roles(), whose render is what makes the dialog answer for
        // the new state.
        dlg.GetDlgItem(c.id)->EnableWindow(FALSE);
        const auto [face, text] = roles(c.id);
        EXPECT_EQ(face, c.face);
        EXPECT_EQ(text, c.text);
    }
    // Enabled again: the field's own face is back.
    dlg.GetDlgItem(IDC_SAME)->EnableWindow(TRUE);
    renderWindowImage(&dlg);
    auto* same = widgetOf(dlg.GetDlgItem(IDC_SAME));
    EXPECT_EQ(same->palette().color(QPalette::Active, QPalette::Base), QColor(182, 205, 250));
    EXPECT_EQ(same->palette().color(QPalette::Active, QPalette::Text), QColor(0, 0, 0));
    dlg.DestroyWindow();
}

// ---- focus ----

constexpr UINT kFocusTemplate = 59802, IDC_PUSH = 20, IDC_CHECK = 21, IDC_RADIO = 22,
               IDC_OTHER = 24;

// Each button is pictured twice, with the focus elsewhere and with the focus on it. Comparing the
// two pictures finds the mark without fixing its exact place or shape.
TEST(DesktopLook, TheFocusedButtonShowsAFocusRectangle) {
    RegisterDialogTemplate({.id = kFocusTemplate,
                            .caption = "focus",
                            .style = WS_POPUP | WS_CAPTION,
                            .cx = 400,
                            .cy = 160,
                            .units = DialogUnits::Pixels,
                            .controls = {
                                {IDC_PUSH, CtlClass::Button, "确定", 10, 10, 90, 28,
                                 WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
                                {IDC_CHECK, CtlClass::Button, "静音", 10, 50, 90, 20,
                                 WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX},
                                {IDC_RADIO, CtlClass::Button, "模式", 10, 80, 90, 20,
                                 WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON},
                                {IDC_OTHER, CtlClass::Button, "其他", 200, 10, 90, 28,
                                 WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
                            }});
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(kFocusTemplate));
    uitest::showAndActivate(&dlg);
    auto region = [&](UINT id) {
        CWnd* c = dlg.GetDlgItem(id);
        QWidget* w = widgetOf(c);
        pump();
        // geometry() is relative to the parent. The controls sit directly in the dialog, so the
        // same rectangle cuts the control out of the dialog's picture. The pump before it lets the
        // focus change be handled first.
        return renderWindowImage(&dlg).copy(w->geometry());
    };
    for (UINT id : {IDC_PUSH, IDC_CHECK, IDC_RADIO}) {
        SCOPED_TRACE(id);
        // IDC_OTHER holds the focus for the first picture, so the dialog stays active and the
        // focus is the one thing that differs between the two. It is not among the tested ids for
        // that reason.
        dlg.GetDlgItem(IDC_OTHER)->SetFocus();
        const QImage without = region(id);
        dlg.GetDlgItem(id)->SetFocus();
        ASSERT_TRUE(widgetOf(dlg.GetDlgItem(id))->hasFocus());
        const QImage with = region(id);
        // The mark: a dotted line, so pixels in the window-text colour where there were none.
        const QRgb ink = sys(COLOR_WINDOWTEXT).rgb();
        int added = 0;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                added += with.pixel(x, y) == ink && without.pixel(x, y) != ink;
        EXPECT_GT(added, 10);
    }
    dlg.DestroyWindow();
}

TEST(DesktopLook, TabMovesTheMarkedFocus) {
    // Ids may be used again between tests because each registers its template before Create. 59802
    // + 1 is 59803, which the combo test below registers too.
    RegisterDialogTemplate({.id = kFocusTemplate + 1,
                            .caption = "tab",
                            .style = WS_POPUP | WS_CAPTION,
                            .cx = 300,
                            .cy = 80,
                            .units = DialogUnits::Pixels,
                            .controls = {
                                {IDC_PUSH, CtlClass::Button, "一", 10, 10, 80, 28,
                                 WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
                                {IDC_OTHER, CtlClass::Button, "二", 100, 10, 80, 28,
                                 WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
                            }});
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(kFocusTemplate + 1));
    uitest::showAndActivate(&dlg);
    dlg.GetDlgItem(IDC_PUSH)->SetFocus();
    pump();
    const QImage before = renderWindowImage(&dlg);
    uitest::key(dlg.GetDlgItem(IDC_PUSH), Qt::Key_Tab);
    pump();
    EXPECT_EQ(dlg.GetFocus(), dlg.GetDlgItem(IDC_OTHER));
    const QImage after = renderWindowImage(&dlg);
    // The second button's left edge of the mark (x = 3 inside it) is drawn only after Tab.
    const QRgb ink = sys(COLOR_WINDOWTEXT).rgb();
    int before2 = 0, after2 = 0;
    // The second button covers x 100 to 189 and y 10 to 37. Column 103 is where the left side of
    // the mark falls, and rows 14 to 33 stay clear of the corners, so a dotted line should give
    // about ten of the twenty pixels.
    for (int y = 14; y < 34; ++y) {
        before2 += before.pixel(100 + 3, y) == ink;
        after2 += after.pixel(100 + 3, y) == ink;
    }
    // Zero before Tab shows that neither the border nor the label puts ink in this column, so
    // whatever is counted afterwards belongs to the mark.
    EXPECT_EQ(before2, 0);
    EXPECT_GT(after2, 3);
    dlg.DestroyWindow();
}

// ---- colour combo list ----

constexpr UINT kComboTemplate = 59803, IDC_COMBO = 30;

// The combo box answers for its own list and edit part, with one face for both. The brush is a
// member so that the handle is still valid after OnCtlColor returns.
class ColourCombo : public CComboBox {
public:
    ColourCombo() { m_brush.CreateSolidBrush(kFace); }
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override {
        if (ctlColor == CTLCOLOR_LISTBOX || ctlColor == CTLCOLOR_EDIT) {
            dc->SetTextColor(RGB(0, 0, 0));
            dc->SetBkColor(kFace);
            return m_brush;
        }
        return CComboBox::OnCtlColor(dc, wnd, ctlColor);
    }

private:
    CBrush m_brush;
};

// The box is 50 pixels wide, less than its longest item needs. The list must therefore grow past
// the box, while its rows still take the face that ColourCombo answers with.
TEST(DesktopLook, AComboListTakesTheBoxColoursAndItsWidestItem) {
    RegisterDialogTemplate({.id = kComboTemplate,
                            .caption = "combo",
                            .style = WS_POPUP | WS_CAPTION,
                            .cx = 300,
                            .cy = 200,
                            .units = DialogUnits::Pixels,
                            .controls = {
                                {IDC_COMBO, CtlClass::ComboBox, "", 10, 10, 50, 120,
                                 WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST},
                            }});
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(kComboTemplate));
    ColourCombo combo;
    // Ties the C++ object to the control that the template made. It has to happen before the list
    // is opened, or the list's colours would be asked of the standard object and not of
    // ColourCombo.
    ASSERT_TRUE(combo.SubclassDlgItem(IDC_COMBO, &dlg));
    for (const char* s : {"一阶", "巴特沃斯", "林奎茨-瑞利"}) combo.AddString(s);
    // Row 0 is the selected one, which leaves row 1 unselected for the colour check below.
    combo.SetCurSel(0);
    uitest::showAndActivate(&dlg);
    auto* box = qobject_cast<QComboBox*>(widgetOf(&combo));
    combo.ShowDropDown(TRUE);
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(uitest::pumpUntil([&] { return view->isVisible(); }));
    pump();
    // A row that is not selected shows the box's face.
    const QRect row = view->visualRect(box->model()->index(1, 0));
    const QImage list = view->viewport()->grab().toImage();
    // The sample lies two pixels in from the row's right end. Row 1 has a shorter text than row 2,
    // which sets the width, so that spot shows face and no letters.
    EXPECT_EQ(QColor(list.pixel(row.right() - 2, row.center().y())), QColor(182, 205, 250));
    // Every item fits: the widest row holds its text and lies inside the list.
    const QRect widestRow = view->visualRect(box->model()->index(2, 0));
    EXPECT_GE(widestRow.width(),
              view->fontMetrics().horizontalAdvance(QStringLiteral("林奎茨-瑞利")) + 4);
    EXPECT_LE(widestRow.right(), view->viewport()->width());
    EXPECT_GT(view->window()->width(), box->width());
    combo.ShowDropDown(FALSE);
    pump();
    // `combo` is declared after `dlg` and is destructed before it, so the window is destroyed here
    // while both objects still exist.
    dlg.DestroyWindow();
}

// ---- message box ----

TEST(DesktopLook, AMessageBoxIsOneCentredColumn) {
    struct Case {
        const char* text;
        bool wraps;
    };
    const Case cases[] = {
        {"请连接设备！", false},
        {"设备回复超时，请检查网络连接与设备地址设置，然后重新连接；若仍然失败，请关闭程序并重新"
         "启动设备，再次尝试连接。设备回复超时，请检查网络连接与设备地址设置。",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The timer's lambda fills these by reference while MessageBox blocks, so they outlive its
        // use of them. They start empty, and an empty boxRect after the call means that the box
        // was never measured.
        QRect iconRect, textRect, buttonsRect, boxRect;
        int lineHeight = 0;
        // MessageBox does not return until the box closes, so the inspection is queued first. It
        // runs from the event loop that the box itself starts.
        QTimer::singleShot(0, [&] {
            uitest::pumpUntil([] { return QApplication::activeModalWidget() != nullptr; });
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            pump();
            // These are the object names that QMessageBox gives its own labels, not part of its
            // public interface. If a name is not found, its rectangle stays empty and the checks
            // below fail.
            auto* icon = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
            auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QAbstractButton* ok = box->buttons().value(0);
            if (icon) iconRect = icon->geometry();
            if (text) {
                // Where the text's ink is, not the label's box.
                textRect = QRect(text->mapTo(box, QPoint(0, 0)), text->size());
                lineHeight = text->fontMetrics().height();
            }
            // The button sits inside the QDialogButtonBox, so its own geometry would be relative
            // to that. mapTo brings it into the box's coordinates, where it can be compared with
            // the icon and the text.
            if (ok) buttonsRect = QRect(ok->mapTo(box, QPoint(0, 0)), ok->size());
            boxRect = box->rect();
            if (!c.wraps) box->grab().save(QStringLiteral(ZQ_TEST_OUTPUT_DIR "/message_box.png"));
            // Closes the box and lets the MessageBox call below return; without it the test would
            // wait for a user.
            box->done(0);
        });
        const MessageBoxHandler old = SetMessageBoxHandler(QtMessageBoxHandler());
        MessageBox(nullptr, c.text, "提示", MB_OK | MB_ICONWARNING);
        // The old handler goes back before the first ASSERT, since a failed ASSERT leaves the test
        // at once and later tests would then run with this handler.
        SetMessageBoxHandler(old);
        ASSERT_FALSE(boxRect.isEmpty());
        const int middle = boxRect.center().x();
        EXPECT_NEAR(iconRect.center().x(), middle, 2);
        EXPECT_NEAR(textRect.center().x(), middle, 2);
        EXPECT_NEAR(buttonsRect.center().x(), middle, 2);
        // Top to bottom: icon, text, button.
        EXPECT_LE(iconRect.bottom(), textRect.top());
        EXPECT_LE(textRect.bottom(), buttonsRect.top());
        // A long text wraps at a readable width instead of stretching the box.
        EXPECT_LE(boxRect.width(), 600);
        if (c.wraps) {
            // A height above two text lines cannot come from a single line with a small margin, so
            // it shows that the long text was broken.
            EXPECT_GT(textRect.height(), 2 * lineHeight);
        }
    }
}

}  // namespace
