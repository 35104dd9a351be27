// The player page's decisions without its window: the status fields, times, track names and
// what each button does.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/PlayerLogic.h"
#include "res/zq4760/MeetMediaIds.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A status area laid out by hand from the device's table: 11 media, 12 source, 13 mode,
// 15..18 times, 19..22 levels, 23 coding, 24..25 track, 26..27 flags, 28 length, 29.. name.
struct Area {
    // Starts all zero, so a case sets only the offsets it is about and every other field reads as
    // 0.
    std::array<BYTE, 138> b{};
    // Returns the area so that calls can be chained. The value is cut to its low 8 bits and the
    // offset is not checked, so it must stay within 0..137.
    Area& at(int offset, int value) {
        b[offset] = static_cast<BYTE>(value);
        return *this;
    }
    // Stores length apart from bytes, so a case can claim 200 bytes and supply fewer. The copy is
    // bounded by the whole area, not by the name field: 100 bytes land at offsets 29..128, and the
    // cut to 64 is left to the decoder. Bytes beyond the copy keep what an earlier call wrote.
    Area& name(int coding, const Bytes& bytes, int length) {
        at(23, coding).at(28, length);
        for (size_t i = 0; i < bytes.size() && 29 + i < b.size(); ++i) b[29 + i] = bytes[i];
        return *this;
    }
    // Goes through the real parser, so the tests built on an Area check the field offsets along
    // with the decision.
    PlayerStatus read() const { return ReadPlayerStatus(DeviceStatus{b}); }
};

TEST(PlayerLogic, StatusFieldsComeFromTheirOffsets) {
    Area a;
    a.at(11, 2).at(12, 1).at(13, 3).at(15, 1).at(16, 10).at(17, 3).at(18, 5);
    // The track number is stored low byte first: 0x02 + 0x01 * 256 = 258. Reading the two bytes
    // the other way round would give 513.
    a.at(19, 17).at(20, 18).at(21, 21).at(22, 22).at(24, 0x02).at(25, 0x01);
    a.at(26, 0x91).at(27, 0x00);  // bits 0, 4, 7
    const PlayerStatus s = a.read();
    EXPECT_EQ(s.media, 2);
    EXPECT_EQ(s.source, 1);
    EXPECT_EQ(s.playMode, 3);
    EXPECT_EQ(s.playbackLeft, 17);
    EXPECT_EQ(s.recordRight, 22);
    EXPECT_EQ(s.trackNumber, 258);
    EXPECT_TRUE(s.Flag(PlayerStatus::kPaused));
    EXPECT_TRUE(s.Flag(PlayerStatus::kSourceReported));
    EXPECT_TRUE(s.Flag(PlayerStatus::kUDiskReading));
    // A word that is not zero must still answer false for a bit that is not set, so Flag has to
    // test the single bit.
    EXPECT_FALSE(s.Flag(PlayerStatus::kPlaying));
}

