#include "model/Filter.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// Analog-to-digital frequency factor of the designs, a rounded constant (not 2 pi / 96000).
constexpr double kDesignFactor = 6.544985e-5;
// The evaluation uses this rounded 2 pi over the 96 kHz sample rate instead.
constexpr double kEvalTwoPi = 6.2831852;
constexpr double kSampleRate = 96000.0;
constexpr double kZeroGuard = 1e-10;

constexpr int kMaxGainCode = 400;
constexpr int kMaxSlope = 6;
constexpr int kMaxFamily = 2;
constexpr int kHandleSize = 16;
constexpr int kHalfHandle = 8;
constexpr int kBoxHalf = 4;

// High-pass damping d = 1 / (2Q) of sections 0..3 by family and slope; 0 = no section.
constexpr double kHighPassDamping[3][7][4] = {
    {
        // Linkwitz-Riley
        {1, 0, 0, 0},
        {1, 0.70422535211, 0, 0},
        {0.70422535211, 0.70422535211, 0, 0},
        {1, 0.62, 0.62, 0},
        {1, 0.5, 0.5, 0},
        {1, 0.453134315, 0.92592592593, 0.453134315},
        {0.92592592593, 0.373134315, 0.92592592593, 0.373134315},
    },
    {
        // Bessel
        {0.70422535, 0, 0, 0},
        {0.756, 0.72463768, 0, 0},
        {0.96153846, 0.61728395, 0, 0},
        {0.6656, 0.8928571428, 0.54347826, 0},
        {0.980392156, 0.819672131, 0.490196, 0},
        {0.5937, 0.943396226415, 0.757575757576, 0.4424778761},
        {0.98039216, 0.89285714, 0.70422535, 0.40650406},
    },
    {
        // Butterworth
        {0.70422535, 0, 0, 0},
        {1, 0.5, 0, 0},
        {0.92592593, 0.38167939, 0, 0},
        {1, 0.8064616129, 0.3086417953, 0},
        {0.96153846, 0.70422535211, 0.2590673575, 0},
        {1, 0.90909090909, 0.625, 0.2222222222},
        {0.98039126, 0.83333333, 0.55555556, 0.1953125},
    },
};

// The high-pass's Bessel corner divisor by slope.
constexpr double kHighPassBesselDivisor[7] = {1.2683112435, 1.2854981442, 1.5006420029,
                                              1.3854981442, 1.5554981442, 1.5554981442,
                                              1.679120141};

// Low-pass damping of Linkwitz-Riley (0) and Butterworth (2); as the high-pass table except
// slope 6 Butterworth, which starts with 0.98039216 here.
constexpr double kLowPassDamping[3][7][4] = {
    {
        {1, 0, 0, 0},
        {1, 0.70422535211, 0, 0},
        {0.70422535211, 0.70422535211, 0, 0},
        {1, 0.62, 0.62, 0},
        {1, 0.5, 0.5, 0},
        {1, 0.453134315, 0.92592592593, 0.453134315},
        {0.92592592593, 0.373134315, 0.92592592593, 0.373134315},
    },
    {},  // Bessel low-pass uses the prototype table below
    {
        {0.70422535, 0, 0, 0},
        {1, 0.5, 0, 0},
        {0.92592593, 0.38167939, 0, 0},
        {1, 0.8064616129, 0.3086417953, 0},
        {0.96153846, 0.70422535211, 0.2590673575, 0},
        {1, 0.90909090909, 0.625, 0.2222222222},
        {0.98039216, 0.83333333, 0.55555556, 0.1953125},
    },
};

// Bessel low-pass: sections 1 / (C s^2 + B s + 1) of the analog prototype, corner divisor v.
constexpr double kLowPassBesselDivisor[7] = {1.3616541287, 1.75567236868, 2.1139176749, 1.0,
                                             1.0,          1.0,           3.17961723751};
