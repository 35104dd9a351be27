#include "model/DSPAudioOutData.h"

#include <cassert>

#include "frame/LinkGlobals.h"

namespace {

WORD low16(int v) {
    return static_cast<WORD>(v & 0xFFFF);
}
BYTE low8(int v) {
    return static_cast<BYTE>(v & 0xFF);
}

}  // namespace

CDSPAudioOutData::CDSPAudioOutData() = default;

OutputChannelRecord& CDSPAudioOutData::liveRecord() const {
    return DspDeviceImage.Output(m_channel);
}

void CDSPAudioOutData::store(int& member, int param, int v) {
    member = v;
    m_changed[param] = 1;
}

int CDSPAudioOutData::GetGain() const {
    LinkLockGuard lock;
    return m_gain;
}
int CDSPAudioOutData::GetMute() const {
    LinkLockGuard lock;
    return m_mute;
}
int CDSPAudioOutData::GetPolarity() const {
    LinkLockGuard lock;
    return m_polarity;
}
int CDSPAudioOutData::GetDelay() const {
    LinkLockGuard lock;
    return m_delay;
}
int CDSPAudioOutData::GetDelayOn() const {
    LinkLockGuard lock;
    return m_delayOn;
}
int CDSPAudioOutData::GetRouteOn(int input) const {
    if (!validInput(input)) return 0;
    LinkLockGuard lock;
    return m_routeOn[input];
}
int CDSPAudioOutData::GetCrosspointGain(int input) const {
    if (!validInput(input)) return 0;
    LinkLockGuard lock;
    return m_crosspointGain[input];
}
int CDSPAudioOutData::GetCompThreshold() const {
    LinkLockGuard lock;
    return m_compThreshold;
}
int CDSPAudioOutData::GetCompRatio() const {
    LinkLockGuard lock;
    return m_compRatio;
}
int CDSPAudioOutData::GetCompAttack() const {
    LinkLockGuard lock;
    return m_compAttack;
}
int CDSPAudioOutData::GetCompRelease() const {
    LinkLockGuard lock;
    return m_compRelease;
}
int CDSPAudioOutData::GetCompOn() const {
    LinkLockGuard lock;
    return m_compOn;
}

void CDSPAudioOutData::SetGain(int v) {
    LinkLockGuard lock;
    store(m_gain, kGainParam, v);
    liveRecord().SetGain(low16(v));
}
void CDSPAudioOutData::SetMute(int v) {
    LinkLockGuard lock;
    store(m_mute, kMuteParam, v);
    liveRecord().SetMute(low8(v));
}
void CDSPAudioOutData::SetPolarity(int v) {
    LinkLockGuard lock;
    store(m_polarity, kPolarityParam, v);
    liveRecord().SetPolarity(low8(v));
}
void CDSPAudioOutData::SetDelay(int v) {
    LinkLockGuard lock;
    store(m_delay, kDelayParam, v);
    liveRecord().SetDelay(low16(v));
}
void CDSPAudioOutData::SetDelayOn(int v) {
    LinkLockGuard lock;
    store(m_delayOn, kDelayOnParam, v);
    liveRecord().SetDelayOn(low8(v));
}
void CDSPAudioOutData::SetRouteOn(int input, int on) {
    if (!validInput(input)) return;
    LinkLockGuard lock;
    store(m_routeOn[input], kRouteOnParam + input, on);
    liveRecord().SetRouteOn(input, low8(on));
}
void CDSPAudioOutData::SetCrosspointGain(int input, int code) {
    if (!validInput(input)) return;
    LinkLockGuard lock;
    store(m_crosspointGain[input], kCrosspointGainParam + input, code);
    liveRecord().SetCrosspointGain(input, low8(code));
}
void CDSPAudioOutData::SetCompThreshold(int v) {
    LinkLockGuard lock;
    store(m_compThreshold, kCompThresholdParam, v);
    liveRecord().SetCompThreshold(low16(v));
}
void CDSPAudioOutData::SetCompRatio(int v) {
    LinkLockGuard lock;
    store(m_compRatio, kCompRatioParam, v);
    liveRecord().SetCompRatio(low16(v));
}
void CDSPAudioOutData::SetCompAttack(int v) {
    LinkLockGuard lock;
    store(m_compAttack, kCompAttackParam, v);
    liveRecord().SetCompAttack(low16(v));
}
void CDSPAudioOutData::SetCompRelease(int v) {
    LinkLockGuard lock;
    store(m_compRelease, kCompReleaseParam, v);
    liveRecord().SetCompRelease(low16(v));
}
void CDSPAudioOutData::SetCompOn(int v) {
    LinkLockGuard lock;
    store(m_compOn, kCompOnParam, v);
    liveRecord().SetCompOn(low8(v));
}

