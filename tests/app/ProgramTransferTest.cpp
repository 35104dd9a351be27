// The program transfers of the conference window against the simulated device over loopback
// TCP with short link timings, with a stand-in DSP editor: the frames on the wire in order,
// the device's programs, the progress reaching the status bar and the editor, the indicator
// ending itself, and every transfer refused without a link.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "ProgramTestSupport.h"
#include "app/ProgramFiles.h"
#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"
#include "link/LinkMessages.h"
#include "model/DSPAudioData.h"
#include "platform/sys/File.h"
#include "platform/win/CProgressCtrl.h"
#include "platform/win/WindowImage.h"
#include "sim/ConferenceServer.h"
#include "sim/DeviceSim.h"
#include "tests/support/RequestRecord.h"

namespace {

using apptest::pumpUntil;
using devsim::LoggedRequest;
using programfiles::encodeLibrary;
using programfiles::encodeProgram;
using programfiles::kPrograms;
using programfiles::makeLibrary;
using programfiles::makeProgram;
using namespace programtest;

// The part of a logged request that tells which record it addresses. The defaulted comparison
// covers all five numbers, so a whole exchange is checked by comparing two vectors; payloads are
// left out and compared separately.
struct Seen {
    int command, dataClass, block, index, sub;
    bool operator==(const Seen&) const = default;
};

// Lets gtest print a mismatch readably. The command is in hex and the stream goes back to decimal
// for the rest, so a library name frame for program 3 shows as {b1 4/7/3/255}.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{" << std::hex << s.command << std::dec << " " << s.dataClass << "/" << s.block
              << "/" << s.index << "/" << s.sub << "}";
}

// Reduces each request to its address, in the order received. Frames of data class 1 carry their
// last number in group and the others in sub, so the fifth field is picked by class.
std::vector<Seen> seen(const std::vector<LoggedRequest>& requests) {
    std::vector<Seen> out;
    for (const LoggedRequest& r : requests)
        out.push_back({r.frame.command, r.frame.dataClass, r.frame.block, r.frame.index,
                       r.frame.dataClass == 1 ? r.frame.group : r.frame.sub});
    return out;
}

// 1..n.
std::vector<int> upTo(int n) {
    std::vector<int> v;
    for (int i = 1; i <= n; ++i) v.push_back(i);
    return v;
}

// SetUp starts the simulated device and shows the main window but opens no link. Each test first
// prepares the device's programs and the editor as it needs them, then calls openLink(), and so
// decides what the full load finds.
class ProgramTransferTest : public apptest::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Attached before the server accepts anything, so the record holds every request from the
        // first one on.
        record.attach(sim);
        std::string error;
        ASSERT_TRUE(server.start(&error)) << error;
        // The port is known only once the server has started, and it has to be in the global
        // before openLink() makes the window connect.
        ConferencePort = server.port();
        dialogs.install();
        // The transfers' turns without pauses: hundreds of frames in well under a second.
        ConferenceLinkTiming timing = linktest::windowTiming();
        timing.netReceivePauseMs = timing.netTurnPauseMs = 0;
        dlg = std::make_unique<apptest::TestMainDlg>(nullptr, nullptr, timing);
        ASSERT_TRUE(dlg->Create(IDD_MEET_MAIN));
        dlg->ShowWindow(SW_SHOW);
        apptest::pump();
        musicFolder = dlg->GetWorkingFolderPath().str() + "/MusicFile";
    }
    // The server stops last, so it is still answering while the base fixture tears down.
    void TearDown() override {
        bar.detach();
        dialogs.uninstall();
        MainWindowTest::TearDown();
        server.stop();
    }

    // Optional: a transfer also runs with no editor set, but then it has no indicator and
    // TransferActive stays 0.
    void openEditor() {
        editor.create();
        SetDspEditor(&editor);
    }
    // Returns once the full load is done. The count is compared with 1, so this works for one
    // opening per test. The bar is attached only afterwards, which keeps the load's own progress
    // out of bar.positions().
    void openLink() {
        TcpIp = "127.0.0.1";
        ASSERT_TRUE(dlg->OpenChosenLink(LINK_TCP));
        ASSERT_TRUE(pumpUntil([this] { return dlg->count(WM_MEET_PROGRAM_LOADED) == 1; }));
        bar.attach();
    }
    // The batch's frames have all been answered and the editor's indicator has ended itself.
    void waitForTransferEnd() {
        ASSERT_TRUE(pumpUntil([this] {
            // An empty queue alone is not enough: the tests go on to check the editor, so the
            // transfer flag must be clear and the indicator hidden as well.
            return !dlg->Command().HasQueued() && TransferActive == 0 &&
                   !editor.indicator.IsWindowVisible();
        }));
    }
    // Needs kPrograms entries. Called before openLink() where the PC is to hold these programs'
    // names, since the names come with the full load.
    void giveDevicePrograms(const std::vector<FileProgram>& programs) {
        sim.update([&programs](devsim::DeviceState& s) {
            for (int p = 0; p < kPrograms; ++p) s.programs[p] = toDevice(programs[p]);
        });
    }
    std::vector<FileProgram> devicePrograms() {
        std::vector<FileProgram> out;
        for (const auto& p : sim.state().programs) out.push_back(fromDevice(p));
        return out;
    }
    void barRange(int& lower, int& upper) {
        auto* progress = static_cast<CProgressCtrl*>(
            dlg->StatusPanel().GetDlgItem(static_cast<int>(IDC_PANEL_PROGRESS)));
        progress->GetRange(lower, upper);
    }

    // With the pauses at zero the link polls thousands of times a second: the test keeps its
    // own record of what the device was asked.
    std::size_t requestCount() const { return record.count(); }
    // The link's status polls do not appear in this list; otherwise no test could compare it with
    // an exact sequence, or expect it empty, while the link is open.
    std::vector<LoggedRequest> requestsSince(std::size_t from) const { return record.since(from); }

    // The server keeps a reference to sim, so sim is declared before it and destroyed after it.
    devsim::DeviceSim sim;
    devsim::ConferenceServer server{sim};
    RequestRecord record;
    FileDialogs dialogs;
    StandInEditor editor;
    RecordingBar bar;
    std::string musicFolder;
};

