/*
 * Fills a LOGFONT whose height is in tenths of a point, not logical units.
 */
#include "controls/CSxLogFont.h"

#include <cstring>

CSxLogFont::CSxLogFont(LONG pointSizeTenths, LONG weight, BYTE italic, const char* faceName) {
    lfHeight = pointSizeTenths;
    lfWeight = weight;
    lfItalic = italic;
    lfOutPrecision = OUT_STROKE_PRECIS;
    lfClipPrecision = CLIP_STROKE_PRECIS;
    lfQuality = PROOF_QUALITY;
    if (faceName) {
        // At most 31 bytes; a UTF-8 character is never cut in half.
        size_t n = std::strlen(faceName);
        if (n > LF_FACESIZE - 1) {
            // If a three-byte character starts at byte 30, n falls from 31 to 30 and the whole
            // character is dropped.
            n = LF_FACESIZE - 1;
            while (n > 0 && (static_cast<unsigned char>(faceName[n]) & 0xC0) == 0x80) --n;
        }
        std::memcpy(lfFaceName, faceName, n);
        lfFaceName[n] = '\0';
    }
}
