// Text in fixed-width byte fields of device records (GBK bytes; a Chinese character takes two),
// and hex text for the traffic log.
#pragma once

#include <string>
#include <string_view>

#include "platform/sys/CString.h"
#include "platform/sys/Types.h"

// The text's bytes, then blanks (0x20) to the end of the field. A text longer than the field
// shows "char Len error", leaves the field unchanged and returns FALSE.
BOOL CopyToFixedField(BYTE* field, int width, const CString& text);
// The text's bytes, then zero bytes to the end of the field; refused like CopyToFixedField
// when it does not fit, so nothing is ever written past the field.
BOOL CopyToZeroPaddedField(BYTE* field, int width, const CString& text);
// The first width - 1 bytes, cut at the first zero byte, white space trimmed at both ends.
CString StringFromField(const BYTE* field, int width);
// The count bytes, cut at the first zero byte, white space trimmed at both ends.
CString StringFromBytes(const BYTE* bytes, int count);
// What StringFromBytes reads, as the bytes the field holds, unconverted. A text that is
// compared rather than shown (a password) is compared as these: the conversion drops a lead
// byte cut off at the end and replaces malformed bytes.
std::string FieldBytes(const BYTE* bytes, int count);
// Whether the text, in the GBK form it would be stored in, is exactly these bytes. A text
// with a character that has no GBK form matches nothing.
bool TextMatchesBytes(const CString& text, std::string_view bytes);

// Two upper-case hexadecimal digits, high nibble first.
CString ByteToHex(BYTE b);
// "6A 6A 6A 6B": every byte as ByteToHex, separated by single blanks.
CString BytesToHex(const BYTE* bytes, int count);
