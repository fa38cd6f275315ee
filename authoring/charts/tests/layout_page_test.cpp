// The Layout pages on real charts: the sliders each chart type shows, with
// their labels and the gaps shown turned round, what a moved slider
// stores, the relabelling after another type is chosen on the Format page,
// and the histogram's and spider plot's own boxes.
#include "charts/layout_page.h"

#include <qndtest/framework_windows.h>
#include <qndul50/imagecombo.h>

#include "charts/chart_sheet.h"
#include "charts/chart_types.h"
#include "charts/format_page.h"
#include "charts_fixture.h"

namespace {

using Sheet = bxCChartPropertiesSheet;
constexpr UINT kSlider1 = bxCChartLayoutPage::kFirstSliderId;

// Needs no chart: both functions work from plain numbers. All four slots are compared, so a slider
// in the wrong place fails as surely as a missing one.
TEST(LayoutSlidersTest, EachChartTypeHasItsSliders) {
  const LayoutSlider none{};
  // The number is the chart field the slider sets. The flag marks a gap, which is shown as 100
  // minus the field's value; the sliders with false show the value as it is.
  const LayoutSlider gapX{7, true}, gapSeries{6, true}, gapZ{8, true};
  const LayoutSlider line{9, false}, segment{5, false}, depth{4, false};
  struct Row {
    int type;
    LayoutSliders sliders;
  };
  // Sliders close up to the front and leave no hole. 0x8001 has gapX, gapSeries, segment and
  // depth; 0xC001 has no gapSeries, so segment and depth move up to the second and third slots and
  // the last one is empty.
  const Row rows[] = {
      {0x0001, {gapX, gapSeries, none, none}},      {0x0202, {gapX, gapSeries, none, none}},
      {0x4002, {gapX, none, none, none}},           {0x0800, {gapX, gapSeries, line, none}},
      {0x8001, {gapX, gapSeries, segment, depth}},  {0xC001, {gapX, segment, depth, none}},
      {0x800A, {gapX, gapZ, depth, none}},          {0xC003, {segment, depth, none, none}},
      {0x9004, {line, gapZ, depth, none}},          {0x0406, {LayoutSlider{11, false}, none, none, none}},
      // Compared whole: neither the 2D stacked area nor the 3D pie has any.
      {0x4003, {none, none, none, none}},           {0x8007, {none, none, none, none}},
  };
  for (const Row& row : rows) EXPECT_EQ(LayoutSlidersFor(row.type), row.sliders) << std::hex << row.type;
  EXPECT_EQ(LayoutSliderLabel(7), 50450u);
  EXPECT_EQ(LayoutSliderLabel(4), 50457u);
  // A field number of -1 has no label and gives 0.
  EXPECT_EQ(LayoutSliderLabel(-1), 0u);
}

class LayoutPageTest : public ChartsFixture {
 protected:
  void SetUp() override {
    ChartsFixture::SetUp();
    chart = AddChart();
  }
  // The type is stored on the chart before the sheet opens, and the chart outlives the sheet. A
  // second Run in the same test therefore finds the fields the first one wrote.
  void Run(int type, const std::function<void(Sheet&, bxCChartPage&)>& body) {
    SetType(chart, type);
    RunSheetOn(chart, chart_slot::kLayout, body);
  }
  // The labels of the sliders on show, first slider first; "-" for a hidden one.
  static std::vector<std::string> ShownLabels(CWnd* page) {
    std::vector<std::string> labels;
    for (UINT id = kSlider1; id < kSlider1 + 4; ++id) {
      CWnd* slider = page->GetDlgItem(static_cast<int>(id));
      // A page may have fewer than four slider controls. A missing one adds no entry, while a
      // hidden one adds "-", so the length of the result tells how many controls the page has.
      if (slider == nullptr) continue;
      // The label is found as the window just before the slider in the z-order, so each label has
      // to come directly ahead of its slider among the page's controls.
      CWnd* label = slider->GetWindow(GW_HWNDPREV);
      EXPECT_EQ(label->IsWindowVisible() != FALSE, slider->IsWindowVisible() != FALSE) << id;
      CString text;
      label->GetWindowText(text);
      labels.push_back(slider->IsWindowVisible() ? std::string(text) : "-");
    }
    return labels;
  }
  static LONG Position(CWnd* page, UINT id) {
    return static_cast<LONG>(page->GetDlgItem(static_cast<int>(id))->SendMessage(TBM_GETPOS));
  }
  // The slider moved by the user and let go.
  static void Move(CWnd* page, UINT id, int position) {
    // TBM_SETPOS moves the thumb without telling the parent, so the WM_HSCROLL that a released
    // thumb would send follows it. Without that message the page would not hear of the move.
    CWnd* slider = page->GetDlgItem(static_cast<int>(id));
    slider->SendMessage(TBM_SETPOS, TRUE, position);
    page->SendMessage(WM_HSCROLL, MAKELONG(TB_THUMBPOSITION, position), static_cast<LPARAM>(slider->GetSafeHwnd()));
  }

