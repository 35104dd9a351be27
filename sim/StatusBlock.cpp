/*
 * Keeps the block as raw bytes that setters overwrite in place, and holds one-shot event bits
 * apart from them until a reply is taken. Field writes go through setByte and its bounds check,
 * except the clearing of the track name, which stays inside its own field. The class takes no
 * lock, so threads sharing a block must take turns.
 */
#include "sim/StatusBlock.h"

#include <algorithm>

namespace devsim {

void StatusBlock::setByte(std::size_t offset, std::uint8_t value) {
    if (offset < kSize) m_bytes[offset] = value;
}

void StatusBlock::setU16(std::size_t offset, std::uint16_t value) {
    // Each half is checked on its own: at offset 137 the low byte is stored and the high byte
    // dropped.
    setByte(offset, static_cast<std::uint8_t>(value & 0xFF));
    setByte(offset + 1, static_cast<std::uint8_t>(value >> 8));
}

void StatusBlock::setBytes(std::size_t offset, std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) setByte(offset + i, bytes[i]);
}

void StatusBlock::setVoteCounts(std::uint8_t agree, std::uint8_t oppose, std::uint8_t abstain) {
    setByte(VoteAgree, agree);
    setByte(VoteOppose, oppose);
    setByte(VoteAbstain, abstain);
}

void StatusBlock::setSignInCounts(std::uint8_t expected, std::uint8_t present) {
    setByte(SignInExpected, expected);
    setByte(SignInPresent, present);
}

void StatusBlock::setMeetingMode(std::uint8_t mode, std::uint16_t seconds, std::uint8_t micCount) {
    setByte(MeetingMode, mode);
    setU16(ModeSeconds, seconds);
    setByte(ModeMicCount, micCount);
}

void StatusBlock::setPlayTimes(std::uint8_t elapsedMinutes, std::uint8_t elapsedSeconds,
                               std::uint8_t totalMinutes, std::uint8_t totalSeconds) {
    setByte(ElapsedMinutes, elapsedMinutes);
    setByte(ElapsedSeconds, elapsedSeconds);
    setByte(TotalMinutes, totalMinutes);
    setByte(TotalSeconds, totalSeconds);
}

void StatusBlock::setPlaybackLevels(std::uint8_t left, std::uint8_t right) {
    setByte(PlaybackLevelLeft, left);
    setByte(PlaybackLevelRight, right);
}

void StatusBlock::setRecordLevels(std::uint8_t left, std::uint8_t right) {
    setByte(RecordLevelLeft, left);
    setByte(RecordLevelRight, right);
}

void StatusBlock::setTrackName(std::uint8_t coding, std::span<const std::uint8_t> name) {
    // A 70-byte name is stored as its first 64 bytes, with 64 as its length.
    const std::size_t n = std::min(name.size(), kTrackNameMax);
    setByte(TrackNameCoding, coding);
    setByte(TrackNameLength, static_cast<std::uint8_t>(n));
    // Clears all of bytes 29 to 92, so a shorter name leaves no tail of the previous one.
    std::fill(m_bytes.begin() + TrackName, m_bytes.begin() + TrackName + kTrackNameMax, 0);
    setBytes(TrackName, name.first(n));
}

std::array<std::uint8_t, StatusBlock::kSize> StatusBlock::takeReply() {
    // The pulses are merged into a copy, so they never become held bits in m_bytes.
    auto out = m_bytes;
    const auto orU16 = [&out](std::size_t at, std::uint16_t bits) {
        out[at] |= static_cast<std::uint8_t>(bits & 0xFF);
        out[at + 1] |= static_cast<std::uint8_t>(bits >> 8);
    };
    // Held and pulsed bits combine: 0x0002 held and 0x0100 pulsed go out as 02 01.
    orU16(EventFlags, m_pulseEvents);
    orU16(PlayerEvents, m_pulsePlayer);
    m_pulseEvents = 0;
    m_pulsePlayer = 0;
    return out;
}

}  // namespace devsim
