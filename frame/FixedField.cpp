#include "frame/FixedField.h"

#include <cstring>
#include <string>

#include "platform/sys/Gbk.h"
#include "platform/sys/MessageBox.h"

namespace {

BOOL copyPadded(BYTE* field, int width, const CString& text, BYTE pad) {
    if (!field || width < 0) return FALSE;
    const std::string gbk = Utf8ToGbk(text.str());
    if (gbk.size() > static_cast<size_t>(width)) {
        AfxMessageBox("char Len error");
        return FALSE;
    }
    std::memcpy(field, gbk.data(), gbk.size());
    std::memset(field + gbk.size(), pad, static_cast<size_t>(width) - gbk.size());
    return TRUE;
}

CString textOf(const BYTE* bytes, int count) {
    if (!bytes || count <= 0) return CString();
    const void* zero = std::memchr(bytes, 0, static_cast<size_t>(count));
    const int n = zero ? static_cast<int>(static_cast<const BYTE*>(zero) - bytes) : count;
    CString s = GbkToUtf8(bytes, n);
    s.Trim();
    return s;
}

}  // namespace

BOOL CopyToFixedField(BYTE* field, int width, const CString& text) {
    return copyPadded(field, width, text, 0x20);
}

BOOL CopyToZeroPaddedField(BYTE* field, int width, const CString& text) {
    return copyPadded(field, width, text, 0);
}

CString StringFromField(const BYTE* field, int width) {
    return textOf(field, width - 1);
}

CString StringFromBytes(const BYTE* bytes, int count) {
    return textOf(bytes, count);
}

CString ByteToHex(BYTE b) {
    static const char digits[] = "0123456789ABCDEF";
    const char s[3] = {digits[b >> 4], digits[b & 0xF], '\0'};
    return CString(s);
}

CString BytesToHex(const BYTE* bytes, int count) {
    std::string out;
    if (bytes && count > 0) out.reserve(static_cast<size_t>(count) * 3);
    for (int i = 0; bytes && i < count; ++i) {
        if (i) out += ' ';
        out += ByteToHex(bytes[i]).str();
    }
    return CString(std::move(out));
}
