// Paths are the system's bytes: a folder named in GBK reaches the real file dialogs, pictures,
// the resource folder, the shell's open and window pictures unchanged, and what the dialogs
// give back names files in that folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <string>
#include <utility>
#include <vector>

#include "UiTestSupport.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/Graphics.h"
#include "platform/res/DialogTemplate.h"
#include "platform/res/Resources.h"
#include "platform/res/SkinTable.h"
#include "platform/win/CDialog.h"
#include "platform/win/CFileDialog.h"
#include "platform/win/ShellOpen.h"
#include "platform/win/WindowImage.h"
#include "tests/support/TempFolder.h"

namespace {

// Folder names in GBK bytes: "音乐", and "運行", whose first character ends in 0x5C, the
// byte of a backslash.
const std::string kGbkNames[] = {"\xD2\xF4\xC0\xD6", "\xDF\x5C\xD0\xD0"};

// Upper bound for each wait here; a wait ends as soon as its condition holds.
constexpr int kLimitMs = 30000;

bool makeFolder(const std::string& path) {
    return ::mkdir(path.c_str(), 0777) == 0;
}

// Uses lstat, so a symbolic link counts as present even when its target is gone. A dangling link
// left behind by a dialog would still be noticed.
bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Which file or folder path is on the disk; (0, 0) when none.
std::pair<dev_t, ino_t> identity(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link to a folder yields the folder's own device and inode. Two
    // different paths to one folder therefore compare equal.
    if (::stat(path.c_str(), &st) != 0) return {0, 0};
    return {st.st_dev, st.st_ino};
}

// The working folder for one test.
class InFolder {
public:
    // The working folder belongs to the whole process, so the old one is kept and put back on
    // destruction. The checks are EXPECT because the fatal ASSERT forms do not compile in a
    // constructor or destructor.
    explicit InFolder(const std::string& folder) {
        char cwd[4096];
        EXPECT_NE(::getcwd(cwd, sizeof cwd), nullptr);
        m_old = cwd;
        EXPECT_EQ(::chdir(folder.c_str()), 0);
    }
    ~InFolder() { EXPECT_EQ(::chdir(m_old.c_str()), 0); }

private:
    std::string m_old;
};

// The row of the list that shows name, -1 when none does.
int rowOf(QTreeView* list, const QString& name) {
    QAbstractItemModel* m = list->model();
    const QModelIndex root = list->rootIndex();
    // Counts just the rows the model has loaded so far. The file list fills in while events run,
    // so a caller has to poll rather than ask once.
    for (int r = 0; r < m->rowCount(root); ++r)
        if (m->index(r, 0, root).data().toString() == name) return r;
    return -1;
}

struct Seen {
    std::string folder;                      // the folder the dialog showed, as Qt names it
    std::pair<dev_t, ino_t> identity{0, 0};  // which folder that was while the dialog was up
    bool listed = false;

    // The (0, 0) pair is ruled out first: identity gives it for a missing path, and two missing
    // paths would otherwise pass as the same folder. The leading :: is needed because the member
    // of the same name hides the function.
    bool isFolder(const std::string& path) const {
        return identity != std::pair<dev_t, ino_t>{0, 0} && identity == ::identity(path);
    }
};

// Runs dlg as the real dialog: once its list shows `known`, takes a picture of it to png
// (when given), types `answer` and accepts; a dialog that refuses the answer is cancelled.
INT_PTR answerRealDialog(CFileDialog& dlg, const QString& known, const QString& answer, Seen& seen,
                         const QString& png = QString()) {
    // Callers reuse one Seen for several dialogs, so nothing from an earlier run may remain.
    seen = Seen();
    // DoModal blocks until the dialog closes, so the driving code is queued beforehand and runs
    // inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        QFileDialog* fd = nullptr;
        uitest::pumpUntil(
            [&] {
                fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                return fd != nullptr;
            },
            kLimitMs);
        if (!fd) return;
        // encodeName turns Qt's name back into the bytes used on disk, which stat needs. The
        // identity is taken now because this path may no longer exist once the dialog has closed.
        seen.folder = QFile::encodeName(fd->directory().absolutePath()).toStdString();
        seen.identity = identity(seen.folder);
        auto* list = fd->findChild<QTreeView*>(QStringLiteral("treeView"));
        seen.listed = list && uitest::pumpUntil([&] { return rowOf(list, known) >= 0; }, kLimitMs);
        if (!png.isEmpty()) fd->grab().save(png);
        if (auto* edit = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            edit->setText(answer);
        // A box the dialog raises over the answer (no such file) refuses it.
        QTimer boxes;
        // accept does not return while a message box is open over the dialog. This timer keeps
        // firing in the box's event loop and dismisses it, so the run cannot hang there.
        QObject::connect(&boxes, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->reject();
        });
        boxes.start(10);
        // Called by name because QFileDialog declares accept as protected. Both sides live in one
        // thread, so this is a direct call, finished before the timer stops.
        QMetaObject::invokeMethod(fd, "accept");
        boxes.stop();
        // Still visible means the answer was refused; rejecting lets DoModal return.
        if (fd->isVisible()) fd->reject();
    });
    // With a null handler DoModal shows the real dialog. The previous handler goes back
    // afterwards.
    const FileDialogHandler old = SetFileDialogHandler(nullptr);
    const INT_PTR result = dlg.DoModal();
    SetFileDialogHandler(old);
    return result;
}

