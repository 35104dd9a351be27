/*
 * Builds the engine objects, resets the shared state and then runs the conference window.
 * Resources are registered first and the engine is ready before the window opens. The objects
 * refer to each other by raw pointer, so the order inside SetUpEngine matters.
 */
#include "app/CZQ4760App.h"

#include "app/CMeetMainDlg.h"
#include "app/MeetGlobals.h"
#include "frame/LinkFrameRecord.h"
#include "frame/LinkGlobals.h"
#include "link/ClientSocket.h"
#include "link/Command.h"
#include "link/ConferenceGlobals.h"
#include "link/DspSnapshots.h"
#include "link/USBHid.h"
#include "model/AudioData.h"
#include "model/DSPAudioData.h"
#include "model/Globals.h"
#include "platform/win/UiRuntime.h"
#include "res/zq4760/Resources.h"

CZQ4760App::CZQ4760App() : CWinApp("ZQ4760") {}

CZQ4760App::~CZQ4760App() {
    // Members are destroyed after this body, so the comparison still sees the live object.
    if (g_pDSPAudioData == m_pDSPAudioData.get()) g_pDSPAudioData = nullptr;
}

BOOL CZQ4760App::InitInstance() {
    RegisterZq4760Resources();
    SetUpEngine();
    RunMainWindow();
    return FALSE;
}

int CZQ4760App::ExitInstance() {
    return CWinApp::ExitInstance();
}

void CZQ4760App::SetUpEngine() {
    m_pDSPAudioData = std::make_unique<CDSPAudioData>();
    g_pDSPAudioData = m_pDSPAudioData.get();
    ResetFrameBuffers();
    MessageLanguageFlag = 0;
    // The standard dialogs' own texts follow the windows' language flag.
    SetStandardTextLanguage([] { return LanguageFlag; });
    m_pAudioData = std::make_unique<CAudioData>();
    m_pAudioData->m_pDSPAudioData = m_pDSPAudioData.get();
    m_pAudioData->InitMicConfigTable();
    // Replaced before CCommand is built, because the command engine is given this new object's
    // serial port.
    m_cameraLink = CameraLinkObjects{};
    m_pCommand = std::make_unique<CCommand>(m_cameraLink.serialPort.get());
    // Set after the assignment above, which would otherwise wipe both pointers.
    m_cameraLink.producer = m_pAudioData.get();
    m_cameraLink.command = m_pCommand.get();
    ResetDspDefaults();
    ConferenceLinkType = 0;
    SignInRunning = 0;
    VoteRunning = 0;
}

INT_PTR CZQ4760App::RunMainWindow() {
    CMeetMainDlg dlg;
    m_pMainWnd = &dlg;
    g_pMeetMainDlg = &dlg;
    const INT_PTR result = dlg.DoModal();
    m_pMainWnd = nullptr;
    return result;
}
