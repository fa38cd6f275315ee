// The attribute sheet in a frame of its own, headless: its layout, the
// tool bar of a tab with sub-pages and the tab control driven by injected
// clicks, the push buttons a page enables, and the sheet's look against
// reviewed pictures.
#include "actors/attribute_sheet.h"
#include "actors/sheet_layout.h"

#include <platform/afx/control_bars.h>
#include <platform/afx/frame_wnd.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dialog_input.h"

namespace {

using actors_test::ClickAt;
using actors_test::Snapshot;

// ShownPage reads these template numbers back from the pages, so each page a test must tell apart
// needs a number of its own.
constexpr UINT kDefaultFill = 9901, kSolid = 9902, kGradient = 9903, kPattern = 9904, kLine = 9905;

const bxSheetButton kButtons[] = {{IDOK, "Apply"}, {IDCANCEL, "Close"}, {IDHELP, "Help"}};

// A page that keeps the sheet's push buttons disabled while it shows.
class ReadOnlyPage : public bxCStyleDlg {
 public:
  using bxCStyleDlg::bxCStyleDlg;
  // The sheet asks the page that shows, so the push buttons go grey on the Line tab and come back
  // on Fill.
  BOOL EnablesSheetButtons() override { return FALSE; }
};

class TestSheet : public bxCAttributeSheet {
 public:
  // The sheet is a fixture member or a local, so it must not delete itself when its window goes.
  // The table is set before the count because the count is kept within the table's size.
  TestSheet() {
    m_bAutoDelete = FALSE;
    SetButtonTable(kButtons);
    SetIntMember(this, 3);
  }
};

// Three 16-pixel squares side by side: red, green and blue.
HBITMAP ToolImages() {
  HDC screen = ::GetDC(0);
  HDC memory = ::CreateCompatibleDC(screen);
  HBITMAP images = ::CreateCompatibleBitmap(screen, 48, 16);
  ::ReleaseDC(0, screen);
  // The bitmap is selected out again before the memory DC is deleted, which leaves it free for the
  // tool bar to use.
  const HGDIOBJ old = ::SelectObject(memory, images);
  const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 200)};
  for (int i = 0; i < 3; ++i) {
    // Each square is inset by 2 pixels in its 16-pixel cell: for i = 1 it runs from 18 up to, but
    // not including, 30.
    const RECT square{i * 16 + 2, 2, i * 16 + 14, 14};
    HBRUSH brush = ::CreateSolidBrush(colours[i]);
    ::FillRect(memory, &square, brush);
    ::DeleteObject(brush);
  }
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  // The caller owns the bitmap; the fixture deletes it in TearDown.
  return images;
}

class AttributeSheetTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame_.Create(nullptr, "Attributes", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                              RECT{40, 40, 400, 300}));
    // The 10 by 10 rectangle is a placeholder, since the sheet takes its size from its first page.
    // AFX_IDW_PANE_FIRST makes it the pane that fills the frame's client area.
    ASSERT_TRUE(sheet_.Create(nullptr, nullptr, WS_CHILD, RECT{0, 0, 10, 10}, &frame_, AFX_IDW_PANE_FIRST, nullptr));
    images_ = ToolImages();
    std::vector<std::unique_ptr<bxCStyleDlg>> fills;
    // The order matters: the first page is the default and has no tool, and the next three belong
    // to commands 100, 101 and 102. Four pages therefore need three images.
    for (UINT id : {kDefaultFill, kSolid, kGradient, kPattern}) fills.push_back(std::make_unique<bxCStyleDlg>(id, &sheet_));
    // The sheet takes the pages over and keeps the node; fill_ merely points at it and is dead
    // once the sheet's window is destroyed.
    fill_ = sheet_.AddToolPage("Fill", std::move(fills), images_, SIZE{16, 16});
    ASSERT_NE(fill_, nullptr);
    line_ = sheet_.AddPage("Line", std::make_unique<ReadOnlyPage>(kLine, &sheet_));
    ASSERT_NE(line_, nullptr);
    sheet_.ShowWindow(SW_SHOW);
    qndtest::PumpMessages();
  }
  void TearDown() override {
    // The sheet goes before its parent frame, and the images go after the tool bar that draws
    // them. One test has already destroyed the sheet by now, so this call also runs on a sheet
    // without a window.
    sheet_.DestroyWindow();
    frame_.DestroyWindow();
    ::DeleteObject(images_);
    qndtest::PumpMessages();
  }

  // The template of the one page showing; 0 when none or several show.
  UINT ShownPage() {
    std::vector<UINT> shown;
    const auto note = [&](const bxCStyleDlg* page) {
      // A tab with sub-pages has a null page, and a page may have no window yet. The template name
      // holds a resource number, not a string, so its low word is the number.
      if (page && page->m_hWnd && page->IsWindowVisible()) shown.push_back(LOWORD(page->m_lpszTemplateName));
    };
    for (const auto& node : sheet_.GetPageNodes()) {
      note(node->page.get());
      for (const auto& sub : node->subPages) note(sub->page.get());
    }
    // Answering 0 for several pages makes a page that failed to hide break the test just as a
    // missing one does.
    return shown.size() == 1 ? shown.front() : 0;
  }
  std::vector<int> CheckedTools() {
    std::vector<int> checked;
    // Command 100 + i belongs to sub-page i + 1. All three are asked, so two tools checked at once
    // would show in the result.
    for (int command = 100; command <= 102; ++command)
      if (fill_->toolBar.IsButtonChecked(command)) checked.push_back(command);
    return checked;
  }
  void ClickTool(int command) {
    CToolBarCtrl& bar = *GetEntryButtonBar(fill_);
    RECT r{};
    // TB_GETITEMRECT takes a position, not a command, hence the conversion; the rectangle is in
    // the bar's client coordinates and must be mapped to the screen.
    ASSERT_TRUE(bar.SendMessage(TB_GETITEMRECT, bar.SendMessage(TB_COMMANDTOINDEX, command), reinterpret_cast<LPARAM>(&r)));
    POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::ClientToScreen(bar.m_hWnd, &centre);
    ClickAt(centre);
  }
  // A real click is needed here: setting the selection by message would not send the change
  // notification that makes the sheet swap pages.
  void ClickTab(int index) {
    RECT r{};
    ASSERT_TRUE(sheet_.GetTabCtrl().GetItemRect(index, &r));
    POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::ClientToScreen(sheet_.GetTabCtrl().m_hWnd, &centre);
    ClickAt(centre);
  }
  BOOL ButtonsEnabled() {
    // Both flags start TRUE and a mixed row clears both: with one of three buttons disabled, all
    // and none end FALSE and the expectation fails.
    BOOL all = TRUE, none = TRUE;
    for (int i = 0; i < sheet_.GetButtonCount(); ++i) {
      const BOOL enabled = sheet_.GetButton(i).IsWindowEnabled();
      all = all && enabled;
      none = none && !enabled;
    }
    EXPECT_TRUE(all || none);
    return all;
  }

  // Members are destroyed in reverse order, so the sheet object goes before the frame it was
  // created in.
  CFrameWnd frame_;
  TestSheet sheet_;
  HBITMAP images_ = 0;
  bxSheetPageNode* fill_ = nullptr;
  bxSheetPageNode* line_ = nullptr;
};