TEST(SystemPaths, FileDialogsOpenInAFolderNamedInGbkAndGiveItsBytesBack) {
    TempFolder base;
    for (const std::string& gbk : kGbkNames) {
        const std::string work = base / gbk;
        const std::string music = work + "/MusicFile";
        ASSERT_TRUE(makeFolder(work));
        ASSERT_TRUE(makeFolder(music));
        TempFolder::WriteAll(music + "/Hall.dia8y", {1, 2, 3});
        struct Case {
            BOOL open;
            QString answer;
        };
        // Saving takes a name that does not exist yet, while opening needs the file written above.
        // No default extension is given, so "New" must come back as exactly "New".
        for (const Case& c :
             {Case{FALSE, QStringLiteral("New")}, Case{TRUE, QStringLiteral("Hall.dia8y")}}) {
            SCOPED_TRACE(c.answer.toStdString());
            CFileDialog dlg(c.open, nullptr, (music + "/*.dia8y").c_str(), 0x1806, "*.dia8y");
            Seen seen;
            // One picture is enough: the first folder name, in the save case.
            const QString png =
                gbk == kGbkNames[0] && !c.open
                    ? QStringLiteral(ZQ_TEST_OUTPUT_DIR "/file_dialog_gbk_folder.png")
                    : QString();
            ASSERT_EQ(answerRealDialog(dlg, QStringLiteral("Hall.dia8y"), c.answer, seen, png),
                      IDOK);
            EXPECT_TRUE(seen.isFolder(music)) << seen.folder;
            EXPECT_TRUE(seen.listed);
            // Compared byte by byte: the result must carry the GBK folder name, not the path Qt
            // showed.
            EXPECT_EQ(dlg.GetPathName().str(), music + "/" + c.answer.toStdString());
            EXPECT_EQ(dlg.GetFileName().str(), c.answer.toStdString());
            // What stood in for the folder went with the dialog.
            EXPECT_FALSE(exists(seen.folder));
        }
    }
}

TEST(SystemPaths, ADialogWithoutAFolderStartsWhereTheLastEndedElseInTheWorkingFolder) {
    TempFolder base;
    const std::string work = base / kGbkNames[0];
    const std::string music = work + "/MusicFile";
    ASSERT_TRUE(makeFolder(work));
    ASSERT_TRUE(makeFolder(music));
    // Both folders hold a file of the same name, so the list alone cannot tell them apart; the
    // folder's identity does.
    TempFolder::WriteAll(work + "/Hall.diaVM", {1});
    TempFolder::WriteAll(music + "/Hall.diaVM", {2});
    // Declared after base, so it is destroyed first and the process has left the folder before
    // base goes.
    InFolder in(work);
    const QString hall = QStringLiteral("Hall.diaVM");
    constexpr char kFilter[] = "Data Files (*.diaVM)|*.diaVM||";
    Seen seen;

    CFileDialog first(TRUE, nullptr, (music + "/*.diaVM").c_str(), OFN_HIDEREADONLY, kFilter);
    ASSERT_EQ(answerRealDialog(first, hall, hall, seen), IDOK);
    CFileDialog again(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFilter);
    ASSERT_EQ(answerRealDialog(again, hall, hall, seen), IDOK);
    EXPECT_TRUE(seen.isFolder(music)) << seen.folder;
    EXPECT_EQ(again.GetPathName().str(), music + "/Hall.diaVM");

    // That folder gone, the next one starts in the working folder.
    ASSERT_EQ(::unlink((music + "/Hall.diaVM").c_str()), 0);
    // rmdir removes just empty folders, hence the unlink before it.
    ASSERT_EQ(::rmdir(music.c_str()), 0);
    CFileDialog third(FALSE, nullptr, nullptr, OFN_HIDEREADONLY, kFilter);
    ASSERT_EQ(answerRealDialog(third, hall, QStringLiteral("prog"), seen), IDOK);
    EXPECT_TRUE(seen.isFolder(work)) << seen.folder;
    EXPECT_EQ(third.GetPathName().str(), work + "/prog");
}

