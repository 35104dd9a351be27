// Opens a document with the desktop's default application (the shell's "open" verb). The
// result follows the shell's convention: above 32 on success, 2 when the file does not exist,
// 31 when no application could open it. A relative path is taken from folder, else from the
// working folder; in UTF-8 text backslashes are folder separators. The path is the system's
// bytes, UTF-8 or not.
#pragma once

#include "platform/sys/Types.h"

INT_PTR ShellExecute(HWND owner, const char* verb, const char* file, const char* parameters,
                     const char* folder, int showCommand);
