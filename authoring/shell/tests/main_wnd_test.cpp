// The main window on the headless display, in the running application:
// its toolbar preference, placement, pane rectangles, command routing, the
// Undo entry's text, notifications, palette messages and the import of
// dropped files.
#include "shell/main_wnd.h"

#include <platform/afx/msg_map.h>
#include <platform/afx/runtime_class.h>
#include <platform/display.h>
#include <platform/shell.h>
#include <platform/sync.h>
#include <platform/user.h>
#include <platform/user/help.h>
#include <qnden50/files.h>
#include <qnden50/properties.h>
#include <qnden50/undo.h>
#include <qndul50/dlgutils.h>
#include <qndul50/settings.h>

#include <gtest/gtest.h>
#include <qndtest/message_boxes.h>
#include <qndtest/outside_tools.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "resources/quendar_ids.h"
#include "panes/floating_view.h"
#include "shell/bar_placement.h"
#include "shell/qnd_tab_view.h"
#include "shell/qnd_view.h"
#include "shell/standin_views.h"
#include "sent_commands.h"
#include "shell_fixture.h"

namespace {

using qndtest_app::WriteFixture;

// Empties the thread's queue and returns at once; it never waits for a message still to come.
// SendMessage runs a handler directly, but what that handler posts stays queued until this is
// called, so tests call it between an action and the check of its later effects. A test that wants
// to see a posted message itself must peek before calling it.
void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Which pane views were asked for command 45901, in order, and the one that
// takes it.
std::vector<std::string> g_asked;
// Compared with the class name as the macro below spells it. A value that matches none of the four
// names makes each view decline, so the command travels the whole route.
std::string g_taker;

// Makes a pane view that notes its own name before it answers, so a view that declines leaves a
// trace too. With ON_COMMAND_EX the handler's result decides: TRUE ends the routing there, FALSE
// lets the command go on to the next target.
#define ROUTING_VIEW(name, base)                             \
  class name : public base {                                 \
    DECLARE_DYNCREATE(name)                                  \
   protected:                                                \
    afx_msg BOOL OnProbe(UINT) {                             \
      g_asked.push_back(#name);                              \
      return g_taker == #name;                               \
    }                                                        \
    DECLARE_MESSAGE_MAP()                                    \
  };                                                         \
  IMPLEMENT_DYNCREATE(name, base)                            \
  BEGIN_MESSAGE_MAP(name, base)                              \
    ON_COMMAND_EX(45901, OnProbe)                            \
  END_MESSAGE_MAP()

// These class names are data as well: the macro turns them into the strings that the routing test
// compares, so renaming a class changes what its cases must expect.
ROUTING_VIEW(Resources, bxCResourcesStandIn)
ROUTING_VIEW(Timeline, bxCTimelineStandIn)
ROUTING_VIEW(Links, bxCSlideLinksStandIn)
ROUTING_VIEW(Sets, bxCSetsStandIn)

// The frame with panes whose views record the commands offered to them.
class RoutingFrame : public bxCMainWnd {
  // The frame is made from its runtime class, which a test puts into the application's
  // m_pFrameClass before it starts the program; that takes the dynamic creation macros.
  DECLARE_DYNCREATE(RoutingFrame)
 protected:
  // QND_PANE_COUNT, one past the indexed panes, is the slot of the Sets window. Slots not named
  // here keep the view class of the real frame, so the rest of the window is built as usual.
  const CRuntimeClass* GetPaneViewClass(int slot) override {
    switch (slot) {
      case QND_PANE_RESOURCES: return RUNTIME_CLASS(Resources);
      case QND_PANE_TIMELINE: return RUNTIME_CLASS(Timeline);
      case QND_PANE_LINKS: return RUNTIME_CLASS(Links);
      case QND_PANE_COUNT: return RUNTIME_CLASS(Sets);
      default: return bxCMainWnd::GetPaneViewClass(slot);
    }
  }
};
IMPLEMENT_DYNCREATE(RoutingFrame, bxCMainWnd)

// Pane views with a toolbar of their own, as the Resources and Timeline
// views have, made when first asked for.
#define PANE_WITH_BAR(name, base)                                      \
  class name : public base {                                           \
    DECLARE_DYNCREATE(name)                                            \
   public:                                                             \
    CControlBar* GetPaneToolBar() override {                           \
      if (bar.m_hWnd == 0) bar.Create(this, QND_BAR_STYLE, 1);         \
      return &bar;                                                     \
    }                                                                  \
    bxCToolBar bar;                                                    \
  };                                                                   \
  IMPLEMENT_DYNCREATE(name, base)

PANE_WITH_BAR(ResourcesWithBar, bxCResourcesStandIn)
PANE_WITH_BAR(TimelineWithBar, bxCTimelineStandIn)

class PaneBarsFrame : public bxCMainWnd {
  // Chosen through m_pFrameClass like RoutingFrame, so it needs dynamic creation as well.
  DECLARE_DYNCREATE(PaneBarsFrame)
 protected:
  // Only these two slots get a view with a toolbar; the tool tip test reaches those bars through
  // GetPaneToolBar on each pane's view.
  const CRuntimeClass* GetPaneViewClass(int slot) override {
    switch (slot) {
      case QND_PANE_RESOURCES: return RUNTIME_CLASS(ResourcesWithBar);
      case QND_PANE_TIMELINE: return RUNTIME_CLASS(TimelineWithBar);
      default: return bxCMainWnd::GetPaneViewClass(slot);
    }
  }
};
IMPLEMENT_DYNCREATE(PaneBarsFrame, bxCMainWnd)

// Media resources through the engine's own picture load, as the resources
// subsystem will make them.
class EnginePickers : public qndPickerServices {
 public:
  // The DWORD is ignored. The loader's result goes back unchanged, so a picture that cannot be
  // read is a failure for the caller too, which is what a test with a broken bitmap relies on.
  LONG MakeMediaResource(qxLoadRequest* request, DWORD, qxObject** out) override {
    return qndtest_shell::LoadMediaResource(request, out);
  }
};

// The Toolbars dialog as a scripted answer.
class ScriptedDialogs : public qndTextFormattingServices {
 public:
  // Notes the incoming mask before overwriting it, so a test can see what state the caller had
  // saved by the time the dialog opened. The new mask is written back whatever the answer is, on
  // Cancel too; a caller has to look at the answer before it uses the mask.
  INT_PTR RunToolbarsDialog(CWnd*, DWORD* toolbars) override {
    shownToolbars = *toolbars;
    *toolbars = newToolbars;
    return toolbarsAnswer;
  }
  DWORD shownToolbars = 0, newToolbars = 0;
  // Cancel unless a test says otherwise, so a dialog opened by accident is not taken for an OK.
  INT_PTR toolbarsAnswer = IDCANCEL;
};

// The Options sheet as a scripted answer: on OK it gives the presentation
// "Play Continuously" through the block (unless told to change nothing);
// when the show is asked to start, it notes whether the presentation
// already had the option by then.
class ScriptedOptions : public qndOptionServices {
 public:
  // Notes its arguments, hands back the prepared result, and touches the options block only when
  // the answer is OK. With the default Cancel the block returns as it came.
  INT_PTR RunOptionsSheet(CWnd*, bxCQndDoc* doc, qxOptionsAttrs* options, int onlyPage,
                          qndOptionSheetResult* result) override {
    // Read before the OK branch sets the same field to 0; taken any later it would no longer show
    // what the caller had asked for.
    sheetAll = options->all;
    sheetDoc = doc;
    sheetPage = onlyPage;
    *result = sheetResult;
    if (sheetAnswer == IDOK) {
      // With all cleared and one state marked valid, the block names option 3 alone, so writing it
      // back concerns no other option.
      options->all = 0;
      options->optionStates[3] = qxStateValid;
      // Worked out before the next line overwrites the value. With the option at 0 and changes on,
      // this gives TRUE and the option becomes 1; a second OK finds 1 already and reports FALSE.
      // The other way round it could never report a change.
      result->optionsChanged = changes && options->options[3] != 1;
      if (changes) options->options[3] = 1;
    }
    return sheetAnswer;
  }
  INT_PTR sheetAnswer = IDCANCEL;
  // When false, OK still marks option 3 as valid but leaves its value alone and reports no change:
  // the user who opens the sheet and presses OK at once.
  bool changes = true;
  LONG sheetAll = 0;
  bxCQndDoc* sheetDoc = nullptr;
  int sheetPage = 0;
  // Copied whole into the caller's result on each run, on Cancel too, so startShow is whatever the
  // test set here. On OK optionsChanged is then replaced by the computed value.
  qndOptionSheetResult sheetResult;
};

// Runs the real application inside the test. What must be in place when the window is made, such
// as the frame class or the show command, is set on app between SetUp and StartOnFixture. Frame()
// and the helpers built on it need a started program. Close followed by Restart and StartOnFixture
// plays a second session over the settings the first one stored.
class MainWndTest : public qndtest_app::AppTest {
 protected:
  // The base class goes first, because app is used straight after it. The picker services are
  // installed here, before a test starts the program.
  void SetUp() override {
    qndtest_app::AppTest::SetUp();
    app->m_neighbours.pickers = std::make_unique<EnginePickers>();
    // The run's settings outlive a test: no placements from an earlier one.
    bxCUserRegSettings settings;
    // The records are not deleted but overwritten with a single byte, which is too short to be
    // read as a placement: bxLoadWindowSettings then answers FALSE, as on a first start.
    const BYTE none = 0;
    // A new placement record that the program stores needs its key in this list, or the outcome of
    // a test depends on which one ran before it.
    for (const char* key : {"MainWindowPos", "MainWindowBars", "ResourcesPos", "TimelinePos", "TunepadPos", "NotesPos",
                            "PreviewPos", "PageLinkPos", "Layers"})
      settings.WriteBinary("Settings", key, &none, 1);
  }
  // Starts on a new presentation of `slides` slides (the start-up dialog
  // cancelled, so without the blank template).
  void StartOnFixture(int slides = 3) {
    // The result is kept rather than asserted at once, so that the application's step log can be
    // gathered and printed with a failure.
    const BOOL started = Start();
    std::string steps;
    for (const std::string& step : app->log) steps += step + "; ";
    ASSERT_TRUE(started) << steps;
    ASSERT_NE(Frame(), nullptr);
    ASSERT_NE(Doc(), nullptr);
    // Counts from 1 because the new presentation already holds one slide: with 4 asked for, three
    // are added and the Slide bar's list shows 4 entries.
    for (int i = 1; i < slides; ++i) {
      qxObject* slide = nullptr;
      ASSERT_EQ(qxAddNewObject(Doc()->GetPresentation(), nullptr, qxTypeSlide, &slide), qxOK);
    }
    // Messages posted while the slides were added are delivered first, so their effects come
    // before the flag is cleared and not after it.
    Pump();
    // The fixture's slides are where the user starts: nothing to save yet.
    Doc()->SetModifiedFlag(FALSE);
    // Boxes raised during the start are forgotten, so a test that expects exactly one box counts
    // only its own.
    platform::user::ClearMessageBoxRecord();
    // The run's preferences outlive a test too: every bar and the tips on.
    app->SetPreference(4, 0x1000007F);
  }
  // A second run of the program over the same settings.
  void Restart() {
    // The base versions are named on purpose: this fixture's own SetUp would overwrite the stored
    // placements that the second session is meant to read. The program is not started here;
    // StartOnFixture has to follow.
    qndtest_app::AppTest::TearDown();
    qndtest_app::AppTest::SetUp();
    // Only this fixture's SetUp installs the pickers, and it was passed over above, so they are
    // put in again.
    app->m_neighbours.pickers = std::make_unique<EnginePickers>();
  }
  // Null before the start and after Close. The derived test frames pass the cast as well.
  bxCMainWnd* Frame() { return dynamic_cast<bxCMainWnd*>(app->m_pMainWnd); }
  // The frame's active view is the tabbed container; the view the user works in is the container's
  // current child. Gives null when either is of another class. The frame itself must exist.
  bxCQndView* ActiveView() {
    auto* tabs = dynamic_cast<bxCQndTabView*>(Frame()->GetActiveView());
    return tabs != nullptr ? dynamic_cast<bxCQndView*>(tabs->GetCurrentView()) : nullptr;
  }
  // Preference 4 holds one bit for each of the seven bars, 1 to 64, and above them 0x10000000 for
  // the tool tips; 0x1000007F is therefore everything on.
  DWORD Toolbars() { return static_cast<DWORD>(app->GetPreference(4)); }
  // Closes the frame as the user does, with nothing left to save (the
  // fixture's own slides are no change of the user's); the window is gone
  // afterwards.
  void Close() {
    // A modified document would raise the save question, and the close would then hang on its
    // answer.
    Doc()->SetModifiedFlag(FALSE);
    Frame()->SendMessage(WM_CLOSE);
    Pump();
    // The application's pointer is cleared by hand, so Frame() gives null from here on instead of
    // leading to a destroyed window.
    app->m_pMainWnd = nullptr;
  }
  // Counts with the top item walk. The count starts at -1, which differs from an empty slide's 0.
  // Tests compare the numbers before and after an import, so what the slide held at the start does
  // not matter.
  LONG ItemsOnFirstSlide() {
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    qxObject* slide = nullptr;
    qxGetFirst(Doc()->GetPresentation(), &walk, &slide);
    qxIterator items{};
    items.kind = qxWalkTopItems;
    LONG count = -1;
    qxCountObjects(slide, &items, &count);
    return count;
  }

};

// The rows all follow (old & ~viewMask) | visible: bits of bars the view does not use stay as they
// were, the view's own bits are replaced by what is on screen. For the first row 103 is 0x67, so
// 0x1000007F keeps 0x10000018, and adding 0x47 gives 0x1000005F. The tool tip bit lies outside the
// masks and is carried along.
TEST(MainWndState, TheToolbarPreferenceKeepsTheBarsTheViewDoesNotUse) {
  struct Case {
    DWORD old, viewMask, visible, expected;
  };
  const Case cases[] = {
      {0x1000007F, 103, 0x47, 0x1000005F},  // slide editor, all its bars shown
      {0x1000007F, 103, 0x41, 0x10000059},  // slide editor, Tools and Text hidden
      {0x0000007F, 73, 0x49, 0x0000007F},   // outline without tool tips
      {0x10000018, 81, 0x51, 0x10000059},   // sorter: the Text and Outline bits stay
      {0x10000000, 0, 0x40, 0x10000040},    // no view: what is visible is added
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.old);
    EXPECT_EQ(bxCMainWnd::ToolbarState(c.old, c.viewMask, c.visible), c.expected);
  }
}

// The client rectangle is first fitted onto the screen, widened if it is very small, and the pane
// is then placed inside the result. The expected numbers are written out, so a change to a pane's
// size or margin has to be made here too.
TEST(MainWndState, DefaultPaneRectanglesFollowTheFrameOntoTheScreen) {
  const SIZE screen{1024, 768};
  struct Case {
    const char* what;
    RECT client;
    int index;  // QND_PANE_COUNT: the Sets window
    RECT expected;
  };
  // In the plain rows most panes sit 10 inside an edge, Preview and Assistant are centred (300 x
  // 200 around 500, 400), Links starts right in the corner, and Sets is 10 lower than Resources.
  // The narrow client {500, 100, 700, 200} grows to {300, -100, 900, 400} and moves down to {300,
  // 0, 900, 500}. The one at {800, 600, 1300, 1000} moves by 276 and 232 to {524, 368, 1024, 768},
  // hence the Timeline's 534 and 378.
  const Case cases[] = {
      {"resources", {100, 100, 900, 700}, QND_PANE_RESOURCES, {110, 110, 510, 310}},
      {"timeline", {100, 100, 900, 700}, QND_PANE_TIMELINE, {110, 110, 510, 690}},
      {"tunepad", {100, 100, 900, 700}, QND_PANE_TUNEPAD, {690, 110, 890, 310}},
      {"notes", {100, 100, 900, 700}, QND_PANE_NOTES, {590, 490, 890, 690}},
      {"preview", {100, 100, 900, 700}, QND_PANE_PREVIEW, {350, 300, 650, 500}},
      {"assistant", {100, 100, 900, 700}, QND_PANE_ASSISTANT, {350, 300, 650, 500}},
      {"links", {100, 100, 900, 700}, QND_PANE_LINKS, {100, 100, 300, 300}},
      {"sets", {100, 100, 900, 700}, QND_PANE_COUNT, {110, 120, 510, 690}},
      // 200 x 100: 200 more on each side, 200 more above and below, then
      // moved down off the negative top.
      {"narrow and low", {500, 100, 700, 200}, QND_PANE_RESOURCES, {310, 10, 710, 210}},
      {"narrow and low, sets", {500, 100, 700, 200}, QND_PANE_COUNT, {310, 20, 710, 490}},
      // Past the right and bottom edges: moved back by the overflow.
      {"partly off-screen", {800, 600, 1300, 1000}, QND_PANE_TIMELINE, {534, 378, 934, 758}},
      {"left of the screen", {-300, 50, 300, 450}, QND_PANE_TUNEPAD, {390, 60, 590, 260}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The Sets window is no indexed pane and has a function of its own; the table marks it with
    // QND_PANE_COUNT.
    const RECT r = c.index == QND_PANE_COUNT ? bxCMainWnd::DefaultSetsRect(c.client, screen)
                                             : bxCMainWnd::DefaultPaneRect(c.index, c.client, screen);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
  }
}

TEST_F(MainWndTest, TheProgramStartsInTheFrameWithItsBarsPanesAndTabbedView) {
  StartOnFixture();
  bxCMainWnd* frame = Frame();
  // The global accessor, the application and the frame must agree on the same objects, because
  // code elsewhere may reach the window, view or document by any of these ways.
  EXPECT_EQ(qndGetMainWnd(), frame);
  char name[64]{};
  GetClassNameA(frame->m_hWnd, name, sizeof name);
  EXPECT_STREQ(name, "bxQndMainWnd32");
  EXPECT_NE(dynamic_cast<bxCQndTabView*>(frame->GetActiveView()), nullptr);
  EXPECT_EQ(app->GetActiveView(), frame->GetActiveView());
  EXPECT_EQ(app->GetActiveQndDoc(), frame->GetActiveDocument());
  // The application reports progress through the status bar's own sink, so both must name the same
  // object.
  EXPECT_EQ(app->m_pProgressSink, frame->GetStatusBar().GetProgressSink());
  EXPECT_EQ(frame->GetStatusBar().GetDlgCtrlID(), 59393);
  struct Bar {
    int bit;
    UINT id;
    const char* caption;
    int buttons;
  };
  // Control ids are not unique: Slide and Standard share 100, Text and Outline share 104. A bar is
  // therefore looked up by its bit, and the caption tells the pairs apart.
  for (const Bar& b : {Bar{1, 100, "Slide", 18}, Bar{2, 101, "Tools", 16}, Bar{4, 104, "Text", 21},
                       Bar{8, 104, "Outline", 13}, Bar{16, 105, "Slide Sorter", 13}, Bar{32, 40295, "Component", 0},
                       Bar{64, 100, "Standard", 13}}) {
    SCOPED_TRACE(b.caption);
    auto* bar = dynamic_cast<CToolBar*>(frame->GetControlBar(b.bit));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(static_cast<UINT>(bar->GetDlgCtrlID()), b.id);
    CString caption;
    bar->GetWindowText(caption);
    EXPECT_STREQ(caption, b.caption);
    EXPECT_EQ(bar->GetCount(), b.buttons);
    // The bar's bitmap holds one picture for each of its images, no more:
    // the last button shows the last one.
    int images = 0;
    for (int i = 0; i < bar->GetCount(); ++i) {
      UINT id = 0, style = 0;
      int image = 0;
      bar->GetButtonInfo(i, id, style, image);
      // For a separator the image value is its width and no picture index, so it is left out; a
      // wide separator would otherwise count as a picture that does not exist.
      if (!(style & TBBS_SEPARATOR)) images = std::max(images, image + 1);
    }
    // Stays zero for a bar without buttons, such as Component, whose image well is not queried;
    // the two size checks below then compare 0 with 0.
    BITMAP well{};
    if (images > 0) {
      ASSERT_TRUE(GetObjectA(bar->GetImageWell(), sizeof well, &well));
    }
    EXPECT_EQ(well.bmWidth, images * bar->GetImageSize().cx);
    EXPECT_EQ(well.bmHeight, images > 0 ? 15 : 0);
  }
  // 3 is two bits at once and 128 lies beyond the last bar; neither names a single bar, so both
  // must give null.
  EXPECT_EQ(frame->GetControlBar(3), nullptr);
  EXPECT_EQ(frame->GetControlBar(128), nullptr);
  EXPECT_FALSE(frame->GetControlBar(QND_BAR_COMPONENT)->IsVisible()) << "no components are installed";
  EXPECT_TRUE(frame->GetControlBar(QND_BAR_TOOLS)->GetBarStyle() & CBRS_ALIGN_LEFT);
  EXPECT_TRUE(frame->GetControlBar(QND_BAR_STANDARD)->GetBarStyle() & CBRS_ALIGN_TOP);
  // Without the assistant its pane is missing; the others exist.
  for (int index = 0; index < QND_PANE_COUNT; ++index) {
    SCOPED_TRACE(index);
    // Checks both directions at once: the assistant's pane must be missing, and a missing pane
    // must be the assistant's.
    EXPECT_EQ(frame->GetFloatingWindow(index) == nullptr, index == QND_PANE_ASSISTANT);
  }
  ASSERT_NE(frame->GetSetsWindow(), nullptr);
  EXPECT_EQ(frame->GetFloatingWindow(7), nullptr);
  // The Help menu keeps every row of its resource; the Assistant's is
  // greyed when the menu opens, and its command does nothing.
  HMENU help = GetSubMenu(GetMenu(frame->m_hWnd), GetMenuItemCount(GetMenu(frame->m_hWnd)) - 1);
  // Help is taken as the last menu of the bar, by position; a menu added after it would be tested
  // in its place.
  ASSERT_NE(help, static_cast<HMENU>(0));
  EXPECT_EQ(GetMenuItemCount(help), 9);
  // No menu is really opened here. Sending the message by hand makes the frame update the rows'
  // states just as an opening menu would, and they can then be read back.
  frame->SendMessage(WM_INITMENUPOPUP, static_cast<WPARAM>(help), GetMenuItemCount(GetMenu(frame->m_hWnd)) - 1);
  EXPECT_EQ(GetMenuState(help, 40804, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(GetMenuState(help, 40800, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), 0u);
  // Sent straight to the frame, past the greyed row, because a command can also arrive by other
  // ways than the menu.
  frame->SendMessage(WM_COMMAND, 40804);
  EXPECT_EQ(frame->GetFloatingWindow(QND_PANE_ASSISTANT), nullptr);
}

// The File, View and Help menus: Media Catalogue opens by M, Toolbars... by
// B and Tip of the Day... by D, and no two rows of a menu share a letter
// (File's R stays with the three rows whose texts give it).
TEST_F(MainWndTest, TheFileViewAndHelpMenusRowsEachHaveTheirOwnLetter) {
  StartOnFixture();
  const HMENU bar = ::GetMenu(Frame()->GetSafeHwnd());
  const auto text = [](HMENU menu, UINT item, UINT flags) {
    char entry[64]{};
    ::GetMenuStringA(menu, item, entry, static_cast<int>(sizeof entry), flags);
    return std::string(entry);
  };
  // Finds a menu by its full text, ampersand included, and gives 0 when there is none, which the
  // assertion in the loop reports.
  const auto menuNamed = [&](const char* name) {
    for (int i = 0; i < ::GetMenuItemCount(bar); ++i)
      if (text(bar, static_cast<UINT>(i), MF_BYPOSITION) == name) return ::GetSubMenu(bar, i);
    return HMENU{0};
  };
  struct Case {
    const char* menu;
    UINT command;
    const char* entry;
    // Zero by default, which no row's letter equals, so a case that does not name a letter allows
    // no sharing.
    char shared = 0;  // a letter that rows may share
  };
  for (const Case& c : {Case{"&File", ID_MEDIA_CATALOGUE, "&Media Catalogue", 'r'},
                        Case{"&View", ID_VIEW_TOOLBARS, "Tool&bars..."},
                        Case{"&Help", ID_TIP_OF_THE_DAY, "Tip of the &Day..."}}) {
    SCOPED_TRACE(c.menu);
    const HMENU menu = menuNamed(c.menu);
    ASSERT_NE(menu, HMENU{0});
    EXPECT_EQ(text(menu, c.command, MF_BYCOMMAND), c.entry);
    std::vector<char> letters;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
      const std::string entry = text(menu, static_cast<UINT>(i), MF_BYPOSITION);
      const size_t amp = entry.find('&');
      // Passes over separators and rows without a marked letter, and an ampersand at the very end,
      // which has no letter after it.
      if (amp == std::string::npos || amp + 1 >= entry.size()) continue;
      // Lower case, since menu letters work without regard to case: &Media and a row marked &m
      // would collide. The cast to unsigned char is needed because tolower is not defined for
      // negative values.
      const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(entry[amp + 1])));
      if (letter != c.shared)
        EXPECT_EQ(std::ranges::count(letters, letter), 0) << entry << " repeats the letter " << letter;
      letters.push_back(letter);
    }
  }
}

// The panes open in the part of the frame its bars leave free, each at its
// own place there, once the frame is shown with its bars laid out.
TEST_F(MainWndTest, EveryPaneOpensInTheWorkAreaBelowTheBars) {
  StartOnFixture();
  bxCMainWnd* frame = Frame();
  // Measured from the running frame, not assumed, so the test holds for the bars' heights and
  // docking as they really are.
  const RECT area = frame->PaneWorkArea();
  RECT bar{};
  frame->GetControlBar(QND_BAR_TEXT)->GetWindowRect(&bar);
  EXPECT_GE(area.top, bar.bottom);
  frame->GetControlBar(QND_BAR_TOOLS)->GetWindowRect(&bar);
  EXPECT_GE(area.left, bar.right);
  // The default rectangles depend on the screen as well, since a client area that hangs over an
  // edge is moved back; the frame's real screen has to be given.
  const SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  std::vector<std::pair<CWnd*, RECT>> panes;
  // The assistant's pane is left out because it is not created here. The expected places come from
  // the function whose numbers are pinned above; this test shows that the windows are really put
  // there.
  for (const int index : {QND_PANE_RESOURCES, QND_PANE_TIMELINE, QND_PANE_TUNEPAD, QND_PANE_NOTES, QND_PANE_PREVIEW,
                          QND_PANE_LINKS})
    panes.emplace_back(frame->GetFloatingWindow(index), bxCMainWnd::DefaultPaneRect(index, area, screen));
  panes.emplace_back(frame->GetSetsWindow(), bxCMainWnd::DefaultSetsRect(area, screen));
  for (const auto& [pane, expected] : panes) {
    ASSERT_NE(pane, nullptr);
    char caption[64] = {};
    pane->GetWindowText(caption, sizeof caption);
    SCOPED_TRACE(caption);
    RECT at{};
    pane->GetWindowRect(&at);
    EXPECT_EQ(at.left, expected.left);
    EXPECT_EQ(at.top, expected.top);
    EXPECT_EQ(at.right, expected.right);
    EXPECT_EQ(at.bottom, expected.bottom);
    // Containment is a condition of its own: a very small work area is widened before the panes
    // are placed, and a pane could then lie outside it.
    EXPECT_GE(at.left, area.left);
    EXPECT_GE(at.top, area.top);
    EXPECT_LE(at.right, area.right);
    EXPECT_LE(at.bottom, area.bottom);
  }
}

TEST_F(MainWndTest, SavingTheToolbarStateTakesTheVisibleBarsOfTheActiveView) {
  StartOnFixture();
  ASSERT_NE(ActiveView(), nullptr);
  // 103 is 1 + 2 + 4 + 32 + 64: Slide, Tools, Text, Component and Standard. The Outline and Slide
  // Sorter bits are not the slide editor's.
  ASSERT_EQ(ActiveView()->GetControlBarMask(), 103);
  // The last argument turns delayed showing off, so the bar is already hidden when the state is
  // saved on the lines below.
  Frame()->ShowControlBar(Frame()->GetControlBar(QND_BAR_TEXT), FALSE, FALSE);
  app->SetPreference(4, 0x1000007F);
  Frame()->SaveToolbarState();
  DWORD visible = 0;
  // The mask is put together from the bars themselves, apart from the code under test. With Slide,
  // Tools and Standard showing it is 0x43, and the saved preference becomes 0x10000018 | 0x43 =
  // 0x1000005B.
  for (const int bit : {1, 2, 4, 8, 16, 32, 64})
    if (Frame()->GetControlBar(bit)->IsVisible()) visible |= static_cast<DWORD>(bit);
  EXPECT_EQ(visible & QND_BAR_TEXT, 0u);
  EXPECT_EQ(Toolbars(), bxCMainWnd::ToolbarState(0x1000007F, 103, visible));
  EXPECT_EQ(Toolbars() & QND_BAR_TEXT, 0u);
  EXPECT_EQ(Toolbars() & QND_BAR_OUTLINE, static_cast<DWORD>(QND_BAR_OUTLINE)) << "the slide editor has no Outline bar";
}

TEST_F(MainWndTest, ToolbarCommandsFlipThePreferenceBitAndTheBarOnlyWhenTheViewUsesIt) {
  StartOnFixture();
  ASSERT_EQ(ActiveView()->GetControlBarMask(), 103);
  for (UINT id = 40290; id <= 40296; ++id) {
    SCOPED_TRACE(id);
    // The seven commands follow the order of the bits: 40290 gives 1, 40292 gives 4 (Text), 40296
    // gives 64 (Standard).
    const int bit = 1 << (id - 40290);
    CControlBar* bar = Frame()->GetControlBar(bit);
    const BOOL shownBefore = bar->IsVisible();
    const DWORD before = Toolbars();
    Frame()->SendMessage(WM_COMMAND, id);
    // The exclusive or checks two things: this bar's bit changed, and no other bit did, the tool
    // tips' included.
    EXPECT_EQ(Toolbars(), before ^ static_cast<DWORD>(bit));
    // The Component bit is in the slide editor's mask, but with no components installed that bar
    // never shows, so it belongs with the bars that stay as they are.
    const bool used = (103 & bit) != 0 && bit != QND_BAR_COMPONENT;
    if (used)
      EXPECT_EQ(bar->IsVisible(), (before & static_cast<DWORD>(bit)) == 0);
    else
      EXPECT_EQ(bar->IsVisible(), shownBefore);
  }
}

TEST_F(MainWndTest, TheFirstStartOpensMaximisedUnlessStartedMinimised) {
  for (const int started : {SW_SHOWNORMAL, SW_SHOWMINIMIZED}) {
    SCOPED_TRACE(started);
    // The second round needs a fresh program and no stored placement; SetUp also overwrites what
    // the first round may have left in the settings.
    if (started == SW_SHOWMINIMIZED) {
      TearDown();
      SetUp();
    }
    WINDOWPLACEMENT none{};
    // A stored placement would decide how the window opens and make both rounds meaningless, so
    // its absence is checked first.
    ASSERT_FALSE(bxLoadWindowSettings("MainWindowPos", &none));
    // Has to be set before the start, which is when the window is first shown.
    app->m_nCmdShow = started;
    StartOnFixture();
    EXPECT_EQ(IsZoomed(Frame()->m_hWnd) != FALSE, started == SW_SHOWNORMAL);
    EXPECT_EQ(IsIconic(Frame()->m_hWnd) != FALSE, started == SW_SHOWMINIMIZED);
  }
}

TEST_F(MainWndTest, AMinimisedWindowIsStoredAsNormalAndComesBackRestored) {
  StartOnFixture();
  // A first start opens maximised. Restoring first makes the rectangle given next the window's
  // normal one, which is the one that is stored.
  Frame()->ShowWindow(SW_RESTORE);
  Frame()->MoveWindow(40, 30, 700, 500);
  Frame()->ShowWindow(SW_MINIMIZE);
  Pump();
  Close();
  WINDOWPLACEMENT stored{};
  // WINDOWPLACEMENT carries its own size, and the field must be filled in before the structure is
  // handed over.
  stored.length = sizeof stored;
  ASSERT_TRUE(bxLoadWindowSettings("MainWindowPos", &stored));
  // Were the minimised state stored, the next session would open as an icon. The normal rectangle
  // survives the minimising: left 40, and 40 + 700 = 740 on the right.
  EXPECT_EQ(stored.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
  EXPECT_EQ(stored.rcNormalPosition.left, 40);
  EXPECT_EQ(stored.rcNormalPosition.right, 740);

  Restart();
  StartOnFixture();
  // Neither an icon nor maximised: the stored placement takes the place of the first start's
  // maximising.
  EXPECT_FALSE(IsIconic(Frame()->m_hWnd));
  EXPECT_FALSE(IsZoomed(Frame()->m_hWnd));
  CRect at;
  Frame()->GetWindowRect(&at);
  EXPECT_EQ(at.left, 40);
  EXPECT_EQ(at.Width(), 700);
}

TEST_F(MainWndTest, TheBarsComeBackWhereTheyWereDocked) {
  StartOnFixture();
  // The Standard bar docks at the top or the bottom, the Tools bar anywhere.
  Frame()->DockControlBar(Frame()->GetControlBar(QND_BAR_STANDARD), AFX_IDW_DOCKBAR_BOTTOM);
  Frame()->DockControlBar(Frame()->GetControlBar(QND_BAR_TOOLS), AFX_IDW_DOCKBAR_RIGHT);
  CRect slideBefore;
  Frame()->GetControlBar(QND_BAR_SLIDE)->GetWindowRect(&slideBefore);
  // Kept in client coordinates, so the comparison after the restart does not depend on where the
  // window itself lies on the screen.
  Frame()->ScreenToClient(&slideBefore);
  // The Resources pane shown and rolled up.
  Frame()->SendMessage(WM_COMMAND, 40211);
  Frame()->GetFloatingWindow(QND_PANE_RESOURCES)->Rollup();
  // Rolling up is animated and goes on only while messages are handled. This waits for at most 50
  // x 20 ms, about a second; the assertion after it tells a finished roll from a wait that ran
  // out.
  for (int i = 0; i < 50 && Frame()->GetFloatingWindow(QND_PANE_RESOURCES)->IsAnimating(); ++i) {
    Sleep(20);
    Pump();
  }
  ASSERT_TRUE(Frame()->GetFloatingWindow(QND_PANE_RESOURCES)->IsRolled());
  Close();
  Restart();
  StartOnFixture();
  bxCQndPopupView* resources = Frame()->GetFloatingWindow(QND_PANE_RESOURCES);
  // Three separate states: wanted by the user, really on the screen, and rolled up. A pane can be
  // wanted and yet not visible, as in Outline mode.
  EXPECT_TRUE(resources->IsShown());
  EXPECT_TRUE(resources->IsWindowVisible());
  EXPECT_TRUE(resources->IsRolled());
  CControlBar* standard = Frame()->GetControlBar(QND_BAR_STANDARD);
  EXPECT_EQ(standard->GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
  EXPECT_FALSE(standard->m_bDockedAt) << "a row of its own";
  EXPECT_EQ(Frame()->GetControlBar(QND_BAR_TOOLS)->GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_RIGHT));
  CRect slide;
  Frame()->GetControlBar(QND_BAR_SLIDE)->GetWindowRect(&slide);
  Frame()->ScreenToClient(&slide);
  // Moving the Standard and Tools bars away shifts the bars that stay, so the Slide bar's corner
  // shows whether the whole arrangement was rebuilt and not only the two moved bars.
  EXPECT_EQ(slide.TopLeft(), slideBefore.TopLeft());
}

TEST(MainWndState, ABarRecordIsReadOnlyWhenWhole) {
  // Places 0, 3 and 6 get three different kinds of entry: docked at the top, side 0 with a
  // position of its own, and docked at the left. The others keep their defaults and must pass the
  // reader too.
  qndBarPlaces places;
  places[0] = {CBRS_ALIGN_TOP, TRUE, {254, 0}};
  places[6] = {CBRS_ALIGN_LEFT, FALSE, {0, 0}};
  places[3] = {0, FALSE, {300, 200}};
  const std::vector<BYTE> record = qndWriteBarPlaces(places);
  qndBarPlaces read;
  ASSERT_TRUE(qndReadBarPlaces(record.data(), record.size(), read));
  EXPECT_EQ(read[0].side, static_cast<DWORD>(CBRS_ALIGN_TOP));
  EXPECT_EQ(read[0].at.x, 254);
  EXPECT_EQ(read[6].side, static_cast<DWORD>(CBRS_ALIGN_LEFT));
  EXPECT_EQ(read[3].at.y, 200);
  struct Damage {
    const char* what;
    size_t at;
    BYTE value;
  };
  // The offsets follow the record's layout: a size field of 4 bytes, then 16 bytes for each place,
  // holding side, flag, x and y. So 4 + 16 is the side of place 1, and 12 + 3 is the top byte of
  // the first x: 0x40 there turns 254 into 1073742078.
  for (const Damage& d : {Damage{"size field", 0, 0x10}, Damage{"two sides", 4, 0x30}, Damage{"side 1", 4 + 16, 1},
                          Damage{"flag 2", 8, 2}, Damage{"place beyond the screen", 12 + 3, 0x40}}) {
    SCOPED_TRACE(d.what);
    std::vector<BYTE> bad = record;
    bad[d.at] = d.value;
    qndBarPlaces untouched;
    // A marker that must survive: a reader that filled places in before finding the damage would
    // have overwritten it, and a caller could end up with half a layout.
    untouched[1].at.x = 77;
    EXPECT_FALSE(qndReadBarPlaces(bad.data(), bad.size(), untouched));
    EXPECT_EQ(untouched[1].at.x, 77);
  }
  // One byte short is refused like damage, and so is a null pointer, even with a plausible size
  // beside it.
  EXPECT_FALSE(qndReadBarPlaces(record.data(), record.size() - 1, read));
  EXPECT_FALSE(qndReadBarPlaces(nullptr, record.size(), read));
}

TEST_F(MainWndTest, CommandsGoToTheFrameRouteThenToTheResourcesTimelineLinksAndSetsViews) {
  // Must come before StartOnFixture, which creates the frame from this class.
  app->m_pFrameClass = RUNTIME_CLASS(RoutingFrame);
  StartOnFixture();
  struct Case {
    const char* taker;
    std::vector<std::string> asked;
    BOOL handled;
  };
  // Each row's list ends with its taker, so a row proves both the order of the panes and that
  // nobody is asked after the command has been taken.
  const Case cases[] = {
      {"Resources", {"Resources"}, TRUE},
      {"Timeline", {"Resources", "Timeline"}, TRUE},
      {"Links", {"Resources", "Timeline", "Links"}, TRUE},
      {"Sets", {"Resources", "Timeline", "Links", "Sets"}, TRUE},
      {"", {"Resources", "Timeline", "Links", "Sets"}, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taker);
    g_asked.clear();
    g_taker = c.taker;
    // Called directly instead of sending WM_COMMAND, because the return value is what tells
    // whether anybody took the command.
    EXPECT_EQ(Frame()->OnCmdMsg(45901, CN_COMMAND, nullptr, nullptr), c.handled);
    EXPECT_EQ(g_asked, c.asked);
  }
  // A command of the frame itself never reaches the panes.
  g_asked.clear();
  EXPECT_TRUE(Frame()->OnCmdMsg(40290, CN_COMMAND, nullptr, nullptr));
  EXPECT_TRUE(g_asked.empty());
}

// The Edit menu's Undo entry names what it undoes or redoes and keeps the
// shortcut the menu gives it, however often the menu opens.
TEST_F(MainWndTest, TheUndoEntryNamesTheActionAndKeepsItsShortcut) {
  StartOnFixture(1);
  const HMENU bar = ::GetMenu(Frame()->GetSafeHwnd());
  ASSERT_NE(bar, 0u);
  HMENU edit = 0;
  int undo = -1;
  // The Edit menu is found by the Undo command, not by its place or text. The test of undo comes
  // before edit is set again, so edit still holds the right menu when the loop ends.
  for (int i = 0; undo < 0 && i < ::GetMenuItemCount(bar); ++i) {
    edit = ::GetSubMenu(bar, i);
    for (int j = 0; edit != 0 && j < ::GetMenuItemCount(edit); ++j)
      if (::GetMenuItemID(edit, j) == ID_EDIT_UNDO) undo = j;
  }
  ASSERT_GE(undo, 0);
  auto text = [&] {
    char entry[128] = "";
    ::GetMenuString(edit, static_cast<UINT>(undo), entry, static_cast<int>(sizeof entry), MF_BYPOSITION);
    return std::string(entry);
  };
  // Read before the menu is first opened, while the row still has its resource text; the shortcut
  // is the part from the tab on, tab included.
  const std::string resource = text();
  const size_t tab = resource.find('\t');
  ASSERT_NE(tab, std::string::npos) << resource;
  const std::string shortcut = resource.substr(tab);
  auto open = [&] {
    // Stands for opening the menu: the frame rewrites the row in answer to this message, and the
    // new text is read back.
    Frame()->SendMessage(WM_INITMENUPOPUP, static_cast<WPARAM>(edit), 1);
    return text();
  };
  qxObject* slide = nullptr;
  qxIterator slides{};
  slides.kind = qxWalkSlides;
  ASSERT_EQ(qxGetFirst(Doc()->GetPresentation(), &slides, &slide), qxOK);
  qxObject* item = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, qxItemType(qxKindRectangle), &item), qxOK);
  // The action recorded with code 2 is the one the menu calls Move. Without a recorded action the
  // row would have nothing to name.
  ASSERT_EQ(qxRecordUndo(Doc()->GetPresentation(), item, 2, nullptr), qxOK);
  EXPECT_EQ(open(), "Undo Move" + shortcut);
  // The second opening starts from a row already rewritten; text added to the old row instead of
  // replacing it would show up here, for instance as a doubled shortcut.
  EXPECT_EQ(open(), "Undo Move" + shortcut) << "opened again";
  // The same call undoes and redoes, so after one call the single recorded action is waiting to be
  // redone.
  Doc()->UndoRedo();
  EXPECT_EQ(open(), "Redo Move" + shortcut);
}

