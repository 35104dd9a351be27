// A disk that fills up: while one of these lives, files written through CFile take `bytes`
// more bytes and then fail as a full disk does. Also the names in a folder, to show that a
// failed save left nothing behind.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sys/File.h"

class FullDiskAfter {
public:
    explicit FullDiskAfter(LONGLONG bytes) : m_previous(SetFileWriteLimit(bytes)) {}
    ~FullDiskAfter() { SetFileWriteLimit(m_previous); }
    FullDiskAfter(const FullDiskAfter&) = delete;
    FullDiskAfter& operator=(const FullDiskAfter&) = delete;

private:
    LONGLONG m_previous;
};

// Every name in folder (hidden ones too), sorted.
inline std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
