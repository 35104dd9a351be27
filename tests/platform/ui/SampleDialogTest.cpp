// The sample dialog: built from a template, painted from a drawn skin, with standard controls
// and Chinese captions, rendered headless to sample_dialog.png in the build tree.
#include <gtest/gtest.h>

#include <QImage>

#include "UiTestSupport.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPaintDC.h"
#include "platform/gdi/private/GdiData.h"
#include "platform/gdi/private/QtConvert.h"
#include "platform/res/DialogTemplate.h"
#include "platform/res/SkinTable.h"
#include "platform/win/CButton.h"
#include "platform/win/CComboBox.h"
#include "platform/win/CDialogEx.h"
#include "platform/win/CListCtrl.h"
#include "platform/win/CProgressCtrl.h"
#include "platform/win/WindowImage.h"
#include "platform/win/private/RenderWindow.h"

namespace {

// The dialog and skin ids sit in separate ranges from the control ids, and both the template and
// the lookups in SampleDlg use these constants, so a control has to be renumbered here.
constexpr UINT IDD_SAMPLE = 59400;
constexpr UINT IDB_SAMPLE_BACK = 59500, IDB_SAMPLE_BUTTON = 59501, IDB_SAMPLE_BUTTON_DOWN = 59502;
constexpr UINT IDC_LABEL = 1001, IDC_ADDRESS = 1002, IDC_AUTO = 1003, IDC_LINK = 1004,
               IDC_PROGRESS = 1005, IDC_CONNECT = 1006, IDC_LIST = 1007;

// Has to run before the dialog is created, because Create finds the template by id and LoadBitmap
// finds the skins by id. The sizes are paired: the background is 360 by 230 like the template, and
// both button faces are 70 by 30 like IDC_CONNECT, so neither is stretched or leaves a gap.
void registerSample() {
    const SkinSpec skins[] = {
        {IDB_SAMPLE_BACK, 360, 230, SkinKind::Background, "会议设置", RGB(70, 110, 160),
         RGB(255, 255, 255)},
        {IDB_SAMPLE_BUTTON, 70, 30, SkinKind::Button, "连接", RGB(46, 84, 140), RGB(255, 255, 255)},
        {IDB_SAMPLE_BUTTON_DOWN, 70, 30, SkinKind::ButtonPressed, "连接", RGB(203, 96, 27),
         RGB(255, 255, 255)},
    };
    RegisterSkinTable(skins);
    // Pixel units keep these coordinates unchanged in the rendered picture. The probes in the test
    // are worked out from them, so moving a control means moving its probe.
    RegisterDialogTemplate(
        {.id = IDD_SAMPLE,
         .caption = "连接",
         .style = WS_POPUP | WS_CAPTION | WS_SYSMENU,
         .cx = 360,
         .cy = 230,
         .units = DialogUnits::Pixels,
         .controls = {
             {IDC_LABEL, CtlClass::Static, "设备地址：", 20, 50, 90, 22,
              WS_VISIBLE | SS_CENTERIMAGE},
             {IDC_ADDRESS, CtlClass::IpAddress, "192.168.1.100", 115, 50, 140, 22,
              WS_VISIBLE | WS_TABSTOP | WS_BORDER},
             {IDC_AUTO, CtlClass::Button, "自动连接", 20, 85, 120, 22,
              WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX},
             {IDC_LINK, CtlClass::ComboBox, "", 150, 85, 105, 100,
              WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST},
             {IDC_PROGRESS, CtlClass::Progress, "", 20, 118, 235, 14, WS_VISIBLE},
             {IDC_CONNECT, CtlClass::Button, "连接", 270, 50, 70, 30,
              WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW},
             {IDCANCEL, CtlClass::Button, "取消", 270, 90, 70, 26, WS_VISIBLE | WS_TABSTOP},
             {IDC_LIST, CtlClass::ListView, "", 20, 145, 320, 70,
              WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL},
         }});
}

// A skinned push button: its face is a bitmap per state, its caption painted in the skin.
class SkinButton : public CButton {
public:
    // Reached because IDC_CONNECT has BS_OWNERDRAW and is subclassed by SampleDlg. The face is
    // loaded anew on each draw, by the selected state, and copied unscaled to the control's
    // origin.
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        CDC* dc = CDC::FromHandle(dis->hDC);
        CBitmap face;
        face.LoadBitmap((dis->itemState & ODS_SELECTED) ? IDB_SAMPLE_BUTTON_DOWN
                                                        : IDB_SAMPLE_BUTTON);
        CDC mem;
        mem.CreateCompatibleDC(dc);
        CBitmap* old = mem.SelectObject(&face);
        dc->BitBlt(0, 0, face.GetSize().cx, face.GetSize().cy, &mem, 0, 0, SRCCOPY);
        // Takes the face out of the memory DC before both are destroyed at the end of the scope.
        mem.SelectObject(old);
    }
};

