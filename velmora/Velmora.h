// Velmora, the service panel: a dialog application with one window.
#pragma once

#include "platform/win/CWinApp.h"

class VelmoraApp : public CWinApp {
public:
    VelmoraApp();
    // Registers the resources, applies the address and port overrides, installs the sound
    // player, runs the panel window modally and returns FALSE, so the program ends with it.
    BOOL InitInstance() override;
};
