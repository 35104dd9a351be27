// The DSP parameter model: defaults, the setters and the bytes they write, changed flags,
// bounds and the channel curve.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "model/DSPAudioData.h"
#include "model/GlobalDef.h"
#include "model/MeetingBlock.h"

namespace {

// A non-zero fill, equal to none of the bytes in kSetterCases. Over a zeroed image, a setter that
// wrongly clears a neighbouring byte, or never writes the 0x00 half of a word, would go unnoticed;
// over 0x5A both show up as differences.
constexpr BYTE kBackground = 0x5A;

// Covers the whole image, including record bytes that no setter names, so a stray write anywhere
// can be seen.
void fill(DspImage& image, BYTE b) {
    std::memset(image.data(), b, DspImage::size());
}

// "offset: got xx want yy" for every differing byte; empty when equal.
std::string imageDiff(const DspImage& got, const DspImage& want) {
    std::string out;
    for (std::size_t i = 0; i < DspImage::size(); ++i) {
        if (got.data()[i] != want.data()[i]) {
            // The longest possible line, with a 20-digit offset, is 37 characters plus the
            // terminator, so 64 leaves room.
            char line[64];
            std::snprintf(line, sizeof line, "%zu: got %02X want %02X\n", i, got.data()[i],
                          want.data()[i]);
            out += line;
        }
    }
    return out;
}

// The image and its mirror are globals that outlive each test, so both are cleared before every
// test and no bytes leak from one into the next. Tests build their own model afterwards. The
// meeting block is not reset here, because constructing a CDSPAudioData does that.
class DspModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        DspDeviceImage.Clear();
        DspDeviceImageMirror.Clear();
    }
};

// The defaults live in the model's own objects. A fresh channel reports mute 1 and an output
// reports compressor threshold 400, yet the image still holds its cleared bytes, as the last check
// shows. They reach the image only when the model is packed into it.
TEST_F(DspModelTest, FreshModelHasTheDefaults) {
    CDSPAudioData model;
    for (int i = 0; i < kDspInputCount; ++i) {
        SCOPED_TRACE("input " + std::to_string(i));
        CDSPAudioInData* in = model.GetIn(i);
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(in->GetChannelIndex(), i);
        EXPECT_EQ(in->GetMute(), 1);
        EXPECT_EQ(in->GetAgcRatio(), 10);
        // A failure in this loop names the channel through the trace, but not which getter
        // returned the non-zero value.
        for (int v : {in->GetGain(), in->GetPolarity(), in->GetDelay(), in->GetDelayOn(),
                      in->GetGateThreshold(), in->GetGateOn(), in->GetAgcThreshold(),
                      in->GetAgcTarget(), in->GetAgcAttack(), in->GetAgcRelease(), in->GetAgcOn()})
            EXPECT_EQ(v, 0);
        EXPECT_EQ(in->GetFilterCount(), 9);
        EXPECT_EQ(in->GetHighPass()->GetType(), CFilter::HighPass);
        EXPECT_EQ(in->GetLowPass()->GetType(), CFilter::LowPass);
        // These compare pointers: high pass and low pass are the same objects as filters 7 and 8,
        // so an edit through either accessor is seen by the other. Indices 0 to 6 are left for the
        // remaining filters.
        EXPECT_EQ(in->GetFilter(7), in->GetHighPass());
        EXPECT_EQ(in->GetFilter(8), in->GetLowPass());
        EXPECT_EQ(in->GetEQ().GetKind(), 0);
        EXPECT_EQ(in->GetEQ().GetChannel(), i);
    }
    for (int i = 0; i < kDspOutputCount; ++i) {
        SCOPED_TRACE("output " + std::to_string(i));
        CDSPAudioOutData* out = model.GetOut(i);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->GetChannelIndex(), i);
        EXPECT_EQ(out->GetMute(), 1);
        EXPECT_EQ(out->GetCompThreshold(), 400);
        EXPECT_EQ(out->GetCompRatio(), 1);
        EXPECT_EQ(out->GetCompAttack(), 56);
        EXPECT_EQ(out->GetCompRelease(), 500);
        for (int v : {out->GetGain(), out->GetPolarity(), out->GetDelay(), out->GetDelayOn(),
                      out->GetCompOn()})
            EXPECT_EQ(v, 0);
        for (int k = 0; k < kDspInputCount; ++k) {
            EXPECT_EQ(out->GetRouteOn(k), 0);
            EXPECT_EQ(out->GetCrosspointGain(k), 0);
        }
        EXPECT_EQ(out->GetFilterCount(), 9);
        EXPECT_EQ(out->GetHighPass()->GetType(), CFilter::HighPass);
        EXPECT_EQ(out->GetLowPass()->GetType(), CFilter::LowPass);
        // Inputs report kind 0 and outputs kind 2, which tells input 3 from output 3 when both
        // carry channel number 3.
        EXPECT_EQ(out->GetEQ().GetKind(), 2);
        EXPECT_EQ(out->GetEQ().GetChannel(), i);
    }
    // Constructing the model changes no byte of the image.
    EXPECT_EQ(imageDiff(DspDeviceImage, DspImage()), "");
}

