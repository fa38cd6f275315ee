// The link tree on the headless display, filled from a source of the test's
// own: links that cycle back, a node that cannot be shown, the updates by
// id and flags, the splitter and the notices that reach the nodes.
#include "shell/link_tree_view.h"

#include <platform/display.h>
#include <qndtest/framework_windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using platform::display::Button;
using platform::display::InjectMouse;

// Children are ids and not nested entries, which lets an entry link back to one of its ancestors.
struct Entry {
  std::string name;
  int image = 1;
  std::vector<DWORD_PTR> children;
};

// The linked things, and what was asked of them.
struct Graph {
  std::map<DWORD_PTR, Entry> entries;
  // Counts GetNode alone; the root and the nodes handed out by an enumeration are not included.
  int nodesFetched = 0;
  std::vector<DWORD_PTR> activated;
  std::vector<std::pair<DWORD_PTR, UINT>> commands;
};

// Holds just an id and looks the entry up on each call. A test can therefore edit the graph and
// have existing nodes report the new values, and after an erase the name, the image and the
// children fail with E_FAIL.
class FakeNode : public LinkNode {
 public:
  FakeNode(Graph& graph, DWORD_PTR id) : graph_(graph), id_(id) {}
  // Defined after FakeEnum, which it creates and which in turn creates FakeNode.
  HRESULT EnumChildren(std::unique_ptr<LinkEnum>& children) override;
  HRESULT GetId(DWORD_PTR& id) override {
    id = id_;
    return S_OK;
  }
  HRESULT GetName(CString& name) override {
    const Entry* entry = Find();
    if (!entry) return E_FAIL;
    name = entry->name.c_str();
    return S_OK;
  }
  HRESULT GetImage(int& image) override {
    const Entry* entry = Find();
    if (!entry) return E_FAIL;
    image = entry->image;
    return S_OK;
  }
  HRESULT GetMenu(HMENU& menu) override {
    // Success with a null handle: the node has no menu.
    menu = 0;
    return S_OK;
  }
  HRESULT Activate() override {
    graph_.activated.push_back(id_);
    return S_OK;
  }
  HRESULT DoCommand(UINT command) override {
    graph_.commands.emplace_back(id_, command);
    return S_OK;
  }

 private:
  // NULL once the thing is gone from the graph.
  const Entry* Find() const {
    auto found = graph_.entries.find(id_);
    return found == graph_.entries.end() ? nullptr : &found->second;
  }

  Graph& graph_;
  DWORD_PTR id_;
};

class FakeEnum : public LinkEnum {
 public:
  // Keeps its own copy of the ids, so an enumeration under way is not disturbed when the graph
  // changes.
  FakeEnum(Graph& graph, std::vector<DWORD_PTR> ids) : graph_(graph), ids_(std::move(ids)) {}
  HRESULT Next(ULONG, std::unique_ptr<LinkNode>& node, ULONG*) override {
    // 1 is S_FALSE, which SUCCEEDED accepts, so the caller has to compare with S_OK to notice the
    // end. Each call yields a single node, whatever count is asked for.
    if (next_ == ids_.size()) return 1;
    node = std::make_unique<FakeNode>(graph_, ids_[next_++]);
    return S_OK;
  }

 private:
  Graph& graph_;
  std::vector<DWORD_PTR> ids_;
  size_t next_ = 0;
};

HRESULT FakeNode::EnumChildren(std::unique_ptr<LinkEnum>& children) {
  const Entry* entry = Find();
  if (!entry) return E_FAIL;
  // An entry without links reports S_FALSE and leaves `children` null instead of giving an empty
  // enumeration.
  if (entry->children.empty()) return 1;
  children = std::make_unique<FakeEnum>(graph_, entry->children);
  return S_OK;
}

class FakeSource : public LinkSource {
 public:
  explicit FakeSource(Graph& graph) : graph_(graph) {}
  HRESULT GetRoot(std::unique_ptr<LinkNode>& root) override {
    root = std::make_unique<FakeNode>(graph_, 1);
    return S_OK;
  }
  HRESULT GetNode(DWORD_PTR id, std::unique_ptr<LinkNode>& node) override {
    // An unknown id fails before it is counted, so the counter shows successful fetches.
    if (!graph_.entries.count(id)) return E_FAIL;
    ++graph_.nodesFetched;
    node = std::make_unique<FakeNode>(graph_, id);
    return S_OK;
  }

