// The link tree of a 500-slide presentation whose slides have ten links
// each (one of them back to the presentation), filled from its source and
// then refreshed image by image with Update (0, 0x1004), beside the bare
// work: the same 5,501 items inserted into the tree control and their
// images set directly (target: within 1.5x).
#include <platform/afx/wnd.h>
#include <platform/user.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include <qndtest/framework_windows.h>

#include "shell/link_tree_view.h"
#include "thread_clock.h"

namespace {

double ThreadSeconds() { return ThreadNanoseconds() / 1e9; }

constexpr int kSlides = 500;
constexpr int kLinks = 10;
// Ids: 1 the presentation, 2 .. 501 the slides, then the web links.
constexpr DWORD_PTR kRoot = 1;

// A thing's id is its index in the vector, so links hold indexes rather than pointers and stay
// valid while the vector grows.
struct Thing {
  std::string name;
  int image;
  std::vector<DWORD_PTR> links;
};

std::vector<Thing> MakePresentation() {
  // Index 0 is a filler so that id 0 names nothing and the presentation lands on index 1.
  std::vector<Thing> things(2);
  things[kRoot] = {"Presentation", 0, {}};
  for (int s = 0; s < kSlides; ++s) {
    const DWORD_PTR slide = things.size();
    things.push_back({"Slide " + std::to_string(s + 1), 1, {}});
    things[kRoot].links.push_back(slide);
  }
  // A second pass, so that the slides' ids stay contiguous: the web links start at 502 and end at
  // 5001, nine for each slide.
  for (int s = 0; s < kSlides; ++s) {
    const size_t slide = 2 + static_cast<size_t>(s);
    things[slide].links.push_back(kRoot);
    for (int l = 1; l < kLinks; ++l) {
      // The size is read before the push below, so it is the id the new link will get. The slide
      // is indexed afresh each time because that push may move the elements.
      things[slide].links.push_back(things.size());
      // Slide 0 gets pages 1 to 9 and slide 1 pages 11 to 19, so no two web links share a name.
      things.push_back({"http://www.example.com/page" + std::to_string(s * kLinks + l) + ".html", 2, {}});
    }
  }
  return things;
}

class Node : public LinkNode {
 public:
  // Keeps a reference, so the vector must outlive the node and must not change while nodes exist.
  Node(const std::vector<Thing>& things, DWORD_PTR id) : things_(things), id_(id) {}
  HRESULT EnumChildren(std::unique_ptr<LinkEnum>& children) override;
  HRESULT GetId(DWORD_PTR& id) override {
    id = id_;
    return S_OK;
  }
  HRESULT GetName(CString& name) override {
    name = things_[id_].name.c_str();
    return S_OK;
  }
  HRESULT GetImage(int& image) override {
    image = things_[id_].image;
    return S_OK;
  }
  HRESULT GetMenu(HMENU& menu) override {
    menu = 0;
    return S_OK;
  }
  HRESULT Activate() override { return S_OK; }
  HRESULT DoCommand(UINT) override { return S_OK; }

 private:
  const std::vector<Thing>& things_;
  DWORD_PTR id_;
};

class Links : public LinkEnum {
 public:
  Links(const std::vector<Thing>& things, const std::vector<DWORD_PTR>& ids) : things_(things), ids_(ids) {}
  // Hands out one new node per call whatever count is asked for. At the end it returns 1, a
  // success code other than S_OK, and leaves the node untouched.
  HRESULT Next(ULONG, std::unique_ptr<LinkNode>& node, ULONG*) override {
    if (next_ == ids_.size()) return 1;
    node = std::make_unique<Node>(things_, ids_[next_++]);
    return S_OK;
  }

 private:
  const std::vector<Thing>& things_;
  const std::vector<DWORD_PTR>& ids_;
  size_t next_ = 0;
};

// Defined here because it needs the complete Links class. A web link has no links and returns 1
// without an enumerator; a slide's link back to the presentation does have children, so the
// source's graph is cyclic.
HRESULT Node::EnumChildren(std::unique_ptr<LinkEnum>& children) {
  if (things_[id_].links.empty()) return 1;
  children = std::make_unique<Links>(things_, things_[id_].links);
  return S_OK;
}

class Source : public LinkSource {
 public:
  explicit Source(const std::vector<Thing>& things) : things_(things) {}
  HRESULT GetRoot(std::unique_ptr<LinkNode>& root) override { return GetNode(kRoot, root); }
  HRESULT GetNode(DWORD_PTR id, std::unique_ptr<LinkNode>& node) override {
    // Refuses the filler at 0 and ids past the end, here 5002 and up, before a node could index
    // outside the vector.
    if (id == 0 || id >= things_.size()) return E_FAIL;
    node = std::make_unique<Node>(things_, id);
    return S_OK;
  }

