// What the conference engine and window need of the DSP editor. The editor implements it;
// g_pDSPMainDlg names the open editor and is null while it is closed.
#pragma once

#include <atomic>

class IDspEditor {
public:
    virtual ~IDspEditor() = default;

    // User-interface thread. Unpacks DspDeviceImage into the model and redraws the channels.
    virtual void RefreshAll() = 0;
    // User-interface thread. Refreshes the level lamps from the device status.
    virtual void RefreshStatus() = 0;
    // User-interface thread. Mode 5 shows the transfer indicator with range 0..range, mode 0
    // hides it; other modes do nothing.
    virtual void ShowTransfer(int mode, int range) = 0;
    // Called by the link threads, with LinkLock held: store the position atomically and let
    // the user-interface thread show it; never touch a window here, never block.
    virtual void SetProgress(int position) = 0;
};

// Set by the conference window just before the editor runs and cleared right after; set it
// through SetDspEditor, which holds LinkLock, so a link thread never calls a dying editor.
extern std::atomic<IDspEditor*> g_pDSPMainDlg;
void SetDspEditor(IDspEditor* editor);
