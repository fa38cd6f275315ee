// The colour well window: its grid state, offscreen painting, clicks and
// colour drags between wells of one process.
#include <qndul50/colorwell.h>

#include <platform/gdi.h>
#include <platform/process.h>
#include <platform/rect.h>
#include <platform/user.h>
#include <platform/user/draw_utils.h>
#include <qndul50/ctlclass.h>
#include <qndul50/winclass.h>

#include <algorithm>
#include <memory>
#include <vector>

// Implements a grid of coloured cells as a window class, with a thin wrapper whose methods mostly
// send messages to it. The state hangs on the window itself, from WM_NCCREATE to WM_NCDESTROY, so
// the wrapper works the same on a window it created or one it subclassed. Colour changes mark part
// of an offscreen bitmap dirty, and WM_PAINT refreshes that part before copying to the screen. A
// mouse press selects a cell and may start a drag, which sends a registered message to the window
// under the cursor; a well receiving it asks its own parent for the answer.
IMPLEMENT_DYNAMIC(bxCColorWell, CWnd)

namespace {

constexpr char kClassName[] = "CLRWELL";

struct WellState {
  int columns = 0;
  int rows = 0;
  std::vector<bxColor> cells;
  std::vector<DWORD> itemData;
  int selected = -1;
  HDC memDc = 0;
  HBITMAP bitmap = 0;
  HGDIOBJ oldBitmap = 0;
  int width = 0;
  int height = 0;
  // The part of the bitmap that is out of date; it has a meaning only while isDirty is set.
  RECT dirty{};
  bool isDirty = true;
  bool redraw = true;
  bool dragging = false;
  HWND dropTarget = 0;
  DWORD process = 0;
  int highlighted = -1;
  // Kept from the moment of drawing, since erasing must hit exactly the same pixels.
  RECT highlightRect{};
  bxColorWellDrawProc callback = nullptr;
  // Every cell's sunken frame on the face colour, drawn once per grid and
  // size: a repaint copies it and fills only the cells' insides.
  HDC framesDc = 0;
  HBITMAP framesBitmap = 0;
  HGDIOBJ framesOld = 0;
  RECT framesFor{-1, -1, -1, -1};  // columns, rows, width, height

  ~WellState() {
    if (memDc) {
      // GDI doesn't delete a bitmap that is still selected into a DC, so the original one goes
      // back first.
      SelectObject(memDc, oldBitmap);
      DeleteDC(memDc);
    }
    if (bitmap) DeleteObject(bitmap);
    DropFrames();
  }
  void DropFrames() {
    if (framesDc) {
      SelectObject(framesDc, framesOld);
      DeleteDC(framesDc);
    }
    if (framesBitmap) DeleteObject(framesBitmap);
    framesDc = 0;
    framesBitmap = 0;
    framesFor = RECT{-1, -1, -1, -1};
  }
  int cellCount() const { return static_cast<int>(cells.size()); }
  // The division drops the remainder: 100 pixels over 8 columns give cells of 12, and the last 4
  // pixels belong to no cell.
  int cellWidth() const { return columns > 0 ? width / columns : 0; }
  int cellHeight() const { return rows > 0 ? height / rows : 0; }
  RECT cellRect(int index) const {
    // A negative index stands for the whole client area. In a window of 160 by 320 with 8 columns
    // and 16 rows, index 10 is column 2 of row 1 and gives {40, 20, 60, 40}.
    if (index < 0 || columns <= 0) return RECT{0, 0, width, height};
    const int x = (index % columns) * cellWidth();
    const int y = (index / columns) * cellHeight();
    return RECT{x, y, x + cellWidth(), y + cellHeight()};
  }
};

WellState* StateOf(HWND hwnd) { return reinterpret_cast<WellState*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)); }

// Stays 0 until RegisterClass has run. 0 is also WM_NULL, which is why WellProc tests for it.
UINT& DropMessageId() {
  static UINT id = 0;
  return id;
}