// Minutes and seconds are printed without padding, so 3 min 5 s is "3:5". The remainder needs a
// borrow across the minute: 3:05 is 185 s, less 70 s leaves 115 s, shown as "1:55". An elapsed
// time past the total gives "0:0".
TEST(PlayerLogic, TimesAreMinutesColonSecondsAndTheRemainderNeverNegative) {
    const struct {
        int em, es, tm, ts;
        const char *elapsed, *total, *remaining;
    } cases[] = {
        {1, 10, 3, 5, "1:10", "3:5", "1:55"},
        {0, 0, 0, 0, "0:0", "0:0", "0:0"},
        {0, 1, 10, 0, "0:1", "10:0", "9:59"},
        {2, 0, 1, 30, "2:0", "1:30", "0:0"},  // past the end: not "-1:-30"
        {255, 59, 255, 59, "255:59", "255:59", "0:0"},
        {0, 59, 1, 0, "0:59", "1:0", "0:1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.elapsed) + " of " + c.total);
        Area a;
        // Each time part travels as one byte, so 255 is the largest. The 255:59 row fails if the
        // byte is read as signed.
        a.at(15, c.em).at(16, c.es).at(17, c.tm).at(18, c.ts);
        const PlayerStatus s = a.read();
        EXPECT_STREQ(FormatPlayTime(s.elapsedMinutes, s.elapsedSeconds), c.elapsed);
        EXPECT_STREQ(FormatPlayTime(s.totalMinutes, s.totalSeconds), c.total);
        EXPECT_STREQ(FormatRemaining(s), c.remaining);
    }
}

TEST(PlayerLogic, TrackNamesByTheirCoding) {
    // "会议A" in UTF-16LE: 1A 4F AE 8B 41 00; in GBK: BB E1 D2 E9 41.
    const Bytes utf16 = {0x1A, 0x4F, 0xAE, 0x8B, 0x41, 0x00};
    const Bytes gbk = {0xBB, 0xE1, 0xD2, 0xE9, 0x41};
    Bytes long16;  // 40 characters "0123456789" x 4: only 32 fit the field
    for (int i = 0; i < 40; ++i) {
        long16.push_back(static_cast<unsigned char>('0' + i % 10));
        long16.push_back(0);
    }
    // Longer than the 64-byte name field, with no zero inside, so only the decoder's own limit can
    // end the name.
    const Bytes long8(100, 'x');
    // The length counts bytes in both codings: in coding 3, 5 bytes give 5 / 2 = 2 whole
    // characters and the odd byte is dropped. A zero character ends the name before the length
    // does. An empty name in coding 2 is still a name, which differs from codings 0 and 1, where
    // there is none at all.
    const struct {
        const char* name;
        int coding;
        Bytes bytes;
        int length;
        bool shown;
        std::string text;
    } cases[] = {
        {"coding 3, 6 bytes: 3 characters", 3, utf16, 6, true, "会议A"},
        {"coding 3, odd length: whole characters", 3, utf16, 5, true, "会议"},
        {"coding 2, GBK text", 2, gbk, 5, true, "会议A"},
        {"coding 2, length 3 cuts", 2, {'a', 'b', 'c', 'd'}, 3, true, "abc"},
        {"coding 2, zero ends the name", 2, {'a', 0, 'c'}, 3, true, "a"},
        {"coding 3, zero character ends the name", 3, {'a', 0, 0, 0, 'c', 0}, 6, true, "a"},
        {"coding 3, length 200 cut to 32 characters", 3, long16, 200, true,
         "01234567890123456789012345678901"},
        {"coding 2, length 200 cut to 64 bytes", 2, long8, 200, true, std::string(64, 'x')},
        {"coding 2, empty", 2, {}, 0, true, ""},
        {"coding 1: no name", 1, {'a'}, 1, false, ""},
        {"coding 0: no name", 0, {'a'}, 1, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh area for each case, because name() would leave the tail of a longer name behind
        // a shorter one.
        Area a;
        a.name(c.coding, c.bytes, c.length);
        const std::optional<CString> name = DecodeTrackName(a.read());
        // Stops the test on a mismatch, so the dereference below is reached only when a name is
        // there.
        ASSERT_EQ(name.has_value(), c.shown);
        if (c.shown) {
            EXPECT_EQ(name->str(), c.text);
        }
    }
}

TEST(PlayerLogic, TrackAndRecordingLines) {
    EXPECT_STREQ(FormatTrackLine(12, "会议.mp3"), "12:会议.mp3");
    // 65535 is the largest number the two track bytes can hold. An empty name keeps the colon.
    EXPECT_STREQ(FormatTrackLine(65535, ""), "65535:");
    Area a;
    // The bytes are r, 0, e, 0. Read as 8-bit text they end at the first zero, so one letter is
    // left although the coding is 3.
    a.name(3, {'r', 0, 'e', 0}, 4);  // the recording line reads the bytes as 8-bit text
    EXPECT_STREQ(FormatRecordingLine(a.read()), "正在录音\nr");
    a.name(2, {'m', 't', 'g'}, 3);
    EXPECT_STREQ(FormatRecordingLine(a.read()), "正在录音\nmtg");
}

TEST(PlayerLogic, UDiskBeingReadNeedsALink) {
    Area a;
    a.at(26, 0x80);
    EXPECT_TRUE(IsUDiskBeingRead(true, a.read()));
    EXPECT_FALSE(IsUDiskBeingRead(false, a.read()));
    // Sets the high flag byte only. A parser that swapped the two bytes would take this for the
    // reading flag.
    a.at(26, 0x00).at(27, 0x80);  // bit 15 is not bit 7
    EXPECT_FALSE(IsUDiskBeingRead(true, a.read()));
}

// Controls: source, mode, recording, playing. Context: link, reported source, media,
// Bluetooth ready, U disk being read.
struct SourceCase {
    const char* name;
    // Index of the pressed button, on the same scale as the source: 0 U disk, 1 USB Audio, 2
    // Bluetooth.
    int button;
    PlayerControls c;
    PlayerContext x;
    // The source to switch to, or -1 to leave it as it is.
    int newSource;
    // Null when the refusal, or the change, is silent.
    const char* message;
};

// The U disk is accepted with media 2 and USB Audio with media 4, while Bluetooth is accepted even
// with media 0. A refusal row keeps the other conditions good: "USB Audio while recording" has
// media 4, so only the recording can refuse it. While the U disk is read, buttons 0 and 1 give a
// message and Bluetooth gives none.
const SourceCase kSourceCases[] = {
    {"U disk chosen", 0, {1, 0, 0, 0}, {true, 1, 2, false, false}, 0, nullptr},
    {"U disk already", 0, {0, 0, 0, 0}, {true, 0, 2, false, false}, -1, nullptr},
    {"U disk, no usable source", 0, {1, 0, 0, 0}, {true, 10, 2, false, false}, -1, nullptr},
    {"U disk missing", 0, {1, 0, 0, 0}, {true, 1, 4, false, false}, -1, playermsg::kInsertUDisk},
    {"U disk while read", 0, {1, 0, 0, 0}, {true, 1, 2, false, true}, -1, playermsg::kUDiskReading},
    {"USB Audio chosen", 1, {0, 0, 0, 0}, {true, 0, 4, false, false}, 1, nullptr},
    {"USB Audio already", 1, {1, 0, 0, 0}, {true, 1, 4, false, false}, -1, nullptr},
    {"USB Audio while recording",
     1,
     {0, 0, 1, 0},
     {true, 0, 4, false, false},
     -1,
     playermsg::kRecordingNoSoundCard},
    {"USB Audio missing",
     1,
     {0, 0, 0, 0},
     {true, 0, 2, false, false},
     -1,
     playermsg::kConnectUsbAudio},
    {"USB Audio while read",
     1,
     {0, 0, 0, 0},
     {true, 0, 4, false, true},
     -1,
     playermsg::kUDiskReading},
    {"Bluetooth without a media test", 2, {0, 0, 0, 0}, {false, 10, 0, false, false}, 2, nullptr},
    {"Bluetooth already", 2, {2, 0, 0, 0}, {true, 2, 0, true, false}, -1, nullptr},
    {"Bluetooth while recording",
     2,
     {0, 0, 1, 0},
     {true, 0, 2, false, false},
     -1,
     playermsg::kRecordingNoBluetooth},
    {"Bluetooth while read: silently", 2, {0, 0, 0, 0}, {true, 0, 2, false, true}, -1, nullptr},
};

TEST(PlayerLogic, SourceButtons) {
    for (const SourceCase& c : kSourceCases) {
        SCOPED_TRACE(c.name);
        const SourceDecision d = ChooseSource(c.button, c.c, c.x);
        EXPECT_EQ(d.newSource, c.newSource);
        // A null expectation means no message at all; an empty string would fail as well.
        if (c.message)
            EXPECT_STREQ(d.message, c.message);
        else
            EXPECT_EQ(d.message, nullptr);
    }
}

struct ToggleCase {
    const char* name;
    PlayerControls c;
    PlayerContext x;
    // The new playing value, or -1 for no change.
    int newValue;
    // The face to give the button, or -1 to leave it until the device reports.
    int buttonOn;
};

// Without a link the value simply flips, whatever the source or recording. With a link, source 0
// must not be recording, source 2 must be ready, and source 1 does nothing. A Bluetooth pause
// gives 0 for the value but -1 for the button, so the two can differ for a while.
const ToggleCase kPlayCases[] = {
    {"no link: toggles", {0, 0, 0, 0}, {false, 0, 0, false, false}, 1, 1},
    {"no link, recording: toggles", {0, 0, 1, 1}, {false, 0, 0, false, false}, 0, 0},
    {"no link, Bluetooth: toggles", {2, 0, 0, 1}, {false, 0, 0, false, false}, 0, 0},
    {"U disk plays", {0, 0, 0, 0}, {true, 0, 2, false, false}, 1, 1},
    {"U disk pauses", {0, 0, 0, 1}, {true, 0, 2, false, false}, 0, 0},
    {"U disk recording: nothing", {0, 0, 1, 0}, {true, 0, 2, false, false}, -1, -1},
    {"USB Audio: nothing", {1, 0, 0, 0}, {true, 1, 4, false, false}, -1, -1},
    {"no usable source: nothing", {0, 0, 0, 0}, {true, 10, 2, false, false}, -1, -1},
    {"Bluetooth plays", {2, 0, 0, 0}, {true, 2, 0, true, false}, 1, 1},
    {"Bluetooth pause waits for the device", {2, 0, 0, 1}, {true, 2, 0, true, false}, 0, -1},
    {"Bluetooth not ready: nothing", {2, 0, 0, 0}, {true, 2, 0, false, false}, -1, -1},
    {"U disk being read: nothing", {0, 0, 0, 0}, {true, 0, 2, false, true}, -1, -1},
};

TEST(PlayerLogic, PlayPause) {
    for (const ToggleCase& c : kPlayCases) {
        SCOPED_TRACE(c.name);
        const ToggleDecision d = TogglePlay(c.c, c.x);
        EXPECT_EQ(d.newValue, c.newValue);
        EXPECT_EQ(d.buttonOn, c.buttonOn);
        // Unlike recording, play neither disables its button nor explains a refusal in these
        // cases.
        EXPECT_FALSE(d.disableButton);
        EXPECT_EQ(d.message, nullptr);
    }
}

TEST(PlayerLogic, RecordOnlyFromTheUDiskAndDisabledUntilTheDeviceSays) {
    ToggleDecision d = ToggleRecord({0, 0, 0, 0}, {true, 0, 2, false, false});
    EXPECT_EQ(d.newValue, 1);
    EXPECT_EQ(d.buttonOn, 1);
    EXPECT_TRUE(d.disableButton);
    d = ToggleRecord({0, 0, 1, 0}, {false, 0, 2, false, false});
    EXPECT_EQ(d.newValue, 0);
    EXPECT_EQ(d.buttonOn, 0);
    EXPECT_FALSE(d.disableButton);  // no link: nothing to wait for
    // Bluetooth is ready and a medium is reported, so the refusal can only come from the source.
    for (int source : {1, 2}) {
        d = ToggleRecord({source, 0, 0, 0}, {true, source, 4, true, false});
        EXPECT_EQ(d.newValue, -1);
        EXPECT_STREQ(d.message, playermsg::kRecordUDiskOnly);
    }
    // While the U disk is read, the refusal carries no message, unlike the one for a wrong source.
    d = ToggleRecord({0, 0, 0, 0}, {true, 0, 2, false, true});
    EXPECT_EQ(d.newValue, -1);
    EXPECT_EQ(d.message, nullptr);
}

TEST(PlayerLogic, PlayModesCycleAndShowTheirFace) {
    int mode = 0;
    std::vector<int> seen;
    // Six steps from mode 0 pass the wrap from 4 to 0 and show that the cycle goes on from there.
    for (int i = 0; i < 6; ++i) {
        mode = NextPlayMode(mode);
        seen.push_back(mode);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 0, 1}));
    // A mode outside the cycle restarts at 0 instead of counting on to 10.
    EXPECT_EQ(NextPlayMode(9), 0);
    for (int m = 0; m <= 4; ++m) EXPECT_EQ(PlayModeFace(m), 13007u + static_cast<UINT>(m));
    // Modes outside 0..4 get the face of mode 0. Plain addition would give 13012 for 5 and 13006
    // for -1.
    EXPECT_EQ(PlayModeFace(5), 13007u);  // never the record button's picture
    EXPECT_EQ(PlayModeFace(-1), 13007u);
}

}  // namespace
