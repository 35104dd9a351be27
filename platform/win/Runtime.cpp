// UiRuntime, the application object, monitors, file dialogs, shell open and window pictures.
#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPlatformSurfaceEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>

#include "platform/gdi/private/GdiData.h"
#include "platform/gdi/private/QtConvert.h"
#include "platform/res/Resources.h"
#include "platform/sys/File.h"
#include "platform/sys/MessageBox.h"
#include "platform/sys/PostCore.h"
#include "platform/win/CFileDialog.h"
#include "platform/win/CWinApp.h"
#include "platform/win/Monitors.h"
#include "platform/win/ShellOpen.h"
#include "platform/win/UiRuntime.h"
#include "platform/win/WindowImage.h"
#include "platform/win/private/BoxLayout.h"
#include "platform/win/private/QtPaths.h"
#include "platform/win/private/RenderWindow.h"
#include "platform/win/private/ScreenColormap.h"
#include "platform/win/private/WndPeer.h"

using qtconv::toQ;

namespace {

const QEvent::Type kPumpEvent = static_cast<QEvent::Type>(QEvent::User + 0x5A51);

// Pumps the posting core on the user-interface thread. At most one wake event waits in Qt's
// queue at a time, so a worker posting in a tight loop cannot flood it.
class PostPump : public QObject {
public:
    std::atomic<bool> wakePending{false};

    bool event(QEvent* e) override {
        if (e->type() == kPumpEvent) {
            wakePending = false;  // before pumping: a post from here on wakes again
            PumpPostedMessages();
            return true;
        }
        return QObject::event(e);
    }
};

// Where the wake hook posts to; cleared (under the lock) before the pump object goes, since a
// worker may be inside the hook at that moment.
struct WakeTarget {
    std::mutex mutex;
    PostPump* pump = nullptr;
};

// Swallows input aimed at a top-level window that the program disabled.
class DisabledInputFilter : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease: {
                auto* w = qobject_cast<QWidget*>(obj);
                if (!w) break;
                WndPeer* top = peerOf(w->window());
                if (top && top->widget == w->window() && !top->ownEnabled) return true;
                break;
            }
            default:
                break;
        }
        return false;
    }
};

// Every window the program or Qt makes (lists, boxes, file dialogs too) takes the screen's
// default colormap as its X11 window is made.
class WindowSurfaceFilter : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(e)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceCreated) {
            if (auto* window = qobject_cast<QWindow*>(obj)) screencolormap::UseDefault(window);
        }
        return false;
    }
};

// The window a box or file dialog belongs to: the given one, else the window the user works in.
QWidget* ownerWidget(HWND given) {
    if (WndPeer* p = peerFromHandle(given)) return p->widget->window();
    CWnd* current = currentModalOwner();
    return current ? current->peer()->widget->window() : nullptr;
}

CString g_appTitle;
std::mutex g_titleMutex;

// ---- the language of the standard texts ----

std::function<int()> g_languageSource;

// Qt's own Chinese texts, installed while the language is Chinese; lives with the runtime.
struct StandardTexts {
    QTranslator translator;
    bool tried = false;
    bool loaded = false;
    bool installed = false;
};
StandardTexts* g_standardTexts = nullptr;