// Reports like a standard control, with the ID in the low word and the code in the high word.
// SendMessageA waits for the parent, which can therefore query the well from its handler before
// the click goes on.
void Notify(HWND hwnd, int code) {
  if (HWND parent = GetParent(hwnd)) {
    SendMessageA(parent, WM_COMMAND, MAKELONG(GetDlgCtrlID(hwnd), code), static_cast<LPARAM>(hwnd));
  }
}

// Records which part of the bitmap must be painted again, with -1 for all of it. Changes merge
// into one bounding box: with 8 columns of 20-pixel cells, cells 0 and 9 give {0, 0, 40, 40}, so 1
// and 8 are painted again too. While redraw is off the area is still recorded, and only the
// invalidation is held back.
void MarkDirty(HWND hwnd, WellState& s, int index) {
  const RECT r = s.cellRect(index);
  if (s.isDirty) {
    UnionRect(&s.dirty, &s.dirty, &r);
  } else {
    s.dirty = r;
  }
  s.isDirty = true;
  if (s.redraw) InvalidateRect(hwnd, &r, FALSE);
}

// Asks for a repaint without marking the bitmap dirty. That is enough for the selection ring,
// because OnPaint draws it straight on the window.
void InvalidateCell(HWND hwnd, const WellState& s, int index) {
  if (index < 0 || index >= s.cellCount()) return;
  const RECT r = s.cellRect(index);
  InvalidateRect(hwnd, &r, FALSE);
}

// The cell at a client point: taken 3 pixels to the left and 6 down, so a
// cell's lowest 6 rows hit the cell below and its leftmost 3 columns the
// cell to its left; empty cells and points outside the grid hit nothing.
int HitCell(const WellState& s, int x, int y) {
  // Also guards the divisions below: a window narrower than its number of columns has cells 0
  // pixels wide.
  if (s.cellCount() == 0 || s.cellWidth() <= 0 || s.cellHeight() <= 0) return -1;
  const int px = x - 3;
  const int py = y + 6;
  if (px < 0 || py < 0) return -1;
  const int column = px / s.cellWidth();
  const int row = py / s.cellHeight();
  if (column >= s.columns || row >= s.rows) return -1;
  // With 20-pixel cells in 8 columns, the point (42, 15) becomes (39, 21): column 1, row 1, index
  // 9.
  const int index = row * s.columns + column;
  return s.cells[static_cast<size_t>(index)] == BX_COLOR_EMPTY ? -1 : index;
}

// DrawFocusRect inverts pixels, so this call draws the highlight and, run again on the same
// rectangle, removes it. Each frame sits one pixel inside the last, so they don't cancel each
// other.
void DrawHighlight(HWND hwnd, const RECT& cell) {
  HDC dc = GetDC(hwnd);
  RECT r = cell;
  for (int i = 0; i < 3; ++i) {
    DrawFocusRect(dc, &r);
    InflateRect(&r, -1, -1);
  }
  ReleaseDC(hwnd, dc);
}

void EraseHighlight(HWND hwnd, WellState& s) {
  if (s.highlighted < 0) return;
  DrawHighlight(hwnd, s.highlightRect);
  s.highlighted = -1;
}

BOOL CALLBACK DrawCellState(HDC dc, LPARAM data, WPARAM, int cx, int cy) {
  const HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(data) & 0xFFFFFF);
  const RECT r{0, 0, cx, cy};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  return TRUE;
}

// A cell's frame: the sunken edge just inside its rectangle.
RECT FramedRect(const WellState& s, int index) {
  RECT cell = s.cellRect(index);
  // One pixel stays free around the frame: a cell from 0 to 20 is framed from 1 to 19, and the
  // two-pixel edge leaves 3 to 17 for the colour.
  InflateRect(&cell, -1, -1);
  return cell;
}

