// Frame sizes from the styles, hit testing and plain non-client drawing.
#include "user/nonclient.h"

#include "user/menus/menu_bar.h"
#include "user/controls/window_scroll_bars.h"

#include "user/window.h"
#include "user/window_class.h"

#include <platform/gdi.h>
#include <platform/user/input.h>
#include <platform/user/draw_utils.h>
#include <platform/user/metrics.h>
#include <platform/user/paint.h>
#include <platform/user/window_pos.h>

namespace platform::user {

namespace {

// Works out from the styles how thick the parts around the client area are, and bases layout, hit
// testing and painting on that one calculation in FrameFor. A change to a size there therefore has
// to fit HitTest and PaintNonClient as well. HitTest works in screen coordinates, PaintNonClient
// in coordinates that start at the window's own corner. WS_CAPTION is made of two bits, WS_BORDER
// and WS_DLGFRAME, so a caption needs both of them and a test for nonzero would take a plain
// border for one.
bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// For a window that is not a child, a nonzero id means a menu. A child's id is no menu, so the
// style must be tested too.
bool HasMenuBar(const Window& w) { return !(w.style & WS_CHILD) && w.id != 0; }

// The "?" box sits left of the close box on the caption of a window that
// asks for context help and has no minimize or maximize box.
bool HasHelpButton(DWORD style, DWORD ex_style) {
  return (ex_style & WS_EX_CONTEXTHELP) && (style & WS_SYSMENU) && !(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
}

void Fill(HDC hdc, const RECT& r, int color) { FillRect(hdc, &r, GetSysColorBrush(color)); }

// A two-colour edge one pixel wide: light on the top and left.
void Edge(HDC hdc, RECT& r, int light, int dark) {
  // The dark sides are drawn last and so own the top-right and bottom-left corners. r shrinks by
  // one pixel at the end, which lets successive calls nest their rings inwards.
  Fill(hdc, RECT{r.left, r.top, r.right, r.top + 1}, light);
  Fill(hdc, RECT{r.left, r.top, r.left + 1, r.bottom}, light);
  Fill(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, dark);
  Fill(hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, dark);
  InflateRect(&r, -1, -1);
}

}  // namespace

// top includes the caption and the menu bar: a sizing frame with both gives 4 + 19 + 19 = 42,
// while left stays 4.
Frame FrameFor(DWORD style, DWORD ex_style, bool has_menu) {
  Frame f;
  int border = 0;
  // The first match wins. A caption brings the WS_DLGFRAME bit with it, so a captioned window
  // without a sizing frame gets the dialog border of 3.
  if (style & WS_THICKFRAME)
    border = GetSystemMetrics(SM_CXFRAME);
  else if ((style & WS_DLGFRAME) || (ex_style & WS_EX_DLGMODALFRAME))
    border = GetSystemMetrics(SM_CXDLGFRAME);
  else if (style & WS_BORDER)
    border = GetSystemMetrics(SM_CXBORDER);
  // The edges add to the border: a dialog frame with a client edge is 3 + 2 = 5 wide.
  if (ex_style & WS_EX_CLIENTEDGE) border += GetSystemMetrics(SM_CXEDGE);
  if (ex_style & WS_EX_STATICEDGE) border += GetSystemMetrics(SM_CXBORDER);
  f.left = f.right = f.top = f.bottom = border;
  if (HasCaption(style))
    f.caption = (ex_style & WS_EX_TOOLWINDOW) ? GetSystemMetrics(SM_CYSMCAPTION) : GetSystemMetrics(SM_CYCAPTION);
  if (has_menu && !(style & WS_CHILD)) f.menu = GetSystemMetrics(SM_CYMENU);
  f.top += f.caption + f.menu;
  // From here on right and bottom may hold a scroll bar as well, so left is the one to read for
  // the plain border width.
  if (style & WS_VSCROLL) f.right += GetSystemMetrics(SM_CXVSCROLL);
  if (style & WS_HSCROLL) f.bottom += GetSystemMetrics(SM_CYHSCROLL);
  return f;
}

RECT ClientFromWindow(const RECT& window, DWORD style, DWORD ex_style, bool has_menu) {
  const Frame f = FrameFor(style, ex_style, has_menu);
  RECT c{window.left + f.left, window.top + f.top, window.right - f.right, window.bottom - f.bottom};
  // A window smaller than its frame gets an empty client area, not a negative one: 6 wide with
  // borders of 4 gives left 4 and right 2, raised to 4.
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  return c;
}

// The tests run in order of precedence, the client area first and the sizing border before the
// caption, and later tests rely on the earlier ones having failed.
LRESULT HitTest(HWND hwnd, POINT screen) {
  Window* w = Windows().get(hwnd);
  if (!w) return HTNOWHERE;
  const RECT outer = ScreenRect(hwnd);
  if (!PtInRect(&outer, screen)) return HTNOWHERE;
  const POINT origin = ClientScreenOrigin(hwnd);
  const RECT client{origin.x, origin.y, origin.x + Width(w->client), origin.y + Height(w->client)};
  if (PtInRect(&client, screen)) return HTCLIENT;
  const Frame f = FrameFor(w->style, w->ex_style, HasMenuBar(*w));
  // right may include a scroll bar, left does not.
  const int border = f.left;
  if (w->style & WS_THICKFRAME) {
    const bool left = screen.x < outer.left + border, right = screen.x >= outer.right - border;
    const bool top = screen.y < outer.top + border, bottom = screen.y >= outer.bottom - border;
    // Corners are the squares where two border strips meet, so they must be tested before the
    // plain sides.
    if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
  }
  // f.top is border, caption and menu together. Taking the last two off leaves the caption's
  // start, as in 42 - 19 - 19 = 4.
  const int caption_top = outer.top + f.top - f.caption - f.menu;
  if (f.caption && screen.y >= caption_top && screen.y < caption_top + f.caption) {
    const int button = GetSystemMetrics(SM_CXSIZE);
    // The boxes are counted from the right. With the right edge at 300, a border of 4 and boxes of
    // 18, close starts at 278 and help at 260. Close is tested first because the help test has no
    // upper limit.
    if ((w->style & WS_SYSMENU) && screen.x >= outer.right - border - button) return HTCLOSE;
    if (HasHelpButton(w->style, w->ex_style) && screen.x >= outer.right - border - 2 * button) return HTHELP;
    return HTCAPTION;
  }
  if (f.menu && screen.y >= caption_top + f.caption && screen.y < caption_top + f.caption + f.menu) return HTMENU;
  if ((w->style & WS_VSCROLL) && screen.x >= client.right && screen.y < client.bottom) return HTVSCROLL;
  if ((w->style & WS_HSCROLL) && screen.y >= client.bottom && screen.x < client.right) return HTHSCROLL;
  // The corner between the two bars, which both tests above leave out.
  if ((w->style & WS_VSCROLL) && (w->style & WS_HSCROLL) && screen.x >= client.right && screen.y >= client.bottom)
    return HTSIZE;
  return HTBORDER;
}

// Draws from the outside in: r is what remains of the window after each part, and the caption is
// placed by it.
void PaintNonClient(HWND hwnd, bool active) {
  Window* w = Windows().get(hwnd);
  if (!w) return;
  const DWORD style = w->style, ex_style = w->ex_style;
  const Frame f = FrameFor(style, ex_style, HasMenuBar(*w));
  // Without a frame there is nothing to draw, and no DC is fetched.
  if (f.left == 0 && f.top == 0 && f.right == 0 && f.bottom == 0) return;
  const std::string title = w->text;
  const RECT window{0, 0, Width(w->rect), Height(w->rect)};
  // The window DC has its origin at the window's corner, so the client rectangle is shifted to
  // match.
  const RECT client{w->client.left - w->rect.left, w->client.top - w->rect.top, w->client.right - w->rect.left,
                    w->client.bottom - w->rect.top};
  HDC hdc = GetWindowDC(hwnd);
  if (!hdc) return;
  // Keeps the drawing below from touching the client area.
  ExcludeClipRect(hdc, client.left, client.top, client.right, client.bottom);
  RECT r = window;
  if (style & (WS_THICKFRAME | WS_DLGFRAME) || (ex_style & WS_EX_DLGMODALFRAME)) {
    Edge(hdc, r, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    Edge(hdc, r, COLOR_3DHILIGHT, COLOR_3DSHADOW);
    // The two edges above used two pixels. One or two flat rings fill the rest: 4 - 2 for a sizing
    // frame, 3 - 2 for a dialog frame.
    const int rest = ((style & WS_THICKFRAME) ? GetSystemMetrics(SM_CXFRAME) : GetSystemMetrics(SM_CXDLGFRAME)) - 2;
    for (int i = 0; i < rest; ++i) Edge(hdc, r, (style & WS_THICKFRAME) ? COLOR_ACTIVEBORDER : COLOR_3DFACE,
                                         (style & WS_THICKFRAME) ? COLOR_ACTIVEBORDER : COLOR_3DFACE);
  } else if (style & WS_BORDER) {
    Edge(hdc, r, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME);
  }
  if (f.caption) {
    // The bar leaves the caption's last row free for a line in the face colour: 18 rows of bar and
    // 1 of line out of 19.
    const RECT bar{r.left, r.top, r.right, r.top + f.caption - 1};
    Fill(hdc, bar, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    Fill(hdc, RECT{r.left, bar.bottom, r.right, bar.bottom + 1}, COLOR_3DFACE);
    RECT text = bar;
    text.left += 4;
    // Mode, colour and font are put back after the text, since the menu bar and scroll bars are
    // drawn with the same DC.
    const int old_mode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF old_color =
        SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    HGDIOBJ old_font = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    // DT_NOPREFIX prints an & in the title as it is instead of underlining the next letter.
    DrawTextA(hdc, title.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, old_font);
    SetTextColor(hdc, old_color);
    SetBkMode(hdc, old_mode);
    if (HasHelpButton(style, ex_style)) {
      const int button = GetSystemMetrics(SM_CXSIZE);
      // Lies two pixels inside the box that HitTest reports: with r.right at 296 it spans 262 to
      // 276, within 260 to 278.
      RECT box{r.right - 2 * button + 2, bar.top + 2, r.right - button - 2, bar.bottom - 2};
      DrawFrameControl(hdc, &box, DFC_CAPTION, DFCS_CAPTIONHELP);
    }
    r.top += f.caption;
  }
  if (f.menu) {
    PaintMenuBar(hwnd, hdc);
    r.top += f.menu;
  }
  if (style & (WS_VSCROLL | WS_HSCROLL)) PaintWindowScrollBars(hwnd, hdc, client);
  if (ex_style & WS_EX_CLIENTEDGE) {
    // The sunken edge encloses the scroll bars too, so the rectangle grows by two pixels on each
    // side and then by the bars. The two rings fill those two pixels.
    RECT edge{client.left - 2, client.top - 2, client.right + 2, client.bottom + 2};
    if (style & WS_VSCROLL) edge.right += GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL) edge.bottom += GetSystemMetrics(SM_CYHSCROLL);
    Edge(hdc, edge, COLOR_3DSHADOW, COLOR_3DHILIGHT);
    Edge(hdc, edge, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
  } else if (ex_style & WS_EX_STATICEDGE) {
    RECT edge{client.left - 1, client.top - 1, client.right + 1, client.bottom + 1};
    Edge(hdc, edge, COLOR_3DSHADOW, COLOR_3DHILIGHT);
  }
  ReleaseDC(hwnd, hdc);
}

}  // namespace platform::user
