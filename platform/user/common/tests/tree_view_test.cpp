// The tree view: insertion order, the item walk, expansion and selection
// with their vetoes, callbacks for text and children, keyboard and mouse,
// hit tests and deletion.
#include "common_fixture.h"

#include <platform/user/treeview.h>

#include <cstring>
#include <string>

namespace commontest {
namespace {

class TreeViewTest : public CommonTest {
 protected:
  HWND Tree(DWORD style = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT) {
    tree_ = Make(WC_TREEVIEWA, style, 0, 0, 200, 160);
    return tree_;
  }
  HTREEITEM Add(const char* text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST, LPARAM param = 0) {
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<LPSTR>(text);
    insert.item.lParam = param;
    return TreeView_InsertItem(tree_, &insert);
  }
  std::string TextOf(HTREEITEM item) {
    char text[64] = {};
    TVITEMA record{};
    record.mask = TVIF_TEXT;
    record.hItem = item;
    record.pszText = text;
    record.cchTextMax = sizeof text;
    return TreeView_GetItem(tree_, &record) ? text : "<bad>";
  }
  // The texts of a parent's children, joined by spaces.
  std::string Children(HTREEITEM parent) {
    std::string out;
    for (HTREEITEM item = TreeView_GetNextItem(tree_, parent, TVGN_CHILD); item;
         item = TreeView_GetNextSibling(tree_, item))
      out += (out.empty() ? "" : " ") + TextOf(item);
    return out;
  }
  std::string Visible() {
    std::string out;
    for (HTREEITEM item = TreeView_GetRoot(tree_); item; item = TreeView_GetNextVisible(tree_, item))
      out += (out.empty() ? "" : " ") + TextOf(item);
    return out;
  }
  HTREEITEM Selected() { return TreeView_GetSelection(tree_); }
  // A small tree: A (A1, A2 (A2a)), B, C (C1).
  void Sample() {
    a_ = Add("A");
    a1_ = Add("A1", a_);
    a2_ = Add("A2", a_);
    a2a_ = Add("A2a", a2_);
    b_ = Add("B");
    c_ = Add("C");
    c1_ = Add("C1", c_);
    Clear();
  }
  UINT State(HTREEITEM item, UINT mask) {
    TVITEMA record{};
    record.mask = TVIF_STATE;
    record.hItem = item;
    record.stateMask = mask;
    TreeView_GetItem(tree_, &record);
    return record.state;
  }
  RECT ItemRect(HTREEITEM item, bool text_only = true) {
    RECT rect{};
    EXPECT_TRUE(TreeView_GetItemRect(tree_, item, &rect, text_only));
    return rect;
  }

