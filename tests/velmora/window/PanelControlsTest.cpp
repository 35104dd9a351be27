// The panel's controls on a small dialog of their own: the bitmap button's looks, fallbacks and
// draw kinds, and the text static drawn over the parent's picture.
#include <QMouseEvent>
#include <QTest>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CPaintDC.h"
#include "platform/res/DialogTemplate.h"
#include "platform/res/Resources.h"
#include "platform/res/SkinTable.h"
#include "res/velmora/Resources.h"
#include "tests/velmora/window/PanelTestSupport.h"
#include "velmora/BitButton.h"
#include "velmora/FontStatic.h"

namespace {

using namespace paneltest;

// Flat faces, one colour each, so a pixel tells which one shows.
constexpr UINT IDB_RED = 63001, IDB_GREEN = 63002, IDB_BLUE = 63003, IDB_YELLOW = 63004;
// The pixel checks compare these colours exactly. No channel is above 220, so a bare face never
// counts as white text, which needs more than 230 in all three.
constexpr COLORREF kRed = RGB(200, 30, 30), kGreen = RGB(30, 160, 60), kBlue = RGB(30, 60, 200),
                   kYellow = RGB(220, 200, 40);
constexpr UINT IDD_HOST = 62100;
constexpr UINT IDC_PUSH = 1, IDC_CHECK = 2, IDC_RADIO = 3, IDC_OWNER = 4, IDC_TEXT = 5;

void registerHost() {
    // Static, so the table outlives this call, which SetUp repeats for each test.
    static const SkinSpec skins[] = {
        {IDB_RED, 40, 20, SkinKind::Picture, "", kRed, kRed},
        {IDB_GREEN, 40, 20, SkinKind::Picture, "", kGreen, kGreen},
        {IDB_BLUE, 40, 20, SkinKind::Picture, "", kBlue, kBlue},
        {IDB_YELLOW, 40, 20, SkinKind::Picture, "", kYellow, kYellow},
        {63010, 300, 120, SkinKind::Picture, "", RGB(90, 140, 190), RGB(90, 140, 190)},
    };
    RegisterSkinTable(skins);
    DialogTemplate t;
    t.id = IDD_HOST;
    t.style = WS_POPUP | WS_CAPTION;
    // In pixels, the places below can be used directly in a rendered picture: the text control at
    // 100, 50 with 180 x 40 is the area the static text test scans.
    t.units = DialogUnits::Pixels;
    t.cx = 300;
    t.cy = 120;
    const DWORD vis = WS_CHILD | WS_VISIBLE;
    t.controls = {
        {IDC_PUSH, CtlClass::Button, "", 10, 10, 80, 30, vis | BS_PUSHBUTTON},
        {IDC_CHECK, CtlClass::Button, "c", 100, 10, 80, 30, vis | BS_AUTOCHECKBOX},
        {IDC_RADIO, CtlClass::Button, "r", 190, 10, 80, 30, vis | BS_AUTORADIOBUTTON},
        {IDC_OWNER, CtlClass::Button, "", 10, 50, 80, 30, vis | BS_OWNERDRAW},
        {IDC_TEXT, CtlClass::Static, "", 100, 50, 180, 40, vis | SS_LEFT},
    };
    RegisterDialogTemplate(t);
}

// A host that paints picture 63010 as its background, as the panel paints its own.
class Host : public CDialog {
public:
    Host() : CDialog(IDD_HOST) {}
    void OnPaint() override {
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        // The same colour as picture 63010. Its red of 90 and blue of 190 matter to the static
        // text test, whose limits tell leftovers of another background from this one.
        dc.FillSolidRect(&r, RGB(90, 140, 190));
    }
};

COLORREF at(const QImage& img, int x, int y) {
    return qtconv::fromQColor(img.pixelColor(x, y));
}

// Pixels of white text (antialiased edges included).
int whitePixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // Adds 1 when all three channels pass. On the red face, green is 30 + 225a for a share
            // a of white, so an edge pixel counts only from about 89% white.
            n += c.red() > 230 && c.green() > 230 && c.blue() > 230;
        }
    return n;
}

// Each test gets a new host window with its push button already subclassed. The order in SetUp
// matters: the template is registered before the dialog is created from it, and the control must
// exist before SubclassDlgItem can find it.
class PanelControls : public ::testing::Test {
protected:
    void SetUp() override {
        registerHost();
        ASSERT_TRUE(host.Create(IDD_HOST));
        host.ShowWindow(SW_SHOW);
        ASSERT_TRUE(push.SubclassDlgItem(IDC_PUSH, &host));
        pump();
    }
    QImage face() { return render(&push); }

    // Declared before the button, so the button object is destroyed first and the host after it.
    Host host;
    CBitButton push;
};

TEST_F(PanelControls, StateOneFallsBackToTheStateZeroBitmaps) {
    // Three ids for state 0, normal, hover and pressed, then the same three for state 1. The zeros
    // leave state 1 without bitmaps of its own.
    push.SetBitmaps(IDB_RED, IDB_GREEN, IDB_BLUE, 0, 0, 0);
    push.SetState(1);
    EXPECT_EQ(at(face(), 5, 5), kRed);
    // Sent straight to the button, so the look does not depend on where the real pointer is.
    push.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));  // hover
    EXPECT_TRUE(push.IsHovered());
    EXPECT_EQ(at(face(), 5, 5), kGreen);
    push.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));  // pressed while hovering
    EXPECT_EQ(at(face(), 5, 5), kBlue);
    push.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    // The up ends the press and the leave ends the hover; the normal look needs both.
    push.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(push.IsHovered());
    EXPECT_EQ(at(face(), 5, 5), kRed);
    // A state 1 id of its own wins.
    push.SetBitmaps(IDB_RED, IDB_GREEN, IDB_BLUE, IDB_YELLOW, 0, 0);
    EXPECT_EQ(at(face(), 5, 5), kYellow);
    // Yellow was given to state 1 only, so state 0 still shows its own red.
    push.SetState(0);
    EXPECT_EQ(at(face(), 5, 5), kRed);
}

