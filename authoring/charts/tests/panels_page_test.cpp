// The Panels page on real charts: the panels each chart type lists, "All"
// that moves the three panels together and shows the back panel, the
// table's cell panel in the grid record, the shadow of 2D charts only, and
// a fill chosen in the embedded fill panel written to the chosen panel.
#include "charts/panels_page.h"

#include <qndtest/framework_windows.h>

#include "charts/chart_sheet.h"
#include "charts/chart_types.h"
#include "charts_fixture.h"
#include "tunepad/color_page.h"

namespace {

using Sheet = bxCChartPropertiesSheet;
using PanelsPage = bxCChartPanelsPage;

// Each entry pairs a name with the mask of the panel it stands for. "All" is the three 3D panels
// joined: 0x2000 | 0x4000 | 0x1000 is 0x7000. The order is checked as well, because the combo box
// lists the panels in it and a test below picks one by position.
TEST(PanelEntriesTest, EachChartTypeListsItsPanels) {
  using Entries = std::vector<std::pair<UINT, DWORD>>;
  EXPECT_EQ(PanelEntriesFor(0x0001), (Entries{{50503, 0x2000}}));
  EXPECT_EQ(PanelEntriesFor(0x8001), (Entries{{50503, 0x2000}, {50505, 0x4000}, {50504, 0x1000}, {50506, 0x7000}}));
  EXPECT_EQ(PanelEntriesFor(0x000C), (Entries{{50503, 0x80000}}));
}

class PanelsPageTest : public ChartsFixture {
 protected:
  void SetUp() override {
    ChartsFixture::SetUp();
    chart = AddChart();
  }
  // Sets the type anew on the same chart, so values written in one Run are still there for the
  // next.
  void Run(int type, const std::function<void(Sheet&, PanelsPage&)>& body) {
    SetType(chart, type);
    RunSheetOn(chart, chart_slot::kPanels, [&](Sheet& sheet, bxCChartPage& page) {
      auto* panels = dynamic_cast<PanelsPage*>(&page);
      ASSERT_NE(panels, nullptr);
      body(sheet, *panels);
    });
  }
  static std::vector<std::string> Listed(CWnd* page) {
    std::vector<std::string> names;
    CWnd* combo = page->GetDlgItem(PanelsPage::kPanelId);
    for (int i = 0; i < static_cast<int>(combo->SendMessage(CB_GETCOUNT)); ++i) {
      // CB_GETLBTEXT takes no buffer size and copies the whole text, so a panel's name must fit in
      // 31 characters and the closing null.
      char name[32] = {};
      combo->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name));
      names.emplace_back(name);
    }
    return names;
  }
  // Sends only the notification and does not toggle the box. A caller sets the check state first,
  // and the page then reads it.
  static void Click(CWnd* page, UINT id) {
    page->SendMessage(WM_COMMAND, MAKELONG(id, BN_CLICKED), static_cast<LPARAM>(page->GetDlgItem(id)->GetSafeHwnd()));
  }
  static bool Enabled(CWnd* page, UINT id) { return page->GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE; }

  qxObject* chart = nullptr;
};

TEST_F(PanelsPageTest, A2DChartListsItsBackPanelAndA3DChartAllFourWithAllChosen) {
  Run(0x0001, [&](Sheet&, PanelsPage& page) {
    EXPECT_EQ(Listed(&page), std::vector<std::string>{"Back"});
    EXPECT_EQ(page.GetPanel(), 0x2000u);
    EXPECT_TRUE(Enabled(&page, PanelsPage::kShadowId));
  });
  Run(0x8001, [&](Sheet&, PanelsPage& page) {
    EXPECT_EQ(Listed(&page), (std::vector<std::string>{"Back", "Floor", "Side", "All"}));
    // The page opens with the last entry, "All", chosen for a 3D chart, while the 2D chart above
    // opens with its only panel.
    EXPECT_EQ(page.GetPanel(), 0x7000u);
    EXPECT_FALSE(Enabled(&page, PanelsPage::kShadowId)) << "3D panels cast no shadow";
  });
}

