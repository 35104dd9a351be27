// Conversion between the DSP model and the channel records: pack then unpack restores the
// model, unpack then pack restores the image, and the bytes the model does not own stay.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <string>

#include "model/DSPAudioData.h"

namespace {

// Every byte random, except the band and crossover records, which hold valid codes: frequency
// and crossover indices 0..240, gain 0..400, bandwidth 0..295, shelf slope 0..1, band type
// 0..2, family 0..2, slope 0..6.
DspImage randomImage(unsigned seed) {
    // A fixed seed repeats the same sequence, so a failing image can be produced again. Adding or
    // moving a draw changes what follows it.
    std::mt19937 rng(seed);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    DspImage image;
    // The random fill has to come before the valid codes, which it would otherwise overwrite.
    for (std::size_t i = 0; i < DspImage::size(); ++i)
        image.data()[i] = static_cast<BYTE>(pick(0, 255));
    // A random word can reach 65535 while the frequency grid has 241 entries, so the filter codes
    // are drawn again within their ranges. The gain code's 0..400 is centred on 200, which is 0
    // dB.
    auto validBand = [&](EqBandRecord& b) {
        b.SetFreqIndex(static_cast<WORD>(pick(0, 240)));
        b.SetGainCode(static_cast<WORD>(pick(0, 400)));
        b.SetBandwidthCode(static_cast<WORD>(pick(0, 295)));
        b.SetShelfSlope(static_cast<BYTE>(pick(0, 1)));
        b.SetType(static_cast<BYTE>(pick(0, 2)));
    };
    auto validCrossover = [&](CrossoverRecord& x) {
        x.SetHighPassIndex(static_cast<WORD>(pick(0, 240)));
        x.SetHighPassFamily(static_cast<BYTE>(pick(0, 2)));
        x.SetHighPassSlope(static_cast<BYTE>(pick(0, 6)));
        x.SetLowPassIndex(static_cast<WORD>(pick(0, 240)));
        x.SetLowPassFamily(static_cast<BYTE>(pick(0, 2)));
        x.SetLowPassSlope(static_cast<BYTE>(pick(0, 6)));
    };
    for (int c = 0; c < 8; ++c) {
        for (int j = 0; j < 7; ++j) {
            validBand(image.Input(c).Band(j));
            validBand(image.Output(c).Band(j));
        }
        validCrossover(image.Input(c).Crossover());
        validCrossover(image.Output(c).Crossover());
    }
    return image;
}

// Gives one text line for each differing byte and an empty string for equal images. Tests compare
// the result with "", so a failure prints the differing offsets, counted from the start of the
// whole image and not from a channel record.
std::string imageDiff(const DspImage& got, const DspImage& want) {
    std::string out;
    for (std::size_t i = 0; i < DspImage::size(); ++i) {
        if (got.data()[i] != want.data()[i]) {
            char line[64];
            std::snprintf(line, sizeof line, "%zu: got %02X want %02X\n", i, got.data()[i],
                          want.data()[i]);
            out += line;
        }
    }
    return out;
}

// Compares the stored codes of two filter lists, band and crossover fields alike, whatever the
// filter's type. A size mismatch ends this helper before GetAt can be asked for a filter that one
// list lacks, but the calling test carries on.
void expectSameFilters(CEQ& a, CEQ& b) {
    ASSERT_EQ(a.GetSize(), b.GetSize());
    for (int f = 0; f < a.GetSize(); ++f) {
        SCOPED_TRACE("filter " + std::to_string(f));
        const CFilter* x = a.GetAt(f);
        const CFilter* y = b.GetAt(f);
        EXPECT_EQ(x->GetType(), y->GetType());
        EXPECT_EQ(x->GetFreqIndex(), y->GetFreqIndex());
        EXPECT_EQ(x->GetGainCode(), y->GetGainCode());
        EXPECT_EQ(x->GetBandwidthCode(), y->GetBandwidthCode());
        EXPECT_EQ(x->GetShelfMode(), y->GetShelfMode());
        EXPECT_EQ(x->GetXoverFreqIndex(), y->GetXoverFreqIndex());
        EXPECT_EQ(x->GetXoverFamily(), y->GetXoverFamily());
        EXPECT_EQ(x->GetXoverSlope(), y->GetXoverSlope());
    }
}

class DspImageConversionTest : public ::testing::Test {
protected:
    // Both device images are globals shared by the tests. Clearing them here lets a test expect
    // DspDeviceImage to equal a new image afterwards.
    void SetUp() override {
        DspDeviceImage.Clear();
        DspDeviceImageMirror.Clear();
    }
};

TEST_F(DspImageConversionTest, UnpackThenPackRestoresTheImage) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        CDSPAudioData model;
        const DspImage original = randomImage(seed);
        model.UnpackImage(original);
        // Packing goes over a copy of the original, so bytes the model does not own already match.
        // A difference can then come only from a byte that the pack wrote.
        DspImage packed = original;
        model.PackImage(packed);
        EXPECT_EQ(imageDiff(packed, original), "");
    }
}

