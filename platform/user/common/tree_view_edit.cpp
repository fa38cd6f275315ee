// Editing an item's label in place: an edit control over the label that
// Return or losing the focus accepts and Escape cancels; the parent may
// refuse the start and decides whether the new text is kept.
#include "tree_view.h"

namespace platform::user::common::tree {
namespace {

constexpr int kEditId = 1;

LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND tree = GetParent(edit);
  TreeState* s = tree ? StateOf(tree) : nullptr;
  if (!s || !s->edit_proc) return DefWindowProcA(edit, message, wParam, lParam);
  WNDPROC previous = s->edit_proc;
  switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        EndEdit(*s, wParam == VK_ESCAPE);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == '\r' || wParam == 27) return 0;
      break;
    case WM_KILLFOCUS:
      CallWindowProcA(previous, edit, message, wParam, lParam);
      EndEdit(*s, false);
      return 0;
  }
  return CallWindowProcA(previous, edit, message, wParam, lParam);
}

}  // namespace

HWND BeginEdit(TreeState& s, Node* node) {
  if (s.edit) EndEdit(s, false);
  if (!node || !NodeOf(s, HandleOf(node))) return 0;
  NMTVDISPINFOA nm{};
  FillItem(s, node, nm.item, false);
  std::string text = TextOf(s, node);
  nm.item.mask |= TVIF_TEXT;
  nm.item.pszText = text.data();
  if (SendNotify(s.hwnd, nm.hdr, TVN_BEGINLABELEDITA)) return 0;
  EnsureVisible(s, node);
  int row = RowOf(s, node);
  if (row < 0) return 0;
  RECT label = LabelRect(s, node, row);
  RECT client{};
  GetClientRect(s.hwnd, &client);
  int width = std::max<int>(label.right - label.left + 40, 60);
  HWND edit = CreateWindowExA(0, "Edit", text.c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, label.left, label.top,
                              std::min<int>(width, client.right - label.left), label.bottom - label.top, s.hwnd,
                              static_cast<HMENU>(kEditId), 0, nullptr);
  if (!edit) return 0;
  SendMessageA(edit, WM_SETFONT, static_cast<WPARAM>(ControlFont(s.font)), FALSE);
  s.edit = edit;
  s.editing = node;
  s.edit_proc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc)));
  SendMessageA(edit, EM_SETSEL, 0, -1);
  ShowWindow(edit, SW_SHOW);
  SetFocus(edit);
  return edit;
}

bool EndEdit(TreeState& s, bool cancel) {
  if (!s.edit) return false;
  HWND edit = std::exchange(s.edit, 0);
  Node* node = std::exchange(s.editing, nullptr);
  std::string text(static_cast<size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(edit, text.data(), static_cast<int>(text.size()))));
  SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s.edit_proc));
  s.edit_proc = nullptr;
  bool kept = false;
  if (node && NodeOf(s, HandleOf(node))) {
    NMTVDISPINFOA nm{};
    FillItem(s, node, nm.item, false);
    nm.item.mask |= TVIF_TEXT;
    nm.item.pszText = cancel ? nullptr : text.data();
    nm.item.cchTextMax = static_cast<int>(text.size());
    LRESULT accept = SendNotify(s.hwnd, nm.hdr, TVN_ENDLABELEDITA);
    if (!cancel && accept && NodeOf(s, HandleOf(node))) {
      node->text = text;
      node->text_callback = false;
      kept = true;
    }
  }
  if (GetFocus() == edit) SetFocus(s.hwnd);
  DestroyWindow(edit);
  Changed(s);
  return kept;
}

}  // namespace platform::user::common::tree
