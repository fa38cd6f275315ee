// The tree view's keyboard and mouse: moving the selection, expanding and
// collapsing, type-ahead search, clicks on buttons and the start of a drag.
#include "tree_view.h"

#include <platform/clock.h>
#include <platform/core.h>

#include <algorithm>
#include <cstdlib>

namespace platform::user::common::tree {
namespace {

// Milliseconds, since it is compared with a difference of GetTickCount values.
constexpr DWORD kSearchPause = 1000;

// Goes on into children that exist even when Expand reports failure, and stops only where the
// expansion failed and there is nothing below. Children are read after Expand because the parent
// may add them while it handles the expanding notification.
void ExpandAll(TreeState& s, Node* node) {
  if (!Expand(s, node, TVE_EXPAND, true) && !node->first) return;
  for (Node* child = node->first; child; child = child->next) ExpandAll(s, child);
}

// Moves up to |count| visible rows, down for a positive count and up for a negative one. At either
// end `at` stays put, so a step of 9 with two rows left lands on the last row.
Node* Step(TreeState& s, Node* from, int count) {
  Node* at = from;
  for (; count > 0; --count)
    if (Node* next = NextVisible(at)) at = next;
  for (; count < 0; ++count)
    if (Node* prev = PrevVisible(s, at)) at = prev;
  return at;
}

// The comparison ignores case. The size test comes first so that a text shorter than the prefix
// can't match.
bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && lstrcmpiA(text.substr(0, prefix.size()).c_str(), prefix.c_str()) == 0;
}

}  // namespace

LRESULT OnKeyDown(TreeState& s, WPARAM key, LPARAM lParam) {
  NMTVKEYDOWN nm{};
  nm.wVKey = static_cast<WORD>(key);
  nm.flags = static_cast<UINT>(HIWORD(lParam));
  SendNotify(s.hwnd, nm.hdr, TVN_KEYDOWN);
  if (!s.root.first) return 0;
  Node* caret = s.caret;
  Node* target = nullptr;
  // A page is one row less than fits, so one row of the old view stays on screen: with 10 rows
  // visible the step is 9. The lower bound keeps the keys working in a very short window.
  int page = std::max(1, VisibleCount(s) - 1);
  switch (key) {
    case VK_UP: target = caret ? Step(s, caret, -1) : s.root.first; break;
    case VK_DOWN: target = caret ? Step(s, caret, 1) : s.root.first; break;
    case VK_HOME: target = s.root.first; break;
    case VK_END: target = LastVisible(s); break;
    case VK_PRIOR: target = caret ? Step(s, caret, -page) : s.root.first; break;
    case VK_NEXT: target = caret ? Step(s, caret, page) : s.root.first; break;
    case VK_LEFT:
      if (!caret) break;
      // Left first closes an open branch and moves to the parent on the next press. Top-level
      // items stay where they are, because their parent is the hidden root, which is never a
      // target.
      if ((caret->state & TVIS_EXPANDED) && caret->first)
        Expand(s, caret, TVE_COLLAPSE, true);
      else if (caret->parent != &s.root)
        target = caret->parent;
      break;
    case VK_BACK:
      if (caret && caret->parent != &s.root) target = caret->parent;
      break;
    case VK_RIGHT:
      if (!caret) break;
      if (!(caret->state & TVIS_EXPANDED))
        Expand(s, caret, TVE_EXPAND, true);
      else if (caret->first)
        target = caret->first;
      break;
    case VK_RETURN: {
      NMHDR header{};
      SendNotify(s.hwnd, header, NM_RETURN);
      break;
    }
    default: return 0;
  }
  if (target) Select(s, target, TVC_BYKEYBOARD);
  return 0;
}

