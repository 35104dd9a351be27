// Resource ids of the camera program manager (dialog 3000).
#pragma once

#include "platform/sys/Types.h"

constexpr UINT IDD_SYS_PROGRAM = 3000;

enum : UINT {
    IDC_PROG_NAME_EDIT = 3019,  // in-place editor of the name column, hidden
    IDC_PROG_DEVICE_GROUP = 5001,
    IDC_PROG_DEVICE_SAVE = 5002,    // radio: save a program to the device
    IDC_PROG_DEVICE_RECALL = 5003,  // radio: recall one from the device
    IDC_PROG_LIST = 5004,
    IDC_PROG_DEVICE_ACTION = 5005,  // "保存" / "调用"
    IDC_PROG_DELETE = 5006,
    IDC_PROG_PC_GROUP = 5007,
    IDC_PROG_PC_SAVE_ONE = 5008,  // radios of the PC modes 0..3
    IDC_PROG_PC_LOAD_ONE = 5009,
    IDC_PROG_PC_SAVE_ALL = 5010,
    IDC_PROG_PC_LOAD_ALL = 5011,
    IDC_PROG_PC_CONFIRM = 5012,
};
