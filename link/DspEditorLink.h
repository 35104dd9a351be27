// What the conference engine and window need of the DSP editor, and what the editor needs of
// the conference window. The editor implements IDspEditor; g_pDSPMainDlg names the open editor
// and is null while it is closed. The conference window implements IDspConferenceWindow, so
// the editor reaches it without depending on the window.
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

// The conference window as the DSP editor sees it. User-interface thread only.
class IDspConferenceWindow {
public:
    virtual ~IDspConferenceWindow() = default;

    // While the conference link is open, queue input n's (0..7) whole record as one write of
    // data class 2, block n; with the link closed nothing. QueueLiveChannelRecord does it.
    virtual void SendInputChannel(int n) = 0;
    // The same for output n (0..7), block 8 + n.
    virtual void SendOutputChannel(int n) = 0;

    // ---- the program dialogs' calls ----
    // While the link is open, queues a write of data class 4 for block with program index
    // `index` (block 6 deletes a program, block 8 carries ProgramInfo); cmd is not used. With
    // the link closed nothing, and nothing is shown.
    virtual void SendCommand(int cmd, int block, int index) = 0;
    // The live settings stored on the device as program 0..30 (0: the current program): its
    // name, ProgramInfo when due, the 16 channel blocks. Silent with the link closed.
    virtual void SendProgramToDevice(int program) = 0;
    // Program 1..30 recalled on the device and read back into the live settings.
    virtual void RecallProgram(int program) = 0;
    // The current program to or from a one-program file (file dialog first); 1 when done.
    virtual int SaveProgramFile() = 0;
    virtual int LoadProgramFile() = 0;
    // All 30 programs from the device into a library file, or from a library file to the
    // device.
    virtual void ReadProgramLibraryFromDevice() = 0;
    virtual void SendProgramLibraryToDevice() = 0;
    // The program number (1..30) last saved or recalled in the program manager; 0 after the
    // link closed. SendProgramToDevice compares it with ProgramInfo byte 1.
    virtual int GetSelectedProgramNumber() const = 0;
    virtual void SetSelectedProgramNumber(int program) = 0;
};

// Set by the conference window when it is created and cleared when it goes; null: the editor
// and its program dialogs send nothing.
extern IDspConferenceWindow* g_pDspConferenceWindow;

class CMyCommand;
// The body of SendInputChannel / SendOutputChannel: while ConferenceLinkType is not 0, queues
// the live record of block 0..15 (inputs 0..7, then outputs 0..7) from DspDeviceImage as one
// class-2 write (command 0xB1, index 0) on command. Returns 1 when queued; 0 with the link
// closed or a block outside 0..15.
int QueueLiveChannelRecord(CMyCommand& command, int block);
