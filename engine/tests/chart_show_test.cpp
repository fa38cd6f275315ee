// Charts building in a headless show: registration at slide start (at most
// 64 a slide), the chart engine's element-state query answered by the show,
// element items drawn alone, the step to the next build time, and the
// registry freed with the show.
#include <gtest/gtest.h>

#include <qndtest/outside_tools.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_service.h"
#include "chart/cht_items.h"
#include "render/draw_state.h"
#include "render/item_tree.h"
#include "show/chart_builds.h"
#include "tests/show_fixture.h"

namespace {

class ChartShowTest : public ShowEngineTest {
 protected:
  void SetUp() override {
    ShowEngineTest::SetUp();
    ASSERT_TRUE(chtAttachPresentation(Presentation(), 0, 0));
  }
  void TearDown() override {
    ShowEngineTest::TearDown();
  }
  // A 3D column chart of two series of three values building over its entry.
  qxItem* AddChart(qxPage* slide, RECT frame) {
    qxItem* item = AddItem(slide, frame, RGB(255, 255, 255), 0, 32000, 32000, 32000);
    item->type = type_code::kItemClass | item_kind::kChart;
    chtChart* gallery = nullptr;
    EXPECT_EQ(chtNewFormat(static_cast<chtDocument*>(Presentation()->chartEngine), &gallery), CHT_OK);
    item->chart = chtNewChartData(reinterpret_cast<qxObject*>(gallery));
    engine::chart().chtSetUserData(item->chart, item);
    chtChart* chart = Instance(item);
    chart->type = 0x8001;
    bxDisposPtr(chart->values);
    chart->values = static_cast<double*>(bxNewPtrN(6 * sizeof(double)));
    for (int i = 0; i < 6; ++i) chart->values[i] = 1 + i;
    chart->rangeSeries = 2;
    chart->rangePoints = 3;
    chtRebuildSeries(chart);
    return item;
  }
  void Start() {
    ASSERT_EQ(qxPlay(presentation, &play), qxOK);
    for (int i = 0; i < 3; ++i) Step();
  }
  // Plays on until the slide's start is drawn, then seeks to the position
  // and steps until a pass has drawn it.
  void PlayTo(SHORT position) {
    for (int i = 0; i < 400 && (Show()->slideStartPending || Show()->repaintPending); ++i) {
      Step();
      clock->advance(20);
    }
    shwSeek(Show(), position, nullptr);
    for (int i = 0; i < 10 && (Show()->seekPending || Show()->position != position); ++i) Step();
    ASSERT_EQ(Show()->position, position);
  }
  static chtChart* Instance(const qxItem* item) {
    return static_cast<chtChart*>(reinterpret_cast<const qxChart*>(item->chart)->instance);
  }
  static shwChartBuildState* State(const qxItem* item) {
    return static_cast<shwChartBuildState*>(reinterpret_cast<const qxChart*>(item->chart)->buildState);
  }
};

TEST_F(ChartShowTest, ASlideRegistersSixtyFourChartsAndTheShowFreesThem) {
  std::vector<qxItem*> charts;
  for (int i = 0; i < 65; ++i) charts.push_back(AddChart(Slide(0), {10 * i, 10, 10 * i + 200, 160}));
  Start();
  shwShowRecord* show = Show();
  ASSERT_NE(show->charts, nullptr);
  EXPECT_EQ(show->charts->count, 64);
  for (int i = 0; i < 64; ++i) EXPECT_NE(State(charts[static_cast<size_t>(i)]), nullptr) << i;
  EXPECT_EQ(State(charts[64]), nullptr) << "the 65th does not build";
  // A registered chart is not registered twice.
  EXPECT_EQ(shwEffectCommand(&charts[0], show, 0, 64), 0);
  shwEndShow(show);
  for (qxItem* chart : charts) EXPECT_EQ(State(chart), nullptr);
}

TEST_F(ChartShowTest, TheChartEngineAsksTheShowWhichElementsAreDrawn) {
  qxItem* item = AddChart(Slide(0), {100, 100, 500, 400});
  Start();
  shwChartBuildState* state = State(item);
  ASSERT_NE(state, nullptr);
  state->keys[0] = 31;
  state->keys[1] = 32;
  state->listedCount = 2;
  state->shownCount = 1;
  const LONG cases[][2] = {{31, 1}, {32, 2}, {33, 0}};
  for (const auto& k : cases) EXPECT_EQ(chtElementState(Instance(item), static_cast<uint32_t>(k[0])), k[1]) << k[0];
  // Unregistered, the chart draws every element again.
  EXPECT_EQ(shwEffectCommand(&item, Show(), 0, 2), 1);
  EXPECT_EQ(chtElementState(Instance(item), 31), 0);
  EXPECT_EQ(Show()->charts->count, 0);
}

TEST_F(ChartShowTest, TheNextBuildTimeMovesTheShowOnceEach) {
  qxItem* item = AddChart(Slide(0), {100, 100, 500, 400});
  Start();
  shwShowRecord* show = Show();
  shwChartBuildState* state = State(item);
  ASSERT_NE(state, nullptr);
  state->timeCount = 2;
  state->times[0] = 0x4000;
  state->times[1] = 0x8000;
  // Three quarters into the entry: both times lie behind the build position.
  show->position = 24000;
  show->seekPending = FALSE;
  shwEffectCommand(nullptr, show, 0, 4);
  EXPECT_TRUE(show->seekPending);
  EXPECT_EQ(show->seekTarget, 8000);
  EXPECT_EQ(state->times[0], kUsedBuildTime);
  show->seekPending = FALSE;
  shwEffectCommand(&item, show, 0, 512);
  EXPECT_EQ(show->seekTarget, 16000);
  show->seekPending = FALSE;
  shwEffectCommand(&item, show, 0, 512);
  EXPECT_FALSE(show->seekPending) << "every time used: the show stays";
}

// A white 24-bit canvas of the show's size made the engine's current DC,
// on which element items draw alone.
class ElementCanvas {
 public:
  ElementCanvas() {
    dc_ = CreateCompatibleDC(0);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), 0, 0);
    old_ = SelectObject(dc_, bitmap_);
    previous_ = gfxSetCurrentDC(dc_);
    Clear();
  }
  ~ElementCanvas() {
    gfxSetCurrentDC(previous_);
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  void Clear() { PatBlt(dc_, 0, 0, kWidth, kHeight, WHITENESS); }
  // Pixels that are no longer white.
  long Painted() const {
    const long stride = (kWidth * 3 + 3) & ~3;
    long count = 0;
    for (long y = 0; y < kHeight; ++y)
      for (long x = 0; x < kWidth; ++x) {
        const unsigned char* p = bits_ + y * stride + x * 3;
        count += p[0] != 255 || p[1] != 255 || p[2] != 255;
      }
    return count;
  }

 private:
  static constexpr LONG kWidth = 1920, kHeight = 1080;
  HDC dc_ = 0, previous_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
  unsigned char* bits_ = nullptr;
};

