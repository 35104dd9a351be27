/*
 * Adds the gate and AGC parameters to the shared channel behaviour. A setter updates member,
 * changed flag and live record through the base class, while PackBlock and UnpackBlock carry the
 * whole channel to or from an image, shared part first. LinkLock is held across each of these, so
 * a link thread that takes it cannot meet a half-written channel.
 */
#include "model/DSPAudioInData.h"

#include "frame/LinkGlobals.h"

CDSPAudioInData::CDSPAudioInData() : CDSPAudioChannel(kDefaultColor) {}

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

void CDSPAudioInData::SetGateThreshold(int v) {
    LinkLockGuard lock;
    // The channel's own flags follow the five shared ones, so this one has index 5 and
    // kAgcOnParam, the last, has index 12.
    store(m_gateThreshold, kGateThresholdParam, v);
    // Gate threshold is a byte field, unlike the 16-bit AGC threshold: a value of 300 stays 300 in
    // the model but reaches the record as 44.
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

void CDSPAudioInData::PackBlock(DspImage& image) const {
    LinkLockGuard lock;
    // The base class fills the shared fields and returns the same record, so the rest is written
    // without looking it up again.
    InputChannelRecord& r = packShared(image);
    r.SetGateThreshold(low8(m_gateThreshold));
    r.SetGateOn(low8(m_gateOn));
    // The reserved members have no setter. They are 0 until UnpackBlock reads them from an image,
    // and packing then writes those same values back.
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
}

void CDSPAudioInData::UnpackBlock(const DspImage& image, int keepGain) {
    LinkLockGuard lock;
    // The int flag becomes a bool here; it protects the gain alone, and the fields below are
    // replaced in either case.
    const InputChannelRecord& r = unpackShared(image, keepGain != 0);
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
}
