// The tab control: tabs (or buttons) laid out in one row or several, the
// selected row next to the display area; selection by mouse and arrows
// with TCN_SELCHANGING (which may refuse) and TCN_SELCHANGE, and NM_CLICK
// when a press on a tab is released.
#include "control_common.h"
#include "user/system_classes.h"

#include <platform/core.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace platform::user::controls {

namespace {

// Space around a tab's label, and the frame of the display area.
constexpr int kPadX = 6;
constexpr int kPadY = 3;
constexpr int kFrame = 4;
constexpr int kButtonGap = 3;
constexpr int kDefaultFixedWidth = 96;

struct TabItem {
  std::string text;
  int image = -1;
  LPARAM param = 0;
  DWORD state = 0;
};

struct TabState {
  std::vector<TabItem> items;
  std::vector<RECT> rects;  // one per item, from Layout
  int rows = 1;
  int cursel = -1;
  int focus = -1;
  HIMAGELIST images = 0;
  HFONT font = 0;
  int fixed_width = kDefaultFixedWidth;
  int fixed_height = 0;
  bool focused = false;
  bool pressed = false;  // the left button went down on a tab
};

StateStore<TabState>& States() {
  thread_local StateStore<TabState> store;
  return store;
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

SIZE ImageSize(const TabState& s) {
  int cx = 0, cy = 0;
  if (s.images) ImageList_GetIconSize(s.images, &cx, &cy);
  return SIZE{cx, cy};
}

int RowHeight(HWND hwnd, const TabState& s) {
  if (s.fixed_height > 0) return s.fixed_height;
  WindowDC dc(hwnd);
  SelectGuard font(dc.get(), ControlFont(s.font));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc.get(), &tm);
  return std::max<int>(tm.tmHeight, ImageSize(s).cy) + 2 * kPadY;
}

int TabWidth(HWND hwnd, const TabState& s, const TabItem& item) {
  if (StyleOf(hwnd) & TCS_FIXEDWIDTH) return s.fixed_width;
  WindowDC dc(hwnd);
  SelectGuard font(dc.get(), ControlFont(s.font));
  SIZE text{};
  GetTextExtentPoint32A(dc.get(), item.text.c_str(), static_cast<int>(item.text.size()), &text);
  const int image = (item.image >= 0 && s.images) ? ImageSize(s).cx + kPadX / 2 : 0;
  return text.cx + image + 2 * kPadX;
}

// Places every tab; the row holding the selection comes last, next to the
// display area.
void Layout(HWND hwnd, TabState& s) {
  RECT client;
  GetClientRect(hwnd, &client);
  const DWORD style = StyleOf(hwnd);
  const bool buttons = (style & TCS_BUTTONS) != 0;
  const int gap = buttons ? kButtonGap : 0;
  const int height = RowHeight(hwnd, s);
  std::vector<int> row_of(s.items.size());
  std::vector<int> x_of(s.items.size()), w_of(s.items.size());
  int row = 0, x = buttons ? 0 : 2;
  for (size_t i = 0; i < s.items.size(); ++i) {
    const int w = TabWidth(hwnd, s, s.items[i]);
    if ((style & TCS_MULTILINE) && x > 2 && x + w > client.right - 2) {
      ++row;
      x = buttons ? 0 : 2;
    }
    row_of[i] = row;
    x_of[i] = x;
    w_of[i] = w;
    x += w + gap;
  }
  s.rows = row + 1;
  const int selected_row = s.cursel >= 0 && s.cursel < static_cast<int>(s.items.size()) ? row_of[static_cast<size_t>(s.cursel)] : s.rows - 1;
  s.rects.assign(s.items.size(), RECT{});
  for (size_t i = 0; i < s.items.size(); ++i) {
    const int place = (row_of[i] - selected_row - 1 + 2 * s.rows) % s.rows;
    const int top = (buttons ? 0 : 2) + place * (height + gap);
    s.rects[i] = RECT{x_of[i], top, x_of[i] + w_of[i], top + height};
  }
}

int TabsHeight(HWND hwnd, const TabState& s) {
  const bool buttons = (StyleOf(hwnd) & TCS_BUTTONS) != 0;
  const int height = RowHeight(hwnd, s);
  return buttons ? s.rows * (height + kButtonGap) : 2 + s.rows * height;
}

int HitTest(const TabState& s, POINT p, UINT* flags) {
  for (size_t i = 0; i < s.rects.size(); ++i) {
    if (PtInRect(&s.rects[i], p)) {
      if (flags) *flags = TCHT_ONITEM;
      return static_cast<int>(i);
    }
  }
  if (flags) *flags = TCHT_NOWHERE;
  return -1;
}

LRESULT Notify(HWND hwnd, UINT code) {
  NMHDR header{hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), code};
  const HWND parent = GetParent(hwnd);
  return parent ? SendMessageA(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) : 0;
}

