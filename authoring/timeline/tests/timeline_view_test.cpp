// The Timeline on the real engine, headless: the engine source's units and
// walks, markers and the cancelled new one, Distribute Timelines with its
// one undo step, the Insert/Remove Time limits as typed, the zoom commands,
// the preview pane's quiet second and the idle update, in a floating pane
// beside the slide editor.
#include "timeline/timeline_view.h"

#include <platform/clock.h>
#include <platform/display.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qnden50/undo.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controls/formatted_edit.h"
#include "controls/preview_ctrl.h"
#include "editor_fixture.h"
#include "panes/popup_view.h"
#include "shell/main_wnd.h"
#include "timeline/object_time_bar.h"
#include "timeline/resources/timeline_ids.h"
#include "controls/transitions.h"
#include "objdlg/object_transition_dlg.h"
#include "timeline/timeline_dialogs.h"

namespace {

// A source whose marker dialog answers as the test says.
class ScriptedSource : public bxCTimelineSource {
 public:
  using bxCTimelineSource::bxCTimelineSource;
  // Cancel is the default, so a test has to ask for a marker to be accepted.
  INT_PTR answer = IDCANCEL;
  // A negative value keeps the time the source proposes; 0 is a real time and replaces it.
  LONG setTime = -1;
  int dialogs = 0;

 protected:
  // Stands in for the modal dialog, which would block the test. On OK it marks the time as valid
  // and fills it in; on any other answer the record stays as it came, so the source has to act on
  // the return value alone.
  INT_PTR RunMarkerDialog(qxMarkerProps& marker, LONG time, LONG) override {
    ++dialogs;
    if (answer == IDOK) {
      marker.all = 0;
      marker.timeState = qxStateValid;
      marker.time = setTime >= 0 ? setTime : time;
    }
    return answer;
  }
};

// Every test starts with a 10 s slide holding three items, the Timeline in a floating pane, and a
// slide editor whose selection the Timeline follows.
class TimelineViewTest : public qndtest_editor::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // here before its document and slide are used.
    if (HasFatalFailure()) return;
    // The window class must exist before a dialog template that names it is created, or that
    // creation fails.
    ASSERT_NE(RegisterFormattedEditClass(), nullptr);
    // At 10 s, 3200 units are one second, which makes the unit values in the tests easy to read.
    SetDuration(slide1, 10000);
    picture = AddItem(slide1, qxItemType(qxKindRectangle), kInch, kInch, kInch, kInch);
    ellipse = AddItem(slide1, qxItemType(qxKindEllipse), 3 * kInch, kInch, kInch, kInch);
    star = AddItem(slide1, qxItemType(qxKindStar), 5 * kInch, kInch, kInch, kInch);
    // The create context hands the document to the view that the pane makes from its runtime
    // class.
    CCreateContext context{};
    context.m_pCurrentDoc = doc.get();
    pane = std::make_unique<bxCQndPopupView>(RUNTIME_CLASS(bxCTimelineView));
    ASSERT_TRUE(pane->Create("Timeline", RECT{10, 40, 610, 400}, &frame, &context, WS_POPUP | WS_CAPTION | WS_SYSMENU));
    pane->SetNotifier(&app->m_notifier);
    // The cast gives null if the pane made another kind of view, and the assertion then stops the
    // setup.
    view = dynamic_cast<bxCTimelineView*>(pane->GetView());
    ASSERT_NE(view, nullptr);
    auto tabs = std::make_unique<qndtest_editor::TabViewWithPane>(1, view);
    ASSERT_TRUE(tabs->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 640, 480}, &frame, AFX_IDW_PANE_FIRST,
                             &context));
    tab = std::move(tabs);
    frame.SetActiveView(tab.get(), FALSE);
    // MFC sends this message when a frame loads its views. These views are created by hand, so the
    // test sends it, to the tab first and then to the Timeline.
    tab->SendMessage(WM_INITIALUPDATE);
    view->SendMessage(WM_INITIALUPDATE);
    pane->Show(TRUE);
    qndtest::PumpMessages();
    editor = Editor(BX_VIEW_SLIDE);
    ASSERT_NE(editor, nullptr);
  }
  // The pane goes before the base fixture takes down the document its view works on. The handle is
  // checked because a failed SetUp still reaches this point, possibly with no pane or no window.
  void TearDown() override {
    if (pane && pane->m_hWnd) pane->DestroyWindow();
    pane.reset();
    EditorTest::TearDown();
  }
  static void SetDuration(qxObject* page, LONG ms) {
    // The record starts zeroed and only the duration's state is set, so the zeros in the other
    // fields are not taken as values. A failed assertion in this helper returns from the helper
    // alone, and the calling test goes on.
    qxTimingAttrs timing{};
    timing.durationState = qxStateValid;
    timing.duration = ms;
    ASSERT_EQ(qxSetObjectTiming(page, &timing), qxOK);
  }
  // The units are in the order entry start, entry end, exit start, exit end, where 32000 is the
  // slide's end and still fits a SHORT. The duration's state stays clear.
  static void SetUnits(qxObject* item, std::array<SHORT, 4> units) {
    qxTimingAttrs timing{};
    timing.entryStartState = timing.entryEndState = timing.exitStartState = timing.exitEndState = qxStateValid;
    timing.entryStart = units[0];
    timing.entryEnd = units[1];
    timing.exitStart = units[2];
    timing.exitEnd = units[3];
    ASSERT_EQ(qxSetObjectTiming(item, &timing), qxOK);
  }
  static std::array<SHORT, 4> Units(qxObject* item) {
    qxTimingAttrs timing{};
    // Reading asks for all the fields at once instead of marking each one.
    timing.all = 1;
    EXPECT_EQ(qxGetObjectTiming(item, &timing), qxOK);
    return {timing.entryStart, timing.entryEnd, timing.exitStart, timing.exitEnd};
  }
  // The call without an item comes first. The first item then goes in with mode 0 and the later
  // ones with mode 1, so that they join the selection instead of replacing it.
  void Select(std::initializer_list<qxObject*> items) {
    qxSelect(editor->GetPort(), slide1, nullptr, 3);
    LONG mode = 0;
    for (qxObject* item : items) {
      qxSelect(editor->GetPort(), slide1, item, mode);
      mode = 1;
    }
    // Messages posted by the selection are handled before the test looks at the view.
    qndtest::PumpMessages();
  }
  int CountMarkers(qxObject* page) {
    qxIterator walk{};
    walk.kind = qxWalkMarkers;
    LONG count = 0;
    qxCountObjects(page, &walk, &count);
    return static_cast<int>(count);
  }

  std::unique_ptr<bxCQndPopupView> pane;
  // Borrowed: the view lives in the pane and must not be used after the pane is destroyed. The
  // item pointers below likewise belong to the slide.
  bxCTimelineView* view = nullptr;
  bxCSlideEditView* editor = nullptr;
  qxObject* picture = nullptr;
  qxObject* ellipse = nullptr;
  qxObject* star = nullptr;
};

