// Base of the drawing objects. An object is empty until one of its Create calls succeeds;
// DeleteObject empties it again. A DC that has the object selected keeps drawing with it
// even after the object is deleted (the data is shared), so deleting early is harmless.
#pragma once

#include <memory>

#include "platform/gdi/GdiTypes.h"

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL DeleteObject();

    HGDIOBJ m_hObject = nullptr;

protected:
    virtual void release() = 0;
};
