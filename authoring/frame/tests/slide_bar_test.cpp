// The Slide bar's lists: the pages of a walk by name, the chosen page
// following a selection, and the magnification text of a zoom.
#include "frame/slide_bar.h"

#include <platform/afx/frame_wnd.h>
#include <platform/user.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class SlideBarTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame.Create(nullptr, "bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 800, 300}));
    ASSERT_TRUE(bar.Create(&frame));
    ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation, nullptr), qxOK);
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    ASSERT_EQ(qxGetFirst(presentation, &walk, &slides[0]), qxOK);
    for (int i = 1; i < 3; ++i) ASSERT_EQ(qxAddNewObject(presentation, nullptr, qxTypeSlide, &slides[i]), qxOK);
    ASSERT_EQ(qxCreateObject(qxTypeObjectList, &list, nullptr), qxOK);
  }
  void TearDown() override {
    qxDisposeObject(list);
    qxDisposeObject(presentation);
    bar.DestroyWindow();
    frame.DestroyWindow();
  }
  void Add(qxObject* page) {
    qxPlacement end{};
    end.kind = qxPlaceLast;
    ASSERT_EQ(qxInsertObject(list, page, &end), qxOK);
  }
  std::string Chosen() {
    const int chosen = bar.GetSlideList().GetCurSel();
    if (chosen < 0) return "";
    CString text;
    bar.GetSlideList().GetLBText(chosen, text);
    return static_cast<LPCSTR>(text);
  }
  std::string ZoomText() {
    CString text;
    bar.GetZoomList().GetWindowText(text);
    return static_cast<LPCSTR>(text);
  }

  CFrameWnd frame;
  bxCSlideBar bar;
  qxObject* presentation = nullptr;
  qxObject* slides[3]{};
  qxObject* list = nullptr;
};

std::string NameOf(qxObject* page) {
  qxNameAttrs name{};
  name.nameState = qxStateValid;
  qxGetObjectName(page, &name);
  return static_cast<LPCSTR>(name.name);
}

TEST_F(SlideBarTest, ThePageListNamesThePagesAndFollowsOneSelectedPage) {
  bar.FillPageList(presentation, qxWalkSlides, slides[1]);
  ASSERT_EQ(bar.GetSlideList().GetCount(), 3);
  EXPECT_EQ(Chosen(), NameOf(slides[1]));
  Add(slides[2]);
  bar.SelectPages(list);
  EXPECT_EQ(Chosen(), NameOf(slides[2]));
  // Two pages: no entry is chosen.
  Add(slides[0]);
  bar.SelectPages(list);
  EXPECT_EQ(Chosen(), "");
  bar.SelectPages(nullptr);
  EXPECT_EQ(Chosen(), "");
}

TEST_F(SlideBarTest, TheZoomListShowsTheZoomOrEmptiesAndDisables) {
  const struct {
    LONG zoom;
    const char* text;
    bool enabled;
  } cases[] = {{1000, "100%", true}, {333, "33.3%", true}, {0, "", false}, {660, "66%", true}};
  for (const auto& c : cases) {
    bar.ShowZoom(c.zoom);
    EXPECT_EQ(ZoomText(), c.text) << c.zoom;
    EXPECT_EQ(bar.GetZoomList().IsWindowEnabled() != FALSE, c.enabled) << c.zoom;
  }
  ASSERT_EQ(bar.GetZoomList().GetCount(), 7);
  EXPECT_EQ(bar.GetZoomList().GetItemData(0), 0u);
  EXPECT_EQ(bar.GetZoomList().GetItemData(4), 1000u);
}

TEST(SlideBarLayout, NarrowScreensGetNarrowerLists) {
  EXPECT_EQ(bxCSlideBar::PageListWidth(640), 90);
  EXPECT_EQ(bxCSlideBar::ZoomListWidth(640), 50);
  EXPECT_EQ(bxCSlideBar::PageListWidth(1024), 110);
  EXPECT_EQ(bxCSlideBar::ZoomListWidth(1024), 60);
}

}  // namespace