// The menu bar's popups that only the slide editor serves are greyed when
// a view that does not serve them asks; other popups are left alone.
TEST_F(MainWndTest, TheSlideEditorsSevenPopupsAreGreyedByPositionWhereNoViewServesThem) {
  StartOnFixture(1);
  const HMENU bar = ::GetMenu(Frame()->GetSafeHwnd());
  ASSERT_NE(bar, 0u);
  struct Entry {
    HMENU holder;
    UINT position;
    UINT first;
  };
  // A row that opens a popup has no command id of its own, so each is remembered by the menu that
  // holds it, its position there and the first command inside.
  std::vector<Entry> entries;
  for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
    const HMENU menu = ::GetSubMenu(bar, i);
    for (int j = 0; menu != 0 && j < ::GetMenuItemCount(menu); ++j)
      if (const HMENU popup = ::GetSubMenu(menu, j); popup != 0)
        entries.push_back({menu, static_cast<UINT>(j), ::GetMenuItemID(popup, 0)});
  }
  auto greyed = [&](const Entry& entry) {
    // The message goes to the menu that holds the popup, since that is the one whose rows are
    // updated as it opens. The state is then read by position, the only way to address such a row.
    Frame()->SendMessage(WM_INITMENUPOPUP, static_cast<WPARAM>(entry.holder), 0);
    return (::GetMenuState(entry.holder, entry.position, MF_BYPOSITION) & MF_GRAYED) != 0;
  };
  const std::vector<UINT> served = {40305, 42105, 42107, 40406, 40410, 40417, 40510};
  for (const UINT first : served) {
    SCOPED_TRACE(first);
    const auto entry = std::ranges::find(entries, first, &Entry::first);
    ASSERT_NE(entry, entries.end()) << "a popup of the menu bar starts with it";
    EXPECT_TRUE(greyed(*entry));
  }
  // The counterpart: the toolbars popup is found in the same way but belongs to no view, so an
  // update that greyed popups wholesale would fail here.
  const auto toolbar = std::ranges::find(entries, static_cast<UINT>(ID_VIEW_BAR_SLIDE), &Entry::first);
  ASSERT_NE(toolbar, entries.end());
  EXPECT_FALSE(greyed(*toolbar));
}

