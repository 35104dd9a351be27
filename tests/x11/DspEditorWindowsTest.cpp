// The windows the DSP editor opens, over the conference window, as the X server shows them: a
// dropped list, the link-lost box, the program manager and its file dialog.
#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include "ModalSteps.h"
#include "ServerPixels.h"
#include "dsp/CDSPEQDlg.h"
#include "platform/win/UiRuntime.h"
#include "dsp/DSP_PR_Dlg.h"
#include "res/zq4760/DspProgramIds.h"
#include "tests/dsp/EditorFixture.h"

namespace {

using namespace dsptest;
using x11test::drawnOnServer;

// Gives a path without a suffix; drawnOnServer appends its own, so x11_dsp_eq_type_list is saved
// as x11_dsp_eq_type_list_qt.png and so on.
QString picture(const char* name) {
    return QStringLiteral(ZQ_TEST_OUTPUT_DIR "/") + QString::fromUtf8(name);
}

class EditorOnServer : public EditorTest {
protected:
    // Runs act inside the editor's modal loop, opened with the conference window's DSP button
    // as a user opens it, then closes the editor.
    void inEditor(const std::function<void(CDSPMainDlg&)>& act) {
        bool ran = false;
        // The step is queued before the button command is sent, because that SendMessage does not
        // return until the editor's modal loop ends; the timer fires inside that loop. A failed
        // ASSERT leaves just this lambda, with ran still false.
        QTimer::singleShot(0, [&] {
            CDSPMainDlg* open = OpenDspEditor();
            ASSERT_NE(open, nullptr);
            ASSERT_TRUE(pumpUntil([&] { return open->IsWindowVisible() != 0; }));
            act(*open);
            ran = true;
            // The act may have closed the editor already, so open is touched only while
            // g_pDSPMainDlg is still set.
            if (g_pDSPMainDlg.load()) ctltest::click(open->GetDlgItem(4766));
        });
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MEET_DSP, BN_CLICKED), 0);
        EXPECT_TRUE(ran);
    }
};

TEST_F(EditorOnServer, AListDroppedFromTheEditorIsDrawn) {
    ASSERT_ON_X_SERVER();
    // Starts non-empty because an empty string means a match: a step that never runs must fail the
    // check at the end.
    std::string drawn = "not shown";
    inEditor([&](CDSPMainDlg& editor) {
        CDSPEQDlg& eq = editor.InputEq();
        auto* combo = qobject_cast<QComboBox*>(
            apptest::widgetOf(*eq.GetDlgItem(static_cast<int>(eq.ControlId(CDSPEQDlg::kType)))));
        ASSERT_NE(combo, nullptr);
        // The list is a top-level window of its own, so view()->window() is read back rather than
        // the combo, and it has to stay open until the reading is done.
        combo->showPopup();
        drawn = drawnOnServer(combo->view()->window(), picture("x11_dsp_eq_type_list"));
        combo->hidePopup();
    });
    EXPECT_EQ(drawn, "");
}

TEST_F(EditorOnServer, TheLinkLostBoxOverTheEditorIsDrawn) {
    ASSERT_ON_X_SERVER();
    std::string drawn = "not shown";
    QString text;
    // Swaps in the handler that shows real Qt boxes, which whenModal can find, and keeps the
    // previous one to put back after the run.
    const MessageBoxHandler recording = SetMessageBoxHandler(QtMessageBoxHandler());
    inEditor([&](CDSPMainDlg&) {
        // Armed before the fault is added, so the watcher takes the editor as the window already
        // open and acts on the box that comes over it.
        x11test::whenModal<QMessageBox>([&](QMessageBox& box) {
            text = box.text();
            drawn = drawnOnServer(&box, picture("x11_dsp_link_lost_box"));
            box.done(0);
        });
        sim.faults().add({devsim::FaultKind::CloseConnection, {}, devsim::FaultRule::kEvery});
        // The result is not checked here: if no box comes within 30 seconds, text stays empty and
        // the comparison below fails.
        pumpUntil([&] { return dlg->count(WM_MEET_LINK_LOST) == 1 && !text.isEmpty(); }, 30000);
    });
    SetMessageBoxHandler(recording);
    EXPECT_EQ(text.toStdString(), "不能打开网络");
    EXPECT_EQ(drawn, "");
}

TEST_F(EditorOnServer, TheProgramManagerAndItsFileDialogAreDrawn) {
    ASSERT_ON_X_SERVER();
    std::string manager = "not shown", files = "not shown";
    inEditor([&](CDSPMainDlg& editor) {
        // Both watchers are set before the click that needs them, since a click that opens a modal
        // dialog returns after that dialog closes. Rejecting the chooser ends the test without
        // choosing a file.
        apptest::whenModalOpens<DSP_PR_Dlg>([&](DSP_PR_Dlg& dialog) {
            manager = drawnOnServer(apptest::widgetOf(dialog), picture("x11_dsp_program_manager"));
            // "保存一个程序到电脑" is chosen: confirming asks for the file.
            x11test::whenModal<QFileDialog>([&](QFileDialog& chooser) {
                files = drawnOnServer(&chooser, picture("x11_dsp_program_file_dialog"));
                chooser.reject();
            });
            ctltest::click(dialog.GetDlgItem(IDC_DSP_PR_CONFIRM));
        });
        ctltest::click(editor.GetDlgItem(4769));
    });
    EXPECT_EQ(manager, "");
    EXPECT_EQ(files, "");
}

}  // namespace
