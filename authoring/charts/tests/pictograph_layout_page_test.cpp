// The pictograph Layout page on real pictograph charts: the pictographs of
// the chart's orientation, a choice that only previews until "Apply" or
// "Apply All", a combination series plotted as a line, and a file that is
// no pictograph refused with message 49021.
#include "charts/pictograph_layout_page.h"

#include <qndtest/framework_windows.h>
#include <qndtest/message_boxes.h>

#include <fstream>

#include "charts/chart_sheet.h"
#include "charts/chart_types.h"
#include "charts_fixture.h"
#include "controls/preview_ctrl.h"

namespace {

using Sheet = bxCChartPropertiesSheet;
using PictographPage = bxCChartPictographLayoutPage;

// Each test starts with one chart and one pictograph of each orientation. Tests drive the page
// through its window messages inside Run, then read the series records straight from the chart, so
// a change that shows only in the controls does not pass for a stored one.
class PictographLayoutPageTest : public ChartsFixture {
 protected:
  void SetUp() override {
    ChartsFixture::SetUp();
    chart = AddChart();
    upright = AddPictograph("Trees", false);
    lying = AddPictograph("Trains", true);
  }
  // The type is set before the sheet opens, and it stays on the chart afterwards. A failed ASSERT
  // in the inner lambda leaves only that lambda: body is skipped, but the test goes on after Run.
  void Run(int type, const std::function<void(Sheet&, PictographPage&)>& body) {
    SetType(chart, type);
    RunSheetOn(chart, chart_slot::kLayout, [&](Sheet& sheet, bxCChartPage& page) {
      auto* pictographs = dynamic_cast<PictographPage*>(&page);
      ASSERT_NE(pictographs, nullptr);
      body(sheet, *pictographs);
    });
  }
  // states[5] goes with the pictograph field, here for reading and in the golden test for writing.
  // The record starts zeroed, so a failed read yields null as well as a failed expectation.
  qxPictograph* SeriesPictograph(LONG series) {
    qxChartSeriesAttrs record{};
    record.series = series;
    record.states[5] = qxStateValid;
    EXPECT_EQ(qxGetChartSeriesAttrs(chart, &record), qxOK);
    return record.pictograph;
  }
  static std::vector<std::string> Listed(CWnd* page) {
    std::vector<std::string> names;
    CWnd* combo = page->GetDlgItem(PictographPage::kPictographsId);
    for (int i = 0; i < static_cast<int>(combo->SendMessage(CB_GETCOUNT)); ++i) {
      // CB_GETLBTEXT is told no buffer size, so a pictograph's name in these tests must stay under
      // 64 characters.
      char name[64] = {};
      combo->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name));
      names.emplace_back(name);
    }
    return names;
  }
  static void Choose(PictographPage& page, qxObject* pictograph) {
    CWnd* combo = page.GetDlgItem(PictographPage::kPictographsId);
    combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(page.FindPictograph(pictograph)));
    // CB_SETCURSEL does not notify the parent, so the selection change is sent by hand. As it is
    // sent and not posted, the page has dealt with it when Choose returns.
    page.SendMessage(WM_COMMAND, MAKELONG(PictographPage::kPictographsId, CBN_SELCHANGE),
                     static_cast<LPARAM>(combo->GetSafeHwnd()));
  }
  static void Click(CWnd* page, UINT id) {
    page->SendMessage(WM_COMMAND, MAKELONG(id, BN_CLICKED), static_cast<LPARAM>(page->GetDlgItem(id)->GetSafeHwnd()));
  }
  static bool Enabled(CWnd* page, UINT id) { return page->GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE; }
  static qxObject* Previewed(CWnd* page) {
    // FromHandlePermanent gives the C++ object attached to the control, which the cast needs;
    // GetDlgItem alone may give a temporary plain CWnd.
    return dynamic_cast<bxCPreviewCtrl*>(CWnd::FromHandlePermanent(page->GetDlgItem(PictographPage::kPreviewId)->GetSafeHwnd()))
        ->GetObject();
  }
  // Both orientations are counted, so a pictograph added under either one shows up in the total.
  int PictographCount() {
    return static_cast<int>(ListPictographs(presentation, false).size() + ListPictographs(presentation, true).size());
  }

  qxObject* chart = nullptr;
  qxObject* upright = nullptr;
  qxObject* lying = nullptr;
};

