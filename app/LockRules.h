// The rules of the lock dialogs, apart from their windows: the lock password asked before the
// lock settings open, and a new lock password. Pure functions over texts.
#pragma once

#include <string_view>

#include "platform/sys/CString.h"

constexpr int kLockPasswordLength = 6;

// The entered text opens the lock settings only when it equals the stored password exactly
// (case and length count). stored: the password field's bytes as the device holds them
// (GetMeetingFieldBytes), never a converted text.
bool LockPasswordMatches(const CString& entered, std::string_view stored);

enum class NewLockPassword {
    Accepted,
    Mismatch,   // the confirmation differs
    BadLength,  // not six letters or digits
};
// n: the new password, c: its confirmation; the mismatch is told first.
NewLockPassword CheckNewLockPassword(const CString& n, const CString& c);

namespace lockmsg {
inline constexpr char kWrongPassword[] = "输入密码错误！";
inline constexpr char kMismatch[] = "密码设置错误，请重新设置！";
inline constexpr char kBadLength[] = "密码长度错误，请重新设置！";
}  // namespace lockmsg
