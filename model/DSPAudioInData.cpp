#include "model/DSPAudioInData.h"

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

CDSPAudioInData::CDSPAudioInData() = default;

InputChannelRecord& CDSPAudioInData::liveRecord() const {
    return DspDeviceImage.Input(m_channel);
}

void CDSPAudioInData::store(int& member, Param p, int v) {
    member = v;
    m_changed[p] = 1;
}

int CDSPAudioInData::GetGain() const {
    LinkLockGuard lock;
    return m_gain;
}
int CDSPAudioInData::GetMute() const {
    LinkLockGuard lock;
    return m_mute;
}
int CDSPAudioInData::GetPolarity() const {
    LinkLockGuard lock;
    return m_polarity;
}
int CDSPAudioInData::GetDelay() const {
    LinkLockGuard lock;
    return m_delay;
}
int CDSPAudioInData::GetDelayOn() const {
    LinkLockGuard lock;
    return m_delayOn;
}
int CDSPAudioInData::GetGateThreshold() const {
    LinkLockGuard lock;
    return m_gateThreshold;
}
int CDSPAudioInData::GetGateOn() const {
    LinkLockGuard lock;
    return m_gateOn;
}
int CDSPAudioInData::GetAgcThreshold() const {
    LinkLockGuard lock;
    return m_agcThreshold;
}
int CDSPAudioInData::GetAgcTarget() const {
    LinkLockGuard lock;
    return m_agcTarget;
}
int CDSPAudioInData::GetAgcRatio() const {
    LinkLockGuard lock;
    return m_agcRatio;
}
int CDSPAudioInData::GetAgcAttack() const {
    LinkLockGuard lock;
    return m_agcAttack;
}
int CDSPAudioInData::GetAgcRelease() const {
    LinkLockGuard lock;
    return m_agcRelease;
}
int CDSPAudioInData::GetAgcOn() const {
    LinkLockGuard lock;
    return m_agcOn;
}

void CDSPAudioInData::SetGain(int v) {
    LinkLockGuard lock;
    store(m_gain, kGainParam, v);
    liveRecord().SetGain(low16(v));
}
void CDSPAudioInData::SetMute(int v) {
    LinkLockGuard lock;
    store(m_mute, kMuteParam, v);
    liveRecord().SetMute(low8(v));
}
void CDSPAudioInData::SetPolarity(int v) {
    LinkLockGuard lock;
    store(m_polarity, kPolarityParam, v);
    liveRecord().SetPolarity(low8(v));
}
void CDSPAudioInData::SetDelay(int v) {
    LinkLockGuard lock;
    store(m_delay, kDelayParam, v);
    liveRecord().SetDelay(low16(v));
}
void CDSPAudioInData::SetDelayOn(int v) {
    LinkLockGuard lock;
    store(m_delayOn, kDelayOnParam, v);
    liveRecord().SetDelayOn(low8(v));
}
void CDSPAudioInData::SetGateThreshold(int v) {
    LinkLockGuard lock;
    store(m_gateThreshold, kGateThresholdParam, v);
    liveRecord().SetGateThreshold(low8(v));
}
void CDSPAudioInData::SetGateOn(int v) {
    LinkLockGuard lock;
    store(m_gateOn, kGateOnParam, v);
    liveRecord().SetGateOn(low8(v));
}
void CDSPAudioInData::SetAgcThreshold(int v) {
    LinkLockGuard lock;
    store(m_agcThreshold, kAgcThresholdParam, v);
    liveRecord().SetAgcThreshold(low16(v));
}
void CDSPAudioInData::SetAgcTarget(int v) {
    LinkLockGuard lock;
    store(m_agcTarget, kAgcTargetParam, v);
    liveRecord().SetAgcTarget(low16(v));
}
void CDSPAudioInData::SetAgcRatio(int v) {
    LinkLockGuard lock;
    store(m_agcRatio, kAgcRatioParam, v);
    liveRecord().SetAgcRatio(low16(v));
}
void CDSPAudioInData::SetAgcAttack(int v) {
    LinkLockGuard lock;
    store(m_agcAttack, kAgcAttackParam, v);
    liveRecord().SetAgcAttack(low16(v));
}
void CDSPAudioInData::SetAgcRelease(int v) {
    LinkLockGuard lock;
    store(m_agcRelease, kAgcReleaseParam, v);
    liveRecord().SetAgcRelease(low16(v));
}
void CDSPAudioInData::SetAgcOn(int v) {
    LinkLockGuard lock;
    store(m_agcOn, kAgcOnParam, v);
    liveRecord().SetAgcOn(low8(v));
}

