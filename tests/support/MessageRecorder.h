// A message target that keeps every post it receives, for engine tests without windows.
#pragma once

#include <vector>

#include "platform/sys/PostCore.h"

// Gives a test a window handle whose posted messages land in a public list in arrival order, for
// the test to read or clear.
struct RecordedMessage {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

class MessageRecorder : public IMessageTarget {
public:
    MessageRecorder() : m_hwnd(RegisterMessageTarget(this)) {}
    ~MessageRecorder() override { UnregisterMessageTarget(m_hwnd); }
    // Registration holds this object's address, and the destructor unregisters the handle, so a
    // copy would unregister it a second time.
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    HWND hwnd() const { return m_hwnd; }
    LRESULT OnPostedMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        messages.push_back({msg, wParam, lParam});
        return 0;
    }

    std::vector<RecordedMessage> messages;

private:
    HWND m_hwnd;
};
