// The menu button: items, the current alternative, the menu opened by a
// click or the space key, and the face (text or image, separator, arrow).
#include <qndul50/drawutils.h>
#include <qndul50/menubutton.h>

#include <platform/afx/exception.h>
#include <platform/afx/module_state.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <platform/user/draw_utils.h>

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(bxCMenuButton, CButton)

namespace {

struct Face {
  const bxCMenuButton* button;
  DWORD style;
  HMENU menu;
  int current;
  HIMAGELIST images;
  int image;
};

void VerticalLine(HDC dc, int x, int top, int bottom, int color) {
  const HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(color));
  const HGDIOBJ old = ::SelectObject(dc, pen);
  ::MoveToEx(dc, x, top, nullptr);
  ::LineTo(dc, x, bottom);
  ::SelectObject(dc, old);
  ::DeleteObject(pen);
}

// The face's content at (0, 0), cx by cy: the current alternative, the
// separator and the arrow.
BOOL CALLBACK DrawFace(HDC dc, LPARAM data, WPARAM, int cx, int cy) {
  const auto* face = reinterpret_cast<const Face*>(data);
  RECT arrow{};
  int separator = 0;
  if (face->style & BX_MBS_ARROWRIGHT) {
    const int d = static_cast<int>(std::lround(2.0 * cy / 3.0)), g = d / 2;
    const int top = g < cy / 2 ? cy / 2 - g + 1 : 1;
    arrow = RECT{cx - g - 2, top, cx, top + d};
    separator = g + 2;
  } else {
    const int d = cy / 3;
    const int top = cy / 6 < cy / 2 ? cy / 2 - cy / 6 + 1 : 1;
    arrow = RECT{cx - 2 * d + 3, top, cx, top + d};
    separator = 2 * d - 4;
  }
  RECT content{0, 0, arrow.left - 4, cy};
  if (content.right > 0) {
    if (face->style & BX_MBS_TEXT) {
      char text[256]{};
      if (face->current >= 0 &&
          ::GetMenuStringA(face->menu, static_cast<UINT>(face->current), text, sizeof text, MF_BYPOSITION) > 0)
        ::DrawTextA(dc, text, -1, &content, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    } else if (face->images && face->image >= 0) {
      int width = 0, height = 0;
      ImageList_GetIconSize(face->images, &width, &height);
      const int x = std::max(0, (content.right - width) / 2), y = std::max(0, (cy - height) / 2);
      ImageList_Draw(face->images, face->image, dc, x, y, ILD_TRANSPARENT);
    }
  }
  if (!(face->style & BX_MBS_NOSEPARATOR)) {
    const int x = cx - separator - 4;
    VerticalLine(dc, x, 1, cy - 2, COLOR_3DSHADOW);
    VerticalLine(dc, x + 1, 1, cy - 2, COLOR_3DHILIGHT);
  }
  if (!(face->style & BX_MBS_NOARROW))
    bxDrawArrow(dc, &arrow, (face->style & BX_MBS_ARROWRIGHT) ? BXARROW_RIGHT : BXARROW_DOWN,
                ::GetSysColor(COLOR_BTNTEXT));
  return TRUE;
}

}  // namespace

bxCMenuButton::bxCMenuButton(DWORD style) : m_dwStyle(style) {
  if (ImageMode())
    m_menu = std::make_unique<bxCImageMenu>();
  else
    m_menu = std::make_unique<bxCBitmapMenu>();
  if (!m_menu->CreatePopupMenu()) AfxThrowMemoryException();
}

bxCMenuButton::~bxCMenuButton() = default;

BOOL bxCMenuButton::Create(LPCSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CButton::Create(caption, (style & ~0xFu) | BS_OWNERDRAW, rect, parent, id);
}

void bxCMenuButton::PreSubclassWindow() {
  CButton::PreSubclassWindow();
  if ((CWnd::GetStyle() & 0xF) != BS_OWNERDRAW) ModifyStyle(0xF, BS_OWNERDRAW);
}

BOOL bxCMenuButton::CreateImageList(UINT bitmapId, int imageWidth, COLORREF mask) {
  if (!ImageMode()) return FALSE;
  static_cast<bxCImageMenu*>(m_menu.get())->SetImageList(&m_images);
  m_images.DeleteImageList();
  return m_images.Create(bitmapId, imageWidth, 5, mask);
}