 private:
  Graph& graph_;
};

class Host : public CWnd {
 public:
  Host() {
    CreateEx(0, qndtest::FrameworkWindowClass("LinkTreeTestHost", true), "Links", WS_POPUP | WS_VISIBLE, 20, 20,
             300, 200, 0, 0);
  }
  ~Host() override { DestroyWindow(); }
};

class LinkTreeTest : public ::testing::Test {
 protected:
  // The presentation, two slides, the second linking to a web page and
  // back to the presentation.
  void SetUp() override {
    // Entry 3 links to 1, its own parent, which closes the cycle that the filling has to cope
    // with.
    graph.entries = {{1, {"Show", 0, {2, 3}}},
                     {2, {"Slide 1", 1, {}}},
                     {3, {"Slide 2", 1, {4, 1}}},
                     {4, {"www.example.com", 2, {}}}};
  }
  // Source and splitter are set before the window is made, since the tree is expected to be filled
  // and laid out straight after creation. Tests that need another graph change it before calling
  // this.
  void Create(BOOL splitter = FALSE) {
    view.SetSource(&source);
    view.SetSplitter(splitter);
    ASSERT_EQ(view.Create(host.m_hWnd, 100, CRect(0, 0, 240, 160)), S_OK);
    HWND window = 0;
    view.GetWindow(window);
    // FromHandlePermanent finds the object that really owns the handle and never makes a temporary
    // wrapper, which the cast relies on.
    wnd = static_cast<qndCNetLinkWnd*>(CWnd::FromHandlePermanent(window));
    ASSERT_NE(wnd, nullptr);
    qndtest::PumpMessages();
  }
  CTreeCtrl& Tree() { return wnd->Tree(); }
  // The tree as "name[image]" with children in parentheses; bold items
  // end with '*'.
  std::string Shape(HTREEITEM first) {
    std::string out;
    // Walks the siblings and descends into the children. It ends even for a graph with a cycle,
    // because it follows the items in the tree and not the links.
    for (HTREEITEM item = first; item; item = Tree().GetNextSiblingItem(item)) {
      if (!out.empty()) out += ",";
      int image = 0, selected = 0;
      Tree().GetItemImage(item, image, selected);
      out += std::string(Tree().GetItemText(item)) + "[" + std::to_string(image) + "]";
      if (Tree().GetItemState(item, TVIS_BOLD) & TVIS_BOLD) out += "*";
      if (HTREEITEM child = Tree().GetChildItem(item)) out += "(" + Shape(child) + ")";
    }
    return out;
  }
  std::string Shape() { return Shape(Tree().GetRootItem()); }
  // Searches depth first in display order, so of several items with the same name the topmost is
  // found.
  HTREEITEM Find(HTREEITEM first, const char* name) {
    for (HTREEITEM item = first; item; item = Tree().GetNextSiblingItem(item)) {
      if (Tree().GetItemText(item) == name) return item;
      if (HTREEITEM child = Tree().GetChildItem(item))
        if (HTREEITEM found = Find(child, name)) return found;
    }
    return nullptr;
  }

  // Members are destroyed from the last to the first: the view goes before its host window and
  // before the source it points to, and the graph that source and nodes refer to goes last.
  Graph graph;
  FakeSource source{graph};
  Host host;
  qndCNetLinkView view;
  qndCNetLinkWnd* wnd = nullptr;
};

TEST_F(LinkTreeTest, ALinkBackToTheRootShowsTheRootAgainWithoutChildren) {
  Create();
  // The second "Show" ends its branch; following its links again would never finish. It is not
  // bold, as that is kept for the item at the top.
  EXPECT_EQ(Shape(), "Show[0]*(Slide 1[1],Slide 2[1](www.example.com[2],Show[0]))");
}

TEST_F(LinkTreeTest, AnImageBeyondTheListStopsTheFillingAndKeepsWhatCameBefore) {
  // Entry 5 is sound but comes after the faulty one, so its absence shows that the filling stops
  // there and does not merely skip an item.
  graph.entries[1].children = {2, 3, 5};
  // The flag test below uses image 3 successfully, so 4 is the first index outside the list.
  graph.entries[3].image = 4;
  graph.entries[5] = {"Slide 3", 1, {}};
  Create();
  EXPECT_EQ(Shape(), "Show[0]*(Slide 1[1])");
}

