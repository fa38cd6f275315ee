// The chart page base: check boxes with a mixed state, number edits that
// refuse values out of range, and the series box with one swatch per
// series of a real chart, which adds nothing when memory runs out.
#include "charts/chart_page.h"

#include <qndtest/framework_windows.h>

#include <new>

#include "charts_fixture.h"
#include "controls/formatted_edit.h"

namespace {

constexpr UINT kTestPage = 9701;
constexpr UINT kMixedBox = 9702;
constexpr UINT kNumberEdit = 9703;
constexpr UINT kOtherButton = 9704;

// The page under test is a child of a plain frame and works on a real chart of three series with
// four values each. The test plays the sheet's part by filling the shared block itself.
class ChartPageTest : public ChartsFixture {
 protected:
  void SetUp() override {
    ChartsFixture::SetUp();
    ASSERT_TRUE(frame.CreateEx(0, qndtest::FrameworkWindowClass("ChartPageTestFrame", true), "Chart page",
                               WS_POPUP | WS_VISIBLE, RECT{0, 0, 320, 200}, nullptr, 0));
    chart = AddChart(3, 4);
    shared.presentation = presentation;
    shared.chart = chart;
    // The shared block is filled and attached before the window is created, so whatever the page
    // does during creation already finds the presentation and the chart.
    page.m_pShared = &shared;
    ASSERT_TRUE(page.Create(&frame));
  }
  void TearDown() override {
    // The page goes before its parent frame, and both go before the base closes down what the
    // chart lives in. TearDown also runs after a SetUp that stopped at a failed assertion, hence
    // the handle checks.
    if (page.m_hWnd) page.DestroyWindow();
    if (frame.m_hWnd) frame.DestroyWindow();
    ChartsFixture::TearDown();
  }