// The chart's element items with distinct keys, in tree order.
std::vector<qxItem*> ElementItems(qxItem* chartItem) {
  std::vector<qxItem*> elements;
  std::vector<LONG> keys;
  for (qxItem* i = chartItem->groupContents->firstItem; i != nullptr && i != chartItem->next;
       i = objNextItemInTree(i)) {
    const LONG key = i->drawing[0];
    if (key != 0 && std::find(keys.begin(), keys.end(), key) == keys.end()) {
      keys.push_back(key);
      elements.push_back(i);
    }
  }
  return elements;
}

// A chart with a build step at the end of every cell plays its slide on,
// every pause resumed at once: the build times the show can pass (those
// before the slide's end) as slide positions, whether the show was at each,
// and the positions at which it paused.
struct Pacing {
  std::vector<LONG> times, pauses;
  bool visitedAll = false;
};

class ChartPacingTest : public ChartShowTest {
 protected:
  Pacing PlayPaced(bool windowed) {
    Pacing pacing;
    qxItem* item = AddChart(Slide(0), {100, 100, 500, 400});
    Instance(item)->build.stepMode = 1;
    if (windowed) {
      play.mode = 0;
      play.rect = {0, 0, 640, 480};
      play.owner = HostWindow();
    }
    Start();
    const shwChartBuildState* state = State(item);
    if (state == nullptr) return pacing;
    for (int i = 0; i < state->timeCount; ++i)
      if (const LONG at = MulDiv(state->times[i], 32000, 0x10000); at < 32000) pacing.times.push_back(at);
    std::sort(pacing.times.begin(), pacing.times.end());
    std::set<LONG> visited;
    for (int i = 0; i < 6000 && Show() != nullptr && Show()->currentSlide == Slide(0) && Show()->position < 31000;
         ++i) {
      Step();
      clock->advance(7);  // ticks that on their own seldom land on a build time
      if (Show() == nullptr) break;
      visited.insert(Show()->position);
      if (Show()->pauseKind != 0) {
        pacing.pauses.push_back(Show()->position);
        shwSetPause(Show(), 0, FALSE);
      }
    }
    pacing.visitedAll = std::all_of(pacing.times.begin(), pacing.times.end(),
                                    [&](LONG at) { return visited.count(at) != 0; });
    return pacing;
  }
};

