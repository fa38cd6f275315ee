// The "Static" window class: labels, pictures, rectangles and etched lines.
#include "control_common.h"
#include "user/system_classes.h"

namespace platform::user::controls {

namespace {

struct StaticState {
  HFONT font = 0;
  HANDLE image = 0;
};

StateStore<StaticState>& States() {
  thread_local StateStore<StaticState> states;
  return states;
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }
UINT KindOf(DWORD style) { return style & SS_TYPEMASK; }

bool IsText(UINT kind) {
  return kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT || kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP;
}

UINT ImageTypeOf(UINT kind) { return kind == SS_BITMAP ? IMAGE_BITMAP : IMAGE_ICON; }

UINT TextFormat(DWORD style) {
  UINT format = DT_EXPANDTABS;
  switch (KindOf(style)) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE: format = DT_LEFT | DT_SINGLELINE; break;
    case SS_LEFTNOWORDWRAP: format |= DT_LEFT; break;
    default: format |= DT_LEFT | DT_WORDBREAK; break;
  }
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  if (style & SS_CENTERIMAGE) format = (format & ~static_cast<UINT>(DT_WORDBREAK)) | DT_SINGLELINE | DT_VCENTER;
  switch (style & SS_ELLIPSISMASK) {
    case SS_ENDELLIPSIS: format |= DT_END_ELLIPSIS; break;
    case SS_PATHELLIPSIS: format |= DT_PATH_ELLIPSIS; break;
    case SS_WORDELLIPSIS: format |= DT_WORD_ELLIPSIS; break;
  }
  return format;
}

void PaintImage(HWND hwnd, HDC hdc, const StaticState& state, DWORD style, const RECT& client) {
  const HBRUSH background = ControlBrush(hwnd, hdc, WM_CTLCOLORSTATIC);
  FillRect(hdc, &client, background);
  if (!state.image) return;
  const UINT type = ImageTypeOf(KindOf(style));
  const SIZE size = ImageSize(state.image, type);
  const POINT at = (style & SS_CENTERIMAGE) ? Place(client, size, DT_CENTER, DT_VCENTER) : POINT{0, 0};
  DrawImage(hdc, state.image, type, at, IsWindowEnabled(hwnd) == FALSE);
}

void PaintStatic(HWND hwnd, HDC hdc, const StaticState& state) {
  const DWORD style = StyleOf(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  const UINT kind = KindOf(style);
  switch (kind) {
    case SS_BLACKRECT: FillRect(hdc, &client, GetSysColorBrush(COLOR_3DDKSHADOW)); return;
    case SS_GRAYRECT: FillRect(hdc, &client, GetSysColorBrush(COLOR_3DSHADOW)); return;
    case SS_WHITERECT: FillRect(hdc, &client, GetSysColorBrush(COLOR_3DHILIGHT)); return;
    case SS_BLACKFRAME: FrameRect(hdc, &client, GetSysColorBrush(COLOR_3DDKSHADOW)); return;
    case SS_GRAYFRAME: FrameRect(hdc, &client, GetSysColorBrush(COLOR_3DSHADOW)); return;
    case SS_WHITEFRAME: FrameRect(hdc, &client, GetSysColorBrush(COLOR_3DHILIGHT)); return;
    case SS_ETCHEDHORZ: DrawEdge(hdc, &client, EDGE_ETCHED, BF_TOP); return;
    case SS_ETCHEDVERT: DrawEdge(hdc, &client, EDGE_ETCHED, BF_LEFT); return;
    case SS_ETCHEDFRAME: DrawEdge(hdc, &client, EDGE_ETCHED, BF_RECT); return;
    case SS_OWNERDRAW:
      SendDrawItem(hwnd, ODT_STATIC, hdc, ODA_DRAWENTIRE, IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
      return;
    case SS_ICON:
    case SS_BITMAP: PaintImage(hwnd, hdc, state, style, client); return;
  }
  if (!IsText(kind)) return;
  SelectGuard font(hdc, ControlFont(state.font));
  const HBRUSH background = ControlBrush(hwnd, hdc, WM_CTLCOLORSTATIC);
  FillRect(hdc, &client, background);
  DrawLabel(hdc, WindowText(hwnd), client, TextFormat(style), IsWindowEnabled(hwnd) == FALSE);
}

// An icon or bitmap named by the window text at creation.
void LoadNamedImage(StaticState& state, const CREATESTRUCTA& create) {
  if (!create.lpszName) return;
  if (!IS_INTRESOURCE(create.lpszName) && !create.lpszName[0]) return;
  const UINT kind = KindOf(static_cast<DWORD>(create.style));
  if (kind == SS_ICON) state.image = LoadIconA(create.hInstance, create.lpszName);
  if (kind == SS_BITMAP) state.image = LoadBitmapA(create.hInstance, create.lpszName);
}

LRESULT SetImage(HWND hwnd, StaticState& state, UINT type, HANDLE image) {
  const UINT kind = KindOf(StyleOf(hwnd));
  if ((kind != SS_ICON && kind != SS_BITMAP) || type != ImageTypeOf(kind)) return 0;
  const HANDLE previous = state.image;
  state.image = image;
  InvalidateRect(hwnd, nullptr, TRUE);
  return static_cast<LRESULT>(previous);
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    StaticState& created = States().create(hwnd);
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    if (create) {
      LoadNamedImage(created, *create);
      if (create->style & SS_SUNKEN)
        SetWindowLongA(hwnd, GWL_EXSTYLE, static_cast<LONG>(create->dwExStyle | WS_EX_STATICEDGE));
      // The text of a picture names its resource; it is not shown.
      const UINT kind = KindOf(static_cast<DWORD>(create->style));
      if (kind == SS_ICON || kind == SS_BITMAP) return TRUE;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
  StaticState* state = States().find(hwnd);
  if (!state) return DefWindowProcA(hwnd, message, wParam, lParam);
  const DWORD style = StyleOf(hwnd);
  switch (message) {
    case WM_NCDESTROY:
      States().erase(hwnd);
      return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_NCHITTEST:
      if (!(style & SS_NOTIFY)) return HTTRANSPARENT;
      break;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PaintScope paint(hwnd, message == WM_PRINTCLIENT ? wParam : 0);
      PaintStatic(hwnd, paint.get(), *state);
      return 0;
    }
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcA(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return result;
    }
    case WM_ENABLE:
      if (style & SS_NOTIFY) NotifyParent(hwnd, wParam ? STN_ENABLE : STN_DISABLE);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETFONT:
      state->font = static_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return static_cast<LRESULT>(state->font);
    case WM_LBUTTONDOWN:
      if (style & SS_NOTIFY) NotifyParent(hwnd, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (style & SS_NOTIFY) NotifyParent(hwnd, STN_DBLCLK);
      return 0;
    case STM_SETICON: return SetImage(hwnd, *state, IMAGE_ICON, static_cast<HANDLE>(wParam));
    case STM_GETICON: return KindOf(style) == SS_ICON ? static_cast<LRESULT>(state->image) : 0;
    case STM_SETIMAGE: return SetImage(hwnd, *state, static_cast<UINT>(wParam), static_cast<HANDLE>(lParam));
    case STM_GETIMAGE:
      return (KindOf(style) == SS_ICON || KindOf(style) == SS_BITMAP) && wParam == ImageTypeOf(KindOf(style))
                 ? static_cast<LRESULT>(state->image)
                 : 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

const SystemClassRegistrar registrar(ControlClass(WC_STATIC, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, StaticProc));

}  // namespace

}  // namespace platform::user::controls
