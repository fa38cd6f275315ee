// The document's slide, show and edit commands on a real presentation, the
// active view and the dialogs recorded: undo and redo with their menu texts
// and buttons, Hide During Slideshow, New Slide, Switch Master, the set names of pages, the
// show request and the loop that steps it, the preview output folders.
#include <platform/afx/cmd_ui.h>
#include <platform/clock.h>
#include <qnden50/editing.h>
#include <qnden50/links.h>
#include <qnden50/properties.h>
#include <qnden50/undo.h>

#include <algorithm>
#include <cstring>
#include <cstdio>

#include "app_fixture.h"
#include "doc_views.h"
#include "resources/quendar_ids.h"

namespace {

using qndtest_app::AppTest;
using qndtest_app::WriteFixture;

// The view the commands see and the dialogs they run, as a test sets them.
class FakeDocViews : public qndDocViews {
 public:
  qndCommandView active;
  std::vector<std::string> calls;
  // Cancel is the default, so a test has to set IDOK before a dialog command may change the
  // presentation.
  INT_PTR newSlideAnswer = IDCANCEL;
  qndNewSlideChoice newSlide;
  // Starts at -1, which is none of the page kinds used here (0 to 2), so a dialog that was not run
  // shows up.
  LONG askedPageKind = -1;

