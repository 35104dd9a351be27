// The program file members of the conference window through their file dialogs (answered by
// the test): what the dialogs are asked, the files loaded into the store and the image and
// saved back, refusals that leave everything as it was with one message shown while LinkLock
// is free, the extension rules and the renaming after a ".dia8y" load.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "ProgramTestSupport.h"
#include "app/ProgramFiles.h"
#include "frame/LinkGlobals.h"
#include "model/DSPAudioData.h"
#include "model/DSPAudioInData.h"
#include "model/Globals.h"
#include "platform/sys/Gbk.h"
#include "tests/support/FullDisk.h"
#include "tests/support/OddFiles.h"

namespace {

using programfiles::encodeLibrary;
using programfiles::encodeProgram;
using programfiles::kPrograms;
using programfiles::makeLibrary;
using programfiles::makeProgram;
using programfiles::nameField;
using namespace programtest;

// Everything a refused load must leave alone.
struct SharedState {
    // take() fills these members by position. image and mirror have the same type, so swapping
    // their order would still compile and would mix the two up.
    ProgramStoreImage store;
    std::array<BYTE, kProgramInfoSize> info;
    DspImage image;
    DspImage mirror;

    // The lock is held across all four copies, so they belong to one moment. The returned value is
    // built before the guard is destroyed.
    static SharedState take() {
        LinkLockGuard lock;
        return {ProgramStore, ProgramInfo, DspDeviceImage, DspDeviceImageMirror};
    }
    bool operator==(const SharedState& o) const {
        return std::memcmp(&store, &o.store, sizeof store) == 0 && info == o.info &&
               image == o.image && mirror == o.mirror;
    }
};

// A test queues answers in dialogs, calls a load or save member of dlg and then looks at the
// shared state, the messages and the files in musicFolder.
class ProgramFileDialogTest : public apptest::MainWindowTest {
protected:
    // The dialog handler is in place before the window exists. musicFolder is derived from the
    // window's working folder, so it can be set only after createWindow().
    void SetUp() override {
        MainWindowTest::SetUp();
        dialogs.install();
        createWindow();
        musicFolder = dlg->GetWorkingFolderPath().str() + "/MusicFile";
        // With 0 a damaged file is reported in Chinese, with 1 in English. The texts for a file
        // that cannot be opened or written are expected in English even with 0.
        LanguageFlag = 0;
    }
    // LanguageFlag is global and would carry over into the next test. The watch is uninstalled
    // here even for tests that did not install it.
    void TearDown() override {
        LanguageFlag = 0;
        watch.uninstall();
        dialogs.uninstall();
        MainWindowTest::TearDown();
    }

    std::string music(const std::string& name) { return musicFolder + "/" + name; }

    // Distinct contents in the store, the image and the mirror, so a change shows.
    void fillSharedState() {
        // Both sets of contents are built before the lock is taken, so it is held just for the
        // copying.
        const auto library = makeLibrary(50, "Was");
        const FileProgram live = makeProgram(60, "Live");
        LinkLockGuard lock;
        for (int p = 1; p <= kPrograms; ++p) {
            const FileProgram& f = library[p - 1];
            ProgramSlot& slot = ProgramStore.slots[p - 1];
            // A program is a 12-byte name, 8 inputs of 112 bytes and 8 outputs of 120, so 12 + 896
            // + 960 = 1868 bytes.
            std::copy(f.name(), f.name() + 12, slot.name);
            for (int i = 0; i < 8; ++i) {
                std::copy(f.input(i), f.input(i) + 112, slot.inputs[i].data());
                std::copy(f.output(i), f.output(i) + 120, slot.outputs[i].data());
            }
        }
        // The live program is spread over two globals: its name is in ProgramStore, its records
        // are in DspDeviceImage.
        std::copy(live.name(), live.name() + 12, ProgramStore.currentName);
        for (int i = 0; i < 8; ++i) {
            std::copy(live.input(i), live.input(i) + 112, DspDeviceImage.Input(i).data());
            std::copy(live.output(i), live.output(i) + 120, DspDeviceImage.Output(i).data());
        }
        // Image and mirror start equal, so a load that touches one of them without the other is
        // noticed.
        DspDeviceImageMirror = DspDeviceImage;
        // Eight different values show which byte a load changed: a library load replaces index 2,
        // a program load clears index 1.
        ProgramInfo = {1, 2, 3, 4, 5, 6, 7, 8};
    }