constexpr double kLowPassBesselB[7][4] = {
    {1.0, 0, 0, 0},
    {0.5693712514, 0.430628846, 0, 0},
    {0.369, 0.6278294896, 0, 0},
    {0.6656, 1.1402, 0.6216, 0},
    {1.2217, 0.9686, 0.5131, 0},
    {0.5937, 1.0944, 0.8304, 0.4332},
    {0.117235677, 0.226516664, 0.3067559, 0.3494916166},
};
constexpr double kLowPassBesselC[7][4] = {
    {0.3333333333, 0, 0, 0},
    {0.154812441, 0, 0, 0},
    {0.087858766, 0.109408, 0, 0},
    {0, 0.4128, 0.3245, 0},
    {0.3887, 0.3505, 0.2756, 0},
    {0, 0.3395, 0.3011, 0.2381},
    {0.02064747, 0.0259273886, 0.0294683265, 0.031272257},
};

struct Section {
    double b0, b1, b2, a0, a1, a2;
};

using Response = std::array<double, kFrequencyGridCount>;

// cos w and sin w at every grid frequency, w = 6.2831852 f / 96000. Computed once with the
// same calls the evaluation would make, so the values are the same as computing them anew.
struct GridTrig {
    Response c;
    Response s;
};

const GridTrig& Trig() {
    static const GridTrig trig = [] {
        GridTrig t;
        for (int i = 0; i < kFrequencyGridCount; ++i) {
            const double w = kEvalTwoPi * FrequencyGrid[i] / kSampleRate;
            t.c[i] = std::cos(w);
            t.s[i] = std::sin(w);
        }
        return t;
    }();
    return trig;
}

// Adds the section's gain in dB at every grid point.
void AddSection(const Section& sec, Response& out) {
    const double b0 = sec.b0 / sec.a0, b1 = sec.b1 / sec.a0, b2 = sec.b2 / sec.a0;
    const double a1 = sec.a1 / sec.a0, a2 = sec.a2 / sec.a0;
    const GridTrig& t = Trig();
    for (int i = 0; i < kFrequencyGridCount; ++i) {
        const double c = t.c[i], s = t.s[i];
        const double numRe = c * b0 + b1 + c * b2;
        const double numIm = s * b0 - s * b2;
        const double denRe = c + a1 + c * a2;
        const double denIm = s - s * a2;
        out[i] += 20.0 * std::log10(std::sqrt((numRe * numRe + numIm * numIm) /
                                              (denRe * denRe + denIm * denIm)));
    }
}

double Guard(double a0) {
    return a0 == 0.0 ? kZeroGuard : a0;
}

bool IsOddSlope(int slope) {
    return slope == 1 || slope == 3 || slope == 5;
}

double GridAt(int index) {
    return FrequencyGrid[std::clamp(index, 0, kMaxFrequencyIndex)];
}

// Float and double results become pixel positions here; NaN and out-of-range values never
// reach an int conversion.
int Trunc(double v) {
    if (std::isnan(v)) return 0;
    if (v > 1e9) return 1000000000;
    if (v < -1e9) return -1000000000;
    return static_cast<int>(v);
}

void AddPeak(double f0, double gain, double bandwidth, Response& out) {
    const double A = std::pow(10.0, gain / 40.0);
    const double w0 = f0 * kDesignFactor;
    const double sw = std::sin(w0);
    const double alpha = sw * std::sinh(0.15 * bandwidth * w0 / sw);
    const double c2 = -2.0 * std::cos(w0);
    AddSection({1 + alpha * A, c2, 1 - alpha * A, 1 + alpha / A, c2, 1 - alpha / A}, out);
}