// The face with every cell's frame, made again when the grid or the size
// changed; false when no bitmap can be had.
bool EnsureFrames(WellState& s) {
  const RECT key{s.columns, s.rows, s.width, s.height};
  if (s.framesDc && EqualRect(&key, &s.framesFor)) return true;
  s.DropFrames();
  s.framesDc = CreateCompatibleDC(s.memDc);
  // memDc already holds a colour bitmap, so this one gets the same format; asking with the fresh
  // framesDc would give a monochrome bitmap.
  s.framesBitmap = CreateCompatibleBitmap(s.memDc, s.width, s.height);
  if (!s.framesDc || !s.framesBitmap) {
    s.DropFrames();
    return false;
  }
  s.framesOld = SelectObject(s.framesDc, s.framesBitmap);
  const RECT all{0, 0, s.width, s.height};
  FillRect(s.framesDc, &all, GetSysColorBrush(COLOR_BTNFACE));
  for (int i = 0; i < s.cellCount(); ++i) {
    RECT cell = FramedRect(s, i);
    DrawEdge(s.framesDc, &cell, EDGE_SUNKEN, BF_RECT);
  }
  s.framesFor = key;
  return true;
}

void PaintCells(HWND hwnd, WellState& s) {
  const HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  const bool disabled = !IsWindowEnabled(hwnd);
  // Plain cells take their frames from the frames picture; cells a callback
  // or the disabled look paints are framed after their painting.
  const bool framed = !s.callback && !disabled && EnsureFrames(s);
  if (framed) {
    BitBlt(s.memDc, s.dirty.left, s.dirty.top, s.dirty.right - s.dirty.left, s.dirty.bottom - s.dirty.top,
           s.framesDc, s.dirty.left, s.dirty.top, SRCCOPY);
  } else {
    FillRect(s.memDc, &s.dirty, face);
  }
  for (int i = 0; i < s.cellCount(); ++i) {
    bxColor& color = s.cells[static_cast<size_t>(i)];
    RECT cell = FramedRect(s, i);
    RECT meet{};
    if (!IntersectRect(&meet, &cell, &s.dirty)) continue;
    // A top byte of 0xFF marks a blank cell. The frame copied along with the picture has to be
    // covered again; without that copy the area has the face colour already.
    if ((color >> 24) == 0xFF) {
      if (framed) FillRect(s.memDc, &cell, face);
      continue;
    }
    if (framed) {
      RECT inside = cell;
      InflateRect(&inside, -2, -2);
      const HBRUSH brush = CreateSolidBrush(color & 0xFFFFFF);
      FillRect(s.memDc, &inside, brush);
      DeleteObject(brush);
      continue;
    }
    // The callback also paints the cells of a disabled window, so the disabled look is then left
    // to it.
    if (s.callback) {
      s.callback(s.memDc, &cell, &color, i, s.itemData[static_cast<size_t>(i)]);
    } else {
      DrawStateA(s.memDc, 0, &DrawCellState, static_cast<LPARAM>(color), 0, cell.left, cell.top,
                 cell.right - cell.left, cell.bottom - cell.top, DST_COMPLEX | DSS_DISABLED);
    }
    DrawEdge(s.memDc, &cell, EDGE_SUNKEN, BF_RECT);
  }
  s.isDirty = false;
}