TEST_F(PanelsPageTest, AllMovesTheThreePanelsAndShowsTheBackOne) {
  Run(0x8001, [&](Sheet& sheet, PanelsPage& page) {
    ASSERT_EQ(page.GetPanel(), 0x7000u);
    CWnd* slider = page.GetDlgItem(PanelsPage::kThicknessId);
    slider->SendMessage(TBM_SETPOS, TRUE, 0x4000);
    // The message carries 0 as its position although the slider stands at 0x4000. The value
    // expected below can therefore only come from asking the slider itself.
    page.SendMessage(WM_HSCROLL, MAKELONG(TB_THUMBPOSITION, 0), static_cast<LPARAM>(slider->GetSafeHwnd()));
    sheet.UpdatePreviewNow();
    EXPECT_EQ(ChartField(chart, 22), 0x4000);
    EXPECT_EQ(ChartField(chart, 23), 0x4000);
    EXPECT_EQ(ChartField(chart, 24), 0x4000);
  });
  qxChartAttrs attrs{};
  // Only fields 22 and 24 are marked valid, so field 23 is not part of this write. With 0x2000 and
  // 0x8000 the back and side panels now differ, and the test can tell which of them the slider
  // shows.
  attrs.states[22] = attrs.states[24] = qxStateValid;
  attrs.values[22] = 0x2000;
  attrs.values[24] = 0x8000;
  ASSERT_EQ(qxSetChartAttrs(chart, &attrs), qxOK);
  Run(0x8001, [&](Sheet&, PanelsPage& page) {
    EXPECT_EQ(page.GetDlgItem(PanelsPage::kThicknessId)->SendMessage(TBM_GETPOS), 0x2000) << "the back panel's";
    CWnd* combo = page.GetDlgItem(PanelsPage::kPanelId);
    // Position 2 is "Side" in the order Back, Floor, Side, All. CB_SETCURSEL does not notify the
    // parent, so the message after it does.
    combo->SendMessage(CB_SETCURSEL, 2);
    page.SendMessage(WM_COMMAND, MAKELONG(PanelsPage::kPanelId, CBN_SELCHANGE), static_cast<LPARAM>(combo->GetSafeHwnd()));
    EXPECT_EQ(page.GetPanel(), 0x1000u);
    EXPECT_EQ(page.GetDlgItem(PanelsPage::kThicknessId)->SendMessage(TBM_GETPOS), 0x8000) << "the side panel's";
  });
}

TEST_F(PanelsPageTest, ATablesBackIsItsCellPanelInTheGrid) {
  Run(0x000C, [&](Sheet& sheet, PanelsPage& page) {
    EXPECT_EQ(Listed(&page), std::vector<std::string>{"Back"});
    EXPECT_EQ(page.GetPanel(), 0x80000u);
    EXPECT_EQ(page.GetDlgItem(PanelsPage::kThicknessId)->SendMessage(TBM_GETPOS), 0);
    // Unticked first and ticked afterwards, so both values must be written. Whatever the chart
    // starts with, at least one of the passes has to change it.
    for (UINT checked : {BST_UNCHECKED, BST_CHECKED}) {
      page.CheckDlgButton(PanelsPage::kShowId, checked);
      Click(&page, PanelsPage::kShowId);
      sheet.UpdatePreviewNow();
      // A new record in each pass, so a value read in the pass before cannot stand in for this
      // one.
      qxChartGridAttrs grid{};
      grid.states[4] = qxStateValid;
      ASSERT_EQ(qxGetChartGridAttrs(chart, &grid), qxOK);
      EXPECT_EQ(LONG{grid.switches[4]}, checked == BST_CHECKED ? 1 : 0);
    }
  });
}

TEST_F(PanelsPageTest, AColourChosenInTheFillPanelFillsTheChosenPanel) {
  Run(0x0001, [&](Sheet& sheet, PanelsPage& page) {
    bxCPanelFillPage* fill = page.GetFillPanel();
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(fill->GetSafeHwnd(), 0u);
    EXPECT_EQ(::GetParent(fill->GetSafeHwnd()), page.GetSafeHwnd());
    // The first page of the fill panel has to be active before it is asked for, since
    // GetActiveSubPage returns whichever page is on show.
    fill->SetActivePage(0, nullptr, FALSE);
    auto* colors = dynamic_cast<bxCTunepadColorPage*>(fill->GetActiveSubPage());
    ASSERT_NE(colors, nullptr);
    colors->SetColor(RGB(10, 200, 30), FALSE);
    colors->ApplyColor();
    sheet.UpdatePreviewNow();
  });
  bxCStyleAttrs style;
  style.fillKindState = style.fillColor1State = qxStateValid;
  // 0x2000 is the mask of the back panel, the one a 2D chart lists. The style is read after the
  // sheet has gone, so the colour must have been kept by the chart.
  ASSERT_EQ(qxGetChartElementStyle(chart, 0x2000, 0, &style), qxOK);
  // Only the low 24 bits hold the colour, so the top byte is masked off before comparing: RGB(10,
  // 200, 30) is 0x1EC80A.
  EXPECT_EQ(style.fillColor1 & 0xFFFFFF, static_cast<DWORD>(RGB(10, 200, 30)));
}

TEST_F(PanelsPageTest, ThePanelsPagesLookAsReviewed) {
  for (const auto& shown : {std::pair{0x0001, "sheet_panels_2d.png"}, std::pair{0x8001, "sheet_panels_3d.png"},
                            std::pair{0x000C, "sheet_panels_table.png"}}) {
    const char* picture = shown.second;
    SCOPED_TRACE(picture);
    // One picture for each shape of the panel list: a single back panel, the four entries of a 3D
    // chart, and the table's cell panel.
    Run(shown.first, [&](Sheet& sheet, PanelsPage&) { EXPECT_EQ(Golden(sheet.GetSafeHwnd(), picture), "0"); });
  }
}

}  // namespace
