// The shared refusals of the conference window and the DSP editor: plain boxes with an OK
// button, Chinese while MessageLanguageFlag is 0 and English while it is 1. User-interface
// thread only.
#pragma once

// "请打开连接" / "Please open the Link".
void ShowOpenLinkFirst();
// "签到中，稍后！" while a sign-in runs, "表决中，稍后！" while a vote runs (the vote wins when
// both run); nothing when neither runs.
void ShowBusyMessage();
// The link-failure message of link type 1..5; nothing for any other value.
void ShowOpenFailed(int linkType);