void Refresh(HWND hwnd, TabState& s) {
  Layout(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// A change the user asked for: the parent may refuse it.
void UserSelect(HWND hwnd, int index) {
  TabState* s = States().find(hwnd);
  if (!s || index < 0 || index >= static_cast<int>(s->items.size()) || index == s->cursel) return;
  if (Notify(hwnd, TCN_SELCHANGING)) return;
  if (!(s = States().find(hwnd)) || index >= static_cast<int>(s->items.size())) return;
  s->cursel = s->focus = index;
  Refresh(hwnd, *s);
  Notify(hwnd, TCN_SELCHANGE);
}

void DrawTab(HWND hwnd, HDC hdc, TabState& s, int index) {
  const DWORD style = StyleOf(hwnd);
  const TabItem& item = s.items[static_cast<size_t>(index)];
  const bool selected = index == s.cursel;
  RECT r = s.rects[static_cast<size_t>(index)];
  if (style & TCS_BUTTONS) {
    DrawEdge(hdc, &r, selected ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
  } else {
    if (selected) InflateRect(&r, 2, 2);
    else r.bottom += 1;
    FillRect(hdc, &r, GetSysColorBrush(COLOR_3DFACE));
    RECT edge = r;
    DrawEdge(hdc, &edge, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_SOFT | BF_ADJUST);
    r = edge;
  }
  if (style & TCS_OWNERDRAWFIXED) {
    DRAWITEMSTRUCT d{ODT_TAB, static_cast<UINT>(GetDlgCtrlID(hwnd)), static_cast<UINT>(index), ODA_DRAWENTIRE,
                     selected ? static_cast<UINT>(ODS_SELECTED) : 0U, hwnd, hdc, r, static_cast<ULONG_PTR>(item.param)};
    SendMessageA(GetParent(hwnd), WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
    return;
  }
  RECT label = r;
  if (item.image >= 0 && s.images) {
    const SIZE image = ImageSize(s);
    ImageList_Draw(s.images, item.image, hdc, label.left + kPadX - 2, label.top + (label.bottom - label.top - image.cy) / 2,
                   ILD_TRANSPARENT);
    label.left += image.cx + kPadX / 2;
  }
  const int old_mode = SetBkMode(hdc, TRANSPARENT);
  const COLORREF old_color =
      SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  DrawTextA(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &label,
            DT_SINGLELINE | DT_VCENTER | ((style & TCS_FORCELABELLEFT) ? DT_LEFT : DT_CENTER));
  SetTextColor(hdc, old_color);
  SetBkMode(hdc, old_mode);
  if (s.focused && index == s.focus) {
    RECT focus = r;
    InflateRect(&focus, -1, -1);
    DrawFocusRect(hdc, &focus);
  }
}

void Paint(HWND hwnd, TabState& s, WPARAM given) {
  PaintScope paint(hwnd, given);
  const HDC hdc = paint.get();
  SelectGuard font(hdc, ControlFont(s.font));
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(hdc, &client, GetSysColorBrush(COLOR_3DFACE));
  if (!(StyleOf(hwnd) & TCS_BUTTONS)) {
    RECT panel{0, TabsHeight(hwnd, s), client.right, client.bottom};
    DrawEdge(hdc, &panel, EDGE_RAISED, BF_RECT | BF_SOFT);
  }
  for (size_t i = 0; i < s.items.size(); ++i)
    if (static_cast<int>(i) != s.cursel) DrawTab(hwnd, hdc, s, static_cast<int>(i));
  if (s.cursel >= 0 && s.cursel < static_cast<int>(s.items.size())) DrawTab(hwnd, hdc, s, s.cursel);
}

void Store(TabItem& item, const TCITEMA& in) {
  if (in.mask & TCIF_TEXT) item.text = in.pszText ? in.pszText : "";
  if (in.mask & TCIF_IMAGE) item.image = in.iImage;
  if (in.mask & TCIF_PARAM) item.param = in.lParam;
  if (in.mask & TCIF_STATE) item.state = (item.state & ~in.dwStateMask) | (in.dwState & in.dwStateMask);
}

std::optional<LRESULT> Message(HWND hwnd, TabState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
  const int count = static_cast<int>(s.items.size());
  const bool valid = index >= 0 && index < count;
  switch (message) {
    case TCM_INSERTITEMA: {
      const auto* in = reinterpret_cast<const TCITEMA*>(lParam);
      if (!in || index < 0) return -1;
      const int at = std::min(index, count);
      TabItem item;
      Store(item, *in);
      s.items.insert(s.items.begin() + at, std::move(item));
      if (s.cursel < 0) s.cursel = s.focus = 0;
      else if (at <= s.cursel) ++s.cursel, ++s.focus;
      Refresh(hwnd, s);
      return at;
    }
    case TCM_DELETEITEM:
      if (!valid) return FALSE;
      s.items.erase(s.items.begin() + index);
      if (s.cursel == index) s.cursel = -1;
      else if (s.cursel > index) --s.cursel;
      if (s.focus >= static_cast<int>(s.items.size()) || s.focus == index) s.focus = s.cursel;
      else if (s.focus > index) --s.focus;
      Refresh(hwnd, s);
      return TRUE;
    case TCM_DELETEALLITEMS:
      s.items.clear();
      s.cursel = s.focus = -1;
      Refresh(hwnd, s);
      return TRUE;
    case TCM_GETITEMA: {
      auto* out = reinterpret_cast<TCITEMA*>(lParam);
      if (!valid || !out) return FALSE;
      const TabItem& item = s.items[static_cast<size_t>(index)];
      if ((out->mask & TCIF_TEXT) && out->pszText && out->cchTextMax > 0)
        lstrcpynA(out->pszText, item.text.c_str(), out->cchTextMax);
      if (out->mask & TCIF_IMAGE) out->iImage = item.image;
      if (out->mask & TCIF_PARAM) out->lParam = item.param;
      if (out->mask & TCIF_STATE) out->dwState = item.state & out->dwStateMask;
      return TRUE;
    }
    case TCM_SETITEMA: {
      const auto* in = reinterpret_cast<const TCITEMA*>(lParam);
      if (!valid || !in) return FALSE;
      Store(s.items[static_cast<size_t>(index)], *in);
      Refresh(hwnd, s);
      return TRUE;
    }
    case TCM_GETITEMCOUNT:
      return count;
    case TCM_GETCURSEL:
      return s.cursel;
    case TCM_SETCURSEL: {
      if (!valid) return -1;
      const int old = s.cursel;
      s.cursel = s.focus = index;
      Refresh(hwnd, s);
      return old;
    }
    case TCM_GETCURFOCUS:
      return s.focus;
    case TCM_SETCURFOCUS:
      if (!valid) return 0;
      if (StyleOf(hwnd) & TCS_BUTTONS) {
        s.focus = index;
        InvalidateRect(hwnd, nullptr, TRUE);
      } else {
        UserSelect(hwnd, index);
      }
      return 0;
    case TCM_GETITEMRECT:
      if (!valid || !lParam) return FALSE;
      *reinterpret_cast<LPRECT>(lParam) = s.rects[static_cast<size_t>(index)];
      return TRUE;
    case TCM_HITTEST: {
      auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
      if (!info) return -1;
      return HitTest(s, info->pt, &info->flags);
    }
    case TCM_GETIMAGELIST:
      return static_cast<LRESULT>(s.images);
    case TCM_SETIMAGELIST: {
      const HIMAGELIST old = s.images;
      s.images = static_cast<HIMAGELIST>(lParam);
      Refresh(hwnd, s);
      return static_cast<LRESULT>(old);
    }
    case TCM_SETITEMSIZE: {
      const LRESULT old = MAKELONG(s.fixed_width, RowHeight(hwnd, s));
      if (LOWORD(lParam)) s.fixed_width = LOWORD(lParam);
      if (HIWORD(lParam)) s.fixed_height = HIWORD(lParam);
      Refresh(hwnd, s);
      return old;
    }
    case TCM_GETROWCOUNT:
      return s.rows;
    case TCM_ADJUSTRECT: {
      auto* r = reinterpret_cast<LPRECT>(lParam);
      if (!r) return 0;
      const int top = TabsHeight(hwnd, s);
      // TRUE: from a display rectangle to the window that holds it.
      const int sign = wParam ? -1 : 1;
      r->left += sign * kFrame;
      r->right -= sign * kFrame;
      r->bottom -= sign * kFrame;
      r->top += sign * (top + kFrame);
      return 0;
    }
  }
  return std::nullopt;
}

std::optional<LRESULT> Handle(HWND hwnd, TabState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
    case WM_SIZE:
      Layout(hwnd, s);
      return 0;
    case WM_PAINT:
      Paint(hwnd, s, wParam);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SETFONT:
      Refresh(hwnd, s);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s.focused = message == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_NCHITTEST: {
      // Outside its tabs the control lets the mouse through to the page
      // windows its parent lays over the display area.
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(hwnd, &p);
      return HitTest(s, p, nullptr) >= 0 ? HTCLIENT : HTTRANSPARENT;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const int hit = HitTest(s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, nullptr);
      const DWORD style = StyleOf(hwnd);
      if (hit >= 0 && !(style & TCS_FOCUSNEVER) && (!(style & TCS_BUTTONS) || (style & TCS_FOCUSONBUTTONDOWN)))
        SetFocus(hwnd);
      if (hit < 0) return 0;
      if (TabState* again = States().find(hwnd)) again->pressed = true;
      UserSelect(hwnd, hit);
      return 0;
    }
    case WM_LBUTTONUP:
      // Told after the selection, on every click, the selected tab's too.
      if (!s.pressed) return 0;
      s.pressed = false;
      Notify(hwnd, NM_CLICK);
      return 0;
    case WM_KEYDOWN: {
      NMTCKEYDOWN key{{hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), TCN_KEYDOWN}, static_cast<WORD>(wParam),
                      static_cast<UINT>(lParam)};
      SendMessageA(GetParent(hwnd), WM_NOTIFY, key.hdr.idFrom, reinterpret_cast<LPARAM>(&key));
      const TabState* again = States().find(hwnd);
      if (!again) return 0;
      if (wParam == VK_LEFT) UserSelect(hwnd, again->focus - 1);
      if (wParam == VK_RIGHT) UserSelect(hwnd, again->focus + 1);
      return 0;
    }
  }
  return std::nullopt;
}

  // Its own DC: WS_CLIPSIBLINGS must keep it off pages laid over its display area.
const SystemClassRegistrar registrar(
    ControlClass(WC_TABCONTROLA, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                 StateWindowProc<TabState, States, Handle, nullptr, Message, TCM_FIRST, TCM_FIRST + 0xff>));

}  // namespace

}  // namespace platform::user::controls