TEST_F(TimelineViewTest, TheEngineSourceConvertsUnitsAndWalksTheSlidesItems) {
  bxCTimelineSource& source = view->Source();
  SetUnits(picture, {16000, 16000, 32000, 32000});
  LONG times[4] = {};
  ASSERT_TRUE(source.GetTimes(picture, times));
  EXPECT_EQ(times[0], 5000) << "16000 units on a 10 s slide";
  const LONG write[4] = {2500, 2500, 10000, 10000};
  // A nonzero entry marks a time to write. Only the start is marked, so it becomes 2500 ms = 8000
  // units, while the end keeps 16000 although 2500 is passed for it too.
  const LONG onlyStart[4] = {1, 0, 0, 0};
  source.SetTimes(picture, write, onlyStart);
  EXPECT_EQ(Units(picture)[0], 8000);
  EXPECT_EQ(Units(picture)[1], 16000) << "unmasked values stay";

  // The item is on no slide and has no duration to take, so the default of 15 s applies. No page
  // owns it, so the test disposes of it.
  qxObject* loose = nullptr;
  ASSERT_EQ(qxCreateObject(qxItemType(qxKindRectangle), &loose, nullptr), qxOK);
  EXPECT_EQ(source.GetDuration(loose), 15000) << "an item on no slide";
  qxDisposeObject(loose);

  std::vector<qxObject*> walked;
  // A null state starts the walk. The source keeps its place there and clears it at the end, so
  // the loop runs until no child is left.
  void* walk = nullptr;
  while (qxObject* child = source.GetNextChild(slide1, &walk)) walked.push_back(child);
  EXPECT_EQ(walked, (std::vector<qxObject*>{picture, ellipse, star}));
  EXPECT_EQ(walk, nullptr) << "a walk that ends frees its state";
  EXPECT_EQ(view->Tracks().GetTracks().size(), 3u);
}