// 0x0004 stands for the image and 0x0001 for the name. With id 0 they touch the first item alone,
// and adding 0x1000 extends them to every item. 0x8000 fills the tree anew.
TEST_F(LinkTreeTest, UpdatesByFlagsRefreshWhatTheyName) {
  struct Case {
    DWORD flags;
    const char* shape;
  } const cases[] = {
      {0x1004, "Show[3]*(Slide 1[3],Slide 2[3](www.example.com[3],Show[3]))"},  // every image
      {0x0004, "Show[3]*(Slide 1[1],Slide 2[1](www.example.com[2],Show[0]))"},  // the first item's image
      {0x1001, "New[0]*(New[1],New[1](New[2],New[0]))"},                        // every name
      {0x0001, "New[0]*(Slide 1[1],Slide 2[1](www.example.com[2],Show[0]))"},   // the first item's name
      {0x1000, "Show[0]*(Slide 1[1],Slide 2[1](www.example.com[2],Show[0]))"},  // no mode: nothing
  };
  Create();
  const Graph filled = graph;
  for (const Case& c : cases) {
    // The entries go back first and the tree is refilled from them, so no row sees the changes of
    // the one before. The edit that follows stays invisible in the tree until the flags under test
    // ask for it.
    graph.entries = filled.entries;
    view.Update(0, 0x8000);  // filled again from the original entries
    for (auto& [id, entry] : graph.entries) {
      entry.image = 3;
      entry.name = "New";
    }
    EXPECT_EQ(view.Update(0, c.flags), S_OK);
    EXPECT_EQ(Shape(), c.shape) << std::hex << c.flags;
  }
}

TEST_F(LinkTreeTest, AnIdRefilledGetsItsNameAndChildrenFromOneFetch) {
  Create();
  graph.entries[3] = {"Slide 2 (edited)", 1, {2}};
  // Reset after the first fill, so that only the refill is counted.
  graph.nodesFetched = 0;
  EXPECT_EQ(view.Update(3, 0x8000), S_OK);
  EXPECT_EQ(Shape(), "Show[0]*(Slide 1[1],Slide 2 (edited)[1](Slide 1[1]))");
  // One fetched node supplies both the name and the children; the child nodes come from the
  // enumeration and do not count.
  EXPECT_EQ(graph.nodesFetched, 1);
  // Refreshing by id reaches every item of that id and only those.
  graph.entries[2].name = "Renamed";
  // Slide 1 now stands in the tree twice, under the root and under slide 2, and both items have to
  // change.
  EXPECT_EQ(view.Update(2, 0x0001), S_OK);
  EXPECT_EQ(Shape(), "Show[0]*(Renamed[1],Slide 2 (edited)[1](Renamed[1]))");
  // An id the source no longer knows fails the refill.
  graph.entries.erase(4);
  // The enumeration still hands out a node for the erased id 4, but that node fails when asked for
  // its name or image.
  graph.entries[1].children = {2, 4};
  EXPECT_EQ(view.Update(1, 0x8000), E_FAIL);
}

TEST_F(LinkTreeTest, TheSplitterStartsAtHalfTheWidthButAtLeastSixtyAndItsDragStaysInside) {
  Create(TRUE);
  RECT tree{};
  ASSERT_EQ(view.GetPosition(tree), S_OK);
  // Half of the width 240.
  EXPECT_EQ(tree.right - tree.left, 120);
  EXPECT_EQ(wnd->SplitterPosition(), 120);

  // Dragged far past the right edge, the bar stops 6 pixels inside it.
  POINT bar{123, 50};
  // The bar begins at 120, so client x 123 lies on it; the mouse is injected in screen
  // coordinates.
  wnd->ClientToScreen(&bar);
  InjectMouse(bar.x, bar.y);
  qndtest::PumpMessages();
  EXPECT_EQ(::GetCursor(), ::LoadCursorA(0, IDC_SIZEWE));
  // Press, move 400 pixels to the right with the button held, release. Messages are pumped after
  // each step so that the window handles them one at a time.
  for (const auto& [x, button, down] : {std::tuple{bar.x, Button::Left, true}, {bar.x + 400, Button::None, true},
                                        {bar.x + 400, Button::Left, false}}) {
    InjectMouse(x, bar.y, button, down);
    qndtest::PumpMessages();
  }
  EXPECT_EQ(wnd->SplitterPosition(), 240 - 6);
  ASSERT_EQ(view.GetPosition(tree), S_OK);
  EXPECT_EQ(tree.right, 240 - 6);

  // A narrow window still starts the bar at 60.
  qndCNetLinkView narrow;
  // Half of 100 would be 50, so the minimum of 60 applies. SetSplitter is not called because the
  // splitter is on by default.
  narrow.SetSource(&source);
  ASSERT_EQ(narrow.Create(host.m_hWnd, 101, CRect(0, 0, 100, 80)), S_OK);
  ASSERT_EQ(narrow.GetPosition(tree), S_OK);
  EXPECT_EQ(tree.right, 60);
}

