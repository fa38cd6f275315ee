// What the stand-in views answer: page kinds and control bars of the fixed
// views, position keys and availability of the pane views.
#include "tabview_fixture.h"

#include <memory>

namespace qndtest_tabview {
namespace {

template <typename View>
std::unique_ptr<View> Make(const CRuntimeClass* viewClass) {
  return std::unique_ptr<View>(dynamic_cast<View*>(viewClass->CreateObject()));
}

TEST(StandInViewsTest, FixedViewsPageKindsAndBars) {
  struct Case {
    const char* name;
    int pageKind;
    int bars;
  };
  const Case cases[] = {{"bxCSlideEditStandIn", qndPageSlides, 103},
                        {"bxCOutlineStandIn", qndPageSlides, 73},
                        {"bxCSorterStandIn", qndPageSlides, 81},
                        {"bxCMasterEditStandIn", qndPageMasters, 103},
                        {"bxCPrintMasterEditStandIn", qndPagePrintMasters, 103}};
  for (int i = 0; i < BX_FIXED_VIEW_COUNT; ++i) {
    SCOPED_TRACE(cases[i].name);
    auto view = Make<bxCQndView>(bxGetFixedViewClass(i));
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->GetRuntimeClass()->m_lpszClassName, cases[i].name);
    EXPECT_EQ(view->GetPageKind(), cases[i].pageKind);
    EXPECT_EQ(view->GetControlBarMask(), cases[i].bars);
    EXPECT_FALSE(view->GetFloatPosKey(nullptr, nullptr));
  }
  EXPECT_EQ(bxGetFixedViewClass(5), nullptr);
}

// A subsystem's own fixed view replaces the stand-in of its index until null
// brings the stand-in back; other indices keep theirs.
TEST(StandInViewsTest, AFixedViewClassSetTakesTheStandInsPlace) {
  const CRuntimeClass* own = bxGetFixedViewClass(BX_VIEW_SORTER);
  bxSetFixedViewClass(BX_VIEW_MASTER, own);
  EXPECT_EQ(bxGetFixedViewClass(BX_VIEW_MASTER), own);
  EXPECT_STREQ(bxGetFixedViewClass(BX_VIEW_PRINT_MASTER)->m_lpszClassName, "bxCPrintMasterEditStandIn");
  bxSetFixedViewClass(BX_VIEW_MASTER, nullptr);
  EXPECT_STREQ(bxGetFixedViewClass(BX_VIEW_MASTER)->m_lpszClassName, "bxCMasterEditStandIn");
  bxSetFixedViewClass(BX_FIXED_VIEW_COUNT, own);
  EXPECT_EQ(bxGetFixedViewClass(BX_FIXED_VIEW_COUNT), nullptr);
}

// A subsystem's own pane view replaces the stand-in of its pane the same way.
TEST(StandInViewsTest, APaneViewClassSetTakesTheStandInsPlace) {
  const CRuntimeClass* own = bxGetPaneViewClass(QND_PANE_TIMELINE);
  bxSetPaneViewClass(QND_PANE_TUNEPAD, own);
  EXPECT_EQ(bxGetPaneViewClass(QND_PANE_TUNEPAD), own);
  EXPECT_STREQ(bxGetPaneViewClass(QND_PANE_NOTES)->m_lpszClassName, "bxCNotesView");
  bxSetPaneViewClass(QND_PANE_TUNEPAD, nullptr);
  EXPECT_STREQ(bxGetPaneViewClass(QND_PANE_TUNEPAD)->m_lpszClassName, "bxCTunepadStandIn");
  bxSetPaneViewClass(8, own);
  EXPECT_EQ(bxGetPaneViewClass(8), nullptr);
}

// By pane index: the key, whether the size comes back, and the modes (rows)
// and layers (columns) in which the pane may show.
TEST(StandInViewsTest, PaneViewsKeysAndAvailability) {
  struct Case {
    const char* key;
    int restoreSize;
    bool free[3][3];
  };
  constexpr bool kAll[3][3] = {{true, true, true}, {true, true, true}, {true, true, true}};
  const Case cases[] = {
      {"ResourcesPos", 1, {{true, true, true}, {false, false, false}, {false, false, false}}},
      {"TimelinePos", 1, {{true, true, false}, {false, false, false}, {false, false, false}}},
      {"TunepadPos", 0, {{true, true, true}, {false, false, false}, {false, false, false}}},
      {"NotesPos", 1, {{true, false, false}, {true, false, false}, {true, false, false}}},
      {"AssistantPos", 0, {}},
      {"PreviewPos", 1, {{false, false, false}, {true, true, true}, {false, false, false}}},
      {"PageLinkPos", 1, {{true, true, true}, {false, false, false}, {false, false, false}}},
      {"Layers", 1, {{true, true, true}, {false, false, false}, {false, false, false}}},
  };
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(cases[i].key);
    auto view = Make<bxCQndView>(bxGetPaneViewClass(i));
    ASSERT_NE(view, nullptr);
    int restore = -1;
    LPCSTR key = nullptr;
    ASSERT_TRUE(view->GetFloatPosKey(&restore, &key));
    EXPECT_STREQ(key, cases[i].key);
    EXPECT_EQ(restore, cases[i].restoreSize);
    const auto& free = i == 4 ? kAll : cases[i].free;
    for (int mode = 0; mode < 3; ++mode)
      for (int layer = 0; layer < 3; ++layer)
        EXPECT_EQ(view->IsFreeOfInPlaceItem(mode, layer) != FALSE, free[mode][layer]) << mode << "," << layer;
    EXPECT_EQ(view->GetControlBarMask(), 0);
  }
  EXPECT_EQ(bxGetPaneViewClass(8), nullptr);
  EXPECT_EQ(bxGetPaneViewClass(-1), nullptr);
}

}  // namespace
}  // namespace qndtest_tabview
