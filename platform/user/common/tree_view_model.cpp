// The tree view's items: insertion, deletion, sorting, item records and the
// expand and select steps with the notifications the parent may refuse.
#include "tree_view.h"

#include <platform/core.h>

#include <algorithm>
#include <cstring>

namespace platform::user::common::tree {
namespace {

// The size of the buffer offered to the parent, terminator included, so callback text is cut at
// 259 characters. Text set directly on an item has no such limit.
constexpr size_t kMaxText = 260;

// Puts `node` behind `after`, or first when `after` is null. `after` must already be a child of
// `parent`. The depth is taken from the parent, so the parent has to be linked before its
// children.
void Link(Node* parent, Node* after, Node* node) {
  node->parent = parent;
  node->depth = parent->depth + 1;
  node->prev = after;
  node->next = after ? after->next : parent->first;
  if (node->next)
    node->next->prev = node;
  else
    parent->last = node;
  if (after)
    after->next = node;
  else
    parent->first = node;
}

// Closes the gap among the siblings and moves the parent's ends if needed. The node's own parent
// pointer and children are left as they were.
void Unlink(Node* node) {
  Node* parent = node->parent;
  if (node->prev)
    node->prev->next = node->next;
  else
    parent->first = node->next;
  if (node->next)
    node->next->prev = node->prev;
  else
    parent->last = node->prev;
  node->prev = node->next = nullptr;
}

// A node counts as its own ancestor. Delete relies on that for the selected item itself; the
// callers that mean strict descendants compare the two nodes first.
bool IsAncestor(const Node* ancestor, const Node* node) {
  for (const Node* n = node; n; n = n->parent)
    if (n == ancestor) return true;
  return false;
}

// Items are filled without resolving callbacks, so announcing a change doesn't trigger further
// questions to the parent. `ptDrag` carries the cursor position in client coordinates, and
// `answer` is wanted only where the parent may refuse.
void Notify(TreeState& s, UINT code, UINT action, Node* old_node, Node* new_node, LRESULT* answer = nullptr) {
  NMTREEVIEWA nm{};
  nm.action = action;
  if (old_node) FillItem(s, old_node, nm.itemOld, false);
  if (new_node) FillItem(s, new_node, nm.itemNew, false);
  GetCursorPos(&nm.ptDrag);
  ScreenToClient(s.hwnd, &nm.ptDrag);
  LRESULT result = SendNotify(s.hwnd, nm.hdr, code);
  if (answer) *answer = result;
}

// Asks the parent for the callback fields in `mask`; keeps them when it says so.
void DispInfo(TreeState& s, Node* node, UINT mask, TVITEMA& out, char* text) {
  NMTVDISPINFOA nm{};
  nm.item.mask = mask;
  nm.item.hItem = HandleOf(node);
  nm.item.state = node->state;
  nm.item.lParam = node->param;
  nm.item.pszText = text;
  nm.item.cchTextMax = static_cast<int>(kMaxText);
  nm.item.iImage = node->image;
  nm.item.iSelectedImage = node->selected_image;
  nm.item.cChildren = node->children;
  text[0] = 0;
  SendNotify(s.hwnd, nm.hdr, TVN_GETDISPINFOA);
  out = nm.item;
  // TVIF_DI_SETITEM makes the answer permanent: the fields that were asked for replace the
  // callback markers, and the parent isn't asked for them again.
  if (!(out.mask & TVIF_DI_SETITEM)) return;
  if ((mask & TVIF_TEXT) && out.pszText && out.pszText != LPSTR_TEXTCALLBACKA) {
    node->text = std::string(out.pszText, strnlen(out.pszText, kMaxText - 1));
    node->text_callback = false;
  }
  if (mask & TVIF_IMAGE) node->image = out.iImage;
  if (mask & TVIF_SELECTEDIMAGE) node->selected_image = out.iSelectedImage;
  if (mask & TVIF_CHILDREN) node->children = out.cChildren;
}

void SetFields(Node* node, const TVITEMA& item) {
  if (item.mask & TVIF_TEXT) {
    // Must be tested before the pointer is read, since the callback value is a marker and not an
    // address of text.
    node->text_callback = item.pszText == LPSTR_TEXTCALLBACKA;
    node->text = node->text_callback || !item.pszText ? std::string() : std::string(item.pszText);
  }
  if (item.mask & TVIF_IMAGE) node->image = item.iImage;
  if (item.mask & TVIF_SELECTEDIMAGE) node->selected_image = item.iSelectedImage;
  if (item.mask & TVIF_CHILDREN) node->children = item.cChildren;
  if (item.mask & TVIF_PARAM) node->param = item.lParam;
  if (item.mask & TVIF_STATE) {
    // The selection and the drop target are the control's to set.
    UINT mask = item.stateMask & ~(TVIS_SELECTED | TVIS_DROPHILITED);
    // Changes just the bits named in the mask. A request for bold and selected, for example, sets
    // bold and leaves the selection bit alone.
    node->state = (node->state & ~mask) | (item.state & mask);
  }
}

// Removes the deepest items first, so each one is still linked to its parent when its deletion is
// announced. The notification comes before the node goes away, because the parent needs its lParam
// to free what belongs to it. Caret, drop target and pressed item are cleared so that none points
// to a destroyed node. Erasing the map entry destroys the node.
void DropSubtree(TreeState& s, Node* node) {
  while (node->first) DropSubtree(s, node->first);
  Notify(s, TVN_DELETEITEMA, 0, node, nullptr);
  if (s.caret == node) s.caret = nullptr;
  if (s.drop == node) s.drop = nullptr;
  if (s.pressed == node) s.pressed = nullptr;
  Unlink(node);
  s.nodes.erase(node->id);
}

}  // namespace

// A handle is the item's id in pointer form, never an address. An id of 0 gives a null handle.
HTREEITEM HandleOf(const Node* node) {
  return node && node->id ? reinterpret_cast<HTREEITEM>(node->id) : nullptr;
}

// The handle is looked up and not dereferenced, so one that belongs to a deleted item gives null.
Node* NodeOf(TreeState& s, HTREEITEM item) {
  auto found = s.nodes.find(reinterpret_cast<ULONG_PTR>(item));
  return found == s.nodes.end() ? nullptr : found->second.get();
}

// Returns null, with the tree unchanged, for an unknown parent or for an insertion point that
// isn't a child of that parent; `owned` then frees the new node.
Node* Insert(TreeState& s, const TVINSERTSTRUCTA& insert) {
  Node* parent = &s.root;
  if (insert.hParent && insert.hParent != TVI_ROOT) {
    parent = NodeOf(s, insert.hParent);
    if (!parent) return nullptr;
  }
  auto owned = std::make_unique<Node>();
  Node* node = owned.get();
  SetFields(node, insert.item);
  node->state &= ~(TVIS_SELECTED | TVIS_DROPHILITED);

  Node* after = nullptr;
  if (insert.hInsertAfter == TVI_FIRST) {
    after = nullptr;
  } else if (insert.hInsertAfter == TVI_SORT) {
    // Before the first sibling whose text sorts after the new one.
    after = parent->last;
    // Relies on the siblings being sorted already and stops at the first greater text, so an equal
    // text goes behind the existing one: a new b among a, b, c lands between b and c. An item with
    // callback text simply goes last.
    if (!node->text_callback)
      for (Node* n = parent->first; n; n = n->next)
        if (lstrcmpiA(TextOf(s, n).c_str(), node->text.c_str()) > 0) {
          after = n->prev;
          break;
        }
  } else if (insert.hInsertAfter == TVI_LAST || !insert.hInsertAfter || insert.hInsertAfter == TVI_ROOT) {
    after = parent->last;
  } else {
    after = NodeOf(s, insert.hInsertAfter);
    if (!after || after->parent != parent) return nullptr;
  }
  node->id = s.next_id++;
  // Ownership moves to the map here. `node` stays valid because the object itself doesn't move.
  s.nodes.emplace(node->id, std::move(owned));
  Link(parent, after, node);
  Changed(s);
  return node;
}

void Delete(TreeState& s, Node* node) {
  Node* was_caret = s.caret;
  bool lose_caret = was_caret && IsAncestor(node, was_caret) && node != &s.root;
  // The item that takes the selection when the selected one goes.
  Node* heir = nullptr;
  // Chosen before anything is removed, while the links still exist: next sibling, then previous,
  // then parent. The root can't be selected, so deleting the last top-level item leaves no
  // selection.
  if (lose_caret) heir = node->next ? node->next : node->prev ? node->prev : node->parent;
  if (heir == &s.root) heir = nullptr;
  if (node == &s.root) {
    while (s.root.first) DropSubtree(s, s.root.first);
    s.top = 0;
    s.scroll_x = 0;
  } else {
    Node* parent = node->parent;
    DropSubtree(s, node);
    // Without this the item would still count as expanded, and Expand would return early, without
    // notifying the parent, once it had children again.
    if (parent != &s.root && !parent->first) parent->state &= ~TVIS_EXPANDED;
  }
  // DropSubtree has already cleared the caret, so the notifications from this call carry no old
  // item.
  if (lose_caret && heir) Select(s, heir, TVC_UNKNOWN);
  Changed(s);
}

// Returns a copy because callback text may lie in the local buffer. Unless the parent asked for
// its answer to be stored, it is asked again on each call.
std::string TextOf(TreeState& s, Node* node) {
  if (!node->text_callback) return node->text;
  char text[kMaxText];
  TVITEMA answer{};
  DispInfo(s, node, TVIF_TEXT, answer, text);
  if (!answer.pszText || answer.pszText == LPSTR_TEXTCALLBACKA) return {};
  return std::string(answer.pszText, strnlen(answer.pszText, kMaxText - 1));
}

int ImageOf(TreeState& s, Node* node, bool selected) {
  int image = selected ? node->selected_image : node->image;
  if (image != I_IMAGECALLBACK) return image;
  char text[kMaxText];
  TVITEMA answer{};
  DispInfo(s, node, selected ? TVIF_SELECTEDIMAGE : TVIF_IMAGE, answer, text);
  return selected ? answer.iSelectedImage : answer.iImage;
}

// Real children settle the question. Without them an automatic count means no, a fixed count is
// believed, and a callback is put to the parent. If the parent leaves the callback value in place,
// the answer is no.
bool HasChildren(TreeState& s, Node* node) {
  if (node->first) return true;
  if (node->children == kChildrenAuto) return false;
  if (node->children != I_CHILDRENCALLBACK) return node->children != 0;
  char text[kMaxText];
  TVITEMA answer{};
  DispInfo(s, node, TVIF_CHILDREN, answer, text);
  return answer.cChildren != 0 && answer.cChildren != I_CHILDRENCALLBACK;
}

// Without `resolve_callbacks` the incoming mask is ignored, and handle, state and lParam are
// given; notifications use this form. With it, `item.mask` selects the fields, and the caller
// provides the state mask and the text buffer.
void FillItem(TreeState& s, Node* node, TVITEMA& item, bool resolve_callbacks) {
  UINT mask = item.mask;
  item.hItem = HandleOf(node);
  if (!resolve_callbacks) {
    item.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    item.state = node->state;
    item.stateMask = 0xFFFF;
    item.lParam = node->param;
    return;
  }
  if (mask & TVIF_STATE) item.state = node->state & item.stateMask;
  if (mask & TVIF_PARAM) item.lParam = node->param;
  if (mask & TVIF_IMAGE) item.iImage = ImageOf(s, node, false);
  if (mask & TVIF_SELECTEDIMAGE) item.iSelectedImage = ImageOf(s, node, true);
  if (mask & TVIF_CHILDREN) {
    if (node->children == I_CHILDRENCALLBACK)
      item.cChildren = HasChildren(s, node) ? 1 : 0;
    else
      item.cChildren = node->children == kChildrenAuto ? (node->first ? 1 : 0) : node->children;
  }
  if ((mask & TVIF_TEXT) && item.pszText && item.pszText != LPSTR_TEXTCALLBACKA && item.cchTextMax > 0) {
    std::string text = TextOf(s, node);
    // Leaves room for the terminator: with cchTextMax 4, "Apple" becomes "App".
    size_t n = std::min(text.size(), static_cast<size_t>(item.cchTextMax) - 1);
    std::memcpy(item.pszText, text.data(), n);
    item.pszText[n] = 0;
  }
}

// Setting the expanded bit this way opens or closes the item without the expanding and expanded
// notifications that Expand sends.
bool SetItem(TreeState& s, const TVITEMA& item) {
  Node* node = NodeOf(s, item.hItem);
  if (!node) return false;
  bool was_expanded = node->state & TVIS_EXPANDED;
  SetFields(node, item);
  if (was_expanded != static_cast<bool>(node->state & TVIS_EXPANDED) && s.caret) {
    // A collapse by state hides the selection; it moves to the collapsed item.
    if (!(node->state & TVIS_EXPANDED) && s.caret != node && IsAncestor(node, s.caret)) Select(s, node, TVC_UNKNOWN);
  }
  Changed(s);
  return true;
}

// For an expansion, true means the item is open at the end, even if it was before. False means
// that it has no children, that the parent refused or that the action is unknown. Setting
// `by_user` makes sure every expansion is announced.
bool Expand(TreeState& s, Node* node, UINT code, bool by_user) {
  UINT action = code & TVE_ACTIONMASK;
  bool expanded = node->state & TVIS_EXPANDED;
  if (action == TVE_TOGGLE) action = expanded ? TVE_COLLAPSE : TVE_EXPAND;
  if (action == TVE_EXPAND) {
    if (expanded) return true;
    // An item with no children yet passes if its count or the parent's answer claims some, which
    // gives the parent the chance to add them in the notification below.
    if (!HasChildren(s, node)) return false;
    // The parent fills lazily on the first expansion; after that only the user's ask.
    bool notify = by_user || !(node->state & TVIS_EXPANDEDONCE);
    if (notify) {
      LRESULT refused = 0;
      Notify(s, TVN_ITEMEXPANDINGA, TVE_EXPAND, nullptr, node, &refused);
      if (refused || !NodeOf(s, HandleOf(node))) return false;
    }
    node->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    if (notify) Notify(s, TVN_ITEMEXPANDEDA, TVE_EXPAND, nullptr, node);
    // `by_user` also keeps expansions made by EnsureVisible from closing other branches. The calls
    // below collapse, so they don't come back to this loop.
    if ((GetWindowLongA(s.hwnd, GWL_STYLE) & TVS_SINGLEEXPAND) && by_user)
      for (Node* sibling = node->parent->first; sibling; sibling = sibling->next)
        if (sibling != node && (sibling->state & TVIS_EXPANDED)) Expand(s, sibling, TVE_COLLAPSE, true);
    Changed(s);
    return true;
  }
  if (action != TVE_COLLAPSE) return false;
  // A reset goes on even for a closed item, since its children still have to be deleted; it then
  // sends no expanding or expanded notifications.
  if (!expanded && !(code & TVE_COLLAPSERESET)) return node->first != nullptr;
  bool notify = expanded;
  if (notify) {
    LRESULT refused = 0;
    Notify(s, TVN_ITEMEXPANDINGA, TVE_COLLAPSE, nullptr, node, &refused);
    if (refused || !NodeOf(s, HandleOf(node))) return false;
  }
  node->state &= ~TVIS_EXPANDED;
  if (s.caret && s.caret != node && IsAncestor(node, s.caret)) Select(s, node, by_user ? TVC_BYKEYBOARD : TVC_UNKNOWN);
  if (code & TVE_COLLAPSERESET) {
    while (node->first) Delete(s, node->first);
    // Makes the next expansion count as the first, so the parent is notified and can fill the item
    // again.
    node->state &= ~TVIS_EXPANDEDONCE;
  }
  if (notify) Notify(s, TVN_ITEMEXPANDEDA, TVE_COLLAPSE, nullptr, node);
  Changed(s);
  return true;
}

bool Select(TreeState& s, Node* node, UINT action) {
  // Selecting the current item again just scrolls it into view and sends no notifications.
  if (node == s.caret) {
    if (node) EnsureVisible(s, node);
    return true;
  }
  LRESULT refused = 0;
  Notify(s, TVN_SELCHANGINGA, action, s.caret, node, &refused);
  if (refused) return false;
  if (node && !NodeOf(s, HandleOf(node))) return false;  // the parent deleted it meanwhile
  // Read after the question to the parent, whose handler may itself have changed the selection or
  // deleted the old item.
  Node* old = s.caret;
  if (old) old->state &= ~TVIS_SELECTED;
  s.caret = node;
  if (node) {
    // The caret pointer and the selected bit change together, before the changed notification, so
    // a parent that queries the tree from its handler sees the new selection.
    node->state |= TVIS_SELECTED;
    EnsureVisible(s, node);
  }
  Notify(s, TVN_SELCHANGEDA, action, old, node);
  Changed(s);
  return true;
}

void SortChildren(TreeState& s, Node* parent, bool recurse, const TVSORTCB* callback) {
  std::vector<Node*> children;
  for (Node* n = parent->first; n; n = n->next) children.push_back(n);
  if (callback) {
    std::stable_sort(children.begin(), children.end(), [&](Node* a, Node* b) {
      return callback->lpfnCompare(a->param, b->param, callback->lParam) < 0;
    });
  } else {
    std::vector<std::pair<std::string, Node*>> keyed;
    // Fetches each text once before sorting, so the parent isn't asked for callback text at every
    // comparison.
    for (Node* n : children) keyed.emplace_back(TextOf(s, n), n);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return lstrcmpiA(a.first.c_str(), b.first.c_str()) < 0; });
    for (size_t i = 0; i < keyed.size(); ++i) children[i] = keyed[i].second;
  }
  // The list is emptied first because Link joins each node to the current ends. Appending in
  // sorted order then rebuilds both directions.
  parent->first = parent->last = nullptr;
  for (Node* n : children) Link(parent, parent->last, n);
  if (recurse)
    for (Node* n : children) SortChildren(s, n, true, callback);
  Changed(s);
}

}  // namespace platform::user::common::tree
