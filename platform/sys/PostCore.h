// The posting core behind PostMessage: thread-safe, first-in first-out, delivered on the
// user-interface thread. It needs no display: without one, a test pumps the queue itself;
// the window layer installs a wake hook that makes Qt's event loop pump it.
#pragma once

#include <functional>

#include "platform/sys/Types.h"

class CString;

// What a handle names. Windows implement it; link-engine tests use a recorder.
class IMessageTarget {
public:
    virtual ~IMessageTarget() = default;
    virtual LRESULT OnPostedMessage(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
};

// Gives the target a handle. The target must call UnregisterMessageTarget before it dies;
// from then on the handle resolves to nothing and posts to it are dropped.
HWND RegisterMessageTarget(IMessageTarget* target);
void UnregisterMessageTarget(HWND hwnd);
// Null when the handle's target is gone. Use only on the user-interface thread.
IMessageTarget* ResolveMessageTarget(HWND hwnd);

// Any thread. FALSE when the handle names no live target (the post is dropped).
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

// As PostMessage, but a no-op (TRUE) while the same message to the same window is still
// queued: for requests where only the latest matters (repaints asked for by a worker).
BOOL PostMessageOnce(HWND hwnd, UINT msg);

// User-interface thread: delivers, in order, as many posts as were queued at the call (a
// nested pump inside a handler takes over the rest). Returns how many were delivered; posts
// to targets that vanished meanwhile are dropped silently.
int PumpPostedMessages();
// Number of posts waiting (any thread).
int PendingPostedMessages();
// Drops everything queued (tests).
void DiscardPostedMessages();

// Called (on the posting thread) after every successful post; the window layer uses it to
// wake the user-interface thread. Empty by default.
void SetPostWakeHook(std::function<void()> hook);

// Registered messages: the same name always gives the same number, in 0xC000..0xFFFF.
UINT RegisterWindowMessage(const char* name);
