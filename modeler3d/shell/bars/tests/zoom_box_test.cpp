// The zoom texts and the zoom box: the current zoom as a text, a text as
// the view's zoom (typed, chosen from the list, or given by undo), what is
// recorded for undo, and the texts that name no zoom.
#include "shell/bars/zoom_combo_box.h"

#include <platform/user.h>

#include "bars_fixture.h"

namespace {

using namespace barstest;

constexpr UINT kZoomBoxId = 40047;

class ZoomBoxTest : public BarsTest {
 protected:
  // The edit handle is taken after Initialize, because that is where the box attaches its own edit
  // field. The links get the box so that zooms set through them appear in it.
  void SetUp() override {
    BarsTest::SetUp();
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_HASSTRINGS,
                           RECT{10, 10, 67, 170}, &frame, kZoomBoxId));
    box.Initialize();
    links.box = &box;
    edit = box.edit().GetSafeHwnd();
    ASSERT_TRUE(edit);
  }
  // Forty bytes hold the longest list entry, "Fit To Window", uncut.
  std::string Zoom() {
    char text[40];
    return GetZoomText(text, sizeof text);
  }
  // Leaves the text unconfirmed unless it ends in a return or tab.
  void TypeIntoBox(const std::string& text) {
    ::SetFocus(edit);
    SetWindowTextA(edit, "");
    Type(text);
  }
  // Picks an entry as a user would: the selection first, then the CBN_SELCHANGE that SetCurSel
  // does not send.
  void Choose(const char* entry) {
    box.SetCurSel(box.FindStringExact(-1, entry));
    frame.SendMessage(WM_COMMAND, MAKELONG(kZoomBoxId, CBN_SELCHANGE), static_cast<LPARAM>(box.m_hWnd));
    Pump();
  }

  ZoomComboBox box;
  HWND edit = 0;
};

// The percentage is truncated before it is looked up, so 0.505 still finds "50%", while 0.87 and
// 2.0 give 87% and 200%, which are no entries, and read "Fit To Window". A state other than 1, or
// no view, gives an empty text.
TEST_F(ZoomBoxTest, TheZoomTextIsAListEntryOrEmpty) {
  const struct {
    double zoom;
    int state;
    bool view;
    const char* text;
  } cases[] = {
      {0.5, 1, true, "50%"},     {10.0, 1, true, "1000%"},  {0.1, 1, true, "10%"},
      {0.87, 1, true, "Fit To Window"}, {0.505, 1, true, "50%"},  {2.0, 1, true, "Fit To Window"},
      {0.5, 2, true, ""},        {0.5, 0, true, ""},        {0.5, 1, false, ""},
  };
  for (const auto& c : cases) {
    links.zoom = c.zoom, links.state = c.state, links.view = c.view;
    EXPECT_EQ(Zoom(), c.text) << c.zoom << " state " << c.state;
  }
  links.zoom = 0.5, links.state = 1, links.view = true;
  // Three bytes leave room for two characters and the terminator, so "50%" is cut to "50".
  char small[3];
  EXPECT_STREQ(GetZoomText(small, sizeof small), "50");
}

TEST_F(ZoomBoxTest, InitializingFillsTheListAndShowsTheRoundedViewZoom) {
  const char* entries[] = {"1000%", "500%", "250%", "100%", "50%", "25%", "10%", "Fit To Window"};
  ASSERT_EQ(box.GetCount(), 8);
  for (int i = 0; i < 8; ++i) {
    CString entry;
    box.GetLBText(i, entry);
    EXPECT_STREQ(entry, entries[i]);
  }
  EXPECT_EQ(Text(edit), "100%");
  EXPECT_GT(box.SendMessage(CB_GETDROPPEDWIDTH), 0);

  ZoomComboBox second;
  // Initialize rounds where the later texts truncate: 0.875 gives 87.5 + 0.5 = 88, but
  // ZoomPercentText would show 87%.
  SetViewZoom(0.875);
  ASSERT_TRUE(second.Create(WS_CHILD | CBS_DROPDOWN | CBS_HASSTRINGS, RECT{0, 40, 60, 200}, &frame, 2));
  second.Initialize();
  EXPECT_EQ(Text(second.edit().GetSafeHwnd()), "88%");
}