TEST_F(MainWndTest, PaneTogglesShowOnlyWhereTheViewAllowsAndUnrollARolledPane) {
  StartOnFixture();
  bxCQndPopupView* resources = Frame()->GetFloatingWindow(QND_PANE_RESOURCES);
  ASSERT_NE(resources, nullptr);
  EXPECT_FALSE(resources->IsShown());
  Frame()->SendMessage(WM_COMMAND, 40211);
  Pump();
  EXPECT_TRUE(resources->IsShown());
  EXPECT_TRUE(resources->IsWindowVisible());
  // Rolled up while shown, then hidden, then shown again: the pane must come back open and not as
  // a bare caption.
  resources->Rollup();
  Pump();
  Frame()->SendMessage(WM_COMMAND, 40211);
  EXPECT_FALSE(resources->IsShown());
  Frame()->SendMessage(WM_COMMAND, 40211);
  Pump();
  EXPECT_TRUE(resources->IsShown());
  EXPECT_FALSE(resources->IsRolled()) << "shown again, it unrolls";
  // Outline mode: the resources pane may not show; its toggle is disabled.
  auto* tabs = dynamic_cast<bxCQndTabView*>(Frame()->GetActiveView());
  // The pane is not toggled off here. Only the view changes, and the mode alone takes the pane
  // from the screen.
  ASSERT_TRUE(tabs->SwitchView(BX_MODE_OUTLINE, BX_LAYER_PRESENTATION));
  Pump();
  EXPECT_FALSE(resources->IsWindowVisible());
  CCmdUI state;
  state.m_nID = 40211;
  // Stands in for a menu row: the overrides catch what the update handler decides, without a menu
  // to read it from. The -1 differs from both check states, so a handler that never sets the check
  // is noticed.
  struct Probe : CCmdUI {
    BOOL enabled = TRUE;
    int checked = -1;
    void Enable(BOOL on) override { enabled = on; }
    void SetCheck(int check) override { checked = check; }
  } probe;
  probe.m_nID = 40211;
  // FALSE means a command without a handler is not disabled on its own, so the FALSE found below
  // must come from the frame's handler.
  probe.DoUpdate(Frame(), FALSE);
  EXPECT_FALSE(probe.enabled);
  EXPECT_EQ(probe.checked, 0);
  // The slide preview shows only in Outline mode.
  bxCQndPopupView* preview = Frame()->GetFloatingWindow(QND_PANE_PREVIEW);
  Frame()->SendMessage(WM_COMMAND, 42098);
  Pump();
  EXPECT_TRUE(preview->IsWindowVisible());
}