TEST(SystemPaths, PicturesTheResourceFolderTheShellAndWindowPicturesReachAGbkFolder) {
    TempFolder base;
    QImage art(3, 2, QImage::Format_RGB32);
    art.fill(QColor(200, 30, 40));
    constexpr UINT kSkin = 70041;
    const SkinSpec skin{kSkin, 50, 50, SkinKind::Picture, "x", RGB(1, 2, 3), 0};
    RegisterSkinTable(std::span<const SkinSpec>(&skin, 1));
    RegisterDialogTemplate({.id = 59610,
                            .caption = "pic",
                            .style = WS_POPUP | WS_CAPTION,
                            .cx = 120,
                            .cy = 60,
                            .units = DialogUnits::Pixels,
                            .controls = {}});
    // The desktop's open is taken here: the address it would be handed.
    QTextBrowser receiver;
    // A QTextBrowser serves as receiver because its anchorClicked signal takes a QUrl and can be
    // invoked by name, which is how setUrlHandler delivers an address.
    std::vector<QUrl> opened;
    QObject::connect(&receiver, &QTextBrowser::anchorClicked,
                     [&opened](const QUrl& url) { opened.push_back(url); });
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &receiver, "anchorClicked");

    for (const std::string& gbk : kGbkNames) {
        const std::string folder = base / gbk;
        SCOPED_TRACE(folder);
        ASSERT_TRUE(makeFolder(folder));
        ASSERT_TRUE(art.save(QString::fromStdString(base / "art.png")));
        // Saved under a plain name and then renamed: fromStdString decodes UTF-8, so the GBK bytes
        // would not survive the trip through QString.
        ASSERT_EQ(::rename((base / "art.png").c_str(), (folder + "/art.png").c_str()), 0);

        CBitmap picture;
        EXPECT_TRUE(LoadImageFile(CString(folder + "/art.png"), picture));
        EXPECT_EQ(picture.GetSize(), CSize(3, 2));
        {
            // The relative name resolves against a working folder whose own path holds GBK bytes.
            InFolder in(folder);
            CBitmap relative;
            EXPECT_TRUE(LoadImageFile("./art.png", relative));
            EXPECT_EQ(relative.GetSize(), CSize(3, 2));
        }

        // The resource is looked up by its number, so the same picture gets a second name,
        // 70041.png, matching kSkin.
        ASSERT_EQ(::link((folder + "/art.png").c_str(), (folder + "/70041.png").c_str()), 0);
        SetResourceFolder(CString(folder));
        EXPECT_EQ(GetResourceFolder().str(), folder);
        CBitmap resource;
        EXPECT_TRUE(resource.LoadBitmap(kSkin));
        EXPECT_EQ(resource.GetSize(), CSize(3, 2));
        SetResourceFolder("./res");

        const std::string help = folder + "/KVR-HelpCHS.pdf";
        TempFolder::WriteAll(help, {'%', 'P', 'D', 'F'});
        // The list is shared by both rounds, and the count of two below is per folder.
        opened.clear();
        // ShellExecute reports success with a value above 32.
        EXPECT_GT(ShellExecute(nullptr, "open", help.c_str(), nullptr, nullptr, 1), 32);
        EXPECT_GT(ShellExecute(nullptr, "open", "KVR-HelpCHS.pdf", nullptr, folder.c_str(), 1), 32);
        EXPECT_EQ(opened.size(), 2u);
        for (const QUrl& url : opened) {
            EXPECT_TRUE(url.isLocalFile());
            // The fully encoded path is plain ASCII, so toLatin1 loses nothing, and undoing the
            // percent signs gives raw bytes: %D2%F4 becomes 0xD2 0xF4. Reading the path as text
            // would decode it as UTF-8 instead.
            EXPECT_EQ(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1())
                          .toStdString(),
                      help);
        }

        CDialog dlg(59610);
        ASSERT_TRUE(dlg.Create(59610));
        const std::string png = folder + "/window.png";
        EXPECT_TRUE(RenderWindowToPng(&dlg, CString(png)));
        // Read as bytes and decoded from memory, so the check does not depend on Qt opening a GBK
        // path.
        const auto bytes = TempFolder::ReadAll(png);
        const QImage back = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "PNG");
        CRect client;
        dlg.GetClientRect(&client);
        EXPECT_EQ(back.size(), QSize(client.Width(), client.Height()));
    }
    // The handler is process-wide and points at the local receiver, so it must be removed before
    // that object is destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ClearSkinTables();
}

}  // namespace
