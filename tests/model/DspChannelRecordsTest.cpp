// Byte layout of the channel records: every accessor lands on the byte the device expects, and
// reserved bytes travel untouched.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/DspChannelRecords.h"

namespace {

// The copy into a vector lets EXPECT_EQ compare a whole run of bytes at once and print both sides
// on a mismatch. The caller must make sure that n bytes are readable at p.
std::vector<BYTE> Bytes(const BYTE* p, std::size_t n) {
    return std::vector<BYTE>(p, p + n);
}

// Index of the first byte that differs, -1 when equal.
int FirstDiff(const BYTE* a, const BYTE* b, std::size_t n) {
    // Scans upwards, so with several differences the lowest offset is returned. A caller can
    // therefore name the exact byte where a change begins.
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<int>(i);
    return -1;
}

// Every byte the setter touched, as offsets.
template <typename Record, typename Fn>
std::vector<int> TouchedBytes(Fn&& set) {
    // Both records are default-constructed and only one goes through the setter, so the result
    // holds only if construction gives the same bytes each time. A byte written with the value it
    // already had isn't reported, which is why the cases below write 0xA5 or 0xA5A5: both halves
    // of a two-byte field then differ from a zeroed record.
    Record before;
    Record after;
    set(after);
    std::vector<int> out;
    // Offsets are collected in ascending order, so the expected lists must be ascending too: {8,
    // 9} would match a gain write, {9, 8} would not.
    for (std::size_t i = 0; i < Record::size(); ++i)
        if (before.data()[i] != after.data()[i]) out.push_back(static_cast<int>(i));
    return out;
}

}  // namespace

TEST(DspRecordsLayout, SizesAndImageOffsets) {
    EXPECT_EQ(InputChannelRecord::size(), 112u);
    EXPECT_EQ(OutputChannelRecord::size(), 120u);
    // Eight inputs take 896 bytes and eight outputs take 960, so the image is 1856 bytes with no
    // padding or header between the records.
    EXPECT_EQ(DspImage::size(), 8u * 112 + 8u * 120);
    DspImage image;
    // Pointer differences show that the accessors refer to places inside the image's own buffer.
    // Output 7, for example, starts at 896 + 840 = 1736 and ends at 1856, exactly the image size.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(image.Input(i).data() - image.data(), 112 * i);
        EXPECT_EQ(image.Output(i).data() - image.data(), 896 + 120 * i);
    }
}