// The bytes a pack leaves as they are, from the record layouts: name, link group, reserved,
// band-on and EQ-on bytes.
bool inputByteLeftAlone(int b) {
    // Offsets count from the start of one input record. The seven 8-byte bands fill 40..95 and the
    // crossover starts at 104, which leaves 96..103 between them. Bytes 18, 34, 35 and 37 are
    // missing from this list on purpose: the model carries those reserved values and packs them.
    return b <= 7 || b == 15 || (b >= 19 && b <= 23) || b == 38 || b == 39 || (b >= 96 && b <= 103);
}
bool outputByteLeftAlone(int b) {
    // In an output record the bands fill 32..87 and the crossover 96..103, so the gap is 88..95.
    // The reserved bytes 112, 113 and 115 are packed, and the untouched tail starts at 116.
    return b <= 7 || b == 15 || (b >= 88 && b <= 95) || b >= 116;
}

TEST_F(DspImageConversionTest, PackWritesEveryModelFieldAndNothingElse) {
    CDSPAudioData model;
    const DspImage source = randomImage(7);
    model.UnpackImage(source);

    DspImage target;
    // The fill value marks bytes that the pack never wrote. With a zeroed target, a pack that
    // wrote zeros into a byte it does not own would go unnoticed.
    std::memset(target.data(), 0xEE, DspImage::size());
    model.PackImage(target);

    for (int c = 0; c < 8; ++c) {
        for (int b = 0; b < 112; ++b) {
            // Checks both directions at once: a byte left alone must still show the marker, and
            // the others must equal the source record. A new model field therefore needs its
            // offset taken out of the list above.
            const BYTE want = inputByteLeftAlone(b) ? 0xEE : source.Input(c).data()[b];
            EXPECT_EQ(target.Input(c).data()[b], want) << "input " << c << " byte " << b;
        }
        for (int b = 0; b < 120; ++b) {
            const BYTE want = outputByteLeftAlone(b) ? 0xEE : source.Output(c).data()[b];
            EXPECT_EQ(target.Output(c).data()[b], want) << "output " << c << " byte " << b;
        }
    }
}

