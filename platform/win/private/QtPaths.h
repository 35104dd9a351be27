// Paths between the system and Qt. A path is the system's bytes, not text. Qt 6 names a file
// by the UTF-8 form of its path (QFile::encodeName), so a path whose bytes are not UTF-8 - a
// folder named in GBK - has no QString that reaches it: decoded, its bytes become replacement
// characters and name another file. The layer keeps such paths as bytes and lets Qt see them
// only where it can name them.
#pragma once

#include <QImage>
#include <QString>
#include <QUrl>
#include <string>

namespace qtpaths {

// The QString Qt names path by, and back; lossy for bytes that are not UTF-8.
QString toQt(const std::string& path);
std::string fromQt(const QString& path);
// True when Qt can name path: its bytes come back from toQt unchanged.
bool nameable(const std::string& path);

// True when path names a plain file (not a folder, FIFO, socket or device).
bool isPlainFile(const std::string& path);
// Backslashes become slashes in a path that is UTF-8 text; in other bytes 0x5C may be the
// second byte of a double-byte character, and the system's separator is '/' alone.
std::string withSlashes(std::string path);
// path against the working folder when it is relative.
std::string absolute(const std::string& path);

// The picture in the plain file at path, read by its bytes; null when there is none.
QImage readImage(const std::string& path);
// Writes img to path in format ("PNG"); false when it cannot.
bool writeImage(const QImage& img, const std::string& path, const char* format);
// A file:// address whose path is the bytes of the absolute path given.
QUrl fileUrl(const std::string& absolutePath);

// True when path lies in a private folder made for a stand-in (by any view, now or before):
// such a folder goes with its view.
bool inStandInFolder(const std::string& path);

// A folder as Qt can see it. A folder Qt cannot name is shown through a stand-in: a symbolic
// link with a UTF-8 name, in a private temporary folder, to the part of the path Qt cannot
// name. Paths Qt gives back under the stand-in turn into the system's bytes again. The
// stand-in goes with the object. User-interface thread.
class FolderView {
public:
    explicit FolderView(const std::string& folder);
    ~FolderView();
    FolderView(const FolderView&) = delete;
    FolderView& operator=(const FolderView&) = delete;

    // The folder as Qt names it.
    const QString& qtPath() const { return m_qtPath; }
    // A path Qt gave back, as the system's bytes.
    std::string toSystem(const QString& path) const;

private:
    std::string m_systemPrefix;  // the bytes the stand-in stands for
    std::string m_qtPrefix;      // Qt's bytes for them: the link, or their lossy form
    std::string m_tempFolder;    // holds the link; empty when there is none
    std::string m_link;
    QString m_qtPath;
};

}  // namespace qtpaths
