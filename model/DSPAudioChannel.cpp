/*
 * Implements the parameters, filter bank and curve that input and output channels share. A setter
 * changes the model member, raises its changed flag and writes the live record under one LinkLock
 * hold, so a thread that takes the lock finds both updated or neither. packShared and unpackShared
 * move the shared set between the model and a given image; the channel classes call them first and
 * then handle their own fields. Locked methods call one another, so LinkLock has to be re-entrant.
 */
#include "model/DSPAudioChannel.h"

#include <cassert>

#include "frame/LinkGlobals.h"
#include "model/DSPAudioInData.h"
#include "model/DSPAudioOutData.h"

template <class Record, int N>
Record& CDSPAudioChannel<Record, N>::recordOf(DspImage& image, int channel) {
    // Chosen at compile time: the other branch is discarded, as it must be, because its return
    // type would not match Record.
    if constexpr (std::is_same_v<Record, InputChannelRecord>)
        return image.Input(channel);
    else
        return image.Output(channel);
}

template <class Record, int N>
const Record& CDSPAudioChannel<Record, N>::recordOf(const DspImage& image, int channel) {
    if constexpr (std::is_same_v<Record, InputChannelRecord>)
        return image.Input(channel);
    else
        return image.Output(channel);
}

template <class Record, int N>
Record& CDSPAudioChannel<Record, N>::liveRecord() const {
    // The channel index picks the record, so a setter called before SetChannelIndex writes to
    // record 0, the index's initial value.
    return recordOf(DspDeviceImage, m_channel);
}

template <class Record, int N>
void CDSPAudioChannel<Record, N>::store(int& member, int param, int v) {
    // Takes no lock itself; the setters that call it already hold LinkLock. The flag goes up even
    // when the value is unchanged.
    member = v;
    m_changed[param] = 1;
}

template <class Record, int N>
int CDSPAudioChannel<Record, N>::GetGain() const {
    LinkLockGuard lock;
    return m_gain;
}
template <class Record, int N>
int CDSPAudioChannel<Record, N>::GetMute() const {
    LinkLockGuard lock;
    return m_mute;
}
template <class Record, int N>
int CDSPAudioChannel<Record, N>::GetPolarity() const {
    LinkLockGuard lock;
    return m_polarity;
}
template <class Record, int N>
int CDSPAudioChannel<Record, N>::GetDelay() const {
    LinkLockGuard lock;
    return m_delay;
}
template <class Record, int N>
int CDSPAudioChannel<Record, N>::GetDelayOn() const {
    LinkLockGuard lock;
    return m_delayOn;
}

template <class Record, int N>
void CDSPAudioChannel<Record, N>::SetGain(int v) {
    LinkLockGuard lock;
    // The model keeps the full int while the record gets the low 16 bits: 70000 stays 70000 in
    // m_gain but is written as 4464.
    store(m_gain, kGainParam, v);
    liveRecord().SetGain(low16(v));
}
template <class Record, int N>
void CDSPAudioChannel<Record, N>::SetMute(int v) {
    LinkLockGuard lock;
    store(m_mute, kMuteParam, v);
    liveRecord().SetMute(low8(v));
}
template <class Record, int N>
void CDSPAudioChannel<Record, N>::SetPolarity(int v) {
    LinkLockGuard lock;
    store(m_polarity, kPolarityParam, v);
    liveRecord().SetPolarity(low8(v));
}
template <class Record, int N>
void CDSPAudioChannel<Record, N>::SetDelay(int v) {
    LinkLockGuard lock;
    store(m_delay, kDelayParam, v);
    liveRecord().SetDelay(low16(v));
}
template <class Record, int N>
void CDSPAudioChannel<Record, N>::SetDelayOn(int v) {
    LinkLockGuard lock;
    store(m_delayOn, kDelayOnParam, v);
    liveRecord().SetDelayOn(low8(v));
}

template <class Record, int N>
int CDSPAudioChannel<Record, N>::GetChanged(int param) const {
    // The array's size is fixed, so the range can be checked before the lock is taken.
    if (param < 0 || param >= static_cast<int>(m_changed.size())) return 0;
    LinkLockGuard lock;
    return m_changed[param];
}

template <class Record, int N>
void CDSPAudioChannel<Record, N>::SetAllDirty(int flag) {
    LinkLockGuard lock;
    m_changed.fill(flag);
    for (int i = 0; i < m_eq.GetSize(); ++i) m_eq.GetAt(i)->SetChanged(flag);
}

template <class Record, int N>
int CDSPAudioChannel<Record, N>::GetFilterCount() const {
    return m_eq.GetSize();
}

template <class Record, int N>
CFilter* CDSPAudioChannel<Record, N>::GetFilter(int i) {
    return (i >= 0 && i < m_eq.GetSize()) ? m_eq.GetAt(i) : nullptr;
}

template <class Record, int N>
CFilter* CDSPAudioChannel<Record, N>::GetHighPass() {
    CFilter* f = m_eq.GetHighPass();
    assert(f && f->GetType() == CFilter::HighPass);
    return f;
}

template <class Record, int N>
CFilter* CDSPAudioChannel<Record, N>::GetLowPass() {
    CFilter* f = m_eq.GetLowPass();
    assert(f && f->GetType() == CFilter::LowPass);
    return f;
}

template <class Record, int N>
void CDSPAudioChannel<Record, N>::SetPlotRect(const CRect& rc) {
    LinkLockGuard lock;
    m_plotHeight = rc.Height();
    m_plotWidth = rc.Width();
    // The curve is laid out for the new size and the bank is told of it before UpdateCurve, since
    // the sum uses both.
    LayOutChannelCurve(m_curve, m_plotWidth, m_plotHeight);
    m_eq.SetPlotRect(rc);
    UpdateCurve();
}

template <class Record, int N>
void CDSPAudioChannel<Record, N>::UpdateCurve() {
    LinkLockGuard lock;
    m_zeroDbLine = SumChannelCurve(m_curve, m_eq, m_plotHeight);
}

template <class Record, int N>
Record& CDSPAudioChannel<Record, N>::packShared(DspImage& image) const {
    Record& r = recordOf(image, m_channel);
    r.SetGain(low16(m_gain));
    r.SetMute(low8(m_mute));
    r.SetPolarity(low8(m_polarity));
    r.SetDelay(low16(m_delay));
    r.SetDelayOn(low8(m_delayOn));
    for (int j = 0; j < kEqBandCount; ++j) m_eq.PackBand(&r.Band(j), j);
    m_eq.PackCrossover(&r.Crossover());
    return r;
}

template <class Record, int N>
const Record& CDSPAudioChannel<Record, N>::unpackShared(const DspImage& image, bool keepGain) {
    const Record& r = recordOf(image, m_channel);
    // With keepGain set, m_gain may differ from the record until the next pack or SetGain writes
    // it back.
    if (!keepGain) m_gain = r.GetGain();
    m_mute = r.GetMute();
    m_polarity = r.GetPolarity();
    m_delay = r.GetDelay();
    m_delayOn = r.GetDelayOn();
    for (int j = 0; j < kEqBandCount; ++j) m_eq.UnpackBand(&r.Band(j), j);
    m_eq.UnpackCrossover(&r.Crossover());
    return r;
}

// The member bodies are visible only here, so other files link against these two instantiations;
// another record type or flag count needs its own line, placed after the definitions.
template class CDSPAudioChannel<InputChannelRecord, kDspInputOwnParamCount>;
template class CDSPAudioChannel<OutputChannelRecord, kDspOutputOwnParamCount>;