// Index -1 asks for a new marker at the given time; an existing index with time -1 deletes that
// marker without asking.
TEST_F(TimelineViewTest, ACancelledNewMarkerChangesNothingAndAnAcceptedOneStays) {
  ScriptedSource source(view);
  const int before = CountMarkers(slide1);
  source.answer = IDCANCEL;
  EXPECT_FALSE(source.EditMarker(-1, 3000));
  // The count shows that the dialog was reached, so the FALSE above is the cancel and not an
  // earlier refusal.
  EXPECT_EQ(source.dialogs, 1);
  EXPECT_EQ(CountMarkers(slide1), before);
  source.answer = IDOK;
  EXPECT_TRUE(source.EditMarker(-1, 3000));
  ASSERT_EQ(CountMarkers(slide1), before + 1);
  LONG start = -1, end = -1;
  void* walk = nullptr;
  ASSERT_TRUE(source.GetNextMarker(slide1, &start, &end, &walk));
  EXPECT_EQ(start, 3000);
  // The body is empty on purpose: running the walk to its end frees the state that the first call
  // made.
  while (source.GetNextMarker(slide1, &start, &end, &walk)) {
  }
  EXPECT_TRUE(source.EditMarker(0, -1)) << "time -1 deletes";
  EXPECT_EQ(CountMarkers(slide1), before);
}

TEST_F(TimelineViewTest, DistributeRecordsOneUndoStepAndOneUndoRestoresEveryItem) {
  SetUnits(picture, {0, 3200, 32000, 32000});
  SetUnits(ellipse, {0, 3200, 32000, 32000});
  SetUnits(star, {0, 3200, 32000, 32000});
  Select({picture, ellipse, star});
  bxCDistributeTimelinesDlg dialog(view);
  // The first pair is the entry range to spread. The values are raw units: 9000 units are 2812.5
  // ms here, so going through whole milliseconds would lose the exact thirds expected below.
  SHORT range[4] = {0, 9000, 32000, 32000};
  dialog.Bar().Item().SetRaw(range);
  dialog.Distribute(103);
  EXPECT_EQ(Units(picture), (std::array<SHORT, 4>{0, 3000, 32000, 32000}));
  EXPECT_EQ(Units(ellipse), (std::array<SHORT, 4>{3000, 6000, 32000, 32000}));
  EXPECT_EQ(Units(star), (std::array<SHORT, 4>{6000, 9000, 32000, 32000}));
  // A single undo has to bring back all three items; one step recorded per item would restore only
  // the last.
  ASSERT_EQ(qxUndo(doc->GetPresentation()), qxOK);
  for (qxObject* item : {picture, ellipse, star}) EXPECT_EQ(Units(item), (std::array<SHORT, 4>{0, 3200, 32000, 32000}));
}

// Amounts are typed in seconds and come back in milliseconds. 5 s at 10 s of 12 s is cut to 2000,
// and 3600 s into 10 s to 3590000. 4 s at 2 s of 12 s fits and stays 4000.
TEST_F(TimelineViewTest, InsertAndRemoveTimeCutWhatIsTyped) {
  struct Case {
    BOOL remove;
    LONG point, duration;
    const char* typed;
    LONG amount;
  } cases[] = {{TRUE, 10000, 12000, "5", 2000}, {FALSE, 0, 10000, "3600", 3590000}, {TRUE, 2000, 12000, "4", 4000}};
  for (const Case& c : cases) {
    bxCInsertTimeDlg dialog(c.remove, view);
    dialog.SetPoint(c.point, c.duration);
    // The dialog is created modeless, so its field can be filled and its result read without a
    // modal loop. The point and duration are set beforehand.
    ASSERT_TRUE(dialog.Create(MAKEINTRESOURCEA(c.remove ? IDD_REMOVE_TIME : IDD_INSERT_TIME), view));
    dialog.SetDlgItemText(IDC_TIME_AMOUNT, c.typed);
    LONG amount = 0, point = 0;
    dialog.GetResult(&amount, &point);
    EXPECT_EQ(amount, c.amount) << c.typed;
    EXPECT_EQ(point, c.point);
    dialog.DestroyWindow();
  }
}

