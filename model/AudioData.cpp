/*
 * Turns pending camera-window requests into frames ready to send, at most one per call of
 * NextSendData. The raise methods store the values and set a flag; NextSendData then looks at
 * pads, presets, microphone records, VISCA extras and DSP data in that order, and lowers what it
 * has served. Camera commands are built in cameraFrame and device blocks in deviceFrame, which
 * both return a CSendData holding a new buffer, its length and its type. Pan and tilt speeds are
 * shared by both cameras and read at build time, whereas an owed preset save keeps its own
 * protocol, address and number.
 */
#include "model/AudioData.h"

#include <algorithm>
#include <cstring>

#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"
#include "model/CameraSelection.h"
#include "model/DSPAudioData.h"
#include "model/MicTables.h"

namespace {

constexpr int kPadGroupSize = 13;

// A pad group's flags in declaration order (camera A's; camera B's follow at +13), and the
// command each one sends.
constexpr PtzCommand kPadCommands[kPadGroupSize] = {
    PtzCommand::Up,        PtzCommand::Down,     PtzCommand::Left,     PtzCommand::Right,
    PtzCommand::Stop,      PtzCommand::UpLeft,   PtzCommand::UpRight,  PtzCommand::DownLeft,
    PtzCommand::DownRight, PtzCommand::ZoomTele, PtzCommand::ZoomWide, PtzCommand::FocusFar,
    PtzCommand::FocusNear,
};

// A flag minus this base is its index in kPadCommands: base + 4 is the camera's Stop. The
// enumeration and the table must therefore keep the same order.
constexpr int padBase(int camera) {
    return camera == kCameraB ? static_cast<int>(CameraRequest::UpB)
                              : static_cast<int>(CameraRequest::UpA);
}

// Only the range from UpB up to, but not including, PresetSetA counts as camera B; anything
// outside it yields camera A, so ask this about pad flags only.
int cameraOf(CameraRequest r) {
    return static_cast<int>(r) >= static_cast<int>(CameraRequest::UpB) &&
                   static_cast<int>(r) < static_cast<int>(CameraRequest::PresetSetA)
               ? kCameraB
               : kCameraA;
}

int sendTypeOf(int protocol) {
    switch (protocol) {
        case PTZ_PELCO_P:
            return ST_PELCOP;
        case PTZ_PELCO_D:
            return ST_PELCOD;
        default:
            return ST_VISCA;
    }
}

// The link type is loaded once, so the range test and the result use the same value even if it
// changes in between. A type outside LINK_USB to LINK_TCP is framed as LINK_USB.
BYTE frameLinkByte() {
    const int link = CameraLinkType.load();
    return link >= LINK_USB && link <= LINK_TCP ? static_cast<BYTE>(link)
                                                : static_cast<BYTE>(LINK_USB);
}

}  // namespace

void CAudioData::InitMicConfigTable() {
    SetMicConfigDefaults();
}

// A non-zero value raises the flags instead of clearing them. They are stamped in enumeration
// order, so each pad group is then served in that order.
void CAudioData::ClearRequests(int value) {
    for (int i = 0; i < static_cast<int>(CameraRequest::Count); ++i) {
        const auto r = static_cast<CameraRequest>(i);
        // A preset request is one press of a save button or one test: it must still go out.
        if (r == CameraRequest::PresetSetA || r == CameraRequest::PresetRecallA ||
            r == CameraRequest::PresetSetB || r == CameraRequest::PresetRecallB)
            continue;
        SetRequest(r, value);
    }
    m_motion = {kPanTiltMotion, kPanTiltMotion};
    m_stopMotions = {0, 0};
    if (m_pDSPAudioData) m_pDSPAudioData->SetAllDirty(value);
}

void CAudioData::ReloadMicsFromTable() {
    for (int i = 0; i < kMicCount; ++i) m_micRoute.GetAt(i)->LoadFromTable(MicPayloadTable.data());
}

void CAudioData::ResetPresetTables() {
    ResetMicPayloadTable();
}

int CAudioData::GetRequest(CameraRequest r) const {
    return validRequest(r) ? m_requests[static_cast<int>(r)] : 0;
}

