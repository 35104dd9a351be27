#include "platform/win/private/QtPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/sys/File.h"
#include "platform/sys/Gbk.h"

namespace qtpaths {

namespace {

bool isFolder(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// path is prefix or lies under it.
bool within(const std::string& path, const std::string& prefix) {
    return !prefix.empty() && path.compare(0, prefix.size(), prefix) == 0 &&
           (path.size() == prefix.size() || path[prefix.size()] == '/');
}

// Where the stand-ins go: a folder Qt can name.
std::string scratchBase() {
    const char* tmp = std::getenv("TMPDIR");
    if (tmp && *tmp && nameable(tmp) && isFolder(tmp)) return tmp;
    return "/tmp";
}

constexpr char kStandInFolder[] = "zq-folder-";

// The stand-in's name for a folder name Qt cannot name: read as GBK, the system's code page
// for text, when it is GBK; else with replacement characters. Only shown, never used to reach
// the folder.
std::string shownName(const std::string& name) {
    bool ok = false;
    const CString utf8 = GbkToUtf8(name);
    if (Utf8ToGbk(utf8.str(), &ok) == name && ok) return utf8.str();
    return fromQt(toQt(name));
}

}  // namespace

QString toQt(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string fromQt(const QString& path) {
    const QByteArray b = QFile::encodeName(path);
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

bool nameable(const std::string& path) {
    return fromQt(toQt(path)) == path;
}

bool isPlainFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string withSlashes(std::string path) {
    if (nameable(path)) std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string absolute(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    const std::string work = GetWorkingFolder().str();
    if (path.empty()) return work;
    return work == "/" ? "/" + path : work + "/" + path;
}

QImage readImage(const std::string& path) {
    // CFile takes plain files only and opens without waiting: a FIFO would wait for a writer.
    CFile file;
    if (path.empty() || !file.Open(path.c_str(), CFile::modeRead)) return QImage();
    QByteArray bytes;
    try {
        const ULONGLONG length = file.GetLength();
        if (length > static_cast<ULONGLONG>(std::numeric_limits<int>::max())) return QImage();
        bytes.resize(static_cast<qsizetype>(length));
        UINT got = 0;
        while (got < bytes.size()) {
            const UINT n = file.Read(bytes.data() + got, static_cast<UINT>(bytes.size()) - got);
            if (n == 0) break;
            got += n;
        }
        bytes.truncate(got);
    } catch (const CFileException&) {
        return QImage();
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.read();
}

bool writeImage(const QImage& img, const std::string& path, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (img.isNull() || !buffer.open(QIODevice::WriteOnly) || !img.save(&buffer, format))
        return false;
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite)) return false;
    try {
        file.Write(bytes.constData(), static_cast<UINT>(bytes.size()));
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

QUrl fileUrl(const std::string& absolutePath) {
    const QByteArray path(absolutePath.data(), static_cast<qsizetype>(absolutePath.size()));
    return QUrl::fromEncoded("file://" + path.toPercentEncoding("/"));
}

bool inStandInFolder(const std::string& path) {
    const std::string prefix = scratchBase() + "/" + kStandInFolder;
    return path.compare(0, prefix.size(), prefix) == 0;
}

// ---- folder views ----

FolderView::FolderView(const std::string& folder) {
    std::string path = absolute(folder);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (nameable(path)) {
        m_qtPath = toQt(path);
        return;
    }
    // The stand-in takes the path up to the end of its last name Qt cannot name; what follows
    // is UTF-8 and reached through the link.
    size_t cut = 0;
    std::string lastName;
    for (size_t begin = 0; begin < path.size();) {
        size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        const std::string name = path.substr(begin, end - begin);
        if (!nameable(name)) {
            cut = end;
            lastName = name;
        }
        begin = end + 1;
    }
    m_systemPrefix = path.substr(0, cut);
    m_qtPrefix = fromQt(toQt(m_systemPrefix));  // without a link: the lossy name, at least
    std::string temp = scratchBase() + "/" + kStandInFolder + "XXXXXX";
    if (::mkdtemp(temp.data())) {
        const std::string link = temp + "/" + shownName(lastName);
        if (::symlink(m_systemPrefix.c_str(), link.c_str()) == 0) {
            m_tempFolder = temp;
            m_link = link;
            m_qtPrefix = link;
        } else {
            ::rmdir(temp.c_str());
        }
    }
    m_qtPath = toQt(m_qtPrefix + path.substr(cut));
}

FolderView::~FolderView() {
    if (m_link.empty()) return;
    ::unlink(m_link.c_str());
    ::rmdir(m_tempFolder.c_str());  // stays when something was made in it
}

std::string FolderView::toSystem(const QString& path) const {
    std::string p = fromQt(path);
    if (!m_systemPrefix.empty() && within(p, m_qtPrefix))
        return m_systemPrefix + p.substr(m_qtPrefix.size());
    return p;
}

}  // namespace qtpaths