TEST_F(TimelineViewTest, ZoomCommandsStepThroughTheListedSpans) {
  bxCTimelineTrackWnd& tracks = view->Tracks();
  // 15 s is not a listed span, so stepping from Fit has to find a neighbour. The view is then
  // refreshed to take up the duration set straight in the engine.
  SetDuration(slide1, 15000);
  view->FullRefresh();
  tracks.SetZoomValue(1000);
  view->ZoomIn();
  EXPECT_EQ(tracks.GetTrackingMode(), 0) << "no zoom pick at 1 sec";
  tracks.SetZoomValue(60000);
  view->ZoomOut();
  EXPECT_EQ(tracks.GetZoomValue(), 60000) << "nothing past 1 min";
  // -1 is Fit. The step does not zoom yet: it enters a pick mode, and the next click chooses the
  // time to centre on.
  tracks.SetZoomValue(-1);
  view->ZoomIn();
  EXPECT_EQ(tracks.GetTrackingMode(), kPickZoom) << "a pick of 10 sec from Fit on 15 s";
  // Fit shows 0 to 15 s over the ruler, so its middle is 7500 ms. Injected mouse input takes
  // screen coordinates, hence the conversion.
  const RECT ruler = tracks.GetPartRect(kPartRuler, 0);
  POINT middle{(ruler.left + ruler.right) / 2, ruler.bottom};
  tracks.ClientToScreen(&middle);
  platform::display::InjectMouse(middle.x, middle.y, platform::display::Button::Left, true);
  platform::display::InjectMouse(middle.x, middle.y, platform::display::Button::Left, false);
  qndtest::PumpMessages();
  EXPECT_EQ(tracks.GetZoomValue(), 10000);
  LONG start = 0, end = 0;
  tracks.GetVisibleRange(&start, &end);
  // The 10 s span should run from about 2500 to 12500. The tolerance covers the rounding of the
  // click and the range to pixels.
  EXPECT_NEAR((start + end) / 2, 7500, 100) << "the chosen point in the middle";
  // Entry 4 of the list is 10 sec, with Fit as entry 0; the tool bar has to follow a zoom picked
  // in the tracks.
  EXPECT_EQ(view->ToolBar().m_zoom.GetCurSel(), 4);

  SetDuration(slide1, 70000);
  view->FullRefresh();
  tracks.SetZoomValue(-1);
  view->ZoomIn();
  EXPECT_EQ(tracks.GetTrackingMode(), 0) << "nothing listed beyond a 70 s fit";
}

TEST_F(TimelineViewTest, TheModeButtonRefillsTheZoomListAndEscLeavesAZoomPick) {
  // The test goes through a real click, so the button's hit area, the mode change and the refilled
  // list are checked together.
  bxCTimelineTrackWnd& tracks = view->Tracks();
  const RECT button = tracks.GetPartRect(kPartModeButton, 0);
  POINT at{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
  tracks.ClientToScreen(&at);
  platform::display::InjectMouse(at.x, at.y, platform::display::Button::Left, true);
  platform::display::InjectMouse(at.x, at.y, platform::display::Button::Left, false);
  qndtest::PumpMessages();
  EXPECT_EQ(tracks.GetDisplayMode(), 1);
  CString text;
  view->ToolBar().m_zoom.GetLBText(1, text);
  EXPECT_STREQ(text, "1%");
  EXPECT_EQ(view->ToolBar().m_zoom.GetCurSel(), 0) << "the percent zoom kept for the mode: Fit";

  // In percent mode zoom values are hundredths of a percent: 2500 is 25%, and the 1000 expected at
  // the end is 10%, not one second.
  tracks.SetZoomValue(2500);
  view->ZoomIn();
  ASSERT_EQ(tracks.GetTrackingMode(), kPickZoom) << "10% picked from 25%";
  tracks.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(tracks.GetTrackingMode(), kPickZoom) << "Esc does not end a zoom pick";
  // These messages go straight to the window, so the position is in client coordinates and the
  // cursor stays where it is.
  tracks.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(100, 10));
  tracks.SendMessage(WM_LBUTTONUP, 0, MAKELONG(100, 10));
  EXPECT_EQ(tracks.GetTrackingMode(), 0) << "the next click zooms";
  EXPECT_EQ(tracks.GetZoomValue(), 1000);
}