// Writing 0 to a preset-set flag also drops that camera's owed saves, so no save outlives its
// flag. Raising a flag that is already up renews its stamp and moves it behind the others of its
// pad group.
void CAudioData::SetRequest(CameraRequest r, int value) {
    if (!validRequest(r)) return;
    if (value == 0 && r == CameraRequest::PresetSetA) m_owedSets[kCameraA].clear();
    if (value == 0 && r == CameraRequest::PresetSetB) m_owedSets[kCameraB].clear();
    m_requests[static_cast<int>(r)] = value;
    if (value != 0) m_raised[static_cast<int>(r)] = ++m_raiseStamp;
}

// Replaces the motion noted before; raiseStop later moves this one into the mask of stops owed.
void CAudioData::noteMotion(int camera, int bits) {
    m_motion[cameraIndex(camera)] = bits;
    ActivePtzProtocol = cameraProtocol(camera);
}

void CAudioData::raiseMove(CameraRequest r, BYTE pan, BYTE tilt) {
    m_panSpeed = pan;
    m_tiltSpeed = tilt;
    noteMotion(cameraOf(r), kPanTiltMotion);
    SetRequest(r, 1);
}

// Adds to the mask instead of replacing it, because an earlier stop may still be waiting: a zoom
// stop followed by a focus stop leaves both bits set.
void CAudioData::raiseStop(int camera, BYTE pan, BYTE tilt) {
    const int c = cameraIndex(camera);
    m_panSpeed = pan;
    m_tiltSpeed = tilt;
    // The stop ends what the last press started; the next stop (a centre press) pan-tilt.
    m_stopMotions[c] |= m_motion[c];
    m_motion[c] = kPanTiltMotion;
    ActivePtzProtocol = cameraProtocol(c);
    SetRequest(c == kCameraB ? CameraRequest::StopB : CameraRequest::StopA, 1);
}

void CAudioData::raiseLens(CameraRequest r, int v) {
    // Only a raise notes a motion. Withdrawing a flag with 0 leaves the noted motion alone, so the
    // next stop still knows what it has to end.
    if (v != 0) {
        const bool zoom = r == CameraRequest::ZoomTeleA || r == CameraRequest::ZoomWideA ||
                          r == CameraRequest::ZoomTeleB || r == CameraRequest::ZoomWideB;
        noteMotion(cameraOf(r), zoom ? kZoomMotion : kFocusMotion);
    }
    SetRequest(r, v);
}

// Keeps the newest value only: two raises before the request is served leave one flag and the
// second value.
void CAudioData::raiseValue(BYTE& slot, BYTE value, CameraRequest r) {
    slot = value;
    SetRequest(r, 1);
}

// Records protocol, address and number at the press, so a later change of the camera's settings
// does not alter a save still waiting. Saving presets 1, 2 and 1 again before any is served leaves
// two entries, 1 and then 2.
void CAudioData::raisePresetSet(int camera, BYTE preset) {
    const int c = cameraIndex(camera);
    m_preset[c] = preset;
    const OwedPresetSet owed{cameraProtocol(c), m_address[c], preset};
    std::vector<OwedPresetSet>& list = m_owedSets[c];
    // The same save raised twice before it is served is one frame.
    if (std::find(list.begin(), list.end(), owed) == list.end()) list.push_back(owed);
    SetRequest(c == kCameraB ? CameraRequest::PresetSetB : CameraRequest::PresetSetA, 1);
}

std::unique_ptr<CSendData> CAudioData::servePresetSet(int camera) {
    const int c = cameraIndex(camera);
    const CameraRequest flag =
        c == kCameraB ? CameraRequest::PresetSetB : CameraRequest::PresetSetA;
    std::vector<OwedPresetSet>& list = m_owedSets[c];
    if (list.empty()) {
        // Raised by its flag alone: the camera as it is now.
        SetRequest(flag, 0);
        return MakePresetSetFrame(c, frameAddress(c));
    }
    const OwedPresetSet owed = list.front();
    list.erase(list.begin());
    // Lowered only when nothing more is owed: with presets 1 and 2 waiting, the first call sends 1
    // and leaves the flag up, and the second sends 2 and lowers it.
    if (list.empty()) m_requests[static_cast<int>(flag)] = 0;
    return cameraFrame(owed.protocol, PtzCommand::PresetSet,
                       frameAddressOf(owed.protocol, owed.address), owed.preset);
}

