// The header control: a row of column titles whose widths the user drags
// at the dividers. Dragging asks the parent first (HDN_BEGINTRACK), reports
// each move (HDN_TRACK, or live changes with HDS_FULLDRAG) and ends with
// HDN_ENDTRACK and the change itself (HDN_ITEMCHANGING, which may refuse,
// then HDN_ITEMCHANGED). Clicks on button items report HDN_ITEMCLICK.
#include "notify.h"
#include "user/system_classes.h"

#include <platform/core.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace platform::user::common {

namespace {

// Keeps one HeaderState per window, found through States(), and works on it from message handlers:
// Message answers the HDM_ range, Handle takes mouse, key, capture and cursor input, and Paint
// draws. Items sit in one vector by index while a second gives their display order; ItemRect turns
// the two into pixels for both drawing and hit testing. Once an item exists, its width changes
// only through Change, where the parent can refuse. Notifications are synchronous and the parent
// may alter the header while it is told, so code that goes on afterwards looks the state up again
// or works from copies.
constexpr int kDividerGrab = 4;  // pixels either side of a divider that grab it
// Left and right inset of an item's content; half of it, 3 pixels, also separates an image from
// its text.
constexpr int kPadX = 6;

struct HeaderItem {
  std::string text;
  int width = 0;
  int fmt = HDF_LEFT | HDF_STRING;
  LPARAM param = 0;
  int image = -1;
  HBITMAP bitmap = 0;
};

// Track is a divider drag and Press a button item held down. Both take the mouse capture, and
// HeaderState::item is meaningful only in these two modes.
enum class Mode { None, Track, Press };

// `order` holds each index of `items` exactly once, so both have the same length. Drawing and hit
// testing use its entries as indices without a check, so an insertion or deletion must update
// both.
struct HeaderState {
  std::vector<HeaderItem> items;
  std::vector<int> order;  // display position -> item index
  HIMAGELIST images = 0;
  HFONT font = 0;
  Mode mode = Mode::None;
  int item = -1;         // tracked or pressed item
  int start_width = 0;   // the tracked item's width when tracking began
  int track_width = 0;   // where the divider is being dragged to
  // Whether the pointer is still over the pressed item; it decides the sunken look and whether the
  // release counts as a click.
  bool pressed_in = false;
};

// Thread-local, so it needs no lock: a window's messages are handled on the thread that owns the
// window.
StateStore<HeaderState>& States() {
  thread_local StateStore<HeaderState> store;
  return store;
}

// Text height plus 8 pixels, so a font 13 high gives 21. A hidden header reports 0 and so takes no
// room in HDM_LAYOUT.
int Height(HWND hwnd, const HeaderState& s) {
  if (StyleOf(hwnd) & HDS_HIDDEN) return 0;
  WindowDC dc(hwnd);
  SelectGuard font(dc.get(), controls::ControlFont(s.font));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc.get(), &tm);
  return static_cast<int>(tm.tmHeight) + 8;
}

// Adds up widths in display order until it meets the item. With widths 50, 30, 20 and order {2, 0,
// 1}, item 0 spans 20 to 70. An index that is not in `order` gives an empty rectangle.
RECT ItemRect(HWND hwnd, const HeaderState& s, int index) {
  RECT client;
  GetClientRect(hwnd, &client);
  int left = 0;
  for (int i : s.order) {
    const int width = s.items[static_cast<size_t>(i)].width;
    if (i == index) return RECT{left, 0, left + width, client.bottom};
    left += width;
  }
  return RECT{};
}

// Outside the client area the flags combine, so (-3, -1) gives HHT_ABOVE with HHT_TOLEFT, and
// `item` stays -1. Inside, exactly one flag comes back.
UINT HitTest(HWND hwnd, const HeaderState& s, POINT p, int* item) {
  RECT client;
  GetClientRect(hwnd, &client);
  *item = -1;
  UINT flags = 0;
  if (p.y < 0) flags |= HHT_ABOVE;
  if (p.y >= client.bottom) flags |= HHT_BELOW;
  if (p.x < 0) flags |= HHT_TOLEFT;
  if (p.x >= client.right) flags |= HHT_TORIGHT;
  if (flags) return flags;
  // A divider wins over the item under it; the rightmost one when they meet.
  for (auto it = s.order.rbegin(); it != s.order.rend(); ++it) {
    // An item of width 0 has the same right edge as its left neighbour. Walking from the right
    // meets the zero-width item first, which lets the user drag it open again.
    const RECT r = ItemRect(hwnd, s, *it);
    // A divider at 100 is grabbed from 96 to 104.
    if (std::abs(p.x - r.right) <= kDividerGrab) {
      *item = *it;
      return s.items[static_cast<size_t>(*it)].width == 0 ? HHT_ONDIVOPEN : HHT_ONDIVIDER;
    }
  }
  // The left edge belongs to the item and the right one to the next, so neighbours never both
  // match and a zero-width item cannot match here.
  for (int i : s.order) {
    const RECT r = ItemRect(hwnd, s, i);
    if (p.x >= r.left && p.x < r.right) {
      *item = i;
      return HHT_ONHEADER;
    }
  }
  // Inside the client area but to the right of the last item.
  return HHT_NOWHERE;
}

