/*
 * Holds the drawing objects' data in shared blocks: a Create call builds a block, keeps it in
 * m_data and publishes its raw address as m_hObject. The handle itself owns nothing, so it is
 * valid only while some shared_ptr or static table holds the block. Fonts and pens are stored as
 * plain settings and become a QFont or QPen in makeQFont and toQPen. Bitmaps may put off rendering
 * until pixels() is called, and off-screen ones hand their pixels to a spare pool when their block
 * dies. Stock objects and system colour brushes sit in static storage, which keeps their handles
 * valid.
 */
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPen>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/private/GdiData.h"
#include "platform/gdi/private/QtConvert.h"
#include "platform/res/private/ResourcePrivate.h"

// Gives up only this object's reference to the data. The handle is cleared afterwards, so a second
// call returns FALSE. A stock object's block survives, since its static table holds another
// reference.
BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    release();
    m_hObject = nullptr;
    return TRUE;
}

// ---- pens ----

CPen::CPen(int style, int width, COLORREF colour) {
    CreatePen(style, width, colour);
}
CPen::CPen(int style, int width, const LOGBRUSH* brush) {
    CreatePen(style, width, brush);
}
CPen::~CPen() = default;
void CPen::release() {
    m_data.reset();
}

// The masks split one packed style word into line style, end cap and join. A new block replaces
// the old one instead of being edited in place, so other holders of the old block see no change.
BOOL CPen::CreatePen(int style, int width, COLORREF colour) {
    auto d = std::make_shared<PenData>();
    d->style = style & PS_STYLE_MASK;
    d->width = width;
    d->colour = qtconv::toQColor(colour);
    d->geometric = (style & PS_GEOMETRIC) != 0;
    d->endCap = style & PS_ENDCAP_MASK;
    d->join = style & PS_JOIN_MASK;
    m_data = d;
    m_hObject = d.get();
    return TRUE;
}

BOOL CPen::CreatePen(int style, int width, const LOGBRUSH* brush) {
    if (!brush) return FALSE;
    CreatePen(style, width, brush->lbColor);
    // Changing the block here affects nobody else: the call above has just made it and m_data is
    // its sole owner. Of the brush, only the colour and the BS_NULL style count.
    if (brush->lbStyle == BS_NULL) m_data->style = PS_NULL;
    return TRUE;
}

// Shares the static stock block, so the handle equals the one GetStockObject returns. An index
// outside the stock pens leaves the present pen as it was.
BOOL CPen::CreateStockObject(int object) {
    auto d = gdi::stockPen(object);
    if (!d) return FALSE;
    m_data = d;
    m_hObject = d.get();
    return TRUE;
}

// ---- brushes ----

CBrush::CBrush(COLORREF colour) {
    CreateSolidBrush(colour);
}
CBrush::~CBrush() = default;
void CBrush::release() {
    m_data.reset();
}

BOOL CBrush::CreateSolidBrush(COLORREF colour) {
    auto d = std::make_shared<BrushData>();
    d->colour = qtconv::toQColor(colour);
    // A colour that does not convert to a valid QColor makes a hollow brush, the same state as
    // NULL_BRUSH.
    d->hollow = !d->colour.isValid();
    m_data = d;
    m_hObject = d.get();
    return TRUE;
}

BOOL CBrush::CreateStockObject(int object) {
    auto d = gdi::stockBrush(object);
    if (!d) return FALSE;
    m_data = d;
    m_hObject = d.get();
    return TRUE;
}

// ---- fonts ----

CFont::~CFont() = default;
void CFont::release() {
    m_data.reset();
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                       BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, const char* face) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    // At most LF_FACESIZE - 1 bytes are copied, so a longer name is cut. CreateFontIndirect ends
    // the string in its own copy.
    if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lf) {
    if (!lf) return FALSE;
    auto d = std::make_shared<FontData>();
    d->lf = *lf;
    // A name that fills the array may arrive without a terminator; mapping later reads it as a C
    // string, so the last byte is forced to zero.
    d->lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    m_data = d;
    m_hObject = d.get();
    return TRUE;
}