BOOL bxCMenuButton::AddItem(UINT stringId, int image, UINT command) {
  CString text;
  if (!text.LoadString(stringId)) return FALSE;
  return AddItemText(text, image, command);
}

BOOL bxCMenuButton::AddItemText(LPCSTR text, int image, UINT command) {
  if (!ImageMode()) return m_menu->AppendMenu(MF_STRING, command, text);
  auto* menu = static_cast<bxCImageMenu*>(m_menu.get());
  if (!menu->AppendItem(MF_STRING, command, text)) return FALSE;
  return menu->SetItemImage(static_cast<int>(menu->GetMenuItemCount()) - 1, image);
}

int bxCMenuButton::FindCommand(UINT command) const {
  const int count = static_cast<int>(m_menu->GetMenuItemCount());
  for (int i = 0; i < count; ++i)
    if (m_menu->GetMenuItemID(i) == command) return i;
  return -1;
}

BOOL bxCMenuButton::SetCurSel(UINT command) {
  const int position = FindCommand(command);
  if (position < 0) return FALSE;
  m_nCurrent = position;
  if (m_hWnd) {
    Invalidate(TRUE);
    UpdateWindow();
  }
  return TRUE;
}

UINT bxCMenuButton::GetCurSel() const { return m_menu->GetMenuItemID(m_nCurrent); }

void bxCMenuButton::MeasureItem(LPMEASUREITEMSTRUCT item) {
  if (ImageMode()) m_menu->MeasureItem(item);
}

void bxCMenuButton::OpenMenu() {
  CWnd* parent = GetParent();
  if (!parent) return;
  RECT button{};
  GetWindowRect(&button);
  const POINT at = (m_dwStyle & BX_MBS_MENUBELOW) ? POINT{button.left, button.bottom} : POINT{button.right, button.top};
  const auto command =
      static_cast<UINT>(m_menu->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, at.x, at.y, parent));
  if (!command) return;
  const int position = FindCommand(command);
  if (position >= 0) m_nCurrent = position;
  Invalidate(TRUE);
  UpdateWindow();
  parent->PostMessage(WM_COMMAND, command, static_cast<LPARAM>(m_hWnd));
}

void bxCMenuButton::DrawItem(LPDRAWITEMSTRUCT item) {
  const HDC dc = item->hDC;
  const bool pushed = (item->itemState & ODS_SELECTED) != 0;
  RECT frame = item->rcItem;
  ::DrawFrameControl(dc, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  RECT content = item->rcItem;
  content.left += 1;
  content.right -= 1;
  if (pushed) ::OffsetRect(&content, 1, 1);
  const int width = content.right - content.left, height = content.bottom - content.top;
  if (width <= 0 || height <= 0) return;
  Face face{this, m_dwStyle, m_menu->GetSafeHmenu(), m_nCurrent, m_images.GetSafeHandle(), -1};
  if (ImageMode()) face.image = static_cast<const bxCImageMenu*>(m_menu.get())->GetItemImage(m_nCurrent);
  const bool disabled = (item->itemState & ODS_DISABLED) != 0 || !IsWindowEnabled();
  const auto font = static_cast<HFONT>(SendMessage(WM_GETFONT));
  const HGDIOBJ oldFont = ::SelectObject(dc, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
  const COLORREF oldText = ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
  ::DrawStateA(dc, 0, &DrawFace, reinterpret_cast<LPARAM>(&face), 0, content.left, content.top, width, height,
               DST_COMPLEX | (disabled ? DSS_DISABLED : DSS_NORMAL));
  ::SetTextColor(dc, oldText);
  ::SelectObject(dc, oldFont);
  if (item->itemState & ODS_FOCUS) {
    RECT focus = content;
    ::InflateRect(&focus, -2, -2);
    ::DrawFocusRect(dc, &focus);
  }
}

LRESULT bxCMenuButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONUP: {
      const bool focused = ::GetFocus() == m_hWnd;
      const LRESULT result = CButton::WindowProc(message, wParam, lParam);
      RECT client{};
      GetClientRect(&client);
      const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (focused && ::PtInRect(&client, point)) PostMessage(BX_MBM_OPENMENU);
      return result;
    }
    case WM_KEYUP: {
      const LRESULT result = CButton::WindowProc(message, wParam, lParam);
      if (wParam == VK_SPACE) PostMessage(BX_MBM_OPENMENU);
      return result;
    }
    case BX_MBM_OPENMENU:
      OpenMenu();
      return 0;
  }
  return CButton::WindowProc(message, wParam, lParam);
}
