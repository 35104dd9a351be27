// A bitmap: loaded from the resources by id (drawn skin or the PNG that replaces it), or made
// compatible with a DC to draw into off screen. Loaded bitmaps are copies: drawing into one
// never changes the resource.
#pragma once

#include "platform/gdi/CGdiObject.h"
#include "platform/sys/Types.h"

struct BitmapData;
class CDC;

class CBitmap : public CGdiObject {
public:
    CBitmap() = default;
    ~CBitmap() override;

    BOOL LoadBitmap(UINT resourceId);  // FALSE when the id has no skin and no PNG
    // Turns the picture into the pale grey of a disabled face (transparency kept).
    BOOL MakeGreyed();
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    BOOL CreateBitmap(int width, int height);  // white, 32-bit
    int GetBitmap(BITMAP* info) const;         // 0 when empty
    CSize GetSize() const;                     // (0, 0) when empty
    // TRUE when the picture has no transparency, so a copy of it hides what is under it.
    BOOL IsOpaque() const;
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

    // Takes shared ownership of a bitmap handle (as a static's SetBitmap needs).
    BOOL Attach(HBITMAP bitmap);
    std::shared_ptr<BitmapData> data() const { return m_data; }  // layer internal
    void setData(std::shared_ptr<BitmapData> data);              // layer internal

protected:
    void release() override;

private:
    std::shared_ptr<BitmapData> m_data;
};
