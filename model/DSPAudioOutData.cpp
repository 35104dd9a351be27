/*
 * Adds routing, crosspoint gains and the compressor to the shared channel behaviour. The two rows
 * are indexed by input, and their accessors reject a bad index before they touch an array or take
 * the lock. Setters keep member, changed flag and live record in step under LinkLock, and
 * PackBlock and UnpackBlock move the whole channel to or from an image, shared part first.
 */
#include "model/DSPAudioOutData.h"

#include "frame/LinkGlobals.h"

CDSPAudioOutData::CDSPAudioOutData() : CDSPAudioChannel(kDefaultColor) {}

int CDSPAudioOutData::GetRouteOn(int input) const {
    // A 0 for a bad input looks the same as a route that is off, so callers that need to tell them
    // apart must check the index themselves.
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

void CDSPAudioOutData::SetRouteOn(int input, int on) {
    if (!validInput(input)) return;
    LinkLockGuard lock;
    // Each input has its own flag: routes use indexes 5 to 12 and crosspoint gains 13 to 20, so
    // the gain of input 2 is flag 15.
    store(m_routeOn[input], kRouteOnParam + input, on);
    liveRecord().SetRouteOn(input, low8(on));
}

void CDSPAudioOutData::SetCrosspointGain(int input, int code) {
    if (!validInput(input)) return;
    LinkLockGuard lock;
    store(m_crosspointGain[input], kCrosspointGainParam + input, code);
    // The crosspoint gain is a byte in the record, so a code above 255 loses its high bits there:
    // 256 is written as 0.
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

void CDSPAudioOutData::PackBlock(DspImage& image) const {
    LinkLockGuard lock;
    // The shared fields are written first; the record that comes back takes the output's own
    // fields.
    OutputChannelRecord& r = packShared(image);
    for (int i = 0; i < kDspInputCount; ++i) {
        r.SetRouteOn(i, low8(m_routeOn[i]));
        r.SetCrosspointGain(i, low8(m_crosspointGain[i]));
    }
    r.SetCompThreshold(low16(m_compThreshold));
    r.SetCompRatio(low16(m_compRatio));
    r.SetCompAttack(low16(m_compAttack));
    r.SetCompRelease(low16(m_compRelease));
    r.SetCompOn(low8(m_compOn));
    // The reserved members have no setter: they are 0 until an unpack fills them, and a pack
    // writes back what was read.
    r.SetReservedE(low8(m_reservedE));
    r.SetReservedF(low8(m_reservedF));
    r.SetReservedG(low8(m_reservedG));
}

void CDSPAudioOutData::UnpackBlock(const DspImage& image) {
    LinkLockGuard lock;
    // An output has no option to keep its gain, so false lets the record's gain replace the
    // model's.
    const OutputChannelRecord& r = unpackShared(image, false);
    for (int i = 0; i < kDspInputCount; ++i) {
        // Values come back from the narrower record fields, so bits that a setter cut off are lost
        // from the model as well.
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
}