// Only the last character is dropped before the digits are read, so "5%0" becomes "5%" and reads
// as 5. The box first takes the given text, then the percentage the view writes over it.
TEST_F(ZoomBoxTest, AppliedTextsSetTheViewsZoom) {
  const struct {
    const char* text;
    const char* call;
    const char* shown;
  } cases[] = {
      {"5%0", "SetZoom 0.050000", "5%"},
      {"50%", "SetZoom 0.500000", "50%"},
      {"250%", "SetZoom 2.500000", "250%"},
      {"Fit To Window", "FitToWindow", "87%"},
  };
  for (const auto& c : cases) {
    links.calls.clear();
    ApplyZoomText(c.text, FALSE);
    EXPECT_EQ(links.calls, (std::vector<std::string>{"LeaveSpecialDisplayMode", c.call, "InvalidateScene",
                                                     "FocusModelView"}))
        << c.text;
    EXPECT_EQ(Text(edit), c.shown) << c.text;
  }
  // Without the record flag neither an undo step nor a last command is left behind.
  EXPECT_TRUE(services.calls.empty());
}

// The insertion point must be remembered before the zoom changes, and the text rescaled after it.
// Scene services and links record into separate lists, so the order between the two is not checked
// here.
TEST_F(ZoomBoxTest, ARecordedZoomIsUndoActionThirtySevenAndCommand1064) {
  links.textTool = true;
  ApplyZoomText("50%", TRUE);
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"RecordUndo 37", "SetLastCommandId 1064"}));
  EXPECT_EQ(links.calls, (std::vector<std::string>{"RememberInsertionPoint", "LeaveSpecialDisplayMode",
                                                   "SetZoom 0.500000", "InvalidateScene", "FocusModelView",
                                                   "RescaleForZoom"}));
}

// In state 2 the view gets no call at all, yet the box keeps the given text and the step is
// recorded, since neither depends on the editing state.
TEST_F(ZoomBoxTest, OutsideTheEditingStateOnlyTheBoxAndTheJournalChange) {
  links.state = 2;
  ApplyZoomText("25%", TRUE);
  EXPECT_EQ(Text(edit), "25%");
  EXPECT_TRUE(links.calls.empty());
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"RecordUndo 37", "SetLastCommandId 1064"}));
}

// "%", "x" and the empty text leave no digits, "0%" gives 0 and "-20%" gives -20; all are turned
// away before the journal is touched. The field is overwritten first to prove that "50%" is really
// put back.
TEST_F(ZoomBoxTest, TextsThatNameNoZoomAboveZeroChangeNothing) {
  links.TakeZoom(0.5);
  for (const char* text : {"%", "0%", "-20%", "", "x"}) {
    SetWindowTextA(edit, text);
    ApplyZoomText(text, TRUE);
    EXPECT_TRUE(links.calls.empty()) << text;
    EXPECT_TRUE(services.calls.empty()) << text;
    EXPECT_DOUBLE_EQ(GetViewZoom(), 0.5) << text;
    EXPECT_EQ(Text(edit), "50%") << text;
  }
}

TEST_F(ZoomBoxTest, TypedDigitsAndEnterGetTheirPercentAndZoom) {
  for (const char* typed : {"50", "50%"}) {
    // Back to 100% before each round, or the second would find 50% already there and prove
    // nothing.
    links.TakeZoom(1.0);
    services.calls.clear();
    TypeIntoBox(std::string(typed) + "\r");
    EXPECT_EQ(Text(edit), "50%") << typed;
    EXPECT_DOUBLE_EQ(GetViewZoom(), 0.5) << typed;
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"RecordUndo 37", "SetLastCommandId 1064"})) << typed;
  }
  // A lone "%" confirmed: the zoom stays and the box shows it again.
  TypeIntoBox("%\r");
  EXPECT_EQ(Text(edit), "50%");
  EXPECT_DOUBLE_EQ(GetViewZoom(), 0.5);
  EXPECT_EQ(box.last_text(), CString("50%"));
}

// Unlike the size box, this one ignores the loss of focus: "30" stays as typed, without a "%", and
// the zoom stays 1.0.
TEST_F(ZoomBoxTest, LeavingTheBoxAppliesNothing) {
  TypeIntoBox("30");
  ::SetFocus(frame.m_hWnd);
  Pump();
  EXPECT_TRUE(links.calls.empty());
  EXPECT_DOUBLE_EQ(GetViewZoom(), 1.0);
  EXPECT_EQ(Text(edit), "30");
}

// The fitted 0.8765 appears as 87%, not rounded to 88%, and replaces the chosen words in both the
// field and the last accepted text.
TEST_F(ZoomBoxTest, ChoosingFitToWindowShowsTheFittedPercentageTruncated) {
  Choose("Fit To Window");
  EXPECT_EQ(links.calls, (std::vector<std::string>{"LeaveSpecialDisplayMode", "FitToWindow", "InvalidateScene",
                                                   "FocusModelView"}));
  EXPECT_EQ(Text(edit), "87%");
  EXPECT_EQ(box.last_text(), CString("87%"));
  Choose("250%");
  EXPECT_DOUBLE_EQ(GetViewZoom(), 2.5);
  EXPECT_EQ(Text(edit), "250%");
}

}  // namespace