TEST_F(ProgramTransferTest, LibrarySendLeavesTheFilesProgramsOnTheDeviceAndReadsBackIdentical) {
    openEditor();
    openLink();
    const auto programs = makeLibrary(1, "File");
    // The 0x21 is saved again from ProgramInfo byte 2 when the library is read back, so the byte
    // for byte comparison further down covers it too.
    const Bytes file = encodeLibrary(0x21, programs);
    TempFolder::WriteAll(musicFolder + "/Library.dat8y", file);
    dialogs.answer(musicFolder + "/Library.dat8y");
    // Both marks are taken after the load, so the checks below see only what the transfer itself
    // sends and shows.
    const std::size_t from = requestCount();
    const std::size_t shownBefore = editor.positions().size();

    dlg->SendProgramLibraryToDevice();
    // The length counts stored blocks only: 30 programs of 16 blocks make 480. The 30 name frames
    // are sent as well, 510 requests in all, but do not lengthen the bar.
    ASSERT_EQ(editor.transfers, (std::vector<std::pair<int, int>>{{5, 480}}));
    EXPECT_TRUE(editor.indicator.IsWindowVisible());
    // Checked before any messages are pumped, while the frames are still queued. The editor has to
    // stay disabled until the transfer is over.
    EXPECT_FALSE(editor.IsWindowEnabled());
    int lower = -1, upper = -1;
    barRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 480);
    ASSERT_TRUE(RenderWindowToPng(&editor.indicator,
                                  CString(ZQ_TEST_OUTPUT_DIR) + "/program_send_indicator.png"));
    waitForTransferEnd();
    EXPECT_TRUE(editor.IsWindowEnabled());

    // Per program its name (sub 255) and its 16 stored blocks, carrying the slot's bytes.
    const auto requests = requestsSince(from);
    std::vector<Seen> want;
    for (int p = 1; p <= kPrograms; ++p) {
        want.push_back({0xB1, 4, 7, p, 255});
        for (int b = 0; b < 16; ++b) want.push_back({0xB1, 3, b, p, 0});
    }
    // Asserted rather than expected, because the loop below indexes into the 510 requests.
    ASSERT_EQ(seen(requests), want);
    for (int p = 1; p <= kPrograms; ++p) {
        const FileProgram& f = programs[p - 1];
        // Each program takes 17 requests, so program 2 has its name at index 17, its first input
        // block at 18 and its last output block at 33.
        const auto& name = requests[(p - 1) * 17].frame.payload;
        EXPECT_EQ(name, bytesOf(f.name(), 12)) << p;
        EXPECT_EQ(requests[(p - 1) * 17 + 1].frame.payload, bytesOf(f.input(0), 112)) << p;
        EXPECT_EQ(requests[(p - 1) * 17 + 16].frame.payload, bytesOf(f.output(7), 120)) << p;
    }
    EXPECT_TRUE(devicePrograms() == programs);

    // Name frames carry the position of the block before them: 0 (not shown), 16, 32, ...
    std::vector<int> positions;
    // Program 1 gives 1..16, then program 2 gives 16 again for its name and 17..32 for its blocks.
    // With 29 such repeats the list has 509 entries for 480 blocks.
    for (int p = 1; p <= kPrograms; ++p) {
        if (p > 1) positions.push_back((p - 1) * 16);
        for (int b = 1; b <= 16; ++b) positions.push_back((p - 1) * 16 + b);
    }
    const auto shown = editor.positions();
    EXPECT_EQ(std::vector<int>(shown.begin() + shownBefore, shown.end()), positions);
    EXPECT_EQ(bar.positions(), positions);
    ASSERT_TRUE(pumpUntil([this] { return dlg->StatusPanel().GetProgressPos() == 480; }));
    EXPECT_TRUE(boxes().empty());
    apptest::pump();
    ASSERT_TRUE(RenderWindowToPng(dlg.get(), CString(ZQ_TEST_OUTPUT_DIR) + "/program_sent.png"));

    // Read back into slots whose records were cleared (a library read reads no names: the
    // slots keep those the PC holds): the saved file is the one sent, byte for byte.
    {
        // The link keeps running meanwhile and shares these slots, hence the lock. The inner block
        // releases it before the window is pumped again.
        LinkLockGuard lock;
        // Without the clearing, the comparison would also pass if the read brought nothing and the
        // PC's old records were saved.
        for (ProgramSlot& slot : ProgramStore.slots) {
            for (auto& r : slot.inputs) r = InputChannelRecord{};
            for (auto& r : slot.outputs) r = OutputChannelRecord{};
        }
    }
    // Given without an extension on purpose: the file is expected as Back.dat8y, so saving has to
    // add it.
    dialogs.answer(musicFolder + "/Back");
    const std::size_t readFrom = requestCount();
    dlg->ReadProgramLibraryFromDevice();
    ASSERT_TRUE(pumpUntil([this] { return dlg->count(WM_MEET_LIBRARY_READ) == 1; }));
    EXPECT_EQ(TempFolder::ReadAll(musicFolder + "/Back.dat8y"), file);
    EXPECT_EQ(requestsSince(readFrom).size(), 480u);
    waitForTransferEnd();
    EXPECT_EQ(editor.transfers.back(), (std::pair<int, int>{5, 480}));
}

