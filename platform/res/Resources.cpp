/*
 * Answers lookups by numeric id from one process-wide store of skin entries, labels, strings,
 * pictures, icons and cursors. A picture comes from the cache, else from the override PNG, else
 * from painting the table entry, and is then cached; icons are built on the same path. Registering
 * skins or labels, or changing the folder, empties the picture cache but leaves icons and cursors
 * alone. Lookups copy what they need under the store's mutex and release it before reading files
 * or painting.
 */
#include "platform/res/Resources.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/private/GdiData.h"
#include "platform/res/private/ResourcePrivate.h"
#include "platform/win/private/QtPaths.h"

namespace {

struct Store {
    // Not recursive: a function holding it must not call another one here that locks, such as
    // FindSkin, labelsFor or bitmapImage.
    std::mutex mutex;
    std::string folder = "./res";  // the system's bytes
    std::map<UINT, SkinSpec> skins;
    std::map<UINT, std::vector<SkinLabel>> labels;
    std::map<UINT, CString> strings;
    std::map<UINT, QImage> images;
    // A handle is the address of the IconData itself, so the objects are held by pointer and stay
    // put while the map grows. Cursors work the same way.
    std::map<UINT, std::unique_ptr<IconData>> icons;
    std::map<UINT, std::unique_ptr<CursorData>> cursors;
};

// Lives to the end of the process: its pictures are freed by the exit itself, not one by one
// after the program is done (each big picture is a mapping of its own, unmapped singly).
Store& store() {
    static Store& s = *new Store;
    return s;
}

// Folder "./res" and id 12 give "./res/12.png"; an empty folder gives "12.png", relative to the
// working folder.
std::string overridePath(const std::string& folder, UINT id) {
    const std::string name = std::to_string(id) + ".png";
    return folder.empty() ? name : folder + "/" + name;
}

// Converts a PNG to one of the two formats paintSkin produces, so users of a picture meet the same
// formats whichever source it had.
QImage loadOverride(const std::string& folder, UINT id) {
    QImage img = qtpaths::readImage(overridePath(folder, id));
    if (img.isNull()) return img;
    return img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                     : QImage::Format_RGB32);
}

}  // namespace

// ---- skin tables ----

void RegisterSkinTable(std::span<const SkinSpec> skinList) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    // Copies the entry but only the pointer to its caption, so the caption text must outlive the
    // table.
    for (const SkinSpec& desc : skinList) s.skins[desc.id] = desc;
    // A cached picture may have been drawn from an entry just replaced.
    s.images.clear();
}

void RegisterSkinLabels(std::span<const SkinLabel> labels) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    for (const SkinLabel& l : labels) {
        // Registering a table again (every window test does) must not draw its texts twice.
        std::vector<SkinLabel>& known = s.labels[l.id];
        // Texts are compared by content because equal strings may have different addresses. A
        // label differing in any field is added beside the known ones, not put in their place.
        const auto same = [&l](const SkinLabel& k) {
            return k.x == l.x && k.y == l.y && k.width == l.width && k.height == l.height &&
                   k.colour == l.colour && k.fontPx == l.fontPx && k.align == l.align &&
                   std::strcmp(k.text, l.text) == 0;
        };
        if (std::none_of(known.begin(), known.end(), same)) known.push_back(l);
    }
    s.images.clear();
}

// The pointer leads into the map and stays valid until ClearSkinTables; registering the id again
// changes the entry behind it.
const SkinSpec* FindSkin(UINT id) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.skins.find(id);
    return it == s.skins.end() ? nullptr : &it->second;
}

void ClearSkinTables() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.skins.clear();
    s.labels.clear();
    s.images.clear();
}

namespace res {

// Returns a copy, so the painter can walk the labels without holding the lock.
std::vector<SkinLabel> labelsFor(UINT id) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.labels.find(id);
    return it == s.labels.end() ? std::vector<SkinLabel>() : it->second;
}