// COLORREF holds its bytes as 0x00BBGGRR, so 0xFFFF00 is cyan and 0x0000FF is red, the reverse of
// the usual RGB reading.
TEST_F(DspModelTest, CurveColoursPerChannel) {
    const COLORREF inputs[8] = {0xFFFF00, 0x7B12DF, 0xFA32FF, 0x00FFFF,
                                0xC385E3, 0xFF8000, 0xF2D00D, 0xC8C880};
    const COLORREF outputs[8] = {0x0000FF, 0x80FF80, 0xC08080, 0xFF40FF,
                                 0xC0C000, 0x00A8C0, 0x0080FF, 0xFF0000};
    CDSPAudioData model;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(model.GetIn(i)->GetColor(), inputs[i]) << "input " << i;
        EXPECT_EQ(model.GetOut(i)->GetColor(), outputs[i]) << "output " << i;
    }
    // A channel object built on its own, outside a model, takes the colour of channel 0 of its
    // side.
    EXPECT_EQ(CDSPAudioInData().GetColor(), 0xFFFF00u);
    EXPECT_EQ(CDSPAudioOutData().GetColor(), 0x0000FFu);
}

// Constructing a model overwrites global state: the meeting block, its mirror and the playback
// mute flag. A second model built while the program runs would therefore discard pending meeting
// edits. The block and the mirror are first disturbed at different bytes, so they can only compare
// equal afterwards if the constructor has rewritten both.
TEST_F(DspModelTest, ConstructionLaysDownTheMeetingDefaults) {
    MeetingBlock.SetByte(mb::kCurrentMode, 3);
    MeetingBlockMirror.SetByte(mb::kAttendance, 40);
    PlaybackMuteFlag = 0;
    CDSPAudioData model;
    EXPECT_EQ(MeetingBlock.GetByte(mb::kCurrentMode), 0);
    EXPECT_EQ(MeetingBlock.Mode(0).GetByte(ModeRecord::kTimeLimitMode), 2);
    EXPECT_EQ(MeetingBlock.GetText(mb::kLockPassword, 6), CString("480913"));
    EXPECT_TRUE(MeetingBlock == MeetingBlockMirror);
    EXPECT_EQ(PlaybackMuteFlag.load(), 1);
}

// One row per setter: the record bytes it names, worked out by hand, little-endian, truncated
// to the field's width.
struct SetterCase {
    const char* name;
    // Selects the side throughout the test: GetOut and the output record when true, GetIn and the
    // input record when false.
    bool output;
    int channel;
    // Passed to the setter as a full int and may be wider than the field, to pin down the
    // truncation.
    int value;
    // Index of the one flag the setter must raise. Routes and crosspoint gains have a flag per
    // input, so input 5 is the base constant plus 5.
    int changedParam;
    int offset;  // first byte in the channel's record
    // The list's length is the field's width. 300 is 0x012C, so a two-byte gain gives 2C 01, while
    // the one-byte gate threshold keeps only 2C.
    std::vector<BYTE> bytes;
    // Plain function pointers, so the lambdas in the table cannot capture anything. That is why a
    // route's input number is written into the lambda instead of being a column.
    void (*set)(CDSPAudioData&, int channel, int value);
    int (*get)(CDSPAudioData&, int channel);
};

using In = CDSPAudioInData;
using Out = CDSPAudioOutData;
using M = CDSPAudioData;