int CDSPAudioInData::GetChanged(int param) const {
    if (param < 0 || param >= kParamCount) return 0;
    LinkLockGuard lock;
    return m_changed[param];
}

void CDSPAudioInData::SetAllDirty(int flag) {
    LinkLockGuard lock;
    m_changed.fill(flag);
    for (int i = 0; i < m_eq.GetSize(); ++i) m_eq.GetAt(i)->SetChanged(flag);
}

int CDSPAudioInData::GetFilterCount() const {
    return m_eq.GetSize();
}

CFilter* CDSPAudioInData::GetFilter(int i) {
    return (i >= 0 && i < m_eq.GetSize()) ? m_eq.GetAt(i) : nullptr;
}

CFilter* CDSPAudioInData::GetHighPass() {
    CFilter* f = m_eq.GetHighPass();
    assert(f && f->GetType() == CFilter::HighPass);
    return f;
}

CFilter* CDSPAudioInData::GetLowPass() {
    CFilter* f = m_eq.GetLowPass();
    assert(f && f->GetType() == CFilter::LowPass);
    return f;
}

void CDSPAudioInData::SetPlotRect(const CRect& rc) {
    LinkLockGuard lock;
    m_plotHeight = rc.Height();
    m_plotWidth = rc.Width();
    LayOutChannelCurve(m_curve, m_plotWidth, m_plotHeight);
    m_eq.SetPlotRect(rc);
    UpdateCurve();
}

void CDSPAudioInData::UpdateCurve() {
    LinkLockGuard lock;
    m_zeroDbLine = SumChannelCurve(m_curve, m_eq, m_plotHeight);
}

void CDSPAudioInData::PackBlock(DspImage& image) const {
    LinkLockGuard lock;
    InputChannelRecord& r = image.Input(m_channel);
    r.SetGain(low16(m_gain));
    r.SetMute(low8(m_mute));
    r.SetPolarity(low8(m_polarity));
    r.SetDelay(low16(m_delay));
    r.SetDelayOn(low8(m_delayOn));
    r.SetGateThreshold(low8(m_gateThreshold));
    r.SetGateOn(low8(m_gateOn));
    r.SetReservedA(low8(m_reservedA));
    r.SetAgcThreshold(low16(m_agcThreshold));
    r.SetAgcTarget(low16(m_agcTarget));
    r.SetAgcRatio(low16(m_agcRatio));
    r.SetAgcAttack(low16(m_agcAttack));
    r.SetAgcRelease(low16(m_agcRelease));
    r.SetReservedB(low8(m_reservedB));
    r.SetReservedC(low8(m_reservedC));
    r.SetAgcOn(low8(m_agcOn));
    r.SetReservedD(low8(m_reservedD));
    for (int j = 0; j < kEqBandCount; ++j) m_eq.PackBand(&r.Band(j), j);
    m_eq.PackCrossover(&r.Crossover());
}

void CDSPAudioInData::UnpackBlock(const DspImage& image, int keepGain) {
    LinkLockGuard lock;
    const InputChannelRecord& r = image.Input(m_channel);
    if (!keepGain) m_gain = r.GetGain();
    m_mute = r.GetMute();
    m_polarity = r.GetPolarity();
    m_delay = r.GetDelay();
    m_delayOn = r.GetDelayOn();
    m_gateThreshold = r.GetGateThreshold();
    m_gateOn = r.GetGateOn();
    m_reservedA = r.GetReservedA();
    m_agcThreshold = r.GetAgcThreshold();
    m_agcTarget = r.GetAgcTarget();
    m_agcRatio = r.GetAgcRatio();
    m_agcAttack = r.GetAgcAttack();
    m_agcRelease = r.GetAgcRelease();
    m_reservedB = r.GetReservedB();
    m_reservedC = r.GetReservedC();
    m_agcOn = r.GetAgcOn();
    m_reservedD = r.GetReservedD();
    for (int j = 0; j < kEqBandCount; ++j) m_eq.UnpackBand(&r.Band(j), j);
    m_eq.UnpackCrossover(&r.Crossover());
}