class SampleDlg : public CDialogEx {
public:
    SampleDlg() : CDialogEx(IDD_SAMPLE) {}
    // The base call comes first, so that the template's controls are ready to be looked up,
    // subclassed and filled below.
    BOOL OnInitDialog() override {
        CDialogEx::OnInitDialog();
        m_back.LoadBitmap(IDB_SAMPLE_BACK);
        // Attaches m_connect to the control the template made. Without this its draw requests
        // would not reach SkinButton::DrawItem.
        m_connect.SubclassDlgItem(IDC_CONNECT, this);
        // The size is in tenths of a point, so 100 asks for 10 points. The font is a member
        // because the label goes on using it after this method returns.
        m_labelFont.CreatePointFont(100, "宋体");
        GetDlgItem(IDC_LABEL)->SetFont(&m_labelFont);
        // The unchecked casts here and below rely on the control classes in registerSample;
        // changing a class there means changing the cast too.
        auto* link = static_cast<CComboBox*>(GetDlgItem(IDC_LINK));
        link->AddString("USB");
        link->AddString("网络");
        link->AddString("WiFi");
        // The index counts from zero, so 1 selects the second string added.
        link->SetCurSel(1);
        static_cast<CButton*>(GetDlgItem(IDC_AUTO))->SetCheck(BST_CHECKED);
        static_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS))->SetPos(60);
        auto* list = static_cast<CListCtrl*>(GetDlgItem(IDC_LIST));
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        // Columns come before items, as the item text needs a column to show in. Two columns of
        // 150 take 300 of the list's 320 pixels.
        list->InsertColumn(0, "IP", LVCFMT_CENTER, 150);
        list->InsertColumn(1, "备注", LVCFMT_CENTER, 150);
        list->InsertItem(0, "192.168.1.100");
        // Row 0 has to exist already: InsertItem fills its first column, and this call sets column
        // 1.
        list->SetItemText(0, 1, "会议主机");
        return TRUE;
    }
    // Copies the skin to the client origin without scaling, so client pixel (x, y) is skin pixel
    // (x, y). The test compares the two on that basis.
    void OnPaint() override {
        CPaintDC dc(this);
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        CBitmap* old = mem.SelectObject(&m_back);
        dc.BitBlt(0, 0, m_back.GetSize().cx, m_back.GetSize().cy, &mem, 0, 0, SRCCOPY);
        mem.SelectObject(old);
    }
    // Labels and the check box show the skin through them, in white.
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override {
        // Check boxes ask for their colours with the static code as well, so this one branch
        // serves both. The hollow brush fills nothing, and as a stock object it needs no deleting.
        if (ctlColor == CTLCOLOR_STATIC) {
            dc->SetBkMode(TRANSPARENT);
            dc->SetTextColor(RGB(255, 255, 255));
            return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
        }
        return CDialogEx::OnCtlColor(dc, wnd, ctlColor);
    }
    // Kept for the dialog's whole life, since every OnPaint selects it again.
    CBitmap m_back;
    SkinButton m_connect;
    CFont m_labelFont;
};

TEST(SampleDialog, RendersSkinControlsAndChineseText) {
    registerSample();
    SampleDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_SAMPLE));
    // The PNG is for looking at; the checks below work on a separately rendered QImage.
    const CString path = CString(ZQ_TEST_OUTPUT_DIR) + "/sample_dialog.png";
    ASSERT_TRUE(RenderWindowToPng(&dlg, path));
    const QImage shot = renderWindowImage(&dlg);
    // The size is the template's 360 by 230, with no caption or frame added, so client coordinates
    // index the picture directly.
    ASSERT_EQ(shot.size(), QSize(360, 230));
    // As a bitmap the same picture, also when it is taken on the pixels of the one before.
    for (int i = 0; i < 2; ++i) {
        CBitmap picture;
        ASSERT_TRUE(RenderWindowToBitmap(&dlg, picture));
        // QImage treats pictures of different formats as unequal, so the shot is first converted
        // to RGB32.
        EXPECT_TRUE(picture.data()->image == shot.convertToFormat(QImage::Format_RGB32)) << i;
    }

    // The background is the drawn skin, 1:1, wherever no control covers it.
    CBitmap back;
    ASSERT_TRUE(back.LoadBitmap(IDB_SAMPLE_BACK));
    CDC skin;
    skin.CreateCompatibleDC(nullptr);
    skin.SelectObject(&back);
    // Each point lies clear of the controls: (340, 130), for example, is below the cancel button,
    // which ends at y 116, and above the list, which starts at 145.
    for (const QPoint p : {QPoint(5, 5), QPoint(300, 20), QPoint(340, 130), QPoint(10, 220)}) {
        EXPECT_EQ(qtconv::fromQColor(shot.pixelColor(p)), skin.GetPixel(p.x(), p.y()))
            << p.x() << "," << p.y();
    }
    // The skinned button shows its face bitmap.
    CBitmap face;
    face.LoadBitmap(IDB_SAMPLE_BUTTON);
    CDC faceDc;
    faceDc.CreateCompatibleDC(nullptr);
    faceDc.SelectObject(&face);
    // The button starts at (270, 50), so its face pixel (35, 4) is (305, 54) in the picture. The
    // unpressed face is expected.
    EXPECT_EQ(qtconv::fromQColor(shot.pixelColor(270 + 35, 50 + 4)), faceDc.GetPixel(35, 4));
    // The transparent label's Chinese caption: white ink over the skin, inside the label only.
    int ink = 0;
    // The loops cover exactly the label's rectangle: 20 + 90 gives x up to 109, and 50 + 22 gives
    // y up to 71.
    for (int y = 50; y < 72; ++y)
        for (int x = 20; x < 110; ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Adds one for a pixel whose three channels are all above 200; darker, antialiased
            // edges of the glyphs are not counted.
            ink += c.red() > 200 && c.green() > 200 && c.blue() > 200;
        }
    EXPECT_GT(ink, 30);
    // The label has no background of its own: its right end is plain skin.
    EXPECT_EQ(qtconv::fromQColor(shot.pixelColor(108, 52)), skin.GetPixel(108, 52));
}

}  // namespace
