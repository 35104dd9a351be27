/*
 * Moves program data between memory, plain copies and files. To save, a Take function copies the
 * shared data under the link lock and a Write function stores that copy; to load, a Read function
 * fills a copy and a Commit function puts it in place. File work thus never holds the lock, and a
 * bad file need not touch the live data. One serializing routine per format serves both
 * directions, so reading and writing keep the same order.
 */
#include "app/ProgramFiles.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "frame/LinkGlobals.h"
#include "model/Globals.h"
#include "platform/sys/File.h"
#include "platform/sys/Gbk.h"
#include "platform/sys/MessageBox.h"

const CString ProgramFileTag = "AI1.00";

namespace {

constexpr int kRawTagSize = 6;  // the ".dia8y" tag: six single bytes, no length byte

void storeWords(CArchive& ar, const BYTE* bytes, size_t count) {
    // Each byte takes a whole WORD in the file, so a block of 10 bytes fills 20.
    for (size_t i = 0; i < count; ++i) ar << static_cast<WORD>(bytes[i]);
}

void loadWords(CArchive& ar, BYTE* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        WORD w = 0;
        ar >> w;
        // Only the low byte counts; a stored high byte is dropped.
        bytes[i] = static_cast<BYTE>(w & 0xFF);
    }
}

// One program in file order: name, inputs, outputs.
template <class Program>
void serializeRecords(CArchive& ar, BYTE* name, Program& p) {
    // One lambda picks the direction for each block, so a change to the sequence below alters
    // loading and saving together, and files already written would no longer line up.
    auto words = [&ar](BYTE* bytes, size_t count) {
        if (ar.IsStoring())
            storeWords(ar, bytes, count);
        else
            loadWords(ar, bytes, count);
    };
    words(name, kProgramNameSize);
    for (int i = 0; i < kDspInputCount; ++i) words(p.Input(i).data(), InputChannelRecord::kSize);
    for (int i = 0; i < kDspOutputCount; ++i) words(p.Output(i).data(), OutputChannelRecord::kSize);
}

// ProgramSlot in the shape serializeRecords walks.
struct SlotRecords {
    // Holds a reference, so loading through the wrapper fills the library's own slot.
    ProgramSlot& slot;
    InputChannelRecord& Input(int i) { return slot.inputs[i]; }
    OutputChannelRecord& Output(int i) { return slot.outputs[i]; }
};

// Runs one archive pass over an open file; an archive or file failure counts as bad contents.
template <class Body>
ProgramFileResult readWhole(const CString& path, Body body) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary)) return ProgramFileResult::OpenFailed;
    try {
        CArchive ar(&file, CArchive::load, 4096);
        // The body reads straight into the caller's object, so after BadContents it may be partly
        // filled and must not be committed.
        const int ok = body(ar);
        ar.Close();
        return ok ? ProgramFileResult::Ok : ProgramFileResult::BadContents;
    } catch (const CException&) {
        return ProgramFileResult::BadContents;
    }
}

// The file is replaced only once the whole of it is written; a failure leaves the old one.
template <class Body>
ProgramFileResult writeWhole(const CString& path, Body body) {
    const BOOL saved = SaveWholeFile(path, [&body](CFile& file) {
        CArchive ar(&file, CArchive::store, 4096);
        body(ar);
        // Flushes what is left in the 4096-byte buffer before the callback returns true; a write
        // error here still counts against the save.
        ar.Close();
        return true;
    });
    return saved ? ProgramFileResult::Ok : ProgramFileResult::WriteFailed;
}

}  // namespace

// Returns 0 only for a wrong tag, before anything in library is changed; a file that ends early
// raises an archive exception instead, which readWhole turns into BadContents.
int SerializeProgramLibrary(CArchive& ar, ProgramLibrary& library) {
    if (ar.IsStoring()) {
        ar << ProgramFileTag;
        ar << static_cast<WORD>(library.infoByte2);
    } else {
        // The stored bytes: converted, a tag with a lead byte cut off at its end would pass.
        if (ar.ReadStringBytes() != Utf8ToGbk(ProgramFileTag.str())) return 0;
        // The single byte is handled as an array of one, matching the WORD written above.
        loadWords(ar, &library.infoByte2, 1);
    }
    for (ProgramSlot& slot : library.slots) {
        SlotRecords records{slot};
        serializeRecords(ar, slot.name, records);
    }
    return 1;
}

