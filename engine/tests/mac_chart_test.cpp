// Macintosh-format charts drawn element by element: values and scale, the
// colour table, the order in which each kind counts its pieces, and reads
// that stay inside the description's blocks.
#include <gtest/gtest.h>

#include <qndul50/memory.h>

#include <cmath>

#include "model/model.h"
#include "tests/fakes.h"
#include "tests/mac_chart_fixture.h"

namespace {

class MacChartTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::InstallMacChartServices(&services_);
    group_ = objNewItem(nullptr);
    group_->groupContents = static_cast<qxPage*>(bxNewPtrN(sizeof(qxPage)));
    group_->frame.cached = {0, 0, 208, 108};
    for (int k = 0; k < 8; ++k) {
      qxItem* member = objNewItem(nullptr);
      member->parent = group_;
      if (members_.empty()) group_->groupContents->firstItem = member;
      else members_.back()->next = member;
      members_.push_back(member);
    }
  }
  void TearDown() override {
    for (qxItem* m : members_) {
      m->parent = nullptr;
      m->next = nullptr;
      objFreeItem(m);
    }
    bxDisposPtr(group_->groupContents);
    group_->groupContents = nullptr;
    objFreeItem(group_);
    chtFreeChartInfo(info_);
    shwPrepareMacChart(nullptr);
    engine::InstallMacChartServices(nullptr);
    EngineTest::TearDown();
  }

  void Use(shwMacChartInfo* info) {
    chtFreeChartInfo(info_);
    info_ = info;
    services_.info = info;
  }

  // Draws element k fully built; the recorded lines.
  std::vector<std::string> Draw(LONG k) {
    services_.lines.clear();
    shwDrawMacChartStep(members_[static_cast<size_t>(k)], 1, 1, TRUE);
    return services_.lines;
  }

  RecordingMacServices services_;
  shwMacChartInfo* info_ = nullptr;
  qxItem* group_ = nullptr;
  std::vector<qxItem*> members_;
};

TEST_F(MacChartTest, ScaleRoundsAndFixesLimits) {
  struct Case {
    double maximum, minimum;
    uint8_t flags;
    double fixedMinimum, fixedMaximum;
    double wantMaximum, wantMinimum;
  } const cases[] = {
      {2.3, 0.5, 0, 0, 0, 3, 0},       {2.3, 0.5, 0x20, 0, 10, 10, 0}, {2.3, 0.5, 0x20, 0, 2, 3, 0},
      {0, -0.5, 0, 0, 0, 0, -1},       {-3, -7, 0, 0, 0, 0, -7},       {5, 5, 0, 0, 0, 5, 0},
      {4, 2, 0x10, 1, 0, 4, 1},        {0, 0, 0, 0, 0, 1, 0},
  };
  for (const Case& k : cases) {
    shwMacChartInfo* info = NewMacChart(1, 1, 1, {1});
    info->valueFlags = k.flags;
    info->limits[0] = k.fixedMinimum;
    info->limits[1] = k.fixedMaximum;
    info->margins[0] = 3;
    info->margins[3] = 5;
    Use(info);
    ASSERT_EQ(shwPrepareMacChart(group_), 1);
    double maximum = k.maximum, minimum = k.minimum;
    RECT plot{0, 0, 100, 100};
    shwMacScale(&plot, &maximum, &minimum, nullptr, nullptr);
    EXPECT_EQ(maximum, k.wantMaximum) << k.maximum << " " << k.minimum;
    EXPECT_EQ(minimum, k.wantMinimum) << k.maximum << " " << k.minimum;
    EXPECT_EQ(plot.left, 3);
    EXPECT_EQ(plot.bottom, 95);
  }
}

TEST_F(MacChartTest, ValuesFollowTheLayoutAndRules) {
  shwMacChartInfo* info = NewMacChart(8, 2, 2, {1, -2, 3, 4});
  info->valueRules = 1;
  Use(info);
  ASSERT_EQ(shwPrepareMacChart(group_), 1);
  double v = 0;
  shwMacValue(&v, 1, 0);
  EXPECT_EQ(v, 4);  // cumulative: 1 + 3
  shwMacValue(&v, 0, 1);
  EXPECT_EQ(v, 0);  // kind 8 keeps no negatives
  info = NewMacChart(1, 2, 2, {0, 0, 1, 3});
  info->valueRules = 2;
  info->dataLayout = 0;  // cell (i, j) at i + j x c
  Use(info);
  ASSERT_EQ(shwPrepareMacChart(group_), 1);
  shwMacValue(&v, 0, 0);
  EXPECT_EQ(v, 0);  // category 0 holds 0 and 1: 0 %
  shwMacValue(&v, 1, 1);
  EXPECT_EQ(v, 100);  // category 1 holds 0 and 3
  info = NewMacChart(1, 1, 2, {0, 0});
  info->valueRules = 2;
  Use(info);
  ASSERT_EQ(shwPrepareMacChart(group_), 1);
  shwMacValue(&v, 0, 1);
  EXPECT_EQ(v, 0);
}

