// The greyed face of a picture that has no disabled version of its own.
#include <QColor>
#include <QImage>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/private/GdiData.h"

BOOL CBitmap::MakeGreyed() {
    std::shared_ptr<BitmapData> d = data();
    if (!d || d->pixels().isNull()) return FALSE;  // a skin not drawn yet is drawn first
    QImage& img = d->image;
    const bool alpha = img.hasAlphaChannel();
    img.convertTo(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = line[x];
            // Lightness kept as a hint of the picture, pulled halfway to a light grey.
            const int grey = (qRed(c) * 11 + qGreen(c) * 16 + qBlue(c) * 5) / 32;
            const int v = (grey + 200) / 2;
            line[x] = qRgba(v, v, v, qAlpha(c));
        }
    }
    return TRUE;
}