// Window rectangles come in screen coordinates; mapping them to the parent's client area lets
// siblings be compared with each other and with the page rectangle.
CRect InParent(CWnd& window) {
  CRect r;
  window.GetWindowRect(&r);
  window.GetParent()->ScreenToClient(&r);
  return r;
}

TEST_F(AttributeSheetTest, TheFrameFitsTheFirstPageAndTheButtonsRunUnderTheTabs) {
  CRect page;
  sheet_.GetPageRect(&page);
  CRect probe;
  {
    // A second dialog from the first page's template gives the size to expect, so no pixel size
    // that depends on the dialog font is written here.
    bxCDialog measured(kDefaultFill, &sheet_);
    ASSERT_TRUE(measured.Create(nullptr, &sheet_));
    measured.GetWindowRect(&probe);
    measured.DestroyWindow();
  }
  EXPECT_EQ(page.Size(), probe.Size()) << "the page area is the first page's size";
  const CRect tab = InParent(sheet_.GetTabCtrl());
  EXPECT_EQ(tab.TopLeft(), CPoint(1, 1));
  // Right and bottom lie outside a rectangle, so the page's last pixel is one less in each
  // direction.
  EXPECT_TRUE(tab.PtInRect(page.TopLeft()) && tab.PtInRect(CPoint(page.right - 1, page.bottom - 1)));
  // The bar fills the band above the pages.
  const CRect bar = InParent(fill_->toolBar);
  EXPECT_EQ(bar.left, page.left + kSheetToolBarMargin);
  EXPECT_EQ(bar.bottom, page.top);
  EXPECT_EQ(bar.Height(), kSheetToolBarHeight);
  // The sheet fills its frame: the tabs 1 pixel in, the buttons' row below.
  CRect client;
  sheet_.GetClientRect(&client);
  EXPECT_EQ(client.Width(), tab.Width() + 2);
  // The expected row comes from the layout function itself, whose numbers have their own test;
  // this one checks that the windows really stand there.
  const std::vector<RECT> row = bxSheetButtonRow(client.Width(), tab.bottom, 3);
  // The frame ends where the buttons do, none of them cut.
  EXPECT_EQ(client.bottom, row.front().bottom);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(InParent(sheet_.GetButton(i)), CRect(row[static_cast<size_t>(i)])) << i;
    EXPECT_TRUE(sheet_.GetButton(i).IsWindowVisible()) << i;
    EXPECT_EQ(sheet_.GetButton(i).GetDlgCtrlID(), kButtons[i].id);
  }
  // The first tab opens on its first tool's page.
  EXPECT_EQ(ShownPage(), kSolid);
  EXPECT_EQ(CheckedTools(), std::vector<int>{100});
  EXPECT_TRUE(ButtonsEnabled());
  EXPECT_EQ(Snapshot(frame_.m_hWnd, "attribute_sheet_fill.png"), "0");
}

