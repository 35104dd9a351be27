// The screen cast page (template 141): two toggles that cast source 1 or 2 to the device's
// screen output, at most one on at a time; pressing the lit one again switches the output
// off. The choice travels in MeetingBlock bytes 110 and 111, which the sign-in and vote
// switches also write.
#pragma once

#include "app/CMeetPage.h"
#include "controls/CXPButton.h"

class Meet_HDMI_SP_Dlg : public CMeetPage {
public:
    Meet_HDMI_SP_Dlg();
    ~Meet_HDMI_SP_Dlg() override;

    void OnCast1();
    void OnCast2();
    // Non-zero disables both buttons (while a result window is shown); zero enables them.
    void EnableCastButtons(int disable);

    CXPButton& CastButton(int source) { return source == 1 ? m_cast1 : m_cast2; }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void cast(CXPButton& pressed, CXPButton& other, BYTE content);

    CXPButton m_cast1;
    CXPButton m_cast2;
};