BOOL CFont::CreatePointFont(int pointSize, const char* face, CDC* dc) {
    LOGFONT lf;
    // The height field carries tenths of a point only as far as CreatePointFontIndirect, which
    // turns it into pixels.
    lf.lfHeight = pointSize;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lf, CDC*) {
    if (!lf) return FALSE;
    LOGFONT copy = *lf;
    // Tenths of a point at 96 dots per inch, as a character height.
    const LONG tenths = lf->lfHeight < 0 ? -lf->lfHeight : lf->lfHeight;
    // An inch has 720 tenths of a point, and adding 360 rounds to the nearest pixel: 110 gives
    // (10560 + 360) / 720 = 15, stored as -15. The sign of the input is dropped. Zero stays zero
    // and later gets makeQFont's default cell height.
    copy.lfHeight = -static_cast<LONG>((tenths * 96 + 360) / 720);
    return CreateFontIndirect(&copy);
}

// Returns the settings as stored, so a font made from a point size reports its height in negative
// pixels. An empty font or null pointer gives 0 and writes nothing.
int CFont::GetLogFont(LOGFONT* lf) const {
    if (!m_data || !lf) return 0;
    *lf = m_data->lf;
    return static_cast<int>(sizeof(LOGFONT));
}

// ---- bitmaps ----

namespace {

// Off-screen bitmaps mostly live for one paint step. Their pixels are kept for the next one of
// the same size: a large image freed and made again on every paint takes fresh pages from the
// system each time. A few images at most, the oldest dropped first.
class SparePixels {
public:
    static SparePixels& instance() {
        static auto* spare = new SparePixels;  // bitmaps may outlive every other static
        return *spare;
    }
    // Hands out the first kept image of exactly this size and removes it from the pool. Kept or
    // new, the pixels hold arbitrary content, so the caller has to fill them. A new image is
    // allocated after the lock is released.
    QImage take(int width, int height) {
        {
            std::lock_guard lock(m_mutex);
            for (auto it = m_images.begin(); it != m_images.end(); ++it) {
                if (it->width() != width || it->height() != height) continue;
                QImage image = std::move(*it);
                // The size is read from the moved-to image, because the list entry is null after
                // the move.
                m_bytes -= image.sizeInBytes();
                m_images.erase(it);
                return image;
            }
        }
        return QImage(width, height, QImage::Format_RGB32);
    }
    void give(QImage&& image) {
        // Only pixels nobody else still reads.
        if (image.isNull() || !image.isDetached() || image.format() != QImage::Format_RGB32 ||
            image.sizeInBytes() > kMaxBytes)
            return;
        std::lock_guard lock(m_mutex);
        // Drops the oldest images until the new one fits. At 1280 x 800 an image takes 4,096,000
        // bytes, so four fit and a fifth pushes out the first. The loop can always succeed, as an
        // image larger than the whole limit was turned away above.
        while (!m_images.empty() && m_bytes + image.sizeInBytes() > kMaxBytes) {
            m_bytes -= m_images.front().sizeInBytes();
            m_images.pop_front();
        }
        // Counted before the move, after which image would report zero bytes.
        m_bytes += image.sizeInBytes();
        m_images.push_back(std::move(image));
    }

private:
    static constexpr qsizetype kMaxBytes = 16 << 20;  // four full-screen pictures
    std::mutex m_mutex;
    std::deque<QImage> m_images;
    qsizetype m_bytes = 0;
};

}  // namespace

QImage gdi::takeSparePixels(int width, int height) {
    return SparePixels::instance().take(width, height);
}

// Runs when the last holder lets go, so pixels return to the pool only once no bitmap object or
// other owner shares this block. Loaded pictures lack the offScreen mark and are simply freed.
BitmapData::~BitmapData() {
    if (offScreen) SparePixels::instance().give(std::move(image));
}

CBitmap::~CBitmap() = default;
void CBitmap::release() {
    m_data.reset();
}

void CBitmap::setData(std::shared_ptr<BitmapData> data) {
    m_data = std::move(data);
    // Read from m_data, since the parameter is empty after the move. A null block therefore gives
    // a null handle.
    m_hObject = m_data.get();
}

