// Dialogs from templates: dialog units to pixels, one standard object per control, child pages,
// radio groups, combo boxes that notify only the user's changes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QRadioButton>
#include <cmath>
#include <string>

#include "UiTestSupport.h"
#include "platform/res/DialogTemplate.h"
#include "platform/win/CButton.h"
#include "platform/win/CComboBox.h"
#include "platform/win/CDialog.h"
#include "platform/win/CEdit.h"
#include "platform/win/CIPAddressCtrl.h"
#include "platform/win/CListCtrl.h"
#include "platform/win/CProgressCtrl.h"
#include "platform/win/CSpinButtonCtrl.h"
#include "platform/win/CStatic.h"

namespace {

constexpr UINT kDluTemplate = 59300, kPageTemplate = 59301, kHostTemplate = 59302,
               kRadioTemplate = 59303;

// Shared by Recorder, which appends to it, and the radio test, which clears it before creating its
// dialog. It is not cleared between steps, so each later expectation contains the earlier ones.
std::string g_trace;

// Base units as the dialog manager defines them: the average width of the 52 letters, halved
// and rounded up (x), and the font's cell height with its ascent and descent each rounded up to
// whole pixels (y).
void expectedBaseUnits(const char* face, int pixelHeight, int& bx, int& by) {
    QFont f;
    f.setFamilies({QString::fromLatin1(face)});
    // The size is set in pixels, so the screen's resolution does not enter into the expected
    // values.
    f.setPixelSize(pixelHeight);
    QFontMetrics fm(f);
    const int letters = fm.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Dividing by 26 and not 52 gives twice the average width, so that adding 1 before halving
    // rounds up. A width of 338 gives 13 and then 7; a width of 312 gives 12 and then 6.
    bx = (letters / 26 + 1) / 2;
    // The fractional metrics are needed because each part is rounded up by itself. An ascent of
    // 10.2 and a descent of 2.3 make 11 + 3 = 14, while rounding up their sum would make 13.
    const QFontMetricsF exact(f);
    by = static_cast<int>(std::ceil(exact.ascent()) + std::ceil(exact.descent()));
}

// Integer scaling to the nearest pixel, with halves going up for the non-negative values used
// here. With a base of 7, scaled(10, 7, 4) is (70 + 2) / 4 = 18, for an exact 17.5.
int scaled(int v, int base, int div) {
    return (v * base + div / 2) / div;
}

// The template names no units, so its numbers are dialog units: x counts in quarters of the
// horizontal base and y in eighths of the vertical one. The client area and one control are both
// checked against base units measured here.
TEST(DialogTemplates, DialogUnitsBecomePixelsByTheTemplateFont) {
    RegisterDialogTemplate({.id = kDluTemplate,
                            .caption = "dlu",
                            .style = WS_POPUP,
                            .cx = 200,
                            .cy = 100,
                            .fontFace = "Arial",
                            .fontPoints = 9,
                            .controls = {{1, CtlClass::Edit, "", 10, 20, 40, 14, WS_VISIBLE}}});
    CDialog dlg(kDluTemplate);
    ASSERT_TRUE(dlg.Create(kDluTemplate));
    int bx = 0, by = 0;
    expectedBaseUnits("Liberation Sans", 12, bx, by);  // Arial 9 pt at 96 dpi
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client.Width(), scaled(200, bx, 4));
    EXPECT_EQ(client.Height(), scaled(100, by, 8));
    CRect r;
    dlg.GetDlgItem(1)->GetWindowRect(&r);
    dlg.ScreenToClient(&r);
    // The right and bottom edges are scaled as positions, not as a width and height added to the
    // scaled corner. The results can differ: with a vertical base of 13, edge 34 becomes 55, but
    // top 33 plus a scaled height of 23 would be 56.
    EXPECT_EQ(r, CRect(scaled(10, bx, 4), scaled(20, by, 8), scaled(50, bx, 4), scaled(34, by, 8)));
}