int CDSPAudioOutData::GetChanged(int param) const {
    if (param < 0 || param >= kParamCount) return 0;
    LinkLockGuard lock;
    return m_changed[param];
}

void CDSPAudioOutData::SetAllDirty(int flag) {
    LinkLockGuard lock;
    m_changed.fill(flag);
    for (int i = 0; i < m_eq.GetSize(); ++i) m_eq.GetAt(i)->SetChanged(flag);
}

int CDSPAudioOutData::GetFilterCount() const {
    return m_eq.GetSize();
}

CFilter* CDSPAudioOutData::GetFilter(int i) {
    return (i >= 0 && i < m_eq.GetSize()) ? m_eq.GetAt(i) : nullptr;
}

CFilter* CDSPAudioOutData::GetHighPass() {
    CFilter* f = m_eq.GetHighPass();
    assert(f && f->GetType() == CFilter::HighPass);
    return f;
}

CFilter* CDSPAudioOutData::GetLowPass() {
    CFilter* f = m_eq.GetLowPass();
    assert(f && f->GetType() == CFilter::LowPass);
    return f;
}

void CDSPAudioOutData::SetPlotRect(const CRect& rc) {
    LinkLockGuard lock;
    m_plotHeight = rc.Height();
    m_plotWidth = rc.Width();
    LayOutChannelCurve(m_curve, m_plotWidth, m_plotHeight);
    m_eq.SetPlotRect(rc);
    UpdateCurve();
}

void CDSPAudioOutData::UpdateCurve() {
    LinkLockGuard lock;
    m_zeroDbLine = SumChannelCurve(m_curve, m_eq, m_plotHeight);
}

void CDSPAudioOutData::PackBlock(DspImage& image) const {
    LinkLockGuard lock;
    OutputChannelRecord& r = image.Output(m_channel);
    r.SetGain(low16(m_gain));
    r.SetMute(low8(m_mute));
    r.SetPolarity(low8(m_polarity));
    r.SetDelay(low16(m_delay));
    r.SetDelayOn(low8(m_delayOn));
    for (int i = 0; i < kDspInputCount; ++i) {
        r.SetRouteOn(i, low8(m_routeOn[i]));
        r.SetCrosspointGain(i, low8(m_crosspointGain[i]));
    }
    r.SetCompThreshold(low16(m_compThreshold));
    r.SetCompRatio(low16(m_compRatio));
    r.SetCompAttack(low16(m_compAttack));
    r.SetCompRelease(low16(m_compRelease));
    r.SetCompOn(low8(m_compOn));
    r.SetReservedE(low8(m_reservedE));
    r.SetReservedF(low8(m_reservedF));
    r.SetReservedG(low8(m_reservedG));
    for (int j = 0; j < kEqBandCount; ++j) m_eq.PackBand(&r.Band(j), j);
    m_eq.PackCrossover(&r.Crossover());
}

void CDSPAudioOutData::UnpackBlock(const DspImage& image) {
    LinkLockGuard lock;
    const OutputChannelRecord& r = image.Output(m_channel);
    m_gain = r.GetGain();
    m_mute = r.GetMute();
    m_polarity = r.GetPolarity();
    m_delay = r.GetDelay();
    m_delayOn = r.GetDelayOn();
    for (int i = 0; i < kDspInputCount; ++i) {
        m_routeOn[i] = r.GetRouteOn(i);
        m_crosspointGain[i] = r.GetCrosspointGain(i);
    }
    m_compThreshold = r.GetCompThreshold();
    m_compRatio = r.GetCompRatio();
    m_compAttack = r.GetCompAttack();
    m_compRelease = r.GetCompRelease();
    m_compOn = r.GetCompOn();
    m_reservedE = r.GetReservedE();
    m_reservedF = r.GetReservedF();
    m_reservedG = r.GetReservedG();
    for (int j = 0; j < kEqBandCount; ++j) m_eq.UnpackBand(&r.Band(j), j);
    m_eq.UnpackCrossover(&r.Crossover());
}