TEST_F(MainWndTest, APaneNoticeRepaintsTheBarsAndTheViewSwitchQueuesIt) {
  StartOnFixture();
  // The start may have queued notices of its own; without this the queue could be filled before
  // the call under test.
  app->m_notifier.ClearQueue();
  Frame()->NotifyViewModeChange(BX_MODE_SLIDE, BX_LAYER_PRESENTATION);
  EXPECT_FALSE(app->m_notifier.IsQueueEmpty()) << "code 19 is queued";
  // The queue is delivered by hand instead of waiting for the program to do it, and handling the
  // notice must not queue another.
  app->m_notifier.SendQueued();
  EXPECT_TRUE(app->m_notifier.IsQueueEmpty());
}

TEST_F(MainWndTest, ThePageSelectionNoticeSelectsTheSlideInTheSlideBar) {
  StartOnFixture(4);
  CComboBox& slides = Frame()->GetSlideBar().GetSlideList();
  // The Slide bar fills its list on this notice. Delivered at once, so the count can be checked on
  // the next line.
  app->m_notifier.Notify(nullptr, bxNotifyActiveView, 0, bxNotifyAtOnce);
  ASSERT_EQ(slides.GetCount(), 4);
  bxCQndView* view = ActiveView();
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  qxObject* third = nullptr;
  // Index 2 counts from 0, so this is the third slide, and the list must select entry 2.
  ASSERT_EQ(qxGetNth(Doc()->GetPresentation(), &walk, 2, &third), qxOK);
  ASSERT_EQ(qxSelect(view->GetPort(), Doc()->GetPresentation(), third, 0), qxOK);
  Pump();
  // The notice carries a pointer to the view's selection, so the slide has to be selected first;
  // the bar can only show what that selection holds.
  app->m_notifier.Notify(nullptr, bxNotifyPageSelection, reinterpret_cast<DWORD_PTR>(view->GetPageSelection()),
                         bxNotifyAtOnce);
  EXPECT_EQ(slides.GetCurSel(), 2);
  // Navigation: first, next, last, previous.
  Frame()->NavigateSlide(-2);
  Pump();
  EXPECT_EQ(view->GetCurrentPage(), [&] {
    qxObject* first = nullptr;
    qxGetNth(Doc()->GetPresentation(), &walk, 0, &first);
    return first;
  }());
  Frame()->NavigateSlide(-1);
  Frame()->NavigateSlide(1);
  Frame()->NavigateSlide(2);
  Frame()->NavigateSlide(-1);
  Pump();
  EXPECT_EQ(view->GetCurrentPage(), third);
}