TEST_F(ProgramTransferTest, LibraryReadSavesTheDevicesPrograms) {
    const auto onDevice = makeLibrary(2, "Dev");
    giveDevicePrograms(onDevice);
    openLink();
    // The names came with the full load; the records the PC holds differ from the device's.
    for (int p = 1; p <= kPrograms; ++p)
        EXPECT_EQ(bytesOf(ProgramStore.slots[p - 1].name, 12), bytesOf(onDevice[p - 1].name(), 12));
    // A third set of records, unlike the device's, so that saving what the PC already held instead
    // of what was read would show in the file.
    const auto onPc = makeLibrary(3, "PC");
    {
        LinkLockGuard lock;
        for (int p = 1; p <= kPrograms; ++p) {
            const FileProgram& f = onPc[p - 1];
            ProgramSlot& slot = ProgramStore.slots[p - 1];
            for (int i = 0; i < 8; ++i) {
                std::copy(f.input(i), f.input(i) + 112, slot.inputs[i].data());
                std::copy(f.output(i), f.output(i) + 120, slot.outputs[i].data());
            }
        }
        // This byte is not among the records read from the device. It goes from the PC into the
        // library file, which is why the expected file is encoded with 0x4E.
        ProgramInfo[2] = 0x4E;
    }
    dialogs.answer(musicFolder + "/FromDevice.dat8y");
    const std::size_t from = requestCount();

    dlg->ReadProgramLibraryFromDevice();
    EXPECT_EQ(TransferActive, 0);  // no editor, no indicator
    ASSERT_TRUE(pumpUntil([this] { return dlg->count(WM_MEET_LIBRARY_READ) == 1; }));

    std::vector<Seen> want;
    for (int p = 1; p <= kPrograms; ++p)
        for (int b = 0; b < 16; ++b) want.push_back({0xB2, 3, b, p, 0});
    EXPECT_EQ(seen(requestsSince(from)), want);
    EXPECT_EQ(TempFolder::ReadAll(musicFolder + "/FromDevice.dat8y"),
              encodeLibrary(0x4E, onDevice));
    // The read also leaves the device's records in the PC's slots, not just in the file.
    for (int p = 1; p <= kPrograms; ++p) EXPECT_TRUE(pcSlot(p).bytes == onDevice[p - 1].bytes);

    // The save dialog that followed the last reply.
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_FALSE(dialogs.asked[0].open);
    EXPECT_EQ(dialogs.asked[0].filter, "*.dat8y");
    EXPECT_EQ(dialogs.asked[0].fileName, "*.dat8y");
    EXPECT_EQ(dialogs.asked[0].flags, 0x1806u);
    ASSERT_TRUE(pumpUntil([this] { return dlg->StatusPanel().GetProgressPos() == 480; }));
    EXPECT_TRUE(boxes().empty());
}

