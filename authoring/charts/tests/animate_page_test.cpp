// The Animate page on a real chart: the order buttons' pictures by chart
// type, the order, distribution and pause fields they store, the time bar
// in its own order, the stored animations written at once, the Object
// Transition dialog cancelled or confirmed, and the chart's build played
// in the sheet's preview on the virtual clock until it ends by itself.
#include "charts/animate_page.h"

#include <platform/clock.h>
#include <platform/display.h>
#include <qndtest/framework_windows.h>
#include <qndtest/message_boxes.h>
#include <qnden50/properties.h>

#include <cstring>

#include "charts/chart_sheet.h"
#include "charts/chart_types.h"
#include "charts/format_page.h"
#include "charts_fixture.h"
#include "controls/dlg_item.h"
#include "controls/transitions.h"
#include "timeline/object_time_bar.h"

namespace {

using Sheet = bxCChartPropertiesSheet;
using AnimatePage = bxCChartAnimatePage;

// The record's fields run A, B, C, D, but the bar wants entry start, entry end, exit start, exit
// end: A, C, D, B. Four different times make any swapped pair show up.
TEST(AnimateRulesTest, TheTimeBarHoldsTheTimingInItsOwnOrder) {
  qxTimingAttrs timing{};
  timing.entryStart = 1000;  // A
  timing.exitEnd = 30000;    // B
  timing.entryEnd = 5000;    // C
  timing.exitStart = 25000;  // D
  EXPECT_EQ(TimeBarUnitsOf(timing), (std::array<SHORT, 4>{1000, 5000, 25000, 30000}));
  const qxTimingAttrs back = TimingOfTimeBar({1000, 5000, 25000, 30000});
  EXPECT_EQ(back.entryStart, 1000);
  EXPECT_EQ(back.exitEnd, 30000);
  EXPECT_EQ(back.entryEnd, 5000);
  EXPECT_EQ(back.exitStart, 25000);
  // The four states come back valid, which the fixture's Timing and SetTiming rely on to read and
  // write the times.
  for (WORD state : {back.entryStartState, back.exitEndState, back.entryEndState, back.exitStartState})
    EXPECT_EQ(state, qxStateValid);
  // The other fields stay unmarked, so a write made from the time bar does not claim to carry a
  // duration or a count.
  EXPECT_EQ(back.all, 0);
  EXPECT_EQ(back.durationState, 0);
  EXPECT_EQ(back.entryCountState, 0);
  EXPECT_EQ(back.exitCountState, 0);
}

TEST(AnimateRulesTest, EachOrderToolbarHasItsButtonsAndPictures) {
  struct Row {
    bool entry;
    bool pie;
    std::array<bxToolButtonEntry, 3> buttons;
  };
  // Pies differ only in their pictures, 2 and 3 in place of 0 and 1; the commands stay those of
  // the entry or exit bar. The higher command stands first.
  const Row rows[] = {
      {true, false, {{{6, 0, 28096}, {5, 0, 0}, {6, 1, 28095}}}},
      {false, false, {{{6, 0, 28098}, {5, 0, 0}, {6, 1, 28097}}}},
      {true, true, {{{6, 2, 28096}, {5, 0, 0}, {6, 3, 28095}}}},
      {false, true, {{{6, 2, 28098}, {5, 0, 0}, {6, 3, 28097}}}},
  };
  for (const Row& row : rows) {
    const auto buttons = OrderButtons(row.entry, row.pie);
    for (size_t i = 0; i < buttons.size(); ++i) {
      SCOPED_TRACE(testing::Message() << row.entry << row.pie << i);
      EXPECT_EQ(buttons[i].style, row.buttons[i].style);
      // Style 5 is the separator, whose picture and command do not matter.
      if (buttons[i].style == 5) continue;
      EXPECT_EQ(buttons[i].image, row.buttons[i].image);
      EXPECT_EQ(buttons[i].command, row.buttons[i].command);
    }
  }
  // Order 7 gives the same button as order 1: any order but 0 counts as the second one.
  for (const auto& [entry, order, button] : {std::tuple{true, 0, 28095u}, std::tuple{true, 1, 28096u},
                                             std::tuple{true, 7, 28096u}, std::tuple{false, 0, 28097u},
                                             std::tuple{false, 1, 28098u}})
    EXPECT_EQ(OrderButtonOf(entry, order), button) << entry << order;
}

// Each preset lies 51493 below the id of its name: 52011 gives 518 and 52023 gives 530.
TEST(AnimateRulesTest, TheCommonAnimationsArePresetsBelowTheirNames) {
  std::vector<std::pair<UINT, LONG>> listed;
  for (const CommonChartAnimation& animation : CommonChartAnimations()) listed.emplace_back(animation.nameId, animation.preset);
  EXPECT_EQ(listed, (std::vector<std::pair<UINT, LONG>>{{52011, 518}, {52017, 524}, {52018, 525}, {52022, 529},
                                                        {52023, 530}}));
}

// Each test starts from one new chart of type 0x0001 and opens the sheet on its Animate page
// through Run. The helpers act on the page with real mouse input or with the messages a control
// would send, and read the result back from the chart.
class AnimatePageTest : public ChartsFixture {
 protected:
  void SetUp() override {
    ChartsFixture::SetUp();
    chart = AddChart();
    SetType(chart, 0x0001);
  }
  // The clock source is reset after the base has torn down, so that the teardown still runs under
  // the clock the test used. AnimatePlayTest installs a virtual one.
  void TearDown() override {
    ChartsFixture::TearDown();
    platform::SetClockSource(nullptr);
  }
  // The assertion inside the lambda leaves only the lambda: when the page is of another class the
  // body is skipped and the failure is recorded.
  void Run(const std::function<void(Sheet&, AnimatePage&)>& body) {
    RunSheetOn(chart, chart_slot::kAnimate, [&](Sheet& sheet, bxCChartPage& page) {
      auto* animate = dynamic_cast<AnimatePage*>(&page);
      ASSERT_NE(animate, nullptr);
      body(sheet, *animate);
    });
  }
  // A click of the left button at a point of the window's client area.
  static void ClickAt(HWND window, POINT point) {
    ::ClientToScreen(window, &point);
    // The pointer is moved to the point first, then pressed and released there. Pumping the
    // messages lets the click take effect before the caller goes on.
    platform::display::InjectMouse(point.x, point.y);
    platform::display::InjectMouse(point.x, point.y, platform::display::Button::Left, true);
    platform::display::InjectMouse(point.x, point.y, platform::display::Button::Left, false);
    qndtest::PumpMessages();
  }
  static void ClickButton(CWnd* page, UINT id) {
    RECT rect{};
    page->GetDlgItem(static_cast<int>(id))->GetClientRect(&rect);
    ClickAt(page->GetDlgItem(static_cast<int>(id))->GetSafeHwnd(), POINT{rect.right / 2, rect.bottom / 2});
  }
  static void ClickToolButton(bxCToolBarCtrl& bar, UINT command) {
    // TB_GETITEMRECT takes an index and not a command, so the command is looked up first. The
    // rectangle is in the toolbar's client coordinates, as ClickAt expects.
    const LRESULT index = bar.SendMessage(TB_COMMANDTOINDEX, command);
    RECT rect{};
    ASSERT_TRUE(bar.SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)));
    ClickAt(bar.GetSafeHwnd(), POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
  }
  static void Choose(CWnd* page, UINT id, int index) {
    CWnd* combo = page->GetDlgItem(static_cast<int>(id));
    // CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so the page would not hear of the choice
    // without the message below.
    combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
    page->SendMessage(WM_COMMAND, MAKELONG(id, CBN_SELCHANGE), static_cast<LPARAM>(combo->GetSafeHwnd()));
  }
  // The pictures of the real buttons from left to right. Separators are skipped, so an order bar
  // of two buttons and a separator gives two numbers.
  static std::vector<LONG> Pictures(bxCToolBarCtrl& bar) {
    std::vector<LONG> pictures;
    const int count = static_cast<int>(bar.SendMessage(TB_BUTTONCOUNT));
    for (int i = 0; i < count; ++i) {
      TBBUTTON button{};
      bar.SendMessage(TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
      if ((button.fsStyle & TBSTYLE_SEP) == 0) pictures.push_back(button.iBitmap);
    }
    return pictures;
  }
  static bool Checked(bxCToolBarCtrl& bar, UINT command) { return bar.SendMessage(TB_ISBUTTONCHECKED, command) != 0; }
  // A button must be both visible and enabled to count, so hiding or disabling it is enough to
  // make this false.
  static bool Shown(CWnd* page, UINT id) {
    CWnd* control = page->GetDlgItem(static_cast<int>(id));
    return control->IsWindowVisible() && control->IsWindowEnabled();
  }
  // Reads the entry transition for 0 and the exit transition for 1. The sound handed out with the
  // record is deleted and its pointer cleared, so that two records can be compared byte by byte
  // without differing by a pointer.
  qxTransitionAttrs Transition(LONG exit) {
    qxTransitionAttrs record{};
    record.all = 1;
    record.exit = exit;
    EXPECT_EQ(qxGetTransition(chart, &record), qxOK);
    if (record.sound != nullptr) qxDeleteObject(presentation, record.sound);
    record.sound = nullptr;
    return record;
  }
  std::array<SHORT, 4> Timing() {
    // The zero times serve only to get a record with the four time states marked; the engine then
    // fills in the chart's own times.
    qxTimingAttrs timing = TimingOfTimeBar({});
    EXPECT_EQ(qxGetObjectTiming(chart, &timing), qxOK);
    return TimeBarUnitsOf(timing);
  }
  void SetTiming(const std::array<SHORT, 4>& units) {
    qxTimingAttrs timing = TimingOfTimeBar(units);
    ASSERT_EQ(qxSetObjectTiming(chart, &timing), qxOK);
  }

  qxObject* chart = nullptr;
};

TEST_F(AnimatePageTest, PiesShowTheCircularArrowsAndOtherChartsTheBarsEvenAfterTheFormatPage) {
  Run([&](Sheet& sheet, AnimatePage& page) {
    EXPECT_EQ(Pictures(page.EntryOrder()), (std::vector<LONG>{0, 1}));
    EXPECT_EQ(Pictures(page.ExitOrder()), (std::vector<LONG>{0, 1}));
    sheet.SetActivePage(chart_slot::kFormat);
    auto* format = dynamic_cast<bxCChartFormatPage*>(sheet.GetActivePage());
    ASSERT_NE(format, nullptr);
    // FromHandlePermanent gives the page's own combo object and not a temporary CWnd wrapper, on
    // which the dynamic_cast would fail.
    auto* types = dynamic_cast<bxCImageComboBox*>(
        CWnd::FromHandlePermanent(format->GetDlgItem(bxCChartFormatPage::kTypeId)->GetSafeHwnd()));
    ASSERT_NE(types, nullptr);
    ASSERT_GE(bxCChartPage::SelectComboItemValue(types, chart_type::kPie), 0);
    // Selecting an item from code sends no notification, so the Format page is told of the new
    // type by hand.
    format->SendMessage(WM_COMMAND, MAKELONG(bxCChartFormatPage::kTypeId, CBN_SELCHANGE),
                        static_cast<LPARAM>(types->GetSafeHwnd()));
    sheet.SetActivePage(chart_slot::kAnimate);
    // The page must be the same object as before: the test is about its toolbars changing their
    // pictures when it is shown again, not about a page built anew.
    ASSERT_EQ(sheet.GetActivePage(), &page);
    EXPECT_EQ(Pictures(page.EntryOrder()), (std::vector<LONG>{2, 3}));
    EXPECT_EQ(Pictures(page.ExitOrder()), (std::vector<LONG>{2, 3}));
  });
}

TEST_F(AnimatePageTest, TheStoredOrderChecksItsButtonAndAClickStoresTheOther) {
  // The stored 3 checks the button of order 1, in line with the rule that every order but 0
  // belongs to it.
  for (const auto& orders : {std::pair{0, 1}, std::pair{1, 0}, std::pair{3, 0}}) {
    const LONG entryOrder = orders.first;
    const LONG exitOrder = orders.second;
    SCOPED_TRACE(testing::Message() << entryOrder << exitOrder);
    SetChartField(chart, 43, entryOrder);
    SetChartField(chart, 44, exitOrder);
    Run([&](Sheet&, AnimatePage& page) {
      EXPECT_EQ(Checked(page.EntryOrder(), AnimatePage::kEntryOrderZeroId), entryOrder == 0);
      EXPECT_EQ(Checked(page.EntryOrder(), AnimatePage::kEntryOrderOneId), entryOrder != 0);
      EXPECT_EQ(Checked(page.ExitOrder(), AnimatePage::kExitOrderZeroId), exitOrder == 0);
      EXPECT_EQ(Checked(page.ExitOrder(), AnimatePage::kExitOrderOneId), exitOrder != 0);
    });
  }
  // Both stored orders are the opposite of what is clicked below, so each click has to change
  // something.
  SetChartField(chart, 43, 0);
  SetChartField(chart, 44, 1);
  Run([&](Sheet& sheet, AnimatePage& page) {
    ClickToolButton(page.EntryOrder(), AnimatePage::kEntryOrderOneId);
    ClickToolButton(page.ExitOrder(), AnimatePage::kExitOrderZeroId);
    EXPECT_TRUE(Checked(page.EntryOrder(), AnimatePage::kEntryOrderOneId));
    EXPECT_FALSE(Checked(page.EntryOrder(), AnimatePage::kEntryOrderZeroId));
    // The page's values reach the chart here without OK, and the fields can be read while the
    // sheet is still open.
    sheet.UpdatePreviewNow();
    EXPECT_EQ(ChartField(chart, 43), 1);
    EXPECT_EQ(ChartField(chart, 44), 0);
  });
}

TEST_F(AnimatePageTest, TheDistributionsAndThePauseAreStoredAsChosen) {
  // Field 46 holds the entry distribution, 47 the exit distribution and 45 the pause. The three
  // differ, so a control reading the wrong field is noticed.
  SetChartField(chart, 46, 5);
  SetChartField(chart, 47, 2);
  SetChartField(chart, 45, 3);
  Run([&](Sheet& sheet, AnimatePage& page) {
    EXPECT_EQ(page.EntryDistribution().GetCount(), 8);
    EXPECT_EQ(bxCChartPage::GetComboItemValue(&page.EntryDistribution()), 5);
    EXPECT_EQ(bxCChartPage::GetComboItemValue(&page.ExitDistribution()), 2);
    CString pause;
    page.GetDlgItemText(AnimatePage::kPauseId, pause);
    // The stored pause 3 is shown by its text.
    EXPECT_STREQ(static_cast<LPCSTR>(pause), "After Entire Chart");
    // The indexes chosen are also the values expected in the fields: item 7 stores 7. None equals
    // what was stored before.
    Choose(&page, AnimatePage::kEntryDistributionId, 7);
    Choose(&page, AnimatePage::kExitDistributionId, 0);
    Choose(&page, AnimatePage::kPauseId, 1);
    sheet.UpdatePreviewNow();
    EXPECT_EQ(ChartField(chart, 46), 7);
    EXPECT_EQ(ChartField(chart, 47), 0);
    EXPECT_EQ(ChartField(chart, 45), 1);
  });
}

TEST_F(AnimatePageTest, TheTimeBarHoldsTheChartsTimingAndWritesItsOwnBack) {
  // Four different times, so that a value landing in the wrong place of the bar is noticed.
  SetTiming({1000, 5000, 25000, 30000});
  Run([&](Sheet& sheet, AnimatePage& page) {
    std::array<SHORT, 4> shown{};
    page.TimeBar().Item().GetRaw(shown.data());
    EXPECT_EQ(shown, (std::array<SHORT, 4>{1000, 5000, 25000, 30000}));
    const std::array<SHORT, 4> moved{2000, 8000, 20000, 31000};
    // The bar is moved from code, without the mouse; the chart gets the new times at
    // UpdatePreviewNow.
    page.TimeBar().SetTimes(moved.data());
    sheet.UpdatePreviewNow();
    EXPECT_EQ(Timing(), moved);
  });
}

TEST_F(AnimatePageTest, TheCommonAnimationsAreListedSortedAndOneChosenIsWrittenAtOnce) {
  Run([&](Sheet&, AnimatePage& page) {
    bxCDlgItem<CComboBox> item(&page, AnimatePage::kCommonId, FALSE);
    CComboBox* common = item.Get();
    // Without the combo the rest of the body would work on a null pointer, so this is an assertion
    // that leaves.
    ASSERT_NE(common, nullptr);
    std::vector<std::pair<std::string, DWORD_PTR>> listed;
    for (int i = 0; i < common->GetCount(); ++i) {
      CString text;
      common->GetLBText(i, text);
      listed.emplace_back(std::string(text), common->GetItemData(i));
    }
    // The list is sorted by name and not by preset, as 529 standing before 524 shows. The preset
    // travels as item data, so sorting can't separate it from its name.
    EXPECT_EQ(listed, (std::vector<std::pair<std::string, DWORD_PTR>>{{"Fly In Charts", 518},
                                                                      {"In Your Face", 529},
                                                                      {"Pond Ripple", 524},
                                                                      {"Slinky", 525},
                                                                      {"Tumble and Bounce", 530}}));
    EXPECT_EQ(common->GetCurSel(), CB_ERR) << "nothing is chosen at first";
    const qxTransitionAttrs before = Transition(0);
    ASSERT_EQ(ValueOf(before, bxTransition::kKind), 0) << "the chart enters with no effect";
    // There is no UpdatePreviewNow after this choice: the effect must be on the chart through the
    // choice alone.
    Choose(&page, AnimatePage::kCommonId, 0);
    EXPECT_NE(ValueOf(Transition(0), bxTransition::kKind), 0) << "Fly In Charts is on the chart before OK";
  });
}

TEST_F(AnimatePageTest, AStoredAnimationTheEngineRefusesIsReportedAndChangesNothing) {
  // Off its slide the chart has no page to build on.
  ASSERT_EQ(qxRemoveObject(slide, chart), qxOK);
  // The slide no longer holds the chart, so it goes on the fixture's list of detached objects.
  detached.push_back(chart);
  const qxTransitionAttrs before = Transition(0);
  // Collects the texts of message boxes, and so has to exist before the sheet runs.
  qndtest::RecordedMessageBoxes boxes;
  Run([&](Sheet&, AnimatePage& page) { Choose(&page, AnimatePage::kCommonId, 0); });
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"Any error occurred applying the selected transition."});
  const qxTransitionAttrs after = Transition(0);
  // Only the part of the record covered by qxTransitionFields is compared.
  EXPECT_EQ(std::memcmp(&before, &after, sizeof(qxTransitionFields)), 0);
}