void AddShelf(bool high, bool steep, double f0, double gain, Response& out) {
    if (gain == 0.0) return;  // flat section: 0 dB everywhere
    const double S = steep ? 1.05 : 0.5;
    double factor;
    if (high)
        factor = steep ? 0.76923076923 : 0.4545454546;
    else
        factor = steep ? 1.2727272727 : 2.0;
    const double w0 = f0 * kDesignFactor * factor;
    const double A = std::pow(10.0, gain / 40.0);
    const double c = std::cos(w0);
    const double alpha = std::sin(w0) / 2 * std::sqrt((A + 1 / A) * (1 / S - 1) + 2);
    const double k = 2 * std::sqrt(A) * alpha;
    Section sec;
    if (high) {
        sec = {A * ((A + 1) + (A - 1) * c + k), -2 * A * ((A - 1) + (A + 1) * c),
               A * ((A + 1) + (A - 1) * c - k), (A + 1) - (A - 1) * c + k,
               2 * ((A - 1) - (A + 1) * c),     (A + 1) - (A - 1) * c - k};
    } else {
        sec = {A * ((A + 1) - (A - 1) * c + k), 2 * A * ((A - 1) - (A + 1) * c),
               A * ((A + 1) - (A - 1) * c - k), (A + 1) + (A - 1) * c + k,
               -2 * ((A - 1) + (A + 1) * c),    (A + 1) + (A - 1) * c - k};
    }
    AddSection(sec, out);
}

void AddHighPass(double fc, int family, int slope, Response& out) {
    if (family == CFilter::Bessel) fc /= kHighPassBesselDivisor[slope];
    const double w0 = fc * kDesignFactor;
    const double K = std::tan(w0 / 2);
    const double sw = std::sin(w0), cw = std::cos(w0);
    for (int k = 0; k < 4; ++k) {
        const double d = kHighPassDamping[family][slope][k];
        if (k == 0 && IsOddSlope(slope)) {
            AddSection({1, -1, 0, Guard(d * K + 1), d * K - 1, 0}, out);
        } else if (d != 0.0) {
            const double b0 = (1 + cw) / 2;
            AddSection({b0, -(1 + cw), b0, Guard(1 + sw * d), -2 * cw, 1 - sw * d}, out);
        }
    }
}

void AddLowPass(double fc, int family, int slope, Response& out) {
    if (family == CFilter::Bessel) {
        fc /= kLowPassBesselDivisor[slope];
        const double w0 = fc * kDesignFactor;
        const double K = std::tan(w0 / 2);
        const double K2 = K * K;
        for (int k = 0; k < 4; ++k) {
            const double B = kLowPassBesselB[slope][k];
            const double C = kLowPassBesselC[slope][k];
            if (B == 0.0) continue;
            AddSection({K2, 2 * K2, K2, B * K + K2 + C, 2 * K2 - 2 * C, K2 - B * K + C}, out);
        }
        return;
    }
    const double w0 = fc * kDesignFactor;
    const double K = std::tan(w0 / 2);
    const double sw = std::sin(w0), cw = std::cos(w0);
    for (int k = 0; k < 4; ++k) {
        const double d = kLowPassDamping[family][slope][k];
        if (k == 0 && IsOddSlope(slope)) {
            AddSection({K, K, 0, Guard(K + d), K - d, 0}, out);
        } else if (d != 0.0) {
            const double b0 = (1 - cw) / 2;
            AddSection({b0, 2 * b0, b0, Guard(1 + sw * d), -2 * cw, 1 - sw * d}, out);
        }
    }
}

}  // namespace

CFilter::CFilter() = default;

void CFilter::SetPlotRect(const CRect& plot) {
    m_plotHeight = plot.Height();
    m_plotWidth = plot.Width();
    if (IsCrossover())
        UpdateCrossoverHandles();
    else
        UpdateBandHandles();
    const int zeroY = Trunc(DbToY(0.0, m_plotHeight) + kPlotTop);
    m_curve[0] = CPoint(kPlotLeft, zeroY);
    m_curve[kCurvePointCount - 1] = CPoint(m_plotWidth + kPlotLeft, zeroY);
    for (int i = 0; i < kFrequencyGridCount; ++i)
        m_curve[i + 1].x = Trunc(FrequencyToX(FrequencyGrid[i], m_plotWidth) + kPlotLeft);
    ComputeResponse();
}

void CFilter::SetFreqIndex(WORD index) {
    m_freqIndex = index;
    m_changed = 1;
}

void CFilter::SetGainCode(WORD code) {
    m_gainCode = code;
    m_changed = 1;
}

void CFilter::SetShelfMode(int mode) {
    m_shelfMode = mode;
    m_changed = 1;
}

void CFilter::SetXoverFreqIndex(WORD index) {
    m_xoverIndex = index;
    m_changed = 1;
}

