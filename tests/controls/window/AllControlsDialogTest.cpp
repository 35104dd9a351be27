// One dialog holding every control, rendered headless to all_controls.png in the build tree.
#include <gtest/gtest.h>

#include "ControlsTestSupport.h"
#include "controls/CBitmapSlider.h"
#include "controls/CColorComboBox.h"
#include "controls/CComboGridCtrl.h"
#include "controls/CCustomerDrawStatic.h"
#include "controls/CEnglishEdit.h"
#include "controls/CGradientProgressCtrl.h"
#include "controls/CListCtrlEx.h"
#include "controls/CNumEdit.h"
#include "controls/CNumSpin.h"
#include "controls/CSignalLamp.h"
#include "controls/CStaticTrans.h"
#include "controls/CSxGroupBox.h"
#include "controls/CTransparentStatic.h"
#include "controls/CXPButton.h"
#include "controls/SkinBackground.h"
#include "model/GlobalDef.h"
#include "platform/win/CDialogEx.h"
#include "platform/win/WindowImage.h"

namespace {

using namespace ctltest;

constexpr UINT IDD_ALL = 62900;
constexpr UINT IDB_ALL_BACK = 62901;
// The order matters. The three button ids must be consecutive, because they are reached as
// IDC_BTN_A + i, and each spin id must directly follow its edit's id, because setUpNumber() takes
// id + 1.
enum : UINT {
    IDC_BTN_A = 1700,
    IDC_BTN_B,
    IDC_BTN_C,
    IDC_GAIN,
    IDC_GAIN_SPIN,
    IDC_FREQ,
    IDC_FREQ_SPIN,
    IDC_BW,
    IDC_BW_SPIN,
    IDC_FADER,
    IDC_HSLIDER,
    IDC_TRANS,
    IDC_CUSTOMER,
    IDC_BIG,
    IDC_LIST,
    IDC_COMBO,
    IDC_LETTERS,
    IDC_LAMP,
    IDC_LAMP6,
    IDC_PROGRESS,
    IDC_GROUP,
    IDC_EDITOR,
    IDC_GRID
};

// Has to run before the dialog is created: Create() finds the template by its id, and
// OnInitDialog() loads the skin bitmaps by theirs.
void registerTemplate() {
    registerSkins();
    // Static, so the rows outlive this call.
    static const SkinSpec back[] = {
        {IDB_ALL_BACK, 640, 560, SkinKind::Background, "控件一览", RGB(70, 110, 160),
         RGB(255, 255, 255)},
    };
    RegisterSkinTable(back);
    const DWORD vis = WS_VISIBLE | WS_TABSTOP;
    // Units are pixels, so the positions given here are the very ones the test adds up when it
    // samples the picture. The list's editor is the one control without WS_VISIBLE, so it starts
    // hidden.
    RegisterDialogTemplate(
        {.id = IDD_ALL,
         .caption = "控件",
         .style = WS_POPUP | WS_CAPTION,
         .cx = 640,
         .cy = 560,
         .units = DialogUnits::Pixels,
         .controls = {
             {IDC_BTN_A, CtlClass::Button, "首页", 20, 50, 80, 32, vis | BS_OWNERDRAW},
             {IDC_BTN_B, CtlClass::Button, "模式", 110, 50, 80, 32, vis | BS_OWNERDRAW},
             {IDC_BTN_C, CtlClass::Button, "锁定", 200, 50, 80, 32, vis | BS_OWNERDRAW},
             {IDC_GAIN, CtlClass::Edit, "", 20, 100, 80, 22, vis},
             {IDC_GAIN_SPIN, CtlClass::Spin, "", 100, 100, 16, 22, WS_VISIBLE | UDS_ARROWKEYS},
             {IDC_FREQ, CtlClass::Edit, "", 20, 130, 80, 22, vis},
             {IDC_FREQ_SPIN, CtlClass::Spin, "", 100, 130, 16, 22, WS_VISIBLE | UDS_ARROWKEYS},
             {IDC_BW, CtlClass::Edit, "", 20, 160, 80, 22, vis},
             {IDC_BW_SPIN, CtlClass::Spin, "", 100, 160, 16, 22, WS_VISIBLE | UDS_ARROWKEYS},
             {IDC_FADER, CtlClass::Static, "", 140, 100, 40, 220, WS_VISIBLE},
             {IDC_HSLIDER, CtlClass::Static, "", 20, 340, 200, 20, WS_VISIBLE},
             {IDC_TRANS, CtlClass::Static, "", 20, 195, 110, 20, WS_VISIBLE},
             {IDC_CUSTOMER, CtlClass::Static, "已连接", 20, 220, 110, 20, WS_VISIBLE},
             {IDC_BIG, CtlClass::Static, "", 20, 250, 110, 70, WS_VISIBLE},
             {IDC_LIST, CtlClass::ListView, "", 300, 50, 320, 130, vis | WS_BORDER | LVS_REPORT},
             {IDC_EDITOR, CtlClass::Edit, "", 0, 0, 10, 10, WS_BORDER},
             {IDC_COMBO, CtlClass::ComboBox, "", 300, 195, 140, 120, vis | CBS_DROPDOWNLIST},
             {IDC_LETTERS, CtlClass::Edit, "", 460, 195, 140, 22, vis},
             {IDC_LAMP, CtlClass::Static, "", 200, 100, 14, 200, WS_VISIBLE},
             {IDC_LAMP6, CtlClass::Static, "", 222, 100, 14, 200, WS_VISIBLE},
             {IDC_PROGRESS, CtlClass::Progress, "", 300, 380, 320, 20, WS_VISIBLE},
             {IDC_GROUP, CtlClass::Button, "网络设置", 300, 235, 320, 130,
              WS_VISIBLE | BS_GROUPBOX | BS_CENTER},
             {IDC_GRID, CtlClass::Custom, "", 20, 420, 600, 125, vis | WS_BORDER},
         }});
}

// Each member control is attached in OnInitDialog() to a window the template has already created.
// The members are public so that the test can read the controls' state directly.
class AllControlsDlg : public CDialogEx {
public:
    AllControlsDlg() : CDialogEx(IDD_ALL) {}

