// Bitmap menus: submenus of menu resources tracked for a value through a
// hidden owner window, and palette menus of bitmap cells.
#include <qndul50/bitmapmenu.h>
#include <qndul50/ctlclass.h>
#include <qndul50/drawobjects.h>
#include <qndul50/winclass.h>

#include <platform/afx/dc.h>
#include <platform/afx/module_state.h>
#include <platform/afx/user_exception.h>
#include <platform/afx/win_app.h>
#include <platform/afx/wnd.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <platform/user/draw_utils.h>

#include <set>

namespace {

constexpr char kOwnerClass[] = "bxBitmapMenuOwner";

// The hidden owner's procedure: owner-drawn items go to the menu object in
// the window's extra bytes.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* menu = reinterpret_cast<bxCBitmapMenu*>(::GetWindowLongPtrA(hwnd, 0));
  if (menu && message == WM_MEASUREITEM) {
    auto* item = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
    if (item && item->CtlType == ODT_MENU) {
      menu->MeasureItem(item);
      return TRUE;
    }
  }
  if (message == WM_DRAWITEM) {
    auto* item = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
    if (item && item->CtlType == ODT_MENU) {
      if (CMenu* owner = CMenu::FromHandlePermanent(static_cast<HMENU>(item->hwndItem))) {
        owner->DrawItem(item);
      } else if (menu) {
        menu->DrawItem(item);
      }
      return TRUE;
    }
  }
  return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

// The first control id from 1 up that no child of `parent` uses.
int FreeChildId(HWND parent) {
  std::set<int> used;
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    used.insert(::GetDlgCtrlID(child));
  int id = 1;
  while (used.count(id)) ++id;
  return id;
}

// A hidden 1-by-1 child of the main window that owns a tracked menu.
class HiddenOwner {
 public:
  explicit HiddenOwner(bxCBitmapMenu* menu) {
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->m_hWnd) return;
    const HINSTANCE instance = bxLibraryInstance();
    if (!bxRegisterWindowClass(0, &OwnerProc, sizeof(LONG_PTR), instance, 0, 0, kOwnerClass)) return;
    m_hwnd = ::CreateWindowExA(0, kOwnerClass, "", WS_CHILD, 0, 0, 1, 1, main->m_hWnd,
                               static_cast<HMENU>(FreeChildId(main->m_hWnd)), instance,
                               nullptr);
    if (m_hwnd) ::SetWindowLongPtrA(m_hwnd, 0, reinterpret_cast<LONG_PTR>(menu));
  }
  ~HiddenOwner() {
    if (m_hwnd) ::DestroyWindow(m_hwnd);
  }
  HiddenOwner(const HiddenOwner&) = delete;
  HiddenOwner& operator=(const HiddenOwner&) = delete;
  HWND get() const { return m_hwnd; }

 private:
  HWND m_hwnd = 0;
};

struct CellPicture {
  HBITMAP bitmap;
  int x;
};

// Copies one cell of the bitmap to (0, 0).
BOOL CALLBACK DrawCell(HDC dc, LPARAM data, WPARAM, int cx, int cy) {
  const auto* cell = reinterpret_cast<const CellPicture*>(data);
  const HDC source = ::CreateCompatibleDC(dc);
  if (!source) return FALSE;
  const HGDIOBJ old = ::SelectObject(source, cell->bitmap);
  const BOOL ok = ::BitBlt(dc, 0, 0, cx, cy, source, cell->x, 0, SRCCOPY);
  ::SelectObject(source, old);
  ::DeleteDC(source);
  return ok;
}

}  // namespace

bxCBitmapMenu::bxCBitmapMenu() = default;

bxCBitmapMenu::bxCBitmapMenu(UINT menuId, int position) {
  if (!LoadSubMenu(menuId, position)) AfxThrowResourceException();
}

bxCBitmapMenu::~bxCBitmapMenu() { ReleasePopup(); }

void bxCBitmapMenu::ReleasePopup() {
  if (m_parentMenu.m_hMenu) {
    Detach();
    m_parentMenu.DestroyMenu();
  } else {
    DestroyMenu();
  }
}

BOOL bxCBitmapMenu::LoadSubMenu(UINT menuId, int position) {
  ReleasePopup();
  m_commandMap.clear();
  const LPCSTR name = MAKEINTRESOURCEA(menuId);
  const HMENU loaded = ::LoadMenuA(AfxFindResourceHandle(name, RT_MENU), name);
  if (!loaded) return FALSE;
  m_parentMenu.Attach(loaded);
  const HMENU popup = ::GetSubMenu(loaded, position);
  if (!popup || !Attach(popup)) {
    m_parentMenu.DestroyMenu();
    return FALSE;
  }
  return TRUE;
}