// Uses the same records as the library for one program, but with a tag of raw bytes and no info
// byte, so the two formats cannot be read as each other.
int SerializeProgram(CArchive& ar, CurrentProgram& program) {
    if (ar.IsStoring()) {
        BYTE tag[kRawTagSize] = {};
        // The copy stops at the shorter of tag and field, and the zeroed array would pad a shorter
        // tag.
        std::memcpy(tag, ProgramFileTag.GetString(),
                    std::min<size_t>(kRawTagSize, ProgramFileTag.str().size()));
        ar.Write(tag, kRawTagSize);
    } else {
        BYTE tag[kRawTagSize] = {};
        for (BYTE& b : tag) ar >> b;
        // The length is passed because the array has no terminating zero.
        if (CString(reinterpret_cast<const char*>(tag), kRawTagSize) != ProgramFileTag) return 0;
    }
    serializeRecords(ar, program.name, program.image);
    return 1;
}

void TakeProgramLibrary(ProgramLibrary& out) {
    // Held over both copies, so the info byte and the slots come from the same moment.
    LinkLockGuard lock;
    out.infoByte2 = ProgramInfo[2];
    std::memcpy(out.slots, ProgramStore.slots, sizeof out.slots);
}

void CommitProgramLibrary(const ProgramLibrary& library) {
    // Other holders of the lock see either the old library or the new one, not a mixture.
    LinkLockGuard lock;
    ProgramInfo[2] = library.infoByte2;
    std::memcpy(ProgramStore.slots, library.slots, sizeof ProgramStore.slots);
}

void TakeCurrentProgram(CurrentProgram& out) {
    LinkLockGuard lock;
    std::memcpy(out.name, ProgramStore.currentName, kProgramNameSize);
    // The image goes with the name copied above under one lock, so the pair belongs together.
    out.image = DspDeviceImage;
}

void CommitCurrentProgram(const CurrentProgram& program) {
    LinkLockGuard lock;
    std::memcpy(ProgramStore.currentName, program.name, kProgramNameSize);
    DspDeviceImage = program.image;
}

ProgramFileResult ReadProgramLibraryFile(const CString& path, ProgramLibrary& out) {
    return readWhole(path, [&out](CArchive& ar) { return SerializeProgramLibrary(ar, out); });
}

ProgramFileResult WriteProgramLibraryFile(const CString& path, const ProgramLibrary& library) {
    // Serializing takes a non-const reference because it can also load, so a const library is
    // copied first, on the heap rather than the stack.
    auto copy = std::make_unique<ProgramLibrary>(library);
    return writeWhole(path, [&copy](CArchive& ar) { SerializeProgramLibrary(ar, *copy); });
}

ProgramFileResult ReadProgramFile(const CString& path, CurrentProgram& out) {
    return readWhole(path, [&out](CArchive& ar) { return SerializeProgram(ar, out); });
}

ProgramFileResult WriteProgramFile(const CString& path, const CurrentProgram& program) {
    auto copy = std::make_unique<CurrentProgram>(program);
    return writeWhole(path, [&copy](CArchive& ar) { SerializeProgram(ar, *copy); });
}

CString ProgramFileSavePath(const CString& chosen, const char* extension) {
    // The extension is added only if the path does not contain it yet, so choosing an existing
    // file does not double it.
    return chosen.Find(extension) >= 0 ? chosen : chosen + extension;
}

bool IsProgramLibraryPath(const CString& path) {
    return path.Find(kProgramLibraryExtension) >= 0;
}

// Ok shows nothing, so a caller can pass any result without testing it first.
void ShowProgramFileError(ProgramFileResult result) {
    switch (result) {
        case ProgramFileResult::OpenFailed:
            AfxMessageBox("File read Error");
            break;
        case ProgramFileResult::BadContents:
            AfxMessageBox(LanguageFlag == 1 ? "MusicFile read Error" : "音乐文件读错误");
            break;
        case ProgramFileResult::WriteFailed:
            AfxMessageBox("MusicFile Write Error");
            break;
        case ProgramFileResult::Ok:
            break;
    }
}