// When the size is known in advance, only the id and size are recorded and pixels() fetches the
// picture on first use. Otherwise the picture is loaded now, and a failure leaves the previous
// bitmap in place.
BOOL CBitmap::LoadBitmap(UINT resourceId) {
    auto d = std::make_shared<BitmapData>();
    if (const std::optional<QSize> size = res::deferredSkinSize(resourceId)) {
        d->deferredSkin = resourceId;
        d->deferredSize = *size;
    } else {
        QImage img = res::bitmapImage(resourceId);
        if (img.isNull()) return FALSE;
        d->image = img;  // shared until drawn into; QPainter detaches it
    }
    setData(d);
    return TRUE;
}

// Access to the pixels has to come through here, because image is still empty while a skin is
// deferred. Clearing the id makes the load happen once; from then on the size, row length and
// opacity queries no longer take their deferred branches.
QImage& BitmapData::pixels() {
    if (deferredSkin) {
        image = res::bitmapImage(deferredSkin);
        deferredSkin = 0;
    }
    return image;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height) {
    if (width <= 0 || height <= 0) return FALSE;
    auto d = std::make_shared<BitmapData>();
    d->image = gdi::takeSparePixels(width, height);
    d->offScreen = true;
    // Recycled pixels still show the last drawing, so they are cleared before anyone can read
    // them.
    d->image.fill(Qt::black);
    setData(d);
    return TRUE;
}

// Same as a compatible bitmap, pool included, but starting white instead of black.
BOOL CBitmap::CreateBitmap(int width, int height) {
    if (!CreateCompatibleBitmap(nullptr, width, height)) return FALSE;
    m_data->image.fill(Qt::white);
    return TRUE;
}

// Answers for a deferred skin without loading it: a width of 100 reports 400 bytes a row. Pixels
// are not exposed, so bmBits is null.
int CBitmap::GetBitmap(BITMAP* info) const {
    if (!m_data || !info) return 0;
    info->bmType = 0;
    const QSize size = m_data->size();
    info->bmWidth = size.width();
    info->bmHeight = size.height();
    // A skin picture is 32 bits a pixel (RGB32 or ARGB32), rows without padding.
    info->bmWidthBytes = m_data->deferredSkin ? size.width() * 4
                                              : static_cast<LONG>(m_data->image.bytesPerLine());
    info->bmPlanes = 1;
    info->bmBitsPixel = 32;
    info->bmBits = nullptr;
    return static_cast<int>(sizeof(BITMAP));
}

CSize CBitmap::GetSize() const {
    if (!m_data) return CSize();
    const QSize size = m_data->size();
    return CSize(size.width(), size.height());
}

// A deferred skin is judged by its kind, which avoids rendering it, and an id without a skin entry
// counts as opaque. A loaded image is judged by its format: an alpha channel makes it non-opaque
// even if every pixel is solid. An empty bitmap gives FALSE.
BOOL CBitmap::IsOpaque() const {
    if (m_data && m_data->deferredSkin) {
        const SkinSpec* skin = FindSkin(m_data->deferredSkin);
        return !skin || res::drawnSkinIsOpaque(skin->kind);
    }
    return m_data && !m_data->image.isNull() && !m_data->image.hasAlphaChannel();
}

BOOL CBitmap::Attach(HBITMAP bitmap) {
    BitmapData* d = gdi::bitmapOf(bitmap);
    if (!d) return FALSE;
    // Joins the ownership of the existing block, so both bitmap objects refer to the same pixels
    // and either may be deleted first.
    setData(d->shared_from_this());
    return TRUE;
}

// ---- fonts: mapping ----

const QFont& FontData::font() const {
    // Built on first use and then kept; changes made to lf after that do not reach the cached
    // font.
    if (!m_font) m_font = gdi::makeQFont(lf);
    return *m_font;
}