// The base units of a template font are measured once per face and size: a dialog made again
// with the same font, or after its template changed font, still maps by its own font.
TEST(DialogTemplates, EachDialogMapsByItsOwnFontWhenFontsRepeatOrChange) {
    // Arial 9 and Times New Roman 10 each come back after other fonts were used, so a measurement
    // kept under the wrong face or size shows up. Pixels are points * 96 / 72, rounded: 8 points
    // are 10.67, so 11, and 10 points are 13.33, so 13.
    const struct {
        const char* face;
        int points;
        const char* mapped;
        int pixels;  // the point size at 96 dpi
    } fonts[] = {
        {"Arial", 9, "Liberation Sans", 12},  {"Arial", 8, "Liberation Sans", 11},
        {"Arial", 12, "Liberation Sans", 16}, {"Times New Roman", 10, "Liberation Serif", 13},
        {"Arial", 9, "Liberation Sans", 12},  {"Times New Roman", 10, "Liberation Serif", 13}};
    for (const auto& f : fonts) {
        SCOPED_TRACE(std::string(f.face) + " " + std::to_string(f.points));
        // The same template id each time: its font is what changes.
        RegisterDialogTemplate({.id = kDluTemplate,
                                .caption = "dlu",
                                .style = WS_POPUP,
                                .cx = 200,
                                .cy = 100,
                                .fontFace = f.face,
                                .fontPoints = f.points,
                                .controls = {}});
        CDialog dlg(kDluTemplate);
        ASSERT_TRUE(dlg.Create(kDluTemplate));
        int bx = 0, by = 0;
        expectedBaseUnits(f.mapped, f.pixels, bx, by);
        CRect client;
        dlg.GetClientRect(&client);
        EXPECT_EQ(client.Width(), scaled(200, bx, 4));
        EXPECT_EQ(client.Height(), scaled(100, by, 8));
    }
}

// One control of each class is made in pixel units and looked up by its id. dynamic_cast gives
// null for a missing control as well as for one of the wrong type, so a single check covers both.
TEST(DialogTemplates, EachControlGetsItsStandardObject) {
    RegisterDialogTemplate(
        {.id = kDluTemplate + 10,
         .caption = "kinds",
         .style = WS_POPUP,
         .cx = 300,
         .cy = 200,
         .units = DialogUnits::Pixels,
         .controls = {
             {1, CtlClass::Button, "b", 0, 0, 50, 20, WS_VISIBLE},
             {2, CtlClass::Static, "s", 0, 20, 50, 20, WS_VISIBLE},
             {3, CtlClass::Edit, "e", 0, 40, 50, 20, WS_VISIBLE},
             {4, CtlClass::ComboBox, "", 0, 60, 50, 100, WS_VISIBLE | CBS_DROPDOWNLIST},
             {5, CtlClass::ListView, "", 60, 0, 100, 100, WS_VISIBLE | LVS_REPORT},
             {6, CtlClass::Spin, "", 160, 0, 16, 20, WS_VISIBLE},
             {7, CtlClass::Progress, "", 180, 0, 100, 14, WS_VISIBLE},
             {8, CtlClass::IpAddress, "", 180, 20, 100, 20, WS_VISIBLE},
             {9, CtlClass::Custom, "", 180, 40, 100, 100, WS_VISIBLE},
             {10, CtlClass::Edit, "hidden", 0, 90, 50, 20, 0},
         }});
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(kDluTemplate + 10));
    EXPECT_NE(dynamic_cast<CButton*>(dlg.GetDlgItem(1)), nullptr);
    EXPECT_NE(dynamic_cast<CStatic*>(dlg.GetDlgItem(2)), nullptr);
    EXPECT_NE(dynamic_cast<CEdit*>(dlg.GetDlgItem(3)), nullptr);
    EXPECT_NE(dynamic_cast<CComboBox*>(dlg.GetDlgItem(4)), nullptr);
    EXPECT_NE(dynamic_cast<CListCtrl*>(dlg.GetDlgItem(5)), nullptr);
    EXPECT_NE(dynamic_cast<CSpinButtonCtrl*>(dlg.GetDlgItem(6)), nullptr);
    EXPECT_NE(dynamic_cast<CProgressCtrl*>(dlg.GetDlgItem(7)), nullptr);
    EXPECT_NE(dynamic_cast<CIPAddressCtrl*>(dlg.GetDlgItem(8)), nullptr);
    // A custom control still needs an object, but its type is left open.
    EXPECT_NE(dlg.GetDlgItem(9), nullptr);
    EXPECT_EQ(dlg.GetDlgItem(11), nullptr);
    EXPECT_EQ(dlg.GetDlgItem(3)->GetWindowText(), "e");
    EXPECT_EQ(dlg.GetDlgItem(3)->GetDlgCtrlID(), 3);
    // The dialog is not shown in this test, so what is read is the control's own style bit and not
    // whether it can be seen on the screen.
    EXPECT_TRUE(dlg.GetDlgItem(3)->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(dlg.GetDlgItem(10)->GetStyle() & WS_VISIBLE);
    // The child order is the template order.
    EXPECT_EQ(dlg.GetWindow(GW_CHILD), dlg.GetDlgItem(1));
    EXPECT_EQ(dlg.GetDlgItem(1)->GetWindow(GW_HWNDNEXT), dlg.GetDlgItem(2));
    // The box is one line high whatever the template says.
    CRect combo;
    // The template gives the combo box a height of 100, which includes room for its list. The
    // client height must come out well below that.
    dlg.GetDlgItem(4)->GetClientRect(&combo);
    EXPECT_LT(combo.Height(), 40);
    auto* ip = dynamic_cast<CIPAddressCtrl*>(dlg.GetDlgItem(8));
    ip->SetWindowText("192.168.1.95");
    BYTE a, b, c, d;
    EXPECT_EQ(ip->GetAddress(a, b, c, d), 4);
    EXPECT_EQ(d, 95);
    ip->SetWindowText("10.0..");
    // The result counts the fields that are filled in. "10.0.." has 10 and 0 and then two blanks,
    // so it is 2; a zero counts as filled.
    EXPECT_EQ(ip->GetAddress(a, b, c, d), 2);
}