TEST_F(MacChartTest, SeriesColours) {
  Use(NewMacChart(1, 1, 41, std::vector<double>(41, 1.0)));
  ASSERT_EQ(shwPrepareMacChart(group_), 1);
  qxColor a{}, b{};
  shwMacSeriesColor(0, &a);
  shwMacSeriesColor(40, &b);
  EXPECT_EQ(a.red, 1);
  EXPECT_EQ(b.red, a.red);
}

TEST_F(MacChartTest, ShortColourListsReadAsZero) {
  // Two colour entries stored: the rest reads as 0, nothing past the list.
  Use(NewMacChart(1, 3, 2, {1, 2, 3, 4, 5, 6}, 2));
  ASSERT_EQ(shwPrepareMacChart(group_), 1);
  qxColor c{};
  shwMacSeriesColor(1, &c);
  EXPECT_EQ(c.red, 0);
  shwMacSeriesColor(0, &c);
  EXPECT_EQ(c.red, 1);
}

TEST_F(MacChartTest, CountsPastTheStoredCellsAreDamaged) {
  // Counts that claim more cells than the data block holds, up to the 16-bit
  // fields' largest, with a handful of values: the chart is not drawn, and no
  // drawing sizes its work or buffers by the claimed counts.
  struct Case {
    int16_t kind, categories, series;
    size_t stored;
  } const cases[] = {
      {1, 3, 2, 4}, {8, 2, 30000, 4}, {8, 32767, 32767, 6}, {9, 32767, 1, 2}, {11, 4, 4, 0},
  };
  for (const Case& k : cases) {
    Use(NewMacChart(k.kind, k.categories, k.series, std::vector<double>(k.stored, 1.0)));
    EXPECT_EQ(shwPrepareMacChart(group_), 0) << k.categories << " x " << k.series;
    services_.lines.clear();
    EXPECT_EQ(shwDrawMacChartStep(members_[1], 1, 1, TRUE), 0) << k.categories << " x " << k.series;
    EXPECT_TRUE(services_.lines.empty());
    double v = -1;
    shwMacValue(&v, 0, 0);
    EXPECT_EQ(v, 0);
  }
}

TEST_F(MacChartTest, StackedAreasLayerOnTheSeriesBelow) {
  // Categories 1, 2 and 3, 1: totals 3 and 4 fill the plot (4 to 104 high,
  // 25 pixels a unit); each layer's panel lies on the one below it.
  Use(NewMacChart(8, 2, 2, {1, 2, 3, 1}));
  EXPECT_EQ(Draw(1), std::vector<std::string>{"poly c=1,0 4:79 204:29 204:104 4:104"});
  EXPECT_EQ(Draw(2), std::vector<std::string>{"poly c=2,0 4:29 204:4 204:29 4:79"});
  EXPECT_TRUE(Draw(3).empty());
}

TEST_F(MacChartTest, StackedColumnsCountNegativeCellsFirst) {
  Use(NewMacChart(2, 1, 3, {3, -2, 4}));
  const int colours[] = {2, 1, 3};  // series 1, 0, 2
  for (LONG k = 1; k <= 3; ++k) {
    const auto lines = Draw(k);
    ASSERT_FALSE(lines.empty()) << k;
    EXPECT_NE(lines[0].find(" c=" + std::to_string(colours[k - 1])), std::string::npos) << lines[0];
  }
  EXPECT_TRUE(Draw(4).empty());
}

