// Chart Properties on a real chart: the tabs each chart type offers and the
// Layout page it shows, the preview that follows changes after two seconds
// (one update for a burst of changes, at once for "Update Now"), the
// "Show Preview" choice kept across pages, the chart drawn inside the
// preview's rectangle fitted to it, and a chart item it refuses.
#include "charts/chart_sheet.h"

#include <platform/clock.h>
#include <platform/display.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <functional>
#include <memory>
#include <sstream>

#include "charts_fixture.h"

namespace {

// A page that counts the sheet's applies and reads.
class CountingPage : public bxCChartPage {
 public:
  using bxCChartPage::bxCChartPage;
  int applies = 0;
  int reads = 0;
  BOOL ApplyToChart(qxObject* chart) override {
    ++applies;
    return bxCChartPage::ApplyToChart(chart);
  }
  BOOL ReadFromChart(qxObject* chart) override {
    ++reads;
    return bxCChartPage::ReadFromChart(chart);
  }
};

// Runs a test's script inside the real modal loop: a timer set at the end of OnInitDialog comes
// back to WindowProc, which calls the body with the sheet fully up. The body has to end the
// dialog, or DoModal does not return. Pages are replaced by counting ones, and the pictograph
// dialog by a fixed answer.
class TestSheet : public bxCChartPropertiesSheet {
 public:
  using bxCChartPropertiesSheet::bxCChartPropertiesSheet;
  std::function<void(TestSheet&)> body;
  INT_PTR pictographAnswer = IDCANCEL;
  int pictographRuns = 0;

  // The pointer is borrowed and stays null until MakePage has been called for that index.
  CountingPage* Page(int index) { return pages[index]; }
  bxCPreviewCtrl* Preview() {
    return dynamic_cast<bxCPreviewCtrl*>(CWnd::FromHandlePermanent(GetDlgItem(kPreviewId)->GetSafeHwnd()));
  }

 protected:
  // Ownership goes to the caller; the raw pointer kept here is good only as long as the sheet
  // keeps the page.
  std::unique_ptr<bxCChartPage> MakePage(int index, UINT templateId) override {
    auto page = std::make_unique<CountingPage>(templateId);
    pages[index] = page.get();
    return page;
  }
  INT_PTR RunSelectPictograph() override {
    ++pictographRuns;
    return pictographAnswer;
  }
  BOOL OnInitDialog() override {
    const BOOL result = bxCChartPropertiesSheet::OnInitDialog();
    // The script is armed only when the base reports success, and it runs from the message loop
    // rather than in the middle of initialisation.
    if (result) SetTimer(kScript, 1, nullptr);
    return result;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TIMER && wParam == kScript) {
      // The timer is killed before the body runs, because the bodies pump messages and a repeating
      // timer would start the script again inside itself.
      KillTimer(kScript);
      if (body) body(*this);
      return 0;
    }
    return bxCChartPropertiesSheet::WindowProc(message, wParam, lParam);
  }

 private:
  // Other timer ids fall through to the base class, so this one must differ from those the sheet
  // uses for itself.
  static constexpr UINT_PTR kScript = 0x5C41;
  CountingPage* pages[kPageCount] = {};
};

class ChartSheetTest : public ChartsFixture {
 protected:
  void SetUp() override {
    // The virtual clock is in place before the engine starts, so time moves in the tests by calls
    // to advance and not by waiting.
    clock = std::make_shared<platform::VirtualClock>(1000);
    platform::SetClockSource(clock);
    ChartsFixture::SetUp();
    chart = AddChart();
  }
  void TearDown() override {
    // The base closes down with the virtual clock still set; the clock source is cleared last so
    // that the next test does not inherit it.
    ChartsFixture::TearDown();
    platform::SetClockSource(nullptr);
  }
  // Without an item the sheet opens on the fixture's chart. The sheet is local to this call, so
  // its pages and their counters can be read only from within the body; what comes out is
  // DoModal's result: the code given to EndDialog, or -1.
  INT_PTR Run(std::function<void(TestSheet&)> body, qxObject* item = nullptr) {
    TestSheet sheet(presentation, item != nullptr ? item : chart, nullptr);
    EXPECT_TRUE(sheet.CreatePages());
    sheet.body = std::move(body);
    return sheet.DoModal();
  }

