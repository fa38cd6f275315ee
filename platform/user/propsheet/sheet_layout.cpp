// Sizing the sheet around its largest page: the tab control and the row of
// OK, Cancel, Apply and Help below it, or a wizard's page, etched line and
// Back, Next, Finish, Cancel and Help.
#include "user/propsheet/sheet.h"

#include "user/propsheet/sheet_page.h"

#include <platform/rect.h>
#include <platform/user.h>

#include <algorithm>
#include <utility>

namespace platform::user::propsheet {
namespace {

// The smallest page area, in dialog units, for a sheet with tiny or no pages.
constexpr int kMinPageWidth = 100;
constexpr int kMinPageHeight = 50;

SIZE Pixels(HWND dialog, int cx, int cy) {
  RECT r{0, 0, cx, cy};
  MapDialogRect(dialog, &r);
  return {r.right, r.bottom};
}

void Place(HWND sheet, int id, int x, int y, SIZE size) {
  if (const HWND item = GetDlgItem(sheet, id)) MoveWindow(item, x, y, size.cx, size.cy, FALSE);
}

}  // namespace

void Sheet::Layout() {
  int width = kMinPageWidth, height = kMinPageHeight;
  for (HPROPSHEETPAGE handle : pages_)
    if (const SheetPage* page = FindPage(handle)) {
      width = std::max<int>(width, page->size.cx);
      height = std::max<int>(height, page->size.cy);
    }
  const SIZE page = Pixels(hwnd_, width, height);
  const SIZE margin = Pixels(hwnd_, 7, 7);
  const SIZE button = Pixels(hwnd_, 50, 14);
  const int gap = Pixels(hwnd_, 4, 0).cx;

  RECT frame{margin.cx, margin.cy, margin.cx + page.cx, margin.cy + page.cy};
  if (wizard()) {
    pageRect_ = frame;
  } else {
    SendMessageA(tab_, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&frame));
    OffsetRect(&frame, margin.cx - frame.left, margin.cy - frame.top);
    MoveWindow(tab_, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, FALSE);
    pageRect_ = frame;
    SendMessageA(tab_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&pageRect_));
  }

  // Buttons from the right edge leftwards.
  std::vector<std::pair<int, int>> row;  // id and the space to its right
  if (wizard()) {
    row = {{IDHELP, 0}, {IDCANCEL, gap}, {IDC_PROPSHEET_NEXT, margin.cx}, {IDC_PROPSHEET_BACK, 0}};
  } else {
    row = {{IDHELP, 0}, {IDC_PROPSHEET_APPLY, gap}, {IDCANCEL, gap}, {IDOK, gap}};
  }
  std::erase_if(row, [this](const auto& entry) { return !GetDlgItem(hwnd_, entry.first); });
  int needed = 0;
  for (const auto& [id, space] : row) needed += button.cx + (needed ? space : 0);
  const int client_width = std::max<int>(frame.right + margin.cx, needed + 2 * margin.cx);
  int top = frame.bottom + margin.cy;
  if (wizard()) {
    Place(hwnd_, IDC_PROPSHEET_LINE, margin.cx, top, {client_width - 2 * margin.cx, 2});
    top += 2 + margin.cy;
  }
  int x = client_width - margin.cx;
  bool first = true;
  for (const auto& [id, space] : row) {
    if (!first) x -= space;
    first = false;
    x -= button.cx;
    Place(hwnd_, id, x, top, button);
    if (id == IDC_PROPSHEET_NEXT) Place(hwnd_, IDC_PROPSHEET_FINISH, x, top, button);
  }

  RECT window{0, 0, client_width, top + button.cy + margin.cy};
  AdjustWindowRectEx(&window, static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_EXSTYLE)));
  SetWindowPos(hwnd_, 0, 0, 0, window.right - window.left, window.bottom - window.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace platform::user::propsheet