    FileDialogs dialogs;
    // Installed by the two tests of damaged files, which also check the lock while a message is
    // up. The other tests read boxes().
    BoxWatch watch;
    StandInEditor editor;
    std::string musicFolder;
};

// Opening and saving are expected to ask with the same flags, and with the pattern as both filter
// and initial file name. The default extension is empty, so the ending added to a bare name such
// as "Plain" has to come from the saving code and not from the dialog.
void expectDialog(const FileDialogRequest& r, bool open, const std::string& pattern,
                  const std::string& folder) {
    EXPECT_EQ(r.open, open ? TRUE : FALSE);
    EXPECT_EQ(r.flags, 0x1806u);
    EXPECT_EQ(r.filter, pattern.c_str());
    EXPECT_EQ(r.fileName, pattern.c_str());
    EXPECT_EQ(r.folder, folder.c_str());
    EXPECT_TRUE(r.defExt.IsEmpty());
}

TEST_F(ProgramFileDialogTest, ALibraryLoadsIntoTheSlotsAndSavesBackIdentical) {
    const auto programs = makeLibrary(1, "Lib");
    const Bytes file = encodeLibrary(0x6D, programs);
    TempFolder::WriteAll(music("Hall.dat8y"), file);
    // With nines everywhere, the check after the load shows that the library's 0x6D went to index
    // 2 and that the other seven bytes stayed.
    ProgramInfo = {9, 9, 9, 9, 9, 9, 9, 9};
    dialogs.answer(music("Hall.dat8y"));

    ASSERT_EQ(dlg->LoadProgramLibraryFile(), 1);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    expectDialog(dialogs.asked[0], true, "*.dat8y", musicFolder);
    // Program numbers start at 1 while the vector starts at 0, hence p - 1.
    for (int p = 1; p <= kPrograms; ++p) EXPECT_TRUE(pcSlot(p) == programs[p - 1]) << p;
    EXPECT_EQ(ProgramInfo, (std::array<BYTE, 8>{9, 9, 0x6D, 9, 9, 9, 9, 9}));
    EXPECT_TRUE(boxes().empty());

    // Saved as typed, and with the extension appended.
    dialogs.answer(music("Copy.dat8y"));
    dlg->SaveProgramLibraryFile();
    dialogs.answer(music("Plain"));
    dlg->SaveProgramLibraryFile();
    ASSERT_EQ(dialogs.asked.size(), 3u);
    expectDialog(dialogs.asked[1], false, "*.dat8y", musicFolder);
    // Byte equality also needs the 0x6D to be written back from ProgramInfo, not just the 30
    // programs.
    EXPECT_EQ(TempFolder::ReadAll(music("Copy.dat8y")), file);
    EXPECT_EQ(TempFolder::ReadAll(music("Plain.dat8y")), file);
    // 7 bytes of tag with its length byte, 2 of program information and 30 programs of 3736 bytes:
    // 9 + 112080 = 112089. A program takes 3736 bytes in the file, twice its 1868 in memory.
    EXPECT_EQ(TempFolder::ReadAll(music("Copy.dat8y")).size(), 112089u);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ProgramFileDialogTest, ALibraryOpenReadsOnlyAPathWithItsExtension) {
    fillSharedState();
    const SharedState before = SharedState::take();
    // The contents are a valid library, so a refusal below can come only from the file name.
    const Bytes file = encodeLibrary(1, makeLibrary(2, "Ext"));
    TempFolder::WriteAll(music("Hall.dia8y"), file);
    TempFolder::WriteAll(music("Hall.lib"), file);

    // The answers are used in the order they are queued: a cancel, then two wrong extensions. All
    // three give 0 without a message, so the return value alone does not tell a cancel from a
    // wrong name.
    dialogs.cancel();
    dialogs.answer(music("Hall.dia8y"));
    dialogs.answer(music("Hall.lib"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dlg->LoadProgramLibraryFile(), 0);
    EXPECT_TRUE(SharedState::take() == before);
    EXPECT_TRUE(boxes().empty());

    // The text anywhere in the path will do.
    TempFolder::WriteAll(music("Hall.dat8y.old"), file);
    dialogs.answer(music("Hall.dat8y.old"));
    // The same bytes load under this name, which confirms that the contents were not the reason
    // for the refusals above.
    EXPECT_EQ(dlg->LoadProgramLibraryFile(), 1);
}

TEST_F(ProgramFileDialogTest, RefusedLibrariesChangeNothingAndSaySoOnceWithTheLinkFree) {
    fillSharedState();
    const SharedState before = SharedState::take();
    const Bytes whole = encodeLibrary(1, makeLibrary(3, "Bad"));
    struct Case {
        const char* name;
        Bytes bytes;
    };
    auto cut = [&whole](int n) { return Bytes(whole.begin(), whole.begin() + n); };
    // Overwrites the leading bytes and keeps the length, so these cases fail on the tag and not on
    // a short read.
    auto head = [&whole](Bytes h) {
        Bytes b = whole;
        std::copy(h.begin(), h.end(), b.begin());
        return b;
    };
    // The cuts fall on the borders of the layout and inside it. The one in program 30 is at 9 + 29
    // * 3736 + 24 = 108377, just behind that program's name: 29 programs have been read whole by
    // then, so a loader that stored programs while reading would change the slots and fail the
    // comparison.
    const Case cases[] = {
        {"empty", cut(0)},
        {"after the tag", cut(7)},
        {"after the program information", cut(9)},
        {"after program 1", cut(9 + 3736)},
        {"inside program 30", cut(9 + 29 * 3736 + 24)},
        {"one byte short", cut(112088)},
        {"length byte 5", head({5})},
        {"tag AI1.10", head({6, 'A', 'I', '1', '.', '1', '0'})},
    };
    watch.install();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder::WriteAll(music("Bad.dat8y"), c.bytes);
        dialogs.answer(music("Bad.dat8y"));
        // Clearing before the load makes the comparison with a one-element vector mean exactly one
        // message for this case.
        watch.clear();
        EXPECT_EQ(dlg->LoadProgramLibraryFile(), 0);
        EXPECT_TRUE(SharedState::take() == before);
        EXPECT_EQ(watch.texts, std::vector<std::string>{"音乐文件读错误"});
        // A message box stays up until it is answered. If LinkLock were held meanwhile, whoever
        // else needs the link data would wait just as long.
        EXPECT_EQ(watch.lockFree, std::vector<bool>{true});
    }

    // The English twin, and a file that cannot be opened.
    LanguageFlag = 1;
    // Bad.dat8y still holds the last case of the loop, the one with the wrong tag.
    dialogs.answer(music("Bad.dat8y"));
    watch.clear();
    EXPECT_EQ(dlg->LoadProgramLibraryFile(), 0);
    EXPECT_EQ(watch.texts, std::vector<std::string>{"MusicFile read Error"});
    // Gone.dat8y was not written. A file that cannot be opened has its own text, different from
    // the one for damaged contents.
    dialogs.answer(music("Gone.dat8y"));
    watch.clear();
    EXPECT_EQ(dlg->LoadProgramLibraryFile(), 0);
    EXPECT_EQ(watch.texts, std::vector<std::string>{"File read Error"});
    EXPECT_TRUE(SharedState::take() == before);
}

TEST_F(ProgramFileDialogTest, AProgramFileLoadsIntoTheImageAndIsNamedAfterTheFile) {
    editor.create();
    SetDspEditor(&editor);
    const FileProgram program = makeProgram(8, "InFile");
    const Bytes file = encodeProgram(program);
    // name is the whole 12-byte field expected in the store, as nameField() lays it out.
    struct Case {
        std::string file;
        Bytes name;
    };
    // The name comes from the file name without its extension and is cut to 9 characters:
    // "LongProgramName" becomes "LongProgr". A Chinese name gives "PC PRO", and a file called just
    // ".dia8y" gives an empty name.
    const Case cases[] = {
        {"Meeting1.dia8y", nameField("Meeting1")},
        {"LongProgramName.dia8y", nameField("LongProgr")},
        {"会议室.dia8y", nameField("PC PRO")},
        {"a.dia8y", nameField("a")},
        {".dia8y", nameField("")},
    };
    int loads = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Refilled for each case, so that what the previous load left behind cannot satisfy the
        // checks.
        fillSharedState();
        TempFolder::WriteAll(music(c.file), file);
        dialogs.answer(music(c.file));

        ASSERT_EQ(dlg->LoadProgramFile(), 1);
        ++loads;
        FileProgram want = program;
        // The name field opens the program's bytes. The "InFile" stored in the file has to give
        // way to the name taken from the file name.
        std::copy(c.name.begin(), c.name.end(), want.bytes.begin());
        EXPECT_TRUE(livePcProgram() == want);
        // fillSharedState() set this byte to 2, so the 0 comes from the load. Byte 0 keeps its 1.
        EXPECT_EQ(GetProgramInfoByte(1), 0);
        EXPECT_EQ(ProgramInfo[0], 1);
        {
            // The mirror took the loaded records, and the model holds them.
            LinkLockGuard lock;
            EXPECT_TRUE(DspDeviceImageMirror == DspDeviceImage);
            // The model is packed into a copy, which leaves the image alone. Had the model kept
            // values from before the load, packing would change the copy and the two would differ.
            DspImage packed = DspDeviceImage;
            g_pDSPAudioData->PackImage(packed);
            EXPECT_TRUE(packed == DspDeviceImage);
        }
        // One full refresh of the editor per load: the count has to keep step with loads.
        EXPECT_EQ(editor.refreshAll, loads);
    }
    expectDialog(dialogs.asked[0], true, "*.dia8y", musicFolder);
    // Without a link nothing was sent and no transfer was shown.
    EXPECT_TRUE(editor.transfers.empty());
    EXPECT_FALSE(dlg->Command().HasQueued());
    EXPECT_TRUE(boxes().empty());

