// Filter bank: defaults, record packing, and the summed curve.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "model/DspChannelRecords.h"
#include "model/EQ.h"

namespace {

// With a height of 400, one decibel is five pixels in the expected curve further down, which keeps
// the arithmetic there simple.
const CRect kPlot(0, 0, 600, 400);

std::vector<BYTE> Bytes(const BYTE* p, std::size_t n) {
    return std::vector<BYTE>(p, p + n);
}

// Exactly eight bytes are copied whatever the vector's length, so a caller must pass at least
// eight.
EqBandRecord BandFrom(std::vector<BYTE> bytes) {
    EqBandRecord r;
    std::memcpy(r.data(), bytes.data(), 8);
    return r;
}

CrossoverRecord CrossoverFrom(std::vector<BYTE> bytes) {
    CrossoverRecord r;
    std::memcpy(r.data(), bytes.data(), 8);
    return r;
}

}  // namespace

TEST(EqBank, CreateLaysOutNineFilters) {
    CEQ eq;
    eq.Create(CEQ::OutputKind, 5, 9, 1, 5, 0);
    ASSERT_EQ(eq.GetSize(), 9);
    // The default centres are 24 grid steps apart: index i is 3 + 24 i, which ends at 147 for band
    // 6.
    const WORD indices[7] = {3, 27, 51, 75, 99, 123, 147};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const CFilter* f = eq.GetAt(i);
        EXPECT_EQ(f->GetPosition(), i);
        EXPECT_EQ(f->GetOwnerKind(), 2);
        EXPECT_EQ(f->GetChannel(), 5);
        EXPECT_EQ(f->GetBandFlag(), 1);
        EXPECT_EQ(f->GetType(), CFilter::Peak);
        EXPECT_EQ(f->GetFreqIndex(), indices[i]);
        EXPECT_EQ(f->GetBandFreq(), FrequencyGrid[indices[i]]);
        EXPECT_EQ(f->GetGainCode(), 200);
        EXPECT_EQ(f->GetBandwidthCode(), 25);
        EXPECT_EQ(f->GetBypass(), 1);
        EXPECT_EQ(f->GetChanged(), 0);
    }
    const CFilter* hp = eq.GetHighPass();
    const CFilter* lp = eq.GetLowPass();
    // The crossover getters must return the very objects in slots 7 and 8, so a change made
    // through either path is seen through the other.
    ASSERT_EQ(hp, eq.GetAt(7));
    ASSERT_EQ(lp, eq.GetAt(8));
    EXPECT_EQ(hp->GetType(), CFilter::HighPass);
    EXPECT_EQ(lp->GetType(), CFilter::LowPass);
    EXPECT_EQ(hp->GetBandFlag(), 0);
    // The defaults put each crossover at the end of the grid where it is off: the high-pass at
    // index 0 and the low-pass at 240.
    EXPECT_EQ(hp->GetXoverFreqIndex(), 0);
    EXPECT_EQ(lp->GetXoverFreqIndex(), 240);
    EXPECT_EQ(lp->GetXoverFreq(), 20000.0);
    EXPECT_EQ(hp->GetXoverFamily(), CFilter::Butterworth);
    EXPECT_EQ(lp->GetXoverSlope(), 2);
    // Valid positions are 0 to 8. One past the end and a negative position both give null instead
    // of reading outside the bank.
    EXPECT_EQ(eq.GetAt(9), nullptr);
    EXPECT_EQ(eq.GetAt(-1), nullptr);
}

TEST(EqBank, OtherKindsCreateNothing) {
    CEQ eq;
    eq.Create(1, 0);
    EXPECT_EQ(eq.GetSize(), 0);
    EXPECT_EQ(eq.GetHighPass(), nullptr);
    EqBandRecord band;
    // These three calls have no expectations of their own. They pass by returning normally on a
    // bank that has no filters to pack, fill or sum.
    eq.PackBand(&band, 0);
    eq.UnpackBand(&band, 0);
    eq.SumResponse(DspImage());
    CEQ none;
    none.Create(0, 0, 9, 0);
    EXPECT_EQ(none.GetSize(), 0);
}

