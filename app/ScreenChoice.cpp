/*
 * Monitor choices travel between memory and a small text file here. Saving formats the numbers
 * between fixed captions, converts the text to GBK and adds the carriage returns; loading splits
 * the raw bytes at line feeds and takes the numbers by line position, so the captions are never
 * checked. Parsing accepts whatever number it finds, and the start-up path clamps afterwards, once
 * the monitor count is known.
 */
#include "app/ScreenChoice.h"

#include <climits>
#include <cstdlib>
#include <vector>

#include "model/Globals.h"
#include "platform/sys/File.h"
#include "platform/sys/Gbk.h"
#include "platform/sys/MessageBox.h"

ScreenChoice g_ScreenChoice;

// With two monitors, a stored 5 for all three becomes 1 for the sign-in and 0 for the vote and the
// tea room.
void ScreenChoice::Clamp(int count) {
    if (count <= 0) {
        signIn = vote = teaRoom = 0;
        return;
    }
    if (signIn >= count) signIn = count - 1;
    if (vote >= count) vote = 0;
    if (teaRoom >= count) teaRoom = 0;
    // Negatives would index before the list.
    if (signIn < 0) signIn = 0;
    if (vote < 0) vote = 0;
    if (teaRoom < 0) teaRoom = 0;
}

CString BuildScreenText(const ScreenChoice& choice) {
    CString text;
    text.Format("签到显示屏：\n%d\n表决显示屏：\n%d\n茶水间显示屏：\n%d", choice.signIn,
                choice.vote, choice.teaRoom);
    return text;
}

std::string ScreenFileBytes(const ScreenChoice& choice) {
    // Conversion comes first, so the loop below walks GBK bytes. The second byte of a GBK
    // character is 0x40 or higher, so a line feed byte is always a real line end. The five line
    // ends add five bytes, which the 8 reserved extra cover.
    const std::string gbk = Utf8ToGbk(BuildScreenText(choice).str());
    std::string out;
    out.reserve(gbk.size() + 8);
    for (char c : gbk) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

namespace {

constexpr std::size_t kMostRead = 64 * 1024;

// As atoi reads a line, without its undefined overflow: a number past int saturates.
int readNumber(std::string_view line) {
    // The view need not end in a null character, which strtol requires, hence the copy. Where long
    // is as narrow as int, strtol saturates by itself; where it is wider, the two comparisons do
    // it. An empty line gives 0, and "3x" gives 3.
    const std::string s(line);
    const long v = std::strtol(s.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

ScreenChoice ParseScreenFile(std::string_view bytes) {
    ScreenChoice choice;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= bytes.size() && lineNumber < 6) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        // Files with CR LF and with bare LF line ends both parse, since one trailing CR is
        // dropped.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineNumber;
        if (lineNumber == 2) choice.signIn = readNumber(line);
        if (lineNumber == 4) choice.vote = readNumber(line);
        if (lineNumber == 6) choice.teaRoom = readNumber(line);
        // The last line has no line feed, so it ends at the end of the data; stopping here keeps
        // it from being followed by a search past the end.
        if (end == bytes.size()) break;
        start = end + 1;
    }
    return choice;
}

BOOL WriteScreenFile(const char* path, const ScreenChoice& choice) {
    const std::string bytes = ScreenFileBytes(choice);
    return SaveWholeFile(path, [&bytes](CFile& file) {
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        return true;
    });
}

BOOL SaveScreenChoice() {
    if (WriteScreenFile(kScreenFilePath, g_ScreenChoice)) return TRUE;
    AfxMessageBox(LanguageFlag == 1 ? "Screen File Write Error" : "显示屏文件写错误");
    return FALSE;
}

void ReadOrCreateScreenFile(const char* path, ScreenChoice& choice, int monitorCount) {
    // For a missing file, choice is neither changed nor clamped, and a failed write goes
    // unreported.
    if (!PathFileExists(path)) {
        WriteScreenFile(path, choice);
        return;
    }
    CFile file;
    std::string bytes;
    if (file.Open(path, CFile::modeRead)) {
        try {
            // Six short lines; a huge file is not read past what could matter.
            char buffer[4096];
            // The limit is tested before each read, so the total can pass it by less than one
            // buffer.
            while (bytes.size() < kMostRead) {
                const UINT n = file.Read(buffer, sizeof buffer);
                if (n == 0) break;
                bytes.append(buffer, n);
            }
        } catch (const CFileException&) {
        }
    }
    // A file that cannot be opened leaves bytes empty, which parses to three zeros and replaces
    // what choice held. After a read error, the part already read is parsed.
    choice = ParseScreenFile(bytes);
    choice.Clamp(monitorCount);
}
