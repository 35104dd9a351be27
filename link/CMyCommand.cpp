#include "link/CMyCommand.h"

#include <algorithm>
#include <cstring>

#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"
#include "link/ConferenceGlobals.h"
#include "link/DspSnapshots.h"
#include "link/LinkMessages.h"
#include "model/DSPAudioData.h"
#include "model/Globals.h"
#include "model/MeetingBlock.h"
#include "model/ProgramStore.h"
#include "platform/sys/PostCore.h"

std::atomic<CMyCommand*> g_pMyCommand{nullptr};

namespace {

// The receive position is one byte and a completed frame parks it at L + 20.
constexpr int kMaxAssembledPayload = 0xFF - FRAME_OVERHEAD;

// Offset in the meeting block where a class 2 meeting reply starts; -1 for other blocks.
int meetingOffsetOf(int block) {
    switch (block) {
        case 20:
            return 78;
        case 21:
            return 88;
        case 22:
            return 0;
        case 23:
            return 98;
        case 24:
            return 106;
        case 26:
            return 114;
        default:
            return -1;
    }
}

int channelRecordSize(int block) {
    if (block >= 0 && block < kDspInputCount) return static_cast<int>(InputChannelRecord::kSize);
    if (block >= kDspInputCount && block < kDspInputCount + kDspOutputCount)
        return static_cast<int>(OutputChannelRecord::kSize);
    return 0;
}

WORD indexOf(const LinkFrameRecord& r) {
    return static_cast<WORD>(r[FO_INDEX] | (r[FO_INDEX + 1] << 8));
}

// Whether the completed reply rx answers the frame tx that is out on link: the same index (and
// over USB the same byte 6), and a data reply names the class and block it was asked for. By
// index alone a late reply to an earlier frame (most frames carry index 0) would be taken for
// this one's: block 0's for the identity, block 24's, which loads the state, for a status.
bool answers(const LinkFrameRecord& rx, const LinkFrameRecord& tx, int link) {
    if (indexOf(rx) != indexOf(tx)) return false;
    if (link == LINK_USB && rx[FO_RESERVED] != tx[FO_RESERVED]) return false;
    if (rx[FO_COMMAND] == REPLY_DATA &&
        (rx[FO_CLASS] != tx[FO_CLASS] || rx[FO_BLOCK] != tx[FO_BLOCK]))
        return false;
    return true;
}

void post(UINT msg, WPARAM wParam, LPARAM lParam) {
    PostMessage(g_hMeetMainWnd.load(), msg, wParam, lParam);
}

// Version check of the identity bytes, searched and parsed within the 11 bytes only.
int versionResult(const BYTE* id) {
    static const char kFamily[] = "KVR-DV";
    const int familyLength = static_cast<int>(sizeof kFamily) - 1;
    bool family = false;
    for (int i = 0; i + familyLength <= kDeviceIdentitySize && !family; ++i)
        family = std::memcmp(id + i, kFamily, familyLength) == 0;
    if (!family) return VERSION_FOREIGN_DEVICE;

    // Decimal text from byte 6, read as an integer the way the device's software reads it.
    int i = 6;
    while (i < kDeviceIdentitySize && id[i] == ' ') ++i;
    bool negative = false;
    if (i < kDeviceIdentitySize && (id[i] == '+' || id[i] == '-')) negative = id[i++] == '-';
    long number = 0;
    for (; i < kDeviceIdentitySize && id[i] >= '0' && id[i] <= '9'; ++i)
        number = number * 10 + (id[i] - '0');
    if (negative) number = -number;
    if (number < 1) return VERSION_DEVICE_OLDER;
    if (number > 1) return VERSION_SOFTWARE_OLDER;
    return VERSION_ACCEPTED;
}

}  // namespace

int MaxReplyPayload(BYTE command, BYTE dataClass, BYTE block) {
    if (command != REPLY_DATA) return kMaxAssembledPayload;
    switch (dataClass) {
        case DC_LIVE_BLOCK: {
            if (const int size = channelRecordSize(block)) return size;
            const int offset = meetingOffsetOf(block);
            return offset >= 0 ? kMeetingBlockSize - offset : kMaxAssembledPayload;
        }
        case DC_PROGRAM_BLOCK: {
            const int size = channelRecordSize(block);
            return size ? size : kMaxAssembledPayload;
        }
        case DC_SYSTEM:
            switch (block) {
                case 1:
                    return kDeviceIdentitySize;
                case 7:
                    return kProgramNameSize;
                case 8:
                    return kProgramInfoSize;
                case 13:
                    return kDeviceStatusSize;
                default:
                    return kMaxAssembledPayload;
            }
        default:
            return kMaxAssembledPayload;
    }
}

CMyCommand::CMyCommand() {
    g_pMyCommand = this;
}