QImage bitmapImage(UINT id) {
    Store& s = store();
    std::string folder;
    std::optional<SkinSpec> desc;
    {
        // Held only for the cache check and the copies. paintSkin calls labelsFor, which takes
        // this mutex again and would deadlock if it were still held.
        std::lock_guard lock(s.mutex);
        auto it = s.images.find(id);
        if (it != s.images.end()) return it->second;
        folder = s.folder;
        auto sk = s.skins.find(id);
        if (sk != s.skins.end()) desc = sk->second;
    }
    QImage img = loadOverride(folder, id);
    if (img.isNull() && desc && desc->kind != SkinKind::HandCursor) img = paintSkin(*desc);
    if (img.isNull()) return img;  // unknown ids are not cached: a table may come later
    std::lock_guard lock(s.mutex);
    // Two threads missing the same id may both paint it; the later one simply overwrites the cache
    // slot.
    s.images[id] = img;
    return img;
}

// Lets a caller learn the size without paying for the painting. An override PNG yields none
// because its size need not match the table entry.
std::optional<QSize> deferredSkinSize(UINT id) {
    Store& s = store();
    std::string folder;
    SkinSpec desc;
    {
        std::lock_guard lock(s.mutex);
        if (s.images.count(id)) return std::nullopt;
        auto sk = s.skins.find(id);
        if (sk == s.skins.end()) return std::nullopt;
        desc = sk->second;
        folder = s.folder;
    }
    if (desc.kind == SkinKind::HandCursor || desc.width <= 0 || desc.height <= 0)
        return std::nullopt;
    if (qtpaths::isPlainFile(overridePath(folder, id))) return std::nullopt;
    return QSize(desc.width, desc.height);
}

}  // namespace res

// ---- folder and cache ----

void SetResourceFolder(const CString& folder) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.folder = folder.str();
    s.images.clear();
}

CString GetResourceFolder() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return CString(s.folder);
}

void ClearResourceCache() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.images.clear();
}

// ---- strings ----

void RegisterStringTable(std::span<const StringResource> strings) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    for (const StringResource& r : strings) s.strings[r.id] = CString(r.text);
}

// Drops the found flag, so a missing id and a registered empty text look alike; use the BOOL
// overload to tell them apart.
CString LoadResString(UINT id) {
    CString out;
    LoadResString(id, out);
    return out;
}

BOOL LoadResString(UINT id, CString& out) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.strings.find(id);
    if (it == s.strings.end()) {
        out.Empty();
        return FALSE;
    }
    out = it->second;
    return TRUE;
}

// ---- icons and cursors ----

HICON LoadIcon(UINT id) {
    // Fetched before locking, since bitmapImage takes the mutex itself.
    const QImage img = res::bitmapImage(id);
    if (img.isNull()) return nullptr;
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto& slot = s.icons[id];
    // Filled on the first load only, so repeated calls return the same handle. Clearing the
    // picture cache neither frees the icon nor changes its image.
    if (!slot) {
        slot = std::make_unique<IconData>();
        slot->image = img;
    }
    return reinterpret_cast<HICON>(slot.get());
}

HCURSOR LoadCursor(UINT id) {
    Qt::CursorShape shape;
    switch (id) {
        case IDC_ARROW:
            shape = Qt::ArrowCursor;
            break;
        case IDC_IBEAM:
            shape = Qt::IBeamCursor;
            break;
        case IDC_WAIT:
            shape = Qt::WaitCursor;
            break;
        case IDC_CROSS:
            shape = Qt::CrossCursor;
            break;
        case IDC_SIZENWSE:
            shape = Qt::SizeFDiagCursor;
            break;
        case IDC_SIZENESW:
            shape = Qt::SizeBDiagCursor;
            break;
        case IDC_SIZEWE:
            shape = Qt::SizeHorCursor;
            break;
        case IDC_SIZENS:
            shape = Qt::SizeVerCursor;
            break;
        case IDC_SIZEALL:
            shape = Qt::SizeAllCursor;
            break;
        case IDC_HAND:
            shape = Qt::PointingHandCursor;
            break;
        default: {
            // Ids outside the standard set count as cursors only when the skin table lists them as
            // HandCursor. FindSkin locks, so this runs before the lock below.
            const SkinSpec* desc = FindSkin(id);
            if (!desc || desc->kind != SkinKind::HandCursor) return nullptr;
            shape = Qt::PointingHandCursor;
        }
    }
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto& slot = s.cursors[id];
    if (!slot) {
        slot = std::make_unique<CursorData>();
        slot->cursor = QCursor(shape);
    }
    return reinterpret_cast<HCURSOR>(slot.get());
}
