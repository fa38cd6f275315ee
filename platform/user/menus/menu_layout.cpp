// Sizes of menu items: text in the menu font, bitmaps by their size,
// owner-drawn items as their owner answers WM_MEASUREITEM.
#include "user/menus/menu_draw.h"
#include "user/menus/menu_font.h"

#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>

namespace platform::user {

namespace {

SIZE TextSize(HDC hdc, const std::string& text) {
  SIZE size{0, 0};
  std::string shown;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  if (!shown.empty()) GetTextExtentPoint32A(hdc, shown.c_str(), static_cast<int>(shown.size()), &size);
  return size;
}

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return SIZE{0, 0};
  return SIZE{info.bmWidth, info.bmHeight};
}

SIZE OwnerDrawnSize(HWND owner, const MenuItem& item) {
  MEASUREITEMSTRUCT measure{ODT_MENU, 0, item.id, 0, static_cast<UINT>(GetSystemMetrics(SM_CYMENU)), item.data};
  if (owner) SendMessageA(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
  return SIZE{static_cast<LONG>(measure.itemWidth), static_cast<LONG>(measure.itemHeight)};
}

// A measuring DC with the menu font (the default item's font is bold).
class MeasureDC {
 public:
  MeasureDC() : dc_(CreateCompatibleDC(0)), old_(SelectObject(dc_, MenuFont(false))) {}
  ~MeasureDC() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  MeasureDC(const MeasureDC&) = delete;
  MeasureDC& operator=(const MeasureDC&) = delete;
  HDC get(bool bold) {
    SelectObject(dc_, MenuFont(bold));
    return dc_;
  }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace

void LayoutPopup(HMENU menu, HWND owner) {
  // WM_MEASUREITEM may change the menu: measure first, then place.
  Menu* m = Menus().get(menu);
  if (!m) return;
  const int check = GetSystemMetrics(SM_CXMENUCHECK);
  const int row = GetSystemMetrics(SM_CYMENU);
  struct Measured {
    int label = 0, accel = 0, height = 0;
    bool owner_drawn = false;
  };
  std::vector<Measured> sizes;
  {
    MeasureDC dc;
    for (size_t i = 0; i < m->items.size(); ++i) {
      MenuItem item = m->items[i];
      Measured s;
      if (item.type & MFT_SEPARATOR) {
        s.height = row / 2;
      } else if (item.type & MFT_OWNERDRAW) {
        const SIZE size = OwnerDrawnSize(owner, item);
        s.label = size.cx + check;
        s.height = size.cy;
        s.owner_drawn = true;
      } else if (item.type & MFT_BITMAP) {
        const SIZE size = BitmapSize(item.bitmap);
        s.label = size.cx;
        s.height = std::max<int>(size.cy, row);
      } else {
        HDC hdc = dc.get((item.state & MFS_DEFAULT) != 0);
        s.label = TextSize(hdc, LabelOf(item)).cx;
        s.accel = TextSize(hdc, AcceleratorOf(item)).cx;
        if (item.bitmap) s.label += BitmapSize(item.bitmap).cx + 2;
        s.height = row;
      }
      sizes.push_back(s);
      if (!(m = Menus().get(menu))) return;
    }
  }
  if (sizes.size() != m->items.size()) return;
  // Columns: each MFT_MENUBREAK or MFT_MENUBARBREAK item starts one.
  int x = kPopupFrame, bottom = kPopupFrame, width = 0;
  size_t first = 0;
  auto finish_column = [&](size_t end) {
    int label = 0, accel = 0;
    bool owner_only = true;
    for (size_t i = first; i < end; ++i) {
      label = std::max(label, sizes[i].label);
      accel = std::max(accel, sizes[i].accel);
      owner_only = owner_only && sizes[i].owner_drawn;
    }
    const int column = owner_only ? label : check + 4 + label + (accel ? accel + 16 : 0) + check + 4;
    for (size_t i = first; i < end; ++i) {
      m->items[i].rect.left = x;
      m->items[i].rect.right = x + column;
    }
    x += column;
    width = x;
  };
  int y = kPopupFrame;
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& item = m->items[i];
    if (i > 0 && (item.type & (MFT_MENUBREAK | MFT_MENUBARBREAK))) {
      finish_column(i);
      if (item.type & MFT_MENUBARBREAK) x += 4;  // room for the dividing line
      first = i;
      y = kPopupFrame;
    }
    item.rect.top = y;
    item.rect.bottom = y + sizes[i].height;
    y = item.rect.bottom;
    bottom = std::max(bottom, y);
  }
  finish_column(m->items.size());
  m->size = SIZE{width + kPopupFrame, bottom + kPopupFrame};
}

void LayoutBar(HMENU menu, HWND owner, const RECT& bar) {
  Menu* m = Menus().get(menu);
  if (!m) return;
  const int row = GetSystemMetrics(SM_CYMENU);
  std::vector<int> widths;
  {
    MeasureDC dc;
    for (size_t i = 0; i < m->items.size(); ++i) {
      const MenuItem item = m->items[i];
      int w = 0;
      if (item.type & MFT_OWNERDRAW)
        w = OwnerDrawnSize(owner, item).cx;
      else if (item.type & MFT_BITMAP)
        w = BitmapSize(item.bitmap).cx + 4;
      else if (!(item.type & MFT_SEPARATOR))
        w = TextSize(dc.get(false), LabelOf(item)).cx + 12;
      widths.push_back(w);
      if (!(m = Menus().get(menu))) return;
    }
  }
  if (widths.size() != m->items.size()) return;
  int x = bar.left;
  size_t right_from = m->items.size();
  for (size_t i = 0; i < m->items.size(); ++i)
    if (m->items[i].type & MFT_RIGHTJUSTIFY) {
      right_from = i;
      break;
    }
  for (size_t i = 0; i < right_from; ++i) {
    m->items[i].rect = RECT{x, bar.top, x + widths[i], bar.top + row};
    x += widths[i];
  }
  int right = bar.right;
  for (size_t i = m->items.size(); i-- > right_from;) {
    m->items[i].rect = RECT{right - widths[i], bar.top, right, bar.top + row};
    right -= widths[i];
  }
}

int ItemAt(HMENU menu, POINT point) {
  Menu* m = Menus().get(menu);
  if (!m) return -1;
  for (size_t i = 0; i < m->items.size(); ++i)
    if (PtInRect(&m->items[i].rect, point)) return static_cast<int>(i);
  return -1;
}

}  // namespace platform::user
