// The program file formats byte for byte, below the window: whole-file reads into scratch
// space, the commit into the shared state, and the files written back.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/ProgramFiles.h"
#include "frame/LinkGlobals.h"
#include "model/DspChannelRecords.h"
#include "model/ProgramStore.h"
#include "tests/app/ProgramFileEncoding.h"
#include "tests/link/LinkTestSupport.h"
#include "tests/support/TempFolder.h"

using namespace programfiles;

namespace {

// Copies n bytes out of a raw buffer so that EXPECT_EQ compares contents and prints both sides on
// a mismatch. The pointer must have at least n readable bytes behind it.
Bytes bytesOf(const std::uint8_t* p, int n) {
    return Bytes(p, p + n);
}

// Commits write to globals (ProgramStore, DspDeviceImage, ProgramInfo), so the engine state is
// reset both before and after each test. The library test relies on that: it expects currentName
// to be all zeros after a commit that must not touch it.
class ProgramFileFormatTest : public ::testing::Test {
protected:
    void SetUp() override { linktest::resetEngineState(); }
    void TearDown() override { linktest::resetEngineState(); }

    // Returns the path by value. Calling c_str() on the result inside a call's argument list is
    // fine, since the temporary lives until that full expression ends, but the pointer must not be
    // kept longer.
    std::string file(const std::string& name) { return folder / name; }

    // Every slot's name, inputs and outputs equal the file's programs.
    static void expectStoreHolds(const std::vector<FileProgram>& programs) {
        for (int p = 0; p < kPrograms; ++p) {
            // Failures name the program by its number from 1, as the file counts them, while slots
            // and the vector are indexed from 0.
            SCOPED_TRACE("program " + std::to_string(p + 1));
            const ProgramSlot& slot = ProgramStore.slots[p];
            // The index is unchecked, so the caller must pass at least kPrograms programs, as
            // makeLibrary does.
            const FileProgram& want = programs[static_cast<std::size_t>(p)];
            EXPECT_EQ(bytesOf(slot.name, kNameBytes), bytesOf(want.name(), kNameBytes));
            for (int i = 0; i < kChannels; ++i) {
                EXPECT_EQ(bytesOf(slot.inputs[i].data(), kInputBytes),
                          bytesOf(want.input(i), kInputBytes));
                EXPECT_EQ(bytesOf(slot.outputs[i].data(), kOutputBytes),
                          bytesOf(want.output(i), kOutputBytes));
            }
        }
    }

    // The live counterpart of expectStoreHolds: the current program lives in
    // ProgramStore.currentName and the records of DspDeviceImage, not in a slot.
    static void expectLiveHolds(const FileProgram& want) {
        EXPECT_EQ(bytesOf(ProgramStore.currentName, kNameBytes), bytesOf(want.name(), kNameBytes));
        for (int i = 0; i < kChannels; ++i) {
            EXPECT_EQ(bytesOf(DspDeviceImage.Input(i).data(), kInputBytes),
                      bytesOf(want.input(i), kInputBytes));
            EXPECT_EQ(bytesOf(DspDeviceImage.Output(i).data(), kOutputBytes),
                      bytesOf(want.output(i), kOutputBytes));
        }
    }