TEST_F(TimelineViewTest, TypedTimesApplyAfterAQuietSecondOrAtOnceOnLeaving) {
  // The entry ends at 5 s, so both typed starts, 2.5 s and 1 s, come before it and no other time
  // has to move.
  SetUnits(picture, {0, 16000, 32000, 32000});
  Select({picture});
  view->Pane().RefreshDuration();
  CWnd* begin = view->Pane().Form()->GetDlgItem(IDC_INFO_ENTRY_BEGIN);
  ASSERT_NE(begin, nullptr);
  const DWORD typed = ::GetTickCount();
  // Setting an edit's text raises the same change notice as typing, which starts the quiet period.
  begin->SetWindowText("2.5");
  EXPECT_EQ(Units(picture)[0], 0) << "nothing while typing";
  // 1600 ms leave room for the full second and a late timer tick. The pump is what delivers the
  // timer message; sleeping alone would never apply the value. The unsigned difference also holds
  // when the tick count wraps.
  while (::GetTickCount() - typed < 1600) {
    qndtest::PumpMessages();
    ::Sleep(50);
  }
  EXPECT_EQ(Units(picture)[0], 8000) << "2.5 s of a 10 s slide, a second after the typing";

  begin->SetWindowText("1");
  // The focus notice is passed in directly, so the test does not depend on which window is active.
  // 1 s of 10 s is 3200 units, with no wait.
  view->Pane().OnFormCommand(MAKELONG(IDC_INFO_ENTRY_BEGIN, EN_KILLFOCUS), 0);
  EXPECT_EQ(Units(picture)[0], 3200) << "leaving the edit applies at once";
}

// The entry ends are 1 s and 2 s and have no common value to show. Both starts are 0, which is a
// real value and must read "0.00s" and not empty.
TEST_F(TimelineViewTest, DifferingEntryEndsLeaveThatEditEmpty) {
  SetUnits(picture, {0, 3200, 32000, 32000});
  SetUnits(ellipse, {0, 6400, 32000, 32000});
  Select({picture, ellipse});
  view->Pane().RefreshValues();
  CString text;
  view->Pane().Form()->GetDlgItemText(IDC_INFO_ENTRY_END, text);
  EXPECT_STREQ(text, "");
  view->Pane().Form()->GetDlgItemText(IDC_INFO_ENTRY_BEGIN, text);
  EXPECT_STREQ(text, "0.00s");
}

TEST_F(TimelineViewTest, TheIdleUpdateRebuildsStaleTipsOnlyWhileThePaneHoldsTheView) {
  // A rebuild of the tracks only marks the tips as stale, and the idle update does the work later,
  // when the pane is shown.
  view->Tracks().Rebuild();
  ASSERT_TRUE(view->Tracks().ToolTipsStale());
  pane->Show(FALSE);
  qndtest::PumpMessages();
  view->SendMessage(QND_WM_IDLE_UPDATE, 0);
  EXPECT_TRUE(view->Tracks().ToolTipsStale()) << "hidden: nothing";
  pane->Show(TRUE);
  qndtest::PumpMessages();
  // Another rebuild makes the tips stale for certain, whatever showing the pane did, so the last
  // check can only pass through the idle update.
  view->Tracks().Rebuild();
  view->SendMessage(QND_WM_IDLE_UPDATE, 0);
  EXPECT_FALSE(view->Tracks().ToolTipsStale());
}

}  // namespace

namespace {

TEST_F(TimelineViewTest, AddMarkerPlacesAMarkerWhereTheNextClickIs) {
  ScriptedSource source(view);
  source.answer = IDOK;
  // The tracks keep a pointer to this local source, so the view's own source must be put back
  // before the test ends; the tracks outlive it.
  view->Tracks().SetSource(&source);
  // The command only arms the marker mode. The dialog comes after the click, which is why its
  // count is read after the pump.
  view->SendMessage(WM_COMMAND, ID_TIMELINE_ADD_MARKER);
  EXPECT_EQ(view->Tracks().GetTrackingMode(), kHitMarker);
  POINT at{};
  ::GetCursorPos(&at);
  platform::display::InjectMouse(at.x, at.y, platform::display::Button::Left, true);
  platform::display::InjectMouse(at.x, at.y, platform::display::Button::Left, false);
  qndtest::PumpMessages();
  EXPECT_EQ(source.dialogs, 1);
  EXPECT_EQ(CountMarkers(slide1), 1);
  EXPECT_EQ(view->Tracks().GetMarkers().size(), 1u);
  view->Tracks().SetSource(&view->Source());
}

}  // namespace