  CWnd frame;
  qxObject* chart = nullptr;
  ChartSheetData shared;
  bxCChartPage page{kTestPage};
};

TEST_F(ChartPageTest, AMixedCheckBoxReadsAsNoValueAndClickedReadsAsSet) {
  struct Case {
    LONG value;
    WORD state;
    UINT shown;
  };
  // The state wins over the value: with value 1, state 2 shows the mixed mark and state 3 an empty
  // box. The cases share one box, so each must also overwrite what the one before it left.
  for (const Case& c : {Case{1, qxStateValid, BST_CHECKED}, Case{0, qxStateValid, BST_UNCHECKED},
                        Case{1, 2, BST_INDETERMINATE}, Case{1, 3, BST_UNCHECKED}}) {
    SCOPED_TRACE(c.state);
    page.SetCheckState(kMixedBox, c.value, c.state);
    EXPECT_EQ(page.IsDlgButtonChecked(kMixedBox), c.shown);
  }
  page.SetCheckState(kMixedBox, 0, 2);
  // 7 and 9 are answers GetCheckState must not leave standing: a mixed box has to write 0 to both.
  LONG value = 7;
  WORD state = 9;
  page.GetCheckState(kMixedBox, &value, &state);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(state, 0);
  // A click leaves the mixed state for a plain one.
  page.SendDlgItemMessage(kMixedBox, BM_CLICK);
  // The state alone is checked here; whether the click ends on checked or clear is left open.
  page.GetCheckState(kMixedBox, &value, &state);
  EXPECT_EQ(state, qxStateValid);
}

TEST_F(ChartPageTest, ANumberOutsideTheRangeIsClampedWrittenBackAndKeepsTheFocus) {
  struct Case {
    const char* typed;
    double lo, hi;
    BOOL read;
    double value;
    WORD state;
    bool focused;
  };
  const Case cases[] = {
      {"40", 1, 50, TRUE, 40, qxStateValid, false},
      {"80", 1, 50, FALSE, 50, 0, true},
      {"3", 5, 50, FALSE, 5, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The focus is parked on a button first, so finding it in the edit afterwards can come only
    // from ReadNumberEdit. Without this the refused "80" would leave the focus there for the next
    // case.
    page.GetDlgItem(kOtherButton)->SetFocus();
    page.SetDlgItemText(kNumberEdit, c.typed);
    // 12 is none of the expected results, so an output that was never written shows up. For "80"
    // with the range 1 to 50 the call answers FALSE, gives 50 with state 0 and puts 50 in the
    // edit.
    double value = 12;
    WORD state = 0;
    EXPECT_EQ(page.ReadNumberEdit(kNumberEdit, &value, &state, c.lo, c.hi), c.read);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(::GetFocus() == page.GetDlgItem(kNumberEdit)->GetSafeHwnd(), c.focused);
    if (!c.read) {
      CString shown;
      page.GetDlgItemText(kNumberEdit, shown);
      // The text is compared as a number, so the way the edit formats its digits does not matter.
      EXPECT_EQ(std::stod(std::string(shown)), c.value);
    }
  }
}

TEST_F(ChartPageTest, AnEditWithTheFocusIsLeftAloneOnlyOutsideALoad) {
  page.GetDlgItem(kNumberEdit)->SetFocus();
  page.m_bLoading = TRUE;
  EXPECT_TRUE(page.IsFieldEditable(kNumberEdit));
  page.m_bLoading = FALSE;
  EXPECT_FALSE(page.IsFieldEditable(kNumberEdit));
  EXPECT_TRUE(page.IsFieldEditable(kMixedBox));
}

TEST_F(ChartPageTest, TheSeriesBoxListsEverySeriesWithItsColours) {
  ASSERT_TRUE(page.FillSeriesCombo());
  auto* box = dynamic_cast<bxCSeriesComboBox*>(CWnd::FromHandlePermanent(page.GetDlgItem(kSeriesComboId)->GetSafeHwnd()));
  ASSERT_NE(box, nullptr);
  qxChartAttrs attrs{};
  // Marking field 1 valid asks the engine for that value, which is then the expected number of
  // entries.
  attrs.states[1] = qxStateValid;
  ASSERT_EQ(qxGetChartAttrs(chart, &attrs), qxOK);
  ASSERT_GT(attrs.values[1], 0);
  ASSERT_EQ(box->GetCount(), attrs.values[1]);
  EXPECT_EQ(box->GetCurSel(), 0);
  // Distinct series are told apart by their fill.
  ASSERT_GE(box->GetCount(), 2);
  // The mask keeps the three colour bytes, so a difference in the top byte alone would not count.
  EXPECT_NE(box->GetSwatch(0)->fillColor & 0xFFFFFF, box->GetSwatch(1)->fillColor & 0xFFFFFF);
  // Filling again keeps the selection and leaves the shared block clear.
  box->SetCurSel(1);
  ASSERT_TRUE(page.FillSeriesCombo());
  EXPECT_EQ(box->GetCurSel(), 1);
  EXPECT_EQ(shared.attrs.states[1], 0);
}

// A box whose record copies run out of memory after the first.
class StarvedSeriesBox : public bxCSeriesComboBox {
 public:
  int allowed = 1;

 protected:
  std::unique_ptr<SeriesSwatch> NewRecord(const SeriesSwatch& swatch) override {
    // The count is tested before it is lowered: with 1 allowed, the first copy passes and the
    // second finds 0 and throws, before the base has made anything.
    if (allowed-- <= 0) throw std::bad_alloc();
    return bxCSeriesComboBox::NewRecord(swatch);
  }
};

TEST_F(ChartPageTest, ASeriesThatFindsNoMemoryIsNotAddedAndAnswersMinusOne) {
  StarvedSeriesBox box;
  ASSERT_TRUE(box.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, RECT{0, 0, 60, 80}, &frame, 9800));
  SeriesSwatch swatch;
  swatch.fillShown = 1;
  EXPECT_EQ(box.AddSeriesItem(swatch), 0);
  // The exception must be caught inside AddSeriesItem and come back as -1, with the list and the
  // records still the same length.
  EXPECT_EQ(box.AddSeriesItem(swatch), -1);
  EXPECT_EQ(box.GetCount(), 1);
  EXPECT_EQ(box.GetSeriesCount(), 1);
  // The window is destroyed by hand so that the record count can be read while the C++ object
  // still exists.
  box.DestroyWindow();
  EXPECT_EQ(box.GetSeriesCount(), 0) << "the records go with the window";
}

}  // namespace