    // GoogleTest builds a new fixture object for each test, so each test gets its own TempFolder
    // and may reuse file names.
    TempFolder folder;
};

// Full round trip: encoded file, scratch library, shared state, second scratch library, file. Both
// ends are compared with bytes made by the test's own encoder, so a reader and a writer that
// shared the same mistake would still fail.
TEST_F(ProgramFileFormatTest, LibraryLoadsIntoTheSlotsAndSavesBackIdentical) {
    const auto programs = makeLibrary(1, "Lib");
    const Bytes encoded = encodeLibrary(0x5C, programs);
    ASSERT_EQ(encoded.size(), 112089u);
    TempFolder::WriteAll(file("in.dat8y"), encoded);
    // Eight distinct values, so the check after the commit shows that index 2 alone takes the
    // file's byte (3 becomes 0x5C) and its neighbours keep theirs.
    ProgramInfo = {1, 2, 3, 4, 5, 6, 7, 8};

    auto library = std::make_unique<ProgramLibrary>();
    // ASSERT rather than EXPECT: after a failed read there is nothing meaningful to commit, and
    // the later comparisons would only add noise.
    ASSERT_EQ(ReadProgramLibraryFile(file("in.dat8y").c_str(), *library), ProgramFileResult::Ok);
    CommitProgramLibrary(*library);
    expectStoreHolds(programs);
    EXPECT_EQ(ProgramInfo, (std::array<BYTE, 8>{1, 2, 0x5C, 4, 5, 6, 7, 8}));
    // The current name is not part of a library.
    EXPECT_EQ(bytesOf(ProgramStore.currentName, kNameBytes), Bytes(kNameBytes, 0));

    auto saved = std::make_unique<ProgramLibrary>();
    // Filled from the shared state into a fresh object, so the saved bytes have to come through
    // the commit and not straight from what was read.
    TakeProgramLibrary(*saved);
    ASSERT_EQ(WriteProgramLibraryFile(file("out.dat8y").c_str(), *saved), ProgramFileResult::Ok);
    // Comparing the whole file also covers what expectStoreHolds cannot see: the length byte, the
    // tag, the information word and the zero high bytes.
    EXPECT_EQ(TempFolder::ReadAll(file("out.dat8y")), encoded);
}

TEST_F(ProgramFileFormatTest, CurrentProgramLoadsIntoTheImageAndSavesBackIdentical) {
    const FileProgram program = makeProgram(7, "Cur");
    const Bytes encoded = encodeProgram(program);
    ASSERT_EQ(encoded.size(), 3742u);
    TempFolder::WriteAll(file("in.dia8y"), encoded);

    CurrentProgram current;
    ASSERT_EQ(ReadProgramFile(file("in.dia8y").c_str(), current), ProgramFileResult::Ok);
    CommitCurrentProgram(current);
    expectLiveHolds(program);

    CurrentProgram saved;
    TakeCurrentProgram(saved);
    ASSERT_EQ(WriteProgramFile(file("out.dia8y").c_str(), saved), ProgramFileResult::Ok);
    EXPECT_EQ(TempFolder::ReadAll(file("out.dia8y")), encoded);
}

// Each value is stored as a low byte and a high byte. The encoder puts 0xA7 in all the high bytes,
// the information word included, so that word is 33 A7 and must still load as 0x33.
TEST_F(ProgramFileFormatTest, ANonZeroHighByteIsDropped) {
    const auto programs = makeLibrary(2, "Hi");
    TempFolder::WriteAll(file("high.dat8y"), encodeLibrary(0x33, programs, 0xA7));
    auto library = std::make_unique<ProgramLibrary>();
    ASSERT_EQ(ReadProgramLibraryFile(file("high.dat8y").c_str(), *library), ProgramFileResult::Ok);
    CommitProgramLibrary(*library);
    expectStoreHolds(programs);
    EXPECT_EQ(ProgramInfo[2], 0x33);

    const FileProgram program = makeProgram(3, "Hi");
    TempFolder::WriteAll(file("high.dia8y"), encodeProgram(program, 0xFF));
    CurrentProgram current;
    ASSERT_EQ(ReadProgramFile(file("high.dia8y").c_str(), current), ProgramFileResult::Ok);
    CommitCurrentProgram(current);
    expectLiveHolds(program);
}

TEST_F(ProgramFileFormatTest, BytesAfterTheFormatsEndAreIgnored) {
    const auto programs = makeLibrary(3, "Tail");
    Bytes library = encodeLibrary(9, programs);
    // The file becomes 112092 bytes long. The reader has to stop after program 30 and not insist
    // on an exact size.
    library.insert(library.end(), {1, 2, 3});
    TempFolder::WriteAll(file("tail.dat8y"), library);
    auto read = std::make_unique<ProgramLibrary>();
    EXPECT_EQ(ReadProgramLibraryFile(file("tail.dat8y").c_str(), *read), ProgramFileResult::Ok);

    Bytes program = encodeProgram(makeProgram(4, "Tail"));
    program.push_back(0x55);
    TempFolder::WriteAll(file("tail.dia8y"), program);
    CurrentProgram current;
    EXPECT_EQ(ReadProgramFile(file("tail.dia8y").c_str(), current), ProgramFileResult::Ok);
}

// Cut at each section boundary (length byte, tag, program information, name, inputs,
// outputs, every program) and one byte short.
TEST_F(ProgramFileFormatTest, ALibraryCutShortIsRefused) {
    const Bytes whole = encodeLibrary(1, makeLibrary(4, "Cut"));
    // 0 is an empty file, 1 ends after the length byte, 7 after the tag, 8 splits the information
    // word and 9 ends after it. Values take two bytes each, so program 1's name ends at 9 + 24 =
    // 33 and its inputs at 33 + 8 * 112 * 2 = 1825.
    std::vector<int> cuts = {0, 1, 7, 8, 9, 9 + 24, 9 + 24 + 1792};
    // A program takes 1868 * 2 = 3736 bytes, so these cuts fall at 3745, 7481 and so on up to
    // 108353, where the last program is missing entirely.
    for (int p = 1; p < kPrograms; ++p) cuts.push_back(9 + p * kProgramBytes * 2);
    cuts.push_back(programfiles::kLibraryFileSize - 2);
    // Here just the last high byte is missing. Its value would be dropped anyway, yet the file
    // must still count as incomplete.
    cuts.push_back(programfiles::kLibraryFileSize - 1);
    for (int cut : cuts) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        TempFolder::WriteAll(file("cut.dat8y"), Bytes(whole.begin(), whole.begin() + cut));
        auto library = std::make_unique<ProgramLibrary>();
        EXPECT_EQ(ReadProgramLibraryFile(file("cut.dat8y").c_str(), *library),
                  ProgramFileResult::BadContents);
    }
}

