// The system menu's About entry, the panel's texts, the reminder tone the build makes and the
// real sound player.
#include <QFile>
#include <QTimer>

#include "platform/sound/SoundPlayer.h"
#include "platform/win/CMenu.h"
#include "tests/velmora/window/PanelTestSupport.h"

namespace {

using namespace paneltest;

// Checks the panel through its window interface, then the tone file and the sound player without
// any window. The panel tests work on the fixture's dlg, reading texts and sending it messages
// directly. The tone test parses the WAV header at fixed offsets, and the last test swaps the real
// player in and must put the recorder back.
class PanelWindow : public PanelFixture {};

TEST_F(PanelWindow, StartsWithItsTitleAddressAndHiddenRows) {
    EXPECT_EQ(dlg->GetWindowText(), "KVR604-Velmora_1.03");
    EXPECT_EQ(dlg->GetDlgItem(IDC_IPADDRESS)->GetWindowText(), "127.0.0.1");
    EXPECT_EQ(rowsText(*dlg), std::vector<std::string>(6));
    EXPECT_EQ(dlg->GetDlgItem(IDC_DELETE + 3)->GetWindowText(), "删除");
    EXPECT_EQ(dlg->RowStatic(IDC_PEN_PAPER, 4).GetWindowText(), "笔纸");
    EXPECT_EQ(ServicePanelWnd.load(), dlg->m_hWnd);
    // Enter and Esc do not close it.
    MSG enter{dlg->GetDlgItem(IDC_IPADDRESS)->m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(dlg->PreTranslateMessage(&enter));
    MSG esc{dlg->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    EXPECT_TRUE(dlg->PreTranslateMessage(&esc));
    EXPECT_TRUE(shown(dlg.get()));
    EXPECT_EQ(CWnd::GetFocus(), dlg.get());
}

TEST_F(PanelWindow, TheSystemMenuOpensTheAboutBox) {
    CMenu* menu = dlg->GetSystemMenu(FALSE);
    ASSERT_NE(menu, nullptr);
    const UINT n = menu->GetMenuItemCount();
    ASSERT_GE(n, 2u);
    // The entries are looked up from the end, so the check holds however many come before; the n
    // >= 2 above keeps the index from going negative.
    EXPECT_EQ(menu->GetMenuItemID(static_cast<int>(n) - 2), 0u);  // separator
    EXPECT_EQ(menu->GetMenuItemID(static_cast<int>(n) - 1), IDM_ABOUTBOX);
    CString text;
    menu->GetMenuString(IDM_ABOUTBOX, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "关于 Velmora(&A)...");

    std::string caption, body;
    // Queued before the box opens, because the SendMessage below returns only once the modal box
    // has closed; the callback runs in the box's own event loop, while the captured locals are
    // still alive.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        CWnd* about = box ? wndOf(box) : nullptr;
        if (!about) return;
        caption = about->GetWindowText().str();
        // Joins the texts of all children but OK, so an extra label in the box would fail the
        // comparison.
        for (CWnd* c = about->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
            if (c->GetDlgCtrlID() != IDOK) body += c->GetWindowText().str();
        about->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    dlg->SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX);
    EXPECT_EQ(caption, "关于 Velmora");
    EXPECT_EQ(body, "Velmora 1.0 版");
}

TEST(ReminderTone, TheBuildMakesAShortPcmWave) {
    QFile f(QString::fromUtf8(VELMORA_TONE_FILE));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    // The header fields read below lie within the first 44 bytes.
    ASSERT_GT(b.size(), 44);
    // Little-endian; the casts stop a byte of 0x80 or more from being sign-extended: 44 AC gives
    // 0xAC44 = 44100.
    auto u16 = [&](int at) {
        return static_cast<quint8>(b[at]) | static_cast<quint8>(b[at + 1]) << 8;
    };
    auto u32 = [&](int at) {
        return static_cast<quint32>(u16(at)) | static_cast<quint32>(u16(at + 2)) << 16;
    };
    EXPECT_EQ(b.left(4), "RIFF");
    EXPECT_EQ(b.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(4), static_cast<quint32>(b.size() - 8));
    EXPECT_EQ(u16(20), 1);  // PCM
    EXPECT_EQ(u16(22), 1);  // mono
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(b.mid(36, 4), "data");
    // Data bytes over bytes per second, as a double so that a part of a second is kept: 44100 /
    // 88200 = 0.5.
    const double seconds = static_cast<double>(u32(40)) / u32(28);
    EXPECT_GT(seconds, 0.2);
    EXPECT_LT(seconds, 2.0);
}

TEST(SoundPlayer, AMissingFileIsSilentAndAPresentOneStartsOrFailsQuietly) {
    InstallSoundPlayer();
    EXPECT_FALSE(PlaySound("no-such-sound.wav", nullptr, SND_ASYNC | SND_FILENAME));
    EXPECT_FALSE(PlaySound(VELMORA_TONE_FILE, nullptr, SND_ASYNC));  // files only
    // With a sound device it plays; without one (a build machine) it reports FALSE.
    PlaySound(VELMORA_TONE_FILE, nullptr, SND_ASYNC | SND_FILENAME);
    pump();
    RemoveSoundPlayer();
    // Empties the log first, so the count of one belongs to the next call alone.
    SoundLog::Take();
    PlaySound(VELMORA_TONE_FILE, nullptr, SND_ASYNC | SND_FILENAME);
    EXPECT_EQ(SoundLog::Take().size(), 1u);  // the recorder again
}

}  // namespace