TEST_F(AnimatePageTest, ACancelledTransitionDialogWritesNothingAndOkWritesItsEffect) {
  // These are static because the timer procedure below is a plain function pointer and its lambda
  // can capture nothing.
  static HWND page_window = 0;
  static std::vector<std::string> seen;
  static INT_PTR answer = IDCANCEL;
  // In the dialog: another effect chosen, then the answer.
  const TIMERPROC step = [](HWND, UINT, UINT_PTR, DWORD) {
    const HWND dialog = ::GetActiveWindow();
    // As long as no window is active, the sheet itself is, or the dialog is still hidden, the call
    // does nothing and the next tick tries again.
    if (dialog == 0 || dialog == ::GetParent(page_window) || !::IsWindowVisible(dialog)) return;
    char caption[64] = {};
    ::GetWindowTextA(dialog, caption, sizeof caption);
    seen.emplace_back(caption);
    // The effect list is set to its fourth item and the dialog is told so. The answer is posted
    // and not sent, so that the dialog closes only after this call has returned.
    const HWND list = ::GetDlgItem(dialog, 1111);
    const HWND bar = ::GetDlgItem(dialog, 1562);
    seen.emplace_back(bar != 0 && ::IsWindowVisible(bar) ? "time bar" : "no time bar");
    ::SendMessageA(list, CB_SETCURSEL, 3, 0);
    ::SendMessageA(dialog, WM_COMMAND, MAKELONG(1111, CBN_SELCHANGE), static_cast<LPARAM>(list));
    ::PostMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(answer), 0);
  };
  // Comes before any dialog opens; the test expects a visible time bar in both passes.
  bxUseObjectTimeBars();
  SetTiming({0, 4000, 32000, 32000});
  const qxTransitionAttrs entryBefore = Transition(0);
  const qxTransitionAttrs exitBefore = Transition(1);
  const std::array<SHORT, 4> timingBefore = Timing();
  // Cancel goes first: it must leave the chart untouched, so the records taken above still
  // describe the chart when the OK pass begins.
  for (INT_PTR given : {IDCANCEL, IDOK}) {
    answer = given;
    seen.clear();
    Run([&](Sheet&, AnimatePage& page) {
      // The window must be known before the timer starts, since the step uses it to tell the sheet
      // from the dialog. The click returns only when the dialog has ended, so the timer is set
      // before it and killed after it.
      page_window = page.GetSafeHwnd();
      const UINT_PTR timer = ::SetTimer(0, 0, 20, step);
      ClickButton(&page, AnimatePage::kTransitionId);
      ::KillTimer(0, timer);
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"Object Transition", "time bar"}));
    const qxTransitionAttrs entry = Transition(0);
    const qxTransitionAttrs exit = Transition(1);
    if (given == IDCANCEL) {
      // Both transitions and the times are compared, as the dialog could change any of them.
      EXPECT_EQ(std::memcmp(&entryBefore, &entry, sizeof(qxTransitionFields)), 0);
      EXPECT_EQ(std::memcmp(&exitBefore, &exit, sizeof(qxTransitionFields)), 0);
      EXPECT_EQ(Timing(), timingBefore);
    } else {
      // For OK the entry effect must differ from the one before; which effect it became is not
      // fixed here.
      EXPECT_NE(GetTransitionIndex(&entry), GetTransitionIndex(&entryBefore));
    }
  }
}