// A notification about `index`; `width` >= 0 goes along as the item's width.
LRESULT Notify(HWND hwnd, UINT code, int index, int width = -1) {
  HDITEMA item{};
  NMHEADERA note{{}, index, 0, nullptr};
  // A width of 0 is a real value and is sent; only a negative one leaves pitem null.
  if (width >= 0) {
    item.mask = HDI_WIDTH;
    item.cxy = width;
    note.pitem = &item;
  }
  return SendNotify(hwnd, note.hdr, code);
}

// Copies just the fields named in the mask. HDI_ORDER is left to the callers, because the display
// position lives in HeaderState::order and not in the item.
void Store(HeaderItem& item, const HDITEMA& in) {
  if (in.mask & HDI_WIDTH) item.width = std::max(0, in.cxy);
  if (in.mask & HDI_TEXT) item.text = in.pszText ? in.pszText : "";
  if (in.mask & HDI_FORMAT) item.fmt = in.fmt;
  if (in.mask & HDI_LPARAM) item.param = in.lParam;
  if (in.mask & HDI_IMAGE) item.image = in.iImage;
  if (in.mask & HDI_BITMAP) item.bitmap = in.hbm;
}

// A change asked for from outside or at the end of a drag; the parent may refuse.
bool Change(HWND hwnd, int index, const HDITEMA& change) {
  // The parent receives the caller's own structure, so anything it writes there while answering is
  // what Store reads next.
  NMHEADERA note{{}, index, 0, const_cast<HDITEMA*>(&change)};
  if (SendNotify(hwnd, note.hdr, HDN_ITEMCHANGINGA)) return false;
  // The handler may have destroyed the window or deleted items, so neither an earlier state
  // reference nor the index can be relied on here.
  HeaderState* s = States().find(hwnd);
  if (!s || index >= static_cast<int>(s->items.size())) return false;
  Store(s->items[static_cast<size_t>(index)], change);
  InvalidateRect(hwnd, nullptr, TRUE);
  NMHEADERA done{{}, index, 0, const_cast<HDITEMA*>(&change)};
  SendNotify(hwnd, done.hdr, HDN_ITEMCHANGEDA);
  return true;
}

bool SetWidth(HWND hwnd, int index, int width) {
  HDITEMA change{};
  change.mask = HDI_WIDTH;
  change.cxy = width;
  return Change(hwnd, index, change);
}

