/*
 * Routes each message box to the installed handler, or to a recorder when there is none. One mutex
 * guards the handler, the record and the preset answer.
 */
#include "platform/sys/MessageBox.h"

#include <mutex>

namespace {

std::mutex g_mutex;
MessageBoxHandler g_handler;
std::vector<MessageBoxRequest> g_record;
int g_nextAnswer = 0;

int recordingHandler(const MessageBoxRequest& r) {
    std::lock_guard lock(g_mutex);
    g_record.push_back(r);
    // 0 means no preset; a preset is cleared once used.
    const int answer = g_nextAnswer ? g_nextAnswer : IDOK;
    g_nextAnswer = 0;
    return answer;
}

}  // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    std::lock_guard lock(g_mutex);
    MessageBoxHandler old = std::move(g_handler);
    g_handler = std::move(handler);
    return old;
}

int MessageBox(HWND owner, const CString& text, const CString& caption, UINT type) {
    MessageBoxHandler h;
    {
        std::lock_guard lock(g_mutex);
        // Called through a copy after the lock is released: recordingHandler takes the same mutex,
        // and an installed handler may itself open a box or replace the handler.
        h = g_handler;
    }
    const MessageBoxRequest r{owner, text, caption, type};
    return h ? h(r) : recordingHandler(r);
}

int AfxMessageBox(const CString& text, UINT type) {
    return MessageBox(nullptr, text, CString(), type);
}

namespace MessageBoxLog {

std::vector<MessageBoxRequest> Take() {
    std::lock_guard lock(g_mutex);
    std::vector<MessageBoxRequest> out;
    out.swap(g_record);
    return out;
}

void SetNextAnswer(int answer) {
    std::lock_guard lock(g_mutex);
    g_nextAnswer = answer;
}

}  // namespace MessageBoxLog