  HWND tree_ = 0;
  HTREEITEM a_{}, a1_{}, a2_{}, a2a_{}, b_{}, c_{}, c1_{};
};

TEST_F(TreeViewTest, InsertionPlacesItems) {
  Tree();
  HTREEITEM m = Add("m");
  Add("z");
  Add("a", TVI_ROOT, TVI_FIRST);
  Add("k", TVI_ROOT, m);
  Add("B", TVI_ROOT, TVI_SORT);  // before "m", without regard to case
  EXPECT_EQ(Children(TVI_ROOT), "a B m k z");
  Add("n", TVI_ROOT, TVI_SORT);
  EXPECT_EQ(Children(TVI_ROOT), "a B m k n z");
  EXPECT_EQ(TreeView_GetCount(tree_), 6u);
  // An anchor that is not a sibling, and a stale parent, are refused.
  HTREEITEM child = Add("c", m);
  EXPECT_EQ(Add("x", TVI_ROOT, child), nullptr);
  EXPECT_EQ(Add("x", reinterpret_cast<HTREEITEM>(9999)), nullptr);
  EXPECT_EQ(TreeView_GetCount(tree_), 7u);
}

TEST_F(TreeViewTest, GetNextItemWalksTheTree) {
  Tree();
  Sample();
  struct Case {
    UINT code;
    HTREEITEM from;
    HTREEITEM expected;
  } cases[] = {
      {TVGN_ROOT, nullptr, a_},       {TVGN_NEXT, a_, b_},        {TVGN_NEXT, c_, nullptr},
      {TVGN_PREVIOUS, b_, a_},        {TVGN_PREVIOUS, a_, nullptr}, {TVGN_PARENT, a2a_, a2_},
      {TVGN_PARENT, a_, nullptr},     {TVGN_CHILD, a_, a1_},      {TVGN_CHILD, b_, nullptr},
      {TVGN_CHILD, nullptr, a_},      {TVGN_FIRSTVISIBLE, nullptr, a_}, {TVGN_NEXTVISIBLE, a_, b_},
      {TVGN_PREVIOUSVISIBLE, b_, a_}, {TVGN_NEXTVISIBLE, a1_, nullptr}, {TVGN_LASTVISIBLE, nullptr, c_},
      {TVGN_CARET, nullptr, nullptr}, {TVGN_DROPHILITE, nullptr, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TreeView_GetNextItem(tree_, c.from, c.code), c.expected) << "code " << c.code;
  TreeView_Expand(tree_, a_, TVE_EXPAND);
  TreeView_Expand(tree_, a2_, TVE_EXPAND);
  EXPECT_EQ(Visible(), "A A1 A2 A2a B C");
  EXPECT_EQ(TreeView_GetNextItem(tree_, a2a_, TVGN_NEXTVISIBLE), b_);
  EXPECT_EQ(TreeView_GetNextItem(tree_, b_, TVGN_PREVIOUSVISIBLE), a2a_);
  TreeView_Expand(tree_, c_, TVE_EXPAND);
  EXPECT_EQ(TreeView_GetLastVisible(tree_), c1_);
  EXPECT_EQ(TreeView_GetNextItem(tree_, reinterpret_cast<HTREEITEM>(4242), TVGN_NEXT), nullptr);
}

TEST_F(TreeViewTest, ExpandNotifiesAndMayBeRefused) {
  Tree();
  Sample();
  Answer(TVN_ITEMEXPANDINGA, 1);
  EXPECT_FALSE(TreeView_Expand(tree_, a_, TVE_EXPAND));
  EXPECT_EQ(Visible(), "A B C");
  EXPECT_EQ(Notes(), (std::vector<UINT>{TVN_ITEMEXPANDINGA}));
  Answer(TVN_ITEMEXPANDINGA, 0);
  Clear();
  std::vector<UINT> actions;
  inspect_ = [&](const NMHDR* header) {
    if (header->code == TVN_ITEMEXPANDINGA || header->code == TVN_ITEMEXPANDEDA)
      actions.push_back(reinterpret_cast<const NMTREEVIEWA*>(header)->action);
  };
  EXPECT_TRUE(TreeView_Expand(tree_, a_, TVE_TOGGLE));
  EXPECT_EQ(Notes(), (std::vector<UINT>{TVN_ITEMEXPANDINGA, TVN_ITEMEXPANDEDA}));
  EXPECT_EQ(actions, (std::vector<UINT>{TVE_EXPAND, TVE_EXPAND}));
  EXPECT_EQ(State(a_, TVIS_EXPANDED | TVIS_EXPANDEDONCE), UINT{TVIS_EXPANDED | TVIS_EXPANDEDONCE});
  EXPECT_TRUE(TreeView_Expand(tree_, a_, TVE_TOGGLE));
  EXPECT_EQ(Visible(), "A B C");
  EXPECT_FALSE(TreeView_Expand(tree_, b_, TVE_EXPAND));  // nothing to show
}

TEST_F(TreeViewTest, CollapseResetDropsTheChildren) {
  Tree();
  Sample();
  TreeView_Expand(tree_, a_, TVE_EXPAND);
  TreeView_SelectItem(tree_, a2a_);
  Clear();
  EXPECT_TRUE(TreeView_Expand(tree_, a_, TVE_COLLAPSE | TVE_COLLAPSERESET));
  EXPECT_EQ(TreeView_GetChild(tree_, a_), nullptr);
  EXPECT_EQ(Selected(), a_);  // the selection left the hidden item first
  EXPECT_EQ(TreeView_GetCount(tree_), 4u);
  EXPECT_EQ(TextOf(a2a_), "<bad>");
}

TEST_F(TreeViewTest, SelectionNotifiesAndMayBeRefused) {
  Tree();
  Sample();
  std::vector<std::pair<HTREEITEM, HTREEITEM>> changes;
  inspect_ = [&](const NMHDR* header) {
    if (header->code != TVN_SELCHANGINGA) return;
    const auto* nm = reinterpret_cast<const NMTREEVIEWA*>(header);
    changes.emplace_back(nm->itemOld.hItem, nm->itemNew.hItem);
  };
  EXPECT_TRUE(TreeView_SelectItem(tree_, b_));
  EXPECT_EQ(Notes(), (std::vector<UINT>{TVN_SELCHANGINGA, TVN_SELCHANGEDA}));
  Answer(TVN_SELCHANGINGA, 1);
  EXPECT_FALSE(TreeView_SelectItem(tree_, c_));
  EXPECT_EQ(Selected(), b_);
  EXPECT_EQ(changes, (std::vector<std::pair<HTREEITEM, HTREEITEM>>{{nullptr, b_}, {b_, c_}}));
  Answer(TVN_SELCHANGINGA, 0);
  // Selecting a hidden item opens its parents.
  EXPECT_TRUE(TreeView_SelectItem(tree_, a2a_));
  EXPECT_EQ(Visible(), "A A1 A2 A2a B C");
  EXPECT_EQ(State(b_, TVIS_SELECTED), 0u);
  EXPECT_EQ(State(a2a_, TVIS_SELECTED), UINT{TVIS_SELECTED});
}

TEST_F(TreeViewTest, CallbacksAskTheParent) {
  Tree();
  inspect_ = [](const NMHDR* header) {
    if (header->code != TVN_GETDISPINFOA) return;
    auto* nm = const_cast<NMTVDISPINFOA*>(reinterpret_cast<const NMTVDISPINFOA*>(header));
    if (nm->item.mask & TVIF_TEXT) std::snprintf(nm->item.pszText, nm->item.cchTextMax, "item %d", int(nm->item.lParam));
    if (nm->item.mask & TVIF_CHILDREN) nm->item.cChildren = nm->item.lParam == 1 ? 1 : 0;
  };
  for (int i = 1; i <= 2; ++i) {
    TVINSERTSTRUCTA insert{TVI_ROOT, TVI_LAST, {}};
    insert.item.mask = TVIF_TEXT | TVIF_CHILDREN | TVIF_PARAM;
    insert.item.pszText = LPSTR_TEXTCALLBACKA;
    insert.item.cChildren = I_CHILDRENCALLBACK;
    insert.item.lParam = i;
    TreeView_InsertItem(tree_, &insert);
  }
  HTREEITEM first = TreeView_GetRoot(tree_);
  HTREEITEM second = TreeView_GetNextSibling(tree_, first);
  EXPECT_EQ(TextOf(second), "item 2");
  // The first says it has children: expanding asks the parent, which fills it.
  HTREEITEM lazy = nullptr;
  inspect_ = [&, old = inspect_](const NMHDR* header) {
    old(header);
    if (header->code == TVN_ITEMEXPANDINGA && !lazy) lazy = Add("filled", first);
  };
  EXPECT_TRUE(TreeView_Expand(tree_, first, TVE_EXPAND));
  EXPECT_EQ(Children(first), "filled");
  EXPECT_FALSE(TreeView_Expand(tree_, second, TVE_EXPAND));
  // The parent may keep the answer with TVIF_DI_SETITEM.
  int asked = 0;
  inspect_ = [&](const NMHDR* header) {
    if (header->code != TVN_GETDISPINFOA) return;
    ++asked;
    auto* nm = const_cast<NMTVDISPINFOA*>(reinterpret_cast<const NMTVDISPINFOA*>(header));
    std::strcpy(nm->item.pszText, "kept");
    nm->item.mask |= TVIF_DI_SETITEM;
  };
  EXPECT_EQ(TextOf(second), "kept");
  EXPECT_EQ(TextOf(second), "kept");
  EXPECT_EQ(asked, 1);
}

TEST_F(TreeViewTest, GetAndSetItem) {
  Tree();
  HTREEITEM item = Add("first", TVI_ROOT, TVI_LAST, 77);
  TVITEMA set{};
  set.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
  set.hItem = item;
  set.pszText = const_cast<LPSTR>("renamed");
  set.iImage = 3;
  set.iSelectedImage = 4;
  set.state = TVIS_BOLD | TVIS_SELECTED;
  set.stateMask = TVIS_BOLD | TVIS_SELECTED;
  EXPECT_TRUE(TreeView_SetItem(tree_, &set));
  char text[4] = {};
  TVITEMA get{};
  get.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_PARAM | TVIF_CHILDREN;
  get.hItem = item;
  get.pszText = text;
  get.cchTextMax = sizeof text;
  get.stateMask = 0xFF;
  EXPECT_TRUE(TreeView_GetItem(tree_, &get));
  EXPECT_STREQ(text, "ren");  // cut to the buffer
  EXPECT_EQ(get.iImage, 3);
  EXPECT_EQ(get.iSelectedImage, 4);
  EXPECT_EQ(get.state, UINT{TVIS_BOLD});  // the selection is not set this way
  EXPECT_EQ(get.lParam, 77);
  EXPECT_EQ(get.cChildren, 0);
  get.hItem = reinterpret_cast<HTREEITEM>(123456);
  EXPECT_FALSE(TreeView_GetItem(tree_, &get));
  set.hItem = nullptr;
  EXPECT_FALSE(TreeView_SetItem(tree_, &set));
}

TEST_F(TreeViewTest, DeleteNotifiesEachItemAndMovesTheSelection) {
  Tree();
  Sample();
  TreeView_SelectItem(tree_, a_);
  std::vector<LPARAM> deleted;
  std::vector<HTREEITEM> gone;
  inspect_ = [&](const NMHDR* header) {
    if (header->code == TVN_DELETEITEMA) gone.push_back(reinterpret_cast<const NMTREEVIEWA*>(header)->itemOld.hItem);
  };
  EXPECT_TRUE(TreeView_DeleteItem(tree_, a_));
  EXPECT_EQ(gone, (std::vector<HTREEITEM>{a1_, a2a_, a2_, a_}));
  EXPECT_EQ(Selected(), b_);
  EXPECT_FALSE(TreeView_DeleteItem(tree_, a_));  // stale now
  gone.clear();
  EXPECT_TRUE(TreeView_DeleteAllItems(tree_));
  EXPECT_EQ(gone.size(), 3u);
  EXPECT_EQ(TreeView_GetCount(tree_), 0u);
  EXPECT_EQ(Selected(), nullptr);
}

TEST_F(TreeViewTest, SortChildren) {
  Tree();
  HTREEITEM p = Add("p");
  for (const char* text : {"delta", "Alpha", "charlie", "bravo"}) Add(text, p, TVI_LAST, text[0]);
  EXPECT_TRUE(TreeView_SortChildren(tree_, p, FALSE));
  EXPECT_EQ(Children(p), "Alpha bravo charlie delta");
  TVSORTCB sort{p, [](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(a - b); }, 0};
  EXPECT_TRUE(TreeView_SortChildrenCB(tree_, &sort, FALSE));
  EXPECT_EQ(Children(p), "Alpha bravo charlie delta");  // by lParam: 'A' < 'b' < 'c' < 'd'
  sort.lpfnCompare = [](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); };
  EXPECT_TRUE(TreeView_SortChildrenCB(tree_, &sort, FALSE));
  EXPECT_EQ(Children(p), "delta charlie bravo Alpha");
}

TEST_F(TreeViewTest, KeyboardMovesAndExpands) {
  Tree();
  Sample();
  SetFocus(tree_);
  Pump();
  std::vector<UINT> actions;
  inspect_ = [&](const NMHDR* header) {
    if (header->code == TVN_SELCHANGEDA) actions.push_back(reinterpret_cast<const NMTREEVIEWA*>(header)->action);
  };
  struct Step {
    UINT key;
    HTREEITEM selected;
    const char* visible;
  } steps[] = {
      {VK_DOWN, a_, "A B C"},          // no selection yet: the first item
      {VK_RIGHT, a_, "A A1 A2 B C"},   // expands
      {VK_RIGHT, a1_, "A A1 A2 B C"},  // then goes to the first child
      {VK_DOWN, a2_, "A A1 A2 B C"},
      {VK_LEFT, a_, "A A1 A2 B C"},  // not expanded: to the parent
      {VK_LEFT, a_, "A B C"},        // expanded: collapses
      {VK_END, c_, "A B C"},
      {VK_HOME, a_, "A B C"},
      {VK_NEXT, c_, "A B C"},
      {VK_UP, b_, "A B C"},
  };
  for (const Step& step : steps) {
    Key(step.key);
    EXPECT_EQ(Selected(), step.selected) << "key " << step.key;
    EXPECT_EQ(Visible(), step.visible) << "key " << step.key;
  }
  EXPECT_EQ(actions.front(), UINT{TVC_BYKEYBOARD});
  EXPECT_NE(std::find(Notes().begin(), Notes().end(), UINT{TVN_KEYDOWN}), Notes().end());
  TreeView_SelectItem(tree_, a_);
  SendMessageA(tree_, WM_CHAR, '*', 0);
  EXPECT_EQ(Visible(), "A A1 A2 A2a B C");
  SendMessageA(tree_, WM_CHAR, '-', 0);
  EXPECT_EQ(Visible(), "A B C");
  SendMessageA(tree_, WM_CHAR, '+', 0);
  EXPECT_EQ(Visible(), "A A1 A2 A2a B C");
  Clear();
  Key(VK_RETURN);
  EXPECT_NE(std::find(Notes().begin(), Notes().end(), UINT{NM_RETURN}), Notes().end());
}

TEST_F(TreeViewTest, TypeAheadFindsByPrefix) {
  Tree();
  for (const char* text : {"apple", "banana", "blueberry", "cherry", "Bramble"}) Add(text);
  SendMessageA(tree_, WM_CHAR, 'b', 0);
  EXPECT_EQ(TextOf(Selected()), "banana");
  SendMessageA(tree_, WM_CHAR, 'r', 0);
  EXPECT_EQ(TextOf(Selected()), "Bramble");
  clock_->advance(2000);
  SendMessageA(tree_, WM_CHAR, 'b', 0);  // a new search steps to the next "b"
  EXPECT_EQ(TextOf(Selected()), "banana");
}

TEST_F(TreeViewTest, HitTestAndRects) {
  Tree();
  Sample();
  int height = TreeView_GetItemHeight(tree_);
  ASSERT_GT(height, 0);
  RECT label = ItemRect(b_);
  EXPECT_EQ(label.top, height);
  EXPECT_EQ(label.left, static_cast<LONG>(TreeView_GetIndent(tree_)));  // one level for the root lines
  RECT row = ItemRect(b_, false);
  EXPECT_EQ(row.left, 0);
  RECT client{};
  GetClientRect(tree_, &client);
  EXPECT_EQ(row.right, client.right);
  RECT hidden{};
  EXPECT_FALSE(TreeView_GetItemRect(tree_, a1_, &hidden, TRUE));

  int indent = static_cast<int>(TreeView_GetIndent(tree_));
  struct Case {
    POINT pt;
    UINT flags;
    HTREEITEM item;
  } cases[] = {
      {{label.left + 3, label.top + 2}, TVHT_ONITEMLABEL, b_},
      {{label.right + 10, label.top + 2}, TVHT_ONITEMRIGHT, b_},
      {{indent / 2, height / 2}, TVHT_ONITEMBUTTON, a_},
      {{indent / 2, height + height / 2}, TVHT_ONITEMINDENT, b_},  // B has no button
      {{5, height * 5}, TVHT_NOWHERE, nullptr},
      {{-3, 5}, TVHT_TOLEFT, nullptr},
      {{5, 500}, TVHT_BELOW, nullptr},
  };
  for (const Case& c : cases) {
    TVHITTESTINFO info{c.pt, 0, nullptr};
    EXPECT_EQ(TreeView_HitTest(tree_, &info), c.item) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(info.flags, c.flags) << c.pt.x << "," << c.pt.y;
  }
}

TEST_F(TreeViewTest, MouseSelectsTogglesAndDrags) {
  Tree();
  Sample();
  int height = TreeView_GetItemHeight(tree_);
  int indent = static_cast<int>(TreeView_GetIndent(tree_));
  std::vector<UINT> actions;
  inspect_ = [&](const NMHDR* header) {
    if (header->code == TVN_SELCHANGEDA) actions.push_back(reinterpret_cast<const NMTREEVIEWA*>(header)->action);
  };
  RECT label = ItemRect(c_);
  Click(tree_, label.left + 4, label.top + 3);
  EXPECT_EQ(Selected(), c_);
  EXPECT_EQ(actions, (std::vector<UINT>{TVC_BYMOUSE}));
  EXPECT_NE(std::find(Notes().begin(), Notes().end(), UINT{NM_CLICK}), Notes().end());
  EXPECT_EQ(GetFocus(), tree_);

  Click(tree_, indent / 2, height / 2);  // A's button
  EXPECT_EQ(Visible(), "A A1 A2 B C");
  EXPECT_EQ(Selected(), c_);
  Click(tree_, indent / 2, height / 2);
  EXPECT_EQ(Visible(), "A B C");

  clock_->advance(1000);
  label = ItemRect(a_);
  Click(tree_, label.left + 4, label.top + 3);
  Click(tree_, label.left + 4, label.top + 3);  // a double click toggles
  EXPECT_NE(std::find(Notes().begin(), Notes().end(), UINT{NM_DBLCLK}), Notes().end());
  EXPECT_EQ(Visible(), "A A1 A2 B C");

  clock_->advance(1000);
  Clear();
  label = ItemRect(b_);
  Click(tree_, label.left + 4, label.top + 3, false);
  MoveTo(tree_, label.left + 40, label.top + 30);
  Release(tree_, label.left + 40, label.top + 30);
  EXPECT_NE(std::find(Notes().begin(), Notes().end(), UINT{TVN_BEGINDRAGA}), Notes().end());
}

TEST_F(TreeViewTest, ScrollsToShowTheSelection) {
  Tree();
  HTREEITEM last = nullptr;
  for (int i = 0; i < 40; ++i) last = Add(("item " + std::to_string(i)).c_str());
  int visible = static_cast<int>(TreeView_GetVisibleCount(tree_));
  ASSERT_GT(visible, 2);
  ASSERT_LT(visible, 40);
  EXPECT_TRUE(TreeView_EnsureVisible(tree_, last));
  HTREEITEM first = TreeView_GetFirstVisible(tree_);
  EXPECT_EQ(TextOf(first), "item " + std::to_string(40 - visible));
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(tree_, SB_VERT, &info);
  EXPECT_EQ(info.nMax, 39);
  EXPECT_EQ(info.nPos, 40 - visible);
  SendMessageA(tree_, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(TextOf(TreeView_GetFirstVisible(tree_)), "item 0");
  EXPECT_TRUE(TreeView_SelectSetFirstVisible(tree_, TreeView_GetNextSibling(tree_, TreeView_GetRoot(tree_))));
  EXPECT_EQ(TextOf(TreeView_GetFirstVisible(tree_)), "item 1");
}

TEST_F(TreeViewTest, IndentColoursAndImageLists) {
  Tree();
  EXPECT_TRUE(TreeView_SetIndent(tree_, 30));
  EXPECT_EQ(TreeView_GetIndent(tree_), 30u);
  TreeView_SetIndent(tree_, 0);
  EXPECT_GT(TreeView_GetIndent(tree_), 0u);
  EXPECT_EQ(TreeView_SetBkColor(tree_, RGB(1, 2, 3)), CLR_NONE);
  EXPECT_EQ(TreeView_GetBkColor(tree_), RGB(1, 2, 3));
  EXPECT_EQ(TreeView_SetTextColor(tree_, RGB(4, 5, 6)), CLR_NONE);
  HIMAGELIST list = ImageList_Create(16, 24, ILC_COLOR24, 1, 1);
  EXPECT_EQ(TreeView_SetImageList(tree_, list, TVSIL_NORMAL), 0u);
  EXPECT_EQ(TreeView_GetImageList(tree_, TVSIL_NORMAL), list);
  EXPECT_EQ(TreeView_GetImageList(tree_, TVSIL_STATE), 0u);
  EXPECT_GE(TreeView_GetItemHeight(tree_), 25);
  TreeView_SetImageList(tree_, 0, TVSIL_NORMAL);
  ImageList_Destroy(list);
}

TEST_F(TreeViewTest, PaintsSelectionLinesAndButtons) {
  Tree();
  Sample();
  SetFocus(tree_);
  TreeView_SelectItem(tree_, b_);
  UpdateWindow(tree_);
  int height = TreeView_GetItemHeight(tree_);
  int indent = static_cast<int>(TreeView_GetIndent(tree_));
  RECT label = ItemRect(b_);
  EXPECT_EQ(Pixel(tree_, label.left + 1, label.top + 2), GetSysColor(COLOR_HIGHLIGHT));
  int button = indent - indent / 2;  // the centre of A's button
  EXPECT_EQ(Pixel(tree_, button - 4, height / 2), GetSysColor(COLOR_BTNSHADOW));  // its frame
  EXPECT_EQ(Pixel(tree_, button - 2, height / 2), GetSysColor(COLOR_WINDOWTEXT));  // the plus sign
  EXPECT_EQ(Pixel(tree_, button, height / 2 - 2), GetSysColor(COLOR_WINDOWTEXT));
  int below = height / 2 + 6 + ((button + height / 2 + 6) & 1);  // the dotted line below it sets every other pixel
  EXPECT_EQ(Pixel(tree_, button, below), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(Pixel(tree_, 150, height * 4), GetSysColor(COLOR_WINDOW));
}

TEST_F(TreeViewTest, LabelEditingAsksTheParent) {
  Tree(TVS_HASBUTTONS | TVS_EDITLABELS);
  Sample();
  std::string ended = "<none>";
  inspect_ = [&](const NMHDR* header) {
    if (header->code != TVN_ENDLABELEDITA) return;
    const char* text = reinterpret_cast<const NMTVDISPINFOA*>(header)->item.pszText;
    ended = text ? text : "<cancelled>";
  };
  // Accepted: Return ends the edit and the parent's TRUE keeps the text.
  Answer(TVN_ENDLABELEDITA, TRUE);
  auto edit = static_cast<HWND>(SendMessageA(tree_, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(b_)));
  ASSERT_NE(edit, 0u);
  EXPECT_EQ(static_cast<HWND>(SendMessageA(tree_, TVM_GETEDITCONTROL, 0, 0)), edit);
  EXPECT_EQ(Text(edit), "B");
  SetWindowTextA(edit, "Beta");
  Key(VK_RETURN);
  EXPECT_EQ(ended, "Beta");
  EXPECT_EQ(TextOf(b_), "Beta");
  EXPECT_EQ(SendMessageA(tree_, TVM_GETEDITCONTROL, 0, 0), 0);
  EXPECT_FALSE(IsWindow(edit));

  // The parent's FALSE leaves the old text; a cancel reports no text at all.
  Answer(TVN_ENDLABELEDITA, FALSE);
  edit = static_cast<HWND>(SendMessageA(tree_, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(c_)));
  SetWindowTextA(edit, "Gamma");
  EXPECT_FALSE(SendMessageA(tree_, TVM_ENDEDITLABELNOW, FALSE, 0));
  EXPECT_EQ(ended, "Gamma");
  EXPECT_EQ(TextOf(c_), "C");
  edit = static_cast<HWND>(SendMessageA(tree_, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(c_)));
  Key(VK_ESCAPE);
  EXPECT_EQ(ended, "<cancelled>");

  // The parent may refuse to start.
  Answer(TVN_BEGINLABELEDITA, TRUE);
  EXPECT_EQ(SendMessageA(tree_, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(a_)), 0);
  EXPECT_EQ(SendMessageA(tree_, TVM_EDITLABELA, 0, 999999), 0);
}

TEST_F(TreeViewTest, SecondClickOnTheSelectionEdits) {
  Tree(TVS_HASBUTTONS | TVS_EDITLABELS);
  Sample();
  RECT label = ItemRect(b_);
  Click(tree_, label.left + 4, label.top + 3);
  EXPECT_EQ(SendMessageA(tree_, TVM_GETEDITCONTROL, 0, 0), 0);
  clock_->advance(1000);
  Click(tree_, label.left + 4, label.top + 3);
  clock_->advance(GetDoubleClickTime() + 10);
  Pump();
  HWND edit = static_cast<HWND>(SendMessageA(tree_, TVM_GETEDITCONTROL, 0, 0));
  ASSERT_NE(edit, 0u);
  EXPECT_EQ(GetFocus(), edit);
  SetFocus(tree_);  // losing the focus ends the edit
  EXPECT_EQ(SendMessageA(tree_, TVM_GETEDITCONTROL, 0, 0), 0);
}

}  // namespace
}  // namespace commontest
