// The monitors chosen for the sign-in, vote and tea-room screens, and "Screen.txt", which
// keeps them across runs: six GBK lines, CR LF between them and none after the last,
//   签到显示屏：  <sign-in number>  表决显示屏：  <vote number>  茶水间显示屏：  <tea-room number>
// Only lines 2, 4 and 6 are read; a line that is not a number reads as 0.
#pragma once

#include <string>
#include <string_view>

#include "platform/sys/CString.h"
#include "platform/sys/Types.h"

class ScreenChoice {
public:
    // Into 0..count - 1: a sign-in number past the end becomes the last monitor, a vote or
    // tea-room number past the end the first; a negative number becomes 0. Without any
    // monitor all three are 0 (and nothing may be placed).
    void Clamp(int count);
    bool operator==(const ScreenChoice&) const = default;

    int signIn = 0;
    int vote = 0;
    int teaRoom = 0;  // kept and written back; nothing else uses it
};

// The program's choice, read at start-up and changed by the result pages.
extern ScreenChoice g_ScreenChoice;

// The file's text (UTF-8, "\n" between lines, none at the end).
CString BuildScreenText(const ScreenChoice& choice);
// The file's bytes: the text in GBK with CR LF line ends.
std::string ScreenFileBytes(const ScreenChoice& choice);
// Lines 2, 4 and 6 of the file's bytes; missing lines leave 0. Not clamped.
ScreenChoice ParseScreenFile(std::string_view bytes);

// The program's file, in the working folder.
inline constexpr const char* kScreenFilePath = "./Screen.txt";

// Replaces the file whole; FALSE when it cannot be written, the old file then left as it was.
BOOL WriteScreenFile(const char* path, const ScreenChoice& choice);
// Writes the program's choice to the program's file, after a monitor was chosen; says so
// when it cannot, since the choice would otherwise be gone at the next start.
BOOL SaveScreenChoice();
// At start-up: a missing file is created holding choice (zeros); an existing one is read
// into choice, which is then clamped to monitorCount.
void ReadOrCreateScreenFile(const char* path, ScreenChoice& choice, int monitorCount);