void DrawItem(HWND hwnd, HDC hdc, const HeaderState& s, int index) {
  const HeaderItem& item = s.items[static_cast<size_t>(index)];
  RECT r = ItemRect(hwnd, s, index);
  const bool pushed = s.mode == Mode::Press && s.item == index && s.pressed_in;
  // BF_ADJUST shrinks `r` to the inside of the edge, and the content below is laid out in what
  // remains.
  DrawEdge(hdc, &r, pushed ? BDR_SUNKENOUTER : EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE | BF_ADJUST | (pushed ? BF_FLAT : 0));
  if (item.fmt & HDF_OWNERDRAW) {
    // The owner draws inside the edge already painted here and gets the item's param as its item
    // data.
    DRAWITEMSTRUCT d{ODT_HEADER, static_cast<UINT>(GetDlgCtrlID(hwnd)), static_cast<UINT>(index), ODA_DRAWENTIRE,
                     pushed ? static_cast<UINT>(ODS_SELECTED) : 0U, hwnd, hdc, r, static_cast<ULONG_PTR>(item.param)};
    SendMessageA(GetParent(hwnd), WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
    return;
  }
  InflateRect(&r, -kPadX, 0);
  if (pushed) OffsetRect(&r, 1, 1);
  if ((item.fmt & HDF_IMAGE) && s.images && item.image >= 0) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(s.images, &cx, &cy);
    // Centred vertically: 20 pixels of height and an image 16 high leave 2 above it.
    ImageList_Draw(s.images, item.image, hdc, r.left, r.top + (r.bottom - r.top - cy) / 2, ILD_TRANSPARENT);
    r.left += cx + kPadX / 2;
  }
  // An item with neither a string, an image nor a bitmap flag still gets its text drawn.
  if (!(item.fmt & HDF_STRING) && (item.fmt & (HDF_IMAGE | HDF_BITMAP))) return;
  const UINT justify = (item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT ? DT_RIGHT
                       : (item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER
                                                                    : DT_LEFT;
  // DT_NOPREFIX keeps an ampersand in a title as a plain character.
  DrawTextA(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &r,
            justify | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void Paint(HWND hwnd, HeaderState& s, WPARAM given) {
  PaintScope paint(hwnd, given);
  const HDC hdc = paint.get();
  SelectGuard font(hdc, controls::ControlFont(s.font));
  RECT client;
  GetClientRect(hwnd, &client);
  const int mode = SetBkMode(hdc, TRANSPARENT);
  const COLORREF color = SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  // Ends as the right edge of the last displayed item. With no items it stays 0, and the blank
  // raised area fills the whole header.
  int right = 0;
  for (int i : s.order) {
    DrawItem(hwnd, hdc, s, i);
    right = ItemRect(hwnd, s, i).right;
  }
  RECT rest{right, 0, client.right, client.bottom};
  if (rest.right > rest.left) DrawEdge(hdc, &rest, EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE);
  if (s.mode == Mode::Track && !(StyleOf(hwnd) & HDS_FULLDRAG)) {
    // The item keeps its width until the drag ends; a line shows where it goes.
    const int x = ItemRect(hwnd, s, s.item).left + s.track_width;
    // Two pixels wide around the new edge: an item starting at 40 and dragged to width 100 gets
    // its line at 139 and 140. It is drawn last so that no item covers it.
    const RECT line{x - 1, 0, x + 1, client.bottom};
    FillRect(hdc, &line, GetSysColorBrush(COLOR_BTNTEXT));
  }
  SetTextColor(hdc, color);
  SetBkMode(hdc, mode);
}

// Ends a drag in either style. Dragging from 100 to 140 without HDS_FULLDRAG reports 140 and then
// changes the width; cancelling reports 100 and changes nothing. The values are copied first
// because the notifications below may change the state behind `s`.
void EndTrack(HWND hwnd, HeaderState& s, bool cancelled) {
  const int index = s.item;
  const int start = s.start_width;
  const bool full = StyleOf(hwnd) & HDS_FULLDRAG;
  const int width = full ? s.items[static_cast<size_t>(index)].width : s.track_width;
  // Must come before ReleaseCapture, which sends WM_CAPTURECHANGED at once; with the mode still
  // Track, that handler would end the same drag again as cancelled.
  s.mode = Mode::None;
  if (GetCapture() == hwnd) ReleaseCapture();
  InvalidateRect(hwnd, nullptr, TRUE);
  // Live dragging has already changed the item, so cancelling has to put the starting width back.
  if (full && cancelled) SetWidth(hwnd, index, start);
  Notify(hwnd, HDN_ENDTRACKA, index, cancelled ? start : width);
  if (!full && !cancelled && width != start) SetWidth(hwnd, index, width);
}

void Track(HWND hwnd, HeaderState& s, int x) {
  const RECT r = ItemRect(hwnd, s, s.item);
  // The pointer becomes the new right edge: for an item starting at 50, x = 170 gives 120 and x =
  // 30 gives 0, never a negative width.
  const int width = std::max(0, x - static_cast<int>(r.left));
  const int index = s.item;
  if (StyleOf(hwnd) & HDS_FULLDRAG) {
    SetWidth(hwnd, index, width);
    return;
  }
  s.track_width = width;
  InvalidateRect(hwnd, nullptr, TRUE);
  // A nonzero answer ends the drag at the current width, as a release would, and not as a cancel.
  // The state is looked up again because the parent may have ended the drag itself.
  if (Notify(hwnd, HDN_TRACKA, index, width)) {
    if (HeaderState* again = States().find(hwnd); again && again->mode == Mode::Track) EndTrack(hwnd, *again, false);
  }
}

std::optional<LRESULT> Message(HWND hwnd, HeaderState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  const int count = static_cast<int>(s.items.size());
  // Going through INT_PTR keeps a negative index negative. Not each message carries an index here,
  // so the cases check `valid` themselves.
  const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
  const bool valid = index >= 0 && index < count;
  switch (message) {
    case HDM_GETITEMCOUNT:
      return count;
    case HDM_INSERTITEMA: {
      const auto* in = reinterpret_cast<const HDITEMA*>(lParam);
      if (!in || index < 0) return -1;
      const int at = std::min(index, count);
      HeaderItem item;
      Store(item, *in);
      s.items.insert(s.items.begin() + at, std::move(item));
      // Indices from `at` upward move up by one before the new entry goes in, so that the new
      // entry is not shifted too. With order {1, 0}, inserting at 1 gives {2, 0} and then {2, 1,
      // 0}.
      for (int& i : s.order)
        if (i >= at) ++i;
      // `order` still has `count` entries here, so `count` itself means the far end. Without
      // HDI_ORDER the display position equals the index.
      const int position = (in->mask & HDI_ORDER) ? std::clamp(in->iOrder, 0, count) : at;
      s.order.insert(s.order.begin() + position, at);
      InvalidateRect(hwnd, nullptr, TRUE);
      return at;
    }
    case HDM_DELETEITEM:
      if (!valid) return FALSE;
      // The active item may be the one removed or may get a new index, so a drag or press is
      // dropped, without HDN_ENDTRACK. The mode is cleared before the release for the same reason
      // as in EndTrack.
      if (s.mode != Mode::None) {
        s.mode = Mode::None;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      s.items.erase(s.items.begin() + index);
      s.order.erase(std::find(s.order.begin(), s.order.end(), index));
      // Closes the gap in the numbering: deleting item 0 from {2, 0, 1} leaves {2, 1}, which
      // becomes {1, 0}.
      for (int& i : s.order)
        if (i > index) --i;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case HDM_GETITEMA: {
      auto* out = reinterpret_cast<HDITEMA*>(lParam);
      if (!valid || !out) return FALSE;
      const HeaderItem& item = s.items[static_cast<size_t>(index)];
      if (out->mask & HDI_WIDTH) out->cxy = item.width;
      if ((out->mask & HDI_TEXT) && out->pszText && out->cchTextMax > 0)
        lstrcpynA(out->pszText, item.text.c_str(), out->cchTextMax);
      if (out->mask & HDI_FORMAT) out->fmt = item.fmt;
      if (out->mask & HDI_LPARAM) out->lParam = item.param;
      if (out->mask & HDI_IMAGE) out->iImage = item.image;
      if (out->mask & HDI_BITMAP) out->hbm = item.bitmap;
      if (out->mask & HDI_ORDER)
        out->iOrder = static_cast<int>(std::find(s.order.begin(), s.order.end(), index) - s.order.begin());
      return TRUE;
    }
    case HDM_SETITEMA: {
      const auto* in = reinterpret_cast<const HDITEMA*>(lParam);
      if (!valid || !in) return FALSE;
      // A refusal by the parent also leaves the display order as it was.
      if (!Change(hwnd, index, *in)) return FALSE;
      HeaderState* again = States().find(hwnd);
      if (again && (in->mask & HDI_ORDER) && index < static_cast<int>(again->order.size())) {
        again->order.erase(std::find(again->order.begin(), again->order.end(), index));
        // The position counts in the list without this item, which is why the erase comes first:
        // moving item 0 of {0, 1, 2} to 2 gives {1, 2, 0}.
        again->order.insert(again->order.begin() + std::clamp(in->iOrder, 0, static_cast<int>(again->order.size())), index);
      }
      return TRUE;
    }
    // Only computes a place along the top of the given rectangle; the caller moves the window.
    case HDM_LAYOUT: {
      auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
      if (!layout || !layout->prc || !layout->pwpos) return FALSE;
      const int height = Height(hwnd, s);
      RECT& area = *layout->prc;
      *layout->pwpos = WINDOWPOS{hwnd, 0, area.left, area.top, area.right - area.left, height, SWP_NOZORDER};
      // Comes after the position was taken from area.top. What remains is the room below the
      // header, so a top of 0 and a height of 21 leave 21.
      area.top += height;
      return TRUE;
    }
    case HDM_HITTEST: {
      auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
      if (!info) return -1;
      info->flags = HitTest(hwnd, s, info->pt, &info->iItem);
      return info->iItem;
    }
    case HDM_GETITEMRECT:
      if (!valid || !lParam) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = ItemRect(hwnd, s, index);
      return TRUE;
    case HDM_ORDERTOINDEX:
      // A position out of range comes back unchanged.
      return index >= 0 && index < static_cast<int>(s.order.size()) ? s.order[static_cast<size_t>(index)] : index;
    case HDM_SETIMAGELIST: {
      const HIMAGELIST old = s.images;
      s.images = static_cast<HIMAGELIST>(lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return static_cast<LRESULT>(old);
    }
    case HDM_GETIMAGELIST:
      return static_cast<LRESULT>(s.images);
  }
  return std::nullopt;
}

void Press(HWND hwnd, HeaderState& s, LPARAM lParam, bool twice) {
  int item = -1;
  const UINT hit = HitTest(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, &item);
  if (hit & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) {
    // A double click on a divider is only reported; it starts no drag.
    if (twice) {
      Notify(hwnd, HDN_DIVIDERDBLCLICKA, item);
      return;
    }
    // A nonzero answer forbids the drag, and no mode or capture has been set by then.
    if (Notify(hwnd, HDN_BEGINTRACKA, item, s.items[static_cast<size_t>(item)].width)) return;
    HeaderState* again = States().find(hwnd);
    if (!again || item >= static_cast<int>(again->items.size())) return;
    again->mode = Mode::Track;
    again->item = item;
    // Both widths start equal, so a release without any movement finds nothing to change in
    // EndTrack.
    again->start_width = again->track_width = again->items[static_cast<size_t>(item)].width;
    SetCapture(hwnd);
    return;
  }
  if ((hit & HHT_ONHEADER) && (StyleOf(hwnd) & HDS_BUTTONS)) {
    s.mode = Mode::Press;
    s.item = item;
    s.pressed_in = true;
    SetCapture(hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
  }
}

std::optional<LRESULT> Handle(HWND hwnd, HeaderState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFONT:
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // Away from a divider, a double click counts as another press, so two fast clicks on a
      // button item report two clicks.
      Press(hwnd, s, lParam, message == WM_LBUTTONDBLCLK);
      return 0;
    case WM_MOUSEMOVE:
      if (s.mode == Mode::Track) Track(hwnd, s, GET_X_LPARAM(lParam));
      if (s.mode == Mode::Press) {
        const RECT r = ItemRect(hwnd, s, s.item);
        const bool in = PtInRect(&r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        // Leaving the item raises it and returning sinks it again; the press itself lasts until
        // the button is released or the capture is lost.
        if (in != s.pressed_in) InvalidateRect(hwnd, nullptr, TRUE);
        s.pressed_in = in;
      }
      return 0;
    case WM_LBUTTONUP:
      if (s.mode == Mode::Track) {
        EndTrack(hwnd, s, false);
      } else if (s.mode == Mode::Press) {
        // Both values are copied and the mode cleared before the parent is told, so the state is
        // not needed once HDN_ITEMCLICKA is sent.
        const bool click = s.pressed_in;
        const int item = s.item;
        s.mode = Mode::None;
        if (GetCapture() == hwnd) ReleaseCapture();
        InvalidateRect(hwnd, nullptr, TRUE);
        if (click) Notify(hwnd, HDN_ITEMCLICKA, item);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE && s.mode == Mode::Track) {
        EndTrack(hwnd, s, true);
        return 0;
      }
      break;
    case WM_CAPTURECHANGED:
      // lParam is the window gaining the capture. Losing it cancels a drag, while a press is
      // dropped without a click. After this control's own release the mode is already None and
      // nothing more happens.
      if (static_cast<HWND>(lParam) != hwnd && s.mode == Mode::Track) EndTrack(hwnd, s, true);
      else if (static_cast<HWND>(lParam) != hwnd) s.mode = Mode::None;
      return 0;
    case WM_SETCURSOR: {
      POINT p;
      GetCursorPos(&p);
      ScreenToClient(hwnd, &p);
      int item = -1;
      // During a drag the sizing cursor stays even when the pointer is away from the divider.
      if (s.mode == Mode::Track || (HitTest(hwnd, s, p, &item) & (HHT_ONDIVIDER | HHT_ONDIVOPEN))) {
        SetCursor(LoadCursorA(0, IDC_SIZEWE));
        return TRUE;
      }
      break;
    }
  }
  return std::nullopt;
}

// CS_DBLCLKS is what makes Windows send WM_LBUTTONDBLCLK, which the divider double click depends
// on.
const SystemClassRegistrar registrar(ControlClass(
    WC_HEADERA, CS_DBLCLKS, StateWindowProc<HeaderState, States, Handle, Paint, Message, HDM_FIRST, HDM_FIRST + 0xff>));

}  // namespace

}  // namespace platform::user::common
