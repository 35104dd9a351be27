/*
 * Turns a click on either cast button into a content byte and an on/off byte of the meeting block.
 * OnCommand picks the button, OnCast1 and OnCast2 supply its content value, and cast does the
 * shared work, with the buttons' check marks as the only state kept here.
 */
#include "app/Meet_HDMI_SP_Dlg.h"

#include "model/MeetingBlock.h"
#include "res/zq4760/MeetSessionIds.h"

namespace {

// Six faces (pressed shares hover) and the disabled one.
void setCastFaces(CXPButton& b, UINT first) {
    // Uses five consecutive bitmap ids, first to first + 4, so the resources of each button must
    // stay in that order.
    b.SetBitmaps(first, first + 1, first + 1, first + 2, first + 3, first + 3);
    b.SetDisabledBitmaps(first + 4, first + 4);
}

}  // namespace

Meet_HDMI_SP_Dlg::Meet_HDMI_SP_Dlg() : CMeetPage(IDD_MEET_HDMI) {}

Meet_HDMI_SP_Dlg::~Meet_HDMI_SP_Dlg() = default;

BOOL Meet_HDMI_SP_Dlg::OnInitDialog() {
    CMeetPage::OnInitDialog();
    SetSkin(IDB_HDMI_BACK, true);
    m_cast1.SubclassDlgItem(IDC_HDMI_CAST1, this);
    m_cast2.SubclassDlgItem(IDC_HDMI_CAST2, this);
    setCastFaces(m_cast1, IDB_HDMI_CAST1);
    setCastFaces(m_cast2, IDB_HDMI_CAST2);
    return TRUE;
}

BOOL Meet_HDMI_SP_Dlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_HDMI_CAST1) {
        OnCast1();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_HDMI_CAST2) {
        OnCast2();
        return TRUE;
    }
    return CMeetPage::OnCommand(wParam, lParam);
}

void Meet_HDMI_SP_Dlg::OnCast1() {
    cast(m_cast1, m_cast2, 3);
}

void Meet_HDMI_SP_Dlg::OnCast2() {
    cast(m_cast2, m_cast1, 4);
}

void Meet_HDMI_SP_Dlg::cast(CXPButton& pressed, CXPButton& other, BYTE content) {
    // The new state is the opposite of the button's check. With cast 1 lit, pressing it writes
    // content 3 and on 0; pressing cast 2 instead writes content 4 and on 1, and the last line
    // unlights cast 1.
    const int v = pressed.GetCheck() ? 0 : 1;
    pressed.SetCheck(v);
    SetMeetingByte(mb::kScreenContent, content);
    SetMeetingByte(mb::kScreenOn, static_cast<BYTE>(v));
    other.SetCheck(0);
}

void Meet_HDMI_SP_Dlg::EnableCastButtons(int disable) {
    m_cast1.EnableWindow(disable ? FALSE : TRUE);
    m_cast2.EnableWindow(disable ? FALSE : TRUE);
}
