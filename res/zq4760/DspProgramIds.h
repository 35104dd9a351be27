// Resource ids of the DSP editor's program dialogs: the program manager (dialog 1500) and the
// program selector (dialog 150).
#pragma once

#include "platform/sys/Types.h"

constexpr UINT IDD_DSP_PROGRAMS = 1500;
constexpr UINT IDD_DSP_SELECTOR = 150;

enum : UINT {
    IDC_DSP_PR_DEVICE_GROUP = 1501,
    IDC_DSP_PR_PC_GROUP = 1502,
    IDC_DSP_PR_GRID = 1503,
    IDC_DSP_PR_SAVE_MODE = 1504,    // radio, execute mode 0
    IDC_DSP_PR_RECALL_MODE = 1505,  // radio, execute mode 1
    IDC_DSP_PR_EXECUTE = 1506,      // "保存" / "调用"
    IDC_DSP_PR_DELETE = 1507,
    IDC_DSP_PR_PC_LOAD_ONE = 1508,  // radios of the PC-file actions: 1511 is action 0,
    IDC_DSP_PR_PC_SAVE_ALL = 1509,  // then 1508, 1509, 1510 actions 1..3
    IDC_DSP_PR_PC_LOAD_ALL = 1510,
    IDC_DSP_PR_PC_SAVE_ONE = 1511,
    IDC_DSP_PR_CONFIRM = 1512,
};

enum : UINT {
    IDC_DSP_SYS_PROGRAM = 1003,  // drop-down list of the 32 choices
    IDC_DSP_SYS_LABEL = 1084,
};
