// The 138-byte status block the device returns to every status poll. Tests set its figures
// and raise events; an event raised with pulse* goes out in the next status reply only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace devsim {

class StatusBlock {
public:
    static constexpr std::size_t kSize = 138;
    static constexpr std::size_t kTrackNameMax = 64;

    // Offsets of the fields (u16 fields little-endian).
    enum Offset : std::size_t {
        VoteAgree = 0,
        VoteOppose = 1,
        VoteAbstain = 2,
        SignInExpected = 3,
        SignInPresent = 4,
        MeetingMode = 5,
        EventFlags = 6,   // u16
        ModeSeconds = 8,  // u16
        ModeMicCount = 10,
        PlayerMedia = 11,
        PlayerSource = 12,
        PlayMode = 13,
        ElapsedMinutes = 15,
        ElapsedSeconds = 16,
        TotalMinutes = 17,
        TotalSeconds = 18,
        PlaybackLevelLeft = 19,
        PlaybackLevelRight = 20,
        RecordLevelLeft = 21,
        RecordLevelRight = 22,
        TrackNameCoding = 23,
        TrackNumber = 24,   // u16
        PlayerEvents = 26,  // u16
        TrackNameLength = 28,
        TrackName = 29,
        GateActiveBits = 93,
        AgcActiveBits = 94,
        CompActiveBits = 95,
        InputLevels = 96,
        AgcLevels = 104,
        CompLevels = 112,
        OutputLevels = 120,
        Temperature = 128,
        Load = 129,
        HeadCountValid = 130,
        HeadCount = 131,
    };

    // Event bits at EventFlags.
    enum Event : std::uint16_t {
        ModeChanged = 1u << 0,
        SignInStarted = 1u << 1,
        SignInStopped = 1u << 2,
        ShowSignInResult = 1u << 3,
        HideSignInResult = 1u << 4,
        VoteStarted = 1u << 5,
        VoteStopped = 1u << 6,
        ShowVoteResult = 1u << 7,
        HideVoteResult = 1u << 8,
    };

    // Player bits at PlayerEvents.
    enum PlayerEvent : std::uint16_t {
        Paused = 1u << 0,
        Playing = 1u << 1,
        RecordingStopped = 1u << 2,
        RecordingStarted = 1u << 3,
        SourceReported = 1u << 4,
        PlayModeReported = 1u << 5,
        BluetoothReady = 1u << 6,
        UDiskReading = 1u << 7,  // the U disk is being read
    };

    // Writes past the block are cut off.
    void setByte(std::size_t offset, std::uint8_t value);
    void setU16(std::size_t offset, std::uint16_t value);
    void setBytes(std::size_t offset, std::span<const std::uint8_t> bytes);

    void setVoteCounts(std::uint8_t agree, std::uint8_t oppose, std::uint8_t abstain);
    void setSignInCounts(std::uint8_t expected, std::uint8_t present);
    void setMeetingMode(std::uint8_t mode, std::uint16_t seconds, std::uint8_t micCount);
    // Player figures. media: 2 a U disk, 4 USB Audio; source 0 U disk, 1 USB Audio,
    // 2 Bluetooth, 10 none usable; levels are lit segments of a meter.
    void setPlayerMedia(std::uint8_t media) { setByte(PlayerMedia, media); }
    void setPlayerSource(std::uint8_t source) { setByte(PlayerSource, source); }
    void setPlayMode(std::uint8_t mode) { setByte(PlayMode, mode); }
    void setPlayTimes(std::uint8_t elapsedMinutes, std::uint8_t elapsedSeconds,
                      std::uint8_t totalMinutes, std::uint8_t totalSeconds);
    void setPlaybackLevels(std::uint8_t left, std::uint8_t right);
    void setRecordLevels(std::uint8_t left, std::uint8_t right);
    void setTrackNumber(std::uint16_t number) { setU16(TrackNumber, number); }
    // Held player bits: in every reply until set again (pulsePlayerEvents for one reply).
    void setPlayerFlags(std::uint16_t bits) { setU16(PlayerEvents, bits); }
    // coding 2: single-byte text, 3: two-byte characters; the name is cut to 64 bytes.
    void setTrackName(std::uint8_t coding, std::span<const std::uint8_t> name);

    // One-shot bits, ORed into the next status reply and then forgotten. Bits set with
    // setU16 stay in every reply.
    void pulseEvents(std::uint16_t bits) { m_pulseEvents |= bits; }
    void pulsePlayerEvents(std::uint16_t bits) { m_pulsePlayer |= bits; }

    // The payload of the next status reply; clears the pulses.
    std::array<std::uint8_t, kSize> takeReply();
    const std::array<std::uint8_t, kSize>& bytes() const { return m_bytes; }

private:
    std::array<std::uint8_t, kSize> m_bytes{};
    std::uint16_t m_pulseEvents = 0;
    std::uint16_t m_pulsePlayer = 0;
};

}  // namespace devsim
