// The control patterns the programs build on this layer: a skinned owner-drawn push button with
// hover tracking, a hand cursor and a checked state drawn "at once", and a static that hears
// its own text changes.
#include <gtest/gtest.h>

#include <QWheelEvent>
#include <string>

#include "UiTestSupport.h"
#include "platform/gdi/CClientDC.h"
#include "platform/res/DialogTemplate.h"
#include "platform/res/Resources.h"
#include "platform/win/CButton.h"
#include "platform/win/CDialog.h"
#include "platform/win/CStatic.h"
#include "platform/win/private/RenderWindow.h"

namespace {

constexpr UINT kTemplate = 59700, IDC_SKIN = 300, IDC_TEXT = 301;
// Shared by the dialog and the static: 'C' for a button click, "T:" plus the new text for a text
// change. Tests that read it clear it first, as it outlives each of them.
std::string g_trace;

// The button carries BS_OWNERDRAW, so its painting arrives at SkinnedButton::DrawItem once a test
// has subclassed it.
void registerTemplate() {
    RegisterDialogTemplate({.id = kTemplate,
                            .caption = "scenario",
                            .style = WS_POPUP | WS_CAPTION,
                            .cx = 300,
                            .cy = 120,
                            .units = DialogUnits::Pixels,
                            .controls = {
                                {IDC_SKIN, CtlClass::Button, "", 20, 20, 80, 40,
                                 WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW},
                                {IDC_TEXT, CtlClass::Static, "旧", 150, 20, 100, 20, WS_VISIBLE},
                            }});
}

// Mouse handlers and SetCheck only change the three state fields; Render turns them into one fill
// colour. DrawItem and SetCheck share Render, so both ways of drawing give the same face.
class SkinnedButton : public CButton {
public:
    void OnMouseMove(UINT flags, CPoint p) override {
        // Only the first move after entering repaints and asks for a leave notice. One request
        // yields one WM_MOUSELEAVE, so OnMouseLeave clears hovered and the next entry asks again.
        if (!hovered) {
            hovered = true;
            Invalidate(FALSE);
            TRACKMOUSEEVENT t;
            t.dwFlags = TME_LEAVE;
            t.hwndTrack = m_hWnd;
            TrackMouseEvent(&t);
        }
        CButton::OnMouseMove(flags, p);
    }
    void OnMouseLeave() override {
        hovered = false;
        Invalidate(FALSE);
    }
    void OnLButtonDown(UINT flags, CPoint p) override {
        // Set before the base handler runs, so any painting it causes already sees the pressed
        // state.
        pressed = true;
        CButton::OnLButtonDown(flags, p);
    }
    void OnLButtonUp(UINT flags, CPoint p) override {
        // Cleared before the base handler, which reports the click; a click handler thus finds the
        // button released.
        pressed = false;
        CButton::OnLButtonUp(flags, p);
    }
    BOOL OnSetCursor(CWnd*, UINT, UINT) override {
        ::SetCursor(LoadCursor(IDC_HAND));
        // TRUE ends the cursor handling, so the default does not replace the hand.
        return TRUE;
    }
    void DrawItem(LPDRAWITEMSTRUCT) override { Render(); }
    void SetCheck(int check) {
        checked = check;
        Render();  // drawn at once: outside the paint step this asks for a repaint
    }
    void Render() {
        CClientDC dc(this);
        CRect r;
        GetClientRect(&r);
        COLORREF c = RGB(128, 128, 128);
        // The first match wins: checked, then pressed under the mouse, then hovered. A checked
        // button stays green even while hovered, and one pressed without hover stays grey.
        if (checked)
            c = RGB(0, 200, 0);
        else if (hovered && pressed)
            c = RGB(0, 0, 0);
        else if (hovered)
            c = RGB(255, 255, 0);
        dc.FillSolidRect(&r, c);
    }
    bool hovered = false;
    bool pressed = false;
    int checked = 0;
};

class ScenarioDlg : public CDialog {
public:
    ScenarioDlg() : CDialog(kTemplate) {}
    // The low word of wParam is the control id and the high word the notification code. The
    // command still goes on to the base class.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == IDC_SKIN && HIWORD(wParam) == BN_CLICKED) g_trace += 'C';
        return CDialog::OnCommand(wParam, lParam);
    }
};

