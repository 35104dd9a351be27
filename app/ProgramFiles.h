// The DSP program files in "MusicFile": ".dat8y" holds the 30 stored programs, ".dia8y" the
// current program. Both are archives in which every program byte is one 16-bit little-endian
// word (high byte 0 when written; only the low byte is kept when read).
//
//   .dat8y (112089 bytes): archived string "AI1.00" (length byte 6), ProgramInfo byte 2 as a
//          word, then programs 1..30, each its 12 name bytes, 8 x 112 input bytes and 8 x 120
//          output bytes as words.
//   .dia8y (3742 bytes): "AI1.00" as six single bytes, then the current name (12) and the 16
//          live channel records, as words.
//
// A file is read whole into a scratch copy and only committed when it is complete and carries
// the tag; bytes after a format's end are never read.
#pragma once

#include "model/DspChannelRecords.h"
#include "model/ProgramStore.h"
#include "platform/sys/Archive.h"
#include "platform/sys/CString.h"
#include "platform/sys/Types.h"

// The version tag both formats start with.
extern const CString ProgramFileTag;

constexpr int kProgramLibraryFileSize = 112089;
constexpr int kProgramFileSize = 3742;

inline constexpr char kProgramLibraryExtension[] = ".dat8y";
inline constexpr char kProgramExtension[] = ".dia8y";

// What a ".dat8y" carries.
struct ProgramLibrary {
    BYTE infoByte2 = 0;
    ProgramSlot slots[kProgramCount] = {};
};

// What a ".dia8y" carries.
struct CurrentProgram {
    BYTE name[kProgramNameSize] = {};
    DspImage image;
};

// Storing writes `library`. Loading reads into `library` and returns 0 when the archived tag
// is not ProgramFileTag; a file that ends early throws CArchiveException (endOfFile). Either
// way `library` is scratch space until the caller commits it.
int SerializeProgramLibrary(CArchive& ar, ProgramLibrary& library);
// The same for a ".dia8y".
int SerializeProgram(CArchive& ar, CurrentProgram& program);

// Copies between the shared state and the file contents, under LinkLock.
// ProgramStore's 30 slots and ProgramInfo byte 2.
void TakeProgramLibrary(ProgramLibrary& out);
void CommitProgramLibrary(const ProgramLibrary& library);
// ProgramStore's current name and the channel records of DspDeviceImage.
void TakeCurrentProgram(CurrentProgram& out);
void CommitCurrentProgram(const CurrentProgram& program);

enum class ProgramFileResult {
    Ok,
    OpenFailed,   // "File read Error"
    BadContents,  // another tag, or the file ends early: "音乐文件读错误"
    WriteFailed,  // "MusicFile Write Error"
};

// Whole-file reads and writes; they touch no shared state and hold no lock.
ProgramFileResult ReadProgramLibraryFile(const CString& path, ProgramLibrary& out);
ProgramFileResult WriteProgramLibraryFile(const CString& path, const ProgramLibrary& library);
ProgramFileResult ReadProgramFile(const CString& path, CurrentProgram& out);
ProgramFileResult WriteProgramFile(const CString& path, const CurrentProgram& program);

// The path of a save: as typed when it contains the extension anywhere, else with it appended.
CString ProgramFileSavePath(const CString& chosen, const char* extension);
// An open of a library reads only a path that contains ".dat8y".
bool IsProgramLibraryPath(const CString& path);

// The failure message of a result; nothing for Ok. "音乐文件读错误" has the English twin
// "MusicFile read Error", chosen by LanguageFlag. User-interface thread, no lock held.
void ShowProgramFileError(ProgramFileResult result);