// Installs or removes the Chinese texts as the language source says now. Boxes and dialogs
// call it as they are made, so they speak the language of that moment.
void followLanguage() {
    StandardTexts* t = g_standardTexts;
    if (!t || !isUiThread()) return;
    const bool chinese = StandardTextLanguage() == 0;
    if (chinese == t->installed) return;
    if (chinese) {
        if (!t->tried) {
            t->tried = true;
            t->loaded = t->translator.load(QLocale(QLocale::Chinese, QLocale::China),
                                           QStringLiteral("qtbase"), QStringLiteral("_"),
                                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
            if (!t->loaded)
                qWarning(
                    "Qt's Chinese texts (qtbase_zh_CN.qm) are missing: standard dialogs "
                    "show English");
        }
        if (!t->loaded) return;
        QCoreApplication::installTranslator(&t->translator);
    } else {
        QCoreApplication::removeTranslator(&t->translator);
    }
    t->installed = chinese;
}

int qtMessageBox(const MessageBoxRequest& r) {
    if (!isUiThread()) {
        qWarning("MessageBox called off the user-interface thread: %s", r.text.GetString());
        return IDCANCEL;
    }
    followLanguage();
    QMessageBox box(ownerWidget(r.owner));
    box.setWindowTitle(toQ(r.caption.IsEmpty() ? GetAppTitle() : r.caption));
    box.setText(toQ(r.text));
    const UINT icon = r.type & 0xF0;
    box.setIcon(icon == 0x10                 ? QMessageBox::Critical
                : icon == 0x20               ? QMessageBox::Question
                : icon == MB_ICONWARNING     ? QMessageBox::Warning
                : icon == MB_ICONINFORMATION ? QMessageBox::Information
                                             : QMessageBox::NoIcon);
    // Standard buttons: their texts are Qt's own, in the language of the moment.
    struct Choice {
        QMessageBox::StandardButton button;
        int answer;
    };
    std::vector<Choice> choices;
    switch (r.type & 0xF) {
        case MB_OKCANCEL:
            choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
            break;
        case 3:
            choices = {{QMessageBox::Yes, IDYES},
                       {QMessageBox::No, IDNO},
                       {QMessageBox::Cancel, IDCANCEL}};
            break;
        case MB_YESNO:
            choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
            break;
        case 5:
            choices = {{QMessageBox::Retry, 4}, {QMessageBox::Cancel, IDCANCEL}};
            break;
        default:
            choices = {{QMessageBox::Ok, IDOK}};
            break;
    }
    std::vector<QPushButton*> buttons;
    for (const Choice& c : choices) buttons.push_back(box.addButton(c.button));
    box.setDefaultButton(buttons.front());
    box.setEscapeButton(buttons.back());
    layOutBoxAsColumn(box);
    box.exec();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return choices[i].answer;
    return choices.back().answer;  // closed: as the escape button
}

CWinApp* g_app = nullptr;

}  // namespace

// ---- runtime ----

struct UiRuntime::Impl {
    std::shared_ptr<WakeTarget> wake = std::make_shared<WakeTarget>();
    PostPump* pump = nullptr;
    DisabledInputFilter* filter = nullptr;
    WindowSurfaceFilter* surfaces = nullptr;
    MessageBoxHandler previousBox;
    StandardTexts texts;
};

UiRuntime::UiRuntime() : m_impl(new Impl) {
    Q_ASSERT(QCoreApplication::instance());
    QApplication::setQuitOnLastWindowClosed(false);
    m_impl->pump = new PostPump;
    m_impl->wake->pump = m_impl->pump;
    m_impl->filter = new DisabledInputFilter;
    qApp->installEventFilter(m_impl->filter);
    m_impl->surfaces = new WindowSurfaceFilter;
    qApp->installEventFilter(m_impl->surfaces);
    std::shared_ptr<WakeTarget> wake = m_impl->wake;
    SetPostWakeHook([wake] {
        std::lock_guard lock(wake->mutex);
        if (wake->pump && !wake->pump->wakePending.exchange(true))
            QCoreApplication::postEvent(wake->pump, new QEvent(kPumpEvent));
    });
    // Posts made before the runtime existed are delivered too (one pump takes them all).
    if (PendingPostedMessages() > 0 && !m_impl->pump->wakePending.exchange(true))
        QCoreApplication::postEvent(m_impl->pump, new QEvent(kPumpEvent));
    m_impl->previousBox = SetMessageBoxHandler(qtMessageBox);
    g_standardTexts = &m_impl->texts;
    followLanguage();
}

UiRuntime::~UiRuntime() {
    if (m_impl->texts.installed) QCoreApplication::removeTranslator(&m_impl->texts.translator);
    if (g_standardTexts == &m_impl->texts) g_standardTexts = nullptr;
    SetMessageBoxHandler(m_impl->previousBox);
    SetPostWakeHook(nullptr);
    {
        std::lock_guard lock(m_impl->wake->mutex);
        m_impl->wake->pump = nullptr;
    }
    qApp->removeEventFilter(m_impl->filter);
    delete m_impl->filter;
    qApp->removeEventFilter(m_impl->surfaces);
    delete m_impl->surfaces;
    delete m_impl->pump;
    delete m_impl;
}

MessageBoxHandler QtMessageBoxHandler() {
    return qtMessageBox;
}

struct UiApplication::Impl {
    Impl(int& argc, char** argv) : app(argc, argv) {}
    QApplication app;
    UiRuntime runtime;
};

UiApplication::UiApplication(int& argc, char** argv) : m_impl(new Impl(argc, argv)) {}
UiApplication::~UiApplication() {
    delete m_impl;
}
int UiApplication::Exec() {
    return QApplication::exec();
}
void UiApplication::ProcessEvents() {
    QCoreApplication::processEvents();
}

