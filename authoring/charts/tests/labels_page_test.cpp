// The Labels page: the elements a pie lists, "Title" with "X Axis Labels"
// disabling both "Show Text" and "Label:", and typed sizes of 5 and 129
// refused.
#include "charts/labels_page.h"

#include <qndtest/framework_windows.h>

#include "charts/chart_sheet.h"
#include "charts/chart_types.h"
#include "charts_fixture.h"

namespace {

// No chart or sheet is opened here: the lists come from the type number alone. Whole vectors are
// compared, so an element that is added, dropped or listed in another order fails the test. Later
// tests pick rows by position, so the order matters to them too.
TEST(LabelsPageElements, APieListsItsTitlesLegendAndPieLabel) {
  std::vector<UINT> names;
  for (const auto& [name, bit] : LabelsPageElementsFor(0x0007)) names.push_back(name);
  EXPECT_EQ(names, (std::vector<UINT>{50200, 50201, 50202, 50203, 50215}));
  names.clear();
  for (const auto& [name, bit] : LabelsPageElementsFor(0xA001)) names.push_back(name);
  EXPECT_EQ(names, (std::vector<UINT>{50200, 50201, 50202, 50203, 50204, 50205, 50206, 50207, 50208, 50209, 50210,
                                      50211}))
      << "a 3D XY column chart has its Z axis";
  // The bits passed in come back with 0x30 added: 0x8001 becomes 0x8031.
  EXPECT_EQ(LabelsAxisMask(0x1 | 0x8000), 0x8001u | 0x30u);
}

using Sheet = bxCChartPropertiesSheet;

class LabelsPageTest : public ChartsFixture {
 protected:
  void SetUp() override {
    ChartsFixture::SetUp();
    chart = AddChart();
    SetType(chart, 0x0001);
  }
  // The ASSERT returns only from the inner lambda, so when another page comes up the body is not
  // run and the failure is recorded.
  void Run(const std::function<void(bxCChartPropertiesSheet&, bxCChartLabelsPage&)>& body) {
    RunSheetOn(chart, chart_slot::kLabels, [&](bxCChartPropertiesSheet& sheet, bxCChartPage& page) {
      auto* shown = dynamic_cast<bxCChartLabelsPage*>(&page);
      ASSERT_NE(shown, nullptr);
      body(sheet, *shown);
    });
  }
  // The rows are zero-based positions in the list. Index -1 with FALSE clears the whole selection
  // first, so the rows given are the only ones chosen. LB_SETSEL sends the parent no notification,
  // hence the LBN_SELCHANGE sent by hand at the end.
  static void Choose(CWnd* page, std::initializer_list<int> rows) {
    CWnd* list = page->GetDlgItem(bxCChartLabelsPage::kApplyToId);
    list->SendMessage(LB_SETSEL, FALSE, -1);
    for (int row : rows) list->SendMessage(LB_SETSEL, TRUE, row);
    page->SendMessage(WM_COMMAND, MAKELONG(bxCChartLabelsPage::kApplyToId, LBN_SELCHANGE),
                      static_cast<LPARAM>(list->GetSafeHwnd()));
  }
  static bool Enabled(CWnd* page, UINT id) { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }

  qxObject* chart = nullptr;
};

TEST_F(LabelsPageTest, TitleWithXAxisLabelsDisablesShowTextAndLabel) {
  Run([&](Sheet&, bxCChartLabelsPage& page) {
    // Nothing has been chosen yet, so this is the selection the page opens with.
    EXPECT_EQ(page.ChosenMask(), 0x1000u) << "the first element, Title";
    EXPECT_TRUE(Enabled(&page, bxCChartLabelsPage::kShowTextId));
    EXPECT_FALSE(Enabled(&page, bxCChartLabelsPage::kLabelId));
    Choose(&page, {5});  // X Axis Labels
    EXPECT_FALSE(Enabled(&page, bxCChartLabelsPage::kShowTextId));
    EXPECT_TRUE(Enabled(&page, bxCChartLabelsPage::kLabelId));
    // The masks of the chosen rows are joined: 0x1000 | 0x0001 is 0x1001. Each element rules out
    // one of the two boxes, so together they leave neither enabled.
    Choose(&page, {0, 5});
    EXPECT_EQ(page.ChosenMask(), 0x1001u);
    EXPECT_FALSE(Enabled(&page, bxCChartLabelsPage::kShowTextId));
    EXPECT_FALSE(Enabled(&page, bxCChartLabelsPage::kLabelId));
    EXPECT_TRUE(Enabled(&page, bxCChartLabelsPage::kFontId)) << "the font stays";
  });
}

TEST_F(LabelsPageTest, TypedSizesOutsideSixTo128AreRefused) {
  Run([&](Sheet&, bxCChartLabelsPage& page) {
    // The refused sizes go first, while no accepted size has yet made the state valid. With 24
    // ahead of them, a state left over from it could be mistaken for a size taken.
    for (const auto& [typed, taken] : {std::pair{"5", false}, std::pair{"129", false}, std::pair{"24", true}}) {
      SCOPED_TRACE(typed);
      page.SetDlgItemText(bxCChartLabelsPage::kSizeId, typed);
      // Setting the text does not move the focus, so the notification that the box was left is
      // sent by hand.
      page.SendMessage(WM_COMMAND, MAKELONG(bxCChartLabelsPage::kSizeId, CBN_KILLFOCUS),
                       static_cast<LPARAM>(page.GetDlgItem(bxCChartLabelsPage::kSizeId)->GetSafeHwnd()));
      EXPECT_EQ(page.Text().states[0] == qxStateValid, taken);
      if (taken) {
        EXPECT_EQ(page.Text().size, 24);
      }
    }
  });
}

}  // namespace