// The page is a second dialog created with the host as its parent. The test follows it through
// placing, lookup by id and destruction.
TEST(DialogTemplates, AChildPageSitsInItsParent) {
    RegisterDialogTemplate({.id = kHostTemplate,
                            .caption = "host",
                            .style = WS_POPUP,
                            .cx = 400,
                            .cy = 300,
                            .units = DialogUnits::Pixels,
                            .controls = {}});
    RegisterDialogTemplate({.id = kPageTemplate,
                            .style = WS_CHILD | WS_VISIBLE,
                            .cx = 120,
                            .cy = 80,
                            .units = DialogUnits::Pixels,
                            .controls = {{5, CtlClass::Button, "页", 0, 0, 40, 20, WS_VISIBLE}}});
    CDialog host;
    ASSERT_TRUE(host.Create(kHostTemplate));
    CDialog page;
    ASSERT_TRUE(page.Create(kPageTemplate, &host));
    // The place lies outside the 400 x 300 host, and the page must be put there unchanged.
    // Expected right and bottom are 746 + 129 = 875 and 23 + 60 = 83.
    page.MoveWindow(746, 23, 129, 60);
    EXPECT_EQ(page.GetParent(), &host);
    EXPECT_TRUE(host.IsChild(&page));
    CRect r;
    page.GetWindowRect(&r);
    host.ScreenToClient(&r);
    EXPECT_EQ(r, CRect(746, 23, 875, 83));
    EXPECT_EQ(page.GetTopLevelParent(), &host);
    EXPECT_EQ(host.GetDlgItem(5), nullptr);  // a page's control belongs to the page
    EXPECT_NE(page.GetDlgItem(5), nullptr);
    // Destroying the host destroys its child windows too. The `page` object itself is still alive
    // on the stack, so its handle has to be cleared for it not to name a dead window.
    host.DestroyWindow();
    EXPECT_EQ(page.m_hWnd, nullptr);  // the page went with its parent
}

// With no template under the id, DoModal reports -1 without waiting for a user, and Create reports
// false.
TEST(DialogTemplates, UnknownTemplatesFail) {
    CDialog dlg(12345678);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(dlg.Create(12345678));
}

// Writes down the notifications that reach the dialog, as S or B with the control's id, and still
// passes each on to the base class. Its two numbers are the radio choices that DoDataExchange
// moves in and out.
class Recorder : public CDialog {
public:
    explicit Recorder(UINT id) : CDialog(id) {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (HIWORD(wParam) == CBN_SELCHANGE) g_trace += "S" + std::to_string(LOWORD(wParam));
        // BN_CLICKED is 0, so plain commands have the same high word. The limit of 10 keeps small
        // ids such as IDOK and IDCANCEL out of the trace.
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) >= 10)
            g_trace += "B" + std::to_string(LOWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
    // Only declared here; the body follows after CDataExchange.h is included. Both parts are in
    // the file's unnamed namespace, which is the same one each time it is opened again.
    void DoDataExchange(CDataExchange* dx) override;
    int first = 1;
    int second = 0;
};

}  // namespace

#include "platform/win/CDataExchange.h"