// clang-format off
const SetterCase kSetterCases[] = {
    {"in SetGain 300", false, 2, 300, In::kGainParam, 8, {0x2C, 0x01},
     [](M& m, int c, int v) { m.GetIn(c)->SetGain(v); },
     [](M& m, int c) { return m.GetIn(c)->GetGain(); }},
    {"in SetGain -1", false, 7, -1, In::kGainParam, 8, {0xFF, 0xFF},
     [](M& m, int c, int v) { m.GetIn(c)->SetGain(v); },
     [](M& m, int c) { return m.GetIn(c)->GetGain(); }},
    {"in SetMute 0x101", false, 2, 0x101, In::kMuteParam, 10, {0x01},
     [](M& m, int c, int v) { m.GetIn(c)->SetMute(v); },
     [](M& m, int c) { return m.GetIn(c)->GetMute(); }},
    {"in SetPolarity", false, 2, 1, In::kPolarityParam, 11, {0x01},
     [](M& m, int c, int v) { m.GetIn(c)->SetPolarity(v); },
     [](M& m, int c) { return m.GetIn(c)->GetPolarity(); }},
    {"in SetDelay", false, 0, 0x1234, In::kDelayParam, 12, {0x34, 0x12},
     [](M& m, int c, int v) { m.GetIn(c)->SetDelay(v); },
     [](M& m, int c) { return m.GetIn(c)->GetDelay(); }},
    {"in SetDelayOn", false, 2, 1, In::kDelayOnParam, 14, {0x01},
     [](M& m, int c, int v) { m.GetIn(c)->SetDelayOn(v); },
     [](M& m, int c) { return m.GetIn(c)->GetDelayOn(); }},
    {"in SetGateThreshold 300", false, 2, 300, In::kGateThresholdParam, 16, {0x2C},
     [](M& m, int c, int v) { m.GetIn(c)->SetGateThreshold(v); },
     [](M& m, int c) { return m.GetIn(c)->GetGateThreshold(); }},
    {"in SetGateOn", false, 2, 1, In::kGateOnParam, 17, {0x01},
     [](M& m, int c, int v) { m.GetIn(c)->SetGateOn(v); },
     [](M& m, int c) { return m.GetIn(c)->GetGateOn(); }},
    {"in SetAgcThreshold", false, 2, 1000, In::kAgcThresholdParam, 24, {0xE8, 0x03},
     [](M& m, int c, int v) { m.GetIn(c)->SetAgcThreshold(v); },
     [](M& m, int c) { return m.GetIn(c)->GetAgcThreshold(); }},
    {"in SetAgcTarget 0x10203", false, 2, 0x10203, In::kAgcTargetParam, 26, {0x03, 0x02},
     [](M& m, int c, int v) { m.GetIn(c)->SetAgcTarget(v); },
     [](M& m, int c) { return m.GetIn(c)->GetAgcTarget(); }},
    {"in SetAgcAttack", false, 2, 1006, In::kAgcAttackParam, 28, {0xEE, 0x03},
     [](M& m, int c, int v) { m.GetIn(c)->SetAgcAttack(v); },
     [](M& m, int c) { return m.GetIn(c)->GetAgcAttack(); }},
    {"in SetAgcRelease", false, 2, 5000, In::kAgcReleaseParam, 30, {0x88, 0x13},
     [](M& m, int c, int v) { m.GetIn(c)->SetAgcRelease(v); },
     [](M& m, int c) { return m.GetIn(c)->GetAgcRelease(); }},
    {"in SetAgcRatio", false, 2, 191, In::kAgcRatioParam, 32, {0xBF, 0x00},
     [](M& m, int c, int v) { m.GetIn(c)->SetAgcRatio(v); },
     [](M& m, int c) { return m.GetIn(c)->GetAgcRatio(); }},
    {"in SetAgcOn", false, 2, 1, In::kAgcOnParam, 36, {0x01},
     [](M& m, int c, int v) { m.GetIn(c)->SetAgcOn(v); },
     [](M& m, int c) { return m.GetIn(c)->GetAgcOn(); }},
    {"out SetGain", true, 3, 920, Out::kGainParam, 8, {0x98, 0x03},
     [](M& m, int c, int v) { m.GetOut(c)->SetGain(v); },
     [](M& m, int c) { return m.GetOut(c)->GetGain(); }},
    {"out SetGain 0x70001", true, 0, 0x70001, Out::kGainParam, 8, {0x01, 0x00},
     [](M& m, int c, int v) { m.GetOut(c)->SetGain(v); },
     [](M& m, int c) { return m.GetOut(c)->GetGain(); }},
    {"out SetMute", true, 3, 1, Out::kMuteParam, 10, {0x01},
     [](M& m, int c, int v) { m.GetOut(c)->SetMute(v); },
     [](M& m, int c) { return m.GetOut(c)->GetMute(); }},
    {"out SetPolarity", true, 3, 1, Out::kPolarityParam, 11, {0x01},
     [](M& m, int c, int v) { m.GetOut(c)->SetPolarity(v); },
     [](M& m, int c) { return m.GetOut(c)->GetPolarity(); }},
    {"out SetDelay", true, 3, 32, Out::kDelayParam, 12, {0x20, 0x00},
     [](M& m, int c, int v) { m.GetOut(c)->SetDelay(v); },
     [](M& m, int c) { return m.GetOut(c)->GetDelay(); }},
    {"out SetDelayOn", true, 3, 1, Out::kDelayOnParam, 14, {0x01},
     [](M& m, int c, int v) { m.GetOut(c)->SetDelayOn(v); },
     [](M& m, int c) { return m.GetOut(c)->GetDelayOn(); }},
    {"out SetRouteOn(0, 1)", true, 3, 1, Out::kRouteOnParam + 0, 16, {0x01},
     [](M& m, int c, int v) { m.GetOut(c)->SetRouteOn(0, v); },
     [](M& m, int c) { return m.GetOut(c)->GetRouteOn(0); }},
    {"out SetRouteOn(5, 1)", true, 3, 1, Out::kRouteOnParam + 5, 21, {0x01},
     [](M& m, int c, int v) { m.GetOut(c)->SetRouteOn(5, v); },
     [](M& m, int c) { return m.GetOut(c)->GetRouteOn(5); }},
    {"out SetCrosspointGain(5, 120)", true, 3, 120, Out::kCrosspointGainParam + 5, 29, {0x78},
     [](M& m, int c, int v) { m.GetOut(c)->SetCrosspointGain(5, v); },
     [](M& m, int c) { return m.GetOut(c)->GetCrosspointGain(5); }},
    {"out SetCrosspointGain(7, 0x1FF)", true, 3, 0x1FF, Out::kCrosspointGainParam + 7, 31, {0xFF},
     [](M& m, int c, int v) { m.GetOut(c)->SetCrosspointGain(7, v); },
     [](M& m, int c) { return m.GetOut(c)->GetCrosspointGain(7); }},
    {"out SetCompThreshold", true, 3, 0x0203, Out::kCompThresholdParam, 104, {0x03, 0x02},
     [](M& m, int c, int v) { m.GetOut(c)->SetCompThreshold(v); },
     [](M& m, int c) { return m.GetOut(c)->GetCompThreshold(); }},
    {"out SetCompAttack", true, 3, 0x0405, Out::kCompAttackParam, 106, {0x05, 0x04},
     [](M& m, int c, int v) { m.GetOut(c)->SetCompAttack(v); },
     [](M& m, int c) { return m.GetOut(c)->GetCompAttack(); }},
    {"out SetCompRelease", true, 7, 0x0607, Out::kCompReleaseParam, 108, {0x07, 0x06},
     [](M& m, int c, int v) { m.GetOut(c)->SetCompRelease(v); },
     [](M& m, int c) { return m.GetOut(c)->GetCompRelease(); }},
    {"out SetCompRatio", true, 3, 0x0809, Out::kCompRatioParam, 110, {0x09, 0x08},
     [](M& m, int c, int v) { m.GetOut(c)->SetCompRatio(v); },
     [](M& m, int c) { return m.GetOut(c)->GetCompRatio(); }},
    {"out SetCompOn", true, 3, 1, Out::kCompOnParam, 114, {0x01},
     [](M& m, int c, int v) { m.GetOut(c)->SetCompOn(v); },
     [](M& m, int c) { return m.GetOut(c)->GetCompOn(); }},
};
// clang-format on