void OnPaint(HWND hwnd, WellState* s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!s || !s->memDc) {
    FillRect(dc, &ps.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
    EndPaint(hwnd, &ps);
    return;
  }
  if (s->isDirty) PaintCells(hwnd, *s);
  BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left, ps.rcPaint.bottom - ps.rcPaint.top,
         s->memDc, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
  // The ring goes on the window and not into the bitmap, so moving the selection needs no cell
  // painted again. Its 3 pixels of black, white and black cover the free pixel and the two-pixel
  // edge, and leave the colour visible. A new grid doesn't reset selected, hence the check against
  // cellCount.
  if (IsWindowEnabled(hwnd) && s->selected >= 0 && s->selected < s->cellCount()) {
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    RECT r = s->cellRect(s->selected);
    for (int i = 0; i < 3; ++i) {
      SelectObject(dc, GetStockObject(i == 1 ? WHITE_PEN : BLACK_PEN));
      Rectangle(dc, r.left, r.top, r.right, r.bottom);
      InflateRect(&r, -1, -1);
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
  }
  EndPaint(hwnd, &ps);
}

void EndDrag(HWND hwnd, WellState& s) {
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back to this window at once.
  s.dragging = false;
  s.dropTarget = 0;
  SetCursor(LoadCursorA(0, IDC_ARROW));
  if (GetCapture() == hwnd) ReleaseCapture();
}

// One step of a colour drag: the target under the cursor hears of it.
void DragStep(HWND hwnd, WellState& s, LPARAM lParam, bool release) {
  POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(hwnd, &screen);
  HWND under = WindowFromPoint(screen);
  const UINT drop = DropMessageId();
  // The old target must hear that it was left before a new one is tried, so that it removes its
  // highlight.
  if (s.dropTarget && under != s.dropTarget) {
    SendMessageA(s.dropTarget, drop, BX_CWD_LEAVE, 0);
    s.dropTarget = 0;
  }
  DWORD process = 0;
  if (under) GetWindowThreadProcessId(under, &process);
  // The message carries a pointer, which means nothing in another process, so only windows of this
  // process are offered the drop.
  if (!under || process != s.process) {
    if (release) {
      EndDrag(hwnd, s);
    } else {
      SetCursor(LoadCursorA(0, IDC_NO));
    }
    return;
  }
  // The target can be this very well: a plain click without movement ends as a drop on its own
  // window.
  s.dropTarget = under;
  POINT client = screen;
  ScreenToClient(under, &client);
  const bxColor color = s.selected >= 0 && s.selected < s.cellCount() ? s.cells[static_cast<size_t>(s.selected)]
                                                                       : BX_COLOR_EMPTY;
  // Lives on the stack and is valid only until SendMessageA returns, so a receiver has to copy
  // what it wants to keep.
  bxColorDrag record{client.x, client.y, hwnd, s.selected, color};
  const LRESULT answer =
      SendMessageA(under, drop, release ? BX_CWD_DROP : BX_CWD_OVER, reinterpret_cast<LPARAM>(&record));
  if (release) {
    EndDrag(hwnd, s);
  } else {
    SetCursor(LoadCursorA(0, answer ? IDC_ARROW : IDC_NO));
  }
}

// The drop message reaching a well: ask the parent, show the highlight.
LRESULT OnDrop(HWND hwnd, WellState& s, WPARAM kind, const bxColorDrag* record) {
  const int cell = record ? HitCell(s, record->x, record->y) : -1;
  // A miss is sent as cell 0 with BX_COLOR_EMPTY. HitCell refuses empty cells, so a real target
  // never has that colour and the parent can tell the two apart. The well changes no colour here;
  // acting on a drop is up to the parent.
  bxColorDropQuery query{static_cast<LONG>(kind),
                         record ? record->source : 0,
                         record ? record->sourceIndex : 0,
                         record ? record->sourceColor : BX_COLOR_EMPTY,
                         hwnd,
                         cell >= 0 ? cell : 0,
                         cell >= 0 ? s.cells[static_cast<size_t>(cell)] : BX_COLOR_EMPTY};
  HWND parent = GetParent(hwnd);
  const LRESULT answer =
      parent ? SendMessageA(parent, DropMessageId(), BX_CWD_QUERY, reinterpret_cast<LPARAM>(&query)) : 0;
  if (kind == BX_CWD_OVER) {
    // The highlight is already in place; drawing it again on each mouse move would make it
    // flicker.
    if (cell >= 0 && cell == s.highlighted && answer) return answer;
    EraseHighlight(hwnd, s);
    if (answer && cell >= 0) {
      s.highlighted = cell;
      s.highlightRect = s.cellRect(cell);
      DrawHighlight(hwnd, s.highlightRect);
    }
  } else {
    EraseHighlight(hwnd, s);
  }
  return answer;
}

LRESULT CALLBACK WellProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WellState* s = StateOf(hwnd);
  if (message == DropMessageId() && DropMessageId() != 0) {
    return s ? OnDrop(hwnd, *s, wParam, reinterpret_cast<const bxColorDrag*>(lParam)) : 0;
  }
  switch (message) {
    case WM_NCCREATE: {
      auto state = std::make_unique<WellState>();
      RECT client{};
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      client.right = create->cx;
      client.bottom = create->cy;
      state->width = std::max<int>(client.right, 1);
      state->height = std::max<int>(client.bottom, 1);
      HDC screen = GetDC(0);
      state->memDc = CreateCompatibleDC(screen);
      state->bitmap = CreateCompatibleBitmap(screen, state->width, state->height);
      ReleaseDC(0, screen);
      // Returning FALSE makes the creation of the window fail; the unique_ptr still owns the state
      // and frees it.
      if (!state->memDc || !state->bitmap) return FALSE;
      state->oldBitmap = SelectObject(state->memDc, state->bitmap);
      state->dirty = RECT{0, 0, state->width, state->height};
      GetWindowThreadProcessId(hwnd, &state->process);
      // From here on the window owns the state, until WM_NCDESTROY deletes it.
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state.release()));
      return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    case WM_CREATE: {
      // The bitmap has the client size, known now that the frame is set.
      RECT client{};
      GetClientRect(hwnd, &client);
      // WM_NCCREATE sized the bitmap by the outer rectangle, which a border makes too large: 104
      // pixels outside with 2-pixel borders are 100 inside.
      if (s && client.right > 0 && client.bottom > 0 && (client.right != s->width || client.bottom != s->height)) {
        HDC screen = GetDC(0);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
        ReleaseDC(0, screen);
        if (!bitmap) return -1;
        // Selecting the new bitmap pushes the first one out of the DC, so that it can be deleted.
        // oldBitmap must stay as it is, since it holds the DC's original one.
        SelectObject(s->memDc, bitmap);
        DeleteObject(s->bitmap);
        s->bitmap = bitmap;
        s->width = client.right;
        s->height = client.bottom;
        s->dirty = client;
      }
      return 0;
    }
    case WM_NCDESTROY:
      delete s;
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
      return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_PAINT:
      OnPaint(hwnd, s);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased: OnPaint covers the area itself, and a separate erase
      // would flicker.
      return 1;
    case WM_SETREDRAW:
      // Changes made while this is off gather in the dirty area. Switching it on again invalidates
      // nothing here, so the owner has to ask for the repaint.
      if (s) s->redraw = wParam != 0;
      return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_ENABLE:
      if (s) {
        MarkDirty(hwnd, *s, -1);
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
      }
      return 0;
    default:
      break;
  }
  if (!s) return DefWindowProcA(hwnd, message, wParam, lParam);
  switch (message) {
    case BX_CWM_SETGRIDSIZE: {
      const int columns = std::max(static_cast<int>(wParam), 0);
      const int rows = std::max(static_cast<int>(lParam), 0);
      s->columns = columns;
      s->rows = rows;
      // Setting a size, even the same one, blanks all cells and zeroes their item data. Negative
      // sizes have become 0, which leaves an empty grid.
      s->cells.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), BX_COLOR_EMPTY);
      s->itemData.assign(s->cells.size(), 0);
      MarkDirty(hwnd, *s, -1);
      return 0;
    }
    case BX_CWM_GETGRIDSIZE: {
      auto* columns = reinterpret_cast<int*>(wParam);
      auto* rows = reinterpret_cast<int*>(lParam);
      if (!columns || !rows) return 0;
      *columns = s->columns;
      *rows = s->rows;
      return 1;
    }
    case BX_CWM_SETCELLCOLOR: {
      const auto index = static_cast<int>(wParam);
      const auto* color = reinterpret_cast<const bxColor*>(lParam);
      if (!color || index < 0 || index >= s->cellCount()) return 0;
      s->cells[static_cast<size_t>(index)] = *color;
      MarkDirty(hwnd, *s, index);
      return 1;
    }
    case BX_CWM_GETCELLCOLOR: {
      const auto index = static_cast<int>(wParam);
      if (index < 0 || index >= s->cellCount()) return -1;
      // Hands out the address of the stored cell, which is good only inside this process and only
      // until the next BX_CWM_SETGRIDSIZE.
      return reinterpret_cast<LRESULT>(&s->cells[static_cast<size_t>(index)]);
    }
    case BX_CWM_SETCURSEL: {
      const auto index = static_cast<int>(wParam);
      // An index of -1 is allowed and clears the selection, while one out of range leaves it
      // alone. The answer is 0 either way.
      if (index < -1 || index >= s->cellCount()) return 0;
      InvalidateCell(hwnd, *s, s->selected);
      s->selected = index;
      InvalidateCell(hwnd, *s, index);
      return 0;
    }
    case BX_CWM_GETCURSEL:
      return s->selected;
    case BX_CWM_FINDCOLOR: {
      const auto* color = reinterpret_cast<const bxColor*>(lParam);
      if (!color) return -1;
      const auto found = std::find(s->cells.begin(), s->cells.end(), *color);
      return found == s->cells.end() ? -1 : found - s->cells.begin();
    }
    case BX_CWM_SETDRAWCALLBACK:
      s->callback = reinterpret_cast<bxColorWellDrawProc>(lParam);
      return 0;
    case BX_CWM_HITTEST:
      // The casts to short keep the sign of a negative coordinate: -5 travels as 0xFFFB and comes
      // back as -5.
      return HitCell(*s, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    case BX_CWM_SETITEMDATA: {
      const auto index = static_cast<int>(wParam);
      if (index < 0 || index >= s->cellCount()) return 0;
      s->itemData[static_cast<size_t>(index)] = static_cast<DWORD>(lParam);
      return 1;
    }
    case BX_CWM_GETITEMDATA: {
      const auto index = static_cast<int>(wParam);
      return index < 0 || index >= s->cellCount() ? 0 : s->itemData[static_cast<size_t>(index)];
    }
    case BX_CWM_REDRAW:
      // A new draw callback or new item data marks nothing dirty, so this message is what brings
      // them to the screen.
      MarkDirty(hwnd, *s, -1);
      return 1;
    case WM_LBUTTONDOWN: {
      if (s->cellCount() == 0) return 0;
      const int cell = HitCell(*s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      if (cell < 0) return 0;
      // The parent is told twice: now, while the well still has its old selection, and after the
      // change, when it has the new one.
      Notify(hwnd, BX_CWN_SELCHANGING);
      SendMessageA(hwnd, BX_CWM_SETCURSEL, static_cast<WPARAM>(cell), 0);
      Notify(hwnd, BX_CWN_SELCHANGE);
      if (!(GetWindowLongA(hwnd, GWL_STYLE) & BX_CWS_NODRAG)) {
        SetCapture(hwnd);
        s->dragging = true;
        s->dropTarget = 0;
        // Escape can cancel the drag only if the key press reaches this window.
        SetFocus(hwnd);
      }
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      if (s->selected >= 0 && HitCell(*s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)) >= 0) {
        Notify(hwnd, BX_CWN_DBLCLK);
      }
      return 0;
    case WM_MOUSEMOVE:
      if (s->dragging && GetCapture() == hwnd) DragStep(hwnd, *s, lParam, false);
      return 0;
    case WM_LBUTTONUP:
      if (s->dragging && GetCapture() == hwnd) DragStep(hwnd, *s, lParam, true);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE && s->dragging) {
        // The target may still show its highlight and will get no drop, so it has to be told.
        if (s->dropTarget) SendMessageA(s->dropTarget, DropMessageId(), BX_CWD_LEAVE, 0);
        EndDrag(hwnd, *s);
        return 0;
      }
      break;
    case WM_CAPTURECHANGED:
      s->dragging = false;
      s->dropTarget = 0;
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

BOOL bxCColorWell::RegisterClass() {
  // The same string gives the same number again, so calling this more than once doesn't change the
  // message.
  DropMessageId() = RegisterWindowMessageA("WM_REG_BX_COLORWELL");
  // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK.
  return bxRegisterWindowClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, &WellProc, 4, bxLibraryInstance(), 0,
                               LoadCursorA(0, IDC_ARROW), kClassName);
}