    // Cancelled: nothing.
    fillSharedState();
    const SharedState before = SharedState::take();
    dialogs.cancel();
    EXPECT_EQ(dlg->LoadProgramFile(), 0);
    EXPECT_TRUE(SharedState::take() == before);
}

TEST_F(ProgramFileDialogTest, RefusedProgramFilesChangeNothingAndSaySoOnceWithTheLinkFree) {
    editor.create();
    SetDspEditor(&editor);
    fillSharedState();
    const SharedState before = SharedState::take();
    const Bytes whole = encodeProgram(makeProgram(9, "Bad"));
    // The cuts follow the file's layout: 6 bytes of tag, then a 24-byte name (30), then the inputs
    // with 2 * 8 * 112 = 1792 bytes (1822), then one byte less than the whole (3741). The last
    // case has full length and a wrong first tag byte.
    const Bytes cases[] = {
        Bytes(whole.begin(), whole.begin() + 6),
        Bytes(whole.begin(), whole.begin() + 30),
        Bytes(whole.begin(), whole.begin() + 30 + 1792),
        Bytes(whole.begin(), whole.end() - 1),
        [&whole] {
            Bytes b = whole;
            b[0] = 'B';
            return b;
        }(),
    };
    watch.install();
    for (const Bytes& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        TempFolder::WriteAll(music("Bad.dia8y"), bytes);
        dialogs.answer(music("Bad.dia8y"));
        watch.clear();
        EXPECT_EQ(dlg->LoadProgramFile(), 0);
        EXPECT_TRUE(SharedState::take() == before);
        EXPECT_EQ(watch.texts, std::vector<std::string>{"音乐文件读错误"});
        EXPECT_EQ(watch.lockFree, std::vector<bool>{true});
    }
    dialogs.answer(music("Gone.dia8y"));
    watch.clear();
    EXPECT_EQ(dlg->LoadProgramFile(), 0);
    EXPECT_EQ(watch.texts, std::vector<std::string>{"File read Error"});
    EXPECT_TRUE(SharedState::take() == before);
    // A refused load must not refresh the editor either, as there is nothing new to show.
    EXPECT_EQ(editor.refreshAll, 0);
}