TEST_F(DspModelTest, EverySetterWritesExactlyItsBytes) {
    for (const SetterCase& c : kSetterCases) {
        SCOPED_TRACE(c.name);
        // A new model for each case starts with its flags clear, so a flag raised by an earlier
        // row cannot hide a missing or extra one here.
        CDSPAudioData model;
        // Filled after construction, so that only the setter's own writes can differ from the
        // background.
        fill(DspDeviceImage, kBackground);
        fill(DspDeviceImageMirror, kBackground);

        c.set(model, c.channel, c.value);

        // For output gain 0x70001 the getter must return 0x70001 although the image receives only
        // 01 00, so getters cannot be answered from the image.
        EXPECT_EQ(c.get(model, c.channel), c.value);  // the model keeps the whole value
        // Both counts are converted to int so that the conditional has a single type, however the
        // two constants are declared.
        const int params = c.output ? int{Out::kParamCount} : int{In::kParamCount};
        for (int p = 0; p < params; ++p) {
            const int flag = c.output ? model.GetOut(c.channel)->GetChanged(p)
                                      : model.GetIn(c.channel)->GetChanged(p);
            EXPECT_EQ(flag, p == c.changedParam ? 1 : 0) << "changed flag " << p;
        }

        DspImage want;
        fill(want, kBackground);
        // The expected image is pure background with the row's bytes laid over it. If the gate
        // threshold 300 were written as a word, its high byte 01 would land in byte 17, the
        // gate-on switch, and the comparison would report it.
        BYTE* record = c.output ? want.Output(c.channel).data() : want.Input(c.channel).data();
        std::memcpy(record + c.offset, c.bytes.data(), c.bytes.size());
        EXPECT_EQ(imageDiff(DspDeviceImage, want), "");

        // A setter must leave the mirror alone. The frame builder finds work by comparing image
        // and mirror, so a setter that updated both would leave no difference and the change would
        // never be sent.
        DspImage untouched;
        fill(untouched, kBackground);
        EXPECT_EQ(imageDiff(DspDeviceImageMirror, untouched), "");
    }
}