UINT bxCColorWell::DropMessage() { return DropMessageId(); }

bxCColorWell::~bxCColorWell() { DestroyWindow(); }

BOOL bxCColorWell::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  WNDCLASSA wc{};
  if (!GetClassInfoA(bxLibraryInstance(), kClassName, &wc) &&
      !bxRegisterWindowClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, &WellProc, 4, bxLibraryInstance(), 0,
                             LoadCursorA(0, IDC_ARROW), kClassName)) {
    return FALSE;
  }
  return CWnd::Create(kClassName, nullptr, style | WS_CHILD, rect, parent, id);
}

void bxCColorWell::SetGridSize(int rows, int columns) {
  // Rows come first here, while the message and GetGridSize take columns first.
  SendMessage(BX_CWM_SETGRIDSIZE, static_cast<WPARAM>(columns), rows);
}

BOOL bxCColorWell::GetGridSize(int* columns, int* rows) const {
  return SendMessage(BX_CWM_GETGRIDSIZE, reinterpret_cast<WPARAM>(columns), reinterpret_cast<LPARAM>(rows)) != 0;
}

BOOL bxCColorWell::SetCellColor(int index, bxColor color) {
  return SendMessage(BX_CWM_SETCELLCOLOR, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&color)) != 0;
}

int bxCColorWell::SetColors(const bxColor* colors, int count, int start) {
  int columns = 0;
  int rows = 0;
  if (!colors || !GetGridSize(&columns, &rows)) return 0;
  const int cells = columns * rows;
  int set = 0;
  // Stops at whichever ends first, the grid or the colours: in 16 cells, a start of 10 takes 6 of
  // 10 colours. A negative start counts as 0 and skips no colour.
  for (int index = std::max(start, 0); index < cells && set < count; ++index) SetCellColor(index, colors[set++]);
  return set;
}

