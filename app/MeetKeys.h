// How the conference window and its pages take keys: a key-down never reaches the dialog's
// own keyboard handling (so Enter and Escape end nothing); Enter and Escape only give the
// focus to the window, which makes a numeric edit commit its value.
#pragma once

#include "platform/win/CDialog.h"

// The body of PreTranslateMessage for the window and each of its pages.
BOOL PreTranslateMeetKeys(CDialog& dlg, MSG* msg);