// Routes occupy record bytes 16 to 23 and crosspoint gains 24 to 31. Without a bounds check, route
// 8 would overwrite byte 24, the gain of input 0, and route -1 would hit byte 15. Setters must
// ignore such an input without raising a flag, and getters return 0.
TEST_F(DspModelTest, ARouteInputOutsideTheMatrixChangesNothing) {
    CDSPAudioData model;
    fill(DspDeviceImage, kBackground);
    for (int input : {-1, 8, 1000}) {
        model.GetOut(2)->SetRouteOn(input, 1);
        model.GetOut(2)->SetCrosspointGain(input, 7);
        EXPECT_EQ(model.GetOut(2)->GetRouteOn(input), 0);
        EXPECT_EQ(model.GetOut(2)->GetCrosspointGain(input), 0);
    }
    DspImage want;
    fill(want, kBackground);
    EXPECT_EQ(imageDiff(DspDeviceImage, want), "");
    for (int p = 0; p < Out::kParamCount; ++p) EXPECT_EQ(model.GetOut(2)->GetChanged(p), 0);
}

// Valid channels are 0 to 7 and valid filters 0 to 8. Anything else gives a null pointer, which
// callers must test before use. GetChanged returns 0 one past its last flag.
TEST_F(DspModelTest, ChannelAndFilterIndicesOutsideTheirRangeGiveNull) {
    CDSPAudioData model;
    EXPECT_EQ(model.GetIn(8), nullptr);
    EXPECT_EQ(model.GetIn(-1), nullptr);
    EXPECT_EQ(model.GetOut(8), nullptr);
    EXPECT_EQ(model.GetIn(0)->GetFilter(9), nullptr);
    EXPECT_EQ(model.GetOut(0)->GetFilter(-1), nullptr);
    EXPECT_EQ(model.GetIn(0)->GetChanged(In::kParamCount), 0);
}

TEST_F(DspModelTest, SetAllDirtyTouchesFlagsOnly) {
    CDSPAudioData model;
    // Non-default values in an input, an output and a filter, so that a SetAllDirty that reset
    // parameters along with the flags would be caught at the end.
    model.GetIn(4)->SetAgcTarget(77);
    model.GetOut(6)->SetCrosspointGain(2, 33);
    model.GetIn(1)->GetFilter(2)->SetGainCode(250);
    // Taken after the edits, because the channel setters have already written to the image by now.
    const DspImage before = DspDeviceImage;

    model.SetAllDirty(1);
    for (int i = 0; i < 8; ++i) {
        for (int p = 0; p < In::kParamCount; ++p) EXPECT_EQ(model.GetIn(i)->GetChanged(p), 1);
        for (int p = 0; p < Out::kParamCount; ++p) EXPECT_EQ(model.GetOut(i)->GetChanged(p), 1);
        for (int f = 0; f < 9; ++f) {
            EXPECT_EQ(model.GetIn(i)->GetFilter(f)->GetChanged(), 1);
            EXPECT_EQ(model.GetOut(i)->GetFilter(f)->GetChanged(), 1);
        }
    }

    // The same call clears the flags, those of all nine filters in each channel included. Values
    // and image are checked only after both calls, so neither may touch them.
    model.SetAllDirty(0);
    for (int i = 0; i < 8; ++i) {
        for (int p = 0; p < In::kParamCount; ++p) EXPECT_EQ(model.GetIn(i)->GetChanged(p), 0);
        for (int p = 0; p < Out::kParamCount; ++p) EXPECT_EQ(model.GetOut(i)->GetChanged(p), 0);
        for (int f = 0; f < 9; ++f) {
            EXPECT_EQ(model.GetIn(i)->GetFilter(f)->GetChanged(), 0);
            EXPECT_EQ(model.GetOut(i)->GetFilter(f)->GetChanged(), 0);
        }
    }
    EXPECT_EQ(model.GetIn(4)->GetAgcTarget(), 77);
    EXPECT_EQ(model.GetOut(6)->GetCrosspointGain(2), 33);
    EXPECT_EQ(model.GetIn(1)->GetFilter(2)->GetGainCode(), 250);
    EXPECT_EQ(imageDiff(DspDeviceImage, before), "");
}