    BOOL OnInitDialog() override {
        // The base class goes first; everything after it relies on the dialog's child windows
        // being there.
        CDialogEx::OnInitDialog();
        m_back.LoadBitmap(IDB_ALL_BACK);

        CXPButton* buttons[] = {&m_btnA, &m_btnB, &m_btnC};
        for (int i = 0; i < 3; ++i) {
            buttons[i]->SubclassDlgItem(IDC_BTN_A + i, this);
            buttons[i]->SetBitmaps(IDB_NORMAL, IDB_HOVER, IDB_PRESSED, IDB_CHK_NORMAL,
                                   IDB_CHK_HOVER, IDB_CHK_PRESSED);
            buttons[i]->SetDisabledBitmaps(IDB_DISABLED, IDB_CHK_DISABLED);
        }
        // One button for each face the test samples: A stays normal, B is checked, C is disabled.
        m_btnB.SetCheck(1);
        m_btnC.EnableWindow(FALSE);
        m_btnC.Render();

        setUpNumber(m_gain, m_gainSpin, IDC_GAIN, NUM_EDIT_SCALED_UNIT, 0, 400, 0.1, 20.0, "dB");
        // 232 x 0.1 - 20 = 3.2, the "3.2dB" the test expects. The position is set on the spin, and
        // its buddy edit shows the text.
        m_gainSpin.SetPos(232);
        setUpNumber(m_freq, m_freqSpin, IDC_FREQ, NUM_EDIT_TABLE, 0, kMaxFrequencyIndex, 0, 0, "");
        // The table must be in place before the position is set, since the text for index 136
        // (1000.0) is looked up in it.
        m_freq.SetTable(FrequencyGrid.data());
        m_freqSpin.SetPos(136);
        setUpNumber(m_bw, m_bwSpin, IDC_BW, NUM_EDIT_BANDWIDTH, 0, kMaxBandwidthCode, 0.01, 0, "");
        // 0.05 + 95 x 0.01 = 1.00.
        m_bwSpin.SetPos(95);

        m_fader.SubclassDlgItem(IDC_FADER, this);
        m_fader.SetBitmapChannel(IDB_CHANNEL, IDB_CHANNEL_ACTIVE);
        m_fader.SetBitmapThumb(IDB_THUMB, IDB_THUMB_ACTIVE);
        m_fader.SetRange(0, 920);
        // Counted from the other end of the range, so the range has to be set first: 920 - 700 =
        // 220, the position the test looks up later.
        m_fader.SetPosInverted(700);
        m_hslider.SubclassDlgItem(IDC_HSLIDER, this);
        m_hslider.SetBitmapChannel(IDB_HCHANNEL, IDB_HCHANNEL);
        m_hslider.SetBitmapThumb(IDB_HTHUMB);
        m_hslider.SetVertical(FALSE);
        m_hslider.SetRange(0, 100);
        m_hslider.SetPos(30);

        m_trans.SubclassDlgItem(IDC_TRANS, this);
        m_trans.SetTextColor(RGB(255, 255, 255));
        m_trans.SetWindowText("签到人数：35");
        m_customer.SubclassDlgItem(IDC_CUSTOMER, this);
        m_customer.SetTextColor(RGB(255, 230, 0));
        m_big.SubclassDlgItem(IDC_BIG, this);
        m_big.SetFontSize(20);
        m_big.SetTextIfChanged("传输 48%");

        m_list.SubclassDlgItem(IDC_LIST, this);
        m_list.InsertColumn(0, "序号", LVCFMT_LEFT, 50);
        m_list.InsertColumn(1, "节目名称", LVCFMT_LEFT, 140);
        m_list.InsertColumn(2, "状态", LVCFMT_LEFT, 100);
        const char* names[] = {"会议模式", "演讲模式", "讨论模式", "自由模式"};
        for (int i = 0; i < 4; ++i) {
            m_list.InsertItem(i, std::to_string(i + 1).c_str());
            m_list.SetItemText(i, 1, names[i]);
            m_list.SetItemText(i, 2, i == 1 ? "当前" : "");
        }
        m_list.SetColumnReadOnly(0, TRUE);
        m_list.SetColumnColors(0, RGB(230, 230, 230), RGB(80, 80, 80));
        m_list.SetCellColors(1, 2, RGB(255, 240, 160), RGB(200, 0, 0));
        // Column 1 is given the hidden edit from the template as its editor, while column 0 was
        // made read-only above.
        m_list.SetColumnEditor(1, nullptr, nullptr, GetDlgItem(IDC_EDITOR));

        m_combo.SubclassDlgItem(IDC_COMBO, this);
        m_combo.SetBorderColor(0x9B9B9B);
        // Colours written as one number have blue in the high byte and red in the low one, so
        // 0xFACDB6 is a light blue: red B6, green CD, blue FA.
        m_combo.SetColors(0, 0xFACDB6, 0, 0xFACDB6);
        m_combo.SetArrowGeometry(10, 6, 8);
        m_combo.AddItem("先进先出模式");
        m_combo.AddItem("申请发言模式");
        m_combo.SetCurSel(0);

        m_letters.SubclassDlgItem(IDC_LETTERS, this);
        m_letters.SetBackgroundColor(0xFACDB6);
        m_letters.SetWindowText("Hall2");

        m_lamp.SubclassDlgItem(IDC_LAMP, this);
        // The two lamps are driven differently: this one by a level, the type 6 lamp beside it by
        // a number of lit segments.
        m_lamp.SetType(2);
        m_lamp.SetLevel(50);
        m_lamp6.SubclassDlgItem(IDC_LAMP6, this);
        m_lamp6.SetType(6);
        m_lamp6.SetLitCount(22);

        m_progress.SubclassDlgItem(IDC_PROGRESS, this);
        m_progress.SetStartColor(0x00C800);
        // Both ends of the gradient have the same colour, so the fill is flat and the test can
        // compare a pixel exactly.
        m_progress.SetEndColor(0x00C800);
        m_progress.ShowPercent(true);
        m_progress.SetRange(0, 100);
        m_progress.SetPos(64);

        m_group.SubclassDlgItem(IDC_GROUP, this);
        m_group.SetBorderColor(0x0A0A0A, FALSE);
        m_group.SetTextColor(0x0A0A0A, FALSE);

        m_grid.SubclassDlgItem(IDC_GRID, this);
        // One heading row and 30 program rows. The totals are set before the fixed counts, which
        // are part of them and not added on top.
        m_grid.SetRowCount(31);
        m_grid.SetFixedRowCount(1);
        m_grid.SetColumnCount(3);
        m_grid.SetFixedColumnCount(2);
        m_grid.SetColumnWidth(1, 80);
        m_grid.SetColumnWidth(2, 200);
        m_grid.SetRowResize(FALSE);
        m_grid.SetListMode(TRUE);
        m_grid.SetSingleRowSelection(TRUE);
        m_grid.SetGridLineColor(RGB(51, 153, 255));
        const char* heads[] = {"编号", "类型", "名称"};
        for (int r = 0; r < 31; ++r)
            for (int c = 0; c < 3; ++c) {
                GridCellItem item;
                item.row = r;
                item.col = c;
                // The mask names the fields of the item that are filled in, here the text and the
                // format.
                item.mask = GCIF_TEXT | GCIF_FORMAT;
                item.format = r == 0 ? DT_CENTER | DT_VCENTER
                                     : DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
                // Headings in row 0, a running number in column 0 and the same type in column 1.
                // In the name column only row 2 has a text; the others stay empty.
                item.text = r == 0   ? CString(heads[c])
                            : c == 0 ? CString("程序") + std::to_string(r).c_str()
                            : c == 1 ? CString("用户程序")
                            : r == 2 ? CString("会议模式")
                                     : CString();
                m_grid.SetItem(&item);
            }
        m_grid.EnsureVisible(1, 0);
        // Selects the whole of row 1, columns 0 to 2. The test samples its grid line in row 2,
        // away from the selection.
        m_grid.SetSelectedRange(1, 0, 1, 2);
        m_grid.SetFocusCell(1, 2);
        return TRUE;
    }