// The steps run on one sheet, each starting where the last ended, beginning with tool 100 checked.
// The second click on 101 unchecks it, so currentCommand falls to 0 and the default page shows.
TEST_F(AttributeSheetTest, AToolChoosesItsPageAndClickedAgainGoesBackToTheDefault) {
  struct Step {
    int click;
    UINT shown;
    std::vector<int> checked;
  } steps[] = {
      {101, kGradient, {101}},
      {101, kDefaultFill, {}},
      {102, kPattern, {102}},
      {100, kSolid, {100}},
      {100, kDefaultFill, {}},
  };
  for (const Step& step : steps) {
    ClickTool(step.click);
    EXPECT_EQ(ShownPage(), step.shown) << step.click;
    EXPECT_EQ(CheckedTools(), step.checked) << step.click;
    EXPECT_EQ(fill_->currentCommand, step.checked.empty() ? 0 : step.checked.front());
  }
}

TEST_F(AttributeSheetTest, ATabChangeHidesOnePageAndItsBarAndShowsTheOthersPage) {
  ClickTool(102);
  ClickTab(1);
  EXPECT_EQ(ShownPage(), kLine);
  EXPECT_FALSE(fill_->toolBar.IsWindowVisible());
  // The sub-pages must also lose their shown mark, not just their visibility, as the entry helpers
  // go by the mark.
  EXPECT_EQ(FindActiveEntry(fill_->subPages), nullptr);
  EXPECT_FALSE(ButtonsEnabled()) << "the line page keeps the buttons disabled";
  EXPECT_EQ(Snapshot(frame_.m_hWnd, "attribute_sheet_line.png"), "0");
  // Back on Fill, its checked tool's page shows again.
  ClickTab(0);
  // Tool 102 was chosen before leaving the tab; seeing its page rather than tool 100's proves the
  // choice was kept.
  EXPECT_EQ(ShownPage(), kPattern);
  EXPECT_TRUE(fill_->toolBar.IsWindowVisible());
  EXPECT_TRUE(ButtonsEnabled());
  EXPECT_EQ(CheckedTools(), std::vector<int>{102});
}

TEST_F(AttributeSheetTest, ShowSubPageFindsThePageByNumberAndChecksItsTool) {
  // Sub-pages are numbered from 0, the default, so 3 is the page of tool 102 and 0 leaves no tool
  // checked.
  EXPECT_TRUE(sheet_.ShowSubPage(3, TRUE));
  EXPECT_EQ(ShownPage(), kPattern);
  EXPECT_EQ(CheckedTools(), std::vector<int>{102});
  EXPECT_TRUE(sheet_.ShowSubPage(0, TRUE));
  EXPECT_EQ(ShownPage(), kDefaultFill);
  EXPECT_EQ(CheckedTools(), std::vector<int>{});
  // An unknown number is refused and the page already showing stays.
  EXPECT_FALSE(sheet_.ShowSubPage(7, TRUE));
  EXPECT_EQ(ShownPage(), kDefaultFill);
  ClickTab(1);
  EXPECT_FALSE(sheet_.ShowSubPage(0, TRUE)) << "a tab of one page has no sub-pages";
}

TEST_F(AttributeSheetTest, ThePageNodesAndTheirWindowsGoWithTheSheet) {
  // The handle is copied first, because the node and its page are gone after DestroyWindow and
  // fill_ may no longer be followed.
  const HWND shown = FindActiveEntry(fill_->subPages)->page->m_hWnd;
  ASSERT_TRUE(::IsWindow(shown));
  sheet_.DestroyWindow();
  EXPECT_TRUE(sheet_.GetPageNodes().empty());
  EXPECT_FALSE(::IsWindow(shown));
}

TEST_F(AttributeSheetTest, ToolPagesAreRefusedWithoutPagesOrWithMoreThanTenTools) {
  EXPECT_EQ(sheet_.AddToolPage("None", {}, images_, SIZE{16, 16}), nullptr);
  std::vector<std::unique_ptr<bxCStyleDlg>> many;
  // Twelve pages are the default and eleven tools, one more than the limit of ten.
  for (int i = 0; i < 12; ++i) many.push_back(std::make_unique<bxCStyleDlg>(kSolid, &sheet_));
  EXPECT_EQ(sheet_.AddToolPage("Many", std::move(many), images_, SIZE{16, 16}), nullptr);
  // A refused page must leave no empty tab behind: Fill and Line are still the two there.
  EXPECT_EQ(sheet_.GetTabCtrl().GetItemCount(), 2);
  TestSheet unmade;
  // A sheet whose window is not yet created has no tab control to add to, so it refuses the page.
  EXPECT_EQ(unmade.AddPage("Early", std::make_unique<bxCStyleDlg>(kLine, &unmade)), nullptr);
}

}  // namespace
