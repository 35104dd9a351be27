// Everything ZQ4760 registers with the resource layer: skins, dialog templates and strings.
#pragma once

// Called once at start-up, and by window tests, before any window is created. Registering
// again is harmless: a later entry with the same id replaces the earlier one.
void RegisterZq4760Resources();

// The tables of each window family, called by RegisterZq4760Resources.
void RegisterConnectDialogsResources();
// The conference window, its status panel and its current-mode page (MeetMainRes.cpp).
void RegisterMeetMainResources();
// The camera window and its About box (CameraWindowRes.cpp).
void RegisterCameraWindowResources();
// The camera test panel and the video matrix panel (CameraTestMatrixRes.cpp).
void RegisterCameraTestMatrixResources();
// The camera program manager (SysProgramRes.cpp).
void RegisterSysProgramResources();
// The camera picture settings: container, pages and skins (PictureSettingsRes.cpp).
void RegisterPictureSettingsResources();
// The player and volume pages and the lock dialogs (MeetMediaRes.cpp).
void RegisterMeetMediaResources();
// The meeting pages: settings, sign-in, vote, microphone-ID password, cast (MeetSessionRes.cpp).
void RegisterMeetSessionResources();
// The DSP editor (DspEditorRes.cpp).
void RegisterDspEditorResources();
// Its EQ and crossover editors (DspEqXoverRes.cpp), after the editor's own.
void RegisterDspEqResources();
// Its dynamics, gate, delay and polarity editors (DspDynamicsRes.cpp), after the editor's.
void RegisterDspDynamicsResources();
// The DSP editor's program manager and program selector (DspProgramRes.cpp).
void RegisterDspProgramResources();