TEST_F(PictographLayoutPageTest, BarsListTheLyingPictographsAndColumnsTheUprightOnes) {
  // The whole list is compared, so a pictograph of the other orientation fails the test just as a
  // missing one does.
  Run(0x0202, [&](Sheet&, PictographPage& page) { EXPECT_EQ(Listed(&page), std::vector<std::string>{"Trains"}); });
  Run(0x0201, [&](Sheet&, PictographPage& page) { EXPECT_EQ(Listed(&page), std::vector<std::string>{"Trees"}); });
}

TEST_F(PictographLayoutPageTest, AChoiceOnlyPreviewsUntilItIsApplied) {
  qxObject* second = AddPictograph("Towers", false);
  Run(0x0201, [&](Sheet& sheet, PictographPage& page) {
    Choose(page, upright);
    EXPECT_EQ(Previewed(&page), upright);
    EXPECT_TRUE(Enabled(&page, PictographPage::kApplyId));
    EXPECT_TRUE(Enabled(&page, PictographPage::kRemoveId)) << "no chart uses it yet";
    // The new choice is already in the preview here, while the series' record still holds no
    // pictograph.
    EXPECT_EQ(SeriesPictograph(0), nullptr);
    Click(&page, PictographPage::kApplyId);
    sheet.UpdatePreviewNow();
    EXPECT_EQ(SeriesPictograph(0), reinterpret_cast<qxPictograph*>(upright));
    // Apply reaches series 0 alone. Apply All below writes series 0, 1 and 2, and in series 0 it
    // has to replace the pictograph that Apply put there.
    EXPECT_EQ(SeriesPictograph(1), nullptr);
    Choose(page, second);
    Click(&page, PictographPage::kApplyAllId);
    for (LONG series : {0, 1, 2}) EXPECT_EQ(SeriesPictograph(series), reinterpret_cast<qxPictograph*>(second)) << series;
  });
}

TEST_F(PictographLayoutPageTest, ACombinationSeriesPlottedAsALineHasNoPictographButItsThickness) {
  SetType(chart, 0x0800);
  qxChartSeriesAttrs line{};
  line.series = 0;
  // states[0] marks plotAs as the field being set. Only series 0 becomes a line.
  line.states[0] = qxStateValid;
  line.plotAs = 4;
  ASSERT_EQ(qxSetChartSeriesAttrs(chart, &line), qxOK);
  Run(0x0800, [&](Sheet&, PictographPage& page) {
    EXPECT_FALSE(Enabled(&page, PictographPage::kPictographsId));
    EXPECT_FALSE(Enabled(&page, PictographPage::kLoadId));
    EXPECT_TRUE(Enabled(&page, bxCChartLayoutPage::kFirstSliderId + 2)) << "line thickness";
  });
  // Nothing here sets plotAs back, yet the list is enabled and the thickness slider is not: the
  // page must go by the chart's type as well as by the series' plotAs.
  Run(0x0201, [&](Sheet&, PictographPage& page) {
    EXPECT_TRUE(Enabled(&page, PictographPage::kPictographsId));
    EXPECT_FALSE(Enabled(&page, bxCChartLayoutPage::kFirstSliderId + 2));
  });
}

TEST_F(PictographLayoutPageTest, AFileThatIsNoPictographIsRefusedWithItsFullPath) {
  const std::string file = (Folder("pictographs") / "not a pictograph.qpc").string();
  // The unnamed stream is closed at the end of this statement, so the bytes are on disk before the
  // load begins.
  std::ofstream(file) << "these bytes are no pictograph";
  const int before = PictographCount();
  // The recorder has to exist before the load to catch its message. Comparing the full vector
  // below also proves that exactly one box was shown.
  qndtest::RecordedMessageBoxes boxes;
  EXPECT_EQ(LoadPictographFile(presentation, windowsPath(file).c_str()), nullptr);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{windowsPath(file) + " could not be loaded as a valid resource."});
  EXPECT_EQ(PictographCount(), before);
}

TEST_F(PictographLayoutPageTest, ThePictographLayoutPageLooksAsReviewed) {
  qxChartSeriesAttrs record{};
  // record.series stays zero, so the pictograph goes to the first series. It is set before the
  // sheet opens, so the picture is taken with a pictograph already in use.
  record.states[5] = qxStateValid;
  record.pictograph = reinterpret_cast<qxPictograph*>(upright);
  ASSERT_EQ(qxSetChartSeriesAttrs(chart, &record), qxOK);
  Run(0x0201, [&](Sheet& sheet, PictographPage&) { EXPECT_EQ(Golden(sheet.GetSafeHwnd(), "sheet_layout_pictograph.png"), "0"); });
}

}  // namespace