  // Answers with the current value of `active` on each call, so a test can change a field between
  // two commands and the next one sees the change.
  qndCommandView ActiveChild() override { return active; }
  void EndTextEditing(const qndCommandView&) override { calls.push_back("EndTextEditing"); }
  void RefreshSelectionTools(const qndCommandView&) override { calls.push_back("RefreshSelectionTools"); }
  void RefreshTunepad() override { calls.push_back("RefreshTunepad"); }
  void InvalidateSlideBar() override { calls.push_back("InvalidateSlideBar"); }
  void CloseHelp() override { calls.push_back("CloseHelp"); }
  INT_PTR RunCreateNewSlide(qxObject*, LONG pageKind, qxObject*, qndNewSlideChoice& choice) override {
    askedPageKind = pageKind;
    calls.push_back("RunCreateNewSlide");
    // The choice is filled in on OK alone. After a cancel the caller's own values stand as they
    // were.
    if (newSlideAnswer == IDOK) choice = newSlide;
    return newSlideAnswer;
  }
  INT_PTR propertiesAnswer = IDCANCEL;
  qxObject* propertiesPages = nullptr;
  INT_PTR RunSlideProperties(qxObject*, qxObject* pages) override {
    propertiesPages = pages;
    calls.push_back("RunSlideProperties");
    return propertiesAnswer;
  }
  // The answer is fixed at IDCANCEL: the tests look at the arguments that arrive here and at the
  // recorded call, not at what an accepted dialog would do.
  INT_PTR RunSlideTransition(qxObject*, qxObject* pages, qxObject* port) override {
    transitionPages = pages;
    transitionPort = port;
    calls.push_back("RunSlideTransition");
    return IDCANCEL;
  }
  INT_PTR RunSlideSetup(qxObject*, bxCNotifier* notifier) override {
    setupNotifier = notifier;
    calls.push_back("RunSlideSetup");
    return IDCANCEL;
  }
  qxObject* transitionPages = nullptr;
  qxObject* transitionPort = nullptr;
  bxCNotifier* setupNotifier = nullptr;
};

// What an update handler answered.
class RecordingCmdUI : public CCmdUI {
 public:
  // The id has to be in place before DoUpdate, which picks the update handler by it.
  explicit RecordingCmdUI(UINT id) { m_nID = id; }
  // BOOL is an int, so -1 can stand for "Enable was not called" and differs from both TRUE and
  // FALSE. `check` starts the same way.
  BOOL enabled = -1;
  int check = -1;
  std::string text;
  // The three overrides keep the value and leave out the base class, which would look for a real
  // menu or control to change.
  void Enable(BOOL on) override { enabled = on; }
  void SetCheck(int value) override { check = value; }
  void SetText(LPCSTR value) override { text = value; }
};

// Runs the document's commands against a real presentation while FakeDocViews stands in for the
// views and dialogs. A test sets `views->active`, sends a command or an update, then reads the
// engine's objects and the recorded calls. The calls pile up over a test and are not cleared
// between commands.
class SlideCommandsTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    auto owned = std::make_unique<FakeDocViews>();
    // The raw pointer is taken before ownership moves to qndSetDocViews. It is only borrowed and
    // must not be used after TearDown hands in nullptr.
    views = owned.get();
    qndSetDocViews(std::move(owned));
  }
  void TearDown() override {
    // A test that leaves early on a failed assertion can still have a show playing. It is stopped
    // and waited out here, before the clock and the document go, and the shared show state is
    // emptied for the next test.
    qndShowState& show = qndRunningShow();
    if (show.presentation != nullptr) {
      qxStop(show.presentation);
      while (qxIsPlaying(show.presentation) == qxOK) {
      }
      show.presentation = nullptr;
    }
    platform::SetClockSource(nullptr);
    // The lists made by ListOf belong to the fixture, so they are disposed of here while the
    // application is still up.
    for (qxObject* list : lists) qxDisposeObject(list);
    qndSetDocViews(nullptr);
    AppTest::TearDown();
  }
  // A document on a fixture of `slides` slides.
  bxCQndDoc* OpenSlides(int slides) {
    // EXPECT is used because ASSERT can't return from a function that has a result. Callers
    // therefore assert on the returned document themselves.
    EXPECT_TRUE(Start());
    const std::string path = PathOf("show.qsd");
    WriteFixture(path, slides);
    // The cast gives null both when the open fails and when the document is of another class, so
    // one check covers both.
    auto* doc = dynamic_cast<bxCQndDoc*>(app->OpenDocumentFile(path.c_str()));
    EXPECT_NE(doc, nullptr);
    // What the open queued (the deferred focus of the tabbed view) runs first.
    MSG msg;
    // The peek leaves the message in the queue for PumpMessage to fetch and dispatch. The loop
    // ends when the queue is empty or when PumpMessage answers FALSE for WM_QUIT.
    while (PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE) && app->PumpMessage()) {
    }
    return doc;
  }
  qxObject* Presentation() { return Doc()->GetPresentation(); }
  // Collects the pages in walk order into a vector of its own. The vector does not follow later
  // changes, so tests call this again after inserting a page and may delete pages while looping
  // over an earlier result.
  std::vector<qxObject*> Pages(LONG kind) {
    std::vector<qxObject*> pages;
    qxIterator walk{};
    walk.kind = kind;
    qxObject* page = nullptr;
    for (LONG s = qxGetFirst(Presentation(), &walk, &page); s == qxOK && page != nullptr; s = qxGetNext(&walk, &page))
      pages.push_back(page);
    return pages;
  }
  qxObject* ListOf(std::initializer_list<qxObject*> members) {
    qxObject* list = nullptr;
    EXPECT_EQ(qxCreateObject(qxTypeObjectList, &list, nullptr), qxOK);
    qxPlacement end{};
    // Kind 2 places each member at the end, so the list keeps the order of the arguments.
    end.kind = 2;
    for (qxObject* member : members) EXPECT_EQ(qxInsertObject(list, member, &end), qxOK);
    lists.push_back(list);
    return list;
  }
  // The result says that a handler took the command, not that it did anything: a cancelled dialog
  // or a missing selection still gives TRUE. Tests must check the effect separately.
  BOOL Command(UINT id) { return Doc()->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
  RecordingCmdUI Update(UINT id) {
    RecordingCmdUI ui(id);
    // FALSE keeps DoUpdate from disabling the item when no handler is found, so `enabled` stays at
    // -1 in that case instead of looking like a handler's answer.
    ui.DoUpdate(Doc(), FALSE);
    return ui;
  }
  static LONG Hidden(qxObject* page) {
    qxPageProps props{};
    // The record starts zeroed and one state field is set, which names the attribute the call is
    // about. The other small getters and setters below follow the same pattern.
    props.hiddenState = qxStateValid;
    EXPECT_EQ(qxGetObjectProperties(page, &props), qxOK);
    return props.hidden;
  }
  static void SetHidden(qxObject* page, LONG hidden) {
    qxPageProps props{};
    props.hiddenState = qxStateValid;
    props.hidden = hidden;
    // A failed ASSERT returns from this helper only. The calling test goes on, already marked as
    // failed.
    ASSERT_EQ(qxSetObjectProperties(page, &props), qxOK);
  }
  static std::string NameOf(qxObject* object) {
    qxNameAttrs name{};
    name.nameState = qxStateValid;
    EXPECT_EQ(qxGetObjectName(object, &name), qxOK);
    return static_cast<LPCSTR>(name.name);
  }
  LONG UndoKind() {
    // The starting -1 keeps a failed query from passing for kind 0 or 1, which both have a meaning
    // of their own in the menu text.
    LONG kind = -1, undone = -1;
    EXPECT_EQ(qxGetUndoState(Presentation(), &kind, &undone), qxOK);
    return kind;
  }
  static LONG LeftOf(qxObject* item) {
    qxGeometryAttrs geometry{};
    // `all` asks for the whole geometry in one go, whereas MoveTo marks just the first frame
    // value, so a move leaves the other sides alone.
    geometry.all = 1;
    EXPECT_EQ(qxGetObjectGeometry(item, &geometry), qxOK);
    // Only the number is returned and its unit is dropped. Comparing it with a value given to
    // MoveTo relies on the item being measured in inches, the unit MoveTo writes.
    return geometry.frame[0].value;
  }
  static void MoveTo(qxObject* item, LONG left) {
    qxGeometryAttrs geometry{};
    geometry.frameStates[0] = qxStateValid;
    geometry.frame[0] = qxMeasure{qxUnitInches, left};
    ASSERT_EQ(qxSetObjectGeometry(item, &geometry), qxOK);
  }
  qxObject* FirstItem(qxObject* page) {
    qxIterator walk{};
    walk.kind = qxWalkTopItems;
    qxObject* item = nullptr;
    EXPECT_EQ(qxGetFirst(page, &walk, &item), qxOK);
    return item;
  }

  FakeDocViews* views = nullptr;
  std::vector<qxObject*> lists;
};