// Sets every parameter of every channel through the setters, with values that fit their fields.
void editEverything(CDSPAudioData& m) {
    for (int c = 0; c < 8; ++c) {
        CDSPAudioInData* in = m.GetIn(c);
        // Most values include the channel number, so a pack that mixes up two channels shows as a
        // wrong number and not as an accidental match.
        in->SetGain(100 + c);
        in->SetMute(c & 1);
        in->SetPolarity((c >> 1) & 1);
        in->SetDelay(3 + c);
        in->SetDelayOn(1);
        in->SetGateThreshold(20 + c);
        in->SetGateOn(1);
        in->SetAgcThreshold(500 + c);
        in->SetAgcTarget(600 + c);
        in->SetAgcRatio(16 + c);
        in->SetAgcAttack(700 + c);
        in->SetAgcRelease(800 + c);
        in->SetAgcOn(1);
        // Channel c edits band c % 7, so channel 7 comes back to band 0. Its frequency index is
        // then 10 + 20 x 7 = 150, still inside the grid.
        CFilter* band = in->GetFilter(c % 7);
        band->SetFreqIndex(static_cast<WORD>(10 + 20 * c));
        band->ApplyFreqIndex();
        band->SetGainCode(static_cast<WORD>(150 + c));
        band->ApplyGainCode();
        in->GetHighPass()->SetXoverFreqIndex(static_cast<WORD>(30 + c));
        in->GetHighPass()->SetXoverSlope(5);
        in->GetHighPass()->ApplyHighPassFreq();

        CDSPAudioOutData* out = m.GetOut(c);
        out->SetGain(200 + c);
        out->SetMute((c + 1) & 1);
        out->SetPolarity(1);
        out->SetDelay(30 - c);
        out->SetDelayOn(c & 1);
        for (int k = 0; k < 8; ++k) {
            // Routes alternate like a chessboard: output 0 gets its odd crosspoints and output 1
            // its even ones. The gain 10c + k differs for each pair, as k stays below 10, and its
            // largest value, 77, fits a byte.
            out->SetRouteOn(k, (c + k) & 1);
            out->SetCrosspointGain(k, 10 * c + k);
        }
        out->SetCompThreshold(300 + c);
        out->SetCompRatio(20 + c);
        out->SetCompAttack(40 + c);
        out->SetCompRelease(900 + c);
        out->SetCompOn(1);
        // These indices count down from 200 while the high-pass ones count up from 30, so
        // exchanged corner frequencies cannot match.
        out->GetLowPass()->SetXoverFreqIndex(static_cast<WORD>(200 - c));
        out->GetLowPass()->SetXoverFamily(1);
        out->GetLowPass()->ApplyLowPassFreq();
        out->GetFilter(6)->SetBandType(2);
        out->GetFilter(6)->SetShelfMode(1);
    }
}

TEST_F(DspImageConversionTest, PackThenUnpackRestoresTheModel) {
    CDSPAudioData a;
    a.UnpackImage(randomImage(11));  // reserved values from a device record
    editEverything(a);

    DspImage packedA;
    a.PackImage(packedA);

    CDSPAudioData b;
    // Model b gets its state from the packed bytes alone, so a parameter that the pack leaves out
    // shows up as a default in the comparison below.
    b.UnpackImage(packedA);

    for (int c = 0; c < 8; ++c) {
        SCOPED_TRACE("channel " + std::to_string(c));
        CDSPAudioInData* x = a.GetIn(c);
        CDSPAudioInData* y = b.GetIn(c);
        EXPECT_EQ(x->GetGain(), y->GetGain());
        EXPECT_EQ(x->GetMute(), y->GetMute());
        EXPECT_EQ(x->GetPolarity(), y->GetPolarity());
        EXPECT_EQ(x->GetDelay(), y->GetDelay());
        EXPECT_EQ(x->GetDelayOn(), y->GetDelayOn());
        EXPECT_EQ(x->GetGateThreshold(), y->GetGateThreshold());
        EXPECT_EQ(x->GetGateOn(), y->GetGateOn());
        EXPECT_EQ(x->GetAgcThreshold(), y->GetAgcThreshold());
        EXPECT_EQ(x->GetAgcTarget(), y->GetAgcTarget());
        EXPECT_EQ(x->GetAgcRatio(), y->GetAgcRatio());
        EXPECT_EQ(x->GetAgcAttack(), y->GetAgcAttack());
        EXPECT_EQ(x->GetAgcRelease(), y->GetAgcRelease());
        EXPECT_EQ(x->GetAgcOn(), y->GetAgcOn());
        expectSameFilters(x->GetEQ(), y->GetEQ());

        CDSPAudioOutData* p = a.GetOut(c);
        CDSPAudioOutData* q = b.GetOut(c);
        EXPECT_EQ(p->GetGain(), q->GetGain());
        EXPECT_EQ(p->GetMute(), q->GetMute());
        EXPECT_EQ(p->GetPolarity(), q->GetPolarity());
        EXPECT_EQ(p->GetDelay(), q->GetDelay());
        EXPECT_EQ(p->GetDelayOn(), q->GetDelayOn());
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(p->GetRouteOn(k), q->GetRouteOn(k));
            EXPECT_EQ(p->GetCrosspointGain(k), q->GetCrosspointGain(k));
        }
        EXPECT_EQ(p->GetCompThreshold(), q->GetCompThreshold());
        EXPECT_EQ(p->GetCompRatio(), q->GetCompRatio());
        EXPECT_EQ(p->GetCompAttack(), q->GetCompAttack());
        EXPECT_EQ(p->GetCompRelease(), q->GetCompRelease());
        EXPECT_EQ(p->GetCompOn(), q->GetCompOn());
        expectSameFilters(p->GetEQ(), q->GetEQ());
    }

    // The reserved values have no getter: they show in the bytes b packs.
    DspImage packedB;
    // Both packs start from a new image, so the bytes they leave alone agree and the whole images
    // can be compared.
    b.PackImage(packedB);
    EXPECT_EQ(imageDiff(packedB, packedA), "");
}

