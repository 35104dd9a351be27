/*
 * Keeps the programs in memory: channel blocks and a name per slot, plus the current program's
 * name and an array of info bytes. Programs count from 1, and for names index 0 means the current
 * program. The store and load functions check their arguments and find the field first, then hold
 * LinkLock for the copy; the storage is static, so the pointer stays valid in between.
 * GetProgramSlot and ProgramNameField hand out raw pointers without locking.
 */
#include "model/ProgramStore.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "frame/FixedField.h"
#include "frame/LinkGlobals.h"
#include "model/Globals.h"
#include "platform/sys/Gbk.h"

ProgramStoreImage ProgramStore;
std::array<BYTE, kProgramInfoSize> ProgramInfo{};

// Casting const away is allowed because this object is not const; one index mapping serves both
// overloads.
BYTE* ProgramSlot::BlockBytes(int block, int* size) {
    return const_cast<BYTE*>(static_cast<const ProgramSlot*>(this)->BlockBytes(block, size));
}

// Inputs come first, so block kDspInputCount is output 0. For an index outside both ranges the
// result is null and the size 0.
const BYTE* ProgramSlot::BlockBytes(int block, int* size) const {
    const BYTE* bytes = nullptr;
    int n = 0;
    if (block >= 0 && block < kDspInputCount) {
        bytes = inputs[block].data();
        n = static_cast<int>(InputChannelRecord::kSize);
    } else if (block >= kDspInputCount && block < kProgramBlockCount) {
        bytes = outputs[block - kDspInputCount].data();
        n = static_cast<int>(OutputChannelRecord::kSize);
    }
    if (size) *size = n;
    return bytes;
}

ProgramSlot* GetProgramSlot(int program) {
    if (program < 1 || program > kProgramCount) return nullptr;
    return &ProgramStore.slots[program - 1];
}

int StoreProgramBlock(int program, int block, const BYTE* data, int count) {
    ProgramSlot* slot = GetProgramSlot(program);
    if (!slot || !data || count <= 0) return 0;
    int size = 0;
    BYTE* dest = slot->BlockBytes(block, &size);
    if (!dest) return 0;
    // Extra bytes are dropped; shorter data leaves the rest of the record as it was.
    const int n = std::min(count, size);
    LinkLockGuard lock;
    std::memcpy(dest, data, static_cast<size_t>(n));
    return n;
}

int LoadProgramBlock(int program, int block, BYTE* out, int capacity) {
    const ProgramSlot* slot = GetProgramSlot(program);
    if (!slot || !out) return 0;
    int size = 0;
    const BYTE* src = slot->BlockBytes(block, &size);
    // All or nothing: a buffer smaller than the record gets no bytes.
    if (!src || capacity < size) return 0;
    LinkLockGuard lock;
    std::memcpy(out, src, static_cast<size_t>(size));
    return size;
}

BYTE* ProgramNameField(int index) {
    if (index == 0) return ProgramStore.currentName;
    ProgramSlot* slot = GetProgramSlot(index);
    return slot ? slot->name : nullptr;
}

CString GetProgramName(int index) {
    BYTE name[kProgramNameSize];
    if (!LoadProgramNameBytes(index, name, kProgramNameSize)) return CString();
    return StringFromBytes(name, kProgramNameSize);
}

BOOL SetProgramName(int index, const CString& name) {
    BYTE* field = ProgramNameField(index);
    if (!field) return FALSE;
    // Built outside the lock: a refused name shows a message box.
    BYTE bytes[kProgramNameSize];
    if (!CopyToZeroPaddedField(bytes, kProgramNameSize, name)) return FALSE;
    LinkLockGuard lock;
    std::memcpy(field, bytes, kProgramNameSize);
    return TRUE;
}

BOOL StoreProgramNameBytes(int index, const BYTE* data, int count) {
    BYTE* field = ProgramNameField(index);
    if (!field || !data || count < 0) return FALSE;
    const int n = std::min(count, kProgramNameSize);
    LinkLockGuard lock;
    std::memcpy(field, data, static_cast<size_t>(n));
    // Clears the tail so that nothing of a longer old name stays; a count of 0 empties the name.
    std::memset(field + n, 0, static_cast<size_t>(kProgramNameSize - n));
    return TRUE;
}

BOOL LoadProgramNameBytes(int index, BYTE* out, int capacity) {
    const BYTE* field = ProgramNameField(index);
    if (!field || !out || capacity < kProgramNameSize) return FALSE;
    LinkLockGuard lock;
    std::memcpy(out, field, kProgramNameSize);
    return TRUE;
}

void ResetProgramNames() {
    // Starts at 0 to include the current name.
    for (int i = 0; i <= kProgramCount; ++i) SetProgramName(i, DefaultProgramName);
}

BYTE GetProgramInfoByte(int i) {
    if (i < 0 || i >= kProgramInfoSize) return 0;
    LinkLockGuard lock;
    return ProgramInfo[i];
}

void SetProgramInfoByte(int i, BYTE v) {
    if (i < 0 || i >= kProgramInfoSize) return;
    LinkLockGuard lock;
    ProgramInfo[i] = v;
}

int StoreProgramInfo(const BYTE* data, int count) {
    if (!data || count <= 0) return 0;
    const int n = std::min(count, kProgramInfoSize);
    LinkLockGuard lock;
    // No zero fill here, unlike the names: info bytes from n on keep their value.
    std::memcpy(ProgramInfo.data(), data, static_cast<size_t>(n));
    return n;
}

std::array<BYTE, kProgramInfoSize> LoadProgramInfo() {
    LinkLockGuard lock;
    return ProgramInfo;
}

void SetProgramNameFromFile(const CString& fileName) {
    // The device holds GBK: count and test bytes in that code page.
    const std::string gbk = Utf8ToGbk(fileName.str());
    const int extension = 6;  // ".dia8y"
    // The size becomes an int before the subtraction, so a text shorter than the extension gives a
    // negative n instead of wrapping. The last six bytes are cut without being compared: a 14-byte
    // name gives 8, a 20-byte one 9.
    const int n = std::min(static_cast<int>(gbk.size()) - extension, 9);

    bool doubleByte = false;
    for (int j = 1; j < n; ++j) {
        const auto a = static_cast<unsigned char>(gbk[j - 1]);
        const auto b = static_cast<unsigned char>(gbk[j]);
        // Two neighbouring bytes in this range count as a double-byte character; one such pair
        // within the first n bytes is enough to replace the file name by the fixed text.
        if (a >= 0xA1 && a <= 0xFE && b >= 0xA1 && b <= 0xFE) {
            doubleByte = true;
            break;
        }
    }

    CString name;
    if (doubleByte) {
        name = "PC PRO";
    } else if (n > 0) {
        // A double-byte character outside the test's range is never cut in half.
        const size_t keep = GbkFitLength(gbk, static_cast<size_t>(n));
        name = GbkToUtf8(std::string_view(gbk.data(), keep));
    }
    // With n at 0 or below, name is still empty and the current name is cleared.
    SetProgramName(0, name);
}