TEST(EqBank, DefaultBankPacksToKnownBytes) {
    CEQ eq;
    eq.Create(CEQ::InputKind, 0);
    InputChannelRecord rec;
    // Packing writes directly into the bands of the full record, so the check below also covers
    // where each band lies within it.
    for (int j = 0; j < 7; ++j) eq.PackBand(&rec.Band(j), j);
    eq.PackCrossover(&rec.Crossover());
    // Band j: index (3, 27, 51, 75, 99, 123, 147), gain 200 = C8 00, bandwidth 25 = 19 00,
    // shelf 0, type 0.
    const BYTE idx[7] = {0x03, 0x1B, 0x33, 0x4B, 0x63, 0x7B, 0x93};
    for (int j = 0; j < 7; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(Bytes(rec.data() + 40 + 8 * j, 8),
                  (std::vector<BYTE>{idx[j], 0x00, 0xC8, 0x00, 0x19, 0x00, 0x00, 0x00}));
    }
    // High-pass off at 0, Butterworth 24 dB; low-pass off at 240 (F0 00), the same.
    EXPECT_EQ(Bytes(rec.data() + 104, 8),
              (std::vector<BYTE>{0x00, 0x00, 0x02, 0x02, 0xF0, 0x00, 0x02, 0x02}));
}

TEST(EqBank, BandRecordsRoundTrip) {
    // The codes run from zero up to 0xFFFF, and slope and type values nobody defined are included.
    // All of them must come back unchanged, so the filter has to keep the raw codes and not only
    // the values it derives from them.
    const std::vector<BYTE> records[] = {
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
        {0xF0, 0x00, 0x90, 0x01, 0x27, 0x01, 0x01, 0x02},  // 240, 400, 295, steep high shelf
        {0x63, 0x00, 0x40, 0x01, 0x5F, 0x00, 0x00, 0x00},  // 99, +12 dB, one octave
        {0x1B, 0x00, 0xE6, 0x00, 0x19, 0x00, 0x01, 0x01},
        {0x88, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00},  // codes beyond their tables
        {0x10, 0x00, 0x2C, 0x01, 0x00, 0x00, 0x05, 0x07},  // unknown slope and type
    };
    for (const auto& bytes : records) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        CEQ eq;
        eq.Create(CEQ::OutputKind, 3);
        eq.SetPlotRect(kPlot);
        const EqBandRecord in = BandFrom(bytes);
        eq.UnpackBand(&in, 4);
        EqBandRecord out;
        eq.PackBand(&out, 4);
        EXPECT_EQ(Bytes(out.data(), 8), bytes);
        // Loading a record must not look like an edit, so the changed mark stays 0.
        EXPECT_EQ(eq.GetAt(4)->GetChanged(), 0);
        // Codes outside the tables must still give a usable curve: no infinity and no NaN may
        // reach the plot.
        for (double v : eq.GetAt(4)->GetResponse()) ASSERT_TRUE(std::isfinite(v));
    }
}

TEST(EqBank, CrossoverRecordsRoundTrip) {
    const std::vector<BYTE> records[] = {
        {0x00, 0x00, 0x02, 0x02, 0xF0, 0x00, 0x02, 0x02},
        {0x78, 0x00, 0x00, 0x06, 0xC8, 0x00, 0x01, 0x03},
        {0x01, 0x00, 0x01, 0x01, 0xEF, 0x00, 0x00, 0x05},
        {0x3C, 0x00, 0x09, 0xC8, 0x96, 0x00, 0xFF, 0x07},  // family and slope beyond their tables
    };
    for (const auto& bytes : records) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        CEQ eq;
        eq.Create(CEQ::InputKind, 1);
        eq.SetPlotRect(kPlot);
        const CrossoverRecord in = CrossoverFrom(bytes);
        eq.UnpackCrossover(&in);
        CrossoverRecord out;
        eq.PackCrossover(&out);
        EXPECT_EQ(Bytes(out.data(), 8), bytes);
        // The crossover record has no type byte, only index, family and slope for each half.
        // Unpacking must therefore leave the two filter types as Create set them.
        EXPECT_EQ(eq.GetHighPass()->GetType(), CFilter::HighPass);
        EXPECT_EQ(eq.GetLowPass()->GetType(), CFilter::LowPass);
        for (double v : eq.GetLowPass()->GetResponse()) ASSERT_TRUE(std::isfinite(v));
    }
}

