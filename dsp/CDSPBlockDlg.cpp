/*
 * Holds the model pointer and shown channel that block editors build on, and reports their entry
 * points to an optional observer.
 */
#include "dsp/CDSPBlockDlg.h"

#include "model/DSPAudioData.h"

std::function<void(UINT, const char*, int)> CDSPBlockDlg::CallObserver;

CDSPBlockDlg::CDSPBlockDlg(UINT templateId, UINT backgroundId)
    : CDspChildDlg(templateId, backgroundId) {}

BOOL CDSPBlockDlg::OnInitDialog() {
    CDspChildDlg::OnInitDialog();
    m_model = g_pDSPAudioData;
    m_channel = 0;
    return TRUE;
}

void CDSPBlockDlg::LoadChannel(int channel) {
    m_channel = channel;
    NoteCall("load", channel);
}

void CDSPBlockDlg::NoteCall(const char* call, int argument) const {
    // Calling an empty std::function throws, hence the test.
    if (CallObserver) CallObserver(m_nIDTemplate, call, argument);
}