namespace gdi {

namespace {
const char* const kCjkFace = "WenQuanYi Micro Hei";
const char* const kSansFace = "Liberation Sans";
// Symbols the Latin faces lack ("℃", arrows) come from here before the CJK face, whose own
// glyphs for some of them are empty.
const char* const kSymbolFace = "DejaVu Sans";
}  // namespace

QString symbolFace() {
    return QString::fromLatin1(kSymbolFace);
}

// Comparison ignores case and surrounding blanks, and an empty name counts as a sans face. A name
// in no table is passed on trimmed but with its own capitals, for Qt to look up.
QString mapFace(const QString& face) {
    const QString f = face.trimmed().toLower();
    static const char* const sans[] = {
        "",       "arial",    "system",  "ms shell dlg", "ms shell dlg 2", "ms sans serif",
        "tahoma", "segoe ui", "verdana", "helvetica"};
    for (const char* s : sans)
        if (f == QLatin1String(s)) return QString::fromLatin1(kSansFace);
    if (f == QLatin1String("arial narrow")) return QStringLiteral("Liberation Sans Narrow");
    if (f == QLatin1String("times new roman") || f == QLatin1String("times"))
        return QStringLiteral("Liberation Serif");
    if (f == QLatin1String("courier new") || f == QLatin1String("courier") ||
        f == QLatin1String("consolas"))
        return QStringLiteral("Liberation Mono");
    static const char* const cjk[] = {
        "宋体", "新宋体", "simsun", "nsimsun",  "黑体", "simhei",  "微软雅黑",  "microsoft yahei",
        "楷体", "kaiti",  "仿宋",   "fangsong", "幼圆", "youyuan", "宋体-18030"};
    for (const char* s : cjk)
        if (f == QString::fromUtf8(s)) return QString::fromLatin1(kCjkFace);
    return face.trimmed();
}

QFont makeQFont(const LOGFONT& lf) {
    const QString face = mapFace(QString::fromUtf8(lf.lfFaceName));
    QFont f;
    // Qt tries the families in order for each missing glyph, so Latin and Chinese text can mix
    // within one string.
    f.setFamilies({face, QString::fromLatin1(kSymbolFace), QString::fromLatin1(kCjkFace)});
    int px;
    if (lf.lfHeight < 0) {
        px = -lf.lfHeight;
    } else {
        // A positive height is the cell (ascent + descent); find the em size that gives it.
        const int cell = lf.lfHeight > 0 ? lf.lfHeight : 16;
        QFont probe = f;
        // Measuring at 100 pixels gives the cell height per pixel of em size. If ascent and
        // descent add up to 115, the ratio is 1.15 and a cell of 16 becomes 16 / 1.15 + 0.5, cut
        // to 14.
        probe.setPixelSize(100);
        QFontMetricsF fm(probe);
        const double ratio = (fm.ascent() + fm.descent()) / 100.0;
        px = static_cast<int>(cell / (ratio > 0 ? ratio : 1.0) + 0.5);
    }
    // QFont rejects pixel sizes of zero or less, so one pixel is the floor.
    f.setPixelSize(px > 0 ? px : 1);
    int weight = lf.lfWeight == 0 ? FW_NORMAL : static_cast<int>(lf.lfWeight);
    if (weight < 100) weight = 100;
    if (weight > 900) weight = 900;
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    return f;
}

// Built once in static storage, because GetStockObject gives out its address as a handle. "System"
// maps to the sans face, here bold with a 16 pixel cell.
const FontData& systemFont() {
    static FontData d = [] {
        FontData f;
        f.lf.lfHeight = 16;
        f.lf.lfWeight = FW_BOLD;
        std::strcpy(f.lf.lfFaceName, "System");
        return f;
    }();
    return d;
}

const FontData& defaultGuiFont() {
    static FontData d = [] {
        FontData f;
        f.lf.lfHeight = -12;  // Arial 9 points
        f.lf.lfWeight = FW_NORMAL;
        std::strcpy(f.lf.lfFaceName, "Arial");
        return f;
    }();
    return d;
}

// The index goes straight into both arrays, hence the range check first. Each brush is made on
// first request and the table keeps a reference for good, so repeated calls return the same block.
std::shared_ptr<BrushData> stockBrush(int which) {
    static std::shared_ptr<BrushData> brushes[6];
    if (which < WHITE_BRUSH || which > NULL_BRUSH) return nullptr;
    if (!brushes[which]) {
        auto d = std::make_shared<BrushData>();
        static const int grey[] = {255, 192, 128, 64, 0};
        if (which == NULL_BRUSH) {
            d->hollow = true;
        } else {
            d->colour = QColor(grey[which], grey[which], grey[which]);
        }
        brushes[which] = d;
    }
    return brushes[which];
}

std::shared_ptr<PenData> stockPen(int which) {
    static std::shared_ptr<PenData> pens[3];
    if (which < WHITE_PEN || which > NULL_PEN) return nullptr;
    // Pen numbers follow the brush numbers, so they are shifted to start at slot 0; BLACK_PEN
    // lands in slot 1.
    auto& p = pens[which - WHITE_PEN];
    if (!p) {
        p = std::make_shared<PenData>();
        p->colour = which == WHITE_PEN ? QColor(Qt::white) : QColor(Qt::black);
        if (which == NULL_PEN) p->style = PS_NULL;
    }
    return p;
}

// An invalid colour draws no line, just like PS_NULL. Styles without a case of their own become
// solid.
QPen toQPen(const PenData& d) {
    if (d.style == PS_NULL || !d.colour.isValid()) return QPen(Qt::NoPen);
    QPen pen(d.colour);
    // QPen treats width 0 as a special cosmetic pen, so 0 and negative widths are raised to 1.
    pen.setWidth(d.width > 1 ? d.width : 1);
    switch (d.style) {
        case PS_DASH:
            pen.setStyle(Qt::DashLine);
            break;
        case PS_DOT:
            pen.setStyle(Qt::DotLine);
            break;
        case PS_DASHDOT:
            pen.setStyle(Qt::DashDotLine);
            break;
        case PS_DASHDOTDOT:
            pen.setStyle(Qt::DashDotDotLine);
            break;
        default:
            pen.setStyle(Qt::SolidLine);
            break;
    }
    // Caps and joins apply to geometric pens alone, with round as the choice for any flag not
    // listed.
    if (d.geometric) {
        pen.setCapStyle(d.endCap == PS_ENDCAP_SQUARE ? Qt::SquareCap
                        : d.endCap == PS_ENDCAP_FLAT ? Qt::FlatCap
                                                     : Qt::RoundCap);
        pen.setJoinStyle(d.join == PS_JOIN_MITER   ? Qt::MiterJoin
                         : d.join == PS_JOIN_BEVEL ? Qt::BevelJoin
                                                   : Qt::RoundJoin);
    } else {
        // QPen's default square cap would lengthen a line by half its width at each end.
        pen.setCapStyle(Qt::FlatCap);
    }
    return pen;
}

}  // namespace gdi