TEST(EqBank, UnpackBoundsIndicesToTheGrid) {
    CEQ eq;
    eq.Create(CEQ::InputKind, 0);
    eq.SetPlotRect(kPlot);
    // 2C 01 is 300, beyond the last grid index of 240. Unlike the gain and bandwidth codes, which
    // are kept as they come, the frequency index is limited, since it selects an entry of the
    // frequency grid.
    const EqBandRecord band = BandFrom({0x2C, 0x01, 0xC8, 0x00, 0x19, 0x00, 0x00, 0x00});
    eq.UnpackBand(&band, 0);
    EXPECT_EQ(eq.GetAt(0)->GetFreqIndex(), 240);
    EXPECT_EQ(eq.GetAt(0)->GetBandFreq(), 20000.0);

    // Low-pass index 241 becomes 240, which switches it off.
    const CrossoverRecord x = CrossoverFrom({0xFF, 0xFF, 0x02, 0x02, 0xF1, 0x00, 0x00, 0x06});
    eq.UnpackCrossover(&x);
    EXPECT_EQ(eq.GetHighPass()->GetXoverFreqIndex(), 240);
    EXPECT_EQ(eq.GetLowPass()->GetXoverFreqIndex(), 240);
    EXPECT_EQ(eq.GetLowPass()->GetXoverFreq(), 20000.0);
    // Exact zero is required here, not a small value: a low-pass that is off adds nothing at any
    // grid point, even with a family and slope set.
    for (double v : eq.GetLowPass()->GetResponse()) ASSERT_EQ(v, 0.0);
    CrossoverRecord out;
    eq.PackCrossover(&out);
    // Packing gives the limited indices, so this record doesn't round-trip: FF FF returns as F0 00
    // and F1 00 as F0 00. Family and slope still pass through untouched.
    EXPECT_EQ(Bytes(out.data(), 8),
              (std::vector<BYTE>{0xF0, 0x00, 0x02, 0x02, 0xF0, 0x00, 0x00, 0x06}));
}

TEST(EqBank, UnpackEndsInTheSameStateAsTheEditorsSteps) {
    // Unpacking goes straight to the state that setting the codes and applying them step by
    // step reaches; every derived value must agree exactly.
    const std::vector<BYTE> records[] = {
        {0x63, 0x00, 0x40, 0x01, 0x5F, 0x00, 0x00, 0x00},
        {0x1B, 0x00, 0xE6, 0x00, 0x19, 0x00, 0x01, 0x01},
        {0xA0, 0x00, 0x32, 0x00, 0x90, 0x00, 0x00, 0x02},
        {0x05, 0x00, 0xC8, 0x00, 0x05, 0x00, 0x00, 0x00},
    };
    for (const auto& bytes : records) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        CEQ eq;
        eq.Create(CEQ::InputKind, 2);
        eq.SetPlotRect(kPlot);
        const EqBandRecord in = BandFrom(bytes);
        eq.UnpackBand(&in, 2);
        const CFilter& a = *eq.GetAt(2);

        // The reference bank has the same kind, channel and plot rectangle, so any difference can
        // only come from the way the codes were applied.
        CEQ ref;
        ref.Create(CEQ::InputKind, 2);
        ref.SetPlotRect(kPlot);
        CFilter& b = *ref.GetAt(2);
        // All five codes are stored before anything is computed. The response then comes first,
        // followed by the gain, frequency and bandwidth steps, and unpacking must match the state
        // at the end of that sequence.
        b.SetType(in.GetType());
        b.SetFreqIndex(in.GetFreqIndex());
        b.SetGainCode(in.GetGainCode());
        b.SetBandwidthCode(in.GetBandwidthCode());
        b.SetShelfMode(in.GetShelfSlope());
        b.ComputeResponse();
        b.ApplyGainCode();
        b.ApplyFreqIndex();
        b.ApplyBandwidthCode();

        // The comparison has no tolerance, so even a different order of floating-point operations
        // in one of the two paths may fail here.
        EXPECT_EQ(a.GetResponse(), b.GetResponse());
        EXPECT_EQ(a.GetCurvePoints(), b.GetCurvePoints());
        EXPECT_EQ(a.GetCentreHandle(), b.GetCentreHandle());
        EXPECT_EQ(a.GetLeftHandle(), b.GetLeftHandle());
        EXPECT_EQ(a.GetRightHandle(), b.GetRightHandle());
        EXPECT_EQ(a.GetLabelRect(), b.GetLabelRect());
        EXPECT_EQ(a.GetBypass(), b.GetBypass());
        // The labels are formatted on temporary copies, so FormatLabel runs on neither a nor b
        // itself.
        EXPECT_EQ(CFilter(a).FormatLabel(), CFilter(b).FormatLabel());
    }
}