TEST_F(ProgramFileFormatTest, AProgramCutShortIsRefused) {
    const Bytes whole = encodeProgram(makeProgram(5, "Cut"));
    // The same idea without length byte and information word: 3 is inside the tag, 6 after it, 7
    // splits the first name word, 30 ends the name (6 + 24), 1822 ends the inputs, 1823 splits the
    // first output word, and the last cut lacks one byte.
    for (int cut : {0, 3, 6, 7, 30, 30 + 1792, 30 + 1792 + 1, programfiles::kProgramFileSize - 1}) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        TempFolder::WriteAll(file("cut.dia8y"), Bytes(whole.begin(), whole.begin() + cut));
        CurrentProgram current;
        EXPECT_EQ(ReadProgramFile(file("cut.dia8y").c_str(), current),
                  ProgramFileResult::BadContents);
    }
}

TEST_F(ProgramFileFormatTest, AnotherLengthByteOrTagIsRefused) {
    const Bytes library = encodeLibrary(1, makeLibrary(5, "Tag"));
    struct Case {
        const char* name;
        Bytes head;  // replaces the first 7 bytes
    };
    const Case libraryCases[] = {
        {"length 5", {5, 'A', 'I', '1', '.', '0', '0'}},
        {"length 7", {7, 'A', 'I', '1', '.', '0', '0'}},
        {"length 0", {0, 'A', 'I', '1', '.', '0', '0'}},
        {"tag AI1.01", {6, 'A', 'I', '1', '.', '0', '1'}},
        {"tag AI2.00", {6, 'A', 'I', '2', '.', '0', '0'}},
        {"lower case", {6, 'a', 'i', '1', '.', '0', '0'}},
    };
    for (const Case& c : libraryCases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = library;
        // Overwrites in place, so the file keeps its full 112089 bytes and a refusal can come from
        // the header alone, not from a short file.
        std::copy(c.head.begin(), c.head.end(), bytes.begin());
        TempFolder::WriteAll(file("tag.dat8y"), bytes);
        auto read = std::make_unique<ProgramLibrary>();
        EXPECT_EQ(ReadProgramLibraryFile(file("tag.dat8y").c_str(), *read),
                  ProgramFileResult::BadContents);
    }

    // Length byte 7 takes the next byte into the tag. A GBK lead byte there, cut off at the
    // tag's end, is dropped by a conversion: the tag would read "AI1.00" and the programs one
    // byte late, all zeros (the byte appended keeps that late read inside the file).
    for (const std::uint8_t lead : {std::uint8_t{0x81}, std::uint8_t{0xFE}}) {
        SCOPED_TRACE(static_cast<int>(lead));
        // The lead byte is passed as information byte 2 because that is the byte right after the
        // tag, at index 7, which a length of 7 pulls into the tag.
        Bytes bytes = encodeLibrary(lead, makeLibrary(5, "Tag"));
        bytes[0] = 7;
        // With the tag one byte longer, the programs would be read from index 10 and end at
        // 112090. Without this extra byte the read would run short and be refused for that reason,
        // leaving the tag check untested.
        bytes.push_back(0);
        TempFolder::WriteAll(file("lead.dat8y"), bytes);
        auto read = std::make_unique<ProgramLibrary>();
        EXPECT_EQ(ReadProgramLibraryFile(file("lead.dat8y").c_str(), *read),
                  ProgramFileResult::BadContents);
    }

    // A ".dia8y" has no length byte: a file carrying one is refused too.
    const Bytes program = encodeProgram(makeProgram(6, "Tag"));
    // These heads are 6 bytes long, matching the tag at the start of the file. The zero case
    // guards against a tag comparison that treats the bytes as a string and stops early.
    const Case programCases[] = {
        {"tag AI1.01", {'A', 'I', '1', '.', '0', '1'}},
        {"zero in the tag", {'A', 'I', '1', '.', '0', 0}},
        {"a length byte first", {6, 'A', 'I', '1', '.', '0'}},
    };
    for (const Case& c : programCases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = program;
        std::copy(c.head.begin(), c.head.end(), bytes.begin());
        TempFolder::WriteAll(file("tag.dia8y"), bytes);
        CurrentProgram current;
        EXPECT_EQ(ReadProgramFile(file("tag.dia8y").c_str(), current),
                  ProgramFileResult::BadContents);
    }
    // A library is not a current program, nor the other way round.
    TempFolder::WriteAll(file("swap.dia8y"), library);
    CurrentProgram current;
    EXPECT_EQ(ReadProgramFile(file("swap.dia8y").c_str(), current), ProgramFileResult::BadContents);
    // Read as a library, the first byte 'A' stands where the length byte 6 belongs, and at 3742
    // bytes the file is also far too short.
    TempFolder::WriteAll(file("swap.dat8y"), program);
    auto read = std::make_unique<ProgramLibrary>();
    EXPECT_EQ(ReadProgramLibraryFile(file("swap.dat8y").c_str(), *read),
              ProgramFileResult::BadContents);
}

