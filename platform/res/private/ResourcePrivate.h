// Resource lookups that hand out Qt images; used by the drawing and window code.
#pragma once

#include <QImage>
#include <optional>

#include "platform/res/SkinTable.h"

namespace res {
// The picture of a bitmap id (PNG from the resource folder, else the drawn skin), or a null
// image. Shared, never drawn into: CBitmap copies on write.
QImage bitmapImage(UINT id);
// The size of a picture that will be drawn from the skin table when first wanted: none when
// it is made already, a PNG replaces it, or the table cannot draw it.
std::optional<QSize> deferredSkinSize(UINT id);
// Draws one skin entry with its labels (the skin painter): RGB32, or premultiplied ARGB32
// where the picture has see-through parts (the corners of a rounded button).
QImage paintSkin(const SkinSpec& desc);
// False for the kinds the skin painter draws with see-through parts.
bool drawnSkinIsOpaque(SkinKind kind);
}  // namespace res