TEST_F(ChartPacingTest, AFullScreenShowPausesAtEveryBuildTime) {
  const Pacing pacing = PlayPaced(false);
  ASSERT_EQ(pacing.times.size(), 5u);
  EXPECT_TRUE(pacing.visitedAll);
  EXPECT_EQ(pacing.pauses, pacing.times);
}

TEST_F(ChartPacingTest, WithoutInteractionsTheShowStopsByButDoesNotPause) {
  const Pacing pacing = PlayPaced(true);
  ASSERT_EQ(pacing.times.size(), 5u);
  EXPECT_TRUE(pacing.visitedAll);
  EXPECT_TRUE(pacing.pauses.empty());
}

TEST_F(ChartShowTest, AnElementItemDrawsAloneOnTheCurrentDC) {
  qxItem* item = AddChart(Slide(0), {100, 100, 500, 400});
  Start();
  PlayTo(31000);
  shwChartBuildState* state = State(item);
  ASSERT_NE(state, nullptr);
  ElementCanvas canvas;
  // The chart's redraw with nothing listed yet draws its whole plot.
  state->redrawPending = 1;
  qxItem* any = item->groupContents->firstItem;
  EXPECT_EQ(shwEffectCommand(&any, Show(), 0, 8), 1);
  const long whole = canvas.Painted();
  EXPECT_GT(whole, 0);
  // The plot's elements drawn alone without listing them: the show's list stays.
  std::vector<qxItem*> plotted;
  std::vector<long> alone;
  for (qxItem* element : ElementItems(item)) {
    canvas.Clear();
    EXPECT_EQ(shwEffectCommand(&element, Show(), 0, 128), 1);
    if (const long painted = canvas.Painted(); painted > 0) {
      EXPECT_LT(painted, whole);
      plotted.push_back(element);
      alone.push_back(painted);
    }
  }
  ASSERT_GE(plotted.size(), 2u);
  EXPECT_EQ(state->listedCount, 0);
  // Drawn and listed: the element is pending until the chart's redraw, and done.
  canvas.Clear();
  const LONG key = shwElementKey(plotted[0]);
  EXPECT_EQ(shwEffectCommand(&plotted[0], Show(), 0, 16), 1);
  EXPECT_EQ(canvas.Painted(), alone[0]);
  ASSERT_EQ(state->listedCount, 1);
  EXPECT_EQ(state->keys[0], key);
  EXPECT_EQ(state->single, 0);
  EXPECT_EQ(shwRunOf(Show(), plotted[0]).state, 4);
  EXPECT_EQ(chtElementState(Instance(item), static_cast<uint32_t>(key)), 2);
  // Before the next element is drawn the chart redraws once, leaving out
  // what is listed, which then counts as shown.
  state->redrawPending = 1;
  canvas.Clear();
  EXPECT_EQ(shwEffectCommand(&plotted[1], Show(), 0, 8), 1);
  const long rest = canvas.Painted();
  EXPECT_GT(rest, 0);
  EXPECT_LT(rest, whole);
  EXPECT_EQ(state->redrawPending, 0);
  EXPECT_EQ(state->shownCount, 1);
  EXPECT_EQ(chtElementState(Instance(item), static_cast<uint32_t>(key)), 1);
  canvas.Clear();
  EXPECT_EQ(shwEffectCommand(&plotted[1], Show(), 0, 8), 1);
  EXPECT_EQ(canvas.Painted(), 0) << "nothing pending";
}

