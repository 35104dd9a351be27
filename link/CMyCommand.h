// The conference engine's command object: the queue of outgoing frames, the assembly of each
// link's reply stream into its receive record, the check of a completed reply against the
// request it answers, and the dispatch of its data into the device-state mirrors, with the
// messages that tell the conference window.
#pragma once

#include <atomic>
#include <memory>

#include "frame/LinkFrameRecord.h"
#include "platform/sys/Types.h"

class CMyCommand {
public:
    // Stores this object's address in g_pMyCommand.
    CMyCommand();
    virtual ~CMyCommand();
    CMyCommand(const CMyCommand&) = delete;
    CMyCommand& operator=(const CMyCommand&) = delete;

    // Queue operations; each holds LinkLock. Add takes ownership and returns the new length.
    int Add(std::unique_ptr<CSendDataDSP> frame);
    int HasQueued() const;
    int GetCount() const;
    // Copies all 556 bytes of the head's record into send; 0 when the queue is empty.
    int CopyHead(LinkFrameRecord& send) const;
    void PopHead();
    // Empties the queue, then clears both records of ConferenceLinkType.
    void ClearAll();

    // Feeds count bytes of link 1..5 into its receive record. Returns 1 when a reply completed
    // and was accepted (the head is popped unless the frame was built in place, and both
    // records of the link are cleared); 0 otherwise. A reply that does not answer the frame in
    // the send record (another index; over USB another byte 6; a data reply of another class
    // or block) sets the bad-reply byte. Holds LinkLock.
    int OnReceive(int link, const BYTE* bytes, int count);
    // Validates a completed reply and dispatches its data; 1 when accepted. A refusal that
    // means a broken or refused reply sets the record's bad-reply byte.
    int CheckReply(LinkFrameRecord& receive);

    // Zeroes the receive record of link 1..5 and, with alsoSend, its send record from byte 4.
    static void ClearLinkRecords(int link, int alsoSend);

    // Changes whenever queued frames are dropped from outside the link thread (ClearAll,
    // PopHead). A link thread that let go of LinkLock for I/O compares it on retaking the lock
    // and drops a reply that no longer belongs.
    unsigned GetGeneration() const { return m_generation.load(); }

private:
    void dispatchChannel(const LinkFrameRecord& rx, bool& bad);
    void dispatchProgram(const LinkFrameRecord& rx, bool& bad);
    void dispatchSystem(const LinkFrameRecord& rx, bool& bad);

    CSendDataQueueDSP m_queue;
    std::atomic<unsigned> m_generation{0};
};

// The one command object (the conference window's member); the link threads reach it here.
extern std::atomic<CMyCommand*> g_pMyCommand;

// Largest payload a reply may carry for its command, class and block: the size of where its
// data goes (a channel record, the meeting mirror from its offset, a name, the status area,
// the identity, the program information), or what the one-byte receive position can hold when
// the payload is ignored. A reply announcing more is a bad reply.
int MaxReplyPayload(BYTE command, BYTE dataClass, BYTE block);
