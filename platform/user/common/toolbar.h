// The toolbar's state shared by its messages, its layout and its painting.
#pragma once

#include "notify.h"

#include <string>
#include <vector>

namespace platform::user::common::toolbar {

struct Button {
  int image = 0;  // for a separator: its width (0: the default)
  int command = 0;
  BYTE state = 0;
  BYTE style = 0;
  DWORD_PTR data = 0;
  std::string text;
  int cx = 0;  // a width given by TB_SETBUTTONINFO (0: the bar's)
  RECT rect{};
};

struct State {
  std::vector<Button> buttons;
  std::vector<std::string> strings;  // TB_ADDSTRING's list
  UINT struct_size = sizeof(TBBUTTON);
  SIZE button{23, 22};
  SIZE bitmap{16, 15};
  DWORD ex_style = 0;
  HIMAGELIST images = 0;
  HIMAGELIST own_images = 0;  // made by TB_ADDBITMAP; destroyed with the bar
  HWND owner = 0;             // receives WM_COMMAND and WM_NOTIFY
  HWND tips = 0;
  bool own_tips = false;
  std::vector<int> tool_ids;  // tools registered with `tips`
  int pressed = -1;           // the button held by the mouse
  int rows = 1;
  HFONT font = 0;
};

inline constexpr int kSeparator = 8;   // default separator width
inline constexpr int kDropArrow = 14;  // width of a drop-down arrow part

bool IsSeparator(const Button& b);
// A separator that ends a row (TBSTATE_WRAP, buttons after it): it lies
// across the bar between the rows, its width the gap down the bar.
bool LiesAcross(const State& s, size_t index);
// The arrow part of a drop-down button drawn with TBSTYLE_EX_DRAWDDARROWS.
bool HasArrowPart(const State& s, const Button& b);
RECT ArrowRect(const Button& b);

// Places the buttons in rows from the top-left, wrapping where the
// buttons say or, with TBSTYLE_WRAPABLE, at `width` (<= 0: the client's);
// a separator ending a row is laid across between the rows.
void Layout(HWND hwnd, State& s, int width = 0);
// The height the buttons take, with the top divider.
int Height(HWND hwnd, const State& s);
// Wraps the buttons (TBSTATE_WRAP) in at most `rows` rows, as narrow as
// that allows; the rectangle they then take.
RECT SetRows(HWND hwnd, State& s, int rows);
// The button under a client point: its index, else -(index + 1) of the
// separator there or of the nearest button (-1 when there is none).
int HitTest(const State& s, POINT p);

void Paint(HWND hwnd, State& s, WPARAM given);

}  // namespace platform::user::common::toolbar