void OnChar(TreeState& s, char ch) {
  Node* caret = s.caret;
  if (ch == '+' || ch == '-' || ch == '*') {
    if (!caret) return;
    if (ch == '*')
      ExpandAll(s, caret);
    else
      Expand(s, caret, ch == '+' ? TVE_EXPAND : TVE_COLLAPSE, true);
    return;
  }
  // The cast to BYTE keeps characters above 127, negative where char is signed, from being taken
  // for control characters.
  if (static_cast<BYTE>(ch) < ' ' || !s.root.first) return;
  DWORD now = GetTickCount();
  // Unsigned subtraction gives the right gap even when the tick count wraps past zero between two
  // keys.
  if (now - s.search_at > kSearchPause) s.search.clear();
  s.search_at = now;
  s.search += ch;
  // A first letter looks from the item after the selection, so that
  // pressing it again steps through the items with that letter.
  Node* start = caret ? caret : s.root.first;
  if (caret && s.search.size() == 1) start = NextVisible(caret) ? NextVisible(caret) : s.root.first;
  Node* n = start;
  // Visits each visible row at most once, wrapping from the last to the first, and tests the start
  // row before the loop can end. Items in collapsed branches are not searched.
  do {
    if (StartsWith(TextOf(s, n), s.search)) {
      Select(s, n, TVC_BYKEYBOARD);
      return;
    }
    n = NextVisible(n) ? NextVisible(n) : s.root.first;
  } while (n != start);
}

void OnButtonDown(TreeState& s, POINT at, bool right, bool double_click) {
  if (GetFocus() != s.hwnd) SetFocus(s.hwnd);
  TVHITTESTINFO hit{at, 0, nullptr};
  Node* node = NodeOf(s, HitTest(s, hit));
  NMHDR header{};
  if (right) {
    // A nonzero answer from the parent suppresses the context menu message, which takes screen
    // coordinates. The right button leaves the selection alone.
    if (!SendNotify(s.hwnd, header, NM_RCLICK)) {
      POINT screen = at;
      ClientToScreen(s.hwnd, &screen);
      SendMessageA(s.hwnd, WM_CONTEXTMENU, s.hwnd, MAKELONG(screen.x, screen.y));
    }
    return;
  }
  if (double_click) {
    if (!SendNotify(s.hwnd, header, NM_DBLCLK) && node && (hit.flags & (TVHT_ONITEM | TVHT_ONITEMBUTTON)))
      Expand(s, node, TVE_TOGGLE, true);
    return;
  }
  if (node && (hit.flags & TVHT_ONITEMBUTTON)) {
    Expand(s, node, TVE_TOGGLE, true);
  } else if (node && (hit.flags & (TVHT_ONITEM | ((StyleOf(s.hwnd) & TVS_FULLROWSELECT) ? TVHT_ONITEMRIGHT : 0)))) {
    // A second click on the selected label edits it, once no double click follows.
    if (node == s.caret && (hit.flags & TVHT_ONITEMLABEL) && (StyleOf(s.hwnd) & TVS_EDITLABELS))
      SetTimer(s.hwnd, kEditTimer, GetDoubleClickTime(), nullptr);
    // Recorded before Select, so that if the parent deletes the item during the notifications,
    // DropSubtree can clear `pressed`.
    s.pressed = node;
    s.pressed_at = at;
    s.drag_sent = false;
    Select(s, node, TVC_BYMOUSE);
  }
  SendNotify(s.hwnd, header, NM_CLICK);
}

void OnMouseMove(TreeState& s, POINT at, WPARAM keys) {
  if (!s.pressed || s.drag_sent || !(keys & MK_LBUTTON) || (StyleOf(s.hwnd) & TVS_DISABLEDRAGDROP)) return;
  // A drag starts once either axis reaches its system threshold; `drag_sent` then limits it to one
  // notification per press.
  if (std::abs(at.x - s.pressed_at.x) < GetSystemMetrics(SM_CXDRAG) &&
      std::abs(at.y - s.pressed_at.y) < GetSystemMetrics(SM_CYDRAG))
    return;
  s.drag_sent = true;
  NMTREEVIEWA nm{};
  nm.action = 0;
  FillItem(s, s.pressed, nm.itemNew, false);
  // The drag is reported from where the button went down, not from where the threshold was
  // crossed.
  nm.ptDrag = s.pressed_at;
  SendNotify(s.hwnd, nm.hdr, TVN_BEGINDRAGA);
}

}  // namespace platform::user::common::tree