CMyCommand::~CMyCommand() {
    CMyCommand* self = this;
    g_pMyCommand.compare_exchange_strong(self, nullptr);
}

int CMyCommand::Add(std::unique_ptr<CSendDataDSP> frame) {
    LinkLockGuard lock;
    if (frame) m_queue.Add(std::move(frame));
    return m_queue.GetSize();
}

int CMyCommand::HasQueued() const {
    LinkLockGuard lock;
    return m_queue.IsEmpty() ? 0 : 1;
}

int CMyCommand::GetCount() const {
    LinkLockGuard lock;
    return m_queue.GetSize();
}

int CMyCommand::CopyHead(LinkFrameRecord& send) const {
    LinkLockGuard lock;
    const CSendDataDSP* head = m_queue.Head();
    if (!head) return 0;
    send = head->record;
    return 1;
}

void CMyCommand::PopHead() {
    LinkLockGuard lock;
    m_queue.PopHead();
    ++m_generation;
}

void CMyCommand::ClearAll() {
    LinkLockGuard lock;
    m_queue.RemoveAll();
    ClearLinkRecords(ConferenceLinkType, 1);
    ++m_generation;
}

void CMyCommand::ClearLinkRecords(int link, int alsoSend) {
    ::ClearLinkRecords(link, alsoSend);
}

int CMyCommand::OnReceive(int link, const BYTE* bytes, int count) {
    LinkFrameRecord* rx = ReceiveRecordFor(link);
    LinkFrameRecord* tx = SendRecordFor(link);
    if (!rx || !tx || !bytes || count <= 0) return 0;

    LinkLockGuard lock;
    LinkFrameRecord& r = *rx;
    bool complete = false;
    for (int i = 0; i < count && !complete; ++i) {
        const BYTE b = bytes[i];
        if (!r[LR_RX_SYNC]) {
            // Only 0x6A bytes count towards the start; anything else is skipped.
            if (b == FRAME_MAGIC_LEAD) {
                r[r[LR_RX_POS]] = b;
                if (++r[LR_RX_POS] >= 3) r[LR_RX_SYNC] = 1;
            }
            continue;
        }
        const int pos = r[LR_RX_POS];
        if (pos < FRAME_HEADER_SIZE) {
            r[pos] = b;
            r[LR_RX_POS] = static_cast<BYTE>(pos + 1);
            if (pos + 1 == FRAME_HEADER_SIZE &&
                r.payloadLength() > MaxReplyPayload(r[FO_COMMAND], r[FO_CLASS], r[FO_BLOCK])) {
                // The length cannot be right: drop the frame and look for the next start.
                r.zero();
            }
            continue;
        }
        const int length = r.payloadLength();
        if (pos >= length + FRAME_OVERHEAD) {
            // A completed frame that was refused: it keeps its bytes until it is cleared.
            return 0;
        }
        if (pos < length + FRAME_HEADER_SIZE) {
            r[pos] = b;
        } else if (pos == length + FRAME_HEADER_SIZE) {
            r[LR_CHECKSUM] = b;
        } else {
            r[LR_END] = b;
            complete = true;
        }
        r[LR_RX_POS] = static_cast<BYTE>(pos + 1);
    }
    if (!complete) return 0;

    // The reply must answer the frame in the link's send record.
    if (!answers(r, *tx, link)) {
        r[LR_RX_BAD] = 1;
        return 0;
    }
    if (!CheckReply(r)) return 0;
    if (!(*tx)[LR_IN_PLACE]) m_queue.PopHead();
    ClearLinkRecords(link, 1);
    return 1;
}

int CMyCommand::CheckReply(LinkFrameRecord& rx) {
    LinkLockGuard lock;
    if (rx[FO_LINK] != ConferenceLinkType) return 0;
    const int length = rx.payloadLength();
    const bool sealed = rx[LR_END] == FRAME_END && length <= kMaxAssembledPayload &&
                        DeviceFrameChecksum(rx.bytes, length) == rx[LR_CHECKSUM];
    if (!sealed) {
        rx[LR_RX_BAD] = 1;
        return 0;
    }
    switch (rx[FO_COMMAND]) {
        case REPLY_ACCEPTED:
        case REPLY_ACCEPTED_D:
            return 1;
        case REPLY_REFUSED:
            rx[LR_RX_BAD] = 1;
            return 0;
        case REPLY_DATA:
            break;
        default:
            return 0;
    }
    if (length > MaxReplyPayload(REPLY_DATA, rx[FO_CLASS], rx[FO_BLOCK])) {
        rx[LR_RX_BAD] = 1;
        return 0;
    }
    bool bad = false;
    switch (rx[FO_CLASS]) {
        case DC_LIVE_BLOCK:
            dispatchChannel(rx, bad);
            break;
        case DC_PROGRAM_BLOCK:
            dispatchProgram(rx, bad);
            break;
        case DC_SYSTEM:
            dispatchSystem(rx, bad);
            break;
        default:
            return 0;
    }
    if (bad) {
        rx[LR_RX_BAD] = 1;
        return 0;
    }
    return 1;
}