TEST(EqBank, PlotRectLaysOutTheCurve) {
    CEQ eq;
    eq.Create(CEQ::InputKind, 0);
    // The odd height makes the rounding visible: the middle line is 401 / 2 = 200 in integer
    // division, not 200.5.
    eq.SetPlotRect(CRect(0, 0, 600, 401));
    EXPECT_EQ(eq.GetPlotWidth(), 600);
    EXPECT_EQ(eq.GetPlotHeight(), 401);
    const auto& c = eq.GetSummedCurve();
    // The x axis is logarithmic, with 200 pixels per decade from 20 Hz at x = 35. Three decades
    // put 20000 Hz at 635, and 1000 Hz lands at about 374.8. The first grid point, 19.7 Hz, lies
    // slightly left of 35.
    EXPECT_NEAR(c[0].x, 35.0 + 200.0 * std::log10(19.7 / 20.0), 1e-4);
    EXPECT_NEAR(c[136].x, 35.0 + 200.0 * std::log10(50.0), 1e-4);
    EXPECT_EQ(c[240].x, 635.0f);
    EXPECT_EQ(c[100].y, 200.0f);  // 401 / 2
    EXPECT_EQ(eq.GetAt(4)->GetPlotWidth(), 600);
}

TEST(EqBank, FlatBankSumsOnTheZeroLine) {
    CEQ eq;
    eq.Create(CEQ::InputKind, 6);
    eq.SetPlotRect(kPlot);
    DspImage image;  // every band-on byte 0, crossovers off in the bank
    // Band 3 gets a strong gain while its band-on byte stays 0. If the sum ignored that byte, the
    // curve would leave the zero line.
    eq.GetAt(3)->SetGainCode(380);
    eq.GetAt(3)->ApplyGainCode();
    eq.SumResponse(image);
    for (const auto& p : eq.GetSummedCurve()) ASSERT_EQ(p.y, DbToY(0.0, 400) + 10);
}

TEST(EqBank, SumCountsBandsThatAreOnAndBothCrossovers) {
    for (int kind : {CEQ::InputKind, CEQ::OutputKind}) {
        SCOPED_TRACE(kind);
        CEQ eq;
        eq.Create(kind, 4);
        eq.SetPlotRect(kPlot);
        // The bands that are off below (1, 4 and 6) also have gains away from the default 200, so
        // counting one of them by mistake would move the curve.
        const WORD gains[7] = {260, 120, 300, 200, 340, 150, 230};
        for (int j = 0; j < 7; ++j) {
            eq.GetAt(j)->SetGainCode(gains[j]);
            eq.GetAt(j)->ApplyGainCode();
        }
        eq.GetAt(5)->SetBandType(CFilter::HighShelf);
        eq.GetHighPass()->SetXoverFreqIndex(40);
        eq.GetHighPass()->ApplyHighPassFreq();
        eq.GetLowPass()->SetXoverFreqIndex(200);
        eq.GetLowPass()->SetXoverFamily(CFilter::Bessel);
        eq.GetLowPass()->ApplyLowPassFamily();

        DspImage image;
        const bool on[7] = {true, false, true, true, false, true, false};
        for (int j = 0; j < 7; ++j) {
            // Bands of the other direction and other channels must not count.
            if (kind == CEQ::InputKind) {
                // The wanted pattern goes only into the bank's own record. Every band is switched
                // on in the opposite direction of channel 4 and in input 3, so a lookup in the
                // wrong record gives a wrong sum.
                image.Input(4).SetBandOn(j, on[j] ? 1 : 0);
                image.Output(4).SetBandOn(j, 1);
            } else {
                image.Output(4).SetBandOn(j, on[j] ? 1 : 0);
                image.Input(4).SetBandOn(j, 1);
            }
            image.Input(3).SetBandOn(j, 1);
        }
        image.Input(4).SetEqOn(0);  // EQ-on does not enter the sum
        eq.SumResponse(image);
        for (int i = 0; i < 241; ++i) {
            // The expected sum is rebuilt from the individual responses. Both crossovers are added
            // without any switch, while a band counts only if its band-on byte is set.
            double sum = eq.GetHighPass()->GetResponse()[i] + eq.GetLowPass()->GetResponse()[i];
            for (int j = 0; j < 7; ++j)
                if (on[j]) sum += eq.GetAt(j)->GetResponse()[i];
            // The range of 80 dB over 400 pixels gives five pixels per decibel, with 0 dB at 5 *
            // 40 + 10 = 210. A sum of +6 dB is drawn higher up, at 5 * 34 + 10 = 180. The
            // tolerance allows for curve points stored as floats.
            ASSERT_NEAR(eq.GetSummedCurve()[i].y, 5.0 * (40.0 - sum) + 10.0, 1e-3) << i;
        }
    }
}