int CAudioData::cameraProtocol(int camera) const {
    return cameraIndex(camera) == kCameraB ? CurrentMicSelection.cameraB_protocol
                                           : CurrentMicSelection.cameraA_protocol;
}

// Pelco-P counts addresses from 0 on the wire, so address 1 goes out as 0. The subtraction wraps
// in a BYTE: address 0 would become 255.
BYTE CAudioData::frameAddressOf(int protocol, BYTE address) {
    return protocol == PTZ_PELCO_P ? static_cast<BYTE>(address - 1) : address;
}

BYTE CAudioData::frameAddress(int camera) const {
    return frameAddressOf(cameraProtocol(camera), m_address[cameraIndex(camera)]);
}

// Picks the raised flag with the lowest stamp, which is the oldest press. A Left stamped 7 is
// served before a Stop stamped 8, so the stop does not overtake the move it ends. Count means that
// no pad flag is up.
CameraRequest CAudioData::firstPadRequest(int camera) const {
    const int base = padBase(camera);
    int best = -1;
    for (int i = base; i < base + kPadGroupSize; ++i) {
        if (m_requests[i] == 0) continue;
        if (best < 0 || m_raised[i] < m_raised[best]) best = i;
    }
    return best < 0 ? CameraRequest::Count : static_cast<CameraRequest>(best);
}

std::unique_ptr<CSendData> CAudioData::servePad(int camera, CameraRequest r) {
    const int c = cameraIndex(camera);
    const int protocol = cameraProtocol(c);
    const BYTE address = frameAddress(c);
    const PtzCommand command = kPadCommands[static_cast<int>(r) - padBase(c)];
    if (command != PtzCommand::Stop) {
        SetRequest(r, 0);
        return cameraFrame(protocol, command, address, 0);
    }
    // VISCA stops pan-tilt, zoom and focus one command each; a stop owed for several goes out
    // once per motion, zoom and focus first. Pelco's one stop ends them all.
    int& owed = m_stopMotions[c];
    PtzCommand which = PtzCommand::Stop;
    // The plain Stop settles all three motions. On VISCA it is reached only when no zoom or focus
    // bit is left, so no lens stop is lost by clearing them.
    int done = kPanTiltMotion | kZoomMotion | kFocusMotion;
    if (protocol == PTZ_VISCA) {
        if (owed & kZoomMotion) {
            which = PtzCommand::ZoomStop;
            done = kZoomMotion;
        } else if (owed & kFocusMotion) {
            which = PtzCommand::FocusStop;
            done = kFocusMotion;
        }
    }
    // With zoom and pan-tilt owed on VISCA, the first call sends ZoomStop and keeps the pan-tilt
    // bit, so the flag stays up; the next sends Stop and lowers it. The stamp is unchanged, which
    // keeps the rest of the stop ahead of later presses.
    owed &= ~done;
    if (owed == 0) m_requests[static_cast<int>(r)] = 0;
    return MakeStopFrame(protocol, address, which);
}

std::unique_ptr<CSendData> CAudioData::NextSendData() {
    // Stamps order requests within one camera only: a pad request of camera A goes before one of
    // camera B, even when B's was raised first.
    for (int camera : {kCameraA, kCameraB}) {
        const CameraRequest r = firstPadRequest(camera);
        if (r != CameraRequest::Count) return servePad(camera, r);
    }

    struct PresetRequest {
        CameraRequest flag;
        int camera;
        bool set;
    };
    for (const PresetRequest& p : {PresetRequest{CameraRequest::PresetSetA, kCameraA, true},
                                   PresetRequest{CameraRequest::PresetRecallA, kCameraA, false},
                                   PresetRequest{CameraRequest::PresetSetB, kCameraB, true},
                                   PresetRequest{CameraRequest::PresetRecallB, kCameraB, false}}) {
        if (GetRequest(p.flag) == 0) continue;
        // servePresetSet handles its own flag, since several saves may be owed; a recall is a
        // single frame, so its flag drops here.
        if (p.set) return servePresetSet(p.camera);
        SetRequest(p.flag, 0);
        return MakePresetRecallFrame(p.camera, frameAddress(p.camera));
    }

    // The scan restarts at the first record on each call, so marked records go out one per call,
    // lowest index first.
    for (int i = 0; i < kMicCount; ++i) {
        CMICData* mic = m_micRoute.GetAt(i);
        if (mic->IsSendRequested() == 0) continue;
        mic->SetSendRequested(0);
        return MakeMicDataFrame(mic);
    }

    struct ExtraRequest {
        CameraRequest flag;
        int camera;
        bool extra;
    };
    for (const ExtraRequest& e : {ExtraRequest{CameraRequest::ViscaExtraA, kCameraA, true},
                                  ExtraRequest{CameraRequest::ViscaExtraB, kCameraB, true},
                                  ExtraRequest{CameraRequest::PanTiltResetA, kCameraA, false},
                                  ExtraRequest{CameraRequest::PanTiltResetB, kCameraB, false}}) {
        if (GetRequest(e.flag) == 0) continue;
        SetRequest(e.flag, 0);
        return e.extra ? MakeViscaExtraFrame(e.camera) : MakePanTiltResetFrame(e.camera);
    }

    // Without a DSP model the search ends here; with one, the system frame is tried only when
    // there is no channel frame.
    if (!m_pDSPAudioData) return nullptr;
    if (auto frame = m_pDSPAudioData->BuildChannelFrame()) return frame;
    return m_pDSPAudioData->BuildSystemFrame();
}