void SetAppTitle(const CString& title) {
    std::lock_guard lock(g_titleMutex);
    g_appTitle = title;
}

CString GetAppTitle() {
    std::lock_guard lock(g_titleMutex);
    return g_appTitle;
}

void SetStandardTextLanguage(std::function<int()> source) {
    g_languageSource = std::move(source);
    followLanguage();
}

int StandardTextLanguage() {
    return g_languageSource && g_languageSource() == 1 ? 1 : 0;
}

// ---- application ----

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName ? appName : "") {
    g_app = this;
}

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}
int CWinApp::ExitInstance() {
    return 0;
}

int CWinApp::Run(int argc, char** argv) {
    UiApplication app(argc, argv);
    SetAppTitle(m_pszAppName);
    if (InitInstance()) app.Exec();
    return ExitInstance();
}

HICON CWinApp::LoadIcon(UINT id) const {
    return ::LoadIcon(id);
}
HCURSOR CWinApp::LoadCursor(UINT id) const {
    return ::LoadCursor(id);
}
HCURSOR CWinApp::LoadStandardCursor(UINT id) const {
    return ::LoadCursor(id);
}

CWinApp* AfxGetApp() {
    return g_app;
}
CWnd* AfxGetMainWnd() {
    return g_app ? g_app->m_pMainWnd : nullptr;
}
void PostQuitMessage(int exitCode) {
    QCoreApplication::exit(exitCode);
}

// ---- monitors ----

std::vector<CRect> GetMonitorRects() {
    std::vector<CRect> out;
    QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) out.push_back(qtconv::fromQRect(primary->geometry()));
    for (QScreen* s : screens)
        if (s != primary) out.push_back(qtconv::fromQRect(s->geometry()));
    return out;
}

int GetSystemMetrics(int index) {
    QScreen* s = QGuiApplication::primaryScreen();
    switch (index) {
        case SM_CXSCREEN:
            return s ? s->geometry().width() : 0;
        case SM_CYSCREEN:
            return s ? s->geometry().height() : 0;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return 1;
        case SM_CXEDGE:
        case SM_CYEDGE:
            return 2;
        case SM_CMONITORS:
            return static_cast<int>(QGuiApplication::screens().size());
        default:
            return 0;
    }
}

// ---- file dialogs ----

namespace {
FileDialogHandler& fileHandler() {
    static FileDialogHandler h;
    return h;
}

QString qtFilter(const CString& filter) {
    const QString f = toQ(filter);
    if (f.isEmpty()) return QString();
    if (!f.contains(QLatin1Char('|'))) return f + QStringLiteral(" (") + f + QLatin1Char(')');
    const QStringList parts = f.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << (parts[i].contains(QLatin1Char('('))
                    ? parts[i]
                    : parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}

// The columns of Qt's file list.
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

// The file list in the dialog's language. Qt's list writes sizes and dates in the system's
// locale and types from the MIME database's English, whatever the dialog's texts are.
class FileListInLocale : public QIdentityProxyModel {
public:
    explicit FileListInLocale(const QLocale& locale) : m_locale(locale) {}

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() < kSizeColumn ||
            index.column() > kDateColumn)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const bool folder = files->isDir(source);
        switch (index.column()) {
            case kSizeColumn:
                return folder ? QString()
                              : m_locale.formattedDataSize(files->size(source), 2,
                                                           QLocale::DataSizeTraditionalFormat);
            case kTypeColumn:
                return typeText(folder, files->fileName(source.siblingAtColumn(0)));
            default:
                return m_locale.toString(files->lastModified(source), QLocale::ShortFormat);
        }
    }

    // As the desktop names a type it does not know: the name's ending and "file".
    static QString typeText(bool folder, const QString& name) {
        if (folder) return QStringLiteral("文件夹");
        const QString suffix = QFileInfo(name).suffix().toUpper();
        return suffix.isEmpty() ? QStringLiteral("文件") : suffix + QStringLiteral(" 文件");
    }

private:
    QLocale m_locale;
};

// Widens column to show the widest of texts whole.
void fitColumn(QTreeView* view, int column, const QStringList& texts) {
    const QFontMetrics metrics = view->fontMetrics();
    int widest = 0;
    for (const QString& t : texts) widest = std::max(widest, metrics.horizontalAdvance(t));
    // The view keeps a margin on either side of a cell's text.
    const int margins =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    QHeaderView* header = view->header();
    header->resizeSection(column, std::max(header->sectionSize(column),
                                           widest + margins + metrics.averageCharWidth()));
}

