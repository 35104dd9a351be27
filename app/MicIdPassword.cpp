/*
 * Decides the outcome of OK as a value and changes nothing itself; the caller applies the returned
 * fields. A right entry or an accepted change leads to kMicIdSettingOn, and a refusal keeps the
 * state.
 */
#include "app/MicIdPassword.h"

#include "frame/FixedField.h"

bool IsMicIdPageState(int state) {
    return state == kMicIdChange || state == kMicIdEnter || state == kMicIdSettingOn;
}

MicIdOkResult MicIdOk(int state, const CString& first, const CString& second,
                      std::string_view stored) {
    MicIdOkResult r;
    r.state = state;
    if (state == kMicIdEnter) {
        r.clearEntry = true;
        if (TextMatchesBytes(first, stored)) {
            r.settingMode = 1;
            r.state = kMicIdSettingOn;
        } else {
            r.message = "输入密码错误！";
        }
    } else if (state == kMicIdChange) {
        // Two empty texts are equal, so without this earlier test they would be accepted as a
        // password.
        if (first.IsEmpty() && second.IsEmpty()) {
            r.message = "密码输入错误！";
        } else if (first == second) {
            r.storePassword = true;
            r.state = kMicIdSettingOn;
        } else {
            r.message = "密码错误！";
        }
    }
    return r;
}
