// The state of one "Edit" window and its view: laying out lines, measuring,
// scrolling, the caret and painting.
#pragma once

#include "edit_text.h"

#include <platform/core.h>
#include <platform/user.h>

#include <optional>
#include <string>
#include <vector>

namespace platform::user::controls {

// What the user may type unless EM_LIMITTEXT says otherwise, and the most
// EM_LIMITTEXT 0 allows.
constexpr size_t kDefaultEditLimit = 32767;
constexpr size_t kMaxEditLimit = 0x7FFFFFFE;
// Tab stops fall every 32 dialog units unless EM_SETTABSTOPS says otherwise.
constexpr int kDefaultEditTabStop = 32;

// One line as shown: a hard line, or a piece of one wrapped at a word end.
// `length` leaves out a hard line break; spaces at a soft break stay on
// the line they end.
struct EditLine {
  size_t start = 0;
  size_t length = 0;
  int width = 0;  // pixels, tabs expanded
  bool soft_break = false;  // the line goes on in the next one
};

// The lines worked out for one text revision, width, font and tab setting.
struct EditLayout {
  uint64_t revision = 0;
  int room = 0;
  HFONT font = 0;
  bool wrap = false;
  char password = 0;
  std::vector<int> tab_stops;
  std::vector<EditLine> lines;
  int widest = 0;
};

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
  std::vector<int> tab_stops;          // dialog units; empty for the default
  std::optional<RECT> format_rect;     // set by EM_SETRECT
  bool format_lines = false;           // EM_FMTLINES: soft breaks read as "\r\r\n"
  mutable std::optional<EditLayout> layout;
  // The font's line height, measured once: every paint and caret move asks
  // for it, and a measure costs a DC. Cleared when the font changes.
  mutable std::optional<int> line_height;
};

inline DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }
bool IsMultiline(HWND hwnd);
// A multi-line edit without ES_AUTOHSCROLL or WS_HSCROLL wraps its lines.
bool WrapsWords(HWND hwnd);
// The lines as shown, laid out again when the text, width or font changed.
const EditLayout& Layout(HWND hwnd, const EditState& state);
// The shown line a position is on (after a soft break: the next line).
size_t LineOfPosition(HWND hwnd, const EditState& state, size_t position);
// The x of every byte position of text[start, end] from the line's left.
std::vector<int> LineOffsets(HWND hwnd, const EditState& state, size_t start, size_t end);
// The average character width of the edit's font (dialog-unit conversions).
int AverageCharWidth(HWND hwnd, const EditState& state);

// The rectangle text is laid out in (client coordinates).
RECT FormatRect(HWND hwnd, const EditState& state);
int LineHeight(HWND hwnd, const EditState& state);
size_t VisibleLines(HWND hwnd, const EditState& state);
// The client point of the caret side of a position.
POINT PositionToPoint(HWND hwnd, const EditState& state, size_t position);
// The nearest position to a client point.
size_t PointToPosition(HWND hwnd, const EditState& state, POINT point);
// The width of a shown line.
int LineWidth(HWND hwnd, const EditState& state, size_t line);
// Scrolls so the caret shows; true when the view moved.
bool ScrollToCaret(HWND hwnd, EditState& state);
void PlaceCaret(HWND hwnd, const EditState& state);
void PaintEdit(HWND hwnd, HDC hdc, const EditState& state);

// The line messages: EM_GETLINECOUNT, EM_LINEINDEX, EM_LINEFROMCHAR,
// EM_LINELENGTH and EM_GETLINE.
LRESULT EditLineMessage(HWND hwnd, const EditState& state, UINT message, WPARAM wParam, LPARAM lParam);
// The text WM_GETTEXT reads: with EM_FMTLINES on, soft breaks as "\r\r\n".
std::string TextForReading(HWND hwnd, const EditState& state);

// Puts the selection on the clipboard as CF_TEXT; never password text.
bool CopySelection(HWND hwnd, const EditState& state);
// The clipboard's CF_TEXT, empty when it has none.
std::string ClipboardText(HWND hwnd);

// The window's own scroll bars follow the view.
void UpdateEditScrollBars(HWND hwnd, const EditState& state);
// Scrolls the view by lines and pixels; the lines actually moved.
long ScrollEdit(HWND hwnd, EditState& state, long lines, int pixels);
// WM_VSCROLL and WM_HSCROLL from the edit's own bars, and the wheel.
void ScrollBarRequest(HWND hwnd, EditState& state, int bar, WORD code);

}  // namespace platform::user::controls