namespace {

// The Slide Marker dialog as a panel: the pause controls follow "Pause
// Slide", and OK fills the marker's record from the fields.
class OpenMarkerDlg : public bxCSlideMarkerDlg {
 public:
  using bxCSlideMarkerDlg::bxCSlideMarkerDlg;
  using bxCSlideMarkerDlg::OnOK;
  void EndDialog(int) {}
};

TEST_F(TimelineViewTest, SlideMarkerEnablesThePauseFieldsAndFillsTheRecord) {
  OpenMarkerDlg dialog(view);
  qxMarkerProps marker{};
  // Forever is set while the marker has no pause. The choice has to wait, disabled, and take
  // effect once the pause is ticked: the length then stays disabled.
  marker.forever = 1;
  dialog.SetMarker(marker, 2500, 10000);
  ASSERT_TRUE(dialog.Create(MAKEINTRESOURCEA(IDD_SLIDE_MARKER), view));
  EXPECT_FALSE(dialog.GetDlgItem(IDC_MARKER_FOREVER)->IsWindowEnabled()) << "no pause";
  // CheckDlgButton changes the box without sending a click, so the notice that makes the dialog
  // update its fields is sent by hand. The radio buttons below need the same.
  dialog.CheckDlgButton(IDC_MARKER_PAUSE, BST_CHECKED);
  dialog.SendMessage(WM_COMMAND, MAKELONG(IDC_MARKER_PAUSE, BN_CLICKED), 0);
  EXPECT_TRUE(dialog.GetDlgItem(IDC_MARKER_FOREVER)->IsWindowEnabled());
  EXPECT_FALSE(dialog.GetDlgItem(IDC_MARKER_PAUSE_LENGTH)->IsWindowEnabled()) << "indefinitely";
  dialog.CheckRadioButton(IDC_MARKER_FOR, IDC_MARKER_FOREVER, IDC_MARKER_FOR);
  dialog.SendMessage(WM_COMMAND, MAKELONG(IDC_MARKER_FOR, BN_CLICKED), 0);
  EXPECT_TRUE(dialog.GetDlgItem(IDC_MARKER_PAUSE_LENGTH)->IsWindowEnabled());
  dialog.SetDlgItemText(IDC_MARKER_NAME, "Cue");
  dialog.SetDlgItemText(IDC_MARKER_AT, "4.2");
  dialog.SetDlgItemText(IDC_MARKER_PAUSE_LENGTH, "1.5");
  // OnOK is called directly, as the dialog has no modal loop to end. It turns "4.2" and "1.5"
  // seconds into 4200 and 1500 ms, and forever is cleared because a length was chosen.
  dialog.OnOK();
  const qxMarkerProps& out = dialog.GetMarker();
  EXPECT_STREQ(out.name, "Cue");
  // The record is packed: its fields are read by value.
  const LONG time = out.time, wait = out.wait, forever = out.forever, hasWait = out.hasWait;
  EXPECT_EQ(time, 4200);
  EXPECT_EQ(wait, 1500);
  EXPECT_EQ(forever, 0);
  EXPECT_EQ(hasWait, 1);
  dialog.DestroyWindow();
}

}  // namespace

