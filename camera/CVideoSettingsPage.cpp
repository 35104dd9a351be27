/*
 * Builds a settings page from a table of panels and rows. The constructor makes a control object
 * for each id, DoDataExchange ties those objects to the dialog's windows, and OnInitDialog then
 * styles them row by row, so styling has to wait for the base class's initialisation. The objects
 * live in m_items with their panel number, and showing, moving or listing a panel is a walk over
 * that one vector. StackOffset measures how far a panel lies from the first one, in the form
 * MovePanel takes.
 */
#include "camera/CVideoSettingsPage.h"

#include "camera/CameraPanels.h"
#include "camera/PictureItems.h"
#include "controls/CBitmapSlider.h"
#include "controls/CColorComboBox.h"
#include "controls/CNumEdit.h"
#include "controls/CNumSpin.h"
#include "controls/CStaticTrans.h"
#include "controls/CXPButton.h"
#include "controls/SkinBackground.h"
#include "platform/gdi/CPaintDC.h"
#include "platform/win/CDataExchange.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
// A COLORREF holds blue in its high byte, so this is red 0xB6, green 0xCD, blue 0xFA: a light
// blue.
constexpr COLORREF kListFace = 0xFACDB6;
constexpr COLORREF kListBorder = 0x9B9B9B;
// RGB() leaves the top byte zero, so this value equals no colour it can make.
constexpr COLORREF kNoKeyColour = 0xFF000000;
constexpr int kSliderMax = 100;
constexpr int kSliderStart = 50;
constexpr int kFieldMax = 180;  // 0.2 steps from -24.0 to 12.0
constexpr double kFieldStep = 0.2;
constexpr double kFieldOffset = 24.0;
constexpr int kFieldChars = 8;

void setUpList(CColorComboBox& list, PictureItems items) {
    list.SetBorderColor(kListBorder);
    list.SetColors(kBlack, kListFace, kBlack, kListFace);
    list.SetArrowGeometry(10, 6, 8);
    for (const CString& text : PictureItemTexts(items)) list.AddItem(text);
    // The items have to be in the list before index 0 can be selected.
    list.SetCurSel(0);
}

void setUpToggle(CXPButton& button) {
    // Three slots share each picture, so the look changes only between the two halves of the set.
    button.SetBitmaps(IDB_VS_TOGGLE, IDB_VS_TOGGLE, IDB_VS_TOGGLE, IDB_VS_TOGGLE_ON,
                      IDB_VS_TOGGLE_ON, IDB_VS_TOGGLE_ON);
}

void setUpSliderRow(CBitmapSlider& slider, CNumEdit& field, CNumSpin& spin) {
    slider.SetBitmapChannel(IDB_VS_SLIDER_CHANNEL, IDB_VS_SLIDER_ACTIVE, FALSE, kNoKeyColour);
    slider.SetBitmapThumb(IDB_VS_SLIDER_THUMB, IDB_VS_SLIDER_THUMB, FALSE, kNoKeyColour);
    slider.SetDrawFocusRect(FALSE);
    slider.SetMargin(0, 0, 0, 0);
    slider.SetVertical(FALSE);
    slider.SetRange(0, kSliderMax);
    slider.SetPos(kSliderStart);
    // The spin carries the range of the field's index, even though it is hidden below. Index 130,
    // for example, reads as 130 x 0.2 - 24.0 = 2.0.
    spin.SetBuddy(&field);
    field.SetStep(kFieldStep);
    field.SetOffset(kFieldOffset);
    field.SetUnit("");
    field.SetType(NUM_EDIT_SCALED_UNIT);
    spin.SetRange(0, kFieldMax);
    field.SetLimitText(kFieldChars);
    spin.ShowWindow(SW_HIDE);
}

}  // namespace

// m_page is a reference, so the table must outlive the page. The order of the add calls becomes
// the order of the data exchange and of PanelControls.
CVideoSettingsPage::CVideoSettingsPage(const PicturePage& page, CWnd* parent)
    : CDialogEx(page.id, parent), m_page(page) {
    for (int p = 0; p < PanelCount(); ++p) {
        for (const PictureRow& row : m_page.panels[static_cast<size_t>(p)].rows) {
            add(row.label, p, std::make_unique<CStaticTrans>());
            switch (row.kind) {
                case PictureRowKind::List:
                    add(row.control, p, std::make_unique<CColorComboBox>());
                    // An id of 0 means that the row has no extra button.
                    if (row.extraButton) add(row.extraButton, p, std::make_unique<CXPButton>());
                    break;
                case PictureRowKind::Slider:
                    add(row.control, p, std::make_unique<CBitmapSlider>());
                    // A slider row owns three consecutive ids: with control 500, the slider is
                    // 500, the field 501 and the spin 502. setUpRow counts on the same spacing.
                    add(row.control + 1, p, std::make_unique<CNumEdit>());
                    add(row.control + 2, p, std::make_unique<CNumSpin>(), true);
                    break;
                case PictureRowKind::Toggle:
                    add(row.control, p, std::make_unique<CXPButton>());
                    break;
            }
        }
    }
}