// With an engine context, as the program opens one, the engine's show plays
// what the sheet's preview previews; a chart that flies in for its first
// quarter second of a fifteen-second slide.
class AnimatePlayTest : public AnimatePageTest {
 protected:
  // The clock is installed before the base makes the chart, so everything from there on runs on
  // virtual time. The engine context is a member and thus already exists; without it the setup
  // stops.
  void SetUp() override {
    ASSERT_NE(context_.Get(), nullptr);
    platform::SetClockSource(clock);
    AnimatePageTest::SetUp();
    // The entry takes 0 to 8000. The exit starts and ends at 32000, so it has no length of its
    // own.
    SetTiming({0, 8000, 32000, 32000});
    qxTransitionAttrs entry{};
    // A new chart enters with no effect, so the first common animation is set to give the preview
    // something to play.
    SetField(entry, bxTransition::kKind, CommonChartAnimations()[0].preset);
    ASSERT_EQ(qxSetTransition(chart, &entry), qxOK);
  }
  // The tab of the slot clicked.
  static void ClickTab(Sheet& sheet, int slot) {
    // Slot numbers are used as tab indexes, so the tabs must stand in slot order.
    CWnd* tabs = sheet.GetDlgItem(185);
    RECT rect{};
    ASSERT_TRUE(tabs->SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(slot), reinterpret_cast<LPARAM>(&rect)));
    ClickAt(tabs->GetSafeHwnd(), POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
  }