TEST_F(MacChartTest, FirstChildAndEmptyChartsDrawNothing) {
  Use(NewMacChart(1, 2, 2, {1, 2, 3, 4}));
  EXPECT_EQ(shwDrawMacChartStep(members_[0], 1, 1, TRUE), 0);
  EXPECT_TRUE(services_.lines.empty());
  Use(NewMacChart(1, 2, 2, {0, 0, 0, 0}));
  services_.resets = 0;
  EXPECT_EQ(shwDrawMacChartStep(members_[1], 1, 1, TRUE), 1);
  EXPECT_TRUE(services_.lines.empty());
  EXPECT_EQ(services_.resets, 0);
}

TEST_F(MacChartTest, ColumnsGrowWithTheStep) {
  Use(NewMacChart(1, 1, 1, {10}));
  services_.lines.clear();
  shwDrawMacChartStep(members_[1], 1, 2, TRUE);
  ASSERT_EQ(services_.Only("rect").size(), 1u);
  const std::string half = services_.Only("rect")[0];
  services_.lines.clear();
  shwDrawMacChartStep(members_[1], 2, 2, TRUE);
  const std::string full = services_.Only("rect")[0];
  // The plot is 4 pixels inside the frame: 4 to 104 high; 10 fills it.
  EXPECT_NE(full.find(",4,"), std::string::npos) << full;
  EXPECT_NE(half.find(",54,"), std::string::npos) << half;
}

TEST_F(MacChartTest, PieWedgesStartingPastTheBackComeFirst) {
  // Wedges 0-90, 90-180, 180-270, 270-360: the first pass takes the one
  // starting at 270 (above 180); 180 itself waits for the second pass.
  Use(NewMacChart(9, 4, 1, {1, 1, 1, 1}));
  std::vector<std::string> firsts;
  for (LONG k = 1; k <= 4; ++k) {
    const auto polys = Draw(k);
    ASSERT_FALSE(polys.empty()) << k;
    firsts.push_back(polys.back());
  }
  // The recorded top face's arc holds its start and end angles.
  EXPECT_NE(firsts[0].find(" 270:360"), std::string::npos) << firsts[0];
  EXPECT_NE(firsts[1].find(" 0:90"), std::string::npos) << firsts[1];
  EXPECT_NE(firsts[3].find(" 180:270"), std::string::npos) << firsts[3];
}

TEST_F(MacChartTest, HighLowTicksInValueOrder) {
  Use(NewMacChart(19, 1, 3, {5, 2, 5}));
  const int colours[] = {2, 1, 3};  // series 1 (2), then series 0 and 2 (both 5)
  for (LONG k = 1; k <= 3; ++k) {
    services_.lines.clear();
    shwDrawMacChartStep(members_[static_cast<size_t>(k)], 1, 1, TRUE);
    const auto rects = services_.Only("rect");
    ASSERT_EQ(rects.size(), 0u);  // depth 0: tick bars draw nothing
  }
  shwMacChartInfo* info = NewMacChart(19, 1, 3, {5, 2, 5});
  info->depth = 4;
  Use(info);
  for (LONG k = 1; k <= 3; ++k) {
    const auto lines = Draw(k);
    (void)lines;
    const auto rects = services_.Only("rect");
    ASSERT_EQ(rects.size(), 1u) << k;
    EXPECT_NE(rects[0].find(" c=" + std::to_string(colours[k - 1])), std::string::npos) << rects[0];
  }
}

TEST_F(MacChartTest, ShapesAtDepthZero) {
  Use(NewMacChart(1, 1, 1, {1}));
  ASSERT_EQ(shwPrepareMacChart(group_), 1);
  const qxColor red{200, 0, 0, 0};
  const RECT r{10, 10, 50, 40};
  services_.lines.clear();
  shwMacRibbon(&r, 0, 0, &red);
  EXPECT_TRUE(services_.lines.empty());
  shwMacAreaPanel(&r, 0, 60, 70, &red);
  EXPECT_EQ(services_.lines.size(), 1u);
  services_.lines.clear();
  shwMacBlock(&r, 5, &red);
  ASSERT_EQ(services_.lines.size(), 3u);
  // The side face is darker and the top lighter than the front.
  const int side = std::stoi(services_.lines[1].substr(7)), top = std::stoi(services_.lines[2].substr(7));
  EXPECT_LT(side, 200);
  EXPECT_GT(top, 200);
}

TEST_F(MacChartTest, GrowingBackwardsOnlyForPiesInModes6And7) {
  EXPECT_EQ(shwMacGrowsBackwards(9, 6), 1);
  EXPECT_EQ(shwMacGrowsBackwards(10, 7), 1);
  EXPECT_EQ(shwMacGrowsBackwards(9, 5), 0);
  EXPECT_EQ(shwMacGrowsBackwards(1, 6), 0);
}