TEST(DspRecordsLayout, InputFieldsLandOnTheirBytes) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because none of the lambdas in the table captures
        // anything.
        void (*set)(InputChannelRecord&);
        std::vector<int> bytes;
    };
    // Nested records add their own offset to the place where they start. Band b starts at 40 + 8
    // b, so the type of band 6 (its byte 7) is 40 + 48 + 7 = 95, and the width of band 3 (its
    // bytes 4 and 5) is at 68 and 69. The crossover starts at 104, which puts its last byte, the
    // low-pass slope, at 111.
    const Case cases[] = {
        {"link group", [](InputChannelRecord& r) { r.SetLinkGroup(0xA5); }, {6}},
        {"gain", [](InputChannelRecord& r) { r.SetGain(0xA5A5); }, {8, 9}},
        {"mute", [](InputChannelRecord& r) { r.SetMute(0xA5); }, {10}},
        {"polarity", [](InputChannelRecord& r) { r.SetPolarity(0xA5); }, {11}},
        {"delay", [](InputChannelRecord& r) { r.SetDelay(0xA5A5); }, {12, 13}},
        {"delay on", [](InputChannelRecord& r) { r.SetDelayOn(0xA5); }, {14}},
        {"gate threshold", [](InputChannelRecord& r) { r.SetGateThreshold(0xA5); }, {16}},
        {"gate on", [](InputChannelRecord& r) { r.SetGateOn(0xA5); }, {17}},
        {"reserved A", [](InputChannelRecord& r) { r.SetReservedA(0xA5); }, {18}},
        {"AGC threshold", [](InputChannelRecord& r) { r.SetAgcThreshold(0xA5A5); }, {24, 25}},
        {"AGC target", [](InputChannelRecord& r) { r.SetAgcTarget(0xA5A5); }, {26, 27}},
        {"AGC attack", [](InputChannelRecord& r) { r.SetAgcAttack(0xA5A5); }, {28, 29}},
        {"AGC release", [](InputChannelRecord& r) { r.SetAgcRelease(0xA5A5); }, {30, 31}},
        {"AGC ratio", [](InputChannelRecord& r) { r.SetAgcRatio(0xA5A5); }, {32, 33}},
        {"reserved B", [](InputChannelRecord& r) { r.SetReservedB(0xA5); }, {34}},
        {"reserved C", [](InputChannelRecord& r) { r.SetReservedC(0xA5); }, {35}},
        {"AGC on", [](InputChannelRecord& r) { r.SetAgcOn(0xA5); }, {36}},
        {"reserved D", [](InputChannelRecord& r) { r.SetReservedD(0xA5); }, {37}},
        {"band 0 index", [](InputChannelRecord& r) { r.Band(0).SetFreqIndex(0xA5A5); }, {40, 41}},
        {"band 6 type", [](InputChannelRecord& r) { r.Band(6).SetType(0xA5); }, {95}},
        {"band 3 width",
         [](InputChannelRecord& r) { r.Band(3).SetBandwidthCode(0xA5A5); },
         {68, 69}},
        {"band on 0", [](InputChannelRecord& r) { r.SetBandOn(0, 0xA5); }, {96}},
        {"band on 6", [](InputChannelRecord& r) { r.SetBandOn(6, 0xA5); }, {102}},
        {"EQ on", [](InputChannelRecord& r) { r.SetEqOn(0xA5); }, {103}},
        {"crossover HP index",
         [](InputChannelRecord& r) { r.Crossover().SetHighPassIndex(0xA5A5); },
         {104, 105}},
        {"crossover LP slope",
         [](InputChannelRecord& r) { r.Crossover().SetLowPassSlope(0xA5); },
         {111}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing the whole list catches both kinds of error: a setter that misses its byte and
        // one that also spills into a neighbour.
        EXPECT_EQ(TouchedBytes<InputChannelRecord>(c.set), c.bytes);
    }
}

TEST(DspRecordsLayout, OutputFieldsLandOnTheirBytes) {
    struct Case {
        const char* name;
        void (*set)(OutputChannelRecord&);
        std::vector<int> bytes;
    };
    // Here the bands start at 32 and the crossover at 96, not at 40 and 104 as in an input. The
    // slope of band 6 is thus at 32 + 48 + 6 = 86 and the high-pass family at 96 + 2 = 98. Routes
    // and crosspoints take one byte per input, at 16 + i and 24 + i.
    const Case cases[] = {
        {"link group", [](OutputChannelRecord& r) { r.SetLinkGroup(0xA5); }, {6}},
        {"gain", [](OutputChannelRecord& r) { r.SetGain(0xA5A5); }, {8, 9}},
        {"mute", [](OutputChannelRecord& r) { r.SetMute(0xA5); }, {10}},
        {"polarity", [](OutputChannelRecord& r) { r.SetPolarity(0xA5); }, {11}},
        {"delay", [](OutputChannelRecord& r) { r.SetDelay(0xA5A5); }, {12, 13}},
        {"delay on", [](OutputChannelRecord& r) { r.SetDelayOn(0xA5); }, {14}},
        {"route on 0", [](OutputChannelRecord& r) { r.SetRouteOn(0, 0xA5); }, {16}},
        {"route on 7", [](OutputChannelRecord& r) { r.SetRouteOn(7, 0xA5); }, {23}},
        {"crosspoint 0", [](OutputChannelRecord& r) { r.SetCrosspointGain(0, 0xA5); }, {24}},
        {"crosspoint 7", [](OutputChannelRecord& r) { r.SetCrosspointGain(7, 0xA5); }, {31}},
        {"band 0 index", [](OutputChannelRecord& r) { r.Band(0).SetFreqIndex(0xA5A5); }, {32, 33}},
        {"band 6 slope", [](OutputChannelRecord& r) { r.Band(6).SetShelfSlope(0xA5); }, {86}},
        {"band on 0", [](OutputChannelRecord& r) { r.SetBandOn(0, 0xA5); }, {88}},
        {"band on 6", [](OutputChannelRecord& r) { r.SetBandOn(6, 0xA5); }, {94}},
        {"EQ on", [](OutputChannelRecord& r) { r.SetEqOn(0xA5); }, {95}},
        {"crossover HP family",
         [](OutputChannelRecord& r) { r.Crossover().SetHighPassFamily(0xA5); },
         {98}},
        {"crossover LP index",
         [](OutputChannelRecord& r) { r.Crossover().SetLowPassIndex(0xA5A5); },
         {100, 101}},
        {"comp threshold", [](OutputChannelRecord& r) { r.SetCompThreshold(0xA5A5); }, {104, 105}},
        {"comp attack", [](OutputChannelRecord& r) { r.SetCompAttack(0xA5A5); }, {106, 107}},
        {"comp release", [](OutputChannelRecord& r) { r.SetCompRelease(0xA5A5); }, {108, 109}},
        {"comp ratio", [](OutputChannelRecord& r) { r.SetCompRatio(0xA5A5); }, {110, 111}},
        {"reserved E", [](OutputChannelRecord& r) { r.SetReservedE(0xA5); }, {112}},
        {"reserved F", [](OutputChannelRecord& r) { r.SetReservedF(0xA5); }, {113}},
        {"comp on", [](OutputChannelRecord& r) { r.SetCompOn(0xA5); }, {114}},
        {"reserved G", [](OutputChannelRecord& r) { r.SetReservedG(0xA5); }, {115}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TouchedBytes<OutputChannelRecord>(c.set), c.bytes);
    }
}