  // Time moves only as the tests advance it, in steps of 10, which makes the length of a preview
  // the same on every run.
  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(100000);

 private:
  EngineContext context_{"ChartTests"};
};

TEST_F(AnimatePlayTest, APreviewEndingByItselfBringsPreviewAnimationBackWithinThreeHundredMilliseconds) {
  Run([&](Sheet& sheet, AnimatePage& page) {
    ASSERT_TRUE(Shown(&page, AnimatePage::kPreviewId));
    ClickButton(&page, AnimatePage::kPreviewId);
    ASSERT_TRUE(sheet.IsPreviewPlaying());
    EXPECT_FALSE(Shown(&page, AnimatePage::kPreviewId));
    EXPECT_TRUE(Shown(&page, AnimatePage::kStopId));
    // The button that was clicked is gone, so the focus must have moved to the one that replaced
    // it.
    EXPECT_EQ(::GetFocus(), page.GetDlgItem(AnimatePage::kStopId)->GetSafeHwnd());
    int played = 0;
    // The limit ends the loop after 6000 steps if the preview never stops; the assertion below
    // then fails instead of the test hanging. Messages are pumped after each step so that timers
    // now due are handled.
    for (; played < 60000 && sheet.IsPreviewPlaying(); played += 10) {
      clock->advance(10);
      qndtest::PumpMessages();
    }
    ASSERT_FALSE(sheet.IsPreviewPlaying()) << "the build ends by itself";
    // A preview that ended at once would pass the check above, so it must also have lasted.
    EXPECT_GT(played, 300) << "the build plays for a while";
    int waited = 0;
    // If the button never returns, the loop still runs at 300 and leaves with 310, which fails the
    // check below. A button back by 300 passes.
    for (; waited <= 300 && !Shown(&page, AnimatePage::kPreviewId); waited += 10) {
      clock->advance(10);
      qndtest::PumpMessages();
    }
    EXPECT_LE(waited, 300);
    EXPECT_TRUE(Shown(&page, AnimatePage::kPreviewId));
    EXPECT_FALSE(Shown(&page, AnimatePage::kStopId));
  });
}

