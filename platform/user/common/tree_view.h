// The tree view's state: items linked into their parents' child chains and
// owned by an id table (so stale handles are refused), the selection, the
// scroll position and the look.
#pragma once

#include "notify.h"

#include <platform/user/treeview.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::user::common::tree {

using controls::ControlFont;

// cChildren as given, or counted from the real children.
inline constexpr int kChildrenAuto = -2;
// The pause before a second click on the selected label starts editing.
inline constexpr UINT_PTR kEditTimer = 1;

struct Node {
  ULONG_PTR id = 0;
  Node* parent = nullptr;  // the hidden root for top-level items
  Node* first = nullptr;
  Node* last = nullptr;
  Node* next = nullptr;
  Node* prev = nullptr;
  int depth = -1;  // top-level items are 0
  std::string text;
  bool text_callback = false;
  UINT state = 0;
  int image = 0;
  int selected_image = 0;
  int children = kChildrenAuto;
  LPARAM param = 0;
};

struct TreeState {
  HWND hwnd = 0;
  Node root;
  std::unordered_map<ULONG_PTR, std::unique_ptr<Node>> nodes;
  ULONG_PTR next_id = 1;
  Node* caret = nullptr;
  Node* drop = nullptr;
  int top = 0;         // index of the first visible row
  int scroll_x = 0;    // pixels scrolled to the left
  int indent = 19;
  int item_height = 0;  // 0 until the font is measured
  bool fixed_height = false;
  HIMAGELIST normal = 0;
  HIMAGELIST state_images = 0;
  COLORREF bk = CLR_NONE;
  COLORREF text = CLR_NONE;
  HFONT font = 0;
  bool focused = false;
  bool redraw = true;
  bool updating_scroll = false;
  std::string search;
  DWORD search_at = 0;
  // Mouse drag detection.
  Node* pressed = nullptr;
  POINT pressed_at{};
  bool drag_sent = false;
  // Label editing.
  HWND edit = 0;
  Node* editing = nullptr;
  WNDPROC edit_proc = nullptr;
};

TreeState* StateOf(HWND hwnd);

// Handles.
HTREEITEM HandleOf(const Node* node);
Node* NodeOf(TreeState& s, HTREEITEM item);  // null for TVI_ROOT and unknown handles

// The model.
Node* Insert(TreeState& s, const TVINSERTSTRUCTA& insert);
void Delete(TreeState& s, Node* node);  // the root deletes every item
void SortChildren(TreeState& s, Node* parent, bool recurse, const TVSORTCB* callback);
std::string TextOf(TreeState& s, Node* node);
int ImageOf(TreeState& s, Node* node, bool selected);
bool HasChildren(TreeState& s, Node* node);
bool Expand(TreeState& s, Node* node, UINT code, bool by_user);
bool Select(TreeState& s, Node* node, UINT action);
void FillItem(TreeState& s, Node* node, TVITEMA& item, bool resolve_callbacks);
bool SetItem(TreeState& s, const TVITEMA& item);

// Rows: items whose ancestors are all expanded, in display order.
std::vector<Node*> Rows(TreeState& s);
int RowOf(TreeState& s, const Node* node);  // -1 when hidden
Node* NextVisible(const Node* node);
Node* PrevVisible(TreeState& s, const Node* node);
Node* LastVisible(TreeState& s);

// Layout and painting.
int ItemHeight(TreeState& s);
int VisibleCount(TreeState& s);
int LevelOffset(TreeState& s, const Node* node);  // x of the item's level before scrolling
RECT LabelRect(TreeState& s, Node* node, int row);
HTREEITEM HitTest(TreeState& s, TVHITTESTINFO& info);
void EnsureVisible(TreeState& s, Node* node);
void UpdateScrollBars(TreeState& s);
void Changed(TreeState& s);  // relayout and repaint
void Paint(TreeState& s, HDC hdc);

// Label editing: the edit control, or 0 when the parent refused; EndEdit
// says whether the new text was kept.
HWND BeginEdit(TreeState& s, Node* node);
bool EndEdit(TreeState& s, bool cancel);

// Input.
LRESULT OnKeyDown(TreeState& s, WPARAM key, LPARAM lParam);
void OnChar(TreeState& s, char ch);
void OnButtonDown(TreeState& s, POINT at, bool right, bool double_click);
void OnMouseMove(TreeState& s, POINT at, WPARAM keys);
void OnScroll(TreeState& s, int bar, WORD code);

}  // namespace platform::user::common::tree
