// A font by LOGFONT. "Arial" and the Windows interface faces draw as Liberation Sans (same
// metrics); Chinese faces ("宋体", "微软雅黑", ...) draw as WenQuanYi Micro Hei. Heights are
// pixels at 96 dots per inch: negative = character height, positive = cell height.
#pragma once

#include "platform/gdi/CGdiObject.h"

struct FontData;
class CDC;

class CFont : public CGdiObject {
public:
    CFont() = default;
    ~CFont() override;

    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                    BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, const char* face);
    BOOL CreateFontIndirect(const LOGFONT* lf);
    // pointSize in tenths of a point.
    BOOL CreatePointFont(int pointSize, const char* face, CDC* dc = nullptr);
    // lf->lfHeight in tenths of a point.
    BOOL CreatePointFontIndirect(const LOGFONT* lf, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* lf) const;
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }

    std::shared_ptr<FontData> data() const { return m_data; }  // layer internal

protected:
    void release() override;

private:
    std::shared_ptr<FontData> m_data;
};