// Plot mappings written from their definitions: three decades of width / 3 pixels from 20 Hz,
// +40 dB at the top and -40 dB at the bottom; the plot sits at (35, 10) in the display.
double expectedX(double hz, int width) {
    return (width / 3) * std::log10(hz / 20.0) + 35.0;
}
// With height 400 one dB is 5 pixels and y grows downwards: +40 dB is at 10, +12 dB at 150, 0 dB
// at 210 and -40 dB at 410.
double expectedY(double dB, int height) {
    return height * (40.0 - dB) / 80.0 + 10.0;
}

TEST_F(DspModelTest, CurveIsFlatOnTheZeroDbLineWithEveryBandOff) {
    CDSPAudioData model;
    // No UpdateCurve call follows, so setting the rectangle must by itself be enough to place the
    // curves of inputs and outputs. The fixture's cleared image supplies the switched-off bands.
    model.SetPlotRect(CRect(0, 0, 600, 400));
    EXPECT_EQ(model.GetPlotWidth(), 600);
    EXPECT_EQ(model.GetPlotHeight(), 400);
    for (CDSPAudioInData* ch : {model.GetIn(0), model.GetIn(7)}) {
        EXPECT_EQ(ch->GetZeroDbLine(), 210);
        for (int i = 0; i < kFrequencyGridCount; ++i) {
            EXPECT_NEAR(ch->GetCurve()[i].x, expectedX(FrequencyGrid[i], 600), 1e-3) << i;
            EXPECT_NEAR(ch->GetCurve()[i].y, expectedY(0.0, 400), 1e-3) << i;
        }
    }
    EXPECT_NEAR(model.GetOut(5)->GetCurve()[120].y, 210.0, 1e-3);
}

TEST_F(DspModelTest, CurveCountsABandOnlyWhileItsBandOnByteIsSet) {
    CDSPAudioData model;
    CDSPAudioInData* in = model.GetIn(0);
    CFilter* band = in->GetFilter(3);  // default centre at index 75
    // The code is set first and then applied. At this point the band has its gain but its band-on
    // byte is still 0, so the curve must stay flat at 210.
    band->SetGainCode(320);            // +12 dB
    band->ApplyGainCode();
    model.SetPlotRect(CRect(0, 0, 600, 400));
    EXPECT_NEAR(in->GetCurve()[75].y, expectedY(0.0, 400), 1e-3);

    // The switch is read from the image, not from the filter object. Writing the byte directly
    // does not notify the model, so the curve has to be updated explicitly afterwards.
    DspDeviceImage.Input(0).SetBandOn(3, 1);
    in->UpdateCurve();
    // A peak filter's gain at its centre frequency is its set gain.
    EXPECT_NEAR(in->GetCurve()[75].y, expectedY(12.0, 400), 0.05);
    EXPECT_NEAR(in->GetCurve()[75].x, expectedX(FrequencyGrid[75], 600), 1e-3);

    // The same band on output 0 does not count for input 0.
    CDSPAudioOutData* out = model.GetOut(0);
    // Input 0 has band 3 switched on by now and output 0 does not. If the output looked up its
    // switch in the input's record, its curve would rise to about 150 instead of staying at 210.
    out->GetFilter(3)->SetGainCode(320);
    out->GetFilter(3)->ApplyGainCode();
    out->UpdateCurve();
    EXPECT_NEAR(out->GetCurve()[75].y, expectedY(0.0, 400), 1e-3);
}

}  // namespace