// The block frames always carry the live settings; the program number decides whose name goes
// first and whether the information frame is sent. That frame is expected for program 0 and for
// the program that is running: 5 while 3 runs goes without it, 6 while 6 runs has it.
TEST_F(ProgramTransferTest, SingleSendWithAndWithoutTheProgramInformation) {
    openEditor();
    openLink();
    struct Case {
        const char* name;
        int program;
        BYTE running;  // ProgramInfo byte 1
        int chosen;    // ChosenProgram
        bool withInfo;
    };
    const Case cases[] = {
        {"current program", 0, 4, 9, true},
        {"another program than the running one", 5, 3, 4, false},
        {"the running program", 6, 6, 6, true},
    };
    // Two fresh seeds per case, 21 and 22 for the first, so nothing left on the device by an
    // earlier case can satisfy a later one.
    int seed = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileProgram live = makeProgram(++seed, "Live");
        const FileProgram stored = makeProgram(++seed, "Slot");
        {
            LinkLockGuard lock;
            std::copy(live.name(), live.name() + 12, ProgramStore.currentName);
            // Program 0 means the current settings and has no slot; its index would be -1. Its
            // name comes from currentName instead.
            if (c.program)
                std::copy(stored.name(), stored.name() + 12,
                          ProgramStore.slots[c.program - 1].name);
            for (int i = 0; i < 8; ++i) {
                std::copy(live.input(i), live.input(i) + 112, DspDeviceImage.Input(i).data());
                std::copy(live.output(i), live.output(i) + 120, DspDeviceImage.Output(i).data());
            }
            // Image, mirror and model are made equal under one lock. If they differed, the
            // change-sender would send frames of its own among the expected ones.
            DspDeviceImageMirror = DspDeviceImage;
            g_pDSPAudioData->UnpackImage(DspDeviceImage);
            ProgramInfo[1] = c.running;
        }
        ChosenProgram = c.chosen;
        editor.transfers.clear();
        const auto positionsBefore = editor.positions().size();
        const std::size_t from = requestCount();

        dlg->SendProgramToDevice(c.program);
        waitForTransferEnd();

        // Unlike the library send, the name frame has sub 0 instead of 255, and the blocks go as
        // data class 2 instead of 3.
        std::vector<Seen> want = {{0xB1, 4, 7, c.program, 0}};
        if (c.withInfo) want.push_back({0xB1, 4, 8, c.program, 0});
        for (int b = 0; b < 16; ++b) want.push_back({0xB1, 2, b, c.program, 0});
        const auto requests = requestsSince(from);
        ASSERT_EQ(seen(requests), want);
        const FileProgram& named = c.program ? stored : live;
        EXPECT_EQ(requests[0].frame.payload, bytesOf(named.name(), 12));
        // The name frame is not counted but the information frame is: 1 + 16 makes 17 with it, 16
        // without. The editor then sees each position from 1 up to that count once.
        const int count = c.withInfo ? 17 : 16;
        EXPECT_EQ(editor.transfers, (std::vector<std::pair<int, int>>{{5, count}}));
        const auto positions = editor.positions();
        EXPECT_EQ(std::vector<int>(positions.begin() + positionsBefore, positions.end()),
                  upTo(count));

        const devsim::DeviceState s = sim.state();
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(bytesOf(s.inputs[i].data(), 112), bytesOf(live.input(i), 112));
            EXPECT_EQ(bytesOf(s.outputs[i].data(), 120), bytesOf(live.output(i), 120));
        }
        if (c.program) {
            // The device stored the live settings as that program, under the slot's name.
            FileProgram want = live;
            // The first 12 bytes of a FileProgram are its name, so this puts the slot's name in
            // front of the live settings.
            std::copy(stored.name(), stored.name() + 12, want.bytes.begin());
            EXPECT_TRUE(fromDevice(s.programs[c.program - 1]).bytes == want.bytes);
        } else {
            EXPECT_EQ(bytesOf(s.currentName.data(), 12), bytesOf(live.name(), 12));
        }
    }
}