    void OnPaint() override { PaintSkinBackground(*this, m_back); }

    void setUpNumber(CNumEdit& edit, CNumSpin& spin, UINT id, int type, int min, int max,
                     double step, double offset, const char* unit) {
        edit.SubclassDlgItem(id, this);
        // Relies on the spin's id being the edit's id plus one.
        spin.SubclassDlgItem(id + 1, this);
        // The buddy, the number format and the range are all set here, but no position. The caller
        // sets that last, so the first value shown already has its step, offset, unit and type.
        spin.SetBuddy(&edit);
        edit.SetStep(step);
        edit.SetOffset(offset);
        edit.SetUnit(unit);
        edit.SetType(type);
        spin.SetRange(min, max);
        // Room for the longest frequency text, 20000.0, which takes 7 characters.
        edit.SetLimitText(8);
    }

    CBitmap m_back;
    CXPButton m_btnA, m_btnB, m_btnC;
    CNumEdit m_gain, m_freq, m_bw;
    CNumSpin m_gainSpin, m_freqSpin, m_bwSpin;
    CBitmapSlider m_fader, m_hslider;
    CStaticTrans m_trans;
    CCustomerDrawStatic m_customer;
    CTransparentStatic m_big;
    CListCtrlEx m_list;
    CColorComboBox m_combo;
    CEnglishEdit m_letters;
    CSignalLamp m_lamp, m_lamp6;
    CGradientProgressCtrl m_progress;
    CSxGroupBox m_group;
    CComboGridCtrl m_grid;
};

TEST(AllControlsDialog, RendersEveryControl) {
    registerTemplate();
    AllControlsDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_ALL));
    showAndActivate(&dlg);
    // Lets the pending window messages run, so that the controls are shown and painted before the
    // picture is taken.
    pump();
    const CString path = CString(ZQ_TEST_OUTPUT_DIR) + "/all_controls.png";
    ASSERT_TRUE(RenderWindowToPng(&dlg, path));
    // The PNG is for looking at; the checks below use this second rendering, held in memory.
    const QImage shot = renderWindowImage(&dlg);
    // Stops the test on a wrong size, since every position sampled below assumes an unscaled 640 x
    // 560 picture.
    ASSERT_EQ(shot.size(), QSize(640, 560));

    // Faces of the three buttons: normal, checked, disabled.
    EXPECT_EQ(pixel(shot, 20 + 3, 50 + 16), bitmapPixel(IDB_NORMAL, 3, 16));
    // Sampled 3 pixels in from the left and halfway down the 32-pixel height, well away from the
    // centred caption, and compared with the same pixel of the skin bitmap.
    EXPECT_EQ(pixel(shot, 110 + 3, 50 + 16), bitmapPixel(IDB_CHK_NORMAL, 3, 16));
    EXPECT_EQ(pixel(shot, 200 + 3, 50 + 16), bitmapPixel(IDB_DISABLED, 3, 16));
    // The numeric fields show their values.
    EXPECT_STREQ(dlg.m_gain.GetWindowText(), "3.2dB");
    EXPECT_STREQ(dlg.m_freq.GetWindowText(), "1000.0");
    EXPECT_STREQ(dlg.m_bw.GetWindowText(), "1.00");
    // 70 of the field's 80 pixels across, to the right of the short text, so this is plain
    // background.
    EXPECT_EQ(pixel(shot, 20 + 70, 100 + 11), 0xFACDB6u);
    EXPECT_EQ(pixel(shot, 20, 100 + 11), 0xC8C8C8u);  // the field's grey frame
    // Row 21 is the last of the field's 22, the bottom edge of the frame; the check above takes
    // the left edge.
    EXPECT_EQ(pixel(shot, 20 + 40, 100 + 21), 0xC8C8C8u);
    // The fader's thumb where position 220 of 0..920 puts it.
    const int centre = dlg.m_fader.PosToPixel(220);
    EXPECT_EQ(pixel(shot, 140 + 15, 100 + centre), bitmapPixel(IDB_THUMB, 15, 10));
    // The progress bar's fill and background.
    EXPECT_EQ(pixel(shot, 302, 382), 0x00C800u);
    // At 64 of 100 the fill covers about 205 of the bar's 320 pixels and ends near x = 505, so 302
    // lies inside it and 616 beyond it.
    EXPECT_EQ(pixel(shot, 616, 382), 0x000000u);
    // The big label's black field.
    EXPECT_EQ(pixel(shot, 128, 318), 0x000000u);
    // The program grid: its texts, and its grid lines in their colour.
    EXPECT_STREQ(dlg.m_grid.GetItemText(0, 2), "名称");
    CRect cell;
    // The rectangle is relative to the grid, hence the 20 and 420 added below. The line is drawn
    // in the cell's last pixel column, right - 1.
    ASSERT_TRUE(dlg.m_grid.GetCellRect(2, 2, cell));
    // RGB(51, 153, 255) as one number: 255 is FF in the high byte, 153 is 99 and 51 is 33.
    EXPECT_EQ(pixel(shot, 20 + cell.right - 1, 420 + cell.top + 3), 0xFF9933u);
}

}  // namespace