  std::shared_ptr<platform::VirtualClock> clock;
  qxObject* chart = nullptr;
};

TEST_F(ChartSheetTest, EachChartTypeOffersItsTabsAndItsLayoutPage) {
  struct Row {
    int type;
    std::vector<int> disabled;
    LayoutPageKind layout;
  };
  // The disabled slots are listed in rising order, because the script collects them from slot 0
  // upwards and the vectors are compared element by element.
  const Row rows[] = {
      {0x0001, {chart_slot::k3D}, LayoutPageKind::kGeneric},
      {0x0007, {chart_slot::kAxes, chart_slot::kPanels, chart_slot::k3D}, LayoutPageKind::kPie},
      {0x8007, {chart_slot::kAxes, chart_slot::kPanels, chart_slot::k3D}, LayoutPageKind::kPie},
      {0x000C, {chart_slot::kAxes, chart_slot::kLegend, chart_slot::k3D, chart_slot::kAnimate}, LayoutPageKind::kTable},
      {0x0003, {chart_slot::kLayout, chart_slot::k3D}, LayoutPageKind::kGeneric},
      {0x8003, {}, LayoutPageKind::kGeneric},
      {0x0201, {chart_slot::k3D}, LayoutPageKind::kPictograph},
      {0x000A, {chart_slot::kLegend, chart_slot::k3D}, LayoutPageKind::kHistogram},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    SetType(chart, row.type);
    // The type is read back first, so a type the engine did not take fails here and not as a
    // puzzling list of tabs.
    ASSERT_EQ(ChartType(chart), row.type);
    std::vector<int> disabled;
    bxCTabPage* shown = nullptr;
    bxCTabPage* expected = nullptr;
    EXPECT_EQ(Run([&](TestSheet& sheet) {
                for (int slot = 0; slot < chart_slot::kCount; ++slot)
                  if (!sheet.IsPageEnabled(slot)) disabled.push_back(slot);
                // With the Layout tab off, as for 0x0003, both pointers stay null and the
                // comparison below holds without looking at the row's layout.
                if (sheet.IsPageEnabled(sheet.GetLayoutSlot())) {
                  sheet.SetActivePage(sheet.GetLayoutSlot());
                  shown = sheet.GetActivePage();
                  expected = sheet.GetLayoutPage(row.layout);
                }
                sheet.EndDialog(IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(disabled, row.disabled);
    EXPECT_EQ(shown, expected);
  }
}

TEST_F(ChartSheetTest, ABurstOfChangesGivesOneUpdateAfterTwoSecondsAndUpdateNowOneAtOnce) {
  EXPECT_EQ(Run([&](TestSheet& sheet) {
              CountingPage* format = sheet.Page(0);
              // Opening the sheet may already have applied or read the page, so the counts are
              // compared with these starting values.
              const int applies = format->applies;
              const int reads = format->reads;
              // Five changes 350 ms apart end 1750 ms after the first one, still short of two
              // seconds.
              for (int change = 0; change < 5; ++change) {
                format->OnChanged(TRUE);
                clock->advance(350);
                // Moving the clock only makes a timer due; its message is delivered when the queue
                // is pumped.
                qndtest::PumpMessages();
              }
              EXPECT_EQ(format->applies, applies) << "nothing within two seconds";
              // This makes 2150 ms since the first change but only 750 ms since the last, so the
              // delay must run from the first change and not restart with each later one.
              clock->advance(400);
              qndtest::PumpMessages();
              EXPECT_EQ(format->applies, applies + 1);
              EXPECT_EQ(format->reads, reads + 1);
              clock->advance(5000);
              qndtest::PumpMessages();
              EXPECT_EQ(format->applies, applies + 1) << "the timer went with the update";
              // The button's notification is sent, not posted, so the update has to be complete
              // when the call returns, with no step of the clock.
              sheet.SendMessage(WM_COMMAND, MAKELONG(bxCChartPropertiesSheet::kUpdateNowId, BN_CLICKED),
                                static_cast<LPARAM>(sheet.GetDlgItem(bxCChartPropertiesSheet::kUpdateNowId)->GetSafeHwnd()));
              EXPECT_EQ(format->applies, applies + 2);
              EXPECT_EQ(sheet.Preview()->GetObject(), chart);
              sheet.EndDialog(IDCANCEL);
            }),
            IDCANCEL);
}

TEST_F(ChartSheetTest, AnUncheckedShowPreviewEmptiesThePreviewOnEveryLaterPage) {
  Run([&](TestSheet& sheet) {
    CountingPage* format = sheet.Page(0);
    EXPECT_EQ(format->IsDlgButtonChecked(kShowPreviewId), BST_CHECKED);
    format->CheckDlgButton(kShowPreviewId, BST_UNCHECKED);
    // CheckDlgButton changes the mark without notifying the parent, so the click notification is
    // sent by hand.
    format->SendMessage(WM_COMMAND, MAKELONG(kShowPreviewId, BN_CLICKED),
                        static_cast<LPARAM>(format->GetDlgItem(kShowPreviewId)->GetSafeHwnd()));
    EXPECT_EQ(sheet.Preview()->GetObject(), nullptr);
    sheet.SetActivePage(chart_slot::kLabels);
    EXPECT_EQ(sheet.Page(2)->IsDlgButtonChecked(kShowPreviewId), BST_UNCHECKED);
    // Even an explicit update must leave the preview empty while the box is unchecked.
    sheet.UpdatePreviewNow();
    EXPECT_EQ(sheet.Preview()->GetObject(), nullptr);
    sheet.EndDialog(IDCANCEL);
  });
}

// The bounding box of what the preview drew over its background, inside its
// sunken edge, in the control's client coordinates (ImageMagick's trim).
RECT DrawnExtent(HWND preview, const std::filesystem::path& shot) {
  EXPECT_TRUE(platform::display::SaveWindowPng(preview, shot.string()));
  RECT client{}, frame{};
  ::GetClientRect(preview, &client);
  ::GetWindowRect(preview, &frame);
  POINT origin{};
  ::ClientToScreen(preview, &origin);
  // The picture covers the whole window while the result is in client coordinates, so the crop
  // starts at the client origin within the window plus 2 pixels for the sunken edge.
  const LONG left = origin.x - frame.left + 2, top = origin.y - frame.top + 2;
  const COLORREF window = ::GetSysColor(COLOR_WINDOW);
  // The crop loses 2 pixels on each side. Trim removes what matches the colour at the corners, so
  // a 1 pixel border in the window colour is added first; otherwise a drawing that reaches the
  // edge could be taken for the background.
  std::ostringstream command;
  command << "convert '" << shot.string() << "' -crop " << client.right - 4 << "x" << client.bottom - 4
          << "+" << left << "+" << top << " +repage -bordercolor 'rgb(" << int{GetRValue(window)} << "," << int{GetGValue(window)} << ","
          << int{GetBValue(window)} << ")' -border 1 -trim -format '%w %h %[fx:page.x] %[fx:page.y]' info:";
  std::istringstream numbers(qndtest::CommandOutput(command.str()));
  // A drawing that starts at the first cropped pixel is reported at 1 because of the border, and 1
  // + 1 gives client pixel 2, where the crop began. If no numbers come back, the zeros give an
  // empty rectangle at 1, 1.
  LONG width = 0, height = 0, x = 0, y = 0;
  numbers >> width >> height >> x >> y;
  // The box counts the border added, and the crop began 2 pixels into the client.
  return {x + 1, y + 1, x + 1 + width, y + 1 + height};
}

// The chart is drawn whole at the size of the rectangle fitted to it, not
// where it sits on the slide: a square one fitted to the preview's height,
// a wide one to its width.
TEST_F(ChartSheetTest, ThePreviewDrawsTheChartWholeInsideTheRectangleFittedToIt) {
  QND_REQUIRE_PROGRAMS("convert");
  struct Size {
    LONG width, height;  // inches, 16.16
  };
  // In 16.16 these are 3 by 3 inches and 4 by 2 inches.
  for (const Size size : {Size{0x30000, 0x30000}, Size{0x40000, 0x20000}}) {
    SCOPED_TRACE(size.width);
    qxGeometryAttrs geometry{};
    // Entries 2 and 3 are the width and the height. Entries 0 and 1 are not marked valid, so no
    // position is given, and frame and bounds get the same size.
    for (int i = 2; i < 4; ++i) {
      geometry.frameStates[i] = geometry.boundsStates[i] = qxStateValid;
      geometry.frame[i] = geometry.bounds[i] = {qxUnitInches, i == 2 ? size.width : size.height};
    }
    ASSERT_EQ(qxSetObjectGeometry(chart, &geometry), qxOK);
    qxRefreshObject(chart);
    Run([&](TestSheet& sheet) {
      const HWND preview = sheet.Preview()->GetSafeHwnd();
      RECT fitted{};
      ::GetClientRect(preview, &fitted);
      ::InflateRect(&fitted, -2, -2);
      // The client rectangle has already lost the same 2 pixels that DrawnExtent skips. The call
      // shrinks it in place to the chart's proportions, so both rectangles can be compared
      // directly.
      ASSERT_TRUE(FitRectToObjectAspect(chart, &fitted, (sheet.Preview()->GetFlags() & BX_PVF_DOUBLESIZE) != 0 ? 0 : 1));
      const RECT drawn = DrawnExtent(preview, Folder("preview") / "preview.png");
      // A chart keeps a margin inside its frame: one cut off at an edge reaches it.
      EXPECT_GT(drawn.left, fitted.left);
      EXPECT_GT(drawn.top, fitted.top);
      EXPECT_LT(drawn.right, fitted.right);
      EXPECT_LT(drawn.bottom, fitted.bottom);
      // The checks above catch a chart that is cut off, this one a chart drawn too small: with a
      // fitted height of 100 pixels the drawing must be at least 80 high.
      EXPECT_GE((drawn.bottom - drawn.top) * 10, (fitted.bottom - fitted.top) * 8) << "drawn at the fitted size";
      sheet.EndDialog(IDCANCEL);
    });
  }
}

TEST_F(ChartSheetTest, OkAppliesTheShownPageAndLeavingAPageAppliesIt) {
  int applies = 0;
  EXPECT_EQ(Run([&](TestSheet& sheet) {
              sheet.SetActivePage(chart_slot::kLabels);
              // At least one, not exactly one, because the sheet may have applied the first page
              // before the switch too.
              EXPECT_GE(sheet.Page(0)->applies, 1) << "the page left";
              // The count is taken after the page is shown, so the one extra apply can come only
              // from OK.
              applies = sheet.Page(2)->applies;
              sheet.SendMessage(WM_COMMAND, MAKELONG(IDOK, BN_CLICKED),
                                static_cast<LPARAM>(sheet.GetDlgItem(IDOK)->GetSafeHwnd()));
              EXPECT_EQ(sheet.Page(2)->applies, applies + 1);
            }),
            IDOK);
}

TEST_F(ChartSheetTest, PickingAPictographChartAsksForAPictographAndGoToLayoutLandsOnIt) {
  SetType(chart, 0x0201);
  ASSERT_EQ(ChartType(chart), 0x0201);
  Run([&](TestSheet& sheet) {
    EXPECT_EQ(sheet.pictographRuns, 0) << "not when the sheet starts";
    sheet.pictographAnswer = kPictographGoToLayout;
    // This direct call stands for the user picking the type. The stub then answers "go to layout",
    // and the sheet must act on that by switching pages.
    sheet.EnablePagesForChartType(TRUE);
    EXPECT_EQ(sheet.pictographRuns, 1);
    EXPECT_EQ(sheet.GetActivePage(), sheet.GetLayoutPage(LayoutPageKind::kPictograph));
    sheet.EndDialog(IDCANCEL);
  });
}

TEST_F(ChartSheetTest, AnItemThatIsNoChartEndsTheSheetAtOnceWithMinusOne) {
  qxObject* rectangle = addItem(qxKindRectangle);
  bool ran = false;
  // The -1 comes out of DoModal itself, and the untouched flag shows that the script never got its
  // turn.
  EXPECT_EQ(Run([&](TestSheet&) { ran = true; }, rectangle), -1);
  EXPECT_FALSE(ran);
}

}  // namespace
