/*
 * Moves text between the program's strings and fixed-width GBK fields, and formats bytes as hex.
 * Both writers share copyPadded and differ only in the pad byte; the readers share lengthToZero,
 * so they agree on where a text ends.
 */
#include "frame/FixedField.h"

#include <cstring>
#include <string>

#include "platform/sys/Gbk.h"
#include "platform/sys/MessageBox.h"

namespace {

BOOL copyPadded(BYTE* field, int width, const CString& text, BYTE pad) {
    if (!field || width < 0) return FALSE;
    const std::string gbk = Utf8ToGbk(text.str());
    // Checked in GBK bytes and before any write, so a refused text leaves the field as it was. A
    // text that fills the field exactly is accepted and gets no padding.
    if (gbk.size() > static_cast<size_t>(width)) {
        AfxMessageBox("char Len error");
        return FALSE;
    }
    std::memcpy(field, gbk.data(), gbk.size());
    std::memset(field + gbk.size(), pad, static_cast<size_t>(width) - gbk.size());
    return TRUE;
}

int lengthToZero(const BYTE* bytes, int count) {
    if (!bytes || count <= 0) return 0;
    const void* zero = std::memchr(bytes, 0, static_cast<size_t>(count));
    // A field without a zero byte is used to its full count.
    return zero ? static_cast<int>(static_cast<const BYTE*>(zero) - bytes) : count;
}

CString textOf(const BYTE* bytes, int count) {
    const int n = lengthToZero(bytes, count);
    if (n == 0) return CString();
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
    // The field's last byte is never read, and a width of 1 or less gives an empty text.
    return textOf(field, width - 1);
}

CString StringFromBytes(const BYTE* bytes, int count) {
    return textOf(bytes, count);
}

std::string FieldBytes(const BYTE* bytes, int count) {
    const int n = lengthToZero(bytes, count);
    if (n == 0) return std::string();
    // Trimmed as the text is: blanks are single bytes, and no GBK trail byte is one.
    CString raw(reinterpret_cast<const char*>(bytes), n);
    raw.Trim();
    return raw.str();
}

bool TextMatchesBytes(const CString& text, std::string_view bytes) {
    bool ok = true;
    const std::string gbk = Utf8ToGbk(text.str(), &ok);
    // Without the ok flag, a character replaced by '?' in the conversion would match a stored '?'.
    return ok && gbk == bytes;
}

CString ByteToHex(BYTE b) {
    static const char digits[] = "0123456789ABCDEF";
    // 0x6A picks digits[6] and digits[10], giving "6A".
    const char s[3] = {digits[b >> 4], digits[b & 0xF], '\0'};
    return CString(s);
}

CString BytesToHex(const BYTE* bytes, int count) {
    std::string out;
    // Two digits and a blank per byte; a null pointer or a count of 0 or less yields an empty
    // text.
    if (bytes && count > 0) out.reserve(static_cast<size_t>(count) * 3);
    for (int i = 0; bytes && i < count; ++i) {
        if (i) out += ' ';
        out += ByteToHex(bytes[i]).str();
    }
    return CString(std::move(out));
}
