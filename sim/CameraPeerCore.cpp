/*
 * Turns the byte stream from the camera window into records and answers. receive() keeps the raw
 * bytes, has the splitter part camera commands from device bytes, and passes the latter to the
 * frame decoder; answers are gathered in one buffer in the order of the pieces. One mutex guards
 * the settings, the parsers and the records, so a changed setting takes effect between two calls
 * of receive(). Each chunk ends with a notification that lets the three wait methods test their
 * counts again.
 */
#include "sim/CameraPeerCore.h"

#include <chrono>

namespace devsim {

std::vector<std::uint8_t> answerFrame(const SimFrame& request, std::uint8_t command,
                                      std::vector<std::uint8_t> payload) {
    SimFrame reply = request;
    reply.command = command;
    reply.payload = std::move(payload);
    return encodeFrame(reply);
}

std::vector<std::uint8_t> CameraPeerCore::receive(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> answer;
    std::lock_guard lock(m_mutex);
    m_received.insert(m_received.end(), bytes.begin(), bytes.end());
    m_splitter.push(bytes);
    std::vector<std::uint8_t> deviceBytes;
    CameraCommand command;
    // Splitter and decoder live on between calls, so a frame or command cut in two can be
    // completed by a later chunk.
    for (;;) {
        const CameraStreamSplitter::Piece piece = m_splitter.next(deviceBytes, command);
        if (piece == CameraStreamSplitter::Piece::NeedMore) break;
        if (piece == CameraStreamSplitter::Piece::DeviceBytes) {
            m_decoder.push(deviceBytes);
            answerFrames(answer);
            continue;
        }
        // A raw answer takes precedence over VISCA replies; without either, the command is
        // recorded but nothing is sent for it.
        if (!m_rawAnswer.empty())
            answer.insert(answer.end(), m_rawAnswer.begin(), m_rawAnswer.end());
        else if (m_viscaReplies && command.protocol == CameraProtocol::Visca) {
            const std::vector<std::uint8_t> replies = viscaReplies(command.address);
            answer.insert(answer.end(), replies.begin(), replies.end());
        }
        // Moved last, because the protocol and address are read above.
        m_commands.push_back(std::move(command));
    }
    m_changed.notify_all();
    return answer;
}

void CameraPeerCore::answerFrames(std::vector<std::uint8_t>& answer) {
    for (;;) {
        SimFrame frame;
        const DecodeStatus st = m_decoder.next(frame);
        if (st == DecodeStatus::NeedMore) break;
        // A frame with another status is neither recorded nor answered, and the search goes on
        // behind it.
        if (st != DecodeStatus::Ok) continue;
        m_frames.push_back(frame);
        std::vector<std::uint8_t> reply;
        switch (m_frameAnswer) {
            case FrameAnswer::None:
                break;
            case FrameAnswer::Accept:
                reply = answerFrame(frame, kReplyAccepted);
                break;
            case FrameAnswer::Refuse:
                reply = answerFrame(frame, kReplyRefused);
                break;
            case FrameAnswer::Data:
                reply = answerFrame(frame, kReplyData, {0, 0, 0, 0});
                break;
        }
        // With FrameAnswer::None the reply is still empty and adds nothing.
        answer.insert(answer.end(), reply.begin(), reply.end());
    }
}

void CameraPeerCore::setFrameAnswer(FrameAnswer answer) {
    std::lock_guard lock(m_mutex);
    m_frameAnswer = answer;
}

void CameraPeerCore::setRawAnswer(std::vector<std::uint8_t> bytes) {
    std::lock_guard lock(m_mutex);
    m_rawAnswer = std::move(bytes);
}

void CameraPeerCore::setViscaReplies(bool on) {
    std::lock_guard lock(m_mutex);
    m_viscaReplies = on;
}

std::vector<CameraCommand> CameraPeerCore::commands() const {
    std::lock_guard lock(m_mutex);
    return m_commands;
}

// Counts run from construction, not from the call: with 3 commands already recorded, waiting for 3
// returns true at once.
bool CameraPeerCore::waitForCommands(std::size_t n, int timeoutMs) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_commands.size() >= n; });
}

std::vector<std::uint8_t> CameraPeerCore::received() const {
    std::lock_guard lock(m_mutex);
    return m_received;
}

std::vector<SimFrame> CameraPeerCore::frames() const {
    std::lock_guard lock(m_mutex);
    return m_frames;
}

bool CameraPeerCore::waitForBytes(std::size_t n, int timeoutMs) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_received.size() >= n; });
}

bool CameraPeerCore::waitForFrames(std::size_t n, int timeoutMs) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_frames.size() >= n; });
}

}  // namespace devsim