TEST_F(DspImageConversionTest, ReservedValuesTravelBackUnchanged) {
    DspImage device;
    // Seven different values make a swap of two reserved bytes visible.
    device.Input(4).SetReservedA(0x11);
    device.Input(4).SetReservedB(0x22);
    device.Input(4).SetReservedC(0x33);
    device.Input(4).SetReservedD(0x44);
    device.Output(1).SetReservedE(0x55);
    device.Output(1).SetReservedF(0x66);
    device.Output(1).SetReservedG(0x77);
    CDSPAudioData model;
    model.UnpackImage(device);
    // An edit between unpack and pack must not drop the reserved values of the same channel.
    model.GetIn(4)->SetGain(1);
    model.GetOut(1)->SetGain(1);

    DspImage packed;
    // The target is a new image, so the expected bytes can only have come through the model. They
    // are read by raw offset, which also fixes their place in the record.
    model.PackImage(packed);
    EXPECT_EQ(packed.Input(4).data()[18], 0x11);
    EXPECT_EQ(packed.Input(4).data()[34], 0x22);
    EXPECT_EQ(packed.Input(4).data()[35], 0x33);
    EXPECT_EQ(packed.Input(4).data()[37], 0x44);
    EXPECT_EQ(packed.Output(1).data()[112], 0x55);
    EXPECT_EQ(packed.Output(1).data()[113], 0x66);
    EXPECT_EQ(packed.Output(1).data()[115], 0x77);
}

TEST_F(DspImageConversionTest, KeepGainKeepsOnlyTheInputGain) {
    CDSPAudioData model;
    model.GetIn(1)->SetGain(100);
    DspImage device;
    device.Input(1).SetGain(500);
    // A new input channel starts muted, so reading 0 afterwards proves that the mute was taken
    // from the device.
    device.Input(1).SetMute(0);
    device.Input(1).SetAgcRatio(31);

    // The second argument decides about the gain alone: with 1 the model keeps its 100 while mute
    // and ratio follow the image, with 0 the gain is taken as well.
    model.GetIn(1)->UnpackBlock(device, 1);
    EXPECT_EQ(model.GetIn(1)->GetGain(), 100);
    EXPECT_EQ(model.GetIn(1)->GetMute(), 0);
    EXPECT_EQ(model.GetIn(1)->GetAgcRatio(), 31);

    model.GetIn(1)->UnpackBlock(device, 0);
    EXPECT_EQ(model.GetIn(1)->GetGain(), 500);

    // The gain is set back to 100 first, since the 500 left by the previous step would hide an
    // unpack that skips it.
    model.GetIn(1)->SetGain(100);
    model.UnpackImage(device);  // whole images take the gains too
    EXPECT_EQ(model.GetIn(1)->GetGain(), 500);
}

