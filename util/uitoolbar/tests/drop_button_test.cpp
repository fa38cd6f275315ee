// The drop button: the chosen cell and the black mark on the button's
// image, the popup's request, a cancelled popup that still sends the
// command, and the headless picture of the bar.
#include "toolbar_support.h"

#include <qndul50/libresources.h>

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <cstdlib>
#include <string>

namespace {

using namespace toolbartest;

// Answers with a set position and keeps what it was asked.
class RecordingTracker : public bxCDropMenuTracker {
 public:
  BOOL can_show = TRUE;
  int answer = -1;
  std::vector<bxDropMenuRequest> requests;
  std::vector<std::vector<int>> cells;
  BOOL Track(const bxDropMenuRequest& request, int& chosen) override {
    requests.push_back(request);
    std::vector<int> list;
    for (const int* c = request.cells; *c != -1; ++c) list.push_back(*c);
    cells.push_back(list);
    chosen = answer;
    return can_show;
  }
};

const COLORREF kCells[] = {RGB(10, 20, 30), RGB(200, 100, 0), RGB(0, 128, 128), RGB(90, 0, 160)};

class DropButtonTest : public testing::Test {
 protected:
  void SetUp() override {
    alternatives_.Attach(Strip({kCells[0], kCells[1], kCells[2], kCells[3]}));
    const UINT commands[] = {300, 301, 302};
    const int cells[] = {3, 1, 2};
    drop_.Init(kDrop, &alternatives_, commands, cells, 3);
    drop_.SetToolBar(&f_.bar);
    library_ = bxCDropButton::SetMenuTracker(&tracker_);
  }
  void TearDown() override { bxCDropButton::SetMenuTracker(library_); }
  COLORREF WellPixel(int x, int y) {
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, f_.bar.GetImageWell());
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
  }
  Fixture f_;
  CBitmap alternatives_;
  bxCDropButton drop_;
  RecordingTracker tracker_;
  bxCDropMenuTracker* library_ = nullptr;
};

TEST_F(DropButtonTest, FaceTakesTheCellAndTheMark) {
  drop_.SelectCommand(302);
  EXPECT_EQ(drop_.GetCurSel(), 2);
  EXPECT_EQ(drop_.GetCurCommand(), 302u);
  // kDrop is button 3, after one separator: image slot 2, x 32 to 47.
  EXPECT_EQ(WellPixel(32 + 8, 7), kCells[2]);
  const int e = 48;
  for (POINT p : {POINT{e - 2, 14}, POINT{e - 1, 13}, POINT{e - 2, 12}}) EXPECT_EQ(WellPixel(p.x, p.y), RGB(0, 0, 0));
  EXPECT_NE(WellPixel(e - 1, 14), RGB(0, 0, 0));
  // The neighbouring images are untouched.
  EXPECT_EQ(WellPixel(16 + 8, 7), RGB(0, 160, 0));
  EXPECT_EQ(WellPixel(48 + 8, 7), RGB(255, 255, 0));

  // The bar shows it.
  f_.bar.UpdateWindow();
  RECT r{};
  f_.bar.GetItemRect(3, &r);
  HDC dc = GetDC(f_.bar.m_hWnd);
  EXPECT_EQ(GetPixel(dc, (r.left + r.right) / 2, (r.top + r.bottom) / 2), kCells[2]);
  ReleaseDC(f_.bar.m_hWnd, dc);

  drop_.SelectCommand(999);
  EXPECT_EQ(drop_.GetCurSel(), 2);
}

TEST_F(DropButtonTest, PopupChoosesAndAlwaysSendsTheCommand) {
  drop_.SelectIndex(0);
  const COLORREF face = WellPixel(40, 7);
  tracker_.answer = -1;
  EXPECT_FALSE(drop_.ShowMenu());
  EXPECT_EQ(drop_.GetCurSel(), 0);
  EXPECT_EQ(WellPixel(40, 7), face);
  EXPECT_EQ(f_.frame.commands, std::vector<UINT>{kDrop});

  ASSERT_EQ(tracker_.requests.size(), 1u);
  const bxDropMenuRequest& asked = tracker_.requests[0];
  EXPECT_EQ(asked.cellWidth, 16);
  EXPECT_EQ(asked.columns, 4);
  EXPECT_EQ(tracker_.cells[0], (std::vector<int>{3, 1, 2}));
  RECT r{};
  f_.bar.GetItemRect(3, &r);
  POINT corner{r.right, r.top};
  f_.bar.ClientToScreen(&corner);
  EXPECT_EQ(asked.at.x, corner.x);
  EXPECT_EQ(asked.at.y, corner.y);

  tracker_.answer = 1;
  drop_.SetMenuStyle(2);
  EXPECT_TRUE(drop_.ShowMenu());
  EXPECT_EQ(drop_.GetCurSel(), 1);
  EXPECT_EQ(drop_.GetCurCommand(), 301u);
  EXPECT_EQ(WellPixel(40, 7), kCells[1]);
  EXPECT_EQ(tracker_.requests.back().columns, 2);
  EXPECT_EQ(f_.frame.commands, (std::vector<UINT>{kDrop, kDrop}));

  // No popup at all: nothing happens.
  tracker_.can_show = FALSE;
  EXPECT_FALSE(drop_.ShowMenu());
  EXPECT_EQ(f_.frame.commands.size(), 2u);
  bxCDropButton::SetMenuTracker(nullptr);
  EXPECT_FALSE(drop_.ShowMenu());
}