std::unique_ptr<CSendData> CAudioData::cameraFrame(int protocol, PtzCommand c, BYTE address,
                                                   BYTE value) {
    PtzArgs args;
    args.address = address;
    args.pan = m_panSpeed;
    args.tilt = m_tiltSpeed;
    args.value = value;
    const std::vector<BYTE> bytes = BuildPtzFrame(protocol, c, args);
    // Null when BuildPtzFrame has no bytes for the command. The serving methods have taken the
    // request back by then, so it is not tried again.
    if (bytes.empty()) return nullptr;
    auto data = std::make_unique<CSendData>();
    BYTE* buffer = new BYTE[bytes.size()];
    std::memcpy(buffer, bytes.data(), bytes.size());
    data->SetData(buffer);
    data->SetLength(static_cast<int>(bytes.size()));
    data->SetType(sendTypeOf(protocol));
    data->SetFlag(0);
    return data;
}

// Accepts the eight directions only; stop, lens and preset commands yield null.
std::unique_ptr<CSendData> CAudioData::MakeMoveFrame(int protocol, PtzCommand direction,
                                                     BYTE address) {
    switch (direction) {
        case PtzCommand::Up:
        case PtzCommand::Down:
        case PtzCommand::Left:
        case PtzCommand::Right:
        case PtzCommand::UpLeft:
        case PtzCommand::UpRight:
        case PtzCommand::DownLeft:
        case PtzCommand::DownRight:
            return cameraFrame(protocol, direction, address, 0);
        default:
            return nullptr;
    }
}

std::unique_ptr<CSendData> CAudioData::MakeStopFrame(int protocol, BYTE address, PtzCommand which) {
    // Whatever is not one of the two lens stops becomes the plain Stop, so this method cannot
    // start a movement.
    if (which != PtzCommand::ZoomStop && which != PtzCommand::FocusStop) which = PtzCommand::Stop;
    return cameraFrame(protocol, which, address, 0);
}

std::unique_ptr<CSendData> CAudioData::MakeZoomFrame(int protocol, bool tele, BYTE address) {
    return cameraFrame(protocol, tele ? PtzCommand::ZoomTele : PtzCommand::ZoomWide, address, 0);
}

std::unique_ptr<CSendData> CAudioData::MakeFocusFrame(int protocol, bool far, BYTE address) {
    return cameraFrame(protocol, far ? PtzCommand::FocusFar : PtzCommand::FocusNear, address, 0);
}

std::unique_ptr<CSendData> CAudioData::MakePresetSetFrame(int camera, BYTE address) {
    return cameraFrame(cameraProtocol(camera), PtzCommand::PresetSet, address,
                       m_preset[cameraIndex(camera)]);
}

std::unique_ptr<CSendData> CAudioData::MakePresetRecallFrame(int camera, BYTE address) {
    return cameraFrame(cameraProtocol(camera), PtzCommand::PresetRecall, address,
                       m_preset[cameraIndex(camera)]);
}