 private:
  const std::vector<Thing>& things_;
};

class Host : public CWnd {
 public:
  Host() {
    CreateEx(0, qndtest::FrameworkWindowClass("BenchLinkTreeHost"), "Links", WS_POPUP | WS_VISIBLE, 0, 0, 400, 600,
             0, 0);
  }
  ~Host() override { DestroyWindow(); }
};

// The bare tree: the same items straight into a tree control, then every
// item's image set again.
void FillBare(CTreeCtrl& tree, const std::vector<Thing>& things) {
  // Empties the tree left by the previous iteration; otherwise each round would add another 5,501
  // items.
  tree.DeleteAllItems();
  const UINT mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
  HTREEITEM root = tree.InsertItem(mask | TVIF_STATE, things[kRoot].name.c_str(), 0, 0, TVIS_BOLD, TVIS_BOLD, kRoot,
                                   TVI_ROOT, TVI_LAST);
  std::vector<HTREEITEM> items{root};
  for (DWORD_PTR slide : things[kRoot].links) {
    HTREEITEM slideItem = tree.InsertItem(mask, things[slide].name.c_str(), 1, 1, 0, 0, slide, root, TVI_LAST);
    items.push_back(slideItem);
    // Links go in as leaves, including the one back to the presentation, which ends the cycle: 1 +
    // 500 + 500 * 10 = 5,501 items.
    for (DWORD_PTR link : things[slide].links)
      items.push_back(tree.InsertItem(mask, things[link].name.c_str(), things[link].image, things[link].image, 0, 0,
                                      link, slideItem, TVI_LAST));
  }
  for (HTREEITEM item : items) {
    // The item data leads back to the thing, as several items can share one: the presentation
    // stands behind the root and 500 links.
    const int image = things[tree.GetItemData(item)].image;
    tree.SetItemImage(item, image, image);
  }
}

void BM_LinkTreeFillAndUpdate(benchmark::State& state) {
  const std::vector<Thing> things = MakePresentation();
  Source source(things);
  // Declared before the bare tree, its child, so that it is destroyed after it.
  Host host;
  CTreeCtrl bare;
  bare.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, CRect(0, 0, 200, 600), &host,
              200);
  double oursSum = 0, bareSum = 0;
  UINT items = 0;
  for (auto _ : state) {
    const double bareStart = ThreadSeconds();
    FillBare(bare, things);
    bareSum += ThreadSeconds() - bareStart;

    // A new view each round, so the fill starts from nothing. It is set up before the clock starts
    // and destroyed after it stops.
    qndCNetLinkView view;
    view.SetSource(&source);
    view.SetSplitter(FALSE);
    const double oursStart = ThreadSeconds();
    // Update runs only once Create has succeeded, and both fall within the measured time.
    if (view.Create(host.m_hWnd, 100, CRect(200, 0, 400, 600)) != S_OK || view.Update(0, 0x1004) != S_OK) {
      state.SkipWithError("the link tree failed");
      return;
    }
    oursSum += ThreadSeconds() - oursStart;
    HWND window = 0;
    view.GetWindow(window);
    // Counted after the clock has stopped; the value kept is the last iteration's and shows
    // whether the tree was filled completely.
    items = static_cast<UINT>(::SendDlgItemMessageA(window, 100, TVM_GETCOUNT, 0, 0));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = oursSum / n * 1e3;
  state.counters["bare_ms"] = bareSum / n * 1e3;
  // Both sums cover the same iterations, so their ratio needs no averaging.
  state.counters["ours_over_bare"] = oursSum / bareSum;
  state.counters["items"] = items;
  std::printf("link tree of %d slides, %u items: ours %.2f ms, bare tree control %.2f ms, ratio %.2f (target 1.5)\n",
              kSlides, items, oursSum / n * 1e3, bareSum / n * 1e3, oursSum / bareSum);
}
// The benchmark's own time covers both trees together; the comparison is in the counters.
BENCHMARK(BM_LinkTreeFillAndUpdate)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