namespace {

// An effect of the object transitions that has a speed.
const LONG kWipe = [] {
  // Takes the first row after index 1, the text effect, that has a speed, since the tests need a
  // speed to change. It runs while globals are initialised, before any test; 0 is the fallback
  // when no row fits.
  for (const bxTransitionRow& row : ObjectTransitionRows())
    if (row.index > 1 && (row.caps & bxCapSpeed)) return row.index;
  return LONG{0};
}();

// The Object Transition dialog as a panel over the view, with its time bar.
class TransitionDlgTest : public TimelineViewTest {
 protected:
  std::unique_ptr<bxCObjectTransitionDlg> Open(qxObject* item) {
    // The preview class and the time bars are set up before Create, because the template's
    // controls depend on them. The checks are EXPECT, since ASSERT cannot be used in a function
    // that returns a value.
    EXPECT_NE(RegisterPreviewCtrlClass(), nullptr);
    bxUseObjectTimeBars();
    auto dialog = std::make_unique<bxCObjectTransitionDlg>(item, view);
    EXPECT_TRUE(dialog->Create(MAKEINTRESOURCEA(623), view));
    return dialog;
  }
  // Reads the item's stored transition from the engine, not the dialog's record, so the tests see
  // what was really written.
  static LONG EntryIndex(qxObject* item) {
    qxTransitionAttrs record{};
    record.all = 1;
    qxGetTransition(item, &record);
    return GetTransitionIndex(&record);
  }
};

TEST_F(TransitionDlgTest, ATextItemOpensOnTextEffectAndAShapeWithoutTheTextEffectsGroup) {
  qxObject* text = AddItem(slide1, qxItemType(qxKindText), kInch, 3 * kInch, 3 * kInch, kInch);
  auto forText = Open(text);
  EXPECT_EQ(forText->ChosenIndex(), 1) << "[Text Effect]";
  EXPECT_TRUE(forText->HasTextEffects());
  CRect textSize;
  // The size is taken while the window still exists, for the comparison with the shape's dialog.
  forText->GetWindowRect(&textSize);
  forText->DestroyWindow();

  auto forShape = Open(picture);
  EXPECT_FALSE(forShape->HasTextEffects());
  EXPECT_FALSE(forShape->GetDlgItem(2080)->IsWindowVisible());
  CRect shapeSize;
  forShape->GetWindowRect(&shapeSize);
  EXPECT_LT(shapeSize.Height(), textSize.Height()) << "shorter by the group";
  forShape->DestroyWindow();
}

TEST_F(TransitionDlgTest, ApplyWritesBothTransitionsAndTheTimingUndoneInOneStep) {
  SetUnits(picture, {0, 4000, 32000, 32000});
  const auto before = Units(picture);
  auto dialog = Open(picture);
  SetTransitionAttributes(kWipe, &dialog->EntryRecord());
  dialog->Timing().entryEnd = 10666;
  // The record and the timing were changed in the members, so they are first carried to the
  // controls. Otherwise reading the controls back would bring in the old values.
  dialog->UpdateData(FALSE);
  EXPECT_TRUE(dialog->Apply(doc->GetPresentation(), TRUE));
  EXPECT_EQ(EntryIndex(picture), kWipe);
  EXPECT_EQ(Units(picture)[1], 10666);
  // The transition and the timing are two writes to the engine, and one undo has to take back
  // both.
  ASSERT_EQ(qxUndo(doc->GetPresentation()), qxOK);
  EXPECT_EQ(Units(picture), before);
  EXPECT_EQ(EntryIndex(picture), kTransitionNone);
  dialog->DestroyWindow();
}

TEST_F(TransitionDlgTest, CancelAfterPreviewLeavesTheItemsAsTheyWere) {
  SetUnits(picture, {0, 4000, 32000, 32000});
  const auto before = Units(picture);
  const LONG index = EntryIndex(picture);
  auto dialog = Open(picture);
  SetTransitionAttributes(kWipe, &dialog->EntryRecord());
  // Setting the slider's position sends no scroll notice, so one follows by hand; the dialog works
  // out the new entry length from it.
  dialog->SendDlgItemMessage(1112, TBM_SETPOS, TRUE, 0);
  dialog->SendMessage(WM_HSCROLL, SB_THUMBPOSITION, static_cast<LPARAM>(dialog->GetDlgItem(1112)->m_hWnd));
  dialog->UpdateData(FALSE);
  ASSERT_TRUE(dialog->Preview());
  // Preview writes to the real item, so its times differ until EndPreview puts back both the
  // timing and the transition. Cancelling then has nothing left to restore.
  EXPECT_NE(Units(picture), before) << "the preview plays the dialog's values";
  dialog->EndPreview();
  EXPECT_EQ(Units(picture), before) << "the timing comes back with the transitions";
  EXPECT_EQ(EntryIndex(picture), index);
  dialog->DestroyWindow();
}

TEST_F(TransitionDlgTest, OpenedInTimelineModeItShowsTheTimeBarInPlaceOfTheSpeedSlider) {
  SetUnits(picture, {0, 4000, 28000, 32000});
  // Both modes are run, so that exactly one of the two controls is visible each time. The mode is
  // chosen before Create.
  for (BOOL timeline : {FALSE, TRUE}) {
    SCOPED_TRACE(timeline);
    EXPECT_NE(RegisterPreviewCtrlClass(), nullptr);
    bxUseObjectTimeBars();
    auto dialog = std::make_unique<bxCObjectTransitionDlg>(picture, view);
    dialog->OpenInTimelineMode(timeline);
    ASSERT_TRUE(dialog->Create(MAKEINTRESOURCEA(623), view));
    // The dialog itself is not shown yet: its controls' own visibility counts.
    EXPECT_EQ((dialog->GetDlgItem(1562)->GetStyle() & WS_VISIBLE) != 0, timeline != FALSE) << "the time bar";
    EXPECT_EQ((dialog->GetDlgItem(1112)->GetStyle() & WS_VISIBLE) != 0, timeline == FALSE) << "the speed slider";
    dialog->DestroyWindow();
  }
}

TEST_F(TransitionDlgTest, AFortyUnitSpanDividesByNoZero) {
  // The exit starts at 40, so an eighth of the span is only 5 units, small enough for a further
  // whole-number division to reach 0.
  SetUnits(picture, {0, 5, 40, 40});
  auto dialog = Open(picture);
  EXPECT_EQ(dialog->SendDlgItemMessage(1112, TBM_GETPOS), 9) << "a length within the eighth";
  dialog->SendDlgItemMessage(1112, TBM_SETPOS, TRUE, 4);
  dialog->SendMessage(WM_HSCROLL, SB_THUMBPOSITION, static_cast<LPARAM>(dialog->GetDlgItem(1112)->m_hWnd));
  // The slider's new position is read back into the timing. Position 4 stands for the eighth, 40 /
  // 8 = 5.
  dialog->UpdateData(TRUE);
  EXPECT_EQ(dialog->Timing().entryEnd, 5) << "the eighth of 40";
  dialog->DestroyWindow();
}

}  // namespace