void bxCBitmapMenu::SetCommandMap(UINT command, int value) { m_commandMap[command] = value; }

int bxCBitmapMenu::TrackPopup(UINT flags, int x, int y, const RECT* exclude) {
  if (!m_hMenu) return -1;
  HiddenOwner owner(this);
  if (!owner.get()) return -1;
  TPMPARAMS params{sizeof(TPMPARAMS), exclude ? *exclude : RECT{}};
  if (!::TrackPopupMenuEx(m_hMenu, flags, x, y, owner.get(), exclude ? &params : nullptr)) return -1;
  MSG msg;
  if (!::PeekMessageA(&msg, owner.get(), WM_COMMAND, WM_COMMAND, PM_REMOVE)) return -1;
  const UINT command = LOWORD(msg.wParam);
  const auto mapped = m_commandMap.find(command);
  return mapped != m_commandMap.end() ? mapped->second : static_cast<int>(command);
}

BOOL bxCBitmapMenu::BuildFromBitmap(CBitmap* bitmap, int cellWidth, int columns, const int* cells, DWORD value) {
  m_pBitmap = bitmap;
  m_nCellWidth = cellWidth;
  m_dwValue = value;
  ReleasePopup();
  if (!CreatePopupMenu()) return FALSE;
  // A cell width of 0 or less divides nothing: no items.
  BITMAP info{};
  if (cellWidth <= 0 || !bitmap || !bitmap->GetBitmap(&info)) return FALSE;
  int count = 0;
  if (cells) {
    while (cells[count] != -1) ++count;
  } else {
    count = info.bmWidth / cellWidth;
  }
  const int perColumn = columns > 1 ? (count + columns - 1) / columns : 0;
  BOOL all = TRUE;
  for (int i = 0; i < count; ++i) {
    const int cell = cells ? cells[i] : i;
    bool breaks = columns == 0 || (perColumn > 0 && i > 0 && i % perColumn == 0);
    const UINT flags = MF_OWNERDRAW | (breaks ? MF_MENUBREAK : 0);
    if (!AppendMenu(flags, static_cast<UINT_PTR>(i), reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(cellWidth * cell))))
      all = FALSE;
  }
  return all;
}

BOOL bxCBitmapMenu::LoadBitmap(LPCSTR name, int cellWidth, int columns, const int* cells, DWORD value) {
  auto bitmap = std::make_unique<bxCSysColorBitmap>();
  if (!bitmap->LoadBitmap(name)) return FALSE;
  m_ownedBitmap = std::move(bitmap);
  return BuildFromBitmap(m_ownedBitmap.get(), cellWidth, columns, cells, value);
}

void bxCBitmapMenu::MeasureItem(LPMEASUREITEMSTRUCT item) {
  BITMAP info{};
  if (!item || !m_pBitmap || !m_pBitmap->GetBitmap(&info)) return;
  item->itemWidth = static_cast<UINT>(m_nCellWidth - LOWORD(::GetMenuCheckMarkDimensions()) + 6);
  item->itemHeight = static_cast<UINT>(info.bmHeight + 6);
}

void bxCBitmapMenu::DrawItem(LPDRAWITEMSTRUCT item) {
  BITMAP info{};
  if (!item || !m_pBitmap || !m_pBitmap->GetBitmap(&info)) return;
  CDC* dc = CDC::FromHandle(item->hDC);
  CRect rect(item->rcItem);
  rect.right -= 1;
  rect.bottom -= 1;
  if (item->itemState & ODS_SELECTED) {
    const COLORREF shadow = ::GetSysColor(COLOR_3DSHADOW), light = ::GetSysColor(COLOR_3DHILIGHT);
    const bool pressed = (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
    dc->Draw3dRect(&rect, pressed ? shadow : light, pressed ? light : shadow);
  } else {
    const COLORREF menu = ::GetSysColor(COLOR_MENU);
    dc->Draw3dRect(&rect, menu, menu);
  }
  const int x = rect.left + (rect.Width() - m_nCellWidth) / 2;
  const int y = rect.top + (rect.Height() - info.bmHeight) / 2;
  CellPicture cell{static_cast<HBITMAP>(m_pBitmap->GetSafeHandle()), static_cast<int>(item->itemData)};
  const bool grey = (item->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  ::DrawStateA(item->hDC, 0, &DrawCell, reinterpret_cast<LPARAM>(&cell), 0, x, y, m_nCellWidth, info.bmHeight,
               DST_COMPLEX | (grey ? DSS_DISABLED : DSS_NORMAL));
}