// text with every digit the font's widest.
QString withWidestDigits(QString text, const QFontMetrics& metrics) {
    QChar widest = QLatin1Char('0');
    for (char c = '1'; c <= '9'; ++c)
        if (metrics.horizontalAdvance(QLatin1Char(c)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(c);
    for (QChar& c : text)
        if (c.isDigit()) c = widest;
    return text;
}

// The list's sizes, types and dates in Chinese, with the size and date columns as wide as the
// widest texts that format writes (Qt sizes them for short English ones) and the type column
// as wide as the types of the files the filter lets through.
void showListInChinese(QFileDialog& dlg, const QString& filter) {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    dlg.setLocale(chinese);
    auto* view = dlg.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view) return;
    QHeaderView* header = view->header();
    const QByteArray columns = header->saveState();  // a new model resets the columns
    dlg.setProxyModel(new FileListInLocale(chinese));
    header->restoreState(columns);

    const QFontMetrics metrics = view->fontMetrics();
    // Four digits of bytes, and of kilobytes with two decimals.
    QStringList sizes;
    for (const qint64 bytes : {1023, 1048000})
        sizes << withWidestDigits(
            chinese.formattedDataSize(bytes, 2, QLocale::DataSizeTraditionalFormat), metrics);
    fitColumn(view, kSizeColumn, sizes);
    // Two-digit month, day and hour.
    fitColumn(view, kDateColumn,
              {withWidestDigits(chinese.toString(QDateTime(QDate(2000, 12, 28), QTime(20, 58)),
                                                 QLocale::ShortFormat),
                                metrics)});

    QStringList types{FileListInLocale::typeText(true, QString())};
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s;()*?]+)"));
    for (auto m = pattern.globalMatch(filter); m.hasNext();)
        types << FileListInLocale::typeText(false, QStringLiteral("x.") + m.next().captured(1));
    fitColumn(view, kTypeColumn, types);

    // Once the dialog is up and laid out, the name column gives up what the wider columns
    // would push out of sight (keeping room for a name of twenty characters).
    QTimer::singleShot(0, view, [view] {
        QHeaderView* h = view->header();
        const int over = h->length() - view->viewport()->width();
        const int least = 20 * view->fontMetrics().averageCharWidth();
        if (over > 0 && h->sectionSize(0) > least)
            h->resizeSection(0, std::max(least, h->sectionSize(0) - over));
    });
}

// Where a dialog given no folder starts: where the last one ended, else the working folder.
std::string g_lastDialogFolder;

std::string startingFolder() {
    struct stat st {};
    if (!g_lastDialogFolder.empty() && ::stat(g_lastDialogFolder.c_str(), &st) == 0 &&
        S_ISDIR(st.st_mode))
        return g_lastDialogFolder;
    return GetWorkingFolder().str();
}

int qtFileDialog(const FileDialogRequest& r, CString& path) {
    followLanguage();
    // The folder is the system's bytes; Qt sees it through a view it can name.
    const qtpaths::FolderView where(r.folder.IsEmpty() ? startingFolder() : r.folder.str());
    QFileDialog dlg(ownerWidget(r.owner));
    // Qt's own dialog: a desktop's native one would speak the desktop's language.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(r.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dlg.setFileMode(r.open && (r.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                            : QFileDialog::AnyFile);
    if (!(r.flags & OFN_OVERWRITEPROMPT)) dlg.setOption(QFileDialog::DontConfirmOverwrite);
    dlg.setDirectory(where.qtPath());
    const QString name = qtpaths::toQt(r.fileName.str());
    if (!name.isEmpty() && !name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?')))
        dlg.selectFile(name);
    const QString filter =
        qtFilter(r.filter.IsEmpty() && name.contains(QLatin1Char('*')) ? r.fileName : r.filter);
    if (!filter.isEmpty()) dlg.setNameFilter(filter);
    if (!r.defExt.IsEmpty()) dlg.setDefaultSuffix(toQ(r.defExt));
    if (StandardTextLanguage() == 0) showListInChinese(dlg, filter);
    // Qt offers the folders earlier dialogs showed; stand-ins went with their dialogs.
    QStringList history = dlg.history();
    history.removeIf([](const QString& h) { return qtpaths::inStandInFolder(qtpaths::fromQt(h)); });
    dlg.setHistory(history);
    const bool chosen = dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty();
    const std::string ended = where.toSystem(dlg.directory().absolutePath());
    if (!qtpaths::inStandInFolder(ended)) g_lastDialogFolder = ended;
    if (!chosen) return IDCANCEL;
    path = CString(where.toSystem(dlg.selectedFiles().front()));
    return IDOK;
}
}  // namespace

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler) {
    FileDialogHandler old = std::move(fileHandler());
    fileHandler() = std::move(handler);
    return old;
}

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defExt, const char* fileName, DWORD flags,
                         const char* filter, CWnd* parent) {
    m_request.open = openFileDialog;
    m_request.defExt = defExt ? defExt : "";
    m_request.flags = flags;
    m_request.filter = filter ? filter : "";
    m_request.owner = parent ? parent->m_hWnd : nullptr;
    // Split as bytes: the folder may be the system's, in no text encoding.
    std::string name = qtpaths::withSlashes(fileName ? fileName : "");
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos) {
        m_request.folder = CString(name.substr(0, slash));
        name.erase(0, slash + 1);
    }
    m_request.fileName = CString(std::move(name));
}

