// What every block editor of the DSP editor has: its template and background, the channel it
// shows, and the load the editor window calls whenever the shown channel or page changes.
#pragma once

#include <functional>

#include "dsp/CDspChildDlg.h"

class CDSPAudioData;

class CDSPBlockDlg : public CDspChildDlg {
public:
    CDSPBlockDlg(UINT templateId, UINT backgroundId);

    // Takes the model, channel 0, the background and its size.
    BOOL OnInitDialog() override;
    // Binds the editor to channel 0..7 and loads its controls from the model; never changes
    // the model.
    virtual void LoadChannel(int channel);
    int GetChannel() const { return m_channel; }

    // Sees every entry point the editor window calls, as (template id, call, argument):
    // "load" (channel), "band" (point), "drag" (point), "status" (0). Empty normally; tests
    // follow the window's calls with it.
    static std::function<void(UINT, const char*, int)> CallObserver;

protected:
    void NoteCall(const char* call, int argument) const;

    CDSPAudioData* m_model = nullptr;
    int m_channel = 0;
};