namespace {

// The dialogs as reviewed pictures: Insert and Remove Time, Slide Marker,
// Distribute Timelines, and the Object Transition dialog for a shape and
// for a text item.
TEST_F(TransitionDlgTest, TheDialogsAsPainted) {
  QND_REQUIRE_PROGRAMS("compare");
  Select({picture, ellipse});
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "timeline_dialogs";
  std::filesystem::create_directories(folder);
  // Repaints the window and its children at once and empties the queue, so the picture is complete
  // when saved. A match is the text "0"; any other text, including a failed snapshot, shows up in
  // the failing check.
  auto golden = [&](CWnd* window, const char* name) {
    window->RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    qndtest::PumpMessages();
    const std::string shot = (folder / name).string();
    if (!platform::display::SaveWindowPng(window->m_hWnd, shot)) return std::string("no snapshot");
    return qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/" + name);
  };
  // Each dialog runs modally and is captured once it shows.
  auto run = [&](auto& dialog, const char* name, std::function<void(CWnd&)> prepare = nullptr) {
    // This text stays if the body never runs, so a dialog that does not open fails the comparison
    // too.
    std::string difference = "not shown";
    dialog.body = [&](CWnd& shown) {
      if (prepare) prepare(shown);
      difference = golden(&shown, name);
      // The cancel ends the modal loop; without it DoModal would not return. It comes after the
      // capture, while the window is still up.
      shown.SendMessage(WM_COMMAND, IDCANCEL);
    };
    dialog.DoModal();
    return difference;
  };
  qndtest::ScriptedDialog<bxCInsertTimeDlg> remove(TRUE, view);
  remove.SetPoint(10000, 12000);
  EXPECT_EQ(run(remove, "remove_time.png", [](CWnd& d) { d.SetDlgItemText(IDC_TIME_AMOUNT, "5"); }), "0");

  qndtest::ScriptedDialog<bxCSlideMarkerDlg> marker(view);
  qxMarkerProps props{};
  props.name = "Cue";
  props.hasWait = 1;
  props.wait = 2000;
  marker.SetMarker(props, 2500, 10000);
  EXPECT_EQ(run(marker, "slide_marker.png"), "0");

  qndtest::ScriptedDialog<bxCDistributeTimelinesDlg> distribute(view);
  EXPECT_EQ(run(distribute, "distribute_timelines.png"), "0");

  // These dialogs are built without Open, so the set-up that Open does before Create is repeated
  // here.
  EXPECT_NE(RegisterPreviewCtrlClass(), nullptr);
  bxUseObjectTimeBars();
  qndtest::ScriptedDialog<bxCObjectTransitionDlg> shape(picture, view);
  EXPECT_EQ(run(shape, "object_transition_shape.png"), "0");
  // The text item is added after the shape's picture is taken. Its dialog is the taller form with
  // the text effects group, so it needs a reference picture of its own.
  qxObject* text = AddItem(slide1, qxItemType(qxKindText), kInch, 3 * kInch, 3 * kInch, kInch);
  qndtest::ScriptedDialog<bxCObjectTransitionDlg> forText(text, view);
  EXPECT_EQ(run(forText, "object_transition_text.png"), "0");
}

}  // namespace
