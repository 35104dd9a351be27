#include "velmora/Velmora.h"

#include "platform/sound/SoundPlayer.h"
#include "res/velmora/Resources.h"
#include "velmora/ServiceFrame.h"
#include "velmora/VelmoraDlg.h"

VelmoraApp::VelmoraApp() : CWinApp("Velmora") {}

BOOL VelmoraApp::InitInstance() {
    // Control containers and the 3-D control look have no counterpart here.
    RegisterVelmoraResources();
    ApplyServiceOverrides();
    InstallSoundPlayer();
    VelmoraDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    RemoveSoundPlayer();
    return FALSE;
}
