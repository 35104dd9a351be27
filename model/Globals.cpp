/*
 * Holds the texts and settings that windows and link threads share. The required series is the one
 * value guarded here: its getter copies the string while the lock is held, so no reader meets a
 * half-assigned one.
 */
#include "model/Globals.h"

#include "frame/LinkGlobals.h"

const CString SoftwareModelPrefix("KVR-SV");
const CString AcceptedDeviceSeries("KVR-DV1");

namespace {
CString requiredSoftwareSeries("KVR-SV1");
}  // namespace

CString GetRequiredSoftwareSeries() {
    LinkLockGuard lock;
    return requiredSoftwareSeries;
}

void SetRequiredSoftwareSeries(const CString& series) {
    LinkLockGuard lock;
    requiredSoftwareSeries = series;
}

// The position is the lock item number: entry 13 is the microphone settings item.
const CString LockItemNames[kLockItemCount] = {"InA 增益",  "InB 增益",  "InC 增益", "InD 增益",
                                               "InE 增益",  "InF 增益",  "InG 增益", "InH 增益",
                                               "MIC1 增益", "MIC2 增益", "AUX 增益", "播放 增益",
                                               "录音 增益", "话筒设置",  "音频DSP",  "系统"};

const CString DefaultProgramName;

int LanguageFlag = 0;
