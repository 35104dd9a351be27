// What every camera-link peer (TCP, serial line, HID) shares: it records the bytes and the
// device frames the camera window sent, and decides what the device answers.
//
// The device answers each whole frame it receives as set by setFrameAnswer (by default with
// 'a', the request's header and no payload). Camera commands (Pelco-D, Pelco-P, VISCA) pass
// through the device to the cameras: each is decoded and recorded; a VISCA camera answers
// with ACK and completion when setViscaReplies is on, else stays silent; a raw answer, when
// set, answers every camera command instead. Tests may also send bytes of their own through
// the transport.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "sim/CameraCommandCodec.h"
#include "sim/FrameDecoder.h"
#include "sim/SimFrame.h"

namespace devsim {

class CameraPeerCore {
public:
    enum class FrameAnswer { None, Accept, Refuse, Data };

    // Takes bytes from the camera window; returns the answer to send back (may be empty).
    std::vector<std::uint8_t> receive(std::span<const std::uint8_t> bytes);

    void setFrameAnswer(FrameAnswer answer);
    // Sent back for every camera command received; empty: the cameras' own answers.
    void setRawAnswer(std::vector<std::uint8_t> bytes);
    // VISCA cameras answer each command with ACK and completion (off: silent).
    void setViscaReplies(bool on);

    // Everything received, in order, and the frames decoded from it.
    std::vector<std::uint8_t> received() const;
    std::vector<SimFrame> frames() const;
    // True once at least n bytes / n frames have come; false after timeoutMs.
    bool waitForBytes(std::size_t n, int timeoutMs) const;
    bool waitForFrames(std::size_t n, int timeoutMs) const;
    // The camera commands received, in order.
    std::vector<CameraCommand> commands() const;
    bool waitForCommands(std::size_t n, int timeoutMs) const;

private:
    // Answers every whole frame the decoder holds (m_mutex held).
    void answerFrames(std::vector<std::uint8_t>& answer);

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    CameraStreamSplitter m_splitter;
    FrameDecoder m_decoder;
    std::vector<std::uint8_t> m_received;
    std::vector<SimFrame> m_frames;
    std::vector<CameraCommand> m_commands;
    bool m_viscaReplies = false;
    FrameAnswer m_frameAnswer = FrameAnswer::Accept;
    std::vector<std::uint8_t> m_rawAnswer;
};

// The device's answer to a request: the request's header with `command`, and the payload.
std::vector<std::uint8_t> answerFrame(const SimFrame& request, std::uint8_t command,
                                      std::vector<std::uint8_t> payload = {});

}  // namespace devsim
