// A fresh folder per test, removed with everything in it at the end.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>
#include <filesystem>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Creates a uniquely named folder under gtest's temporary directory, hands out paths inside it and
// deletes the whole tree on destruction, so files must not be needed after the object goes.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::path(::testing::TempDir()) / "zqsysXXXXXX").string();
        // mkdtemp replaces the six X in place, so m_path may be taken from pattern only
        // afterwards.
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        m_path = pattern;
    }
    ~TempFolder() {
        // With an error_code remove_all reports a failed removal there instead of throwing out of
        // the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string operator/(const std::string& name) const { return (m_path / name).string(); }
    std::string path() const { return m_path.string(); }

    // A file that cannot be opened reads as empty, just like an empty one.
    static std::vector<unsigned char> ReadAll(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteAll(const std::string& file, const std::vector<unsigned char>& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path m_path;
};
