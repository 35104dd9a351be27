/*
 * Registers the skins first, then hands each window family to its own function; where ids collide,
 * the order of these calls decides which entry remains.
 */
#include "res/zq4760/Resources.h"

#include "res/zq4760/Skins.h"

void RegisterZq4760Resources() {
    RegisterZq4760Skins();
    RegisterConnectDialogsResources();
    RegisterMeetMainResources();
    RegisterCameraWindowResources();
    RegisterCameraTestMatrixResources();
    RegisterSysProgramResources();
    RegisterPictureSettingsResources();
    RegisterMeetMediaResources();
    RegisterMeetSessionResources();
    RegisterDspEditorResources();
    RegisterDspEqResources();
    RegisterDspDynamicsResources();
    RegisterDspProgramResources();
}