TEST_F(MainWndTest, TheSlideNavigationCommandsReachTheSlides) {
  StartOnFixture(4);
  bxCQndView* view = ActiveView();
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  const auto slide = [&](LONG index) {
    qxObject* page = nullptr;
    qxGetNth(Doc()->GetPresentation(), &walk, index, &page);
    return page;
  };
  // Each command from where the one before left the view.
  const struct {
    // The steps build on one another from the view's current slide, so a row cannot be moved or
    // taken out alone. Previous on slide 0 and Next on slide 3 stay where they are; the numbers
    // need a presentation of exactly four slides.
    UINT command;
    LONG slide;
  } cases[] = {{BX_ID_LAST_SLIDE, 3},  {BX_ID_PREVIOUS_SLIDE, 2}, {BX_ID_FIRST_SLIDE, 0},
               {BX_ID_PREVIOUS_SLIDE, 0}, {BX_ID_NEXT_SLIDE, 1},  {BX_ID_LAST_SLIDE, 3}, {BX_ID_NEXT_SLIDE, 3}};
  for (const auto& c : cases) {
    Frame()->SendMessage(WM_COMMAND, c.command);
    Pump();
    EXPECT_EQ(view->GetCurrentPage(), slide(c.slide)) << "command " << c.command;
  }
}

TEST_F(MainWndTest, ClosingAToolbarComboReturnsTheKeyboardToTheView) {
  StartOnFixture();
  CComboBox& slides = Frame()->GetSlideBar().GetSlideList();
  slides.SetFocus();
  ASSERT_EQ(GetFocus(), slides.m_hWnd);
  // Built as a combo box sends it: control id in the low word, notification code in the high word,
  // and the control's window as the second parameter.
  Frame()->SendMessage(WM_COMMAND, MAKELONG(1010, CBN_CLOSEUP), static_cast<LPARAM>(slides.m_hWnd));
  Pump();
  auto* tabs = dynamic_cast<bxCQndTabView*>(Frame()->GetActiveView());
  EXPECT_EQ(GetFocus(), tabs->GetCurrentView()->m_hWnd);
  // Another notification leaves the focus where it is.
  slides.SetFocus();
  // A changed selection while the list is still in use must not take the keyboard away, or the
  // user could not go on moving through it with the arrow keys.
  Frame()->SendMessage(WM_COMMAND, MAKELONG(1010, CBN_SELCHANGE), static_cast<LPARAM>(slides.m_hWnd));
  Pump();
  EXPECT_EQ(GetFocus(), slides.m_hWnd);
}

TEST_F(MainWndTest, TheFramesFocusGoesToTheViewUnlessTheFrameTakesItQuietly) {
  StartOnFixture();
  auto* tabs = dynamic_cast<bxCQndTabView*>(Frame()->GetActiveView());
  Frame()->SetFocus();
  // The frame does not hand the focus on inside SetFocus but by a posted message, so the queue
  // must be emptied before the focus is checked.
  Pump();
  EXPECT_EQ(GetFocus(), tabs->GetCurrentView()->m_hWnd) << "4218 passed it to the current child";
  // The other way in: the frame keeps the focus even after the queue has been emptied.
  Frame()->SetFocusQuiet();
  Pump();
  EXPECT_EQ(GetFocus(), Frame()->m_hWnd);
}

using qndtest_shell::CommandsSentTo;

TEST_F(MainWndTest, ADoubleClickOnAToolSendsTheCommandItStandsFor) {
  StartOnFixture();
  bxCToolsBar& tools = Frame()->GetToolsBar();
  struct Case {
    UINT tool;
    std::vector<UINT> commands;
  };
  const Case cases[] = {
      {41000, {57642}},         // Select: Select All
      {41004, {28045}},         // Shape: the shape options
      {41006, {40601, 41000}},  // Chart: Create Chart, then back to Select
      {41002, {40500, 41000}},  // Text: the text attributes, nobody ran them
      {41003, {}},              // the others: nothing
  };
  for (const Case& c : cases) {
    // The double click handler takes a button's index on the bar, not its command; a tool missing
    // from the bar shows up here as a negative index.
    const int index = tools.CommandToIndex(c.tool);
    ASSERT_GE(index, 0) << c.tool;
    EXPECT_EQ(CommandsSentTo(Frame()->m_hWnd, [&] { tools.OnButtonDblClk(index); }), c.commands) << c.tool;
  }
}

// Button Style's answers, counted.
class ScriptedButtonStyle : public qndObjectPropertiesServices {
 public:
  // Counts its calls as well as answering, so a test can tell a dialog that was cancelled from one
  // that never opened.
  INT_PTR RunButtonStyleDialog(CWnd*) override {
    ++runs;
    return answer;
  }
  INT_PTR answer = IDCANCEL;
  int runs = 0;
};