namespace {

// Each call names the first button of a group, and the number is the position of the checked
// button within it, counted from 0. So first = 1 means control 11 and second = 0 means control 20.
// One function serves both directions, and `dx` tells which.
void Recorder::DoDataExchange(CDataExchange* dx) {
    DDX_Radio(dx, 10, first);
    DDX_Radio(dx, 20, second);
}

// WS_GROUP on 10, 20 and 30 cuts the controls into two radio groups and the combo box. The trace
// then separates what the user did from what the program set.
TEST(DialogTemplates, RadioGroupsFollowWsGroupAndExchangeData) {
    RegisterDialogTemplate(
        {.id = kRadioTemplate,
         .caption = "radio",
         .style = WS_POPUP | WS_CAPTION,
         .cx = 300,
         .cy = 120,
         .units = DialogUnits::Pixels,
         .controls = {
             {10, CtlClass::Button, "保存", 10, 10, 90, 20,
              WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON},
             {11, CtlClass::Button, "调用", 10, 30, 90, 20, WS_VISIBLE | BS_AUTORADIOBUTTON},
             {20, CtlClass::Button, "一个", 110, 10, 90, 20,
              WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON},
             {21, CtlClass::Button, "全部", 110, 30, 90, 20, WS_VISIBLE | BS_AUTORADIOBUTTON},
             {30, CtlClass::ComboBox, "", 10, 60, 100, 100,
              WS_VISIBLE | WS_GROUP | CBS_DROPDOWNLIST},
         }});
    g_trace.clear();
    Recorder dlg(kRadioTemplate);
    ASSERT_TRUE(dlg.Create(kRadioTemplate));
    EXPECT_EQ(dlg.GetCheckedRadioButton(10, 11), 11);  // OnInitDialog loaded first = 1
    EXPECT_EQ(dlg.GetCheckedRadioButton(20, 21), 20);
    uitest::showAndActivate(&dlg);
    uitest::click(dlg.GetDlgItem(10));
    EXPECT_EQ(dlg.GetCheckedRadioButton(10, 11), 10);
    EXPECT_EQ(dlg.GetCheckedRadioButton(20, 21), 20);  // the other group is untouched
    dlg.UpdateData(TRUE);
    EXPECT_EQ(dlg.first, 0);
    EXPECT_EQ(dlg.second, 0);
    // The buttons checked while the dialog was created and the reading by UpdateData left no
    // trace; the one entry is the user's click.
    EXPECT_EQ(g_trace, "B10");

    auto* combo = dynamic_cast<CComboBox*>(dlg.GetDlgItem(30));
    combo->AddString("USB");
    combo->AddString("网络");
    EXPECT_EQ(combo->GetCurSel(), CB_ERR);  // adding selects nothing
    combo->SetCurSel(1);                    // and a set by the program notifies nothing
    EXPECT_EQ(combo->GetLBText(1), "网络");
    EXPECT_EQ(g_trace, "B10");
    auto* q = static_cast<QComboBox*>(uitest::widgetOf(combo));
    q->setFocus();
    // The selection is at index 1, so the Up key moves it to 0. That is a real change made through
    // the widget and adds S30 after the earlier B10.
    QTest::keyClick(q, Qt::Key_Up);  // the user's choice is reported
    EXPECT_EQ(combo->GetCurSel(), 0);
    EXPECT_EQ(g_trace, "B10S30");
}

}  // namespace

#include "platform/win/CWinApp.h"

namespace {

// The modal dialog gets no parent, so the window to block has to be found through the
// application's m_pMainWnd. The state of the main window is read once while the dialog runs and
// once after DoModal has returned.
TEST(DialogTemplates, AParentlessModalDialogBlocksTheMainWindow) {
    RegisterDialogTemplate({.id = kHostTemplate + 50,
                            .caption = "main",
                            .style = WS_POPUP | WS_CAPTION,
                            .cx = 200,
                            .cy = 100,
                            .units = DialogUnits::Pixels,
                            .controls = {}});
    CWinApp app("ZQ4760");
    CDialog mainWnd;
    ASSERT_TRUE(mainWnd.Create(kHostTemplate + 50));
    app.m_pMainWnd = &mainWnd;
    struct Probe : CDialog {
        explicit Probe(CWnd* main) : CDialog(kHostTemplate + 50), m_main(main) {}
        BOOL OnInitDialog() override {
            CDialog::OnInitDialog();
            // Posted, not sent: the message waits until the modal loop runs, by which time the
            // main window must be disabled. Handling it here directly would read the state before
            // the loop had begun.
            PostMessage(WM_USER);
            return TRUE;
        }
        LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
            if (msg == WM_USER) {
                mainEnabledInside = m_main->IsWindowEnabled();
                // Ends the modal loop with the value that DoModal returns. Without it the test
                // would not get past DoModal.
                EndDialog(IDOK);
                return 0;
            }
            return CDialog::WindowProc(msg, wParam, lParam);
        }
        CWnd* m_main;
        // Starts as TRUE, so the test also fails if the posted message never arrives.
        BOOL mainEnabledInside = TRUE;
    } probe(&mainWnd);
    EXPECT_EQ(probe.DoModal(), IDOK);
    EXPECT_FALSE(probe.mainEnabledInside);
    EXPECT_TRUE(mainWnd.IsWindowEnabled());  // enabled again afterwards
    EXPECT_EQ(probe.m_hWnd, nullptr);        // and the dialog's window is gone
    // `mainWnd` is declared after `app` and is destructed first, so the pointer is cleared before
    // it could name a window that is gone.
    app.m_pMainWnd = nullptr;
}

}  // namespace