void CFilter::SetXoverSlope(WORD slope) {
    m_xoverSlope = slope;
    m_changed = 1;
}

void CFilter::SetXoverFamily(WORD family) {
    m_xoverFamily = family;
    m_changed = 1;
}

void CFilter::SetBandwidthCode(WORD code) {
    m_bandwidthCode = code;
    m_changed = 1;
    SetBandwidthFromCode();
    if (!IsCrossover()) UpdateBandwidthHandles();
    ComputeResponse();
}

void CFilter::SetBandType(WORD type) {
    if (type <= HighShelf) {
        m_type = type;
        m_bypass = 0;
    }
    m_changed = 1;
    ComputeResponse();
}

void CFilter::SetGainFromCode() {
    m_gain = std::min<int>(m_gainCode, kMaxGainCode) * 0.1 - 20;
}

void CFilter::SetBandwidthFromCode() {
    m_bandwidth = std::min<int>(m_bandwidthCode, kMaxBandwidthCode) * 0.01 + 0.05;
}

void CFilter::ApplyFreqIndex() {
    if (IsCrossover()) {
        UpdateCrossoverHandles();
    } else {
        m_bandFreq = GridAt(m_freqIndex);
        UpdateBandHandles();
    }
    ComputeResponse();
}

void CFilter::ApplyGainCode() {
    SetGainFromCode();
    SetBypassFromGain();
    if (!IsCrossover()) UpdateBandHandles();
    ComputeResponse();
}

void CFilter::ApplyBandwidthCode() {
    SetBandwidthFromCode();
    if (!IsCrossover()) UpdateBandwidthHandles();
    ComputeResponse();
}

void CFilter::ApplyShelfMode() {
    ComputeResponse();
}

void CFilter::ApplyType() {
    ComputeResponse();
}

void CFilter::ApplyCodes() {
    SetGainFromCode();
    SetBandwidthFromCode();
    // The band frequency and bypass follow the codes too, so that a band whose codes were all
    // replaced (a linked channel after a drag) keeps handles and label in step.
    SetBypassFromGain();
    if (IsCrossover()) {
        UpdateCrossoverHandles();
    } else {
        m_bandFreq = GridAt(m_freqIndex);
        UpdateBandHandles();
    }
    ComputeResponse();
}

void CFilter::ApplyCrossover() {
    m_xoverFreq = GridAt(m_xoverIndex);
    UpdateCrossoverHandles();
    ComputeResponse();
}

void CFilter::ComputeResponse() {
    const int slope = std::min<int>(m_xoverSlope, kMaxSlope);
    const int family = std::min<int>(m_xoverFamily, kMaxFamily);
    const int xoverIndex = std::min<int>(m_xoverIndex, kMaxFrequencyIndex);
    const ResponseInputs inputs{m_type,
                                std::clamp<int>(m_freqIndex, 0, kMaxFrequencyIndex),
                                std::bit_cast<std::uint64_t>(m_gain),
                                std::bit_cast<std::uint64_t>(m_bandwidth),
                                m_shelfMode >= 1,
                                xoverIndex,
                                family,
                                slope};
    if (!m_responseKnown || !(inputs == m_responseInputs)) {
        bool known = true;
        Response r{};
        switch (m_type) {
            case Peak:
                AddPeak(GridAt(m_freqIndex), m_gain, m_bandwidth, r);
                break;
            case LowShelf:
            case HighShelf:
                AddShelf(m_type == HighShelf, m_shelfMode >= 1, GridAt(m_freqIndex), m_gain, r);
                break;
            case HighPass:
                if (xoverIndex != 0) AddHighPass(FrequencyGrid[xoverIndex], family, slope, r);
                break;
            case LowPass:
                if (xoverIndex != kMaxFrequencyIndex)
                    AddLowPass(FrequencyGrid[xoverIndex], family, slope, r);
                break;
            default:
                known = false;  // an unknown type keeps its last response
                break;
        }
        if (known) m_response = r;
        m_responseInputs = inputs;
        m_responseKnown = known;
    }
    for (int i = 0; i < kFrequencyGridCount; ++i)
        m_curve[i + 1].y = Trunc(DbToY(m_response[i], m_plotHeight) + kPlotTop);
}