TEST_F(SlideCommandsTest, TheUndoMenuTextNamesTheKindWithUndoOrRedo) {
  ASSERT_NE(OpenSlides(1), nullptr);
  struct Case {
    LONG kind;
    BOOL undone;
    const char* text;
  };
  // Kinds 0 and 1 have fixed texts. A named kind gets its verb from the flag, so 2 reads "Undo
  // Move" or, once undone, "Redo Move". The pair 63 and 64 checks the end of the names: 63 still
  // has one, 64 gets the bare verb.
  const Case cases[] = {
      {0, FALSE, "Nothing to Undo"},         {1, FALSE, "Can't Undo"},
      {2, FALSE, "Undo Move"},               {2, TRUE, "Redo Move"},
      {16, FALSE, "Undo Slide Transition"},  {63, TRUE, "Redo Format Override"},
      {64, FALSE, "Undo"},                   {97, TRUE, "Redo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_STREQ(Doc()->UndoMenuText(c.kind, c.undone), c.text);
  }
}

// Check Spelling's Slide and Presentation rows name the pages the view
// shows, each with its shortcut.
TEST_F(SlideCommandsTest, TheSpellingRowsNameThePagesTheViewShows) {
  ASSERT_NE(OpenSlides(1), nullptr);
  struct Case {
    int pageKind;
    const char* slide;
    const char* presentation;
  };
  // The tab separates the caption from the shortcut shown at the right edge of the menu, so it is
  // part of the expected text.
  const Case cases[] = {{0, "&Slide", "&Entire Presentation\tF7"},
                        {1, "&Handout Master", "&Handout Template\tF7"},
                        {2, "&Master", "&Template\tF7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pageKind);
    views->active.pageKind = c.pageKind;
    EXPECT_EQ(Update(ID_SPELL_SLIDE).text, c.slide);
    EXPECT_EQ(Update(ID_SPELL_PRESENTATION).text, c.presentation);
  }
  // The Selection row's text is left alone whatever the view shows, so the recorded text is still
  // empty. The page kind is still 2 here, from the last case.
  EXPECT_EQ(Update(ID_SPELL_SELECTION).text, "");
}

TEST_F(SlideCommandsTest, UndoAndRedoToggleTheActionAndTheButtonsFollowTheUndoneFlag) {
  ASSERT_NE(OpenSlides(2), nullptr);
  qxObject* item = FirstItem(Pages(qxWalkSlides)[1]);
  ASSERT_NE(item, nullptr);
  const LONG before = LeftOf(item);
  // The record has to come before the move, because it is the old position that undo must bring
  // back. Kind 2 is the one whose menu text says "Move".
  ASSERT_EQ(qxRecordUndo(Presentation(), item, 2, nullptr), qxOK);
  MoveTo(item, before + 65536);

  RecordingCmdUI menu = Update(ID_EDIT_UNDO);
  EXPECT_EQ(menu.enabled, TRUE);
  EXPECT_EQ(menu.text, "Undo Move");
  EXPECT_EQ(Update(ID_EDIT_UNDO_ACTION).enabled, TRUE);
  EXPECT_EQ(Update(ID_EDIT_REDO_ACTION).enabled, FALSE);

  // One menu command serves both directions: it undoes now, and its text then turns to "Redo
  // Move". The two action buttons split the directions, so exactly one of them is enabled at each
  // stage here.
  ASSERT_TRUE(Command(ID_EDIT_UNDO));
  EXPECT_EQ(LeftOf(item), before);
  EXPECT_EQ(Update(ID_EDIT_UNDO).text, "Redo Move");
  EXPECT_EQ(Update(ID_EDIT_UNDO_ACTION).enabled, FALSE);
  EXPECT_EQ(Update(ID_EDIT_REDO_ACTION).enabled, TRUE);

  // The redo button redoes.
  ASSERT_TRUE(Command(ID_EDIT_REDO_ACTION));
  EXPECT_EQ(LeftOf(item), before + 65536);
  EXPECT_EQ(Update(ID_EDIT_UNDO).text, "Undo Move");
}

TEST_F(SlideCommandsTest, AfterAClearedHistoryUndoDoesNothing) {
  ASSERT_NE(OpenSlides(1), nullptr);
  qxObject* item = FirstItem(Pages(qxWalkSlides)[0]);
  const LONG before = LeftOf(item);
  ASSERT_EQ(qxRecordUndo(Presentation(), item, 2, nullptr), qxOK);
  MoveTo(item, before + 65536);
  // Recording kind 1 with no object drops the move recorded just above. The item stays where it
  // was moved to, but there is no longer a way back.
  ASSERT_EQ(qxRecordUndo(Presentation(), nullptr, 1, nullptr), qxOK);

  RecordingCmdUI menu = Update(ID_EDIT_UNDO);
  EXPECT_EQ(menu.enabled, FALSE);
  EXPECT_EQ(menu.text, "Can't Undo");
  EXPECT_EQ(Update(ID_EDIT_UNDO_ACTION).enabled, FALSE);
  EXPECT_EQ(Update(ID_EDIT_REDO_ACTION).enabled, FALSE);
  // Called directly, past the disabled menu item, to show that UndoRedo itself does nothing for
  // kind 1. The position, the kind and the list of view calls all stay as they were.
  Doc()->UndoRedo();
  EXPECT_EQ(LeftOf(item), before + 65536);
  EXPECT_EQ(UndoKind(), 1);
  EXPECT_TRUE(views->calls.empty());
}

TEST_F(SlideCommandsTest, TheAnimationWizardRunsOnThePresentationAndMarksTheDocument) {
  ASSERT_NE(OpenSlides(1), nullptr);
  // Cleared first, so that the modified flag found at the end must come from the command.
  Doc()->SetModifiedFlag(FALSE);
  ASSERT_TRUE(Command(ID_ANIMATION_WIZARD));
  EXPECT_EQ(std::count(app->log.begin(), app->log.end(), "RunAnimationWizard"), 1);
  EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(SlideCommandsTest, HideDuringSlideshowHidesAMixedSelectionThenShowsIt) {
  ASSERT_NE(OpenSlides(3), nullptr);
  const std::vector<qxObject*> slides = Pages(qxWalkSlides);
  // Slide 1 is hidden and slide 0 is not, which makes the selection mixed. Slide 2 stays outside
  // the selection to show that the command leaves other slides alone.
  SetHidden(slides[1], 1);
  views->active.pageSelection = ListOf({slides[0], slides[1]});

  RecordingCmdUI mixed = Update(ID_SLIDE_HIDE_IN_SHOW);
  EXPECT_EQ(mixed.enabled, TRUE);
  // Check value 2 is the indeterminate state of a menu item or button, used here for a selection
  // that is partly hidden.
  EXPECT_EQ(mixed.check, 2);

  // A mixed selection is hidden as a whole, not flipped slide by slide: 0 and 1 become 1 and 1.
  // Only when all are hidden does the next command show them, giving 0 and 0.
  ASSERT_TRUE(Command(ID_SLIDE_HIDE_IN_SHOW));
  EXPECT_EQ(Hidden(slides[0]), 1);
  EXPECT_EQ(Hidden(slides[1]), 1);
  EXPECT_EQ(Hidden(slides[2]), 0);
  // Hiding and showing are recorded as different undo kinds, 18 here and 19 further down, so the
  // menu can name each.
  EXPECT_EQ(UndoKind(), 18);
  EXPECT_EQ(Update(ID_SLIDE_HIDE_IN_SHOW).check, 1);
  EXPECT_EQ(views->calls, std::vector<std::string>{"InvalidateSlideBar"});

  ASSERT_TRUE(Command(ID_SLIDE_HIDE_IN_SHOW));
  EXPECT_EQ(Hidden(slides[0]), 0);
  EXPECT_EQ(Hidden(slides[1]), 0);
  EXPECT_EQ(UndoKind(), 19);
  EXPECT_EQ(Update(ID_SLIDE_HIDE_IN_SHOW).check, 0);

  // The undo brings back what the show did before.
  Doc()->UndoRedo();
  EXPECT_EQ(Hidden(slides[0]), 1);
  EXPECT_EQ(Hidden(slides[1]), 1);

  views->active.pageSelection = nullptr;
  EXPECT_EQ(Update(ID_SLIDE_HIDE_IN_SHOW).enabled, FALSE);
}

// The Switch Master dialog as a scripted answer: the master it was shown
// and the one it answers.
class ScriptedSwitchMaster : public qndTextFormattingServices {
 public:
  // `master` works both ways: it brings in the master to preselect, or null, and takes back the
  // answer. The incoming value is stored before it is overwritten.
  INT_PTR RunSwitchMasterDialog(CWnd*, qxObject*, qxObject** master) override {
    shown.push_back(*master);
    *master = answer;
    return IDOK;
  }
  std::vector<qxObject*> shown;
  // Null by default, which stands for OK pressed with nothing chosen.
  qxObject* answer = nullptr;
};

qxObject* MasterOf(qxObject* slide) {
  qxObject* master = nullptr;
  // A slide without a master is not an error: the call still has to succeed and leaves null, which
  // the tests below compare against.
  EXPECT_EQ(qxGetLinkedObject(slide, qxTypeMaster, &master), qxOK);
  return master;
}

// Slides of differing masters are shown none; OK with nothing chosen keeps
// each slide's own, "Blank  Slide" (kLinkClear) removes them, a master
// links them all.
TEST_F(SlideCommandsTest, SwitchMasterLinksTheSelectedSlidesToTheChosenMaster) {
  ASSERT_NE(OpenSlides(3), nullptr);
  const std::vector<qxObject*> slides = Pages(qxWalkSlides);
  qxPlacement last{};
  last.kind = qxPlaceLast;
  qxObject* masters[2] = {};
  for (qxObject*& master : masters) ASSERT_EQ(qxAddNewObject(Presentation(), &last, qxTypeMaster, &master), qxOK);
  // Two different masters on the selected slides give the dialog no common one to show. The third
  // slide gets none and is not selected.
  ASSERT_EQ(qxSetLinkedObject(slides[0], masters[0], nullptr), qxOK);
  ASSERT_EQ(qxSetLinkedObject(slides[1], masters[1], nullptr), qxOK);
  auto owned = std::make_unique<ScriptedSwitchMaster>();
  // The application takes ownership of the dialog on the next line, so this pointer is kept to
  // script answers and read what was shown.
  ScriptedSwitchMaster* dialog = owned.get();
  app->m_neighbours.textFormatting = std::move(owned);
  views->active.pageSelection = ListOf({slides[0], slides[1]});
  views->active.currentPage = slides[0];
  ASSERT_FALSE(Doc()->GetViews().empty());
  views->active.view = Doc()->GetViews().front();

  EXPECT_EQ(Update(ID_SWITCH_MASTER).enabled, TRUE);
  ASSERT_TRUE(Command(ID_SWITCH_MASTER));
  EXPECT_EQ(dialog->shown.back(), nullptr);
  EXPECT_EQ(MasterOf(slides[0]), masters[0]);
  EXPECT_EQ(MasterOf(slides[1]), masters[1]);
  // With nothing chosen no link changes, so there is no refresh either. The single
  // "RefreshTunepad" expected later must then come from the second command.
  EXPECT_TRUE(views->calls.empty());

  dialog->answer = masters[1];
  ASSERT_TRUE(Command(ID_SWITCH_MASTER));
  EXPECT_EQ(MasterOf(slides[0]), masters[1]);
  EXPECT_EQ(MasterOf(slides[1]), masters[1]);
  EXPECT_EQ(MasterOf(slides[2]), nullptr);
  EXPECT_EQ(views->calls, std::vector<std::string>{"RefreshTunepad"});

  // Removing the link needs a value of its own, because null already means that each slide keeps
  // its master.
  dialog->answer = kLinkClear;
  ASSERT_TRUE(Command(ID_SWITCH_MASTER));
  EXPECT_EQ(dialog->shown.back(), masters[1]) << "the master they share";
  EXPECT_EQ(MasterOf(slides[0]), nullptr);
  EXPECT_EQ(MasterOf(slides[1]), nullptr);
}

TEST_F(SlideCommandsTest, SwitchMasterNeedsSlidesACurrentPageAndAMaster) {
  ASSERT_NE(OpenSlides(2), nullptr);
  const std::vector<qxObject*> slides = Pages(qxWalkSlides);
  // Clears the masters so that the first check is sure to run without one. Looping over the vector
  // from Pages keeps the deletions from disturbing a walk.
  for (qxObject* master : Pages(qxWalkMasters)) ASSERT_EQ(qxDeleteObject(Presentation(), master), qxOK);
  ASSERT_FALSE(Doc()->GetViews().empty());
  views->active.view = Doc()->GetViews().front();
  views->active.currentPage = slides[0];
  EXPECT_EQ(Update(ID_SWITCH_MASTER).enabled, FALSE) << "no master";
  qxPlacement last{};
  last.kind = qxPlaceLast;
  qxObject* master = nullptr;
  ASSERT_EQ(qxAddNewObject(Presentation(), &last, qxTypeMaster, &master), qxOK);
  // Enabled with no page selection set: a current page in a slide view and one master are enough.
  EXPECT_EQ(Update(ID_SWITCH_MASTER).enabled, TRUE);
  views->active.pageKind = 2;
  EXPECT_EQ(Update(ID_SWITCH_MASTER).enabled, FALSE) << "masters shown";
  // The page kind is put back before the page is taken away, so the last check fails on the
  // missing page alone.
  views->active.pageKind = 0;
  views->active.currentPage = nullptr;
  EXPECT_EQ(Update(ID_SWITCH_MASTER).enabled, FALSE) << "no current page";
}

TEST_F(SlideCommandsTest, NewSlideGoesBehindTheCurrentPageOrAtTheEndWithoutOne) {
  ASSERT_NE(OpenSlides(3), nullptr);
  std::vector<qxObject*> slides = Pages(qxWalkSlides);
  views->newSlideAnswer = IDOK;
  views->newSlide.name = "Agenda";
  // Gives the history a real entry first. The kind 1 seen after the insertion is then the
  // command's doing and not the state of a newly opened document.
  ASSERT_EQ(qxRecordUndo(Presentation(), FirstItem(slides[0]), 2, nullptr), qxOK);

  // No current page: placement 2, the end of the show.
  ASSERT_TRUE(Command(ID_SLIDE_NEW));
  EXPECT_EQ(views->askedPageKind, 0);
  std::vector<qxObject*> after = Pages(qxWalkSlides);
  ASSERT_EQ(after.size(), 4u);
  EXPECT_EQ(NameOf(after[3]), "Agenda");
  // An inserted slide is recorded; the engine keeps no undo of it.
  EXPECT_EQ(UndoKind(), 1);

  // Behind the current page.
  views->active.view = app->GetActiveView();
  // With the first slide current, the new one must land at index 1 and push the others back, which
  // tells this case from the append above.
  views->active.currentPage = slides[0];
  views->newSlide.name = "Second";
  ASSERT_TRUE(Command(ID_SLIDE_NEW));
  after = Pages(qxWalkSlides);
  ASSERT_EQ(after.size(), 5u);
  EXPECT_EQ(NameOf(after[1]), "Second");

  // A cancelled dialog makes nothing.
  views->newSlideAnswer = IDCANCEL;
  ASSERT_TRUE(Command(ID_SLIDE_NEW));
  EXPECT_EQ(Pages(qxWalkSlides).size(), 5u);
}

TEST_F(SlideCommandsTest, NewSlideOnAMasterTakesItsTimingAndLinksTheSelection) {
  ASSERT_NE(OpenSlides(2), nullptr);
  qxObject* master = nullptr;
  ASSERT_EQ(qxAddNewObject(Presentation(), nullptr, qxTypeMaster, &master), qxOK);
  qxTimingAttrs timing{};
  timing.durationState = qxStateValid;
  // A duration picked to be recognised: finding 4200 on the new slide shows that it was taken from
  // the master.
  timing.duration = 4200;
  ASSERT_EQ(qxSetObjectTiming(master, &timing), qxOK);
  const std::vector<qxObject*> slides = Pages(qxWalkSlides);
  qxObject* button = FirstItem(slides[0]);
  // The link option acts on the selected items, so the button has to be selected before the
  // command runs.
  views->active.itemSelection = ListOf({button});
  views->active.currentPage = slides[0];
  views->newSlideAnswer = IDOK;
  views->newSlide.name = "Linked";
  views->newSlide.master = master;
  views->newSlide.link = TRUE;
  ASSERT_TRUE(Command(ID_SLIDE_NEW));

  // The new slide stands behind slide 0, the current page, hence index 1.
  qxObject* made = Pages(qxWalkSlides)[1];
  EXPECT_EQ(NameOf(made), "Linked");
  qxObject* linked = nullptr;
  EXPECT_EQ(qxGetLinkedObject(made, qxTypeMaster, &linked), qxOK);
  EXPECT_EQ(linked, master);
  qxTimingAttrs madeTiming{};
  madeTiming.durationState = qxStateValid;
  ASSERT_EQ(qxGetObjectTiming(made, &madeTiming), qxOK);
  EXPECT_EQ(madeTiming.duration, 4200);
  qxActionProps action{};
  action.all = 1;
  ASSERT_EQ(qxGetInteraction(button, &action), qxOK);
  const LONG flow = action.flow;
  const LONG_PTR target = action.valueA;
  // Linking gives the button flow 6 and stores the new slide's pointer in `valueA`, so the button
  // leads to the slide just made.
  EXPECT_EQ(flow, 6);
  EXPECT_EQ(target, reinterpret_cast<LONG_PTR>(made));
}

TEST_F(SlideCommandsTest, NewMasterCopiesTheChosenOneNextToTheCurrentMaster) {
  ASSERT_NE(OpenSlides(1), nullptr);
  qxObject* first = nullptr;
  qxObject* second = nullptr;
  ASSERT_EQ(qxAddNewObject(Presentation(), nullptr, qxTypeMaster, &first), qxOK);
  ASSERT_EQ(qxAddNewObject(Presentation(), nullptr, qxTypeMaster, &second), qxOK);
  views->active.view = app->GetActiveView();
  views->active.pageKind = 2;
  views->active.walkKind = qxWalkMasters;
  views->active.currentPage = first;
  views->newSlideAnswer = IDOK;
  // The master to copy differs from the current one on purpose. The copy is taken from `second`
  // but stands behind `first`, which gives the order first, copy, second.
  views->newSlide.master = second;
  ASSERT_TRUE(Command(ID_SLIDE_NEW));
  EXPECT_EQ(views->askedPageKind, 2);
  // The copy stands right after the current master.
  const std::vector<qxObject*> masters = Pages(qxWalkMasters);
  ASSERT_EQ(masters.size(), 3u);
  EXPECT_EQ(masters[0], first);
  // Shows that the middle master is a new object and that `second` was not simply moved.
  EXPECT_NE(masters[1], second);
  EXPECT_EQ(masters[2], second);
}

// Records the notifications it is sent.
class NotifiedWindow : public CWnd {
 public:
  std::vector<std::pair<WPARAM, CWnd*>> told;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_BXNOTIFY) {
      // The notification is read while the message is being handled and only its sender is kept,
      // so nothing here depends on how long the notification lives.
      told.emplace_back(wParam, reinterpret_cast<bxCNotification*>(lParam)->m_pSender);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(SlideCommandsTest, TransitionRunsOnThePageSelectionAndSlideSetupOnThePresentation) {
  ASSERT_NE(OpenSlides(2), nullptr);
  // Without a page selection the transition dialog does not run.
  ASSERT_TRUE(Command(ID_SLIDE_TRANSITION));
  EXPECT_TRUE(views->calls.empty());
  const std::vector<qxObject*> slides = Pages(qxWalkSlides);
  views->active.pageSelection = ListOf({slides[1]});
  ASSERT_TRUE(Command(ID_SLIDE_TRANSITION));
  // The dialog gets the very list the view holds, not a copy, so the pointers must be equal.
  EXPECT_EQ(views->transitionPages, views->active.pageSelection);
  EXPECT_EQ(views->transitionPort, views->active.port);
  ASSERT_TRUE(Command(ID_SLIDE_SETUP));
  EXPECT_EQ(views->setupNotifier, &app->m_notifier);
  // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
  // further macro arguments.
  EXPECT_EQ(views->calls, (std::vector<std::string>{"RunSlideTransition", "RunSlideSetup"}));

  // Off while only internet components are selected.
  qxObject* component = nullptr;
  ASSERT_EQ(qxAddNewObject(slides[1], nullptr, qxItemType(qxKindInternetComponent), &component), qxOK);
  qxObject* rectangle = nullptr;
  ASSERT_EQ(qxAddNewObject(slides[1], nullptr, qxItemType(qxKindRectangle), &rectangle), qxOK);
  // One item that is not an internet component is enough to keep the command on: the component
  // alone gives FALSE, the component with a rectangle gives TRUE. No selection at all also leaves
  // it on, since the page selection set above still holds.
  const struct {
    std::vector<qxObject*> items;
    BOOL enabled;
  } cases[] = {{{}, TRUE}, {{component}, FALSE}, {{component, rectangle}, TRUE}, {{rectangle}, TRUE}};
  for (const auto& c : cases) {
    // An initializer list can't be built from a vector, so an empty list is made here and filled
    // by the loop below. The list is still disposed of in TearDown.
    views->active.itemSelection = c.items.empty() ? nullptr : ListOf(std::initializer_list<qxObject*>{});
    for (qxObject* item : c.items) {
      const qxPlacement last{qxPlaceLast, nullptr, 0, 0, nullptr};
      ASSERT_EQ(qxInsertObject(views->active.itemSelection, item, &last), qxOK);
    }
    EXPECT_EQ(Update(ID_SLIDE_TRANSITION).enabled, c.enabled) << c.items.size();
  }
}

TEST_F(SlideCommandsTest, SlidePropertiesRunOnThePageSelectionAndTellTheViewsAtOnce) {
  ASSERT_NE(OpenSlides(2), nullptr);
  NotifiedWindow listener;
  // A real child window is needed because the notification arrives as a window message.
  ASSERT_TRUE(listener.CreateEx(0, "Static", "listener", WS_CHILD, RECT{0, 0, 1, 1}, app->m_pMainWnd, 77));
  app->m_notifier.Register(&listener, bxNotifyActiveView);
  // Without a page selection nothing runs.
  ASSERT_TRUE(Command(ID_SLIDE_PROPERTIES));
  EXPECT_TRUE(views->calls.empty());

  const std::vector<qxObject*> slides = Pages(qxWalkSlides);
  views->active.view = app->GetActiveView();
  views->active.pageSelection = ListOf({slides[0], slides[1]});
  ASSERT_TRUE(Command(ID_SLIDE_PROPERTIES));
  EXPECT_EQ(views->propertiesPages, views->active.pageSelection);
  EXPECT_TRUE(listener.told.empty());  // cancelled: nobody is told
  views->propertiesAnswer = IDOK;
  ASSERT_TRUE(Command(ID_SLIDE_PROPERTIES));
  // Checked straight after the command with no messages pumped in between, so a notification that
  // was merely queued would not count.
  ASSERT_EQ(listener.told.size(), 1u);
  EXPECT_EQ(listener.told[0].first, static_cast<WPARAM>(bxNotifyActiveView));
  EXPECT_EQ(listener.told[0].second, views->active.view);
  // The listener is a local object, so the notifier has to forget it before the window is
  // destroyed and the object goes out of scope.
  app->m_notifier.Unregister(&listener, bxNotifyActiveView);
  listener.DestroyWindow();
}

TEST_F(SlideCommandsTest, SetNamesAreAddedRenamedAndRemovedWithTheirItems) {
  ASSERT_NE(OpenSlides(1), nullptr);
  qxObject* slide = Pages(qxWalkSlides)[0];
  // The table is the slide's own storage: entries of 31 bytes, with entry n at `table + n * 31`.
  // The same pointer therefore shows each later change, with entry 1 at 31 and entry 2 at 62.
  LPSTR table = qxGetSetNames(slide);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(bxCQndDoc::AddSetName(nullptr, "Any"), -1);

  // A null name takes "Set n" of the first free entry.
  EXPECT_EQ(bxCQndDoc::AddSetName(slide, nullptr), 1);
  EXPECT_STREQ(table + 31, "Set 1");
  EXPECT_EQ(bxCQndDoc::AddSetName(slide, "Answers"), 2);
  // Names are compared without regard to case. A duplicate gives -2, which differs from the -1 for
  // a missing slide or a full table.
  EXPECT_EQ(bxCQndDoc::AddSetName(slide, "ANSWERS"), -2);
  EXPECT_GE(app->m_notifier.FindQueued(bxNotifySetNames), 0);

  // Renaming onto an existing name changes nothing.
  EXPECT_EQ(bxCQndDoc::RenameSetName(slide, "Answers", "set 1"), -1);
  EXPECT_STREQ(table + 62, "Answers");
  EXPECT_EQ(bxCQndDoc::RenameSetName(slide, "Missing", "Other"), 0);
  EXPECT_EQ(bxCQndDoc::RenameSetName(slide, "answers", "Replies"), 1);
  EXPECT_STREQ(table + 62, "Replies");

  // Removing a set deletes its items, and only those.
  qxObject* kept = FirstItem(slide);
  qxObject* member1 = nullptr;
  qxObject* member2 = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, static_cast<DWORD>(qxClassItem) | qxKindRectangle, &member1), qxOK);
  ASSERT_EQ(qxAddNewObject(slide, nullptr, static_cast<DWORD>(qxClassItem) | qxKindRectangle, &member2), qxOK);
  for (qxObject* member : {member1, member2}) {
    qxStyleAttrs style{};
    style.layerState = qxStateValid;
    // An item belongs to a set through its layer, which holds the entry's index. Layer 2 puts both
    // rectangles into the set now called "Replies".
    style.layer = 2;
    ASSERT_EQ(qxSetObjectStyle(member, &style), qxOK);
  }
  EXPECT_FALSE(bxCQndDoc::RemoveSetName(slide, "Nothing"));
  // The default set holds the items of no set: removing it would delete them.
  EXPECT_FALSE(bxCQndDoc::RemoveSetName(slide, "[default]"));
  EXPECT_STREQ(table, "[Default]");
  EXPECT_TRUE(bxCQndDoc::RemoveSetName(slide, "REPLIES"));
  EXPECT_STREQ(table + 62, "");
  LONG count = 0;
  qxIterator walk{};
  walk.kind = qxWalkAllItems;
  ASSERT_EQ(qxCountObjects(slide, &walk, &count), qxOK);
  // Of the three items on the slide, the two on layer 2 are gone and the one the fixture brought
  // remains.
  EXPECT_EQ(count, 1);
  EXPECT_EQ(FirstItem(slide), kept);
}

TEST_F(SlideCommandsTest, ANewSetNeedsAFreeEntryAmongTheFirstSixtyThree) {
  ASSERT_NE(OpenSlides(1), nullptr);
  qxObject* slide = Pages(qxWalkSlides)[0];
  LPSTR table = qxGetSetNames(slide);
  ASSERT_NE(table, nullptr);
  // Fills entries 1 to 62 directly in the table. With the default entry 0 that makes 63 in use and
  // leaves entry 63, the 64th, free.
  for (int i = 1; i <= 62; ++i) std::snprintf(table + i * 31, 31, "Used %d", i);
  ASSERT_STREQ(table + 63 * 31, "");
  // The free entry 63 is not handed out, either for a made-up name or for a given one, and it is
  // still empty afterwards.
  EXPECT_EQ(bxCQndDoc::AddSetName(slide, nullptr), -1);
  EXPECT_EQ(bxCQndDoc::AddSetName(slide, "Late"), -1);
  EXPECT_STREQ(table + 63 * 31, "");
}

TEST_F(SlideCommandsTest, ThePlayRequestNamesTheWindowStartAndNarration) {
  ASSERT_NE(OpenSlides(2), nullptr);
  qxObject* slide = Pages(qxWalkSlides)[1];
  // A value other than 0, so that `hostValue` shows whether the preference was read: 3 with
  // narration, 0 without.
  app->SetPreference(11, 3);
  struct Case {
    qxObject* start;
    BOOL single;
    BOOL narration;
    LONG singleSlide;
  };
  // The first case asks for a single slide but names no start page, so `singleSlide` has to come
  // out as 0. With a start page the same request gives 1.
  const Case cases[] = {{nullptr, TRUE, FALSE, 0}, {slide, TRUE, FALSE, 1}, {slide, FALSE, TRUE, 0}};
  for (const Case& c : cases) {
    qxPlayRecord play;
    // Filled with a non-zero pattern first, so that the zeros checked below must have been written
    // by FillPlayRequest.
    std::memset(&play, 0x5A, sizeof play);
    bxCQndDoc::FillPlayRequest(play, c.start, c.single, c.narration, static_cast<HWND>(77));
    EXPECT_EQ(play.mode, 1);
    EXPECT_EQ(play.owner, app->m_pMainWnd->m_hWnd);
    EXPECT_EQ(play.adopted, static_cast<HWND>(77));
    EXPECT_EQ(play.startPage, c.start);
    EXPECT_EQ(play.singleSlide, c.singleSlide);
    EXPECT_EQ(play.rehearse, c.narration ? 1 : 0);
    EXPECT_EQ(play.hostValue, c.narration ? 3 : 0);
    EXPECT_EQ(play.loopOverride, 0);
    EXPECT_EQ(play.rect.right, 0);
    for (BYTE b : play.extension) EXPECT_EQ(b, 0);
  }
}

TEST_F(SlideCommandsTest, PlayStartsTheShowAndTheLoopStepsItUntilNothingPlays) {
  auto clock = std::make_shared<platform::VirtualClock>(100000);
  // The virtual clock goes in before the document opens and the show starts, so that all of the
  // show's timing runs on it.
  platform::SetClockSource(clock);
  ASSERT_NE(OpenSlides(3), nullptr);
  for (qxObject* slide : Pages(qxWalkSlides)) {
    qxTimingAttrs timing{};
    timing.durationState = qxStateValid;
    timing.duration = 500;
    ASSERT_EQ(qxSetObjectTiming(slide, &timing), qxOK);
  }
  ASSERT_TRUE(Command(ID_PLAY_PRESENTATION));
  EXPECT_EQ(qndRunningShow().presentation, Presentation());
  EXPECT_EQ(views->calls, std::vector<std::string>{"CloseHelp"});
  int steps = 0;
  // The limit turns a show that doesn't end into a failed check instead of a hang.
  while (app->IsShowRunning() && steps < 100000) {
    app->StepShow();
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE) && app->PumpMessage()) {
    }
    // Time moves only here, by 20 a step. Without it the slides would not run out and the show
    // would not come to its end.
    clock->advance(20);
    ++steps;

  }
  EXPECT_EQ(qndRunningShow().presentation, nullptr);
  // The show's own counter must agree with the loop, and it is still readable after the
  // presentation has been cleared.
  EXPECT_EQ(qndRunningShow().steps, steps);
  // Three slides of 500 make 1500 on the clock, or 75 steps of 20, so the lower bound of 30 leaves
  // plenty of room.
  EXPECT_GT(steps, 30);
  EXPECT_LT(steps, 100000);
  EXPECT_NE(qxIsPlaying(Presentation()), qxOK);
  platform::SetClockSource(nullptr);
}