TEST_F(ProgramFileDialogTest, SavingAProgramPacksTheModelFirst) {
    fillSharedState();
    // The model's gain of input 2 differs from the image's until the model is packed.
    {
        LinkLockGuard lock;
        // The model takes the image's values first. The gain is changed in the image afterwards,
        // so the model keeps the old one. The XOR with a nonzero value guarantees that the two
        // differ.
        g_pDSPAudioData->UnpackImage(DspDeviceImage);
        DspDeviceImage.Input(2).SetGain(
            static_cast<WORD>(DspDeviceImage.Input(2).GetGain() ^ 0x55));
    }
    // At this point want holds the changed gain from the image, which is the value the file must
    // not contain.
    FileProgram want = livePcProgram();
    {
        LinkLockGuard lock;
        // Packing goes into a copy so that the image still has the differing gain when
        // SaveProgramFile() runs. Packing the image itself would let the test pass even if the
        // save skipped its own packing.
        DspImage packed = DspDeviceImage;
        g_pDSPAudioData->PackImage(packed);
        // Input 2 starts behind the name and two inputs: 12 + 2 * 112 = 236.
        std::copy(packed.Input(2).data(), packed.Input(2).data() + 112,
                  want.bytes.begin() + 12 + 2 * 112);
    }

    dialogs.answer(music("Stage"));
    EXPECT_EQ(dlg->SaveProgramFile(), 1);
    expectDialog(dialogs.asked[0], false, "*.dia8y", musicFolder);
    const Bytes saved = TempFolder::ReadAll(music("Stage.dia8y"));
    // 6 bytes of tag and one program of 3736 bytes.
    EXPECT_EQ(saved.size(), 3742u);
    EXPECT_EQ(saved, encodeProgram(want));

    // A name that already has the extension is used as it is, without a second one.
    dialogs.answer(music("Stage.dia8y"));
    EXPECT_EQ(dlg->SaveProgramFile(), 1);
    EXPECT_EQ(TempFolder::ReadAll(music("Stage.dia8y")), saved);
    dialogs.cancel();
    EXPECT_EQ(dlg->SaveProgramFile(), 0);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ProgramFileDialogTest, AFileThatCannotBeCreatedSaysSo) {
    // The folders do not exist, so creating the file fails. The second name has no extension,
    // which covers the path where it is appended. SaveProgramLibraryFile() is judged by its
    // message alone.
    dialogs.answer(music("no/such/folder/x.dia8y"));
    EXPECT_EQ(dlg->SaveProgramFile(), 0);
    dialogs.answer(music("no/such/folder/x"));
    dlg->SaveProgramLibraryFile();
    EXPECT_EQ(boxes(),
              (std::vector<std::string>{"MusicFile Write Error", "MusicFile Write Error"}));
}