TEST_F(ProgramFileFormatTest, MissingFilesAndFoldersFailToOpenOrCreate) {
    auto library = std::make_unique<ProgramLibrary>();
    CurrentProgram current;
    EXPECT_EQ(ReadProgramLibraryFile(file("none.dat8y").c_str(), *library),
              ProgramFileResult::OpenFailed);
    EXPECT_EQ(ReadProgramFile(file("none.dia8y").c_str(), current), ProgramFileResult::OpenFailed);
    // The folder "no" was never created, so creating the file fails whatever the unfilled library
    // holds.
    EXPECT_EQ(WriteProgramLibraryFile(file("no/such.dat8y").c_str(), *library),
              ProgramFileResult::WriteFailed);
    EXPECT_EQ(WriteProgramFile(file("no/such.dia8y").c_str(), current),
              ProgramFileResult::WriteFailed);
}

TEST(ProgramFileNames, SavesAppendTheExtensionUnlessThePathContainsIt) {
    struct Case {
        const char* chosen;
        const char* extension;
        const char* want;
    };
    // The extension counts wherever it occurs in the path, even in a folder name or before ".old",
    // and the match is case sensitive: "/m/Meeting.DAT8Y" gains a second extension. The other
    // format's extension does not count either.
    const Case cases[] = {
        {"/m/Meeting", ".dat8y", "/m/Meeting.dat8y"},
        {"/m/Meeting.dat8y", ".dat8y", "/m/Meeting.dat8y"},
        {"/m/Meeting.dat8y.old", ".dat8y", "/m/Meeting.dat8y.old"},
        {"/m/x.dat8y/Meeting", ".dat8y", "/m/x.dat8y/Meeting"},
        {"/m/Meeting.DAT8Y", ".dat8y", "/m/Meeting.DAT8Y.dat8y"},
        {"/m/Meeting.dia8y", ".dat8y", "/m/Meeting.dia8y.dat8y"},
        {"/m/Meeting", ".dia8y", "/m/Meeting.dia8y"},
        {"/m/Meeting.dia8y", ".dia8y", "/m/Meeting.dia8y"},
        {"/m/会议", ".dia8y", "/m/会议.dia8y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgramFileSavePath(c.chosen, c.extension).str(), c.want) << c.chosen;

    // The same containment rule decides whether a path is a library: ".dat8y.old" passes, while
    // the shorter ".dat8" and the upper-case form do not.
    EXPECT_TRUE(IsProgramLibraryPath("/m/a.dat8y"));
    EXPECT_TRUE(IsProgramLibraryPath("/m/a.dat8y.old"));
    EXPECT_FALSE(IsProgramLibraryPath("/m/a.dia8y"));
    EXPECT_FALSE(IsProgramLibraryPath("/m/a.dat8"));
    EXPECT_FALSE(IsProgramLibraryPath("/m/a.DAT8Y"));
}

}  // namespace
