/*
 * Answers request frames from a simulated device state and logs them. answer() collects the fault
 * rules that match a request, lets carryOut() read or change the state unless a fault prevents it,
 * then builds the reply frame and applies the remaining faults to it. Timing faults are only
 * described in the Reply; the transport has to carry them out. One mutex covers the state, the log
 * and the counters, so log order, sequence numbers and state changes agree. Waiting threads and
 * the observer are told after the lock is released.
 */
#include "sim/DeviceSim.h"

#include <algorithm>
#include <chrono>

#include "sim/FactoryState.h"

namespace devsim {

namespace {

constexpr std::size_t kReadPayload = 8;
constexpr std::size_t kGroupSize = 8;

// Meeting-block slices of the class 2 blocks: block, first byte, length (writes of class 1
// use the same slices, except block 22 whose groups are the head and the mode records).
struct MeetingSlice {
    int block;
    std::size_t first;
    std::size_t length;
};
// The slices cover the meeting block without gap or overlap: block 22 holds bytes 0 to 77, 20
// starts at 78, 21 at 88, 23 at 98, 24 at 106, and 26 runs from 114 to 141.
constexpr MeetingSlice kMeetingSlices[] = {
    {20, 78, 10}, {21, 88, 10}, {22, 0, 78}, {23, 98, 8}, {24, 106, 8}, {26, 114, 28},
};

const MeetingSlice* findSlice(int block) {
    for (const auto& s : kMeetingSlices)
        if (s.block == block) return &s;
    return nullptr;
}

// Programs are numbered from 1 and stored from 0, so callers subtract 1 after this test. Index 0
// is not a program; where it is accepted it means the live settings or the current name.
bool isProgramNumber(unsigned index) {
    return index >= 1 && index <= DeviceState::kPrograms;
}

template <std::size_t N>
void put(std::vector<std::uint8_t>& out, const std::array<std::uint8_t, N>& a) {
    out.assign(a.begin(), a.end());
}

// Live channel record `block` (0..7 inputs, 8..15 outputs) as a span.
std::span<std::uint8_t> channelRecord(std::array<DeviceState::InputRecord, 8>& in,
                                      std::array<DeviceState::OutputRecord, 8>& out, int block) {
    // A block outside 0 to 15 yields an empty span, which callers must test before they copy.
    if (block >= 0 && block < 8) return in[block];
    if (block >= 8 && block < 16) return out[block - 8];
    return {};
}

}  // namespace

const char* faultName(FaultKind kind) {
    switch (kind) {
        case FaultKind::Silence:
            return "silence";
        case FaultKind::Delay:
            return "delay";
        case FaultKind::Refuse:
            return "refuse";
        case FaultKind::BadChecksum:
            return "bad-checksum";
        case FaultKind::WrongIndex:
            return "wrong-index";
        case FaultKind::WrongLink:
            return "wrong-link";
        case FaultKind::SplitBytes:
            return "split-bytes";
        case FaultKind::LeadingNoise:
            return "leading-noise";
        case FaultKind::CloseConnection:
            return "close";
        case FaultKind::OversizedLength:
            return "oversized-length";
        case FaultKind::Babble:
            return "babble";
        case FaultKind::Hold:
            return "hold";
    }
    return "?";
}

// Needs m_mutex held by the caller. False means refused, and the checks come before the copies, so
// a refused request leaves the state as it was. On success a write leaves data empty and a read
// fills it, which is how answer() tells an acceptance from a data reply.
bool DeviceSim::carryOut(const SimFrame& q, std::vector<std::uint8_t>& data) {
    DeviceState& s = m_state;
    const auto& p = q.payload;
    const int block = q.block;

    if (q.command == kCmdWrite) {
        if (q.dataClass == 1) {
            std::span<std::uint8_t> dst;
            if (block < 8 && q.group < 14 && p.size() == kGroupSize) {
                // Group 13, the last one allowed for an input, covers bytes 104 to 111 of the
                // record.
                dst = std::span(s.inputs[block]).subspan(q.group * kGroupSize, kGroupSize);
            } else if (block >= 8 && block < 16 && q.group < 15 && p.size() == kGroupSize) {
                dst = std::span(s.outputs[block - 8]).subspan(q.group * kGroupSize, kGroupSize);
            } else if (block == 22 && q.group >= 1 && q.group <= 5 && p.size() == 14) {
                // Groups 1 to 5 are 14-byte records behind the 8-byte head: group 1 covers bytes 8
                // to 21, group 5 bytes 64 to 77.
                dst = std::span(s.meeting).subspan(8 + 14 * (q.group - 1), 14);
            } else if (block == 22 && q.group == 0 && p.size() == 8) {
                dst = std::span(s.meeting).first(8);
            } else if (const MeetingSlice* m = findSlice(block);
                       m && block != 22 && q.group == 0 && p.size() == m->length) {
                dst = std::span(s.meeting).subspan(m->first, m->length);
            } else {
                return false;
            }
            // Taken before the copy, because the write may cover this byte. Only a change between
            // zero and non-zero raises an event, so going from 1 to 2, or writing the same value
            // again, raises none.
            const std::uint8_t wasRecording = s.meeting[DeviceState::kRecordingByte];
            std::copy(p.begin(), p.end(), dst.begin());
            // The recorder follows the PC's record byte and says so in the next status, as
            // the player's record button waits for it.
            const std::uint8_t recording = s.meeting[DeviceState::kRecordingByte];
            if ((wasRecording != 0) != (recording != 0))
                s.status.pulsePlayerEvents(recording ? StatusBlock::RecordingStarted
                                                     : StatusBlock::RecordingStopped);
            return true;
        }
        if (q.dataClass == 2) {
            auto rec = channelRecord(s.inputs, s.outputs, block);
            if (rec.empty() || p.size() != rec.size()) return false;
            // Checked before the live record is touched; index 0 is valid here and changes the
            // live settings alone.
            if (q.index > DeviceState::kPrograms) return false;
            std::copy(p.begin(), p.end(), rec.begin());
            // A live block sent with a program number stores the live settings as that program.
            if (q.index != 0) {
                auto& prog = s.programs[q.index - 1];
                auto slot = channelRecord(prog.inputs, prog.outputs, block);
                std::copy(p.begin(), p.end(), slot.begin());
            }
            return true;
        }
        if (q.dataClass == 3) {
            // Class 3 writes reach only the stored program; the live settings keep their values
            // until a recall.
            if (!isProgramNumber(q.index)) return false;
            auto& prog = s.programs[q.index - 1];
            auto rec = channelRecord(prog.inputs, prog.outputs, block);
            if (rec.empty() || p.size() != rec.size()) return false;
            std::copy(p.begin(), p.end(), rec.begin());
            return true;
        }
        if (q.dataClass == 4) {
            // Only the payload's size is checked, not its content. The program goes back to its
            // factory values while the live settings stay.
            if (block == 6 && isProgramNumber(q.index) && p.size() == kReadPayload) {
                s.programs[q.index - 1] = FactoryProgram();
                return true;
            }
            if (block == 7 && q.index <= DeviceState::kPrograms &&
                p.size() == DeviceState::kNameSize) {
                auto& name = q.index == 0 ? s.currentName : s.programs[q.index - 1].name;
                std::copy(p.begin(), p.end(), name.begin());
                return true;
            }
            if (block == 8 && p.size() == DeviceState::kProgramInfoSize) {
                // The record is stored even when no recall follows. With index 5 and p[1] equal to
                // 5, programs[4] is copied to the live inputs and outputs; with p[1] equal to 4
                // only the record changes. The current name is not part of the recall.
                std::copy(p.begin(), p.end(), s.programInfo.begin());
                // Recall: the record names the program it is sent for.
                if (isProgramNumber(q.index) && p[1] == q.index) {
                    const auto& prog = s.programs[q.index - 1];
                    s.inputs = prog.inputs;
                    s.outputs = prog.outputs;
                }
                return true;
            }
        }
        return false;
    }

    // A read also carries a payload of 8 bytes, whose content is not looked at; with another size
    // the request is refused.
    if (q.command == kCmdRead && p.size() == kReadPayload) {
        if (q.dataClass == 2) {
            auto rec = channelRecord(s.inputs, s.outputs, block);
            if (!rec.empty()) {
                data.assign(rec.begin(), rec.end());
                return true;
            }
            // Channel blocks end at 15 and meeting blocks start at 20, so the two lookups cannot
            // clash.
            if (const MeetingSlice* m = findSlice(block)) {
                data.assign(s.meeting.begin() + m->first, s.meeting.begin() + m->first + m->length);
                return true;
            }
            return false;
        }
        if (q.dataClass == 3) {
            if (!isProgramNumber(q.index)) return false;
            auto& prog = s.programs[q.index - 1];
            auto rec = channelRecord(prog.inputs, prog.outputs, block);
            if (rec.empty()) return false;
            data.assign(rec.begin(), rec.end());
            return true;
        }
        if (q.dataClass == 4) {
            switch (block) {
                case 0:
                    put(data, s.systemBlock0);
                    return true;
                case 1:
                    put(data, s.identity);
                    return true;
                case 7:
                    if (q.index > DeviceState::kPrograms) return false;
                    put(data, q.index == 0 ? s.currentName : s.programs[q.index - 1].name);
                    return true;
                case 8:
                    put(data, s.programInfo);
                    return true;
                case 13:
                    put(data, s.status.takeReply());
                    return true;
                default:
                    return false;
            }
        }
    }
    return false;
}

Reply DeviceSim::answer(const SimFrame& q, Transport via) {
    const std::vector<FaultRule> hit = m_faults.take(q);
    const auto has = [&hit](FaultKind k) {
        return std::any_of(hit.begin(), hit.end(), [k](const FaultRule& r) { return r.kind == k; });
    };
    const auto valueOf = [&hit](FaultKind k, int fallback) {
        // The first matching rule with a value of 0 or more wins; a negative value stands for the
        // default.
        for (const auto& r : hit)
            if (r.kind == k && r.value >= 0) return r.value;
        return fallback;
    };

    Reply out;
    LoggedRequest entry;
    entry.frame = q;
    entry.via = via;
    for (const auto& r : hit) entry.faults.push_back(r.kind);

    std::function<void(const LoggedRequest&)> observer;
    {
        std::lock_guard lock(m_mutex);
        out.seq = entry.seq = m_nextSeq++;
        out.close = has(FaultKind::CloseConnection);
        // Closing and babbling also count as silent. A silent request skips carryOut(), so it is
        // logged but changes nothing in the state.
        out.silent = out.close || has(FaultKind::Silence) || has(FaultKind::Babble);
        if (has(FaultKind::Babble) && !out.close) {
            out.babbleGapMs = valueOf(FaultKind::Babble, 50);
            // Where several babble rules match, the last one with noise supplies the bytes, while
            // the gap comes from the first one with a value.
            for (const auto& rule : hit)
                if (rule.kind == FaultKind::Babble && !rule.noise.empty()) out.babble = rule.noise;
            if (out.babble.empty()) out.babble = {0x00};
        }
        if (!out.silent) {
            SimFrame r;
            r.link = q.link;
            r.reserved6 = q.reserved6;
            r.device = q.device;
            r.index = q.index;
            r.dataClass = q.dataClass;
            r.block = q.block;
            r.sub = q.sub;
            r.group = q.group;
            // Refuse is tested first, so a request refused by a fault never reaches the state.
            const bool done = !has(FaultKind::Refuse) && carryOut(q, r.payload);
            r.command = !done ? kReplyRefused : r.payload.empty() ? kReplyAccepted : kReplyData;
            if (!done) r.payload.clear();
            // Logged before the faults below alter the frame: the length here is that of the real
            // payload, even when the frame will claim another.
            entry.reply = r.command;
            entry.replyLength = r.payload.size();

            // Changed before encoding, so the frame is built around the wrong value. By default it
            // is one more than the request's, and the cast wraps the highest value to 0.
            if (has(FaultKind::WrongIndex))
                r.index = static_cast<std::uint16_t>(valueOf(FaultKind::WrongIndex, q.index + 1));
            if (has(FaultKind::WrongLink))
                r.link = static_cast<std::uint8_t>(valueOf(FaultKind::WrongLink, q.link + 1));
            std::vector<std::uint8_t> frame = encodeFrame(r);
            // The checksum follows the payload directly; flipping all its bits guarantees a
            // different value.
            if (has(FaultKind::BadChecksum)) frame[kHeaderSize + r.payload.size()] ^= 0xFF;
            if (has(FaultKind::OversizedLength)) {
                const int len = valueOf(FaultKind::OversizedLength, 0xFFFF);
                // Low byte first: 300 becomes 0x2C, 0x01. The field is overwritten after encoding,
                // so the number of bytes sent stays the same.
                frame[16] = static_cast<std::uint8_t>(len & 0xFF);
                frame[17] = static_cast<std::uint8_t>((len >> 8) & 0xFF);
            }
            if (has(FaultKind::LeadingNoise)) {
                for (const auto& rule : hit) {
                    // Each noise rule adds its own bytes ahead of the frame. Without given bytes
                    // the pattern repeats: a value of 5 gives 00 55 AA FF 00.
                    if (rule.kind != FaultKind::LeadingNoise) continue;
                    if (!rule.noise.empty()) {
                        out.bytes.insert(out.bytes.end(), rule.noise.begin(), rule.noise.end());
                    } else {
                        static constexpr std::uint8_t kNoise[] = {0x00, 0x55, 0xAA, 0xFF};
                        const int n = rule.value >= 0 ? rule.value : 3;
                        for (int i = 0; i < n; ++i) out.bytes.push_back(kNoise[i % 4]);
                    }
                }
            }
            out.bytes.insert(out.bytes.end(), frame.begin(), frame.end());
            out.delayMs = has(FaultKind::Delay) ? valueOf(FaultKind::Delay, 100) : 0;
            // -1 means no splitting, because 0 is a usable gap: the bytes then still go out one by
            // one.
            out.splitGapMs = has(FaultKind::SplitBytes) ? valueOf(FaultKind::SplitBytes, 2) : -1;
            out.held = has(FaultKind::Hold);
        }
        m_log.push_back(entry);
        // The log drops its oldest entry past the limit, but m_logged goes on counting, so
        // waitForRequests() can wait for more requests than the log holds.
        if (m_log.size() > kRequestLogLimit) m_log.pop_front();
        ++m_logged;
        // Copied under the lock and called outside it, so the observer may call methods such as
        // requests() without a deadlock. An observer that has just been replaced can therefore
        // still get one last call.
        observer = m_observer;
    }
    m_loggedChanged.notify_all();
    if (observer) observer(entry);
    return out;
}

DeviceState DeviceSim::state() const {
    std::lock_guard lock(m_mutex);
    return m_state;
}

std::vector<LoggedRequest> DeviceSim::requests() const {
    std::lock_guard lock(m_mutex);
    return {m_log.begin(), m_log.end()};
}

std::size_t DeviceSim::requestCount() const {
    std::lock_guard lock(m_mutex);
    return m_logged;
}

// Sequence numbers are not reset, so a late noteZeroAfter() for a cleared request cannot mark a
// newer one.
void DeviceSim::clearRequests() {
    std::lock_guard lock(m_mutex);
    m_log.clear();
    m_logged = 0;
}

bool DeviceSim::waitForRequests(std::size_t n, int timeoutMs) const {
    std::unique_lock lock(m_mutex);
    return m_loggedChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                    [&] { return m_logged >= n; });
}

void DeviceSim::setObserver(std::function<void(const LoggedRequest&)> observer) {
    std::lock_guard lock(m_mutex);
    m_observer = std::move(observer);
}

void DeviceSim::noteZeroAfter(std::uint64_t seq) {
    std::lock_guard lock(m_mutex);
    // Searched from the newest entry back. Sequence numbers fall along the way, so a smaller one
    // proves that the request has left the log, and the note is dropped.
    for (auto it = m_log.rbegin(); it != m_log.rend(); ++it) {
        if (it->seq == seq) {
            it->zeroAfter = true;
            return;
        }
        if (it->seq < seq) return;
    }
}

void DeviceSim::noteStrayBytes(std::uint64_t n) {
    std::lock_guard lock(m_mutex);
    m_stray += n;
}

void DeviceSim::noteBadFrame() {
    std::lock_guard lock(m_mutex);
    ++m_badFrames;
}

std::uint64_t DeviceSim::strayBytes() const {
    std::lock_guard lock(m_mutex);
    return m_stray;
}

std::uint64_t DeviceSim::badFrames() const {
    std::lock_guard lock(m_mutex);
    return m_badFrames;
}

}  // namespace devsim