BOOL bxCColorWell::GetCellColor(int index, bxColor* color) const {
  const LRESULT answer = SendMessage(BX_CWM_GETCELLCOLOR, static_cast<WPARAM>(index));
  // -1 is a bad index and 0 a window without state. Anything else is the address of the cell,
  // copied at once because a new grid can make it stale.
  if (answer == 0 || answer == -1) return FALSE;
  if (color) *color = *reinterpret_cast<const bxColor*>(answer);
  return TRUE;
}

void bxCColorWell::SetCurSel(int index) { SendMessage(BX_CWM_SETCURSEL, static_cast<WPARAM>(index)); }
int bxCColorWell::GetCurSel() const { return static_cast<int>(SendMessage(BX_CWM_GETCURSEL)); }
int bxCColorWell::FindColor(bxColor color) const {
  return static_cast<int>(SendMessage(BX_CWM_FINDCOLOR, 0, reinterpret_cast<LPARAM>(&color)));
}
void bxCColorWell::SetDrawCallback(bxColorWellDrawProc callback) {
  SendMessage(BX_CWM_SETDRAWCALLBACK, 0, reinterpret_cast<LPARAM>(callback));
}
int bxCColorWell::HitTest(int x, int y) const {
  return static_cast<int>(SendMessage(BX_CWM_HITTEST, 0, MAKELONG(x, y)));
}
BOOL bxCColorWell::SetItemData(int index, DWORD data) {
  return SendMessage(BX_CWM_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)) != 0;
}
DWORD bxCColorWell::GetItemData(int index) const {
  return static_cast<DWORD>(SendMessage(BX_CWM_GETITEMDATA, static_cast<WPARAM>(index)));
}
void bxCColorWell::Redraw() { SendMessage(BX_CWM_REDRAW); }
