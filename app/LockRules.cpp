#include "app/LockRules.h"

#include <algorithm>

#include "frame/FixedField.h"

namespace {

bool isLetterOrDigit(char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

}  // namespace

bool LockPasswordMatches(const CString& entered, std::string_view stored) {
    return TextMatchesBytes(entered, stored);
}

NewLockPassword CheckNewLockPassword(const CString& n, const CString& c) {
    if (n.str() != c.str()) return NewLockPassword::Mismatch;
    // The edits take only letters and digits from the keyboard; a pasted text must be six of
    // them too, so the password always fills its six-byte field.
    const std::string& s = n.str();
    if (s.size() != kLockPasswordLength || !std::all_of(s.begin(), s.end(), isLetterOrDigit))
        return NewLockPassword::BadLength;
    return NewLockPassword::Accepted;
}