TEST_F(MainWndTest, ADoubleClickOnTheButtonToolKeepsItOnlyWhenButtonStyleAnswersOk) {
  StartOnFixture();
  auto scripted = std::make_unique<ScriptedButtonStyle>();
  // The plain pointer is taken before ownership moves to the application. It stays good as long as
  // the application keeps these services, and lets the test change the answer between clicks.
  ScriptedButtonStyle* dialog = scripted.get();
  app->m_neighbours.objectProperties = std::move(scripted);
  bxCToolsBar& tools = Frame()->GetToolsBar();
  const int index = tools.CommandToIndex(41005);
  ASSERT_GE(index, 0);
  struct Case {
    INT_PTR answer;
    std::vector<UINT> commands;
  };
  // Cancel adds 41000, the return to the Select tool; OK leaves the button tool active. The third
  // row repeats Cancel after an OK, so an answer kept from the click before would be caught.
  const Case cases[] = {{IDCANCEL, {40575, 41000}}, {IDOK, {40575}}, {IDCANCEL, {40575, 41000}}};
  int runs = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    dialog->answer = c.answer;
    EXPECT_EQ(CommandsSentTo(Frame()->m_hWnd, [&] { tools.OnButtonDblClk(index); }), c.commands);
    EXPECT_EQ(dialog->runs, ++runs) << "the double click opened Button Style";
    // The dialog's answer also has to reach the application, where it can be read after the
    // command has finished.
    EXPECT_EQ(app->GetToolResult(), static_cast<LONG>(c.answer));
  }
}

TEST_F(MainWndTest, ThePrintMasterEditorSwapsThePathToolForItsOwn) {
  StartOnFixture();
  auto* tabs = dynamic_cast<bxCQndTabView*>(Frame()->GetActiveView());
  bxCToolsBar& tools = Frame()->GetToolsBar();
  // Both tools are on the bar all the time and only their hidden style changes, so the index
  // lookup works for either of them in both states.
  const auto hidden = [&](UINT id) { return (tools.GetButtonStyle(tools.CommandToIndex(id)) & TBBS_HIDDEN) != 0; };
  // The view is passed in without being activated, so only the buttons change. The second call,
  // with the master view, must undo the first one completely.
  Frame()->UpdateToolButtonsForView(tabs->GetViewAt(BX_VIEW_PRINT_MASTER));
  EXPECT_TRUE(hidden(41001));
  EXPECT_FALSE(hidden(41011));
  Frame()->UpdateToolButtonsForView(tabs->GetViewAt(BX_VIEW_MASTER));
  EXPECT_FALSE(hidden(41001));
  EXPECT_TRUE(hidden(41011));
}

TEST_F(MainWndTest, ARefusedSaveKeepsTheWindowAndStoresNothing) {
  StartOnFixture();
  // Makes the close ask whether to save; without a change there would be no question to refuse.
  Doc()->SetModifiedFlag(TRUE);
  auto previous = platform::user::SetMessageBoxHandler([](const platform::user::MessageBoxRequest&) { return IDCANCEL; });
  Frame()->SendMessage(WM_CLOSE);
  // Put back before the assertions: a failed one leaves the test at once, and the handler would
  // otherwise stay in place for the tests that follow.
  platform::user::SetMessageBoxHandler(previous);
  ASSERT_NE(Frame(), nullptr);
  EXPECT_TRUE(IsWindow(Frame()->m_hWnd));
  EXPECT_TRUE(Doc()->IsModified());
  WINDOWPLACEMENT stored{};
  // SetUp left only the one-byte record, so FALSE shows that the refused close wrote no placement.
  EXPECT_FALSE(bxLoadWindowSettings("MainWindowPos", &stored));
  EXPECT_FALSE(app->m_bClosing);
  // Takes back the change made above, so that ending the program does not raise the save question
  // again.
  Doc()->SetModifiedFlag(FALSE);
}

// File Close and File Exit are the window's close: the save question is
// asked once, a refused save keeps everything, and otherwise the window is
// stored and gone and the message loop may end (the program no longer runs
// on without a window).
class CloseCommandTest : public MainWndTest, public testing::WithParamInterface<UINT> {};

TEST_P(CloseCommandTest, ClosesTheProgramAsTheWindowsCloseDoes) {
  StartOnFixture();
  // The handle is kept because Frame() cannot be used once the window has been destroyed, while
  // IsWindow can still be asked about the handle.
  const HWND window = Frame()->m_hWnd;
  Doc()->SetModifiedFlag(TRUE);
  {
    // Answers and records boxes only within this block, so the Cancel and the No part each count
    // their own question from zero.
    qndtest::RecordedMessageBoxes boxes(IDCANCEL);
    Frame()->SendMessage(WM_COMMAND, GetParam());
    EXPECT_EQ(boxes.texts.size(), 1u);
  }
  ASSERT_TRUE(IsWindow(window));
  EXPECT_TRUE(Doc()->IsModified());
  EXPECT_FALSE(app->m_bClosing);
  WINDOWPLACEMENT stored{};
  EXPECT_FALSE(bxLoadWindowSettings("MainWindowPos", &stored));

  {
    qndtest::RecordedMessageBoxes boxes(IDNO);
    // The same command again, now with No: the change is dropped, not saved, and the close goes
    // through.
    Frame()->SendMessage(WM_COMMAND, GetParam());
    Pump();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].find("Save changes"), std::string::npos) << boxes.texts[0];
  }
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(app->m_bClosing);
  stored.length = sizeof stored;
  EXPECT_TRUE(bxLoadWindowSettings("MainWindowPos", &stored));
  // As in Close: the window was destroyed, so the application's pointer to it is cleared.
  app->m_pMainWnd = nullptr;
}

// Both commands run the same test as separate cases, and the lambda names them Close and Exit in
// the report in place of numbers.
INSTANTIATE_TEST_SUITE_P(FileMenu, CloseCommandTest, testing::Values(ID_FILE_CLOSE, ID_APP_EXIT),
                         [](const testing::TestParamInfo<UINT>& info) {
                           return std::string(info.param == ID_FILE_CLOSE ? "Close" : "Exit");
                         });

TEST_F(MainWndTest, TheToolbarsDialogEditsThePreferenceAndTheViewShowsItsBars) {
  auto scripted = std::make_unique<ScriptedDialogs>();
  ScriptedDialogs* dialogs = scripted.get();
  app->m_neighbours.textFormatting = std::move(scripted);
  StartOnFixture();
  ActiveView()->ShowControlBars();
  // Hides the bar without touching the preference, so the two disagree until the state is saved.
  Frame()->ShowControlBar(Frame()->GetControlBar(QND_BAR_TEXT), FALSE, FALSE);
  // Cancelled: the state of the bars was still saved first.
  Frame()->SendMessage(WM_COMMAND, 40215);
  // The dialog was given a mask without Text, so the command reads the bars first and only then
  // opens the dialog; the old preference would still have had that bit.
  EXPECT_EQ(dialogs->shownToolbars & QND_BAR_TEXT, 0u);
  // OK without the Tools bar: stored, and the slide editor shows its bars by it.
  dialogs->toolbarsAnswer = IDOK;
  // 0x1000007F without Tools is 0x1000007D. The Text bit is set again, so the bar hidden above has
  // to come back at the same moment as Tools goes.
  dialogs->newToolbars = 0x1000007F & ~static_cast<DWORD>(QND_BAR_TOOLS);
  Frame()->SendMessage(WM_COMMAND, 40215);
  EXPECT_EQ(Toolbars(), dialogs->newToolbars);
  EXPECT_FALSE(Frame()->GetControlBar(QND_BAR_TOOLS)->IsVisible());
  EXPECT_TRUE(Frame()->GetControlBar(QND_BAR_TEXT)->IsVisible());
}

