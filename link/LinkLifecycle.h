// The steps of opening and loading the conference link that need no window; the conference
// window calls them on the user-interface thread, without holding LinkLock (each takes it).
//
// Opening:  ConferenceLinkType := the chosen type (and ConferenceIp for 3 and 4);
//           CNetPort::Connect or CUsbPort::Open; on failure ShowOpenFailed(type), type := 0.
//           PrepareLinkOpen(command, batch); then CNetPort/CUsbPort::StartThread.
// Identity: WM_MEET_VERSION_CHECKED (wParam 0) -> AcceptDeviceVersion(command, batch), which
//           queues the 54 reads of the full load; WM_MEET_PROGRAM_LOADED ends it.
// Closing:  CNetPort/CUsbPort::Close, CMyCommand::ClearAll, TransferActive := 0,
//           ConferenceLinkType := 0 (after WM_MEET_LINK_LOST also ClearDeviceStatus).
#pragma once

class CMyCommand;

// Handshake and ready flags for a new link (StatusHandshakeFlag 1, LinkReadyFlag 0), then
// under LinkLock: the model packed into DspDeviceImage and the mirror made equal to it, the
// meeting mirror := the block, the queue and the link's records cleared, and the reads of
// system block 0 and of the identity (block 1) queued. Call before the thread starts.
void PrepareLinkOpen(CMyCommand& command, int& batchCounter);

// Only while a link is open (ConferenceLinkType not 0). Block 7: 31 reads of the program names
// (index 0, the current program, to 30); any other block: one read with index 0. Each frame
// takes the next batch number as its progress position. Returns the number of frames queued.
int SendReadRequest(CMyCommand& command, int block, int value, int& batchCounter);

// The full load: batch counter := 0, the program information, the 31 names, then the live
// blocks 0 to 15, 20, 21, 22, 23, 26 and last 24 of `index`. Returns the batch counter (54),
// the range of the progress bars; 0 and nothing queued without an open link.
int RequestAllFromDevice(CMyCommand& command, int index, int& batchCounter);

// The device's version was accepted: under LinkLock the snapshot restored, the model packed
// into the image and its mirror, the meeting mirror := the block, the full load queued and
// LinkReadyFlag := 1. Returns what RequestAllFromDevice returned.
int AcceptDeviceVersion(CMyCommand& command, int& batchCounter);