// A recall writes the program information with the new number in byte 1, then reads the 16 live
// blocks back. The result has to arrive in the image, its mirror and the model alike.
TEST_F(ProgramTransferTest, RecallBringsTheProgramIntoTheModelAndRefreshesTheEditor) {
    const auto onDevice = makeLibrary(4, "Rec");
    giveDevicePrograms(onDevice);
    openEditor();
    openLink();
    const int n = 11;
    SetProgramInfoByte(1, n);  // the program manager names the program it recalls
    const int refreshesBefore = editor.refreshAll;
    const std::size_t from = requestCount();

    dlg->RecallProgram(n);
    ASSERT_TRUE(pumpUntil([this] { return dlg->count(WM_MEET_DSP_REFRESH) == 1; }));
    waitForTransferEnd();

    std::vector<Seen> want = {{0xB1, 4, 8, n, 0}};
    for (int b = 0; b < 16; ++b) want.push_back({0xB2, 2, b, n, 0});
    const auto requests = requestsSince(from);
    ASSERT_EQ(seen(requests), want);
    EXPECT_EQ(requests[0].frame.payload[1], n);
    // The information frame is not counted here, so the length is 16 and not 17 as in a send with
    // that frame.
    EXPECT_EQ(editor.transfers, (std::vector<std::pair<int, int>>{{5, 16}}));

    // Program n is the live image and the model now; the editor was told to redraw.
    FileProgram live = livePcProgram();
    // A recall requests no name frame, so the PC's current name need not match the device's. The
    // 12 name bytes are blanked on both sides and only the settings are compared.
    std::fill(live.bytes.begin(), live.bytes.begin() + 12, 0);
    FileProgram want11 = onDevice[n - 1];
    std::fill(want11.bytes.begin(), want11.bytes.begin() + 12, 0);
    EXPECT_TRUE(live.bytes == want11.bytes);
    DspImage packed;
    {
        LinkLockGuard lock;
        // Packing starts from a copy of the image, so bytes that PackImage leaves alone cannot
        // cause a difference. What it does write comes from the model and has to match what was
        // read.
        packed = DspDeviceImage;
        g_pDSPAudioData->PackImage(packed);
        EXPECT_TRUE(packed == DspDeviceImage);
        // An equal mirror keeps the change-sender from sending the recalled settings straight
        // back.
        EXPECT_TRUE(DspDeviceImageMirror == DspDeviceImage);
    }
    EXPECT_EQ(editor.refreshAll, refreshesBefore + 1);
}

