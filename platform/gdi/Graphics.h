// Antialiased drawing on a DC, for what the programs draw with curves, translucent fills,
// dashed pens and outlined text. Colours carry alpha (Color: a, r, g, b). A Graphics object
// draws on the DC's target in the DC's logical coordinates; like the DC it draws nothing on
// a DC without a target. Smoothing is off until SetSmoothingMode(SmoothingMode::AntiAlias).
#pragma once

#include <memory>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/sys/CString.h"

class CDC;
class CBitmap;

using ARGB = std::uint32_t;

struct Color {
    ARGB argb = 0xFF000000;
    constexpr Color() = default;
    constexpr Color(BYTE a, BYTE r, BYTE g, BYTE b)
        : argb((ARGB(a) << 24) | (ARGB(r) << 16) | (ARGB(g) << 8) | ARGB(b)) {}
    constexpr Color(BYTE r, BYTE g, BYTE b) : Color(255, r, g, b) {}
    static constexpr Color FromCOLORREF(COLORREF c, BYTE alpha = 255) {
        return Color(alpha, GetRValue(c), GetGValue(c), GetBValue(c));
    }
    constexpr BYTE GetA() const { return BYTE(argb >> 24); }
    constexpr BYTE GetR() const { return BYTE(argb >> 16); }
    constexpr BYTE GetG() const { return BYTE(argb >> 8); }
    constexpr BYTE GetB() const { return BYTE(argb); }
};

struct PointF {
    float X = 0;
    float Y = 0;
};

struct RectF {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
};

enum class SmoothingMode { None, AntiAlias };
enum class DashStyle { Solid, Dash, Dot, DashDot };
enum class LineJoin { Miter, Round, Bevel };
enum class FontStyle { Regular = 0, Bold = 1, Italic = 2 };
enum class StringAlignment { Near, Center, Far };

class GPen {
public:
    explicit GPen(Color colour, float width = 1.0f) : m_colour(colour), m_width(width) {}
    void SetDashStyle(DashStyle style) { m_dash = style; }
    void SetLineJoin(LineJoin join) { m_join = join; }
    Color colour() const { return m_colour; }
    float width() const { return m_width; }
    DashStyle dash() const { return m_dash; }
    LineJoin join() const { return m_join; }

private:
    Color m_colour;
    float m_width;
    DashStyle m_dash = DashStyle::Solid;
    LineJoin m_join = LineJoin::Miter;
};

// A figure to stroke or fill: lines, polygons, ellipses and text outlines.
class GraphicsPath {
public:
    GraphicsPath();
    ~GraphicsPath();
    GraphicsPath(const GraphicsPath&) = delete;
    GraphicsPath& operator=(const GraphicsPath&) = delete;

    void AddLine(PointF a, PointF b);
    void AddLines(const PointF* points, int count);
    void AddPolygon(const PointF* points, int count);
    void AddRectangle(const RectF& rect);
    void AddEllipse(const RectF& rect);
    // Text outline. emSize in pixels; the origin is the top-left of the text's box, or its
    // top centre when align is Center (right end for Far). Face names map as CFont's do.
    void AddString(const CString& text, const char* family, FontStyle style, float emSize,
                   PointF origin, StringAlignment align = StringAlignment::Near);
    void CloseFigure();

    struct Impl;
    Impl* impl() const { return m_impl.get(); }

private:
    std::unique_ptr<Impl> m_impl;
};

class Graphics {
public:
    explicit Graphics(CDC* dc);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    void SetSmoothingMode(SmoothingMode mode);
    void SetClip(const RectF& rect);
    void SetClip(const RECT& rect);
    void ResetClip();

    void DrawLine(const GPen& pen, float x1, float y1, float x2, float y2);
    void DrawLines(const GPen& pen, const PointF* points, int count);
    void DrawPolygon(const GPen& pen, const PointF* points, int count);
    void FillPolygon(Color colour, const PointF* points, int count);
    void DrawRectangle(const GPen& pen, const RectF& rect);
    void FillRectangle(Color colour, const RectF& rect);
    void DrawEllipse(const GPen& pen, const RectF& rect);
    void FillEllipse(Color colour, const RectF& rect);
    void DrawPath(const GPen& pen, const GraphicsPath& path);
    void FillPath(Color colour, const GraphicsPath& path);
    void DrawString(const CString& text, const char* family, float emSize, FontStyle style,
                    const RectF& layout, Color colour,
                    StringAlignment align = StringAlignment::Near,
                    StringAlignment lineAlign = StringAlignment::Near);
    // Draws the whole image at (x, y) in its own size; FALSE when the bitmap is empty.
    BOOL DrawImage(const CBitmap& bitmap, float x, float y);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Loads a picture file (PNG, JPEG, BMP) into a bitmap; FALSE when it is missing or unreadable.
BOOL LoadImageFile(const CString& path, CBitmap& bitmap);
