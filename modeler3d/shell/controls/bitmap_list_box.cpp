#include "shell/controls/bitmap_list_box.h"

#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>
#include <string>

BitmapListBox::~BitmapListBox() {
  if (m_hWnd) DeleteBitmaps();
}

BOOL BitmapListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CListBox::Create(style | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, rect, parent, id);
}

int BitmapListBox::AddItem(LPCSTR label, std::unique_ptr<CBitmap> bitmap) {
  const int index = AddString(label);
  if (index < 0) return index;
  CBitmap* owned = bitmap.release();
  SetItemData(index, reinterpret_cast<DWORD_PTR>(owned));
  if (index != 0) return index;
  BITMAP info{};
  if (!owned || ::GetObjectA(owned->GetSafeHandle(), sizeof info, &info) == 0) return 0;
  item_width_ = bitmap_width_ = info.bmWidth;
  item_height_ = bitmap_height_ = info.bmHeight;
  if (show_labels) {
    LOGFONTA font{};
    ::GetObjectA(::GetStockObject(ANSI_VAR_FONT), sizeof font, &font);
    item_height_ += font.lfHeight;
  }
  SendMessage(LB_SETCOLUMNWIDTH, static_cast<WPARAM>(item_width_));
  SendMessage(LB_SETITEMHEIGHT, 0, item_height_ & 0xFFFF);
  return 0;
}

void BitmapListBox::DeleteBitmaps() {
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    const DWORD_PTR data = GetItemData(i);
    if (data != static_cast<DWORD_PTR>(LB_ERR)) delete reinterpret_cast<CBitmap*>(data);
    SetItemData(i, 0);
  }
}

void BitmapListBox::RemoveAll() {
  DeleteBitmaps();
  ResetContent();
}

void BitmapListBox::MeasureItem(LPMEASUREITEMSTRUCT item) {
  item->itemWidth = static_cast<UINT>(item_width_);
  item->itemHeight = static_cast<UINT>(item_height_);
}

void BitmapListBox::DrawItem(LPDRAWITEMSTRUCT item) {
  if (item->itemID == static_cast<UINT>(-1) || item->itemData == static_cast<ULONG_PTR>(LB_ERR)) return;
  auto* bitmap = reinterpret_cast<CBitmap*>(item->itemData);
  HDC dc = item->hDC;
  const RECT& r = item->rcItem;
  HDC memory = ::CreateCompatibleDC(dc);
  HGDIOBJ old = bitmap ? ::SelectObject(memory, bitmap->GetSafeHandle()) : HGDIOBJ{};
  HBRUSH white = ::CreateSolidBrush(RGB(255, 255, 255));
  ::FillRect(dc, &r, white);
  ::DeleteObject(white);
  // The copy stops at the picture's own edges: below it the item stays white.
  if (bitmap) {
    BITMAP info{};
    ::GetObjectA(bitmap->GetSafeHandle(), sizeof info, &info);
    ::BitBlt(dc, r.left, r.top, std::min<int>(item_width_, info.bmWidth), std::min<int>(item_height_, info.bmHeight),
             memory, 0, 0, SRCCOPY);
  }
  if (old) ::SelectObject(memory, old);
  ::DeleteDC(memory);
  DrawItemLabel(dc, r, static_cast<int>(item->itemID));
  if (item->itemState & ODS_SELECTED) DrawSelectionFrame(dc, r);
}

void BitmapListBox::DrawItemLabel(HDC dc, const RECT& r, int index) {
  const int length = GetTextLen(index);
  if (length <= 0) return;
  std::string label(static_cast<size_t>(length) + 1, '\0');
  GetText(index, label.data());
  label.resize(label.find('\0'));
  if (const size_t feed = label.find('\n'); feed != std::string::npos) label.resize(feed);
  if (label.empty()) return;
  HGDIOBJ oldFont = ::SelectObject(dc, ::GetStockObject(ANSI_VAR_FONT));
  auto width = [dc](const std::string& text) {
    SIZE size{};
    ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return static_cast<int>(size.cx);
  };
  const int room = r.right - r.left;
  int cx = width(label);
  if (cx > room) {
    label = label.size() > 3 ? label.substr(0, label.size() - 3) + "..." : std::string("...");
    cx = width(label);
    while (cx > room && label.size() > 3) {
      label.erase(label.size() - 4, 1);
      cx = width(label);
    }
  }
  const int left = (r.left + r.right - cx) / 2;
  const int top = r.bottom - item_height_ + bitmap_height_ - 3;
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  ::TextOutA(dc, left, top, label.c_str(), static_cast<int>(label.size()));
  ::SetBkMode(dc, oldMode);
  ::SelectObject(dc, oldFont);
}

void BitmapListBox::DrawSelectionFrame(HDC dc, const RECT& r) {
  HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
  HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
  ::Rectangle(dc, r.left, r.top, r.right, r.bottom);
  ::SelectObject(dc, oldBrush);
  ::SelectObject(dc, oldPen);
}