TEST_F(ProgramTransferTest, LoadingAProgramFileWithTheEditorOpenSendsIt) {
    openEditor();
    openLink();
    // The name inside the file differs from the file's own name on purpose: the device must end up
    // with "Stage", taken from the path, and not "Dia".
    const FileProgram program = makeProgram(40, "Dia");
    TempFolder::WriteAll(musicFolder + "/Stage.dia8y", encodeProgram(program));
    dialogs.answer(musicFolder + "/Stage.dia8y");
    // A running program other than 0 beforehand, so the 0 expected in the information frame can
    // only come from the loading.
    SetProgramInfoByte(1, 7);
    const std::size_t from = requestCount();

    ASSERT_EQ(dlg->LoadProgramFile(), 1);
    waitForTransferEnd();

    std::vector<Seen> want = {{0xB1, 4, 7, 0, 0}, {0xB1, 4, 8, 0, 0}};
    for (int b = 0; b < 16; ++b) want.push_back({0xB1, 2, b, 0, 0});
    const auto requests = requestsSince(from);
    ASSERT_EQ(seen(requests), want);
    EXPECT_EQ(requests[1].frame.payload[1], 0);  // running program: the current settings
    const devsim::DeviceState s = sim.state();
    EXPECT_EQ(bytesOf(s.currentName.data(), 12), programfiles::nameField("Stage"));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(bytesOf(s.inputs[i].data(), 112), bytesOf(program.input(i), 112));
        EXPECT_EQ(bytesOf(s.outputs[i].data(), 120), bytesOf(program.output(i), 120));
    }
    EXPECT_EQ(editor.refreshAll, 1);
    EXPECT_EQ(editor.transfers, (std::vector<std::pair<int, int>>{{5, 17}}));
    // Nothing else followed: the change-sender found the image equal to its mirror.
    apptest::pumpFor(100);
    EXPECT_EQ(seen(requestsSince(from)), want);
}

TEST_F(ProgramTransferTest, EveryTransferWithoutALinkQueuesNothing) {
    openEditor();
    dialogs.answer(musicFolder + "/never.dat8y");
    struct Case {
        const char* name;
        std::function<void()> run;
        std::vector<std::string> boxes;
    };
    const std::vector<std::string> openLink = {"请打开连接"};
    const Case cases[] = {
        {"library send", [this] { dlg->SendProgramLibraryToDevice(); }, openLink},
        {"library read", [this] { dlg->ReadProgramLibraryFromDevice(); }, openLink},
        {"single send", [this] { dlg->SendProgramToDevice(3); }, {}},
        {"current program send", [this] { dlg->SendProgramToDevice(0); }, {}},
        {"recall", [this] { dlg->RecallProgram(3); }, openLink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
        // Each call hands over the boxes since the last one and clears them, so every case sees
        // its own. The single sends refuse silently; the library transfers and the recall show the
        // message.
        EXPECT_EQ(boxes(), c.boxes);
        EXPECT_FALSE(dlg->Command().HasQueued());
        EXPECT_TRUE(editor.transfers.empty());
        EXPECT_EQ(TransferActive, 0);
    }
    // The refusal comes before any file is asked for, although an answer was ready.
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(ProgramTransferTest, ALinkLostWhileTheLibraryDialogIsOpenStartsNothing) {
    openEditor();
    openLink();
    TempFolder::WriteAll(musicFolder + "/Library.dat8y", encodeLibrary(0, makeLibrary(5, "L")));
    // Closes the link from inside the dialog and then answers OK with a valid file. A link check
    // made only before the dialog would let the transfer start.
    SetFileDialogHandler([this](const FileDialogRequest&, CString& path) {
        dlg->CloseLink(0);
        path = (musicFolder + "/Library.dat8y").c_str();
        return IDOK;
    });
    dlg->SendProgramLibraryToDevice();
    EXPECT_EQ(boxes(), std::vector<std::string>{"请打开连接"});
    EXPECT_FALSE(dlg->Command().HasQueued());
    EXPECT_TRUE(editor.transfers.empty());
    EXPECT_EQ(TransferActive, 0);
    EXPECT_TRUE(editor.IsWindowEnabled());
}

// Programs run from 1 to 30, so 31 is the first number too high. 0 is accepted by a send, as the
// current settings, but not by a recall, which is why it is tried on the recall alone.
TEST_F(ProgramTransferTest, ProgramNumbersTheDeviceHasNoProgramForAreNotSent) {
    openEditor();
    openLink();
    const std::size_t from = requestCount();
    for (int program : {-1, 31, 300}) {
        dlg->SendProgramToDevice(program);
        dlg->RecallProgram(program);
    }
    dlg->RecallProgram(0);
    EXPECT_FALSE(dlg->Command().HasQueued());
    EXPECT_TRUE(editor.transfers.empty());
    // Gives a frame sent late the time to reach the record before it is expected empty.
    apptest::pumpFor(50);
    EXPECT_TRUE(requestsSince(from).empty());
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