TEST(DspRecordsLayout, MultiByteFieldsAreLittleEndian) {
    InputChannelRecord in;
    // 300 is 0x012C, so the low byte 2C must come first. A value below 256 would leave the high
    // byte zero and prove less about the order.
    in.SetGain(300);
    EXPECT_EQ(Bytes(in.data() + 8, 2), (std::vector<BYTE>{0x2C, 0x01}));
    EXPECT_EQ(in.GetGain(), 300);

    EqBandRecord band;
    band.SetFreqIndex(3);
    band.SetGainCode(200);
    band.SetBandwidthCode(25);
    EXPECT_EQ(Bytes(band.data(), 8),
              (std::vector<BYTE>{0x03, 0x00, 0xC8, 0x00, 0x19, 0x00, 0x00, 0x00}));

    // Only three of the six fields are set. The high-pass index and the low-pass family and slope
    // must stay zero, which shows that the two halves don't disturb each other.
    CrossoverRecord x;
    x.SetLowPassIndex(240);
    x.SetHighPassFamily(2);
    x.SetHighPassSlope(2);
    EXPECT_EQ(Bytes(x.data(), 8),
              (std::vector<BYTE>{0x00, 0x00, 0x02, 0x02, 0xF0, 0x00, 0x00, 0x00}));
}

TEST(DspRecordsLayout, ChangesFallInTheExpectedGroup) {
    // Input 3's delay (bytes 12..13) is group 1; output 0's route for input 7 (byte 23) group 2,
    // its crosspoint for input 0 (byte 24) group 3; a rename of input 5 changes group 0.
    DspImage a;
    DspImage b;
    b.Input(3).SetDelay(10);
    EXPECT_EQ(FirstDiff(a.data(), b.data(), DspImage::size()), 3 * 112 + 12);
    // A group is eight bytes, so group 1 covers bytes 8 to 15 and holds the delay, while group 0
    // before it must still compare equal.
    EXPECT_NE(std::memcmp(a.Input(3).Group(1).data(), b.Input(3).Group(1).data(), 8), 0);
    EXPECT_EQ(std::memcmp(a.Input(3).Group(0).data(), b.Input(3).Group(0).data(), 8), 0);

    // Assigning the untouched image back removes the previous change, so each step starts from a
    // clean state.
    b = a;
    b.Output(0).SetRouteOn(7, 1);
    // Byte 23 is 2 * 8 + 7, hence index 7 of group 2. Byte 24 opens group 3 at index 0.
    EXPECT_EQ(b.Output(0).Group(2)[7], 1);
    b.Output(0).SetCrosspointGain(0, 120);
    EXPECT_EQ(b.Output(0).Group(3)[0], 120);

    b = a;
    b.Input(5).Name()[0] = 'A';
    EXPECT_EQ(b.Input(5).Group(0)[0], 'A');
    // Equal addresses prove that a group is a view into the record and not a copy of it. The last
    // group of the last output, 14, then has to end exactly where the image ends.
    EXPECT_EQ(b.Input(5).Group(0).data(), b.Input(5).data());
    EXPECT_EQ(b.Output(7).Group(14).data() + 8, b.data() + DspImage::size());
}