TEST_F(MacChartTest, CopiesOwnTheirBlocks) {
  shwMacChartInfo* info = NewMacChart(1, 1, 2, {1, 2});
  qxSlidePair pair{1286, nullptr, nullptr, 1};
  info->pictograph = &pair;
  shwMacChartInfo* copy = chtCopyChartInfo(info);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->data, info->data);
  EXPECT_EQ(copy->pictograph, &pair);
  EXPECT_EQ(std::memcmp(copy->data, info->data, 16), 0);
  chtFreeChartInfo(copy);
  info->pictograph = nullptr;
  chtFreeChartInfo(info);
  EXPECT_EQ(chtCopyChartInfo(nullptr), nullptr);
}

// A page of items with the given frames (frame and bounds alike).
qxPage* PictureOf(const std::vector<RECT>& frames) {
  auto* page = static_cast<qxPage*>(bxNewPtrN(sizeof(qxPage)));
  page->type = type_code::kSlide;
  qxItem* last = nullptr;
  for (const RECT& r : frames) {
    qxItem* item = objNewItem(nullptr);
    item->type = (item->type & ~0xFFu) | item_kind::kRectangle;
    item->frame.unscaled = item->bounds.unscaled = r;
    if (last == nullptr) page->firstItem = item;
    else last->next = item;
    last = item;
  }
  return page;
}

void FreePicture(qxPage* page) {
  while (qxItem* item = page->firstItem) {
    page->firstItem = item->next;
    item->next = nullptr;
    objFreeItem(item);
  }
  bxDisposPtr(page);
}

std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// Kind 12: each bar shows the picture between the minimum and maximum
// pictures by its value, fitted into the bar; columns over the plot's
// height, or bars over its width when the direction word is set.
TEST_F(MacChartTest, PictographBarsMorphBetweenTheirPictures) {
  struct Case {
    const char* what;
    std::vector<RECT> minimum, maximum;
    LONG direction;
    LONG element;
    std::vector<std::string> frames;  // the drawn item's, then its members'
  };
  const std::vector<Case> cases = {
      // Value 0 gives the minimum picture's frame, mapped from both pictures' bounds onto the column.
      {"minimum", {{0, 0, 10, 10}}, {{0, 0, 20, 40}}, 0, 1, {"4,4,54,29"}},
      // The full value gives the maximum picture's frame: the whole column.
      {"maximum", {{0, 0, 10, 10}}, {{0, 0, 20, 40}}, 0, 2, {"104,4,204,104"}},
      {"bars", {{0, 0, 10, 10}}, {{0, 0, 20, 40}}, 1, 2, {"4,4,204,54"}},
      // A picture of two items is drawn as a group whose members follow.
      {"group", {{0, 0, 5, 5}, {5, 0, 10, 10}}, {{0, 0, 10, 10}, {10, 0, 20, 40}}, 0, 2,
       {"104,4,204,104", "104,4,154,29", "154,4,204,104"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qxSlidePair pair{1286, PictureOf(c.minimum), PictureOf(c.maximum), c.direction};
    shwMacChartInfo* info = NewMacChart(12, 1, 2, {0, 10});
    info->pictograph = &pair;
    Use(info);
    services_.paintedFrames.clear();
    Draw(c.element);
    ASSERT_EQ(services_.paintedFrames.size(), 1u);
    std::vector<std::string> drawn;
    for (const RECT& r : services_.paintedFrames[0]) drawn.push_back(Text(r));
    EXPECT_EQ(drawn, c.frames);
    info->pictograph = nullptr;
    shwPrepareMacChart(nullptr);
    FreePicture(pair.minimum);
    FreePicture(pair.maximum);
  }
}

TEST_F(MacChartTest, PictographsWithoutBothPicturesDrawNothing) {
  qxSlidePair pair{1286, PictureOf({{0, 0, 10, 10}}), nullptr, 0};
  shwMacChartInfo* info = NewMacChart(12, 1, 1, {5});
  info->pictograph = &pair;
  Use(info);
  Draw(1);
  EXPECT_TRUE(services_.paintedFrames.empty());
  info->pictograph = nullptr;
  shwPrepareMacChart(nullptr);
  FreePicture(pair.minimum);
}

}  // namespace
