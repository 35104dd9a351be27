// The decisions of the DSP program dialogs, without a window: the program manager's name rule
// and the state of its controls, and the program selector's items.
#pragma once

#include "platform/sys/CString.h"
#include "platform/sys/Types.h"

// Execute modes of the program manager (radios 1504 / 1505).
enum ProgramExecuteMode : int { PROGRAM_MODE_SAVE = 0, PROGRAM_MODE_RECALL = 1 };

// True for a selected program index 0..29 (programs 1..30); Execute and Delete act on nothing
// else.
bool IsProgramIndex(int index);

// A name typed into the grid as it goes to the cell, the slot and the device: white space
// trimmed at both ends, then cut to the 12 GBK bytes of a name field without splitting a
// character (and trimmed again, as a name read back from the field would be). A character
// without a GBK form becomes '?', as it would in the field.
CString ProgramNameFromGrid(const CString& typed);

// What the program manager's controls show for a selected index and the modes read from its
// radios. Without a selected program the save mode is left for the recall mode (the PC-file
// action then returns to 0), and Execute, Delete and the save radio are disabled; with one,
// the name cells are editable exactly in the save mode.
struct ProgramManagerControls {
    int mode = PROGRAM_MODE_SAVE;
    int pcAction = 0;
    bool saveModeEnabled = true;
    bool executeEnabled = true;
    bool deleteEnabled = true;
    bool gridEditable = true;
    const char* executeText = "保存";
};
ProgramManagerControls ArrangeProgramManager(int selectedIndex, int mode, int pcAction);

// The selector's 32 items: 0 the current program, 1 all mute, 2..31 device programs 1..30,
// in English for language 1, else in Chinese. Empty for any other item.
constexpr int kSelectorItemCount = 32;
CString SelectorItemText(int item, int language);
// The item that ProgramInfo byte 0 selects (byte - 1), -1 for 0 or a byte above 32.
int SelectorItemFromProgramInfo(BYTE byte0);