TEST_F(LinkTreeTest, WithoutTheSplitterTheTreeFillsTheWindowAndNoSizingCursorShows) {
  Create(FALSE);
  RECT tree{};
  ASSERT_EQ(view.GetPosition(tree), S_OK);
  EXPECT_EQ(tree.right - tree.left, 240);
  EXPECT_EQ(tree.bottom - tree.top, 160);
  // The place where the bar would be at half the width if there were one.
  POINT middle{120, 150};
  wnd->ClientToScreen(&middle);
  InjectMouse(middle.x, middle.y);
  qndtest::PumpMessages();
  EXPECT_NE(::GetCursor(), ::LoadCursorA(0, IDC_SIZEWE));
}

TEST_F(LinkTreeTest, ADoubleClickActivatesTheItemsNodeAndMenuCommandsReachIt) {
  Create();
  HTREEITEM slide = Find(Tree().GetRootItem(), "Slide 1");
  ASSERT_NE(slide, nullptr);
  RECT label{};
  EXPECT_FALSE(Tree().GetItemRect(slide, &label, TRUE));  // the tree starts collapsed
  // Items below a collapsed parent have no rectangle, so the tree has to be opened before there is
  // anything to click.
  EXPECT_EQ(view.Expand(0), S_OK);
  ASSERT_TRUE(Tree().GetItemRect(slide, &label, TRUE));
  POINT at{label.left + 4, label.top + 3};
  Tree().ClientToScreen(&at);
  // Two full clicks at the same spot make the double click, which must activate the node once and
  // not twice.
  for (int i = 0; i < 2; ++i) {
    InjectMouse(at.x, at.y, Button::Left, true);
    qndtest::PumpMessages();
    InjectMouse(at.x, at.y, Button::Left, false);
    qndtest::PumpMessages();
  }
  EXPECT_EQ(graph.activated, (std::vector<DWORD_PTR>{2}));

  // The clicks left Slide 1 selected, so the command goes to its node, id 2, with the number
  // unchanged.
  wnd->SendMessage(WM_COMMAND, 4242, 0);
  EXPECT_EQ(graph.commands, (std::vector<std::pair<DWORD_PTR, UINT>>{{2, 4242}}));
}

TEST_F(LinkTreeTest, WithoutAWindowThereIsNoPositionAndAReplacedSourceIsNotDestroyed) {
  RECT rect{};
  // Nothing has been created yet, so there is no window to ask.
  EXPECT_EQ(view.GetPosition(rect), E_FAIL);
  Graph other;
  FakeSource first(other);  // on the stack: destroying it would be caught
  view.SetSource(&first);
  view.SetSource(&source);
  EXPECT_EQ(view.Source(), &source);
  // Starts as FALSE, so the TRUE below must have been written by the view: the splitter is on by
  // default.
  BOOL flag = FALSE;
  view.GetSplitter(flag);
  EXPECT_TRUE(flag);
  view.IsShown(flag);
  EXPECT_TRUE(flag);
  // Set while there is no window: the view has to remember it and apply it on creation.
  view.Enable(FALSE);
  Create();
  EXPECT_FALSE(wnd->IsWindowEnabled());
  view.Enable(TRUE);
  EXPECT_TRUE(wnd->IsWindowEnabled());
  view.Show(FALSE);
  EXPECT_FALSE(wnd->IsWindowVisible());
}

}  // namespace
