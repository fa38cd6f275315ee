// Drawing menu items: highlighted in the selection colours, greyed items
// embossed, check marks, radio bullets and submenu arrows in the check
// columns, accelerators right-aligned, owner-drawn items by their owner.
#include "user/menus/menu_draw.h"
#include "user/menus/menu_font.h"

#include <platform/gdi.h>
#include <platform/user.h>

namespace platform::user {

HFONT MenuFont(bool bold) {
  if (!bold) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  static const HFONT font = [] {
    LOGFONTA face{};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face);
    face.lfWeight = FW_BOLD;
    return CreateFontIndirectA(&face);
  }();
  return font;
}

namespace {

void Fill(HDC hdc, const RECT& r, int color) { FillRect(hdc, &r, GetSysColorBrush(color)); }

void Text(HDC hdc, const std::string& text, RECT r, UINT align, COLORREF color) {
  SetTextColor(hdc, color);
  DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &r, align | DT_SINGLELINE | DT_VCENTER);
}

// Text in the item's colours; greyed text is embossed unless highlighted.
void ItemText(HDC hdc, const std::string& text, const RECT& r, UINT align, bool grey, bool selected) {
  if (text.empty()) return;
  if (!grey) {
    Text(hdc, text, r, align, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    return;
  }
  if (!selected) Text(hdc, text, RECT{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1}, align, GetSysColor(COLOR_3DHILIGHT));
  Text(hdc, text, r, align, GetSysColor(selected ? COLOR_GRAYTEXT : COLOR_3DSHADOW));
}

// A mark (check, bullet, arrow) drawn in a colour: the frame control's
// mask picture, black on white, painted through a brush.
void Mark(HDC hdc, const RECT& at, UINT state, COLORREF color) {
  const int w = at.right - at.left, h = at.bottom - at.top;
  if (w <= 0 || h <= 0) return;
  HDC mask_dc = CreateCompatibleDC(hdc);
  HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(mask_dc, mask);
  RECT r{0, 0, w, h};
  DrawFrameControl(mask_dc, &r, DFC_MENU, state);
  HBRUSH brush = CreateSolidBrush(color);
  HGDIOBJ old_brush = SelectObject(hdc, brush);
  const COLORREF old_text = SetTextColor(hdc, RGB(0, 0, 0));
  const COLORREF old_back = SetBkColor(hdc, RGB(255, 255, 255));
  // Where the mask is black the brush goes in, elsewhere the target stays.
  BitBlt(hdc, at.left, at.top, w, h, mask_dc, 0, 0, 0x00B8074A);
  SetTextColor(hdc, old_text);
  SetBkColor(hdc, old_back);
  SelectObject(hdc, old_brush);
  DeleteObject(brush);
  SelectObject(mask_dc, old);
  DeleteObject(mask);
  DeleteDC(mask_dc);
}

void Bitmap(HDC hdc, HBITMAP bitmap, int x, int y) {
  BITMAP info{};
  if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return;
  HDC source = CreateCompatibleDC(hdc);
  HGDIOBJ old = SelectObject(source, bitmap);
  BitBlt(hdc, x, y, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
}

bool OwnerDraw(HDC hdc, HMENU menu, HWND owner, const MenuItem& item, UINT action) {
  if (!(item.type & MFT_OWNERDRAW) || !owner) return false;
  UINT state = 0;
  if (item.state & MFS_HILITE) state |= ODS_SELECTED;
  if (item.state & MF_GRAYED) state |= ODS_GRAYED;
  if (item.state & MF_DISABLED) state |= ODS_DISABLED;
  if (item.state & MFS_CHECKED) state |= ODS_CHECKED;
  if (item.state & MFS_DEFAULT) state |= ODS_DEFAULT;
  DRAWITEMSTRUCT draw{ODT_MENU, 0, item.id, action, state, static_cast<HWND>(menu), hdc, item.rect, item.data};
  SendMessageA(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
  return true;
}

void DrawPopupItem(HDC hdc, HMENU menu, HWND owner, const MenuItem& item, UINT action) {
  const RECT& r = item.rect;
  if (item.type & MFT_SEPARATOR) {
    Fill(hdc, r, COLOR_MENU);
    const int mid = (r.top + r.bottom) / 2 - 1;
    Fill(hdc, RECT{r.left + 1, mid, r.right - 1, mid + 1}, COLOR_3DSHADOW);
    Fill(hdc, RECT{r.left + 1, mid + 1, r.right - 1, mid + 2}, COLOR_3DHILIGHT);
    return;
  }
  if (OwnerDraw(hdc, menu, owner, item, action)) return;
  const bool selected = (item.state & MFS_HILITE) != 0;
  const bool grey = (item.state & MF_GRAYED) != 0;
  Fill(hdc, r, selected ? COLOR_HIGHLIGHT : COLOR_MENU);
  const int check = GetSystemMetrics(SM_CXMENUCHECK);
  const COLORREF ink = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : grey ? COLOR_3DSHADOW : COLOR_MENUTEXT);
  const int mark_top = (r.top + r.bottom - check) / 2;
  const RECT mark{r.left + 2, mark_top, r.left + 2 + check, mark_top + check};
  if (item.state & MFS_CHECKED) {
    if (item.checked)
      Bitmap(hdc, item.checked, mark.left, mark.top);
    else
      Mark(hdc, mark, (item.type & MFT_RADIOCHECK) ? DFCS_MENUBULLET : DFCS_MENUCHECK, ink);
  } else if (item.unchecked) {
    Bitmap(hdc, item.unchecked, mark.left, mark.top);
  }
  if (item.submenu) Mark(hdc, RECT{r.right - check - 2, mark.top, r.right - 2, mark.bottom}, DFCS_MENUARROW, ink);
  RECT text{r.left + check + 4, r.top, r.right - check - 4, r.bottom};
  if (item.type & MFT_BITMAP) {
    Bitmap(hdc, item.bitmap, r.left, r.top);
    return;
  }
  if (item.bitmap) {
    BITMAP info{};
    if (GetObjectA(item.bitmap, sizeof info, &info)) {
      Bitmap(hdc, item.bitmap, text.left, (r.top + r.bottom - info.bmHeight) / 2);
      text.left += info.bmWidth + 2;
    }
  }
  const int mode = SetBkMode(hdc, TRANSPARENT);
  HGDIOBJ old_font = SelectObject(hdc, MenuFont((item.state & MFS_DEFAULT) != 0));
  ItemText(hdc, LabelOf(item), text, DT_LEFT, grey, selected);
  ItemText(hdc, AcceleratorOf(item), text, DT_RIGHT, grey, selected);
  SelectObject(hdc, old_font);
  SetBkMode(hdc, mode);
}

void DrawBarItem(HDC hdc, HMENU menu, HWND owner, const MenuItem& item, UINT action) {
  if (OwnerDraw(hdc, menu, owner, item, action)) return;
  const bool selected = (item.state & MFS_HILITE) != 0;
  Fill(hdc, item.rect, selected ? COLOR_HIGHLIGHT : COLOR_MENU);
  if (item.type & MFT_BITMAP) {
    Bitmap(hdc, item.bitmap, item.rect.left + 2, item.rect.top);
    return;
  }
  const int mode = SetBkMode(hdc, TRANSPARENT);
  HGDIOBJ old_font = SelectObject(hdc, MenuFont(false));
  ItemText(hdc, LabelOf(item), item.rect, DT_CENTER, (item.state & MF_GRAYED) != 0, selected);
  SelectObject(hdc, old_font);
  SetBkMode(hdc, mode);
}

}  // namespace

void DrawPopup(HDC hdc, HMENU menu, HWND owner) {
  Menu* m = Menus().get(menu);
  if (!m) return;
  RECT frame{0, 0, m->size.cx, m->size.cy};
  Fill(hdc, frame, COLOR_MENU);
  DrawEdge(hdc, &frame, EDGE_RAISED, BF_RECT);
  const std::vector<MenuItem> items = m->items;
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    if (i > 0 && (item.type & MFT_MENUBARBREAK)) {
      const int x = item.rect.left - 3;
      Fill(hdc, RECT{x, kPopupFrame, x + 1, m->size.cy - kPopupFrame}, COLOR_3DSHADOW);
      Fill(hdc, RECT{x + 1, kPopupFrame, x + 2, m->size.cy - kPopupFrame}, COLOR_3DHILIGHT);
    }
    DrawPopupItem(hdc, menu, owner, item, ODA_DRAWENTIRE);
  }
}

void DrawBar(HDC hdc, HMENU menu, HWND owner, const RECT& bar) {
  Fill(hdc, bar, COLOR_MENU);
  Menu* m = Menus().get(menu);
  if (!m) return;
  const std::vector<MenuItem> items = m->items;
  for (const MenuItem& item : items) DrawBarItem(hdc, menu, owner, item, ODA_DRAWENTIRE);
}

void DrawItem(HDC hdc, HMENU menu, HWND owner, int position, bool bar) {
  Menu* m = Menus().get(menu);
  if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size()) return;
  const MenuItem item = m->items[static_cast<size_t>(position)];
  if (bar)
    DrawBarItem(hdc, menu, owner, item, ODA_SELECT);
  else
    DrawPopupItem(hdc, menu, owner, item, ODA_SELECT);
}

}  // namespace platform::user
