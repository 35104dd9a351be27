/*
 * Builds the poll and clear frames of the service link and turns received bytes into window
 * messages. PrepareServiceFrame picks a waiting clear before the poll; AssembleServiceBytes
 * collects the reply across receive calls and has CheckServiceFrame test it and act on it. The
 * window thread queues clears in ServiceClearQueue, and the worker takes them off once they are
 * acknowledged. InitServiceFrames must run first, since the poll frame is built there and
 * afterwards only copied.
 */
#include "velmora/ServiceFrame.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "platform/sys/Ipv4Address.h"
#include "platform/sys/PostCore.h"
#include "velmora/RequestList.h"

ServiceFrameRecord ServicePollRecord;
ServiceFrameRecord ServiceClearRecord;
ServiceFrameRecord ServiceReceiveRecord;
std::deque<BYTE> ServiceClearQueue;
bool ServiceClearSent = false;
CRITICAL_SECTION ServiceLock;
CString ServiceIp = "192.168.1.88";
int ServicePort = SERVICE_DEFAULT_PORT;
std::atomic<HWND> ServicePanelWnd{nullptr};

void ApplyServiceOverrides() {
    if (const char* addr = std::getenv("VELMORA_SERVICE_ADDR")) {
        if (NormalIpv4Address(addr)) ServiceIp = addr;
    }
    if (const char* port = std::getenv("VELMORA_SERVICE_PORT")) {
        int value = 0;
        const char* end = port + std::strlen(port);
        const auto [ptr, ec] = std::from_chars(port, end, value);
        // The whole text must be a number: 8080x stops before end and is refused, as are an empty
        // text and 65536.
        if (ec == std::errc() && ptr == end && ptr != port && value >= 1 && value <= 65535)
            ServicePort = value;
    }
}

int FinishServiceFrame(BYTE* frame) {
    BYTE x = 0;
    for (int i = 0; i < SF_CHECKSUM; ++i) x ^= frame[i];
    frame[SF_CHECKSUM] = x;
    frame[SF_END] = SERVICE_END;
    return 1;
}

void InitServiceFrames() {
    CriticalSectionGuard lock(ServiceLock);
    ServicePollRecord = ServiceFrameRecord();
    BYTE* poll = ServicePollRecord.frame;
    poll[SF_SYNC1] = SERVICE_SYNC;
    poll[SF_SYNC2] = SERVICE_SYNC;
    poll[SF_TYPE] = SERVICE_TYPE_POLL;
    poll[SF_LENGTH] = 8;
    FinishServiceFrame(poll);
    ServiceClearRecord = ServicePollRecord;
    ServiceClearRecord.frame[SF_TYPE] = SERVICE_TYPE_CLEAR;  // finished again when sent
    ServiceClearRecord.pending = 0;
    ServiceClearQueue.clear();
    ServiceClearSent = false;
    ServiceReceiveRecord = ServiceFrameRecord();
    ServiceConnectionState = 0;
}

void ResetReceiveRecord() {
    CriticalSectionGuard lock(ServiceLock);
    ServiceReceiveRecord = ServiceFrameRecord();
}

void RequestServiceClear(int micId) {
    CriticalSectionGuard lock(ServiceLock);
    ServiceClearQueue.push_back(static_cast<BYTE>(micId & 0xFF));
    ServiceClearRecord.pending = 1;
}

void PrepareServiceFrame(BYTE* out) {
    CriticalSectionGuard lock(ServiceLock);
    // The count of failed tries sits in the poll record even when a clear is sent, so it starts
    // over here for either kind of frame.
    ServicePollRecord.retries = 0;
    ServiceClearSent = !ServiceClearQueue.empty();
    if (ServiceClearSent) {
        BYTE* clear = ServiceClearRecord.frame;
        clear[SF_TYPE] = SERVICE_TYPE_CLEAR;
        // The head is only read here and stays queued, so the next prepare sends the same clear
        // again until an acknowledgement removes it.
        clear[SF_DATA] = ServiceClearQueue.front();
        // Byte 8 differs per microphone, so the checksum must be made anew before the copy.
        FinishServiceFrame(clear);
        std::memcpy(out, clear, SERVICE_FRAME_BYTES);
    } else {
        std::memcpy(out, ServicePollRecord.frame, SERVICE_FRAME_BYTES);
    }
}

int CountServiceFailure() {
    CriticalSectionGuard lock(ServiceLock);
    // Stops at 255, where one more step would wrap the BYTE to 0.
    if (ServicePollRecord.retries < 255) ++ServicePollRecord.retries;
    return ServicePollRecord.retries;
}

BOOL CheckServiceFrame() {
    // AssembleServiceBytes calls this while holding ServiceLock, so the lock must be re-entrant
    // for its own thread.
    CriticalSectionGuard lock(ServiceLock);
    ServiceFrameRecord& r = ServiceReceiveRecord;
    BYTE x = 0;
    for (int i = 0; i < SF_CHECKSUM; ++i) x ^= r.frame[i];
    if (r.frame[SF_END] != SERVICE_END || r.frame[SF_CHECKSUM] != x) {
        r.bad = 1;
        return FALSE;
    }
    if (r.frame[SF_TYPE] == SERVICE_TYPE_CLEAR) {
        // Only the clear that went out is retired: an acknowledgement to a poll retires
        // nothing.
        if (ServiceClearSent && !ServiceClearQueue.empty()) ServiceClearQueue.pop_front();
        ServiceClearSent = false;
        ServiceClearRecord.pending = ServiceClearQueue.empty() ? 0 : 1;
    } else if (r.frame[SF_TYPE] == SERVICE_TYPE_POLL && r.frame[SF_MIC_ID] != 0) {
        PostMessage(ServicePanelWnd.load(), WM_SERVICE_REQUEST, r.frame[SF_MIC_ID],
                    r.frame[SF_DATA]);
    }
    return TRUE;
}

AssembleResult AssembleServiceBytes(const BYTE* bytes, int count) {
    CriticalSectionGuard lock(ServiceLock);
    ServiceFrameRecord& r = ServiceReceiveRecord;
    // A failed frame left in the record is not carried on into.
    if (r.index >= SERVICE_FRAME_BYTES) r = ServiceFrameRecord();
    for (int i = 0; i < count; ++i) {
        const BYTE b = bytes[i];
        if (!r.synced) {
            if (b != SERVICE_SYNC) continue;
            r.frame[r.index++] = b;
            if (r.index >= 2) r.synced = 1;
            continue;
        }
        r.frame[r.index++] = b;
        // A frame split into 4 bytes in one chunk and 7 in the next takes index to 4, then to 11,
        // and only then is it tested.
        if (r.index < SERVICE_FRAME_BYTES) continue;
        // Complete; the rest of this chunk is dropped.
        if (!CheckServiceFrame()) return AssembleResult::Bad;
        r = ServiceFrameRecord();
        return AssembleResult::Good;
    }
    return AssembleResult::Incomplete;
}