TEST_F(SlideCommandsTest, PlayingTheCurrentSlideNeedsAShownSlide) {
  ASSERT_NE(OpenSlides(2), nullptr);
  const std::vector<qxObject*> slides = Pages(qxWalkSlides);
  EXPECT_EQ(Update(ID_PLAY_CURRENT_SLIDE).enabled, FALSE);
  views->active.currentPage = slides[1];
  EXPECT_EQ(Update(ID_PLAY_CURRENT_SLIDE).enabled, TRUE);
  EXPECT_EQ(Update(ID_PREVIEW_CURRENT_SLIDE).enabled, TRUE);
  // Hiding the slide switches off both playing and previewing it, although it is still the current
  // page.
  SetHidden(slides[1], 1);
  EXPECT_EQ(Update(ID_PLAY_FROM_CURRENT).enabled, FALSE);
  EXPECT_EQ(Update(ID_PREVIEW_CURRENT_SLIDE).enabled, FALSE);
  // Without a browser list the preview asks and writes nothing.
  views->active.currentPage = slides[0];
  ASSERT_TRUE(Command(ID_PREVIEW_CURRENT_SLIDE));
  EXPECT_EQ(qndRunningShow().presentation, nullptr);
}

TEST_F(SlideCommandsTest, PreviewOutputGoesIntoFreshFoldersAndKeepsTheTwoNewest) {
  const auto exists = [](const CString& path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; };
  char temp[MAX_PATH] = {};
  ASSERT_NE(GetTempPathA(MAX_PATH, temp), 0u);
  std::vector<CString> folders;
  for (int i = 0; i < 4; ++i) {
    CString path;
    ASSERT_TRUE(bxCQndDoc::NewPreviewOutput(&path));
    // The mask picks out the directory bit, as the folder may carry other attributes too.
    EXPECT_EQ((GetFileAttributesA(path) & FILE_ATTRIBUTE_DIRECTORY), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    // Compares as many leading characters as the temporary path has, without regard to case, to
    // show that the folder lies below it.
    EXPECT_EQ(path.Left(lstrlenA(temp)).CompareNoCase(temp), 0) << static_cast<LPCSTR>(path);
    EXPECT_EQ(path.Find("dynh"), -1);
    // CREATE_NEW fails if the file is already there, so it also proves the folder is fresh. The
    // file leaves the folder with contents, which the later removal has to cope with.
    const HANDLE file = CreateFileA(path + "\\index.html", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, 0);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    for (const CString& earlier : folders) EXPECT_NE(earlier.CompareNoCase(path), 0);
    folders.push_back(path);
  }
  // Each new folder empties the ones made before the two newest.
  EXPECT_FALSE(exists(folders[0]));
  // The fourth call removed folder 0, kept 1 and 2 as the two newest at that time, and then made
  // 3, so three remain.
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(exists(folders[i] + "\\index.html")) << i;
  // Without a buffer every slot goes.
  EXPECT_TRUE(bxCQndDoc::NewPreviewOutput(nullptr));
  for (const CString& folder : folders) EXPECT_FALSE(exists(folder));
}

}  // namespace