// Hears WM_SETTEXT, runs the default first, then asks the parent to repaint under it.
class TextStatic : public CStatic {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_SETTEXT) {
            // The default stores the text, so GetWindowText below returns the new one. Its result
            // is kept and returned after the repaint request.
            const LRESULT r = CStatic::WindowProc(msg, wParam, lParam);
            g_trace += "T:" + std::string(GetWindowText().GetString());
            CRect rc;
            GetWindowRect(&rc);
            // InvalidateRect on the parent takes the parent's client coordinates, while
            // GetWindowRect gives screen coordinates.
            GetParent()->ScreenToClient(&rc);
            GetParent()->InvalidateRect(&rc, TRUE);
            return r;
        }
        return CStatic::WindowProc(msg, wParam, lParam);
    }
};

// Colour of the pixel 5 right of and 5 below the button's top-left corner, taken from an image of
// the whole dialog. With the button at (20, 20) that is pixel (25, 25).
QColor face(CWnd* dlg, CWnd* button) {
    CRect r;
    button->GetWindowRect(&r);
    dlg->ScreenToClient(&r);
    return renderWindowImage(dlg).pixelColor(r.left + 5, r.top + 5);
}

TEST(ControlScenario, SkinnedButtonHoversPressesClicksAndChecks) {
    registerTemplate();
    g_trace.clear();
    ScenarioDlg dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    SkinnedButton b;
    // Subclassed before the dialog is shown, so the grey face checked below is already drawn by
    // SkinnedButton.
    ASSERT_TRUE(b.SubclassDlgItem(IDC_SKIN, &dlg));
    uitest::showAndActivate(&dlg);
    EXPECT_EQ(face(&dlg, &b), QColor(128, 128, 128));
    QWidget* q = uitest::widgetOf(&b);
    uitest::move(&b, QPoint(10, 10));
    EXPECT_TRUE(b.hovered);
    EXPECT_EQ(q->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(face(&dlg, &b), QColor(255, 255, 0));
    QTest::mousePress(q, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(face(&dlg, &b), QColor(0, 0, 0));
    QTest::mouseRelease(q, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // Press and release together give exactly one click.
    EXPECT_EQ(g_trace, "C");
    // The mouse is still over the button, so green also shows that checked wins over hover.
    b.SetCheck(1);
    EXPECT_EQ(face(&dlg, &b), QColor(0, 200, 0));
    uitest::leave(&b);
    EXPECT_FALSE(b.hovered);
}

TEST(ControlScenario, AStaticHearsItsTextChanges) {
    registerTemplate();
    g_trace.clear();
    ScenarioDlg dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    TextStatic s;
    ASSERT_TRUE(s.SubclassDlgItem(IDC_TEXT, &dlg));
    // Goes through TextStatic::WindowProc as WM_SETTEXT, which adds to the trace.
    s.SetWindowText("新文字");
    EXPECT_EQ(g_trace, "T:新文字");
    EXPECT_EQ(s.GetWindowText(), "新文字");
}

}  // namespace

namespace {

// A fader-like window: takes the wheel and asks for every key.
class WheelWnd : public CWnd {
public:
    BOOL OnMouseWheel(UINT, short delta, CPoint) override {
        // Sums the raw deltas, so steps smaller than a full notch count too.
        deltas += delta;
        return TRUE;
    }
    UINT OnGetDlgCode() override {
        // GetKeyState is negative while a key is down. During Tab the base class answers, which
        // leaves Tab to the dialog's navigation; at other times the window claims all keys.
        return GetKeyState(VK_TAB) < 0 ? CWnd::OnGetDlgCode() : DLGC_WANTALLKEYS;
    }
    int deltas = 0;
};

TEST(ControlScenario, TheWheelReachesTheWindowUnderTheMouse) {
    registerTemplate();
    ScenarioDlg dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    WheelWnd w;
    ASSERT_TRUE(w.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(150, 50, 250, 100), &dlg, 60));
    uitest::showAndActivate(&dlg);
    QWidget* q = uitest::widgetOf(&w);
    const QPointF local(10, 10);
    QWheelEvent up(local, q->mapToGlobal(local), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(q, &up);
    // A third of a notch the other way: 120 - 40 = 80, so a partial step must arrive neither
    // dropped nor rounded.
    QWheelEvent part(local, q->mapToGlobal(local), QPoint(), QPoint(0, -40), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(q, &part);
    EXPECT_EQ(w.deltas, 80);
    EXPECT_EQ(w.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_WANTALLKEYS));
}

}  // namespace
