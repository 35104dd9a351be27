/*
 * Supplies the data that makes the shared channel strip an input strip: its dialog and picture
 * ids, its messages and the functions that reach an input's settings. The behaviour itself lies in
 * the base class, which gets the table through the constructor.
 */
#include "dsp/CDSPInCHDlg.h"

#include "dsp/CDSPMainDlg.h"
#include "dsp/DspEditorGlobals.h"
#include "dsp/DspEditorMessages.h"
#include "dsp/DspEditorPage.h"
#include "link/DspSnapshots.h"
#include "model/DSPAudioData.h"
#include "model/DspRecordFields.h"

namespace {

const char* const kSources[8] = {"INA", "INB", "INC", "IND", "INE", "INF", "ING", "INH"};

const DspStripTraits kInputStrip = {
    .templateId = 3100,
    .background = 13910,
    .selectFirst = 13800,
    .muteFaces = {13851, 13852, 13853, 13848, 13849, 13850},
    .curveFirst = 13854,
    .faderChannel = 13903,
    .lampType = 0,
    .levelByte = 96,
    .page = DSP_PAGE_INPUT,
    .selectMessage = WM_DSP_SELECT_INPUT,
    .selectWParam = 0,
    .sourceMessage = WM_DSP_INPUT_SOURCE,
    .sourceNames = kSources,
    .getGain = [](CDSPAudioData& m, int n) { return m.GetIn(n)->GetGain(); },
    .setGain = [](CDSPAudioData& m, int n, int v) { m.GetIn(n)->SetGain(v); },
    .getMute = [](CDSPAudioData& m, int n) { return m.GetIn(n)->GetMute(); },
    .setMute = [](CDSPAudioData& m, int n, int v) { m.GetIn(n)->SetMute(v); },
    .getName = GetInputName,
    .setName = SetInputName,
    .getGroup = GetInputLinkGroup,
    .locked = IsInputLocked,
    .linkGain = &CDSPMainDlg::LinkInputGain,
    .curveShown = &InputCurveShown,
    .selected = &SelectedInput,
};

}  // namespace

CDSPInCHDlg::CDSPInCHDlg() : CDSPChannelStripDlg(kInputStrip) {}
