// The application object of ZQ4760: it creates the engine objects that live for the whole run,
// resets the shared link and DSP state, and runs the conference window modally; the program
// ends when that window closes. Other windows reach the engine objects through AfxGetApp()
// and the members below (a window that closes a link may store a fresh transport object).
#pragma once

#include <memory>

#include "camera/CameraLink.h"
#include "platform/win/CWinApp.h"

class CAudioData;
class CCommand;
class CDSPAudioData;

class CZQ4760App : public CWinApp {
public:
    CZQ4760App();
    ~CZQ4760App() override;

    // Registers the resources, SetUpEngine, then RunMainWindow; FALSE in every case, so the
    // program ends when the conference window has closed.
    BOOL InitInstance() override;
    int ExitInstance() override;

    // The engine objects and the shared state a fresh run starts from: the DSP model (also
    // g_pDSPAudioData), the link records, the Chinese message texts, the camera window's
    // command producer with its microphone table, the serial port, HID link, socket and link
    // engine of the camera window, the DSP defaults and program names, no conference link and
    // no sign-in or vote.
    void SetUpEngine();
    // Runs the conference window modally (m_pMainWnd and g_pMeetMainDlg name it meanwhile).
    INT_PTR RunMainWindow();

    std::unique_ptr<CDSPAudioData> m_pDSPAudioData;
    std::unique_ptr<CAudioData> m_pAudioData;
    std::unique_ptr<CCommand> m_pCommand;
    // The camera window's link: the producer and engine above, and its serial port, HID link
    // and socket, which the camera window replaces with fresh ones when it closes a link.
    CameraLinkObjects m_cameraLink;
};