CVideoSettingsPage::~CVideoSettingsPage() = default;

void CVideoSettingsPage::add(UINT id, int panel, std::unique_ptr<CWnd> wnd, bool spin) {
    // The vector may reallocate as it grows, but the controls sit on the heap, so pointers handed
    // out by Control stay good for the life of the page.
    m_items.push_back({id, panel, spin, std::move(wnd)});
}

void CVideoSettingsPage::DoDataExchange(CDataExchange* dx) {
    CDialogEx::DoDataExchange(dx);
    for (Item& c : m_items) DDX_Control(dx, static_cast<int>(c.id), *c.wnd);
}

BOOL CVideoSettingsPage::OnInitDialog() {
    CDialogEx::OnInitDialog();
    m_background.LoadBitmap(IDB_VS_PAGE_BACKGROUND);
    const CSize size = m_background.GetSize();
    // The page takes the size of its background; the flags keep its position and its place in the
    // z-order.
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    for (const PicturePanel& panel : m_page.panels)
        for (const PictureRow& row : panel.rows) setUpRow(row);
    return TRUE;
}

// This switch mirrors the one in the constructor. Control<T> gives null when the type differs from
// the one made there, and the results are used unchecked, so a new row kind must be added to both
// with matching types.
void CVideoSettingsPage::setUpRow(const PictureRow& row) {
    Control<CStaticTrans>(row.label)->SetTextColor(kBlack);
    switch (row.kind) {
        case PictureRowKind::List:
            setUpList(*Control<CColorComboBox>(row.control), row.items);
            if (row.extraButton) setUpToggle(*Control<CXPButton>(row.extraButton));
            break;
        case PictureRowKind::Slider:
            setUpSliderRow(*Control<CBitmapSlider>(row.control),
                           *Control<CNumEdit>(row.control + 1),
                           *Control<CNumSpin>(row.control + 2));
            break;
        case PictureRowKind::Toggle:
            setUpToggle(*Control<CXPButton>(row.control));
            break;
    }
}

void CVideoSettingsPage::OnPaint() {
    CPaintDC dc(this);
    DrawSkin(dc, m_background);
}

void CVideoSettingsPage::ShowPanel(int panel, int cmdShow) {
    for (Item& c : m_items)
        if (c.panel == panel) c.wnd->ShowWindow(c.spin ? SW_HIDE : cmdShow);
}

void CVideoSettingsPage::MovePanel(int panel, int dx, int dy) {
    for (Item& c : m_items) {
        if (c.panel != panel) continue;
        CRect r;
        c.wnd->GetWindowRect(&r);
        // GetWindowRect answers in screen coordinates while MoveWindow expects the page's client
        // coordinates. Without the conversion the control would jump by the page's own position on
        // the screen.
        ScreenToClient(&r);
        c.wnd->MoveWindow(r.left + dx, r.top + dy, r.Width(), r.Height(), TRUE);
    }
}

// The first panel and any number out of range give (0, 0). Both labels are measured in screen
// coordinates, which cancel out in the difference: with labels at (100, 200) and (100, 520) the
// offset is (0, -320). Once the panel has been moved by it, a second call gives (0, 0). Each panel
// needs at least one row.
CPoint CVideoSettingsPage::StackOffset(int panel) const {
    if (panel <= 0 || panel >= PanelCount()) return CPoint(0, 0);
    auto labelAt = [this](int p) {
        CRect r;
        GetDlgItem(static_cast<int>(m_page.panels[static_cast<size_t>(p)].rows[0].label))
            ->GetWindowRect(&r);
        return r.TopLeft();
    };
    const CPoint target = labelAt(0);
    const CPoint from = labelAt(panel);
    return CPoint(target.x - from.x, target.y - from.y);
}

std::vector<UINT> CVideoSettingsPage::PanelControls(int panel) const {
    std::vector<UINT> ids;
    for (const Item& c : m_items)
        if (c.panel == panel) ids.push_back(c.id);
    return ids;
}