void CMyCommand::dispatchChannel(const LinkFrameRecord& rx, bool& bad) {
    const int block = rx[FO_BLOCK];
    const int length = rx.payloadLength();
    const BYTE* payload = rx.bytes + FO_PAYLOAD;
    const int link = rx[FO_LINK];

    if (const int size = channelRecordSize(block)) {
        if (length > size) {
            bad = true;
            return;
        }
        if (block < kDspInputCount) {
            std::memcpy(DspDeviceImageMirror.Input(block).data(), payload,
                        static_cast<size_t>(length));
            return;
        }
        std::memcpy(DspDeviceImageMirror.Output(block - kDspInputCount).data(), payload,
                    static_cast<size_t>(length));
        const LinkFrameRecord* tx = SendRecordFor(link);
        if ((link == LINK_USB || link == LINK_WIFI || link == LINK_TCP) && tx &&
            indexOf(*tx) != 0 && (*tx)[LR_LAST_OF_BATCH]) {
            SnapshotChannels(1);
            post(WM_MEET_DSP_REFRESH, static_cast<WPARAM>(link), static_cast<LPARAM>(indexOf(rx)));
        }
        return;
    }

    const int offset = meetingOffsetOf(block);
    if (offset < 0) return;  // not a block the PC reads
    if (offset + length > kMeetingBlockSize) {
        bad = true;
        return;
    }
    std::memcpy(MeetingBlockMirror.data() + offset, payload, static_cast<size_t>(length));
    if (block == 21 && length >= 2) {
        // Block 21 carries the playback level (block 20 does not): the mute follows it.
        PlaybackMuteFlag = MeetingBlockMirror.GetWord(mb::kPlaybackLevel) == 0 ? 1 : 0;
    } else if (block == 24) {
        // Block 24 is read last: the device's whole state is in.
        DspDeviceImage = DspDeviceImageMirror;
        if (g_pDSPAudioData) g_pDSPAudioData->UnpackImage(DspDeviceImage);
        MeetingBlock = MeetingBlockMirror;
        post(WM_MEET_PROGRAM_LOADED, 0, 0);
    }
}

void CMyCommand::dispatchProgram(const LinkFrameRecord& rx, bool& bad) {
    const int block = rx[FO_BLOCK];
    const int length = rx.payloadLength();
    const int size = channelRecordSize(block);
    if (!size) return;
    if (length > size) {
        bad = true;
        return;
    }
    const int program = indexOf(rx);
    // A program number outside 1..30 indexes nothing.
    StoreProgramBlock(program, block, rx.bytes + FO_PAYLOAD, length);
    if (block >= kDspInputCount) {
        const int link = rx[FO_LINK];
        const LinkFrameRecord* tx = SendRecordFor(link);
        if (tx && (*tx)[LR_LAST_OF_BATCH])
            post(WM_MEET_LIBRARY_READ, static_cast<WPARAM>(link), static_cast<LPARAM>(program));
    }
}

void CMyCommand::dispatchSystem(const LinkFrameRecord& rx, bool& bad) {
    const int length = rx.payloadLength();
    const BYTE* payload = rx.bytes + FO_PAYLOAD;
    const int limit = MaxReplyPayload(REPLY_DATA, DC_SYSTEM, rx[FO_BLOCK]);
    if (length > limit) {
        bad = true;
        return;
    }
    switch (rx[FO_BLOCK]) {
        case 1: {
            std::memset(DeviceIdentity, 0, sizeof DeviceIdentity);
            std::memcpy(DeviceIdentity, payload, static_cast<size_t>(length));
            CString series = SoftwareModelPrefix;
            const BYTE major = DeviceIdentity[6];
            if (major >= 0x20 && major < 0x7F) series += static_cast<char>(major);
            SetRequiredSoftwareSeries(series);
            post(WM_MEET_VERSION_CHECKED, static_cast<WPARAM>(versionResult(DeviceIdentity)), 0);
            break;
        }
        case 7:
            StoreProgramNameBytes(indexOf(rx), payload, length);
            break;
        case 8:
            StoreProgramInfo(payload, length);
            break;
        case 13:
            StoreDeviceStatus(payload, length);
            // Take the handshake before posting, so a status is never lost between the two.
            if (StatusHandshakeFlag.exchange(0) != 0) post(WM_MEET_DEVICE_STATUS, 0, 0);
            break;
        default:
            break;  // accepted, payload not used
    }
}