// Built as VISCA whatever protocol the camera is set to, which is why the address is taken as
// stored and not through frameAddress with its Pelco-P shift.
std::unique_ptr<CSendData> CAudioData::MakeViscaExtraFrame(int camera) {
    const int c = cameraIndex(camera);
    return cameraFrame(PTZ_VISCA, PtzCommand::ViscaExtra, m_address[c], m_extra[c]);
}

std::unique_ptr<CSendData> CAudioData::MakePanTiltResetFrame(int camera) {
    return cameraFrame(PTZ_VISCA, PtzCommand::PanTiltReset, m_address[cameraIndex(camera)], 0);
}

std::unique_ptr<CSendData> CAudioData::deviceFrame(BYTE dataClass, BYTE block, BYTE sub, BYTE group,
                                                   const BYTE* payload, int length) {
    // FRAME_OVERHEAD covers everything around the payload, the header in front as well as the
    // checksum and end byte behind it.
    const int total = length + FRAME_OVERHEAD;
    BYTE* buffer = new BYTE[static_cast<size_t>(total)];
    FrameHeader h;
    h.command = CMD_WRITE;
    h.link = frameLinkByte();
    h.device = m_deviceByte;
    h.index = m_indexWord;
    h.dataClass = dataClass;
    h.block = block;
    h.sub = sub;
    h.group = group;
    h.length = static_cast<WORD>(length);
    WriteFrameHeader(buffer, h);
    std::memcpy(buffer + FO_PAYLOAD, payload, static_cast<size_t>(length));
    // Computed from the buffer, so header and payload must already be in place. It takes the last
    // byte but one, just before FRAME_END.
    buffer[total - 2] = DeviceFrameXor(buffer, total);
    buffer[total - 1] = FRAME_END;
    auto data = std::make_unique<CSendData>();
    data->SetData(buffer);
    data->SetLength(total);
    data->SetType(ST_DIRECTSEND);
    data->SetFlag(0);
    return data;
}

std::unique_ptr<CSendData> CAudioData::MakeMicDataFrame(const CMICData* record) {
    if (!record) return nullptr;
    const WORD id = record->GetMicId();
    // The position in the array is the position in the frame, so entries must not be reordered.
    // The id goes low byte first: 0x0123 becomes 0x23, 0x01.
    const BYTE payload[14] = {
        static_cast<BYTE>(id & 0xFF), static_cast<BYTE>(id >> 8), record->GetCameraAId(),
        record->GetCameraAProtocol(), record->GetCameraAPreset(), record->GetCameraBId(),
        record->GetCameraBProtocol(), record->GetCameraBPreset(), record->GetVideoOutput(0),
        record->GetVideoOutput(1),    record->GetVideoOutput(2),  record->GetVideoOutput(3),
        record->GetLinkedInput(),     record->GetExtraByte(),
    };
    return deviceFrame(DC_WRITE_GROUP, 12, 0, 0, payload, sizeof payload);
}

std::unique_ptr<CSendData> CAudioData::MakeTableFrame(int n) {
    // Programs count from 1 and kCameraProgramCount itself is accepted, so the name table needs an
    // entry at that index.
    if (n < 1 || n > kCameraProgramCount) return nullptr;
    return deviceFrame(DC_WRITE_GROUP, 0xD0, 4, 0, CameraProgramNames[n].data(),
                       kCameraProgramNameWidth);
}

// The microphone's index travels in the header's group byte and value in its sub byte; the payload
// is one byte per column of the record, in column order.
std::unique_ptr<CSendData> CAudioData::MakeMicParamFrame(BYTE value, int m) {
    if (m < 0 || m >= kMicCount) return nullptr;
    const MicConfigRecord& rec = MicConfigTable[m];
    BYTE payload[MC_COLUMN_COUNT];
    for (int c = 0; c < MC_COLUMN_COUNT; ++c) payload[c] = static_cast<BYTE>(rec.GetColumn(c));
    return deviceFrame(DC_SYSTEM, 12, value, static_cast<BYTE>(m), payload, sizeof payload);
}

// Takes the length of the whole frame and passes on that of the payload: a frame with 14 payload
// bytes comes in as 14 + FRAME_OVERHEAD and is checked as 14.
BYTE DeviceFrameXor(const BYTE* frame, int length) {
    return DeviceFrameChecksum(frame, length - FRAME_OVERHEAD);
}
