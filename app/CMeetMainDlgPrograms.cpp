// CMeetMainDlg: the DSP program files and program transfers. The formats live in
// ProgramFiles, the batches in ProgramTransfers; these members add the dialogs, the link
// checks, the messages and the progress.
#include <memory>

#include "app/CMeetMainDlg.h"
#include "app/MeetGlobals.h"
#include "app/ProgramFiles.h"
#include "app/ProgramTransfers.h"
#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"
#include "link/DspEditorLink.h"
#include "link/DspSnapshots.h"
#include "link/LinkMessageBoxes.h"
#include "model/DSPAudioData.h"
#include "model/DspChannelRecords.h"
#include "model/ProgramStore.h"
#include "platform/win/CFileDialog.h"

namespace {

// Both dialogs, open and save alike (0x1806).
constexpr DWORD kProgramFileDialogFlags =
    OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
constexpr char kProgramFilter[] = "*.dia8y";
constexpr char kLibraryFilter[] = "*.dat8y";

// The initial names of the four dialogs in m_programFileDialogPaths.
constexpr int kSaveProgramPath = 0;
constexpr int kLoadProgramPath = 1;
constexpr int kSaveLibraryPath = 2;
constexpr int kLoadLibraryPath = 3;

// The transfer indicator's mode that shows it.
constexpr int kShowTransfer = 5;

bool linkOpen() {
    return ConferenceLinkType != LINK_NONE;
}

}  // namespace

// ---- files ----

int CMeetMainDlg::LoadProgramLibraryFile() {
    CFileDialog dlg(TRUE, nullptr, m_programFileDialogPaths[kLoadLibraryPath],
                    kProgramFileDialogFlags, kLibraryFilter, this);
    if (dlg.DoModal() != IDOK) return 0;
    const CString path = dlg.GetPathName();
    if (!IsProgramLibraryPath(path)) return 0;
    auto library = std::make_unique<ProgramLibrary>();
    const ProgramFileResult result = ReadProgramLibraryFile(path, *library);
    if (result != ProgramFileResult::Ok) {
        ShowProgramFileError(result);
        return 0;
    }
    CommitProgramLibrary(*library);
    return 1;
}

void CMeetMainDlg::SaveProgramLibraryFile() {
    CFileDialog dlg(FALSE, nullptr, m_programFileDialogPaths[kSaveLibraryPath],
                    kProgramFileDialogFlags, kLibraryFilter, this);
    if (dlg.DoModal() != IDOK) return;
    auto library = std::make_unique<ProgramLibrary>();
    TakeProgramLibrary(*library);
    ShowProgramFileError(WriteProgramLibraryFile(
        ProgramFileSavePath(dlg.GetPathName(), kProgramLibraryExtension), *library));
}

int CMeetMainDlg::LoadProgramFile() {
    CFileDialog dlg(TRUE, nullptr, m_programFileDialogPaths[kLoadProgramPath],
                    kProgramFileDialogFlags, kProgramFilter, this);
    if (dlg.DoModal() != IDOK) return 0;
    CurrentProgram program;
    const ProgramFileResult result = ReadProgramFile(dlg.GetPathName(), program);
    if (result != ProgramFileResult::Ok) {
        ShowProgramFileError(result);
        return 0;
    }
    IDspEditor* editor = g_pDSPMainDlg.load();
    {
        // One hold from the image to the snapshot: the change-sender packs the model into the
        // image on its turn and must not meet the loaded image before the model holds it.
        LinkLockGuard lock;
        CommitCurrentProgram(program);
        SetProgramNameFromFile(dlg.GetFileName());
        SetProgramInfoByte(1, 0);
        if (editor) {
            SnapshotChannels(0);
            SendProgramToDevice(0);
        }
    }
    if (editor) {
        editor->RefreshAll();
        RefreshStatusPanel(linkOpen());
    }
    return 1;
}

int CMeetMainDlg::SaveProgramFile() {
    CFileDialog dlg(FALSE, nullptr, m_programFileDialogPaths[kSaveProgramPath],
                    kProgramFileDialogFlags, kProgramFilter, this);
    if (dlg.DoModal() != IDOK) return 0;
    CurrentProgram program;
    {
        LinkLockGuard lock;
        if (g_pDSPAudioData) g_pDSPAudioData->PackImage(DspDeviceImage);
        TakeCurrentProgram(program);
    }
    const ProgramFileResult result =
        WriteProgramFile(ProgramFileSavePath(dlg.GetPathName(), kProgramExtension), program);
    ShowProgramFileError(result);
    return result == ProgramFileResult::Ok ? 1 : 0;
}

// ---- transfers ----

void CMeetMainDlg::SendProgramLibraryToDevice() {
    if (!linkOpen()) {
        ShowOpenLinkFirst();
        return;
    }
    if (!LoadProgramLibraryFile()) return;
    // The link may have gone while the dialog was open: nothing would end the transfer.
    if (!linkOpen()) {
        ShowOpenLinkFirst();
        return;
    }
    LinkLockGuard lock;
    QueueProgramLibrarySend(m_command, m_batchCounter);
    ShowTransferProgress(1);
}

void CMeetMainDlg::ReadProgramLibraryFromDevice() {
    if (!linkOpen()) {
        ShowOpenLinkFirst();
        return;
    }
    LinkLockGuard lock;
    QueueProgramLibraryRead(m_command, m_batchCounter);
    ShowTransferProgress(1);
}

void CMeetMainDlg::SendProgramToDevice(int program) {
    // A number the device has no program for would be refused and retried until the link
    // is given up.
    if (!linkOpen() || program < 0 || program > kProgramCount) return;
    {
        LinkLockGuard lock;
        const bool withProgramInfo = program == 0 || GetProgramInfoByte(1) == ChosenProgram;
        QueueProgramSend(m_command, program, withProgramInfo, m_batchCounter);
        ShowTransferProgress(1);
    }
    RefreshStatusPanel(linkOpen());
}

void CMeetMainDlg::RecallProgram(int program) {
    if (!linkOpen()) {
        ShowOpenLinkFirst();
        return;
    }
    if (program < 1 || program > kProgramCount) return;
    LinkLockGuard lock;
    QueueProgramRecall(m_command, program, m_batchCounter);
    ShowTransferProgress(1);
}

int CMeetMainDlg::GetSelectedProgramNumber() const {
    return ChosenProgram;
}

void CMeetMainDlg::SetSelectedProgramNumber(int program) {
    ChosenProgram = program;
}

void CMeetMainDlg::ShowTransferProgress(int show) {
    if (!show) return;
    // The transfers call this before they release LinkLock, so TransferActive is set before
    // the link thread can write the batch's last frame, which clears it.
    LinkLockGuard lock;
    m_connect.SetProgressRange(m_batchCounter);
    if (IDspEditor* editor = g_pDSPMainDlg.load()) {
        TransferActive = 1;
        editor->ShowTransfer(kShowTransfer, m_batchCounter);
    }
}
