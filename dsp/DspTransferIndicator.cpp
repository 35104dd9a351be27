#include "dsp/DspTransferIndicator.h"

#include "platform/win/CWnd.h"

// The indicator window itself is built with the conference window's dialogs; until it joins,
// this keeps its state and locks the owner as the indicator does.

void DspTransferIndicator::Create(CWnd* owner) {
    m_owner = owner;
    m_shown = FALSE;
    m_range = 0;
    m_position = 0;
}

void DspTransferIndicator::Show(int range) {
    if (m_owner && m_owner->GetSafeHwnd()) m_owner->EnableWindow(FALSE);
    m_range = range;
    m_position = 0;
    m_shown = TRUE;
}

void DspTransferIndicator::Hide() {
    if (m_owner && m_owner->GetSafeHwnd()) m_owner->EnableWindow(TRUE);
    m_position = 0;
    m_shown = FALSE;
}

void DspTransferIndicator::SetProgress(int position) {
    m_position = position;
}