  qxObject* chart = nullptr;
};

TEST_F(LayoutPageTest, TheSlidersShownAreLabelledByTheirFields) {
  struct Row {
    int type;
    std::vector<std::string> labels;
  };
  const Row rows[] = {
      {0x0001, {"Inter-Column &X:", "Inter-&Series:", "-", "-"}},
      {0x8001, {"Inter-Column &X:", "Inter-&Series:", "Se&gment Depth:", "&Chart Depth:"}},
      {0xC003, {"Se&gment Depth:", "&Chart Depth:", "-", "-"}},
      {0x0006, {"&Block Size:", "-", "-", "-"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    Run(row.type, [&](Sheet& sheet, bxCChartPage& page) {
      // The page on show has to be the very object the sheet keeps as its generic layout page, not
      // just one of the same class.
      EXPECT_EQ(&page, sheet.GetLayoutPage(LayoutPageKind::kGeneric));
      EXPECT_EQ(ShownLabels(&page), row.labels);
    });
  }
}

// Fields 5 and 4 are depths and show their stored 40 and 65. Field 7 is a gap: a stored 30 shows
// as 100 - 30 = 70, and moving the slider to 80 stores 100 - 80 = 20.
TEST_F(LayoutPageTest, AGapShowsTurnedRoundAndADepthAsItIs) {
  SetType(chart, 0xC003);
  SetChartField(chart, 5, 40);
  SetChartField(chart, 4, 65);
  Run(0xC003, [&](Sheet&, bxCChartPage& page) {
    EXPECT_EQ(Position(&page, kSlider1), 40);
    EXPECT_EQ(Position(&page, kSlider1 + 1), 65);
  });
  SetType(chart, 0x0001);
  SetChartField(chart, 7, 30);
  Run(0x0001, [&](Sheet& sheet, bxCChartPage& page) {
    EXPECT_EQ(Position(&page, kSlider1), 70);
    Move(&page, kSlider1, 80);
    sheet.UpdatePreviewNow();
    EXPECT_EQ(ChartField(chart, 7), 20);
    // The position is read again after the update to see that the stored 20 still shows as 80 and
    // was not turned round a second time.
    EXPECT_EQ(Position(&page, kSlider1), 80);
  });
}

TEST_F(LayoutPageTest, ATypeWithoutSlidersLeavesOnlyShowPreview) {
  // The sheet opens on a type that has sliders, and the type is then changed beneath it, so the
  // four controls must be hidden again rather than never shown.
  Run(0x0001, [&](Sheet& sheet, bxCChartPage&) {
    auto* generic = dynamic_cast<bxCChartLayoutPage*>(sheet.GetLayoutPage(LayoutPageKind::kGeneric));
    ASSERT_NE(generic, nullptr);
    // The 2D stacked area offers no Layout tab; its sliders are none.
    SetType(chart, 0x4003);
    sheet.EnablePagesForChartType(FALSE);
    // The page is set up directly, because this type gives no tab through which it could be
    // activated.
    generic->SetUpSliders();
    // IsWindowVisible is true only if the parent windows are visible as well, so the page itself
    // must still be on show for this list to hold anything.
    std::vector<UINT> visible;
    for (CWnd* child = generic->GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT))
      if (child->IsWindowVisible()) visible.push_back(static_cast<UINT>(child->GetDlgCtrlID()));
    EXPECT_EQ(visible, std::vector<UINT>{kShowPreviewId});
  });
}

TEST_F(LayoutPageTest, AnotherTypeOnTheFormatPageRelabelsTheSliders) {
  Run(0x0001, [&](Sheet& sheet, bxCChartPage& page) {
    ASSERT_EQ(ShownLabels(&page).size(), 4u);
    sheet.SetActivePage(chart_slot::kFormat);
    auto* format = dynamic_cast<bxCChartFormatPage*>(sheet.GetActivePage());
    ASSERT_NE(format, nullptr);
    // FromHandlePermanent returns the C++ object attached to the window or null, never a temporary
    // CWnd, so the cast sees the combo box's real class.
    auto* types = dynamic_cast<bxCImageComboBox*>(
        CWnd::FromHandlePermanent(format->GetDlgItem(bxCChartFormatPage::kTypeId)->GetSafeHwnd()));
    ASSERT_GE(bxCChartPage::SelectComboItemValue(types, 0x8004), 0);
    // A selection made from code raises no CBN_SELCHANGE, so the page is told of it here.
    format->SendMessage(WM_COMMAND, MAKELONG(bxCChartFormatPage::kTypeId, CBN_SELCHANGE),
                        static_cast<LPARAM>(types->GetSafeHwnd()));
    // Stops here if the choice did not reach the sheet, since the labels checked below would then
    // belong to the old type.
    ASSERT_EQ(sheet.GetChartType(), 0x8004);
    sheet.SetActivePage(sheet.GetLayoutSlot());
    CWnd* layout = sheet.GetActivePage();
    EXPECT_EQ(ShownLabels(layout), (std::vector<std::string>{"Line Thic&kness:", "Inter-Column &Z:", "&Chart Depth:", "-"}));
    // The slider hidden for the 2D column chart is ranged like the others.
    for (UINT id = kSlider1; id < kSlider1 + 3; ++id) {
      // Turning a gap round as 100 minus its value works only on a slider that runs from 0 to 100.
      EXPECT_EQ(layout->GetDlgItem(static_cast<int>(id))->SendMessage(TBM_GETRANGEMIN), 0) << id;
      EXPECT_EQ(layout->GetDlgItem(static_cast<int>(id))->SendMessage(TBM_GETRANGEMAX), 100) << id;
    }
  });
}

TEST_F(LayoutPageTest, TheBinRulesAndThePlotFillAreWrittenToTheirFields) {
  Run(0x000A, [&](Sheet& sheet, bxCChartPage& page) {
    ASSERT_EQ(&page, sheet.GetLayoutPage(LayoutPageKind::kHistogram));
    // Three entries and not four: this page has three slider controls, two of them hidden for this
    // type.
    EXPECT_EQ(ShownLabels(&page), (std::vector<std::string>{"Inter-Column &X:", "-", "-"}));
    // The test flips whatever the chart starts with, so it does not depend on the default: 0 must
    // become 1, and anything else must become 0.
    const LONG before = ChartField(chart, 35);
    page.CheckDlgButton(bxCChartHistogramLayoutPage::kBelowId, before ? BST_UNCHECKED : BST_CHECKED);
    page.SendMessage(WM_COMMAND, MAKELONG(bxCChartHistogramLayoutPage::kBelowId, BN_CLICKED),
                     static_cast<LPARAM>(page.GetDlgItem(bxCChartHistogramLayoutPage::kBelowId)->GetSafeHwnd()));
    sheet.UpdatePreviewNow();
    EXPECT_EQ(ChartField(chart, 35), before ? 0 : 1);
  });
  Run(0x000B, [&](Sheet& sheet, bxCChartPage& page) {
    ASSERT_EQ(&page, sheet.GetLayoutPage(LayoutPageKind::kPlotFill));
    // CheckRadioButton clears every button whose id lies between the first two arguments and
    // checks the third, so the ids of the group must run in one range from kNoFillId to kToZeroId.
    // It sends no click, which is why BN_CLICKED follows.
    page.CheckRadioButton(bxCChartPlotFillPage::kNoFillId, bxCChartPlotFillPage::kToZeroId,
                          bxCChartPlotFillPage::kToZeroId);
    page.SendMessage(WM_COMMAND, MAKELONG(bxCChartPlotFillPage::kToZeroId, BN_CLICKED),
                     static_cast<LPARAM>(page.GetDlgItem(bxCChartPlotFillPage::kToZeroId)->GetSafeHwnd()));
    sheet.UpdatePreviewNow();
    EXPECT_EQ(ChartField(chart, 33), 2);
    EXPECT_EQ(page.IsDlgButtonChecked(bxCChartPlotFillPage::kToZeroId), BST_CHECKED);
  });
}

TEST_F(LayoutPageTest, TheLayoutPagesLookAsReviewed) {
  for (const auto& shown : {std::pair{0x0001, "sheet_layout_2d.png"}, std::pair{0x8001, "sheet_layout_3d.png"}}) {
    const char* picture = shown.second;
    const int type = shown.first;
    SCOPED_TRACE(picture);
    // The whole sheet window is compared, not the page alone, so a change to the tabs or the
    // sheet's buttons also alters these pictures. Golden answers with text, and "0" is the answer
    // expected.
    Run(type, [&](Sheet& sheet, bxCChartPage&) { EXPECT_EQ(Golden(sheet.GetSafeHwnd(), picture), "0"); });
  }
}

}  // namespace