TEST_F(ChartShowTest, AnElementAskedAboutOutlivesTheChartsRebuild) {
  qxItem* item = AddChart(Slide(0), {100, 100, 500, 400});
  Start();
  PlayTo(16000);
  shwChartBuildState* state = State(item);
  ASSERT_NE(state, nullptr);
  std::vector<qxItem*> elements = ElementItems(item);
  ASSERT_FALSE(elements.empty());
  // The show moved on: the chart follows at once, its items on its own pass.
  Show()->position = 31000;
  ElementCanvas canvas;
  EXPECT_EQ(shwEffectCommand(&elements[0], Show(), 0, 128), 1);
  EXPECT_EQ(state->lastPosition, 31000);
  EXPECT_EQ(ElementItems(item), elements);
  EXPECT_EQ(state->remakePending, 1);
  shwEffectCommand(&item, Show(), 0, 256);
  EXPECT_EQ(state->remakePending, 0);
  EXPECT_GT(ElementItems(item).size(), elements.size()) << "more of the chart is built";
}

TEST_F(ChartShowTest, ARebuildRequestStartsTheChartsBuildOver) {
  qxItem* item = AddChart(Slide(0), {100, 100, 500, 400});
  Instance(item)->build.stepMode = 1;
  Start();
  PlayTo(16000);
  shwChartBuildState* state = State(item);
  ASSERT_NE(state, nullptr);
  const LONG times = state->timeCount;
  ASSERT_GT(times, 0);
  state->times[0] = kUsedBuildTime;
  state->keys[0] = 7;
  state->listedCount = state->shownCount = 1;
  item->style->flags |= 0x10;
  // Asked about one of its elements, the chart keeps its build and the request.
  std::vector<qxItem*> elements = ElementItems(item);
  ASSERT_FALSE(elements.empty());
  ElementCanvas canvas;
  shwEffectCommand(&elements[0], Show(), 0, 128);
  EXPECT_EQ(state->times[0], kUsedBuildTime);
  EXPECT_NE(item->style->flags & 0x10, 0);
  // Its own pass registers it afresh at the show's position.
  shwEffectCommand(&item, Show(), 0, 256);
  EXPECT_EQ(item->style->flags & 0x10, 0);
  state = State(item);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->timeCount, times);
  EXPECT_NE(state->times[0], kUsedBuildTime);
  EXPECT_EQ(state->listedCount, 0);
  EXPECT_EQ(state->lastPosition, 16000);
  EXPECT_EQ(state->phase, 1);
  ASSERT_EQ(Show()->charts->count, 1);
  EXPECT_EQ(Show()->charts->items[0], item);
}

TEST_F(ChartShowTest, AnElementThatDrawsNothingIsNotListed) {
  qxItem* item = AddChart(Slide(0), {100, 100, 500, 400});
  Start();
  shwChartBuildState* state = State(item);
  ASSERT_NE(state, nullptr);
  std::vector<qxItem*> elements = ElementItems(item);
  ASSERT_FALSE(elements.empty());
  qxItem* element = elements[0];
  const LONG listed = state->listedCount;
  // With no current DC nothing can be drawn.
  const HDC previous = gfxSetCurrentDC(0);
  EXPECT_EQ(shwEffectCommand(&element, Show(), 0, 16), 0);
  EXPECT_EQ(shwEffectCommand(&element, Show(), 0, 128), 0);
  gfxSetCurrentDC(previous);
  EXPECT_EQ(state->listedCount, listed);
  // A chart type whose plot has no single-element pass draws nothing either.
  ElementCanvas canvas;
  Instance(item)->type = 5;
  EXPECT_EQ(shwEffectCommand(&element, Show(), 0, 16), 0);
  EXPECT_EQ(state->listedCount, listed);
  EXPECT_EQ(canvas.Painted(), 0);
  EXPECT_NE(shwRunOf(Show(), element).state, 4);
  // An item of no building chart is not the show's to draw.
  qxItem* plain = AddItem(Slide(0), {0, 0, 10, 10}, RGB(0, 0, 0));
  for (LONG operation : {8, 16, 128}) EXPECT_EQ(shwEffectCommand(&plain, Show(), 0, operation), 0) << operation;
}

