// The status bar: a strip along the parent's bottom (or top) edge divided
// into parts, each with a text (or owner-drawn data) and a border, or one
// simple part; an optional size grip; it keeps its place as the parent's
// size changes.
#include "notify.h"
#include "user/system_classes.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace platform::user::common {

namespace {

constexpr int kBorderX = 0;   // around the strip, left and right
constexpr int kBorderY = 2;   // above and below the parts
constexpr int kBetween = 2;   // between parts
constexpr int kMaxParts = 256;

struct Part {
  std::string text;
  LPARAM data = 0;  // what an owner-drawn part was given
  UINT type = 0;    // SBT_* flags
};

// The state of one status bar. rights and parts have the same length and hold at least one entry,
// since SB_SETPARTS refuses zero and sizes both; code that uses parts[0] without a test relies on
// this. simple_part is separate, so switching modes loses no text.
struct StatusState {
  std::vector<int> rights{-1};  // right edges; -1 runs to the end
  std::vector<Part> parts{Part{}};
  Part simple_part;
  bool simple = false;
  int min_height = 0;
  HFONT font = 0;
};

StateStore<StatusState>& States() {
  thread_local StateStore<StatusState> store;
  return store;
}

int Height(HWND hwnd, const StatusState& s) {
  WindowDC dc(hwnd);
  SelectGuard font(dc.get(), controls::ControlFont(s.font));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc.get(), &tm);
  // The text height plus 2, or min_height if larger, then the space above and below and 2 more. A
  // 13 high font gives 15 + 4 + 2 = 21; a minimum of 20 gives 26.
  return std::max(static_cast<int>(tm.tmHeight) + 2, s.min_height) + 2 * kBorderY + 2;
}

int GripSize(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  // The grip is a square as high as the client area; 0 means there is none.
  return (StyleOf(hwnd) & SBARS_SIZEGRIP) ? r.bottom : 0;
}

RECT PartRect(HWND hwnd, const StatusState& s, int index) {
  RECT client;
  GetClientRect(hwnd, &client);
  RECT r{kBorderX, kBorderY, client.right - kBorderX, client.bottom};
  // Simple mode ignores the index. Otherwise the caller must pass one that is within rights.
  if (s.simple) return r;
  if (index > 0) r.left = s.rights[static_cast<size_t>(index - 1)] + kBetween;
  const int right = s.rights[static_cast<size_t>(index)];
  if (right >= 0) r.right = right;
  // The last part, or one that runs to the end, stops before the grip. With edges {100, -1}, a 300
  // wide client and a 20 wide grip, part 0 spans 0 to 100 and part 1 spans 102 to 280.
  if (index == static_cast<int>(s.rights.size()) - 1 || right < 0) r.right = std::min(r.right, client.right - GripSize(hwnd));
  // Edges that cross, as when the window is narrower than the parts, give an empty rectangle
  // instead of an inverted one.
  if (r.right < r.left) r.right = r.left;
  return r;
}

