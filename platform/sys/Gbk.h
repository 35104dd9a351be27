// GBK <-> UTF-8 at the edges where the device, the program files and "Screen.txt" hold GBK.
#pragma once

#include <string>
#include <string_view>

#include "platform/sys/CString.h"

// Characters without a GBK form become '?'; ok (when given) says whether all converted.
std::string Utf8ToGbk(std::string_view utf8, bool* ok = nullptr);
// Malformed GBK bytes become '?'; a lead byte cut off at the end is dropped.
CString GbkToUtf8(std::string_view gbk);
inline CString GbkToUtf8(const unsigned char* bytes, int count) {
    return GbkToUtf8(std::string_view(reinterpret_cast<const char*>(bytes), count > 0 ? count : 0));
}

// UTF-16 little-endian code units (a pair of bytes each, low byte first) to UTF-8. A unit
// that is no character (a lone surrogate) becomes '?'; an odd byte at the end is dropped.
CString Utf16LeToUtf8(std::string_view utf16le);
inline CString Utf16LeToUtf8(const unsigned char* bytes, int count) {
    return Utf16LeToUtf8(
        std::string_view(reinterpret_cast<const char*>(bytes), count > 0 ? count : 0));
}

// A GBK lead byte (0x81..0xFE) starts a two-byte character.
inline bool IsGbkLeadByte(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}
// Longest prefix of GBK bytes of at most maxBytes that does not end inside a character.
size_t GbkFitLength(std::string_view gbk, size_t maxBytes);
