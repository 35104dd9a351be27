// The message-box service. Windows install the real box; until then, and in tests, requests
// are recorded and answered with a preset result. Worker threads never call it.
#pragma once

#include <functional>
#include <vector>

#include "platform/sys/CString.h"
#include "platform/sys/Types.h"

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct MessageBoxRequest {
    HWND owner = nullptr;
    CString text;
    CString caption;  // empty: the application's title
    UINT type = MB_OK;
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Returns the previous handler. A null handler restores the recording default.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

int MessageBox(HWND owner, const CString& text, const CString& caption = CString(),
               UINT type = MB_OK);
int AfxMessageBox(const CString& text, UINT type = MB_OK);

// The recording default: every request is kept; the answer is IDOK unless preset.
namespace MessageBoxLog {
std::vector<MessageBoxRequest> Take();  // returns and clears the record
void SetNextAnswer(int answer);         // for the next box only
}  // namespace MessageBoxLog
