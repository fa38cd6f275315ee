// Tab order across nested child dialogs, and WS_GROUP groups.
#include "user/dialogs/navigation.h"

#include <platform/user.h>

#include <algorithm>

namespace platform::user::dialogs {

namespace {

bool Has(HWND hwnd, LONG style) { return (GetWindowLongA(hwnd, GWL_STYLE) & style) == style; }

bool IsContainer(HWND hwnd) { return (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0; }

void Collect(HWND parent, std::vector<HWND>& out) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!Has(child, WS_VISIBLE)) continue;
    if (IsContainer(child)) {
      if (!Has(child, WS_DISABLED)) Collect(child, out);
      continue;
    }
    out.push_back(child);
  }
}

// The window whose children a control counts among for groups.
std::vector<HWND> Siblings(HWND control) {
  std::vector<HWND> out;
  for (HWND h = GetWindow(control, GW_HWNDFIRST); h; h = GetWindow(h, GW_HWNDNEXT)) out.push_back(h);
  return out;
}

}  // namespace

std::vector<HWND> ControlsInOrder(HWND dialog) {
  std::vector<HWND> out;
  Collect(dialog, out);
  return out;
}

// By the control's own styles: a dialog still hidden while it is built
// already has a tab order.
bool Reachable(HWND control) {
  const LONG style = GetWindowLongA(control, GWL_STYLE);
  return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

}  // namespace platform::user::dialogs

using namespace platform::user::dialogs;

extern "C" {

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  if (!IsWindow(dialog)) return 0;
  if (control && control != dialog && !IsChild(dialog, control)) return 0;
  const std::vector<HWND> order = ControlsInOrder(dialog);
  auto stop = [](HWND h) { return Reachable(h) && (GetWindowLongA(h, GWL_STYLE) & WS_TABSTOP); };
  const auto n = static_cast<ptrdiff_t>(order.size());
  if (n == 0) return control;
  auto at = std::find(order.begin(), order.end(), control);
  // Without a known starting control, begin before the first (or after the
  // last) so that the first (or last) tab stop comes out.
  ptrdiff_t start = at == order.end() ? (previous ? n : -1) : at - order.begin();
  for (ptrdiff_t step = 1; step <= n; ++step) {
    const ptrdiff_t i = ((start + (previous ? -step : step)) % n + n) % n;
    if (stop(order[static_cast<size_t>(i)])) return order[static_cast<size_t>(i)];
  }
  return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  if (!IsWindow(dialog)) return 0;
  if (!control) {
    const std::vector<HWND> order = ControlsInOrder(dialog);
    return order.empty() ? 0 : order.front();
  }
  if (!IsChild(dialog, control)) return 0;
  const std::vector<HWND> siblings = Siblings(control);
  const auto me = static_cast<size_t>(std::find(siblings.begin(), siblings.end(), control) - siblings.begin());
  // The group runs from the nearest WS_GROUP control at or before this one
  // up to the next WS_GROUP control.
  size_t first = me;
  while (first > 0 && !(GetWindowLongA(siblings[first], GWL_STYLE) & WS_GROUP)) --first;
  size_t end = me + 1;
  while (end < siblings.size() && !(GetWindowLongA(siblings[end], GWL_STYLE) & WS_GROUP)) ++end;
  const size_t n = end - first;
  for (size_t step = 1; step < n; ++step) {
    const size_t offset = previous ? (me - first + n - step) % n : (me - first + step) % n;
    const HWND candidate = siblings[first + offset];
    if (Reachable(candidate)) return candidate;
  }
  return control;
}

}  // extern "C"
