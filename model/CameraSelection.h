// Program-wide state of the camera window that the producer, the camera database and the
// camera panels share: the microphone chosen last for camera work and the names of the 30
// camera programs. User-interface thread only.
#pragma once

#include <array>

#include "model/MicTables.h"
#include "platform/sys/CString.h"
#include "platform/sys/Types.h"

// The microphone chosen last for camera work, its two cameras (address, protocol, preset,
// configured flag), the two video switches and the saved flag; the fields bear the column
// names of the camera database. Starts as MIC 101 with both cameras at address 1, Pelco-P,
// preset 1, everything else 0.
extern MicConfigRecord CurrentMicSelection;
void ResetCurrentMicSelection();

// Names of the camera programs: rows 1..30 of 12 bytes (row 0 unused), all zero at start.
constexpr int kCameraProgramCount = 30;
constexpr int kCameraProgramNameWidth = 12;
using CameraProgramNameRow = std::array<BYTE, kCameraProgramNameWidth>;
extern std::array<CameraProgramNameRow, kCameraProgramCount + 1> CameraProgramNames;
// The name accepted by the last name edit of the camera program manager; empty at start.
extern CString CameraProgramName;

// Protocol code (0 Pelco-P, 1 Pelco-D, 2 VISCA) of the camera whose pad, zoom or focus button
// was pressed last.
extern int ActivePtzProtocol;