// The Standard bar: its thirteen slots in order, its caption and the
// reviewed picture of its buttons.
TEST_F(MainWndTest, TheStandardBarHoldsTheFileSpellingClipboardAndUndoButtons) {
  StartOnFixture();
  bxCStandardToolBar& bar = Frame()->GetStandardBar();
  std::vector<UINT> ids;
  for (int i = 0; i < bar.GetCount(); ++i) ids.push_back(bar.GetItemID(i));
  // The zeros are the separators: the 4th, 7th and 11th slots. The other ten are buttons, and
  // their order is the order on the screen.
  EXPECT_EQ(ids, (std::vector<UINT>{57600, 57601, 57603, 0, 40011, 40702, 0, 57635, 57634, 57637, 0, 40101, 40102}));
  EXPECT_EQ(bar.GetDlgCtrlID(), 100);
  CString caption;
  bar.GetWindowText(caption);
  EXPECT_STREQ(caption, "Standard");
  // Pending messages and painting are finished first; the picture is taken from the window as it
  // is at that moment.
  Pump();
  ::UpdateWindow(bar.m_hWnd);
  const std::string shot = PathOf("standard_bar.png");
  ASSERT_TRUE(platform::display::SaveWindowPng(bar.m_hWnd, shot));
  EXPECT_EQ(qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/standard_bar.png"), "0");
}

// Tool tips go off and on for the seven bars and the two panes' toolbars,
// each keeping its other style bits.
TEST_F(MainWndTest, ToolTipsReachTheNineBars) {
  app->m_pFrameClass = RUNTIME_CLASS(PaneBarsFrame);
  StartOnFixture();
  std::vector<CControlBar*> bars;
  for (int bit = QND_BAR_SLIDE; bit <= QND_BAR_STANDARD; bit <<= 1) bars.push_back(Frame()->GetControlBar(bit));
  for (int pane : {QND_PANE_RESOURCES, QND_PANE_TIMELINE}) {
    auto* view = dynamic_cast<bxCFloatingView*>(Frame()->GetFloatingWindow(pane)->GetView());
    ASSERT_NE(view, nullptr);
    // Asking for the bar is also what creates it, so all the bars have windows by the time their
    // styles are read.
    bars.push_back(view->GetPaneToolBar());
  }
  std::vector<DWORD> before;
  for (CControlBar* bar : bars) {
    ASSERT_NE(bar->m_hWnd, 0u);
    // The tool tip bit is added to the noted style, so the expected values are right whether or
    // not tips were on at the start.
    before.push_back(bar->GetBarStyle() | CBRS_TOOLTIPS);
  }
  ASSERT_EQ(bars.size(), 9u);
  // Off comes first and then on, so each round makes a real change, and the last one leaves the
  // tips on. Comparing whole styles catches any other bit lost on the way.
  for (const BOOL on : {FALSE, TRUE}) {
    Frame()->SetBarToolTips(on);
    for (size_t i = 0; i < bars.size(); ++i)
      EXPECT_EQ(bars[i]->GetBarStyle(), on ? before[i] : before[i] & ~static_cast<DWORD>(CBRS_TOOLTIPS))
          << "bar " << i << (on ? " on" : " off");
  }
}

TEST_F(MainWndTest, TheOptionSheetWritesBackAndTheShowStartsAfterTheOptionsApply) {
  auto scripted = std::make_unique<ScriptedOptions>();
  ScriptedOptions* sheet = scripted.get();
  app->m_neighbours.options = std::move(scripted);
  StartOnFixture();
  auto playsContinuously = [&] {
    // Only option 3 is marked as asked for, and its value is read from the presentation itself,
    // not from the block the sheet worked on.
    qxOptionsAttrs now{};
    now.optionStates[3] = qxStateValid;
    EXPECT_EQ(qxGetPresentationOptions(Doc()->GetPresentation(), &now), qxOK);
    return now.options[3] != 0;
  };
  ASSERT_FALSE(playsContinuously());
  // "Play Presentation": the sheet ends with OK and asks for the show.
  sheet->sheetAnswer = IDOK;
  sheet->sheetResult.startShow = TRUE;
  Frame()->SendMessage(WM_COMMAND, 40705);
  EXPECT_EQ(sheet->sheetAll, 1) << "every option asked of the presentation";
  EXPECT_EQ(sheet->sheetDoc, Doc());
  EXPECT_EQ(sheet->sheetPage, qndOptionServices::kAllPages);
  MSG posted{};
  // The start of the show is posted, so it is still in the queue here. Pump must not be called in
  // between: it would dispatch the command and really start the show.
  ASSERT_TRUE(PeekMessageA(&posted, Frame()->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(LOWORD(posted.wParam), 40090);
  EXPECT_TRUE(playsContinuously()) << "the options are written before the show is started";
  sheet->sheetAnswer = IDCANCEL;
  // startShow is still TRUE in the scripted result, so this also shows that the request counts
  // only together with OK.
  Frame()->SendMessage(WM_COMMAND, 40705);
  EXPECT_FALSE(PeekMessageA(&posted, Frame()->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
}

TEST_F(MainWndTest, AnOptionsOkThatChangesNothingLeavesTheDocumentUnmodified) {
  auto scripted = std::make_unique<ScriptedOptions>();
  ScriptedOptions* sheet = scripted.get();
  app->m_neighbours.options = std::move(scripted);
  StartOnFixture();
  sheet->sheetAnswer = IDOK;
  // OK with nothing altered: the sheet reports optionsChanged as FALSE, and that must be enough to
  // leave the document alone.
  sheet->changes = false;
  Frame()->SendMessage(WM_COMMAND, 40705);
  EXPECT_FALSE(Doc()->IsModified()) << "nothing to save";
  sheet->changes = true;
  Frame()->SendMessage(WM_COMMAND, 40705);
  EXPECT_TRUE(Doc()->IsModified()) << "the option set is the document's change";
}

TEST_F(MainWndTest, AFloatingBarComesAndGoesWithTheNextIdlePass) {
  StartOnFixture();
  CControlBar* tools = Frame()->GetControlBar(QND_BAR_TOOLS);
  Frame()->FloatControlBar(tools, CPoint(300, 300));
  ASSERT_TRUE(tools->IsFloating());
  // The window around the floating bar; its visibility is what the user sees, while the bar may
  // already be marked as shown or hidden inside it.
  const HWND mini = ::GetParent(tools->m_hWnd);
  ASSERT_TRUE(IsWindowVisible(mini));
  Frame()->ShowControlBarsByMask(QND_BAR_TOOLS, FALSE);
  EXPECT_TRUE(IsWindowVisible(mini)) << "hidden at the next idle pass";
  app->OnIdle(0);
  EXPECT_FALSE(IsWindowVisible(mini));
  Frame()->ShowControlBarsByMask(QND_BAR_TOOLS, TRUE);
  EXPECT_FALSE(IsWindowVisible(mini));
  // The argument is the count of idle passes since the last message; the waiting change is carried
  // out only on pass 0.
  app->OnIdle(1);
  EXPECT_FALSE(IsWindowVisible(mini)) << "only the first idle pass shows it";
  app->OnIdle(0);
  EXPECT_TRUE(IsWindowVisible(mini));
  EXPECT_TRUE(IsWindowVisible(Frame()->m_hWnd));
}

TEST_F(MainWndTest, TheWebSiteCommandOpensTheStoredAddressAndNothingWithTheEmptyDefault) {
  StartOnFixture();
  // The desktop's opener records what it is asked to open.
  const std::string record = PathOf("opened.txt"), opener = PathOf("opener.sh");
  // The stream is a temporary and closes at the end of the statement, so the script is complete
  // before it is made executable and run.
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << record << "'\n";
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  setenv("QND_OPENER", opener.c_str(), 1);
  CString address;
  app->GetProfileText(bxCQndAppSettings::kMachineStore, "Directories", "QuendarURL", "", address);
  EXPECT_TRUE(address.IsEmpty());
  Frame()->SendMessage(WM_COMMAND, 40805);
  // The opener runs as a program of its own, so its absence can only be checked after giving it
  // time to write the record.
  Sleep(200);
  EXPECT_FALSE(std::filesystem::exists(record)) << "nothing opened without an address";
  app->WriteProfileText(bxCQndAppSettings::kMachineStore, "Directories", "QuendarURL", "http://example.test/quendar");
  Frame()->SendMessage(WM_COMMAND, 40805);
  // Waits at most 200 x 10 ms, two seconds, and goes on as soon as the file is there.
  for (int i = 0; i < 200 && !std::filesystem::exists(record); ++i) Sleep(10);
  // The shell creates the file before printf fills it, so the file can exist and still be empty;
  // the pause lets the text arrive.
  Sleep(50);
  EXPECT_EQ(qndtest_app::Bytes(record), "http://example.test/quendar");
  // The stored address and the environment variable would both outlast this test, so they are
  // taken back.
  app->WriteProfileText(bxCQndAppSettings::kMachineStore, "Directories", "QuendarURL", "");
  unsetenv("QND_OPENER");
}

TEST_F(MainWndTest, GridCommandsFlipThePresentationsProperties) {
  StartOnFixture();
  for (const UINT id : {42133u, 42134u}) {
    SCOPED_TRACE(id);
    qxPresentationProps before{};
    // Asks for all the properties at once, so each round can also check that the property the
    // command does not concern kept its value.
    before.all = 1;
    ASSERT_EQ(qxGetObjectProperties(Doc()->GetPresentation(), &before), qxOK);
    Frame()->SendMessage(WM_COMMAND, id);
    qxPresentationProps after{};
    after.all = 1;
    ASSERT_EQ(qxGetObjectProperties(Doc()->GetPresentation(), &after), qxOK);
    // The record is packed: its fields are read by value.
    const bool gridBefore = before.showGrid != 0, gridAfter = after.showGrid != 0;
    const bool snapBefore = before.snapToGrid != 0, snapAfter = after.snapToGrid != 0;
    // Reads as: the grid changed exactly when the command was the grid's. The next line says the
    // same of snapping, so a command that flipped both would fail.
    EXPECT_EQ(gridAfter != gridBefore, id == 42133);
    EXPECT_EQ(snapAfter != snapBefore, id == 42134);
    // The command's check mark shows the setting now in force.
    struct Probe : CCmdUI {
      int checked = -1;
      void SetCheck(int check) override { checked = check; }
    } probe;
    probe.m_nID = id;
    probe.DoUpdate(Frame(), FALSE);
    EXPECT_EQ(probe.checked, (id == 42133 ? gridAfter : snapAfter) ? 1 : 0);
  }
}

TEST_F(MainWndTest, TheGridCommandsFollowTheDocumentTheActiveViewIsGiven) {
  StartOnFixture();
  struct Probe : CCmdUI {
    int checked = -1;
    void SetCheck(int check) override { checked = check; }
  };
  const auto shownGrid = [this] {
    // A new probe for each question, so -1 comes back when no handler answers and an earlier
    // answer cannot be mistaken for the current one.
    Probe probe;
    probe.m_nID = 42133;
    probe.DoUpdate(Frame(), FALSE);
    return probe.checked;
  };
  const auto setGrid = [](bxCQndDoc& doc, BYTE on) {
    qxPresentationProps change{};
    // Marks the one property that is to be written; the zeros in the rest of the block are then
    // not taken as new values.
    change.showGridState = qxStateValid;
    change.showGrid = on;
    ASSERT_EQ(qxSetObjectProperties(doc.GetPresentation(), &change), qxOK);
  };
  setGrid(*Doc(), 0);
  ASSERT_EQ(shownGrid(), 0);
  bxCQndDoc* const first = Doc();
  CView* const view = Frame()->GetActiveView();
  ASSERT_NE(view, nullptr);
  bxCQndDoc other;
  ASSERT_TRUE(other.OnNewDocument());
  setGrid(other, 1);
  // Hands the frame's active view to the second document without switching anything else, so a
  // frame that had remembered the first document would still show 0.
  other.AddView(view);
  EXPECT_EQ(shownGrid(), 1) << "the other document's setting";
  // The view goes back before the second document, a local variable, is destroyed at the end of
  // the test; it must not be left attached to it.
  first->AddView(view);
  EXPECT_EQ(shownGrid(), 0);
  other.DeleteContents();
}

TEST_F(MainWndTest, HelpCommandsReachTheApplicationsHelp) {
  StartOnFixture();
  // The record is shared by the whole run, so requests from earlier tests are dropped before
  // counting to three.
  platform::user::ClearHelpRecord();
  Frame()->SendMessage(WM_COMMAND, 57666);
  Frame()->SendMessage(WM_COMMAND, 40800);
  Frame()->SendMessage(WM_COMMAND, 40801);
  const auto calls = platform::user::RecordedHelpRequests();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].command, static_cast<UINT>(HELP_FINDER));
  EXPECT_EQ(calls[1].command, static_cast<UINT>(HELP_CONTEXT));
  EXPECT_EQ(calls[1].data, 1000u);
  EXPECT_EQ(calls[2].data, 2000u);
}

// A picture file the engine reads: a 24-bit bitmap of 40 x 30 pixels.
void WriteBitmap(const std::string& path) {
  // A bitmap row has to be a multiple of 4 bytes long. 40 x 3 = 120 is one already, so no padding
  // is written; another width might need some.
  const int width = 40, height = 30, stride = width * 3;
  // 54 bytes of headers, 14 for the file and 40 for the picture, and 120 x 30 = 3600 of pixels
  // make 3654 bytes. Header fields not set below stay 0.
  std::vector<char> bytes(54 + stride * height, 0);
  // Writes the lowest byte first, as the format wants, whatever the byte order of the machine.
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, static_cast<uint32_t>(bytes.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, width);
  put32(22, height);
  // One colour plane, and 24 bits a pixel on the next line. Both fields are 16 bits wide; the
  // values fit the low byte and the high one is already 0.
  bytes[26] = 1;
  bytes[28] = 24;
  for (size_t i = 54; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(MainWndTest, ThreeDroppedFilesWhereTheSecondFailsGiveOneErrorNamingIt) {
  StartOnFixture();
  const std::string first = PathOf("first.bmp"), bad = PathOf("broken.bmp"), third = PathOf("third.bmp");
  WriteBitmap(first);
  // Starts with the two letters of a bitmap but has no usable header behind them, so it is the
  // loading that fails.
  std::ofstream(bad, std::ios::binary) << "BM this is no picture";
  WriteBitmap(third);
  const LONG before = ItemsOnFirstSlide();
  HGLOBAL drop = platform::MakeDropFiles({first, bad, third}, POINT{200, 200});
  ASSERT_NE(drop, 0u);
  Frame()->ImportDroppedFiles(static_cast<HDROP>(drop), nullptr);
  // The import leaves the drop handle to its caller, so the test releases it afterwards.
  DragFinish(static_cast<HDROP>(drop));
  const std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], bad + " could not be loaded as a valid resource.");
  // The first and the third file each add one item: a failure in the middle neither ends the
  // import nor takes back what came before.
  EXPECT_EQ(ItemsOnFirstSlide(), before + 2);
  EXPECT_FALSE(Frame()->GetStatusBar().IsRunning());
}

TEST_F(MainWndTest, ADroppedDamagedPresentationLeavesTheOpenOneAsItWas) {
  StartOnFixture();
  const std::string damaged = PathOf("damaged.qsd");
  WriteFixture(damaged, 3);
  // Cut to two thirds, so the beginning of the file is intact and the damage lies further in.
  std::filesystem::resize_file(damaged, std::filesystem::file_size(damaged) * 2 / 3);
  qxObject* before = Doc()->GetPresentation();
  HGLOBAL drop = platform::MakeDropFiles({damaged}, POINT{300, 300});
  Frame()->ImportDroppedFiles(static_cast<HDROP>(drop), nullptr);
  DragFinish(static_cast<HDROP>(drop));
  const std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], damaged + " is not a valid resource here.");
  // The same object and not merely an equal one: the open presentation was never replaced, and the
  // document has nothing new to save.
  EXPECT_EQ(Doc()->GetPresentation(), before);
  EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(MainWndTest, EscapeDuringTheImportAsksAndYesEndsIt) {
  StartOnFixture();
  // The first file fails; while its error box is up the user presses
  // Escape, so the question follows that file.
  std::vector<std::string> files{PathOf("broken.bmp")};
  std::ofstream(files[0], std::ios::binary) << "BM this is no picture";
  for (const char* name : {"b.bmp", "c.bmp"}) {
    files.push_back(PathOf(name));
    WriteBitmap(files.back());
  }
  const std::string question = "Are you sure you wish to abort this operation?";
  // With No the import goes on and the two good files arrive; with Yes it ends after the failed
  // one and nothing is added. No comes first, so the second round also shows that an earlier
  // answer is not remembered.
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    std::vector<std::string> asked;
    // Serves both kinds of box, told apart by the text. The error box presses Escape before it
    // returns, which places the key between the first file and the second.
    auto previous = platform::user::SetMessageBoxHandler([&](const platform::user::MessageBoxRequest& box) {
      asked.push_back(box.text);
      if (box.text == question) return answer;
      platform::display::InjectKey(VK_ESCAPE, true);
      platform::display::InjectKey(VK_ESCAPE, false);
      return IDOK;
    });
    // Escape pressed before the drop does not count.
    platform::display::InjectKey(VK_ESCAPE, true);
    platform::display::InjectKey(VK_ESCAPE, false);
    const LONG before = ItemsOnFirstSlide();
    HGLOBAL drop = platform::MakeDropFiles(files, POINT{100, 100});
    Frame()->ImportDroppedFiles(static_cast<HDROP>(drop), nullptr);
    DragFinish(static_cast<HDROP>(drop));
    // Put back before the assertions below, since the handler refers to variables of this round.
    platform::user::SetMessageBoxHandler(previous);
    Pump();
    // One error and one question: Escape is used up by being asked about, so the remaining files
    // do not raise the question again.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[0].find("broken.bmp"), std::string::npos) << asked[0];
    EXPECT_EQ(asked[1], question);
    EXPECT_EQ(ItemsOnFirstSlide(), before + (answer == IDYES ? 0 : 2));
  }
}

// Where the frame's children lie, in the frame's client coordinates.
std::string Layout(bxCMainWnd* frame) {
  auto* tabs = dynamic_cast<bxCQndTabView*>(frame->GetActiveView());
  // The order of the parts is the order of the lines in the expected texts, which are compared as
  // a whole; a part added here needs a line in both of them.
  std::vector<std::pair<std::string, CWnd*>> parts;
  for (const auto& [name, bit] : std::vector<std::pair<std::string, int>>{
           {"Slide", 1}, {"Tools", 2}, {"Text", 4}, {"Outline", 8}, {"Slide Sorter", 16}, {"Standard", 64}})
    parts.emplace_back(name, frame->GetControlBar(bit));
  parts.emplace_back("status bar", &frame->GetStatusBar());
  parts.emplace_back("tabbed view", tabs);
  parts.emplace_back("tab strip", tabs->GetTabBeam());
  parts.emplace_back("view switch", tabs->GetSwitchButtons());
  parts.emplace_back("navigation", tabs->GetNavigateButtons());
  parts.emplace_back("horizontal bar", tabs->GetScrollBar(59904u));
  parts.emplace_back("vertical bar", tabs->GetScrollBar(59920u));
  std::string out;
  for (const auto& [name, wnd] : parts) {
    out += name + ": ";
    // A part that does not exist, has no window yet or is not visible counts as hidden. The null
    // test has to come first, as the others use the pointer.
    if (wnd == nullptr || wnd->m_hWnd == 0 || !wnd->IsWindowVisible()) {
      out += "hidden\n";
      continue;
    }
    CRect r;
    wnd->GetWindowRect(&r);
    // Relative to the frame, so the numbers depend on the window's size and not on its place on
    // the screen.
    frame->ScreenToClient(&r);
    out += std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + "\n";
  }
  return out;
}

TEST_F(MainWndTest, TheFramesChildrenAtTwoWindowSizes) {
  StartOnFixture();
  // The slide editor's bars, as its activation shows them with the
  // preference's default (earlier cases of the run may have changed it).
  app->SetPreference(4, 0x1000007F);
  ActiveView()->ShowControlBars();
  struct Case {
    int width, height;
    const char* expected;
  };
  // The Slide bar is 448 long. In the first case it fits beside the Standard bar, from 254 to 702
  // within 1016. In the second 702 is more than the 632 available, so it drops to the next row and
  // begins at 632 - 448 = 184; with three rows of 22 above them, the Tools bar and the view start
  // at 66 and not at 44.
  const Case cases[] = {
      // The Standard bar with the Slide bar beside it, the Text bar below,
      // the Tools bar down the left, the tabbed view's strip, buttons and
      // bars along its bottom and right edges.
      {1024, 768,
       "Slide: 254,0,702,22\nTools: 0,44,23,701\nText: 0,22,654,44\nOutline: hidden\nSlide Sorter: hidden\n"
       "Standard: 0,0,254,22\nstatus bar: 0,701,1016,722\ntabbed view: 23,44,1016,701\n"
       "tab strip: 68,685,357,701\nview switch: 25,685,68,701\nnavigation: 1000,669,1016,701\n"
       "horizontal bar: 357,686,1000,700\nvertical bar: 1000,44,1016,669\n"},
      // Narrower than the two top bars: the Slide bar starts the row below,
      // as far along as its length lets it.
      {640, 480,
       "Slide: 184,22,632,44\nTools: 0,66,23,413\nText: 0,44,654,66\nOutline: hidden\nSlide Sorter: hidden\n"
       "Standard: 0,0,254,22\nstatus bar: 0,413,632,434\ntabbed view: 23,66,632,413\n"
       "tab strip: 68,397,357,413\nview switch: 25,397,68,413\nnavigation: 616,381,632,413\n"
       "horizontal bar: 357,398,616,412\nvertical bar: 616,66,632,381\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // The first start opens maximised, so the window is restored before it is given a size; on the
    // second round this changes nothing.
    Frame()->ShowWindow(SW_RESTORE);
    Frame()->MoveWindow(0, 0, c.width, c.height);
    Pump();
    EXPECT_EQ(Layout(Frame()), c.expected);
  }
}

// Runs the frame on a screen of 8 bits a pixel, where colours come from a shared system palette
// and the palette messages have work to do.
class PaletteTest : public MainWndTest {
 protected:
  void SetUp() override {
    MainWndTest::SetUp();
    // Set after the base SetUp but before the test starts the program, so the window is created on
    // the palette screen.
    ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(1024, 768, 8));
  }
  void TearDown() override {
    // The program ends first and the screen goes back to 32 bits afterwards; the format belongs to
    // the display and would otherwise stay for later tests.
    MainWndTest::TearDown();
    platform::display::SetHeadlessScreenFormat(1024, 768, 32);
  }
  // TRUE while some part of the frame waits to be painted. Asking does not validate anything, so
  // the answer stays the same until UpdateWindow.
  BOOL Invalidated() {
    RECT dirty{};
    return GetUpdateRect(Frame()->m_hWnd, &dirty, FALSE);
  }
};

TEST_F(PaletteTest, ThePaletteMessagesRealiseTheHalftonePaletteOnAPaletteScreen) {
  StartOnFixture();
  // Another program realises a palette of its own colours.
  struct {
    // The version number that LOGPALETTE requires. The structure repeats its layout with room for
    // 200 entries instead of the one it declares, which is why it can be cast below.
    WORD version = 0x300;
    WORD count = 200;
    PALETTEENTRY entries[200];
  } foreign;
  // The red value i + 3 is different in each entry, so 200 distinct colours compete for places in
  // the system palette.
  for (int i = 0; i < 200; ++i) foreign.entries[i] = {BYTE(i + 3), BYTE(255 - i), BYTE(i * 7 + 1), 0};
  HPALETTE other = CreatePalette(reinterpret_cast<LOGPALETTE*>(&foreign));
  HDC screen = GetDC(Frame()->m_hWnd);
  HPALETTE old = SelectPalette(screen, other, FALSE);
  // At least one system entry must have changed, or there would be no difference for the frame to
  // notice.
  ASSERT_GT(RealizePalette(screen), 0u);
  // The old palette goes back into the device context first; a palette must not be deleted while
  // it is selected.
  SelectPalette(screen, old, FALSE);
  ReleaseDC(Frame()->m_hWnd, screen);
  DeleteObject(other);
  // Paints what is outstanding, so that a region found invalid later can only come from the
  // message just sent. The same is done after each step below.
  Frame()->UpdateWindow();
  ASSERT_FALSE(Invalidated());
  // The parameter names the window that changed the palette; 0 is not the frame, so the frame may
  // not take the change for its own.
  Frame()->SendMessage(WM_PALETTECHANGED, 0);
  EXPECT_TRUE(Invalidated()) << "the system palette differs from the halftone palette";
  Frame()->UpdateWindow();
  // The answer is TRUE only when realising the palette changed system entries. The second time the
  // colours are in place already, so it is FALSE and nothing is repainted.
  EXPECT_TRUE(Frame()->SendMessage(WM_QUERYNEWPALETTE)) << "the halftone colours enter the system palette";
  EXPECT_TRUE(Invalidated());
  Frame()->UpdateWindow();
  EXPECT_FALSE(Frame()->SendMessage(WM_QUERYNEWPALETTE)) << "nothing changed the second time";
  EXPECT_FALSE(Invalidated());
  // While a show is kept both messages are ignored.
  qndRunningShow().presentation = Doc()->GetPresentation();
  Frame()->SendMessage(WM_PALETTECHANGED, 0);
  EXPECT_FALSE(Invalidated());
  // The record of the running show is shared by the whole program, so it is cleared before the
  // program is shut down.
  qndRunningShow().presentation = nullptr;
}

}  // namespace
