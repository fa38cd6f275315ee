// The line messages of an edit control (EM_GETLINECOUNT, EM_LINEINDEX,
// EM_LINELENGTH, EM_LINEFROMCHAR, EM_GETLINE) over the lines as shown, and
// the text with its soft breaks marked (EM_FMTLINES).
#include "edit_control.h"

#include <algorithm>
#include <cstring>

namespace platform::user::controls {

namespace {

size_t LineEnd(const EditLine& line) { return line.start + line.length; }

}  // namespace

std::string TextForReading(HWND hwnd, const EditState& state) {
  const std::string& text = state.text.text();
  if (!state.format_lines || !WrapsWords(hwnd)) return text;
  std::string out;
  out.reserve(text.size());
  size_t from = 0;
  for (const EditLine& line : Layout(hwnd, state).lines) {
    if (!line.soft_break) continue;
    out.append(text, from, LineEnd(line) - from);
    out += "\r\r\n";
    from = LineEnd(line);
  }
  out.append(text, from, std::string::npos);
  return out;
}

LRESULT EditLineMessage(HWND hwnd, const EditState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  const std::vector<EditLine>& lines = Layout(hwnd, state).lines;
  const EditText& text = state.text;
  const auto index = static_cast<long>(static_cast<int>(wParam));
  const bool multiline = IsMultiline(hwnd);
  switch (message) {
    case EM_GETLINECOUNT: return static_cast<LRESULT>(lines.size());
    case EM_LINEINDEX: {
      if (!multiline) return 0;
      const size_t line = index < 0 ? LineOfPosition(hwnd, state, text.caret()) : static_cast<size_t>(index);
      return line < lines.size() ? static_cast<LRESULT>(lines[line].start) : -1;
    }
    case EM_LINEFROMCHAR: {
      if (!multiline) return 0;
      const size_t position = index < 0 ? text.selection_start() : static_cast<size_t>(index);
      return static_cast<LRESULT>(LineOfPosition(hwnd, state, position));
    }
    case EM_LINELENGTH: {
      if (!multiline) return static_cast<LRESULT>(text.size());
      if (index >= 0) return static_cast<LRESULT>(lines[LineOfPosition(hwnd, state, static_cast<size_t>(index))].length);
      // -1: what is left unselected on the lines the selection touches.
      const EditLine& first = lines[LineOfPosition(hwnd, state, text.selection_start())];
      const EditLine& last = lines[LineOfPosition(hwnd, state, text.selection_end())];
      if (!text.has_selection()) return static_cast<LRESULT>(first.length);
      const size_t before = text.selection_start() - first.start;
      const size_t after = LineEnd(last) > text.selection_end() ? LineEnd(last) - text.selection_end() : 0;
      return static_cast<LRESULT>(before + after);
    }
    case EM_GETLINE: {
      auto* out = reinterpret_cast<char*>(lParam);
      if (!out) return 0;
      WORD room = 0;
      std::memcpy(&room, out, sizeof room);
      if (multiline && static_cast<size_t>(wParam) >= lines.size()) return 0;
      const EditLine& line = lines[multiline ? static_cast<size_t>(wParam) : 0];
      const size_t count = std::min<size_t>(room, line.length);
      std::memcpy(out, text.text().data() + line.start, count);
      return static_cast<LRESULT>(count);
    }
  }
  return 0;
}

}  // namespace platform::user::controls