// Keeps the strip along the parent's edge, as wide as the parent.
void Place(HWND hwnd, const StatusState& s) {
  const DWORD style = StyleOf(hwnd);
  const HWND parent = GetParent(hwnd);
  if (!parent || (style & CCS_NOPARENTALIGN) || (style & CCS_NORESIZE)) return;
  RECT area;
  GetClientRect(parent, &area);
  const int height = Height(hwnd, s);
  // CCS_TOP shares its bit with CCS_BOTTOM, so the whole field is compared; a value other than
  // CCS_TOP means the bottom edge.
  const bool top = (style & CCS_BOTTOM) == CCS_TOP;
  // A change of size brings WM_SIZE, which calls Place again. That second call computes the same
  // rectangle, so the size no longer changes and the recursion ends.
  SetWindowPos(hwnd, 0, area.left, top ? area.top : area.bottom - height, area.right - area.left, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// Left, centred and right pieces split at tabs.
void DrawPartText(HDC hdc, const std::string& text, RECT r) {
  InflateRect(&r, -3, 0);
  const size_t first = text.find('\t');
  // Without a tab the whole text is the left piece. "a\tb\tc" gives a, b and c, and tabs after the
  // second stay in the right piece.
  const size_t second = first == std::string::npos ? std::string::npos : text.find('\t', first + 1);
  const std::string left = text.substr(0, first);
  // With a single tab, second is npos and the count becomes huge; substr cuts it at the end of the
  // text.
  const std::string middle = first == std::string::npos ? "" : text.substr(first + 1, second - first - 1);
  const std::string right = second == std::string::npos ? "" : text.substr(second + 1);
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  DrawTextA(hdc, left.c_str(), static_cast<int>(left.size()), &r, format | DT_LEFT);
  DrawTextA(hdc, middle.c_str(), static_cast<int>(middle.size()), &r, format | DT_CENTER);
  DrawTextA(hdc, right.c_str(), static_cast<int>(right.size()), &r, format | DT_RIGHT);
}

// Draws the border first. BF_ADJUST shrinks r to the inside, so the text or the owner's drawing
// starts clear of the edge.
void DrawPart(HWND hwnd, HDC hdc, const Part& part, RECT r, int index) {
  if (!(part.type & SBT_NOBORDERS))
    DrawEdge(hdc, &r, (part.type & SBT_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  if (part.type & SBT_OWNERDRAW) {
    // The parent gets the part's index as the item and the value from SB_SETTEXTA as its data; the
    // simple part reports SB_SIMPLEID.
    DRAWITEMSTRUCT d{ODT_STATIC, static_cast<UINT>(GetDlgCtrlID(hwnd)), static_cast<UINT>(index), ODA_DRAWENTIRE, 0,
                     hwnd, hdc, r, static_cast<ULONG_PTR>(part.data)};
    SendMessageA(GetParent(hwnd), WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
    return;
  }
  DrawPartText(hdc, part.text, r);
}

void Paint(HWND hwnd, StatusState& s, WPARAM given) {
  PaintScope paint(hwnd, given);
  const HDC hdc = paint.get();
  SelectGuard font(hdc, controls::ControlFont(s.font));
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(hdc, &client, GetSysColorBrush(COLOR_3DFACE));
  const int mode = SetBkMode(hdc, TRANSPARENT);
  const COLORREF color = SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  if (s.simple) {
    DrawPart(hwnd, hdc, s.simple_part, PartRect(hwnd, s, 0), SB_SIMPLEID);
  } else {
    for (size_t i = 0; i < s.parts.size(); ++i)
      DrawPart(hwnd, hdc, s.parts[i], PartRect(hwnd, s, static_cast<int>(i)), static_cast<int>(i));
  }
  SetTextColor(hdc, color);
  SetBkMode(hdc, mode);
  // Drawn last, because the simple part spans the full width and would otherwise cover the grip.
  if (const int grip = GripSize(hwnd)) {
    RECT r{client.right - grip, client.bottom - grip, client.right, client.bottom};
    DrawFrameControl(hdc, &r, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  }
}

Part* PartOf(StatusState& s, int index) {
  // Tested before the range check, so this index means the simple part in either mode. Other
  // indexes outside parts give null, which the callers answer with 0 or FALSE.
  if (index == SB_SIMPLEID) return &s.simple_part;
  return index >= 0 && index < static_cast<int>(s.parts.size()) ? &s.parts[static_cast<size_t>(index)] : nullptr;
}

LRESULT LengthAndType(const Part& part) {
  // The length is in the low word and the type flags in the high word: "Ready" with SBT_POPOUT
  // gives 0x02000005. Owner-drawn parts report length 0.
  return MAKELONG(static_cast<WORD>((part.type & SBT_OWNERDRAW) ? 0 : part.text.size()), static_cast<WORD>(part.type));
}

std::optional<LRESULT> Message(HWND hwnd, StatusState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case SB_SETTEXTA: {
      // The low byte of wParam is the part and the next byte its flags: 0x0201 is part 1 with
      // SBT_POPOUT.
      Part* part = PartOf(s, LOBYTE(LOWORD(wParam)));
      if (!part) return FALSE;
      part->type = wParam & 0xFF00;
      part->data = lParam;
      // For an owner-drawn part lParam is the parent's own value, not necessarily a pointer, so it
      // is kept in data and not read as text.
      part->text = (part->type & SBT_OWNERDRAW) || !lParam ? "" : reinterpret_cast<LPCSTR>(lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case SB_GETTEXTA: {
      const Part* part = PartOf(s, static_cast<int>(wParam));
      if (!part) return 0;
      if (part->type & SBT_OWNERDRAW) return part->data;
      // Copies the terminator too. The message carries no buffer size, so the caller must provide
      // the text length plus one.
      if (auto* out = reinterpret_cast<LPSTR>(lParam)) std::copy(part->text.c_str(), part->text.c_str() + part->text.size() + 1, out);
      return LengthAndType(*part);
    }
    case SB_GETTEXTLENGTHA: {
      const Part* part = PartOf(s, static_cast<int>(wParam));
      return part ? LengthAndType(*part) : 0;
    }
    case SB_SETPARTS: {
      const auto* rights = reinterpret_cast<const int*>(lParam);
      if (!rights || wParam == 0 || wParam > kMaxParts) return FALSE;
      s.rights.assign(rights, rights + wParam);
      // Parts that remain keep their text and type; added ones start blank.
      s.parts.resize(wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case SB_GETPARTS: {
      // Copies no more edges than asked for but answers the full count, so a null pointer can be
      // used to ask for the count alone.
      if (auto* out = reinterpret_cast<int*>(lParam))
        std::copy_n(s.rights.begin(), std::min<size_t>(wParam, s.rights.size()), out);
      return static_cast<LRESULT>(s.rights.size());
    }
    case SB_GETBORDERS: {
      auto* out = reinterpret_cast<int*>(lParam);
      if (!out) return FALSE;
      out[0] = kBorderX;
      out[1] = kBorderY;
      out[2] = kBetween;
      return TRUE;
    }
    case SB_SETMINHEIGHT:
      // Only stored here; the strip takes the new height when Place next runs.
      s.min_height = static_cast<int>(wParam);
      return 0;
    case SB_SIMPLE:
      s.simple = wParam != 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case SB_ISSIMPLE:
      return s.simple;
    case SB_GETRECT: {
      auto* out = reinterpret_cast<RECT*>(lParam);
      const int index = static_cast<int>(wParam);
      if (!out || (!s.simple && (index < 0 || index >= static_cast<int>(s.rights.size())))) return FALSE;
      *out = PartRect(hwnd, s, index);
      return TRUE;
    }
  }
  return std::nullopt;
}

std::optional<LRESULT> Handle(HWND hwnd, StatusState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      // The window's name becomes the text of the first part.
      if (create && create->lpszName) s.parts[0].text = create->lpszName;
      Place(hwnd, s);
      return 0;
    }
    case WM_SIZE:
      // The parent passes its own WM_SIZE on; the strip then takes its place again.
      Place(hwnd, s);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETFONT:
      Place(hwnd, s);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETTEXT:
      s.parts[0].text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      // Clears the flags as well, since a part left owner-drawn would not show its text.
      s.parts[0].type = 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      break;
    case WM_NCHITTEST: {
      // The coordinates are read as signed values, because screen positions left of or above the
      // primary monitor are negative.
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(hwnd, &p);
      RECT client;
      GetClientRect(hwnd, &client);
      const int grip = GripSize(hwnd);
      const HWND parent = GetParent(hwnd);
      // The grip acts as a sizing corner only while the parent has a sizing frame and is not
      // maximised. With a 300 wide client and a 20 wide grip, it starts at x = 280.
      if (grip && p.x >= client.right - grip && parent && (StyleOf(parent) & WS_THICKFRAME) && !IsZoomed(parent))
        return HTBOTTOMRIGHT;
      break;
    }
    case WM_NCLBUTTONDOWN:
      // Dragging the grip sizes the parent from its corner.
      if (wParam == HTBOTTOMRIGHT) {
        // The low bits of SC_SIZE carry the edge to drag, so the sum is 0xF008, sizing from the
        // bottom right corner.
        SendMessageA(GetParent(hwnd), WM_SYSCOMMAND, SC_SIZE + WMSZ_BOTTOMRIGHT, lParam);
        return 0;
      }
      break;
  }
  return std::nullopt;
}

const SystemClassRegistrar registrar(
    ControlClass(STATUSCLASSNAMEA, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS,
                 StateWindowProc<StatusState, States, Handle, Paint, Message, WM_USER + 1, SB_ISSIMPLE>));

}  // namespace

}  // namespace platform::user::common

extern "C" HWND CreateStatusWindowA(LONG style, LPCSTR text, HWND parent, UINT id) {
  // Created with no size: WM_CREATE calls Place, which sets the real position from the parent. For
  // a child window the menu argument carries its id.
  return CreateWindowExA(0, STATUSCLASSNAMEA, text, static_cast<DWORD>(style), 0, 0, 0, 0, parent,
                         static_cast<HMENU>(id), 0, nullptr);
}
