/*
 * Turns the shared channel strip into an output strip: the table supplies pictures, messages,
 * source names and model accessors, and CDSPChannelStripDlg works through them.
 */
#include "dsp/CDSPOutCHDlg.h"

#include "dsp/CDSPMainDlg.h"
#include "dsp/DspEditorGlobals.h"
#include "dsp/DspEditorMessages.h"
#include "dsp/DspEditorPage.h"
#include "model/DSPAudioData.h"
#include "model/DspRecordFields.h"

namespace {

const char* const kSources[8] = {"OUT1", "OUT2", "OUT3", "OUT4", "OUT5", "OUT6", "OUT7", "OUT8"};

// selectWParam is the page number that the main window's WindowProc hands to ShowPage, so it must
// agree with page. The gain and mute accessors use GetOut(n) without a null test, so n has to name
// an existing output. curveShown and selected point at shared editor state, not at copies.
const DspStripTraits kOutputStrip = {
    .templateId = 4000,
    .background = 15100,
    .selectFirst = 15000,
    .muteFaces = {15051, 15052, 15053, 15048, 15049, 15050},
    .curveFirst = 15054,
    .faderChannel = 15103,
    .lampType = 1,
    .levelByte = 120,
    .page = DSP_PAGE_OUTPUT,
    .selectMessage = WM_DSP_SELECT_OUTPUT,
    .selectWParam = 1,
    .sourceMessage = WM_DSP_OUTPUT_SOURCE,
    .sourceNames = kSources,
    .getGain = [](CDSPAudioData& m, int n) { return m.GetOut(n)->GetGain(); },
    .setGain = [](CDSPAudioData& m, int n, int v) { m.GetOut(n)->SetGain(v); },
    .getMute = [](CDSPAudioData& m, int n) { return m.GetOut(n)->GetMute(); },
    .setMute = [](CDSPAudioData& m, int n, int v) { m.GetOut(n)->SetMute(v); },
    .getName = GetOutputName,
    .setName = SetOutputName,
    .getGroup = GetOutputLinkGroup,
    .locked = nullptr,
    .linkGain = &CDSPMainDlg::LinkOutputGain,
    .curveShown = &OutputCurveShown,
    .selected = &SelectedOutput,
};

}  // namespace

CDSPOutCHDlg::CDSPOutCHDlg() : CDSPChannelStripDlg(kOutputStrip) {}
