/*
 * Shows fixed refusal and failure texts in plain message boxes, most of them picked by
 * MessageLanguageFlag at the moment of the call.
 */
#include "link/LinkMessageBoxes.h"

#include "link/ConferenceGlobals.h"
#include "platform/sys/MessageBox.h"

namespace {

void show(const char* chinese, const char* english) {
    AfxMessageBox(MessageLanguageFlag ? english : chinese);
}

}  // namespace

void ShowOpenLinkFirst() {
    show("请打开连接", "Please open the Link");
}

void ShowBusyMessage() {
    if (VoteRunning)
        AfxMessageBox("表决中，稍后！");
    else if (SignInRunning)
        AfxMessageBox("签到中，稍后！");
}

void ShowOpenFailed(int linkType) {
    switch (linkType) {
        case 1:
            show("不能打开USB", "Unable to Open USB");
            break;
        case 2:
        // Type 2 falls through to the next case, so types 2 and 5 share the serial-port text.
        case 5:
            show("不能打开串口", "Unable to Open COM-Port");
            break;
        case 3:
            show("不能打开WIFI网络", "Unable to Open WIFI");
            break;
        case 4:
            show("不能打开网络", "Unable to Open NetWork");
            break;
        default:
            break;
    }
}