INT_PTR CFileDialog::DoModal() {
    CString path;
    const int r = fileHandler() ? fileHandler()(m_request, path) : qtFileDialog(m_request, path);
    if (r == IDOK) m_path = path;
    return r;
}

namespace {
std::string nameOf(const CString& path) {
    const std::string p = qtpaths::withSlashes(path.str());
    const size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}
}  // namespace

CString CFileDialog::GetFileName() const {
    return CString(nameOf(m_path));
}
CString CFileDialog::GetFileExt() const {
    const std::string name = nameOf(m_path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? CString() : CString(name.substr(dot + 1));
}
CString CFileDialog::GetFileTitle() const {
    const std::string name = nameOf(m_path);
    return CString(name.substr(0, name.rfind('.')));
}

// ---- shell ----

INT_PTR ShellExecute(HWND, const char* verb, const char* file, const char*, const char* folder,
                     int) {
    if (verb && QString::fromUtf8(verb).compare(QStringLiteral("open"), Qt::CaseInsensitive) != 0)
        return 31;
    // The path stays the system's bytes up to the address handed to the desktop.
    std::string path = qtpaths::withSlashes(file ? file : "");
    if (path.empty()) return 2;
    if (path.front() != '/' && folder && *folder) path = qtpaths::withSlashes(folder) + "/" + path;
    path = qtpaths::absolute(path);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 2;  // file not found
    return QDesktopServices::openUrl(qtpaths::fileUrl(path)) ? 42 : 31;
}

// ---- pictures of windows ----

namespace {

// The window with its children over white, into img (the window's size).
void renderInto(QWidget* w, QImage& img) {
    img.fill(Qt::white);
    w->render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
}

}  // namespace

QImage renderWindowImage(CWnd* wnd) {
    if (!wnd || !wnd->peer()) return QImage();
    QWidget* w = wnd->peer()->widget;
    w->ensurePolished();
    QImage img(w->size(), QImage::Format_ARGB32_Premultiplied);
    renderInto(w, img);
    return img;
}

BOOL RenderWindowToBitmap(CWnd* wnd, CBitmap& bitmap) {
    if (!wnd || !wnd->peer()) return FALSE;
    QWidget* w = wnd->peer()->widget;
    w->ensurePolished();
    if (w->width() <= 0 || w->height() <= 0) return FALSE;
    // An off-screen bitmap's pixels, and back to them when the bitmap is gone: pictures taken
    // over and over (a benchmark, a test) cost no fresh memory each time.
    auto d = std::make_shared<BitmapData>();
    d->image = gdi::takeSparePixels(w->width(), w->height());
    d->offScreen = true;
    // Straight into RGB32, as a window's backing store is: over white, every paint blends
    // onto opaque pixels, so the picture is the ARGB one, with no pass to check or convert it.
    d->image.reinterpretAsFormat(QImage::Format_RGB32);
    renderInto(w, d->image);
    bitmap.setData(d);
    return TRUE;
}

BOOL RenderWindowToPng(CWnd* wnd, const CString& path) {
    QImage img = renderWindowImage(wnd);
    return !img.isNull() && qtpaths::writeImage(img, path.str(), "PNG");
}