TEST_F(PanelControls, ALookDrawsItsBitmapItsTextOrTheButtonFace) {
    push.SetBitmaps(IDB_RED, IDB_GREEN, IDB_BLUE, 0, 0, 0);
    // Same order as the bitmaps: the normal look of state 0 is empty, and the fourth text, the
    // normal one of state 1, is the one drawn after SetState(1).
    push.SetTexts("", "连接", "连接", "连接中", "", "");
    // No text: only the bitmap, also in the middle.
    QImage img = face();
    EXPECT_EQ(at(img, img.width() / 2, img.height() / 2), kRed);
    EXPECT_EQ(whitePixels(img), 0);
    // State 1 normal has a text: white letters over the bitmap.
    push.SetState(1);
    img = face();
    EXPECT_GT(whitePixels(img), 10);
    // A corner pixel, clear of the letters, shows that the bitmap is still behind the text.
    EXPECT_EQ(at(img, 2, 2), kRed);
    // Without a bitmap: the button face.
    push.SetBitmaps(0, 0, 0, 0, 0, 0);
    img = face();
    EXPECT_EQ(at(img, 2, 2), GetSysColor(COLOR_BTNFACE));
    EXPECT_GT(whitePixels(img), 10);
    // Disabled: the face with the window text, whatever the looks say.
    push.SetBitmaps(IDB_RED, IDB_RED, IDB_RED, 0, 0, 0);
    // The red bitmaps were set again just before, so a button face here comes from disabling and
    // not from missing bitmaps.
    push.EnableWindow(FALSE);
    img = face();
    EXPECT_EQ(at(img, 2, 2), GetSysColor(COLOR_BTNFACE));
}

TEST_F(PanelControls, TheButtonTypeDecidesTheDrawKind) {
    EXPECT_EQ(push.DrawKind(), 0);
    // The template made this a BS_PUSHBUTTON; subclassing turned it into an owner-drawn one. The
    // check box and the radio button below keep their types.
    EXPECT_EQ(push.GetButtonStyle() & BS_TYPEMASK, BS_OWNERDRAW);
    CBitButton check, radio, owner;
    ASSERT_TRUE(check.SubclassDlgItem(IDC_CHECK, &host));
    ASSERT_TRUE(radio.SubclassDlgItem(IDC_RADIO, &host));
    ASSERT_TRUE(owner.SubclassDlgItem(IDC_OWNER, &host));
    EXPECT_EQ(check.DrawKind(), 2);
    EXPECT_EQ(check.GetButtonStyle() & BS_TYPEMASK, BS_AUTOCHECKBOX);
    EXPECT_EQ(radio.DrawKind(), 4);
    EXPECT_EQ(radio.GetButtonStyle() & BS_TYPEMASK, BS_AUTORADIOBUTTON);
    // A button that was owner-drawn before subclassing gets 2, like the check box, and not the 0
    // of a push button that was turned into one.
    EXPECT_EQ(owner.DrawKind(), 2);
}

TEST_F(PanelControls, TheMouseOverTheButtonShowsTheHand) {
    RegisterVelmoraResources();  // the hand cursor 132
    // A second dialog from the same template, since the fixture's own push button is already
    // subclassed by another object.
    CBitButton hand;
    CDialog other(IDD_HOST);
    ASSERT_TRUE(other.Create(IDD_HOST));
    other.ShowWindow(SW_SHOW);
    ASSERT_TRUE(hand.SubclassDlgItem(IDC_PUSH, &other));
    hand.SetBitmaps(IDB_RED, IDB_GREEN, IDB_BLUE, 0, 0, 0);
    pump();
    QWidget* w = widgetOf(&hand);
    // A Qt event instead of a window message, so the move takes the widget's own path; the cursor
    // is then read from that widget.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    pump();
    EXPECT_TRUE(hand.IsHovered());
    EXPECT_EQ(w->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(PanelControls, StaticTextIsRedrawnOverTheParentsPicture) {
    CPanelFontStatic text;
    ASSERT_TRUE(text.SubclassDlgItem(IDC_TEXT, &host));
    // The template gives only SS_LEFT, so SS_NOTIFY was added by subclassing.
    EXPECT_TRUE(text.GetStyle() & SS_NOTIFY);
    EXPECT_EQ(text.GetTextHeight(), 14);
    // The reference for both comparisons below, taken before any text is set.
    const QImage bare = render(&host);
    text.SetTextHeight(30);
    text.SetText("MIC812");
    pump();
    const QImage written = render(&host);
    // Black text over the picture, nothing painted behind it.
    const QRect area(100, 50, 180, 40);
    int black = 0, other = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            // Black blended with the picture keeps red at 90 or less, so the soft edges of the
            // letters never reach the red > 100 of the second count.
            const QColor c = written.pixelColor(x, y);
            if (c == QColor(Qt::black))
                ++black;
            else if (c != bare.pixelColor(x, y) && c.red() > 100 && c.blue() < 150)
                ++other;
        }
    EXPECT_GT(black, 20);
    EXPECT_EQ(other, 0);
    // Cleared: the picture below comes back, no old text remains.
    text.SetText("");
    pump();
    // The whole host is compared, so a leftover outside the text's area would fail too.
    EXPECT_EQ(render(&host), bare);
}

}  // namespace
