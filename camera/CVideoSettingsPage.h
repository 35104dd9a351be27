// One page of the camera picture settings, built from its table (PictureSettingsIds.h): the
// labels, lists, slider rows and two-state buttons of each panel over the page background
// 23003. A page only shows and keeps values: every notification of its controls is ignored,
// and nothing reaches a camera, the device, a file or the database.
//
// Standard list: border 0x9B9B9B, black on 0xFACDB6, arrow 10/6/8, its items, the first
// selected. Standard slider row: slider 0..100 at 50 on bitmaps 23004/23005/23006, field
// index 0..180 shown as index x 0.2 - 24.0 (so -24.0 at start), spin hidden; slider and field
// are not linked. Two-state button: 23007, checked 23008, never checked.
#pragma once

#include <memory>
#include <vector>

#include "platform/gdi/CBitmap.h"
#include "platform/win/CDialogEx.h"
#include "res/zq4760/PictureSettingsIds.h"

class CVideoSettingsPage : public CDialogEx {
public:
    // The control objects are made here, in template order.
    CVideoSettingsPage(const PicturePage& page, CWnd* parent);
    ~CVideoSettingsPage() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnPaint() override;

    int PanelCount() const { return static_cast<int>(m_page.panels.size()); }
    // cmdShow for every control of `panel`, except its spins, which always get SW_HIDE.
    void ShowPanel(int panel, int cmdShow);
    // Every control of `panel`, spins included, moved by (dx, dy) pixels in the page, its size
    // kept, repainted.
    void MovePanel(int panel, int dx, int dy);
    // The offset in pixels that lays `panel`'s mode label (its first row) on the first panel's.
    CPoint StackOffset(int panel) const;

    // The control object of `id` as T, null for another id or kind (CStaticTrans labels,
    // CColorComboBox lists, CBitmapSlider, CNumEdit, CNumSpin, CXPButton).
    template <class T>
    T* Control(UINT id) const {
        for (const Item& c : m_items)
            if (c.id == id) return dynamic_cast<T*>(c.wnd.get());
        return nullptr;
    }
    // Every control id of `panel`, in template order.
    std::vector<UINT> PanelControls(int panel) const;

private:
    struct Item {
        UINT id;
        int panel;
        bool spin;
        std::unique_ptr<CWnd> wnd;
    };
    void add(UINT id, int panel, std::unique_ptr<CWnd> wnd, bool spin = false);
    void setUpRow(const PictureRow& row);

    const PicturePage& m_page;
    std::vector<Item> m_items;
    CBitmap m_background;
};
