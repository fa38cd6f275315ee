// The state of one "Edit" window and its view: measuring, scrolling, the
// caret and painting.
#pragma once

#include "edit_text.h"

#include <platform/core.h>
#include <platform/user.h>

#include <string>

namespace platform::user::controls {

// What the user may type unless EM_LIMITTEXT says otherwise, and the most
// EM_LIMITTEXT 0 allows.
constexpr size_t kDefaultEditLimit = 32767;
constexpr size_t kMaxEditLimit = 0x7FFFFFFE;

struct EditState {
  EditState() : text(GetACP()) {}
  EditText text;
  HFONT font = 0;
  size_t limit = kDefaultEditLimit;
  bool modified = false;
  char password = 0;
  BYTE pending_lead = 0;  // the first byte of a double-byte character being typed
  bool focused = false;
  bool tracking = false;
  int scroll_x = 0;        // pixels scrolled off at the left
  size_t first_line = 0;   // the top visible line of a multi-line edit
  int left_margin = 1;
  int right_margin = 1;
};

// The rectangle text is laid out in (client coordinates).
RECT FormatRect(HWND hwnd, const EditState& state);
int LineHeight(HWND hwnd, const EditState& state);
size_t VisibleLines(HWND hwnd, const EditState& state);
// The client point of the caret side of a position.
POINT PositionToPoint(HWND hwnd, const EditState& state, size_t position);
// The nearest position to a client point.
size_t PointToPosition(HWND hwnd, const EditState& state, POINT point);
// The width of the whole (shown) text of the line at `position`.
int LineWidth(HWND hwnd, const EditState& state, size_t line);
// Scrolls so the caret shows; true when the view moved.
bool ScrollToCaret(HWND hwnd, EditState& state);
void PlaceCaret(HWND hwnd, const EditState& state);
void PaintEdit(HWND hwnd, HDC hdc, const EditState& state);

}  // namespace platform::user::controls
