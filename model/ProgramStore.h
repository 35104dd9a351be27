// The device's 30 stored DSP programs as the PC holds them, the name of the current settings,
// and the program information record of system block 8.
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

#include "model/DspChannelRecords.h"
#include "platform/sys/CString.h"
#include "platform/sys/Types.h"

constexpr int kProgramCount = 30;     // programs 1..30 live in slots 0..29
constexpr int kProgramNameSize = 12;  // zero-padded GBK text
constexpr int kProgramInfoSize = 8;
constexpr int kProgramBlockCount = 16;  // link blocks 0..7 inputs, 8..15 outputs

// One stored program: in memory the name follows the records (the files store it first).
struct ProgramSlot {
    InputChannelRecord inputs[kDspInputCount];
    OutputChannelRecord outputs[kDspOutputCount];
    BYTE name[kProgramNameSize];

    // Link block b: 0..7 input record b, 8..15 output record b - 8; null for any other b.
    BYTE* BlockBytes(int block, int* size = nullptr);
    const BYTE* BlockBytes(int block, int* size = nullptr) const;
};

struct ProgramStoreImage {
    BYTE currentName[kProgramNameSize];  // name of the settings in DspDeviceImage
    ProgramSlot slots[kProgramCount];    // slot k holds program k + 1
};

static_assert(sizeof(ProgramSlot) == 1868 && alignof(ProgramSlot) == 1);
static_assert(sizeof(ProgramStoreImage) == 12 + 30 * 1868);
static_assert(std::is_trivially_copyable_v<ProgramStoreImage>);

// The store and the program information record: 0 chosen program of the system page (0 none,
// 1 current, 2 all mute, 2 + n program n), 1 running program (0: current settings), 2 kept
// for the device, 3..7 reserved. The link thread writes both under LinkLock; the functions
// below take it.
extern ProgramStoreImage ProgramStore;
extern std::array<BYTE, kProgramInfoSize> ProgramInfo;

// Slot of program 1..30; null for any other number. Hold LinkLock while using it where a
// link thread runs.
ProgramSlot* GetProgramSlot(int program);

// Record `block` of program 1..30 (a program reply or a file load): copies at most the
// record's size. Returns the number of bytes copied; 0 when program or block is out of range.
int StoreProgramBlock(int program, int block, const BYTE* data, int count);
// Copies record `block` of program 1..30 into out when it holds the record; returns its
// size, or 0 when out of range or out is too small.
int LoadProgramBlock(int program, int block, BYTE* out, int capacity);

// Names: index 0 is the current program's name, 1..30 a slot's. Null/empty/FALSE/0 for any
// other index.
BYTE* ProgramNameField(int index);
CString GetProgramName(int index);
// CopyToZeroPaddedField: a name longer than 12 GBK bytes is refused ("char Len error").
BOOL SetProgramName(int index, const CString& name);
// A name reply: at most 12 bytes; a shorter one is zero-padded.
BOOL StoreProgramNameBytes(int index, const BYTE* data, int count);
// The 12 name bytes as they travel in a name frame.
BOOL LoadProgramNameBytes(int index, BYTE* out, int capacity);
// All 31 names := DefaultProgramName.
void ResetProgramNames();

// ProgramInfo byte i; 0 / ignored for i outside 0..7.
BYTE GetProgramInfoByte(int i);
void SetProgramInfoByte(int i, BYTE v);
// System block 8 reply: at most 8 bytes. Returns the number copied.
int StoreProgramInfo(const BYTE* data, int count);
std::array<BYTE, kProgramInfoSize> LoadProgramInfo();

// The current program's name from a loaded current-program file "<name>.dia8y" (UTF-8, no
// folder): at most the first 9 GBK bytes before the six-character extension, "PC PRO" when
// they hold a double-byte character.
void SetProgramNameFromFile(const CString& fileName);
