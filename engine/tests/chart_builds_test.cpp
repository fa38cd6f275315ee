// Chart builds in the show: element states, the registry's limit, the
// mapping of slide and build positions, build times and element passes.
#include <gtest/gtest.h>

#include <vector>

#include "model/model.h"
#include "show/chart_builds.h"
#include "tests/fakes.h"

namespace {

struct StateDeleter {
  void operator()(shwChartBuildState* s) const { shwFreeChartBuildState(s); }
};
using StatePtr = std::unique_ptr<shwChartBuildState, StateDeleter>;

// Entry built from slide position 8000 to 16000 over the chart's own 0 to
// 16000, exit from 24000 to 32000 over its own 16000 to 32000.
constexpr shwChartTiming kTiming{{0, 8000, 16000, 16000}, {16000, 24000, 32000, 32000}};

TEST(ChartBuilds, ElementStates) {
  StatePtr state(shwNewChartBuildState(nullptr));
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->phase, 255);
  EXPECT_EQ(state->lastPosition, -1);
  state->keys[0] = 11;
  state->keys[1] = 12;
  state->listedCount = 2;
  state->shownCount = 1;
  const LONG cases[][2] = {{11, 1}, {12, 2}, {13, 0}};
  for (const auto& k : cases) EXPECT_EQ(shwChartElementState(state.get(), k[0]), k[1]) << k[0];
  state->single = 1;
  state->currentKey = 12;
  EXPECT_EQ(shwChartElementState(state.get(), 12), 4);
  EXPECT_EQ(shwChartElementState(state.get(), 11), 0);
  EXPECT_EQ(shwChartElementState(nullptr, 11), 0);
}

TEST(ChartBuilds, TheSixtyFifthChartIsNotRegistered) {
  shwChartRegistry registry{};
  std::vector<qxItem> items(65);
  for (int i = 0; i < 64; ++i) EXPECT_TRUE(shwRegisterChartItem(&registry, &items[i])) << i;
  EXPECT_FALSE(shwRegisterChartItem(&registry, &items[64]));
  EXPECT_EQ(registry.count, 64);
  EXPECT_TRUE(shwUnregisterChartItem(&registry, &items[3]));
  EXPECT_EQ(registry.items[3], &items[4]);
  EXPECT_TRUE(shwRegisterChartItem(&registry, &items[64]));
}

TEST(ChartBuilds, SlideAndBuildPositionsMapBothWays) {
  // The mapped span 8000-32000 carries the own span 0-32000.
  const LONG cases[][2] = {{8000, 0}, {20000, 16000}, {32000, 32000}, {0, 0}};
  for (const auto& k : cases) {
    EXPECT_EQ(shwMapBuildPosition(k[0], &kTiming, TRUE), k[1]) << k[0];
    if (k[0] >= 8000) {
      EXPECT_EQ(shwMapBuildPosition(k[1], &kTiming, FALSE), k[0]) << k[1];
    }
  }
  // A build without length on either scale stays at its start.
  const shwChartTiming flat{{500, 700, 500, 700}, {500, 700, 500, 700}};
  EXPECT_EQ(shwMapBuildPosition(9000, &flat, TRUE), 500);
  EXPECT_EQ(shwMapBuildPosition(9000, &flat, FALSE), 700);
}

TEST(ChartBuilds, Phases) {
  const LONG cases[][2] = {{0, 0}, {8000, 1}, {16000, 2}, {24000, 3}, {32000, 4}};
  for (const auto& k : cases) EXPECT_EQ(shwChartBuildPhase(k[0], &kTiming), k[1]) << k[0];
}

TEST(ChartBuilds, BuildTimesAreUsedOnce) {
  StatePtr state(shwNewChartBuildState(nullptr));
  state->phase = 1;
  state->timeCount = 3;
  state->times[0] = 0x8000;
  state->times[1] = 0x4000;
  state->times[2] = 0xC000;
  LONG seek = -1;
  // At build position 32000 (1.0) the smallest time below it comes first.
  ASSERT_TRUE(shwNextBuildTime(state.get(), 32000, &kTiming, &seek));
  EXPECT_EQ(state->times[1], kUsedBuildTime);
  EXPECT_EQ(seek, shwMapBuildPosition(8000, &kTiming, FALSE));
  ASSERT_TRUE(shwNextBuildTime(state.get(), 32000, &kTiming, &seek));
  ASSERT_TRUE(shwNextBuildTime(state.get(), 32000, &kTiming, &seek));
  EXPECT_EQ(state->timeCount, 3);
  seek = -1;
  EXPECT_FALSE(shwNextBuildTime(state.get(), 32000, &kTiming, &seek));
  EXPECT_EQ(seek, -1);
  // Outside the entry only the last time is looked at, and then no more.
  state->phase = 3;
  state->times[2] = 0x1000;
  ASSERT_TRUE(shwNextBuildTime(state.get(), 32000, &kTiming, &seek));
  EXPECT_EQ(state->timeCount, 0);
  EXPECT_FALSE(shwNextBuildTime(state.get(), 32000, &kTiming, &seek));
}

TEST(ChartBuilds, AnElementThatDrawsNothingIsNotListed) {
  StatePtr state(shwNewChartBuildState(nullptr));
  std::vector<LONG> passes;
  auto drawing = [&](LONG result) {
    return [&passes, result, &state](LONG flags) {
      passes.push_back(flags);
      EXPECT_EQ(shwChartElementState(state.get(), 21), flags == 4 ? 4 : 1);
      return result;
    };
  };
  EXPECT_TRUE(shwDrawChartElements(state.get(), 21, TRUE, drawing(0)));
  EXPECT_FALSE(shwDrawChartElements(state.get(), 22, TRUE, [&](LONG flags) {
    passes.push_back(flags);
    return kChartPassDrewNothing;
  }));
  EXPECT_EQ(state->listedCount, 1);
  EXPECT_EQ(state->keys[0], 21);
  EXPECT_EQ(state->single, 0);
  // The redraw of marked elements waits for a pending region and shows all.
  EXPECT_FALSE(shwDrawChartElements(state.get(), 0, FALSE, drawing(0)));
  state->redrawPending = 1;
  EXPECT_TRUE(shwDrawChartElements(state.get(), 0, FALSE, drawing(0)));
  EXPECT_EQ(state->shownCount, 1);
  EXPECT_EQ(passes, (std::vector<LONG>{4, 4, 10}));
}

}  // namespace
