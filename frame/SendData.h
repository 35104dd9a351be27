// The camera window's queued outgoing frames.
#pragma once

#include <memory>

#include "frame/OwnedQueue.h"
#include "platform/sys/Types.h"

// SendDataType: chooses a head frame's retry rule and its traffic-log tag.
constexpr int ST_RAW = 0;  // DSP-image and meeting frames
constexpr int ST_DIRECTSEND = 1;
constexpr int ST_PELCOP = 160;
constexpr int ST_PELCOD = 161;
constexpr int ST_VISCA = 162;
constexpr int ConnectDevice = 177;
constexpr int BT_LOAD_DEVICEPROGRAM1 = 208;
constexpr int BT_LOAD_DEVICEPROGRAM30_TO_SAVEPCFILE = 209;
constexpr int BT_READ_30PROGRAM_PCFILE = 210;

// One outgoing frame; it owns its byte buffer.
class CSendData {
public:
    CSendData() = default;

    // Takes ownership of a buffer allocated with new[].
    void SetData(BYTE* data) { m_data.reset(data); }
    BYTE* GetData() const { return m_data.get(); }
    void SetLength(int length) { m_length = length; }
    int GetLength() const { return m_length; }
    void SetTicks(int ticks) { m_ticks = ticks; }
    int GetTicks() const { return m_ticks; }
    void SetPending(int pending) { m_pending = pending; }
    int GetPending() const { return m_pending; }
    void SetProgress(int progress) { m_progress = progress; }
    int GetProgress() const { return m_progress; }
    void SetFlag(int flag) { m_flag = flag; }
    int GetFlag() const { return m_flag; }
    void SetType(int type) { m_type = type; }
    int GetType() const { return m_type; }

private:
    std::unique_ptr<BYTE[]> m_data;
    int m_length = 0;
    int m_ticks = 0;
    int m_pending = 1;  // still to be written
    int m_progress = 0;
    int m_flag = 0;
    int m_type = 0;
};

// FIFO of CSendData; element 0 is the head. The queue owns what it holds.
class CSendDataQueue : public OwnedQueue<CSendData> {};