// ---- system colours and stock objects ----

COLORREF GetSysColor(int index) {
    switch (index) {
        case COLOR_WINDOW:
            return RGB(255, 255, 255);
        case COLOR_WINDOWTEXT:
            return RGB(0, 0, 0);
        case COLOR_HIGHLIGHT:
            return RGB(0, 120, 215);
        case COLOR_HIGHLIGHTTEXT:
            return RGB(255, 255, 255);
        case COLOR_BTNFACE:
            return RGB(240, 240, 240);
        case COLOR_BTNSHADOW:
            return RGB(160, 160, 160);
        case COLOR_GRAYTEXT:
            return RGB(109, 109, 109);
        case COLOR_BTNTEXT:
            return RGB(0, 0, 0);
        case COLOR_BTNHIGHLIGHT:
            return RGB(255, 255, 255);
        case COLOR_3DDKSHADOW:
            return RGB(105, 105, 105);
        case COLOR_3DLIGHT:
            return RGB(227, 227, 227);
        default:
            return RGB(0, 0, 0);
    }
}

// Each index gets one brush, kept in the map, so the handle stays valid and the same on later
// calls. An unknown index yields a black brush, following GetSysColor's default.
HBRUSH GetSysColorBrush(int index) {
    static std::map<int, std::shared_ptr<BrushData>> brushes;
    auto& b = brushes[index];
    if (!b) {
        b = std::make_shared<BrushData>();
        b->colour = qtconv::toQColor(GetSysColor(index));
    }
    return gdi::toHandle(b.get());
}

// The stock functions return temporary shared_ptrs, but the raw pointers outlive them because the
// static tables hold the blocks. Fonts are const statics, and the cast only fits them to the
// handle type.
HGDIOBJ GetStockObject(int object) {
    if (object >= WHITE_BRUSH && object <= NULL_BRUSH) return gdi::stockBrush(object).get();
    if (object >= WHITE_PEN && object <= NULL_PEN) return gdi::stockPen(object).get();
    if (object == SYSTEM_FONT) return const_cast<FontData*>(&gdi::systemFont());
    if (object == DEFAULT_GUI_FONT) return const_cast<FontData*>(&gdi::defaultGuiFont());
    return nullptr;
}