void CFilter::UpdateBandHandles() {
    const int w = m_plotWidth, h = m_plotHeight;
    int left = Trunc(FrequencyToX(GridAt(m_freqIndex), w) - kHalfHandle);
    int top = Trunc(DbToY(m_gain, h) - kHalfHandle);
    if (left < -kHalfHandle) left = -kHalfHandle;
    if (top < 0) top = 0;
    CRect r(left, top, left + kHandleSize, top + kHandleSize);
    if (r.right > w + kHalfHandle) {
        r.right = w + kHalfHandle;
        r.left = r.right - kHandleSize;
    }
    if (r.bottom > h + kHalfHandle) {
        r.bottom = h + kHalfHandle;
        r.top = r.bottom - kHandleSize;
    }
    r.OffsetRect(kPlotLeft, kPlotTop);
    m_centreHandle = r;

    CRect label;
    if (m_type == LowShelf || m_type == HighShelf) {
        label.left = r.left - 100;
        label.right = r.right + 100;
        if (label.right > w + kPlotLeft) {
            label.right = w + kPlotLeft;
            label.left = label.right - 250;
        } else if (label.left < kPlotLeft) {
            label.left = kPlotLeft;
            label.right = 285;
        }
    } else {
        label.left = r.left;
        label.right = r.right + 250;
        if (r.right + 250 > w + kPlotLeft) {
            label.right = w + kPlotLeft;
            label.left = label.right - 250;
        }
    }
    if (m_gain >= 0.0) {
        label.top = r.top + 35;
        label.bottom = r.bottom + 85;
    } else {
        label.top = r.top - 50;
        label.bottom = r.top + 50;
    }
    m_labelRect = label;
    UpdateBandwidthHandles();
}

void CFilter::UpdateBandwidthHandles() {
    const int w = m_plotWidth;
    const int yc = m_centreHandle.CenterPoint().y + (m_gain >= 0.0 ? 10 : -10);
    const double spread = std::pow(2.0, m_bandwidth);
    const int xr = Trunc(FrequencyToX(m_bandFreq * spread, w) + kPlotLeft + 10);
    const int xl = Trunc(FrequencyToX(m_bandFreq / spread, w) + kPlotLeft - 10);
    m_rightHandle = CRect(xr - kBoxHalf, yc - kBoxHalf, xr + kBoxHalf, yc + kBoxHalf);
    m_leftHandle = CRect(xl - kBoxHalf, yc - kBoxHalf, xl + kBoxHalf, yc + kBoxHalf);
}

void CFilter::UpdateCrossoverHandles() {
    const int w = m_plotWidth, h = m_plotHeight;
    int left = Trunc(FrequencyToX(GridAt(m_xoverIndex), w) - kHalfHandle);
    const int top = Trunc(DbToY(-15.0, h));  // on the -15 dB line
    if (left < -kHalfHandle) left = -kHalfHandle;
    CRect r(left, top, left + kHandleSize, top + kHandleSize);
    if (r.right > w + kHalfHandle) {
        r.right = w + kHalfHandle;
        r.left = r.right - kHandleSize;
    }
    r.OffsetRect(kPlotLeft, kPlotTop);
    m_centreHandle = r;

    CRect label;
    label.top = r.top + 25;
    label.bottom = r.bottom + 25;
    if (r.right + 100 > w + kPlotLeft) {
        label.right = w + kPlotLeft;
        label.left = label.right - 100;
    } else {
        label.left = r.left;
        label.right = r.right + 100;
    }
    m_labelRect = label;
}

