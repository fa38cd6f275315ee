// The image menu: owner-drawn items showing an image of a list and a short
// text, each item's data its record.
#include <qndul50/menubutton.h>

#include <platform/gdi.h>
#include <platform/user.h>
#include <platform/user/draw_utils.h>

#include <algorithm>
#include <cstring>

BOOL bxCImageMenu::AppendItem(UINT flags, UINT command, LPCSTR text) {
  auto record = std::make_unique<bxImageMenuItem>();
  if (text) std::strncpy(record->text, text, BX_IMAGEMENU_TEXTMAX);
  record->image = -1;
  record->value = static_cast<int32_t>(command);
  m_items.push_back(std::move(record));
  const auto data = reinterpret_cast<LPCSTR>(m_items.back().get());
  if (AppendMenu(flags | MF_OWNERDRAW, command, data)) return TRUE;
  m_items.pop_back();
  return FALSE;
}

int bxCImageMenu::FindCommand(UINT command) const {
  const int count = static_cast<int>(GetMenuItemCount());
  for (int i = 0; i < count; ++i)
    if (GetMenuItemID(i) == command) return i;
  return -1;
}

BOOL bxCImageMenu::SetItemImage(int position, int image) {
  if (position < 0 || static_cast<size_t>(position) >= m_items.size()) return FALSE;
  m_items[static_cast<size_t>(position)]->image = image;
  return TRUE;
}

int bxCImageMenu::GetItemImage(int position) const {
  if (position < 0 || static_cast<size_t>(position) >= m_items.size()) return -1;
  return m_items[static_cast<size_t>(position)]->image;
}

CImageList* bxCImageMenu::SetImageList(CImageList* list) { return std::exchange(m_pImages, list); }

const bxImageMenuItem* bxCImageMenu::Record(ULONG_PTR data) const {
  const auto it = std::find_if(m_items.begin(), m_items.end(),
                               [data](const auto& item) { return reinterpret_cast<ULONG_PTR>(item.get()) == data; });
  return it != m_items.end() ? it->get() : nullptr;
}

void bxCImageMenu::DrawItem(LPDRAWITEMSTRUCT item) {
  const bxImageMenuItem* record = item ? Record(item->itemData) : nullptr;
  if (!record) return;
  const HDC dc = item->hDC;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool grey = (item->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  const COLORREF oldBack = ::SetBkColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
  const COLORREF oldText = ::SetTextColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  ::FillRect(dc, &item->rcItem, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
  int textLeft = item->rcItem.left;
  int width = 0, height = 0;
  if (m_pImages && record->image >= 0 && record->image < m_pImages->GetImageCount() &&
      ImageList_GetIconSize(m_pImages->GetSafeHandle(), &width, &height)) {
    ImageList_Draw(m_pImages->GetSafeHandle(), record->image, dc, item->rcItem.left, item->rcItem.top,
                   ILD_TRANSPARENT | (grey ? ILD_BLEND50 : ILD_NORMAL));
    textLeft += width + 5;
  }
  const int textWidth = item->rcItem.right - textLeft, textHeight = item->rcItem.bottom - item->rcItem.top;
  if (textWidth > 0)
    ::DrawStateA(dc, 0, nullptr, reinterpret_cast<LPARAM>(record->text), 0, textLeft, item->rcItem.top, textWidth,
                 textHeight, DST_TEXT | (grey ? DSS_DISABLED : DSS_NORMAL));
  ::SetTextColor(dc, oldText);
  ::SetBkColor(dc, oldBack);
}

void bxCImageMenu::MeasureItem(LPMEASUREITEMSTRUCT item) {
  if (!item || !m_pImages) return;
  const int position = FindCommand(item->itemID);
  if (position < 0) return;
  const bxImageMenuItem* record = m_items[static_cast<size_t>(position)].get();
  int width = 0, height = 0;
  ImageList_GetIconSize(m_pImages->GetSafeHandle(), &width, &height);
  item->itemHeight = static_cast<UINT>(height);
  int textWidth = 120;
  if (const HWND desktop = ::GetDesktopWindow()) {
    const HDC dc = ::GetDC(desktop);
    const HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    ::GetTextExtentPoint32A(dc, record->text, static_cast<int>(std::strlen(record->text)), &size);
    textWidth = size.cx;
    ::SelectObject(dc, old);
    ::ReleaseDC(desktop, dc);
  }
  item->itemWidth = static_cast<UINT>(width + textWidth + 10);
}
