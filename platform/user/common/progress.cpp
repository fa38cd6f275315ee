// The progress bar: a position within a range shown as a filled part of a
// sunken well, in blocks or smooth, across or upward.
#include "notify.h"
#include "user/system_classes.h"

#include <algorithm>

namespace platform::user::common {

namespace {

constexpr int kGap = 2;  // between blocks

// The state of one progress bar. The messages keep pos between low and high, and at low when the
// range is empty or reversed. CLR_DEFAULT is stored as it is and turned into a system colour at
// each paint.
struct ProgressState {
  int low = 0;
  int high = 100;
  int pos = 0;
  int step = 10;
  COLORREF bar = CLR_DEFAULT;
  COLORREF back = CLR_DEFAULT;
};

StateStore<ProgressState>& States() {
  thread_local StateStore<ProgressState> store;
  return store;
}

// The upper bound is raised to low for a reversed range, because std::clamp requires ordered
// bounds; the result is then low.
int Clamp(const ProgressState& s, int pos) { return std::clamp(pos, s.low, std::max(s.low, s.high)); }

// A step past the end starts again from the beginning, keeping the excess.
int Wrap(const ProgressState& s, long long pos) {
  // Computed in 64 bits, since the distance between two ints can exceed an int. In a range of 0 to
  // 100, a step to 105 gives 5 and a step to -5 gives 95, while exactly 100 stays, so a full bar
  // can be seen.
  const long long width = static_cast<long long>(s.high) - s.low;
  if (width <= 0) return s.low;
  if (pos > s.high) return static_cast<int>(s.low + (pos - s.high) % width);
  if (pos < s.low) return static_cast<int>(s.high - (s.low - pos) % width);
  return static_cast<int>(pos);
}

// Sets the position and repaints when it shows; answers the old one.
LRESULT Move(HWND hwnd, ProgressState& s, int pos) {
  const int old = s.pos;
  s.pos = pos;
  if (pos != old) InvalidateRect(hwnd, nullptr, TRUE);
  return old;
}

LRESULT SetRange(HWND hwnd, ProgressState& s, int low, int high) {
  const LRESULT old = MAKELONG(s.low, s.high);
  s.low = low;
  s.high = high;
  // Clamped after the new bounds are stored: a position of 80 becomes 50 when the range shrinks to
  // 0 to 50.
  s.pos = Clamp(s, s.pos);
  InvalidateRect(hwnd, nullptr, TRUE);
  return old;
}

COLORREF Resolve(COLORREF chosen, int sys) { return chosen == CLR_DEFAULT ? GetSysColor(sys) : chosen; }

void Paint(HWND hwnd, const ProgressState& s, WPARAM given) {
  PaintScope paint(hwnd, given);
  const HDC hdc = paint.get();
  RECT r;
  GetClientRect(hwnd, &r);
  DrawEdge(hdc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  const HBRUSH back = CreateSolidBrush(Resolve(s.back, COLOR_3DFACE));
  FillRect(hdc, &r, back);
  DeleteObject(back);
  const long long width = static_cast<long long>(s.high) - s.low;
  // Leaves just the empty well, and keeps a zero width away from the division below.
  if (width <= 0 || s.pos <= s.low) return;
  const bool vertical = StyleOf(hwnd) & PBS_VERTICAL;
  const int length = vertical ? r.bottom - r.top : r.right - r.left;
  // Multiplied in 64 bits before dividing: position 30 of 0 to 100 in a 200 long well fills 60
  // pixels.
  const int filled = static_cast<int>((static_cast<long long>(s.pos) - s.low) * length / width);
  const HBRUSH bar = CreateSolidBrush(Resolve(s.bar, COLOR_HIGHLIGHT));
  const int thickness = vertical ? r.right - r.left : r.bottom - r.top;
  // Blocks are two thirds as long as the bar is thick, so a thickness of 18 gives 12. A smooth bar
  // is one block of the full length, so the loop runs once.
  const int block = (StyleOf(hwnd) & PBS_SMOOTH) ? length : std::max(2, thickness * 2 / 3);
  for (int at = 0; at < filled; at += block + kGap) {
    // A block that has begun is drawn whole: with 60 filled and blocks of 12, the fifth starts at
    // 56 and ends at 68. Only the end of the well cuts it short.
    const int end = std::min(at + block, (StyleOf(hwnd) & PBS_SMOOTH) ? filled : length);
    const RECT piece = vertical ? RECT{r.left, r.bottom - end, r.right, r.bottom - at}
                                : RECT{r.left + at, r.top, r.left + end, r.bottom};
    FillRect(hdc, &piece, bar);
  }
  DeleteObject(bar);
}

std::optional<LRESULT> Handle(HWND hwnd, ProgressState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case PBM_SETRANGE:
      return SetRange(hwnd, s, LOWORD(lParam), HIWORD(lParam));
    case PBM_SETRANGE32:
      return SetRange(hwnd, s, static_cast<int>(wParam), static_cast<int>(lParam));
    case PBM_GETRANGE:
      if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) *range = PBRANGE{s.low, s.high};
      return wParam ? s.low : s.high;
    case PBM_SETPOS:
      return Move(hwnd, s, Clamp(s, static_cast<int>(wParam)));
    case PBM_GETPOS:
      return s.pos;
    case PBM_DELTAPOS:
      return Move(hwnd, s, Clamp(s, s.pos + static_cast<int>(wParam)));
    case PBM_SETSTEP: {
      const int old = s.step;
      s.step = static_cast<int>(wParam);
      return old;
    }
    case PBM_STEPIT:
      // Added in 64 bits so that the sum reaches Wrap without overflowing. PBM_DELTAPOS, by
      // contrast, stops at the ends.
      return Move(hwnd, s, Wrap(s, static_cast<long long>(s.pos) + s.step));
    case PBM_SETBARCOLOR:
    case PBM_SETBKCOLOR: {
      COLORREF& color = message == PBM_SETBARCOLOR ? s.bar : s.back;
      const COLORREF old = color;
      color = static_cast<COLORREF>(lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
  }
  return std::nullopt;
}

const SystemClassRegistrar registrar(ControlClass(PROGRESS_CLASSA, CS_HREDRAW | CS_VREDRAW,
                                                  StateWindowProc<ProgressState, States, Handle, Paint>));

}  // namespace

}  // namespace platform::user::common
