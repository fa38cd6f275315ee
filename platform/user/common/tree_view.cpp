// The tree view control's window procedure: the TVM_ messages, focus,
// painting, scrolling and the class registration.
#include "tree_view.h"

#include "user/system_classes.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace platform::user::common::tree {
namespace {

constexpr int kMinIndent = 9;

StateStore<TreeState>& States() {
  thread_local StateStore<TreeState> store;
  return store;
}

// TVM_GETNEXTITEM.
Node* NextItem(TreeState& s, UINT code, Node* node) {
  switch (code) {
    case TVGN_ROOT: return s.root.first;
    case TVGN_CARET: return s.caret;
    case TVGN_DROPHILITE: return s.drop;
    case TVGN_FIRSTVISIBLE: {
      std::vector<Node*> rows = Rows(s);
      return static_cast<size_t>(s.top) < rows.size() ? rows[static_cast<size_t>(s.top)] : nullptr;
    }
    case TVGN_LASTVISIBLE: return LastVisible(s);
  }
  if (!node) return code == TVGN_CHILD ? s.root.first : nullptr;
  switch (code) {
    case TVGN_NEXT: return node->next;
    case TVGN_PREVIOUS: return node->prev;
    case TVGN_PARENT: return node->parent == &s.root ? nullptr : node->parent;
    case TVGN_CHILD: return node->first;
    case TVGN_NEXTVISIBLE: return RowOf(s, node) < 0 ? nullptr : NextVisible(node);
    case TVGN_PREVIOUSVISIBLE: return RowOf(s, node) < 0 ? nullptr : PrevVisible(s, node);
  }
  return nullptr;
}

LRESULT SelectItem(TreeState& s, UINT code, Node* node) {
  switch (code) {
    case TVGN_CARET: return Select(s, node, TVC_UNKNOWN);
    case TVGN_DROPHILITE:
      if (s.drop) s.drop->state &= ~TVIS_DROPHILITED;
      s.drop = node;
      if (node) node->state |= TVIS_DROPHILITED;
      Changed(s);
      return TRUE;
    case TVGN_FIRSTVISIBLE: {
      if (!node) return FALSE;
      EnsureVisible(s, node);
      int row = RowOf(s, node);
      if (row < 0) return FALSE;
      s.top = row;
      Changed(s);
      return TRUE;
    }
  }
  return FALSE;
}

LRESULT GetItemRect(TreeState& s, bool text_only, RECT* rect) {
  if (!rect) return FALSE;
  HTREEITEM item = nullptr;
  std::memcpy(&item, rect, sizeof item);
  Node* node = NodeOf(s, item);
  if (!node) return FALSE;
  int row = RowOf(s, node);
  if (row < 0) return FALSE;
  if (text_only) {
    *rect = LabelRect(s, node, row);
  } else {
    RECT client{};
    GetClientRect(s.hwnd, &client);
    int height = ItemHeight(s);
    *rect = RECT{0, (row - s.top) * height, client.right, (row - s.top + 1) * height};
  }
  return TRUE;
}

std::optional<LRESULT> Message(TreeState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  auto item = [&] { return reinterpret_cast<HTREEITEM>(lParam); };
  switch (message) {
    case TVM_INSERTITEMA: {
      auto* insert = reinterpret_cast<const TVINSERTSTRUCTA*>(lParam);
      return insert ? reinterpret_cast<LRESULT>(HandleOf(Insert(s, *insert))) : 0;
    }
    case TVM_DELETEITEM: {
      if (!lParam || item() == TVI_ROOT) {
        Delete(s, &s.root);
        return TRUE;
      }
      Node* node = NodeOf(s, item());
      if (!node) return FALSE;
      Delete(s, node);
      return TRUE;
    }
    case TVM_EXPAND: {
      Node* node = NodeOf(s, item());
      return node ? Expand(s, node, static_cast<UINT>(wParam), false) : FALSE;
    }
    case TVM_GETITEMRECT: return GetItemRect(s, wParam != 0, reinterpret_cast<RECT*>(lParam));
    case TVM_GETCOUNT: return static_cast<LRESULT>(s.nodes.size());
    case TVM_GETINDENT: return s.indent;
    case TVM_SETINDENT:
      s.indent = std::max(kMinIndent, static_cast<int>(wParam));
      Changed(s);
      return TRUE;
    case TVM_GETIMAGELIST: return wParam == TVSIL_STATE ? s.state_images : wParam == TVSIL_NORMAL ? s.normal : 0;
    case TVM_SETIMAGELIST: {
      if (wParam != TVSIL_NORMAL && wParam != TVSIL_STATE) return 0;
      HIMAGELIST& slot = wParam == TVSIL_STATE ? s.state_images : s.normal;
      HIMAGELIST old = slot;
      slot = static_cast<HIMAGELIST>(lParam);
      if (!s.fixed_height) s.item_height = 0;
      Changed(s);
      return old;
    }
    case TVM_GETNEXTITEM: {
      Node* node = NodeOf(s, item());
      if (lParam && item() != TVI_ROOT && !node && wParam != TVGN_ROOT && wParam != TVGN_CARET &&
          wParam != TVGN_DROPHILITE && wParam != TVGN_FIRSTVISIBLE && wParam != TVGN_LASTVISIBLE)
        return 0;
      return reinterpret_cast<LRESULT>(HandleOf(NextItem(s, static_cast<UINT>(wParam), node)));
    }
    case TVM_SELECTITEM: {
      Node* node = NodeOf(s, item());
      if (lParam && !node) return FALSE;
      return SelectItem(s, static_cast<UINT>(wParam), node);
    }
    case TVM_GETITEMA: {
      auto* out = reinterpret_cast<TVITEMA*>(lParam);
      Node* node = out ? NodeOf(s, out->hItem) : nullptr;
      if (!node) return FALSE;
      FillItem(s, node, *out, true);
      return TRUE;
    }
    case TVM_SETITEMA: {
      auto* in = reinterpret_cast<const TVITEMA*>(lParam);
      return in ? SetItem(s, *in) : FALSE;
    }
    case TVM_GETVISIBLECOUNT: return VisibleCount(s);
    case TVM_HITTEST: {
      auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
      return info ? reinterpret_cast<LRESULT>(HitTest(s, *info)) : 0;
    }
    case TVM_SORTCHILDREN: {
      Node* parent = !lParam || item() == TVI_ROOT ? &s.root : NodeOf(s, item());
      if (!parent) return FALSE;
      SortChildren(s, parent, wParam != 0, nullptr);
      return TRUE;
    }
    case TVM_SORTCHILDRENCB: {
      auto* sort = reinterpret_cast<const TVSORTCB*>(lParam);
      if (!sort || !sort->lpfnCompare) return FALSE;
      Node* parent = !sort->hParent || sort->hParent == TVI_ROOT ? &s.root : NodeOf(s, sort->hParent);
      if (!parent) return FALSE;
      SortChildren(s, parent, wParam != 0, sort);
      return TRUE;
    }
    case TVM_ENSUREVISIBLE: {
      Node* node = NodeOf(s, item());
      if (!node) return FALSE;
      EnsureVisible(s, node);
      return TRUE;
    }
    case TVM_GETITEMHEIGHT: return ItemHeight(s);
    case TVM_SETITEMHEIGHT: {
      int old = ItemHeight(s);
      int height = static_cast<int>(static_cast<SHORT>(LOWORD(wParam)));
      s.fixed_height = height > 0;
      s.item_height = height > 0 ? height : 0;
      Changed(s);
      return old;
    }
    case TVM_SETBKCOLOR:
    case TVM_SETTEXTCOLOR: {
      COLORREF& slot = message == TVM_SETBKCOLOR ? s.bk : s.text;
      COLORREF old = slot;
      slot = static_cast<COLORREF>(lParam);
      Changed(s);
      return static_cast<LRESULT>(static_cast<LONG>(old));
    }
    case TVM_GETBKCOLOR: return static_cast<LRESULT>(static_cast<LONG>(s.bk));
    case TVM_GETTEXTCOLOR: return static_cast<LRESULT>(static_cast<LONG>(s.text));
    case TVM_EDITLABELA: return BeginEdit(s, NodeOf(s, item()));
    case TVM_GETEDITCONTROL: return s.edit;
    case TVM_ENDEDITLABELNOW: return EndEdit(s, wParam != 0);
  }
  return std::nullopt;
}

LRESULT CALLBACK TreeViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TreeState* s = States().find(hwnd);
  if (message == WM_NCCREATE) {
    s = &States().create(hwnd);
    s->hwnd = hwnd;
  }
  if (!s) return DefWindowProcA(hwnd, message, wParam, lParam);
  if (message >= TV_FIRST && message < TV_FIRST + 0x100)
    if (std::optional<LRESULT> answer = Message(*s, message, wParam, lParam)) return *answer;
  auto point = [&] { return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))}; };
  switch (message) {
    case WM_DESTROY:
      EndEdit(*s, true);
      Delete(*s, &s->root);
      break;
    case WM_NCDESTROY:
      States().erase(hwnd);
      break;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
      s->font = static_cast<HFONT>(wParam);
      if (!s->fixed_height) s->item_height = 0;
      if (LOWORD(lParam)) Changed(*s);
      return 0;
    case WM_GETFONT: return s->font;
    case WM_SETREDRAW:
      s->redraw = wParam != 0;
      if (s->redraw) Changed(*s);
      return 0;
    case WM_SIZE:
    case WM_STYLECHANGED:
    case WM_ENABLE:
      Changed(*s);
      break;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PaintScope paint(hwnd, wParam);
      Paint(*s, paint.get());
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      s->focused = message == WM_SETFOCUS;
      NMHDR header{};
      SendNotify(hwnd, header, s->focused ? NM_SETFOCUS : NM_KILLFOCUS);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_KEYDOWN: return OnKeyDown(*s, wParam, lParam);
    case WM_CHAR:
      OnChar(*s, static_cast<char>(wParam));
      return 0;
    case WM_TIMER:
      if (wParam != kEditTimer) break;
      KillTimer(hwnd, kEditTimer);
      if (s->caret && (StyleOf(hwnd) & TVS_EDITLABELS)) BeginEdit(*s, s->caret);
      return 0;
    case WM_LBUTTONDBLCLK:
      KillTimer(hwnd, kEditTimer);
      [[fallthrough]];
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      OnButtonDown(*s, point(), message == WM_RBUTTONDOWN, message == WM_LBUTTONDBLCLK);
      return 0;
    case WM_LBUTTONUP:
      s->pressed = nullptr;
      return 0;
    // The press already asked for the context menu.
    case WM_RBUTTONUP:
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(*s, point(), wParam);
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      OnScroll(*s, message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      OnScroll(*s, SB_VERT, static_cast<SHORT>(HIWORD(wParam)) > 0 ? SB_LINEUP : SB_LINEDOWN);
      return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

const SystemClassRegistrar registrar(ControlClass(WC_TREEVIEWA, CS_DBLCLKS, TreeViewProc));

}  // namespace

TreeState* StateOf(HWND hwnd) { return States().find(hwnd); }

}  // namespace platform::user::common::tree