CString CFilter::FormatLabel() {
    CString text;
    if (m_type == HighPass) {
        text.Format("HP:%0.1fHz", GridAt(m_xoverIndex));
    } else if (m_type == LowPass) {
        text.Format("LP:%0.1fHz", GridAt(m_xoverIndex));
    } else {
        const bool shelf = m_type == LowShelf || m_type == HighShelf;
        const char* word = m_type == LowShelf ? "Lo" : (m_type == HighShelf ? "Hi" : "PEQ");
        text.Format("EQ%d: %s %0.1fHz ", m_position + 1, word, GridAt(m_freqIndex));
        if (shelf)
            text += m_shelfMode >= 1 ? "12dB/Oct" : "6dB/Oct";
        else
            text.AppendFormat("%0.2fOct", m_bandwidth);
        if (m_bypass)
            text += " 0.0dB";
        else
            text.AppendFormat(" %.1fdB", m_gain);
    }
    m_label = text;
    return text;
}

void CFilter::BeginDrag(CPoint p) {
    m_dragOffset = p - m_centreHandle.CenterPoint();
}

int CFilter::DragCentre(CPoint p) {
    if (IsCrossover()) return 0;
    const CPoint q = p - m_dragOffset;
    const int px = std::clamp<int>(q.x - kPlotLeft, 0, std::max(m_plotWidth, 0));
    const int py = std::clamp<int>(q.y - kPlotTop, 0, std::max(m_plotHeight, 0));
    const double hz = XToFrequency(px, m_plotWidth);
    const double gain = std::clamp(YToDb(py, m_plotHeight), -20.0, 20.0);
    const int index = NearestFrequencyIndex(hz);
    const int code = Trunc((gain + 20) / 0.1 + 0.5);
    const bool changed = index != m_freqIndex || code != m_gainCode;
    SetFreqIndex(static_cast<WORD>(index));
    SetGainCode(static_cast<WORD>(code));
    m_bandFreq = FrequencyGrid[index];
    m_gain = code * 0.1 - 20;
    // Bypass means "gain exactly 0 dB"; keep it true while dragging so the label shows the gain.
    SetBypassFromGain();
    UpdateBandHandles();
    ComputeResponse();
    return changed ? 1 : 0;
}

void CFilter::BeginBandwidthDrag(int x) {
    if (LeftHandleDrag)
        m_bandwidthDragOffset = CPoint(x - m_leftHandle.right, 0);
    else if (RightHandleDrag)
        m_bandwidthDragOffset = CPoint(x - m_rightHandle.left, 0);
}

int CFilter::DragBandwidth(int x, int /*y*/) {
    const double f = m_bandFreq;
    const double log2 = std::log10(2.0);
    bool active = true;
    double bandwidth = 0.0;
    if (LeftHandleDrag)
        bandwidth = std::log10(f / XToFrequency(x - 25, m_plotWidth)) / log2;
    else if (RightHandleDrag)
        bandwidth = std::log10(XToFrequency(x - 45, m_plotWidth) / f) / log2;
    else
        active = false;
    if (active) {
        if (!(bandwidth >= 0.05)) bandwidth = 0.05;  // NaN included
        if (bandwidth > 3.0) bandwidth = 3.0;
        SetBandwidthCode(static_cast<WORD>(Trunc((bandwidth - 0.05) / 0.01 + 0.05)));
    }
    ComputeResponse();
    return 1;
}

int CFilter::DragCrossover(CPoint p, int limitIndex) {
    if (!IsCrossover()) return 0;
    const CPoint q = p - m_dragOffset;
    int px = q.x - kPlotLeft;
    if (px <= 0) {
        px = 0;
        if (m_type == HighPass) {
            SetXoverFreqIndex(0);
            m_xoverFreq = FrequencyGrid[0];
            m_response.fill(0.0);
            m_responseKnown = false;
            UpdateCrossoverHandles();
            ComputeResponse();
            return 1;
        }
    }
    if (px > m_plotWidth) px = m_plotWidth;
    int index = NearestFrequencyIndex(XToFrequency(px, m_plotWidth));
    if (index == m_xoverIndex) return 0;
    limitIndex = std::clamp(limitIndex, 0, kMaxFrequencyIndex);
    if (m_type == HighPass && index > limitIndex) index = limitIndex;
    if (m_type == LowPass && index < limitIndex) index = limitIndex;
    SetXoverFreqIndex(static_cast<WORD>(index));
    m_xoverFreq = FrequencyGrid[index];
    UpdateCrossoverHandles();
    ComputeResponse();
    return 1;
}