TEST(DspRecordsLayout, ReservedBytesSurviveFieldWrites) {
    // A record read from the device keeps its reserved bytes through every setter.
    InputChannelRecord in;
    // The fill gives each byte its own nonzero value, from 0x40 to 0xAF without wrapping, so a
    // reserved byte that was cleared or overwritten by a neighbour's value shows up.
    for (std::size_t i = 0; i < in.size(); ++i) in.data()[i] = static_cast<BYTE>(0x40 + i);
    const InputChannelRecord before = in;
    in.SetGain(in.GetGain());
    in.SetDelay(7);
    in.SetAgcRatio(10);
    in.Band(2).SetGainCode(123);
    in.Crossover().SetLowPassIndex(200);
    // These offsets have no entry in the input table above. Several lie right beside written
    // fields, such as 15 after the delay switch and 39 before band 0.
    const int reserved[] = {7, 15, 19, 20, 21, 22, 23, 38, 39};
    for (int i : reserved) {
        SCOPED_TRACE(i);
        EXPECT_EQ(in.data()[i], before.data()[i]);
    }

    OutputChannelRecord out;
    for (std::size_t i = 0; i < out.size(); ++i) out.data()[i] = static_cast<BYTE>(0x80 + i);
    const OutputChannelRecord outBefore = out;
    out.SetCompThreshold(400);
    out.SetCompOn(1);
    out.SetRouteOn(3, 1);
    for (int i : {7, 15, 116, 117, 118, 119}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(out.data()[i], outBefore.data()[i]);
    }
}

TEST(DspRecordsLayout, RawBytesReadBackThroughAccessors) {
    // Bytes copied in from a frame read back as fields: no caller computes offsets.
    const BYTE raw[8] = {0x78, 0x00, 0x90, 0x01, 0x5F, 0x00, 0x01, 0x02};
    EqBandRecord band;
    // The raw bytes go straight into the record's storage, and the getters must assemble the
    // fields: 90 01 reads as 0x0190 = 400.
    std::memcpy(band.data(), raw, sizeof raw);
    EXPECT_EQ(band.GetFreqIndex(), 120);
    EXPECT_EQ(band.GetGainCode(), 400);
    EXPECT_EQ(band.GetBandwidthCode(), 95);
    EXPECT_EQ(band.GetShelfSlope(), 1);
    EXPECT_EQ(band.GetType(), 2);

    OutputChannelRecord out;
    out.data()[96] = 0x2C;
    out.data()[97] = 0x01;
    out.data()[102] = 1;
    // Only the low byte of the ratio is set. Byte 111 keeps its initial zero, so the field reads
    // 0x00BF = 191.
    out.data()[110] = 0xBF;
    EXPECT_EQ(out.Crossover().GetHighPassIndex(), 300);
    EXPECT_EQ(out.Crossover().GetLowPassFamily(), 1);
    EXPECT_EQ(out.GetCompRatio(), 191);
}

TEST(DspRecordsLayout, LinkGroupsFollowTheImage) {
    DspImage image;
    for (int i = 0; i < 8; ++i) {
        // Inputs count down from 7 and outputs go up in pairs, so swapped tables or a reversed
        // channel order would be noticed.
        image.Input(i).SetLinkGroup(static_cast<BYTE>(7 - i));
        image.Output(i).SetLinkGroup(static_cast<BYTE>(i / 2));
    }
    RefreshLinkGroups(image);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(InputLinkGroups[i], 7 - i);
        EXPECT_EQ(OutputLinkGroups[i], i / 2);
    }
    // A default image has zero link bytes, so this second refresh must overwrite the values left
    // in the tables by the first.
    RefreshLinkGroups(DspImage());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(InputLinkGroups[i], 0);
}