TEST_F(AnimatePlayTest, LeavingThePageOrChangingAControlStopsThePreview) {
  Run([&](Sheet& sheet, AnimatePage& page) {
    ClickButton(&page, AnimatePage::kPreviewId);
    ASSERT_TRUE(sheet.IsPreviewPlaying());
    // The tab is clicked with the mouse, so the page is left the way a user leaves it.
    ClickTab(sheet, chart_slot::kFormat);
    EXPECT_NE(sheet.GetActivePage(), &page);
    EXPECT_FALSE(sheet.IsPreviewPlaying());
    ClickTab(sheet, chart_slot::kAnimate);
    ASSERT_EQ(sheet.GetActivePage(), &page);
    // After coming back the page must offer the preview again and not the stop button.
    EXPECT_TRUE(Shown(&page, AnimatePage::kPreviewId));
    EXPECT_FALSE(Shown(&page, AnimatePage::kStopId));
    ClickButton(&page, AnimatePage::kPreviewId);
    ASSERT_TRUE(sheet.IsPreviewPlaying());
    // Checked right after the choice, with no time advanced: the change itself has to stop the
    // preview.
    Choose(&page, AnimatePage::kPauseId, 2);
    EXPECT_FALSE(sheet.IsPreviewPlaying());
    EXPECT_TRUE(Shown(&page, AnimatePage::kPreviewId));
  });
}

TEST_F(AnimatePageTest, TheAnimatePagesLookAsReviewed) {
  // The same chart is given each type in turn, as the pie's order buttons have pictures of their
  // own.
  for (const auto& shown : {std::pair{0x0001, "sheet_animate_2d.png"}, std::pair{0x0007, "sheet_animate_pie.png"}}) {
    SCOPED_TRACE(shown.second);
    SetType(chart, shown.first);
    // The whole sheet window is compared with the stored picture; "0" is the answer for a match.
    Run([&](Sheet& sheet, AnimatePage&) { EXPECT_EQ(Golden(sheet.GetSafeHwnd(), shown.second), "0"); });
  }
}

}  // namespace
