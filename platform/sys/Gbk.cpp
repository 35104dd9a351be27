#include "platform/sys/Gbk.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace {

// Converts with iconv, replacing what cannot be converted by '?' one input unit at a time.
std::string convert(const char* to, const char* from, std::string_view in,
                    int unit(std::string_view), bool* ok) {
    if (ok) *ok = true;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        if (ok) *ok = false;
        return std::string();
    }
    std::string out;
    out.resize(in.size() * 4 + 8);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            const size_t used = static_cast<size_t>(dst - out.data());
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = out.size() - used;
            continue;
        }
        // EILSEQ or EINVAL: skip one unit of input, write '?'.
        if (ok) *ok = false;
        const int skip = unit(std::string_view(src, srcLeft));
        if (errno == EINVAL && skip >= static_cast<int>(srcLeft)) {
            srcLeft = 0;  // truncated character at the end
            break;
        }
        src += skip;
        srcLeft -= static_cast<size_t>(skip);
        if (dstLeft < 1) {
            const size_t used = static_cast<size_t>(dst - out.data());
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = out.size() - used;
        }
        *dst++ = '?';
        --dstLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(static_cast<size_t>(dst - out.data()));
    iconv_close(cd);
    return out;
}

int utf8Unit(std::string_view s) {
    const auto b = static_cast<unsigned char>(s[0]);
    int n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    // Skip continuation bytes only when they really are continuation bytes.
    for (int i = 1; i < n; ++i)
        if (i >= static_cast<int>(s.size()) || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return i;
    return n;
}

// A lead byte swallows the next byte only when that byte can be a trail byte, so a stray
// lead byte never costs the character after it.
int gbkUnit(std::string_view s) {
    const auto b = static_cast<unsigned char>(s[0]);
    if (!IsGbkLeadByte(b) || s.size() < 2) return 1;
    const auto t = static_cast<unsigned char>(s[1]);
    return (t >= 0x40 && t <= 0xFE && t != 0x7F) ? 2 : 1;
}

// One code unit; a surrogate pair is taken whole only by iconv itself.
int utf16Unit(std::string_view s) {
    return s.size() >= 2 ? 2 : 1;
}

}  // namespace

std::string Utf8ToGbk(std::string_view utf8, bool* ok) {
    return convert("GBK", "UTF-8", utf8, utf8Unit, ok);
}

CString GbkToUtf8(std::string_view gbk) {
    return CString(convert("UTF-8", "GBK", gbk, gbkUnit, nullptr));
}

CString Utf16LeToUtf8(std::string_view utf16le) {
    return CString(convert("UTF-8", "UTF-16LE", utf16le, utf16Unit, nullptr));
}

size_t GbkFitLength(std::string_view gbk, size_t maxBytes) {
    size_t i = 0;
    while (i < gbk.size()) {
        const size_t len = IsGbkLeadByte(static_cast<unsigned char>(gbk[i])) ? 2 : 1;
        if (i + len > maxBytes) break;
        i += len;
    }
    return i < gbk.size() ? i : gbk.size();
}