// The library's own popup, answered by the layer's scripted menu tracker:
// the bitmap menu's position picks the alternative.
TEST_F(DropButtonTest, LibraryPopupTracksTheCellsAsABitmapMenu) {
  bxCDropButton::SetMenuTracker(library_);
  ASSERT_NE(library_, nullptr);
  CWinApp app;
  app.m_pMainWnd = &f_.frame;
  drop_.SelectIndex(0);
  const COLORREF face = WellPixel(40, 7);

  platform::user::SetMenuTrackScript({});
  EXPECT_FALSE(drop_.ShowMenu());
  EXPECT_EQ(drop_.GetCurSel(), 0);
  EXPECT_EQ(WellPixel(40, 7), face);
  EXPECT_EQ(f_.frame.commands, std::vector<UINT>{kDrop});

  platform::user::SetMenuTrackScript({2});
  EXPECT_TRUE(drop_.ShowMenu());
  EXPECT_EQ(drop_.GetCurSel(), 2);
  EXPECT_EQ(drop_.GetCurCommand(), 302u);
  EXPECT_EQ(WellPixel(40, 7), kCells[2]);
  EXPECT_EQ(f_.frame.commands, (std::vector<UINT>{kDrop, kDrop}));

  // The popup's hidden owner is gone and its choice did not reach the frame.
  for (CWnd* child = f_.frame.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    char name[64]{};
    GetClassNameA(child->m_hWnd, name, sizeof name);
    EXPECT_STRNE(name, "bxBitmapMenuOwner");
  }
  Pump();
  EXPECT_EQ(f_.frame.commands.size(), 2u);

  // Without a main window no popup can be owned: nothing is chosen.
  app.m_pMainWnd = nullptr;
  platform::user::SetMenuTrackScript({1});
  EXPECT_FALSE(drop_.ShowMenu());
  EXPECT_EQ(drop_.GetCurSel(), 2);
  platform::user::SetMenuTrackScript({});
}

TEST(DropButtonLoad, BitmapsLoadByNameOrFail) {
  CBitmap bitmap;
  EXPECT_FALSE(bxCDropButton::LoadBitmap(bitmap, "NO_SUCH_BITMAP"));
  EXPECT_EQ(bitmap.GetSafeHandle(), HGDIOBJ{0});
  bxCLibraryResources library;
  // The library's own strips: two 80-pixel balls, nine 9-pixel arrows.
  struct Case {
    const char* name;
    LONG width, height;
  };
  for (const Case& c : {Case{"IDBM_COMMON_ROLLERARROWS", 81, 9}, Case{"IDBM_COMMON_ROLLERBALL", 160, 80}}) {
    ASSERT_TRUE(bxCDropButton::LoadBitmap(bitmap, c.name)) << c.name;
    BITMAP info{};
    ASSERT_TRUE(GetObjectA(bitmap.GetSafeHandle(), sizeof info, &info));
    EXPECT_EQ(info.bmWidth, c.width) << c.name;
    EXPECT_EQ(info.bmHeight, c.height) << c.name;
  }
}

TEST_F(DropButtonTest, HeadlessPictureMatchesTheGolden) {
  QND_REQUIRE_PROGRAMS("compare");
  f_.bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  drop_.SelectIndex(1);
  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string path = std::string(tmp ? tmp : "/tmp") + "/toolbar_drop.png";
  f_.bar.RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  Pump();
  ASSERT_TRUE(platform::display::SaveWindowPng(f_.bar.m_hWnd, path));
  EXPECT_EQ(qndtest::GoldenDifference(path, std::string(TOOLBAR_GOLDEN_DIR) + "/toolbar_drop.png"), "0");
}

}  // namespace