TEST_F(DspImageConversionTest, UnpackZeroExtendsAndSetsNoChangedFlag) {
    DspImage device;
    // The top bit is set in these values, so sign extension would turn them negative: 0xFFFF must
    // read as 65535 and not -1, and 0xF0 as 240 and not -16.
    device.Input(0).SetGain(0xFFFF);
    device.Input(0).SetGateThreshold(0xFF);
    device.Output(7).SetCrosspointGain(3, 0xF0);
    CDSPAudioData model;
    // Flags are cleared before the unpack, so one found set afterwards must have been raised by
    // it.
    model.SetAllDirty(0);
    model.UnpackImage(device);
    EXPECT_EQ(model.GetIn(0)->GetGain(), 0xFFFF);
    EXPECT_EQ(model.GetIn(0)->GetGateThreshold(), 0xFF);
    EXPECT_EQ(model.GetOut(7)->GetCrosspointGain(3), 0xF0);
    for (int c = 0; c < 8; ++c) {
        for (int p = 0; p < CDSPAudioInData::kParamCount; ++p)
            EXPECT_EQ(model.GetIn(c)->GetChanged(p), 0);
        for (int p = 0; p < CDSPAudioOutData::kParamCount; ++p)
            EXPECT_EQ(model.GetOut(c)->GetChanged(p), 0);
    }
    // Unpacking reads the image and never writes it.
    EXPECT_EQ(imageDiff(DspDeviceImage, DspImage()), "");
}

TEST_F(DspImageConversionTest, PackingANewModelGivesTheDefaultBandAndCrossoverBytes) {
    CDSPAudioData model;
    DspImage packed;
    // Words are stored low byte first: gain code 200 is C8 00 and low-pass index 240 is F0 00.
    // Bandwidth code 25 means 0.05 + 25 x 0.01 = 0.30 octave.
    model.PackImage(packed);
    // Band 0 at index 3, 0 dB (code 200), 0.30 octave (code 25), peak.
    const BYTE band0[8] = {0x03, 0x00, 0xC8, 0x00, 0x19, 0x00, 0x00, 0x00};
    // High-pass off at 0, low-pass off at 240, both Butterworth 24 dB/oct.
    const BYTE crossover[8] = {0x00, 0x00, 0x02, 0x02, 0xF0, 0x00, 0x02, 0x02};
    // Bands start at byte 40 of an input record but at byte 32 of an output record, and the
    // crossovers at 104 and 96. The same default bytes are expected at both places.
    EXPECT_EQ(std::memcmp(packed.Input(5).data() + 40, band0, 8), 0);
    EXPECT_EQ(std::memcmp(packed.Output(2).data() + 32, band0, 8), 0);
    EXPECT_EQ(std::memcmp(packed.Input(5).data() + 104, crossover, 8), 0);
    EXPECT_EQ(std::memcmp(packed.Output(2).data() + 96, crossover, 8), 0);
    EXPECT_EQ(packed.Input(0).GetMute(), 1);
    EXPECT_EQ(packed.Input(0).GetAgcRatio(), 10);
    EXPECT_EQ(packed.Output(0).GetCompThreshold(), 400);
    EXPECT_EQ(packed.Output(0).GetCompAttack(), 56);
    EXPECT_EQ(packed.Output(0).GetCompRelease(), 500);
    EXPECT_EQ(packed.Output(0).GetCompRatio(), 1);
}

}  // namespace
