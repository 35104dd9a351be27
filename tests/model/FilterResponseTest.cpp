// Filter responses against an evaluator written here: each design's second-order sections from
// the device's design rules (its rounded constants and tables), evaluated as the complex
// transfer function at z = e^jw on the grid, within 0.01 dB.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <vector>

#include "model/Filter.h"
#include "model/GlobalDef.h"

namespace {

constexpr double kTolDb = 0.01;
// The crossover designs are well conditioned; this also tells the two slope-6 Butterworth
// tables apart (their first values differ by 9e-7, about 8e-6 dB).
constexpr double kStrictTolDb = 1e-6;
// The full value of 2 pi / 96000 is 6.5449847e-5. The difference is only about 5 parts in 10^8,
// but on a 48 dB/octave skirt it moves the level by roughly 3e-6 dB, more than kStrictTolDb
// allows, so the rounded constant has to stay.
constexpr double kDesign = 6.544985e-5;  // rad per sample per Hz, as the device rounds it

// Coefficients are kept unnormalised, a0 included. EvalDb divides numerator by denominator, so a
// factor common to all six cancels and each design can be written in its simplest form.
struct Biquad {
    double b0, b1, b2, a0, a1, a2;
};
using Sections = std::vector<Biquad>;

// Multiplies the sections as complex numbers and takes the logarithm once at the end. An empty
// list leaves h at 1, which is 0 dB.
double EvalDb(const Sections& s, double hz) {
    const double w = 6.2831852 * hz / 96000.0;
    // This is z^-1, hence the negative angle; the coefficients multiply rising powers of it.
    const std::complex<double> zi = std::polar(1.0, -w);
    std::complex<double> h = 1.0;
    for (const Biquad& q : s)
        h *= (q.b0 + q.b1 * zi + q.b2 * zi * zi) / (q.a0 + q.a1 * zi + q.a2 * zi * zi);
    return 20.0 * std::log10(std::abs(h));
}

// A is the square root of the linear gain because it is used twice: at the centre the response
// reduces to (alpha A) / (alpha / A) = A^2. For +12 dB, A is 1.995 and A^2 is 3.98, which is 12 dB
// again. Cuts need no separate branch, since a negative gain gives A below 1 and swaps the roles
// of numerator and denominator. f0 must be above 0, because sin(w0) is a divisor.
Sections PeakDesign(double f0, double gainDb, double octaves) {
    const double A = std::pow(10.0, gainDb / 40.0);
    const double w0 = f0 * kDesign;
    // The device's bandwidth factor is 0.15 where the textbook has ln 2 / 2.
    const double alpha = std::sin(w0) * std::sinh(0.15 * octaves * w0 / std::sin(w0));
    return {{1 + alpha * A, -2 * std::cos(w0), 1 - alpha * A, 1 + alpha / A, -2 * std::cos(w0),
             1 - alpha / A}};
}

// The low shelf reaches A^2, the full gain, at 0 Hz and the high shelf reaches it at half the
// sample rate; the opposite end stays at 0 dB. Any non-zero steep selects the steep variant. The
// corner is moved by shift before the design: a shallow low shelf set to 100 Hz is designed at 200
// Hz, a shallow high shelf at 45.5 Hz.
Sections ShelfDesign(bool high, int steep, double f0, double gainDb) {
    // An exact comparison works here: the callers compute 200 * 0.1 - 20, which is exactly 0 in
    // double. The empty result makes ExpectMatches ask for 0 dB.
    if (gainDb == 0.0) return {};
    const double S = steep ? 1.05 : 0.5;
    const double shift =
        high ? (steep ? 0.76923076923 : 0.4545454546) : (steep ? 1.2727272727 : 2.0);
    const double w0 = f0 * kDesign * shift;
    const double A = std::pow(10.0, gainDb / 40.0);
    const double cs = std::cos(w0);
    // With the steep S of 1.05 the factor 1 / S - 1 is negative, so the root needs a bounded gain.
    // At 20 dB, A + 1 / A is 3.48 and the radicand is still 1.83.
    const double alpha = std::sin(w0) / 2 * std::sqrt((A + 1 / A) * (1 / S - 1) + 2);
    const double beta = 2 * std::sqrt(A) * alpha;
    if (high)
        return {{A * ((A + 1) + (A - 1) * cs + beta), -2 * A * ((A - 1) + (A + 1) * cs),
                 A * ((A + 1) + (A - 1) * cs - beta), (A + 1) - (A - 1) * cs + beta,
                 2 * ((A - 1) - (A + 1) * cs), (A + 1) - (A - 1) * cs - beta}};
    return {{A * ((A + 1) - (A - 1) * cs + beta), 2 * A * ((A - 1) - (A + 1) * cs),
             A * ((A + 1) - (A - 1) * cs - beta), (A + 1) + (A - 1) * cs + beta,
             -2 * ((A - 1) + (A + 1) * cs), (A + 1) + (A - 1) * cs - beta}};
}

// Damping 1/(2Q) per section; [family][slope]. Low-pass Butterworth slope 6 differs from the
// high-pass table in its first value (0.98039216 against 0.98039126).
const double kHpDamp[3][7][4] = {
    {{1},
     {1, 0.70422535211},
     {0.70422535211, 0.70422535211},
     {1, 0.62, 0.62},
     {1, 0.5, 0.5},
     {1, 0.453134315, 0.92592592593, 0.453134315},
     {0.92592592593, 0.373134315, 0.92592592593, 0.373134315}},
    {{0.70422535},
     {0.756, 0.72463768},
     {0.96153846, 0.61728395},
     {0.6656, 0.8928571428, 0.54347826},
     {0.980392156, 0.819672131, 0.490196},
     {0.5937, 0.943396226415, 0.757575757576, 0.4424778761},
     {0.98039216, 0.89285714, 0.70422535, 0.40650406}},
    {{0.70422535},
     {1, 0.5},
     {0.92592593, 0.38167939},
     {1, 0.8064616129, 0.3086417953},
     {0.96153846, 0.70422535211, 0.2590673575},
     {1, 0.90909090909, 0.625, 0.2222222222},
     {0.98039126, 0.83333333, 0.55555556, 0.1953125}},
};
// Used by the family 1 high-pass only, one divisor per slope, applied to the corner before the
// common section formulas.
const double kHpBesselDiv[7] = {1.2683112435, 1.2854981442, 1.5006420029, 1.3854981442,
                                1.5554981442, 1.5554981442, 1.679120141};
const double kLpBesselDiv[7] = {1.3616541287, 1.75567236868, 2.1139176749, 1.0,
                                1.0,          1.0,           3.17961723751};
// Entries left out of a row are zero, and a zero B means the section does not exist. B and C of
// one section share the same position in the two tables, so rows must be edited together.
const double kLpBesselB[7][4] = {{1.0},
                                 {0.5693712514, 0.430628846},
                                 {0.369, 0.6278294896},
                                 {0.6656, 1.1402, 0.6216},
                                 {1.2217, 0.9686, 0.5131},
                                 {0.5937, 1.0944, 0.8304, 0.4332},
                                 {0.117235677, 0.226516664, 0.3067559, 0.3494916166}};
// A zero C beside a non-zero B is a first-order section, 1 / (B s + 1). The general formula still
// holds for it: numerator and denominator then share the factor 1 + z^-1, which cancels at the
// grid frequencies.
const double kLpBesselC[7][4] = {{0.3333333333},
                                 {0.154812441, 0},
                                 {0.087858766, 0.109408},
                                 {0, 0.4128, 0.3245},
                                 {0.3887, 0.3505, 0.2756},
                                 {0, 0.3395, 0.3011, 0.2381},
                                 {0.02064747, 0.0259273886, 0.0294683265, 0.031272257}};

// Low-pass and high-pass share kHpDamp except for this one value. A result of 0 marks an unused
// slot.
double Damp(bool lowPass, int family, int slope, int k) {
    if (lowPass && family == 2 && slope == 6 && k == 0) return 0.98039216;
    return kHpDamp[family][slope][k];
}

// The filter order is slope + 2, so slope 0 is one second-order section and slope 6 fills all four
// slots. Even slopes use second-order sections alone; odd ones begin with a first-order section in
// slot 0. Sections are appended in table order, though their product does not depend on it.
Sections CrossoverDesign(bool lowPass, int family, int slope, double fc) {
    Sections s;
    if (lowPass && family == 1) {
        // Bessel low-pass: analog sections 1 / (C s^2 + B s + 1), bilinear with prewarping.
        const double w0 = fc / kLpBesselDiv[slope] * kDesign;
        const double K = std::tan(w0 / 2);
        for (int k = 0; k < 4; ++k) {
            const double B = kLpBesselB[slope][k], C = kLpBesselC[slope][k];
            if (B == 0) continue;
            s.push_back(
                {K * K, 2 * K * K, K * K, C + B * K + K * K, 2 * K * K - 2 * C, C - B * K + K * K});
        }
        return s;
    }
    // Only the high-pass gets here with family 1, as the low-pass has already returned with its
    // own tables. The division has to come before w0 and K, which both depend on fc.
    if (!lowPass && family == 1) fc /= kHpBesselDiv[slope];
    const double w0 = fc * kDesign;
    const double K = std::tan(w0 / 2);
    const bool odd = slope % 2 == 1;
    for (int k = 0; k < 4; ++k) {
        const double d = Damp(lowPass, family, slope, k);
        // For a first-order section d scales the pole instead of acting as a damping: the low-pass
        // is 1 / (d s + 1), the high-pass s / (s + d). With d = 1 both turn over exactly at the
        // corner.
        if (k == 0 && odd) {
            // First-order section (order = slope + 2 is odd).
            if (lowPass)
                s.push_back({K, K, 0, K + d, K - d, 0});
            else
                s.push_back({1, -1, 0, d * K + 1, d * K - 1, 0});
            continue;
        }
        if (d == 0) continue;
        const double alpha = std::sin(w0) * d;
        const double c = std::cos(w0);
        if (lowPass)
            s.push_back({(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha});
        else
            s.push_back({(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha});
    }
    return s;
}

// ASSERT_NEAR in a helper returns from the helper alone, so a mismatch reports its first grid
// index and the caller goes on with its next case. Callers set a SCOPED_TRACE to tell which filter
// it was.
void ExpectMatches(const CFilter& f, const Sections& s, double tol = kTolDb) {
    for (int i = 0; i < 241; ++i) {
        const double want = s.empty() ? 0.0 : EvalDb(s, FrequencyGrid[i]);
        ASSERT_NEAR(f.GetResponse()[i], want, tol) << "grid index " << i;
    }
}

// Setters only store codes, so each code is followed by its Apply. Type and shelf mode come first
// so that the later Apply calls already work on the intended design. Codes are passed on
// unchecked, which lets the tests hand in values beyond the tables.
CFilter MakeBand(WORD type, WORD index, WORD gainCode, WORD bwCode, int shelf) {
    CFilter f;
    f.SetPlotRect(CRect(0, 0, 600, 400));
    f.SetBandType(type);
    f.SetShelfMode(shelf);
    f.SetFreqIndex(index);
    f.ApplyFreqIndex();
    f.SetGainCode(gainCode);
    f.ApplyGainCode();
    f.SetBandwidthCode(bwCode);
    f.ApplyBandwidthCode();
    return f;
}

// One ApplyHighPassFreq at the end puts family, slope and index into effect together, for the
// low-pass type 4 as well. The band flag is cleared after the type is set, since this filter is
// not a band.
CFilter MakeCrossover(WORD type, WORD index, WORD family, WORD slope) {
    CFilter f;
    f.SetType(type);
    f.SetBandFlag(0);
    f.SetPlotRect(CRect(0, 0, 600, 400));
    f.SetXoverFamily(family);
    f.SetXoverSlope(slope);
    f.SetXoverFreqIndex(index);
    f.ApplyHighPassFreq();
    return f;
}

}  // namespace

TEST(FilterResponse, BandsMatchTheirDesign) {
    struct Case {
        WORD type, index, gainCode, bwCode;
        int shelf;
    };
    // Codes convert as gain = code * 0.1 - 20 dB and bandwidth = code * 0.01 + 0.05 octaves, so
    // the first row is 344 Hz, +12 dB, 1.00 octave. The rows include the ends of the tables: index
    // 0 and 240, gain 0 and 400, bandwidth 0 and 295.
    const Case cases[] = {
        {0, 99, 320, 95, 0},  {0, 3, 400, 0, 0},    {0, 240, 0, 295, 0}, {0, 136, 150, 25, 0},
        {0, 60, 263, 180, 0}, {0, 200, 201, 10, 0}, {1, 27, 230, 25, 1}, {1, 27, 230, 25, 0},
        {1, 0, 0, 25, 0},     {1, 180, 400, 25, 1}, {1, 240, 50, 25, 0}, {2, 147, 145, 25, 0},
        {2, 147, 145, 25, 1}, {2, 240, 400, 25, 1}, {2, 0, 399, 25, 0},  {2, 100, 1, 25, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << c.type << " index " << c.index << " gain " << c.gainCode
                     << " bw " << c.bwCode << " shelf " << c.shelf);
        const CFilter f = MakeBand(c.type, c.index, c.gainCode, c.bwCode, c.shelf);
        const double f0 = FrequencyGrid[c.index];
        const double gain = c.gainCode * 0.1 - 20;
        // The shelf design takes no bandwidth, so for types 1 and 2 the bandwidth code must have
        // no effect on the response.
        const Sections s = c.type == 0 ? PeakDesign(f0, gain, c.bwCode * 0.01 + 0.05)
                                       : ShelfDesign(c.type == 2, c.shelf, f0, gain);
        ExpectMatches(f, s);
    }
}

TEST(FilterResponse, EveryCrossoverFamilyAndSlope) {
    // Indices 0 and 240 are left out because a high-pass is off at the first and a low-pass at the
    // last; 1 and 239 are their nearest working neighbours.
    const WORD indices[] = {1, 60, 120, 200, 239};
    for (WORD type : {WORD(3), WORD(4)}) {
        for (WORD family = 0; family <= 2; ++family) {
            for (WORD slope = 0; slope <= 6; ++slope) {
                for (WORD index : indices) {
                    SCOPED_TRACE(testing::Message()
                                 << (type == 3 ? "high" : "low") << "-pass family " << family
                                 << " slope " << slope << " index " << index);
                    const CFilter f = MakeCrossover(type, index, family, slope);
                    ExpectMatches(f,
                                  CrossoverDesign(type == 4, family, slope, FrequencyGrid[index]),
                                  kStrictTolDb);
                }
            }
        }
    }
}

TEST(FilterResponse, ZeroGainBandIsExactlyFlat) {
    for (WORD type = 0; type <= 2; ++type) {
        for (int shelf = 0; shelf <= 1; ++shelf) {
            SCOPED_TRACE(testing::Message() << "type " << type << " shelf " << shelf);
            CFilter f = MakeBand(type, 99, 200, 95, shelf);
            // Compared exactly, not within a tolerance: a band at 0 dB must add no rounding
            // residue.
            for (double v : f.GetResponse()) ASSERT_EQ(v, 0.0);
            f.SetBandType(type);  // clears bypass
            // The gain code is still the 200 from MakeBand. Bypass must therefore be set again
            // even by an Apply that finds no new code.
            f.ApplyGainCode();
            EXPECT_EQ(f.GetBypass(), 1);
            const CString label = f.FormatLabel();
            // Six characters take in the space before the digits, so a label ending in "-0.0dB" or
            // "10.0dB" fails.
            EXPECT_EQ(label.Right(6), CString(" 0.0dB"));
        }
    }
}

TEST(FilterResponse, SwitchedOffCrossoversAreFlat) {
    for (WORD family = 0; family <= 2; ++family) {
        for (WORD slope = 0; slope <= 6; ++slope) {
            const CFilter hp = MakeCrossover(3, 0, family, slope);
            const CFilter lp = MakeCrossover(4, 240, family, slope);
            for (int i = 0; i < 241; ++i) {
                ASSERT_EQ(hp.GetResponse()[i], 0.0);
                ASSERT_EQ(lp.GetResponse()[i], 0.0);
            }
        }
    }
}

// These levels are plain numbers, not results of the design functions above, so an error shared by
// the filter and the evaluator would still show up here.
TEST(FilterResponse, PublishedPoints) {
    // Peak at 344 Hz, +12 dB, one octave.
    const CFilter peak = MakeBand(0, 99, 320, 95, 0);
    const auto& r = peak.GetResponse();
    EXPECT_NEAR(r[99], 12.0, 0.005);
    EXPECT_NEAR(r[98], 11.42, 0.01);
    EXPECT_NEAR(r[100], 11.45, 0.01);
    for (int i = 0; i < 241; ++i) EXPECT_LE(r[i], r[99]) << i;

    // 24 dB/oct high-passes at 630 Hz.
    const CFilter butter = MakeCrossover(3, 120, 2, 2);
    EXPECT_NEAR(butter.GetResponse()[120], -3.01, 0.01);
    // Index 96 is one octave below the corner, the grid having 24 steps per octave around here
    // (630 Hz at 120, 1000 Hz at 136). A fourth-order Butterworth is down 10 log10(1 + 2^8) = 24.1
    // dB there.
    EXPECT_NEAR(butter.GetResponse()[96], -24.1, 0.05);
    const CFilter lr = MakeCrossover(3, 120, 0, 2);
    // Both sections have damping 0.70422535211, so each gives 1 / (2 x 0.704) = 0.71 at the
    // corner, or -2.975 dB, and the two together -5.95 dB.
    EXPECT_NEAR(lr.GetResponse()[120], -5.95, 0.01);

    // Bessel low-pass, 12 dB/oct: the divisor puts -3 dB at the set corner.
    const CFilter bessel = MakeCrossover(4, 120, 1, 0);
    EXPECT_NEAR(bessel.GetResponse()[120], -3.01, 0.01);
}

TEST(FilterResponse, CodesOutsideTheirTablesAreBoundedForTheMaths) {
    // Gain and bandwidth codes beyond their tables compute as the table's end; the codes
    // themselves stay as set.
    const CFilter wild = MakeBand(0, 99, 0xFFFF, 0xFFFF, 0);
    const CFilter edge = MakeBand(0, 99, 400, 295, 0);
    EXPECT_EQ(wild.GetGainCode(), 0xFFFF);
    EXPECT_EQ(wild.GetBandwidthCode(), 0xFFFF);
    EXPECT_EQ(wild.GetGain(), 20.0);
    EXPECT_EQ(wild.GetBandwidth(), edge.GetBandwidth());
    for (int i = 0; i < 241; ++i) {
        ASSERT_TRUE(std::isfinite(wild.GetResponse()[i]));
        ASSERT_EQ(wild.GetResponse()[i], edge.GetResponse()[i]);
    }

    // Index, slope and family beyond their tables compute as 240, 6 and 2.
    const CFilter hp = MakeCrossover(3, 0xFFFF, 9, 200);
    // A high-pass at index 240 is still switched on, so this compares two computed responses and
    // not two flat ones.
    const CFilter hpEdge = MakeCrossover(3, 240, 2, 6);
    EXPECT_EQ(hp.GetXoverSlope(), 200);
    EXPECT_EQ(hp.GetXoverFamily(), 9);
    for (int i = 0; i < 241; ++i) ASSERT_EQ(hp.GetResponse()[i], hpEdge.GetResponse()[i]);

    // A low-pass index beyond the grid is the grid's end: switched off.
    const CFilter lp = MakeCrossover(4, 300, 0, 3);
    for (double v : lp.GetResponse()) ASSERT_EQ(v, 0.0);

    // Index 500 counts as 240 and shelf mode 7 as steep; gain code 300 is +10 dB.
    const CFilter band = MakeBand(1, 500, 300, 25, 7);
    ExpectMatches(band, ShelfDesign(false, 1, FrequencyGrid[240], 10.0));
}

// With a type that has no design, an Apply must leave the last computed response in place, neither
// clearing it nor recomputing it with the new gain.
TEST(FilterResponse, UnknownTypeKeepsItsResponse) {
    CFilter f = MakeBand(0, 99, 320, 95, 0);
    const auto before = f.GetResponse();
    f.SetType(7);
    f.SetGainCode(100);
    f.ApplyGainCode();
    EXPECT_EQ(f.GetResponse(), before);
    f.SetBandType(7);  // refused: the type stays 7
    EXPECT_EQ(f.GetType(), 7);
    EXPECT_EQ(f.GetResponse(), before);
}

TEST(FilterResponse, OutlineFollowsTheResponse) {
    const CFilter f = MakeBand(0, 99, 320, 95, 0);
    const auto& pts = f.GetCurvePoints();
    // Response i belongs to outline point i + 1, because points 0 and 242 are end points on the 0
    // dB line at y 210.
    for (int i = 0; i < 241; ++i) {
        // y = truncation of (400 / 80 x (40 - dB) + 10).
        // Computed through a float, so only values clear of an integer are exact.
        const double y = 5.0 * (40.0 - f.GetResponse()[i]) + 10.0;
        // The peak itself shows the need for this: 12 dB gives 5 x 28 + 10 = 150, where a tiny
        // float error decides between 149 and 150. Such values may be one pixel off.
        if (std::abs(y - std::round(y)) > 1e-3)
            EXPECT_EQ(pts[i + 1].y, static_cast<int>(y)) << i;
        else
            EXPECT_NEAR(pts[i + 1].y, y, 1.0) << i;
    }
    EXPECT_EQ(pts[0], CPoint(35, 210));
    EXPECT_EQ(pts[242], CPoint(635, 210));
}

// The response is recomputed only when something it depends on changed: along walks of
// changes, with repeats and returns to earlier settings, it is always the current design's.
TEST(FilterResponse, EveryStepOfAWalkOfChangesGivesTheCurrentDesign) {
    // One filter goes through all rows, so each row lists the complete settings expected after its
    // change, including those carried over. The frequency row, for instance, changes the index
    // alone and keeps gain code 330 and bandwidth code 40. Inserting or moving a row means
    // updating the rows after it.
    struct BandStep {
        const char* what;
        std::function<void(CFilter&)> change;
        WORD type, index, gainCode, bwCode;
        int shelf;
    };
    const BandStep bands[] = {
        {"same codes again", [](CFilter& f) { f.ApplyCodes(); }, 0, 99, 320, 95, 0},
        {"gain", [](CFilter& f) { f.SetGainCode(150), f.ApplyGainCode(); }, 0, 99, 150, 95, 0},
        {"bandwidth, then gain (a linked copy)",
         [](CFilter& f) {
             f.SetGainCode(330);
             f.SetBandwidthCode(40);
             f.ApplyCodes();
         },
         0, 99, 330, 40, 0},
        {"frequency", [](CFilter& f) { f.SetFreqIndex(60), f.ApplyFreqIndex(); }, 0, 60, 330, 40, 0},
        {"back to the first",
         [](CFilter& f) {
             f.SetFreqIndex(99);
             f.SetGainCode(320);
             f.SetBandwidthCode(95);
             f.ApplyCodes();
         },
         0, 99, 320, 95, 0},
        {"low shelf", [](CFilter& f) { f.SetBandType(1), f.ApplyType(); }, 1, 99, 320, 95, 0},
        {"steep", [](CFilter& f) { f.SetShelfMode(1), f.ApplyShelfMode(); }, 1, 99, 320, 95, 1},
        {"high shelf", [](CFilter& f) { f.SetBandType(2), f.ApplyType(); }, 2, 99, 320, 95, 1},
        {"flat", [](CFilter& f) { f.SetGainCode(200), f.ApplyGainCode(); }, 2, 99, 200, 95, 1},
        {"unknown type, then peak",
         [](CFilter& f) {
             // The gain is applied while type 7 has no design to compute. The return to type 0
             // must then produce the +5 dB peak from SetBandType alone, since no Apply follows it.
             f.SetType(7);
             f.SetGainCode(250);
             f.ApplyGainCode();
             f.SetBandType(0);
         },
         0, 99, 250, 95, 1},
    };
    // Same settings as the first row, so the first step reapplies codes without any change.
    CFilter f = MakeBand(0, 99, 320, 95, 0);
    for (const BandStep& step : bands) {
        SCOPED_TRACE(step.what);
        step.change(f);
        const double f0 = FrequencyGrid[step.index];
        const double gain = step.gainCode * 0.1 - 20;
        ExpectMatches(f, step.type == 0 ? PeakDesign(f0, gain, step.bwCode * 0.01 + 0.05)
                                        : ShelfDesign(step.type == 2, step.shelf, f0, gain));
    }

    struct CrossoverStep {
        const char* what;
        WORD index, family, slope;
    };
    // The rows are shared by both types. Family, slope and index change one at a time first; the
    // last row then changes all three together, coming back from the switched-off state.
    const CrossoverStep crossovers[] = {
        {"same again", 120, 2, 2}, {"family", 120, 1, 2}, {"slope", 120, 1, 5},
        {"index", 60, 1, 5},       {"off", 0, 1, 5},      {"back", 120, 2, 2},
    };
    for (WORD type : {WORD(3), WORD(4)}) {
        CFilter x = MakeCrossover(type, 120, 2, 2);
        for (const CrossoverStep& step : crossovers) {
            SCOPED_TRACE(testing::Message() << (type == 3 ? "high-pass " : "low-pass ") << step.what);
            // Index 0 in a row stands for off. A low-pass is off at the other end of the grid, so
            // it gets 240 instead.
            const WORD index = type == 4 && step.index == 0 ? 240 : step.index;
            x.SetXoverFamily(step.family);
            x.SetXoverSlope(step.slope);
            x.SetXoverFreqIndex(index);
            x.ApplyHighPassFreq();
            // Worked out from the translated index, so both types expect an exactly specified flat
            // response in the off row and a design in the others.
            const bool off = type == 3 ? index == 0 : index == 240;
            ExpectMatches(x,
                          off ? Sections{}
                              : CrossoverDesign(type == 4, step.family, step.slope,
                                                FrequencyGrid[index]),
                          kStrictTolDb);
        }
    }
}