TEST_F(ChartShowTest, AnElementOfAChartThatDoesNotFollowTheShowTakesTheChartsBuild) {
  qxItem* item = AddChart(Slide(0), {100, 100, 500, 400});
  Start();
  shwChartBuildState* state = State(item);
  ASSERT_NE(state, nullptr);
  std::vector<qxItem*> elements = ElementItems(item);
  ASSERT_FALSE(elements.empty());
  qxItem* element = elements[0];
  // The chart's entry carries a build of its own: the chart does not follow the show.
  int entryBuild = 0, exitBuild = 0;
  shwRunOf(Show(), item).entry.buildData = &entryBuild;
  shwRunOf(Show(), item).exit.buildData = &exitBuild;
  ElementCanvas canvas;
  EXPECT_EQ(shwEffectCommand(&element, Show(), 0, 16), 0) << "not building";
  state->phase = 1;
  state->redrawPending = 1;
  EXPECT_EQ(shwEffectCommand(&element, Show(), 0, 8), 1);
  EXPECT_EQ(canvas.Painted(), 0);
  EXPECT_EQ(state->redrawPending, 1);
  EXPECT_EQ(shwRunOf(Show(), element).entry.buildData, &entryBuild);
  EXPECT_EQ(shwRunOf(Show(), element).exit.buildData, nullptr);
  // Outside the entry the exit's; a build the element has is kept.
  state->phase = 2;
  int own = 0;
  shwRunOf(Show(), element).exit.buildData = &own;
  EXPECT_EQ(shwEffectCommand(&element, Show(), 0, 8), 1);
  EXPECT_EQ(shwRunOf(Show(), element).exit.buildData, &own);
  shwRunOf(Show(), element).exit.buildData = nullptr;
  EXPECT_EQ(shwEffectCommand(&element, Show(), 0, 8), 1);
  EXPECT_EQ(shwRunOf(Show(), element).exit.buildData, &exitBuild);
  shwRunOf(Show(), item).entry.buildData = shwRunOf(Show(), item).exit.buildData = nullptr;
  shwRunOf(Show(), element).entry.buildData = shwRunOf(Show(), element).exit.buildData = nullptr;
}

}  // namespace

namespace {

class ChartShowGoldenTest : public ChartShowTest {
 protected:
  void SetUp() override {
    ChartShowTest::SetUp();
    engine::InstallShowServices(&painting);
  }
  void ExpectLooksLike(const std::string& name) {
    const char* tmp = std::getenv("QND_TEST_TMP");
    const std::string scratch = tmp != nullptr ? tmp : std::filesystem::temp_directory_path().string();
    const std::string snapshot = scratch + "/" + name + ".png";
    const std::string golden = std::string(SHOW_GOLDEN_DIR) + "/" + name + ".png";
    ASSERT_TRUE(platform::display::SaveWindowPng(Show()->window, snapshot));
    EXPECT_EQ(qndtest::GoldenDifference(snapshot, golden), "0") << name;
  }
  PaintingShowServices painting;
};

}  // namespace

TEST_F(ChartShowGoldenTest, AThreeDimensionalColumnChartBuildsOverItsEntry) {
  QND_REQUIRE_PROGRAMS("compare");
  AddChart(Slide(0), {60, 40, 580, 440});
  Start();
  PlayTo(6000);
  ExpectLooksLike("chart_build_early");
  PlayTo(16000);
  ExpectLooksLike("chart_build_half");
  PlayTo(31000);
  ExpectLooksLike("chart_build_late");
}

TEST_F(ChartShowTest, AChartItemKeepsASnapshotOfItsSize) {
  qxItem* item = AddChart(Slide(0), {100, 100, 500, 400});
  item->frame.cached = {100, 100, 500, 400};
  shwRefreshChartSnapshot(item, 1);
  auto* picture = reinterpret_cast<qxPicture*>(item->style->picture);
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->metafile, HENHMETAFILE{});
  EXPECT_EQ(picture->frame.right, 400);
  EXPECT_EQ(picture->frame.bottom, 300);
  // The chart's items were drawn into it.
  EXPECT_GT(GetEnhMetaFileBits(picture->metafile, 0, nullptr), 1000u);
  EXPECT_NE(item->groupContents, nullptr);
  // Of the same size it stays; of another size it is made again.
  shwRefreshChartSnapshot(item, 1);
  EXPECT_EQ(item->style->picture, &picture->head);
  item->frame.cached = {100, 100, 300, 400};
  shwRefreshChartSnapshot(item, 1);
  ASSERT_NE(item->style->picture, nullptr);
  EXPECT_EQ(reinterpret_cast<qxPicture*>(item->style->picture)->frame.right, 200);
  shwRefreshChartSnapshot(item, 0);
  EXPECT_EQ(item->style->picture, nullptr);
  // While a show runs on the page the chart is left as it is.
  Start();
  shwRefreshChartSnapshot(item, 1);
  EXPECT_EQ(item->style->picture, nullptr);
}