TEST_F(ProgramFileDialogTest, AFifoSocketOrDeviceIsNeitherReadNorSavedOver) {
    editor.create();
    SetDspEditor(&editor);
    fillSharedState();
    const SharedState before = SharedState::take();
    // Opening a FIFO for reading normally blocks until a writer comes, which would hang the
    // window. The FifoWatch objects tell afterwards whether anything opened them.
    FifoWatch program(music("Fifo.dia8y"));
    FifoWatch library(music("Fifo.dat8y"));
    ASSERT_TRUE(MakeSocketFile(music("Socket.dia8y")));
    ASSERT_TRUE(MakeSocketFile(music("Socket.dat8y")));
    // The links lead to a device, so a check of the link itself would not be enough: the type of
    // its target counts.
    std::filesystem::create_symlink("/dev/null", music("Null.dia8y"));
    std::filesystem::create_symlink("/dev/null", music("Null.dat8y"));
    const std::vector<std::string> names = FolderNames(musicFolder);
    for (const char* name : {"Fifo", "Socket", "Null"}) {
        SCOPED_TRACE(name);
        dialogs.answer(music(std::string(name) + ".dia8y"));
        EXPECT_EQ(dlg->LoadProgramFile(), 0);
        dialogs.answer(music(std::string(name) + ".dat8y"));
        EXPECT_EQ(dlg->LoadProgramLibraryFile(), 0);
        // This is the text for a file that cannot be opened. An ordinary empty file is reported as
        // damaged instead. boxes() empties the log, so each round expects just its own two
        // messages.
        EXPECT_EQ(boxes(), (std::vector<std::string>{"File read Error", "File read Error"}));
        EXPECT_TRUE(SharedState::take() == before);
    }
    EXPECT_EQ(editor.refreshAll, 0);
    // Saves onto them are refused as onto a file that cannot be written.
    for (const char* name : {"Fifo", "Socket"}) {
        SCOPED_TRACE(name);
        dialogs.answer(music(std::string(name) + ".dia8y"));
        EXPECT_EQ(dlg->SaveProgramFile(), 0);
        dialogs.answer(music(std::string(name) + ".dat8y"));
        dlg->SaveProgramLibraryFile();
        EXPECT_EQ(boxes(),
                  (std::vector<std::string>{"MusicFile Write Error", "MusicFile Write Error"}));
    }
    // An unchanged listing shows that the refused saves left no extra file behind.
    EXPECT_EQ(FolderNames(musicFolder), names);
    for (const FifoWatch* fifo : {&program, &library}) {
        struct stat st {};
        // A save that put a new regular file in the FIFO's place would leave the listing the same,
        // so the type is checked too. lstat looks at the entry itself.
        ASSERT_EQ(::lstat(fifo->path().c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
        EXPECT_FALSE(fifo->Opened());
    }
}

TEST_F(ProgramFileDialogTest, AFileTheUserMayNotWriteIsReportedAndKept) {
    fillSharedState();
    // Read-only files in folders that would take a new file.
    for (const char* name : {"Stage.dia8y", "Hall.dat8y"}) {
        TempFolder::WriteAll(music(name), {'o', 'l', 'd'});
        ASSERT_EQ(::chmod(music(name).c_str(), 0444), 0);
    }
    // The other user must be able to reach the music folder and create files in it. Replacing the
    // old file through a new one would then be permitted by the folder, so the file's own
    // read-only mode has to be what stops the save.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(musicFolder.c_str(), 0777), 0);
    const std::vector<std::string> names = FolderNames(musicFolder);
    // The superuser may write read-only files, so the saves run without those rights. The lambda
    // gathers its findings as text, and they are checked outside it.
    const std::string outcome = AsUnprivileged([&] {
        std::string why;
        dialogs.answer(music("Stage.dia8y"));
        if (dlg->SaveProgramFile() != 0) why += "program saved; ";
        dialogs.answer(music("Hall.dat8y"));
        dlg->SaveProgramLibraryFile();
        if (boxes() != std::vector<std::string>{"MusicFile Write Error", "MusicFile Write Error"})
            why += "messages; ";
        return why;
    });
    EXPECT_EQ(outcome, "");
    for (const char* name : {"Stage.dia8y", "Hall.dat8y"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(TempFolder::ReadAll(music(name)), (Bytes{'o', 'l', 'd'}));
        struct stat st {};
        ASSERT_EQ(::stat(music(name).c_str(), &st), 0);
        // The mask keeps the permission bits and drops the file type. The mode shows that the save
        // did not loosen the file to get at it.
        EXPECT_EQ(st.st_mode & 07777, 0444u);
    }
    EXPECT_EQ(FolderNames(musicFolder), names);
}

}  // namespace

// Both saves must fail as a whole: old bytes kept, one message each, no partial file left in the
// folder.
TEST_F(ProgramFileDialogTest, ASaveOntoAFullDiskKeepsTheOldFile) {
    // Good files of both kinds, then saves of other contents that the disk cannot hold.
    fillSharedState();
    dialogs.answer(music("Hall.dat8y"));
    dlg->SaveProgramLibraryFile();
    dialogs.answer(music("Stage.dia8y"));
    ASSERT_EQ(dlg->SaveProgramFile(), 1);
    ASSERT_TRUE(boxes().empty());
    const Bytes library = TempFolder::ReadAll(music("Hall.dat8y"));
    const Bytes program = TempFolder::ReadAll(music("Stage.dia8y"));
    ASSERT_EQ(library.size(), 112089u);
    ASSERT_EQ(program.size(), 3742u);
    const std::vector<std::string> names = FolderNames(musicFolder);

    {
        LinkLockGuard lock;
        // Without a change, a file that was wrongly rewritten would equal the old one and go
        // unnoticed. This byte goes into the library file (3 becomes 0xFC), and the name below
        // goes into the program file.
        ProgramInfo[2] ^= 0xFF;
        ProgramStore.currentName[0] ^= 0x01;
    }
    for (const LONGLONG room : {0LL, 1000LL, 65536LL}) {
        SCOPED_TRACE(room);
        // One object covers both saves of a round and ends with it. With 65536 bytes the library
        // of 112089 does not fit. The program's 3742 would fit on their own, yet that save is
        // expected to fail as well, so the order of the two saves matters.
        FullDiskAfter disk(room);
        dialogs.answer(music("Hall.dat8y"));
        dlg->SaveProgramLibraryFile();
        dialogs.answer(music("Stage.dia8y"));
        EXPECT_EQ(dlg->SaveProgramFile(), 0);
        EXPECT_EQ(boxes(),
                  (std::vector<std::string>{"MusicFile Write Error", "MusicFile Write Error"}));
        EXPECT_EQ(TempFolder::ReadAll(music("Hall.dat8y")), library);
        EXPECT_EQ(TempFolder::ReadAll(music("Stage.dia8y")), program);
        EXPECT_EQ(FolderNames(musicFolder), names);
    }
}

namespace {

// A working folder whose name is GBK bytes ("音乐"): the dialogs start in its "MusicFile",
// and what is typed there is written there and read back from there.
class ProgramFilesInGbkFolderTest : public apptest::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // These bytes are not valid UTF-8, so a path that was converted as if it were would no
        // longer name this folder.
        work = folder / "\xD2\xF4\xC0\xD6";
        ASSERT_EQ(mkdir(work.c_str(), 0777), 0);
        // The current folder is changed before the window is created, because the window is
        // expected to put its MusicFile under it.
        ASSERT_EQ(chdir(work.c_str()), 0);
        // The handler captures this and is global, so TearDown() has to put the old one back
        // before the fixture is gone.
        m_old = SetFileDialogHandler([this](const FileDialogRequest& r, CString& path) {
            asked.push_back(r);
            // The path is built from the folder the dialog was asked to start in. A wrong start
            // folder therefore also sends the file to the wrong place.
            path = r.folder + "/" + typed.c_str();
            return IDOK;
        });
        createWindow();
    }
    void TearDown() override {
        SetFileDialogHandler(m_old);
        MainWindowTest::TearDown();
    }

    std::string work;
    std::string typed;
    std::vector<FileDialogRequest> asked;

private:
    FileDialogHandler m_old;
};

TEST_F(ProgramFilesInGbkFolderTest, TheDialogsStartInItsMusicFileAndTheFilesLandThere) {
    const std::string music = work + "/MusicFile";
    {
        LinkLockGuard lock;
        // Saving packs the model first. Doing it here already makes image and model agree, so live
        // equals what the save will write.
        g_pDSPAudioData->PackImage(DspDeviceImage);
    }
    const FileProgram live = livePcProgram();
    typed = "Hall";
    ASSERT_EQ(dlg->SaveProgramFile(), 1);
    typed = "Lib";
    dlg->SaveProgramLibraryFile();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(TempFolder::ReadAll(music + "/Hall.dia8y"), encodeProgram(live));
    EXPECT_EQ(TempFolder::ReadAll(music + "/Lib.dat8y").size(), 112089u);
    // The file must not land in the working folder itself, one level above MusicFile.
    EXPECT_FALSE(std::filesystem::exists(work + "/Hall.dia8y"));

    typed = "Hall.dia8y";
    EXPECT_EQ(dlg->LoadProgramFile(), 1);
    // The load names the program after the file, so this also shows that the name is found behind
    // a path with GBK bytes.
    EXPECT_EQ(Bytes(ProgramStore.currentName, ProgramStore.currentName + 12), nameField("Hall"));
    typed = "Lib.dat8y";
    EXPECT_EQ(dlg->LoadProgramLibraryFile(), 1);
    EXPECT_TRUE(boxes().empty());
    // Two saves and two loads, one dialog for each.
    ASSERT_EQ(asked.size(), 4u);
    for (const FileDialogRequest& r : asked) EXPECT_EQ(r.folder.str(), music);
}

}  // namespace
