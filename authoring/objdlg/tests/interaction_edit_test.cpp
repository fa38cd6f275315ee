// The interaction editor's state against records as the engine reads them:
// loading, enabling, marking on the user's touch and writing back.
#include "objdlg/interaction_edit.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace bxInteractionIds;

// The record's fields lie two-aligned: read them by value.
template <class T>
T Copy(T value) {
  return value;
}

qxObject* Handle(LONG_PTR n) { return reinterpret_cast<qxObject*>(n); }
qxObject* const kPicture = Handle(0x100);
qxObject* const kMovie = Handle(0x200);
qxObject* const kActor = Handle(0x300);
qxObject* const kOle = Handle(0x400);
qxObject* const kChart = Handle(0x500);
qxObject* const kText = Handle(0x600);
qxObject* const kSlide = Handle(0x700);

// Answers the editor's questions from tables and remembers what it showed.
class FakeEnvironment : public bxInteractionEnvironment {
 public:
  DWORD TypeCodeOf(qxObject* object) override {
    static const std::map<qxObject*, DWORD> types = {{kPicture, 0x0109}, {kMovie, 0x010E}, {kActor, 0x010F},
                                                     {kOle, 0x013D},     {kChart, 0x0122}, {kText, 0x0108}};
    auto found = types.find(object);
    return found != types.end() ? found->second : 0;
  }
  BOOL AskApplyWithoutTrigger() override {
    ++asked;
    return answerYes;
  }
  void ShowMovieOnly() override { ++movieMessages; }
  UINT ScanCodeOf(UINT virtualKey) override { return virtualKey + 1000; }

  BOOL answerYes = TRUE;
  int asked = 0;
  int movieMessages = 0;
};

// A record as a read of one object gives it: every field given.
qxActionProps ReadRecord() {
  qxActionProps r{};
  for (WORD* state = &r.noneState; state <= &r.valueCState; ++state) *state = 1;
  r.trigger = 1;
  r.volume = 16384;
  return r;
}

struct Editing {
  qxActionProps record;
  FakeEnvironment environment;
  bxInteractionEdit edit{&record, &environment};
  explicit Editing(const qxActionProps& read) : record(read) { edit.Load(); }
};

TEST(InteractionEdit, ANewInteractionOpensOnALeftClickWithNothingElse) {
  qxActionProps read{};
  read.noneState = 1;
  read.none = 1;
  Editing e(read);
  EXPECT_EQ(e.edit.m_nMouseCheck, 1);
  EXPECT_EQ(e.edit.m_nMouseTrigger, kLeftClick);
  EXPECT_EQ(e.edit.m_nShowObject, 0);
  EXPECT_EQ(e.edit.m_nVisualResponse, 0);
  EXPECT_EQ(e.edit.m_nSoundRadio, 0);
  EXPECT_EQ(e.edit.m_nActionRadio, 0);
  EXPECT_EQ(e.edit.m_nFlowRadio, 0);
  EXPECT_EQ(Copy(e.record.none), 0);
  EXPECT_EQ(e.record.triggerState, 1);
  EXPECT_EQ(e.record.triggerLookState, 1);
  EXPECT_EQ(e.record.rolloverLookState, 1);

  ASSERT_TRUE(e.edit.Apply());
  EXPECT_EQ(Copy(e.record.trigger), 1);
  EXPECT_EQ(e.environment.asked, 0);
}

TEST(InteractionEdit, TheActionLoadsIntoItsRadioAndChoice) {
  struct Case {
    const char* what;
    LONG action, command, movie;
    WORD actionState, commandState, movieState, textState;
    int radio;
    UINT choice;
  } cases[] = {
      {"stop a timeline", 6, 1, 0, 1, 1, 1, 1, 1, kStopTimeline},
      {"start an exit", 4, 4, 0, 1, 1, 1, 1, 1, kStartExit},
      {"rewind a movie", 2, 3, 5, 1, 1, 1, 1, 1, kFirstMovieOperation + 4},
      {"movie control without an operation", 2, 3, 0, 1, 1, 1, 1, 0, 0},
      {"mixed object actions", 6, 0, 0, 1, 2, 1, 1, -1, 0},
      {"mixed movie operations", 2, 3, 0, 1, 1, 2, 1, -1, 0},
      {"a program", 8, 0, 0, 1, 1, 1, 1, 3, 0},
      {"programs that differ", 8, 0, 0, 1, 1, 1, 2, -1, 0},
      {"a web site", 9, 0, 0, 1, 1, 1, 1, 4, 0},
      {"a presentation", 10, 0, 0, 1, 1, 1, 1, 2, 0},
      {"mixed actions", 0, 0, 0, 2, 1, 1, 1, -1, 0},
  };
  for (const Case& c : cases) {
    qxActionProps read = ReadRecord();
    read.action = c.action;
    read.command = c.command;
    read.movieCommand = c.movie;
    read.actionState = c.actionState;
    read.commandState = c.commandState;
    read.movieCommandState = c.movieState;
    read.text1State = read.webAddressState = read.text5State = c.textState;
    Editing e(read);
    EXPECT_EQ(e.edit.m_nActionRadio, c.radio) << c.what;
    EXPECT_EQ(e.edit.m_nObjectAction, c.choice) << c.what;
  }
}

TEST(InteractionEdit, EachFlowKindLoadsToItsRadioAndWritesBackTheSameKind) {
  struct Case {
    LONG kind;
    int radio;
    UINT relative, other;
  } cases[] = {
      {1, 2, kNextSlide, 0},  {2, 2, kPreviousSlide, 0},    {3, 2, kFirstSlide, 0},
      {4, 2, kLastSlide, 0},  {27, 2, kNextPlayed, 0},      {8, 2, kLastPlayed, 0},
      {6, 1, 0, 0},           {9, 3, 0, 0},                 {5, 4, 0, kFlowNone},
      {7, 4, 0, kRestartCurrentSlide}, {25, 4, 0, kPlayRange}, {26, 4, 0, kPauseCurrentSlide},
      {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    qxActionProps read = ReadRecord();
    read.flow = c.kind;
    read.valueA = reinterpret_cast<LONG_PTR>(kSlide);
    Editing e(read);
    EXPECT_EQ(e.edit.m_nFlowRadio, c.radio) << c.kind;
    EXPECT_EQ(e.edit.m_nRelative, c.relative) << c.kind;
    EXPECT_EQ(e.edit.m_nOther, c.other) << c.kind;
    ASSERT_TRUE(e.edit.Apply()) << c.kind;
    EXPECT_EQ(Copy(e.record.flow), c.kind);
  }

  qxActionProps mixed = ReadRecord();
  mixed.flowState = 2;
  mixed.flow = 0;
  Editing e(mixed);
  EXPECT_EQ(e.edit.m_nFlowRadio, -1);
  ASSERT_TRUE(e.edit.Apply());
  EXPECT_EQ(e.record.flowState, 2);
}

TEST(InteractionEdit, TriggersWriteTheirBitsAndTheKeyItsScanCode) {
  struct Case {
    const char* what;
    int mouse, key;
    UINT trigger;
    LONG before, after;
  } cases[] = {
      {"left click", 1, 0, kLeftClick, 0x10, 1},
      {"left double click", 1, 0, kLeftClick + 1, 0, 2},
      {"right click keeps the key", 1, 1, kLeftClick + 2, 0x10, 0x14},
      {"right double click", 1, 0, kRightDoubleClick, 1, 8},
      {"key alone", 0, 1, 0, 1, 0x10},
      {"mouse choice missing is a left click", 1, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    qxActionProps read = ReadRecord();
    read.trigger = c.before;
    Editing e(read);
    e.edit.m_nMouseCheck = c.mouse;
    e.edit.m_nKeyCheck = c.key;
    e.edit.m_nMouseTrigger = c.trigger;
    e.edit.m_nHotKey = 'K';
    e.edit.m_nHotKeyModifiers = 0xFB;
    ASSERT_TRUE(e.edit.Apply()) << c.what;
    EXPECT_EQ(Copy(e.record.trigger), c.after) << c.what;
    if (c.key == 1) {
      EXPECT_EQ(Copy(e.record.keyCode), 'K') << c.what;
      EXPECT_EQ(Copy(e.record.keyModifiers), 3) << c.what;
      EXPECT_EQ(Copy(e.record.scanCode), static_cast<LONG>('K' + 1000)) << c.what;
    }
  }
}

TEST(InteractionEdit, WithoutATriggerTheUserIsAskedAndNoKeepsTheDialog) {
  for (BOOL yes : {FALSE, TRUE}) {
    Editing e(ReadRecord());
    e.edit.m_nMouseCheck = 0;
    e.edit.m_nKeyCheck = 0;
    e.environment.answerYes = yes;
    EXPECT_EQ(e.edit.Apply(), yes);
    EXPECT_EQ(e.environment.asked, 1);
  }
}

TEST(InteractionEdit, ControlObjectTakesItsKindFromTheTarget) {
  struct Case {
    qxObject* target;
    LONG kind;
  } cases[] = {{kPicture, 5}, {kMovie, 2}, {kActor, 4}, {kOle, 3}, {kText, 6}, {kChart, 6}};
  for (const Case& c : cases) {
    Editing e(ReadRecord());
    e.edit.m_nActionRadio = 1;
    e.edit.m_pTarget = c.target;
    e.edit.m_nObjectAction = kToggleTimeline;
    e.edit.m_nHideCheck = 0;
    ASSERT_TRUE(e.edit.Apply());
    EXPECT_EQ(Copy(e.record.action), c.kind) << c.kind;
    EXPECT_EQ(Copy(e.record.command), 2);
    EXPECT_EQ(Copy(e.record.controlled), c.target);
    EXPECT_EQ(Copy(e.record.hideUntilTriggered), 0);
  }
}

TEST(InteractionEdit, AMovieOperationOnAnythingButAMovieIsRefused) {
  Editing refused(ReadRecord());
  refused.edit.m_nActionRadio = 1;
  refused.edit.m_pTarget = kPicture;
  refused.edit.m_nObjectAction = kFirstMovieOperation;
  EXPECT_FALSE(refused.edit.Apply());
  EXPECT_EQ(refused.environment.movieMessages, 1);

  Editing taken(ReadRecord());
  taken.edit.m_nActionRadio = 1;
  taken.edit.m_pTarget = kMovie;
  taken.edit.m_nObjectAction = kLastMovieOperation;
  ASSERT_TRUE(taken.edit.Apply());
  EXPECT_EQ(Copy(taken.record.command), 3);
  EXPECT_EQ(Copy(taken.record.movieCommand), 12);
  EXPECT_EQ(taken.environment.movieMessages, 0);
}

TEST(InteractionEdit, TheActionListOffersWhatTheTargetCanDo) {
  Editing e(ReadRecord());
  auto has = [](const std::vector<UINT>& ids, UINT id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  EXPECT_FALSE(has(e.edit.ObjectActionChoices(kChart), kStartExit));
  EXPECT_EQ(e.edit.ObjectActionChoices(kChart).size(), 3u);
  EXPECT_EQ(e.edit.ObjectActionChoices(kMovie).size(), 16u);
  EXPECT_TRUE(has(e.edit.ObjectActionChoices(kPicture), kStartExit));
  EXPECT_FALSE(has(e.edit.ObjectActionChoices(kPicture), kFirstMovieOperation));
  EXPECT_FALSE(has(e.edit.ObjectActionChoices(nullptr), kFirstMovieOperation));
  EXPECT_EQ(e.edit.OtherChoices(TRUE).size(), 3u);
  EXPECT_EQ(e.edit.OtherChoices(FALSE).back(), kPlayRange);

  // A picture chosen after "Pause Movie" starts its timeline instead.
  e.edit.m_nObjectAction = kFirstMovieOperation;
  e.edit.m_pTarget = kPicture;
  EXPECT_TRUE(e.edit.SelChanged(2152).refresh);
  EXPECT_EQ(e.edit.m_nObjectAction, kStartTimeline);
  // A chart cannot start its exit.
  e.edit.m_nObjectAction = kStartExit;
  e.edit.TargetChosen(kChart);
  EXPECT_EQ(e.edit.m_nObjectAction, kStartTimeline);
}

TEST(InteractionEdit, EditingOnlyTheTooltipLeavesTheMixedFieldsAlone) {
  qxActionProps read = ReadRecord();
  read.soundState = read.volumeState = read.text5State = read.actionState = read.flowState = 2;
  read.text6 = "old";
  read.sound = nullptr;
  Editing e(read);
  EXPECT_EQ(e.edit.m_nSoundRadio, -1);
  EXPECT_EQ(e.edit.m_nActionRadio, -1);
  EXPECT_EQ(e.edit.m_strTooltip, "old");
  // What the exchange does when the user types into 2158.
  e.edit.m_strTooltip = "Next page";
  e.edit.TextChanged(2158);
  ASSERT_TRUE(e.edit.Apply());
  EXPECT_EQ(e.record.text6, "Next page");
  EXPECT_EQ(e.record.text6State, 1);
  EXPECT_EQ(e.record.noneState, 1);
  EXPECT_EQ(Copy(e.record.none), 0);
  for (WORD state : {e.record.soundState, e.record.volumeState, e.record.text5State, e.record.actionState,
                     e.record.flowState})
    EXPECT_EQ(state, 2);
}

TEST(InteractionEdit, TheCommandLineSplitsAtItsFirstBlankOutsideQuotes) {
  struct Case {
    const char* line;
    const char* program;
    const char* arguments;
    const char* folder;
  } cases[] = {
      {"\"C:\\Program Files\\Tool\\run.exe\" a b", "\"C:\\Program Files\\Tool\\run.exe\"", "a b",
       "C:\\Program Files\\Tool\\"},
      {"C:\\bin\\notepad.exe", "C:\\bin\\notepad.exe", "", "C:\\bin\\"},
      {"D:\\x.exe -v", "D:\\x.exe", "-v", "D:\\"},
  };
  for (const Case& c : cases) {
    Editing e(ReadRecord());
    e.edit.m_nActionRadio = 3;
    e.edit.m_strCommandLine = c.line;
    ASSERT_TRUE(e.edit.Apply()) << c.line;
    EXPECT_EQ(Copy(e.record.action), 8);
    EXPECT_STREQ(e.record.text1, c.program);
    EXPECT_STREQ(e.record.text2, c.arguments);
    EXPECT_STREQ(e.record.text3, c.folder);
  }
  // A directory given is kept; the line loads back as program and arguments.
  qxActionProps read = ReadRecord();
  read.action = 8;
  read.text1 = "\"C:\\My Tools\\a.exe\"";
  read.text2 = "x y";
  read.text3 = "E:\\work";
  Editing e(read);
  EXPECT_EQ(e.edit.m_strCommandLine, "\"C:\\My Tools\\a.exe\" x y");
  ASSERT_TRUE(e.edit.Apply());
  EXPECT_STREQ(e.record.text3, "E:\\work");
  EXPECT_EQ(QuotedWhenBlank("C:\\My Tools\\a.exe"), "\"C:\\My Tools\\a.exe\"");
  EXPECT_EQ(QuotedWhenBlank("C:\\tools\\a.exe"), "C:\\tools\\a.exe");
}

TEST(InteractionEdit, TouchingAControlMarksItsFieldsAndMayChooseADefault) {
  qxActionProps read = ReadRecord();
  for (WORD* state = &read.noneState; state <= &read.valueCState; ++state) *state = 2;
  Editing e(read);
  e.edit.m_nHideCheck = 0;
  bxInteractionEffect control = e.edit.Clicked(1201);
  EXPECT_TRUE(control.refresh);
  EXPECT_EQ(e.edit.m_nHideCheck, 1);
  for (WORD state : {e.record.actionState, e.record.commandState, e.record.movieCommandState,
                     e.record.controlledState, e.record.hideState, e.record.noneState})
    EXPECT_EQ(state, 1);
  EXPECT_EQ(e.record.text5State, 2);

  e.edit.m_nMouseCheck = 1;
  e.edit.m_nMouseTrigger = 0;
  e.edit.m_nShowObject = -1;
  e.edit.Clicked(1887);
  EXPECT_EQ(e.edit.m_nMouseTrigger, kLeftClick);
  EXPECT_EQ(e.edit.m_nShowObject, 0);
  EXPECT_EQ(e.record.triggerState, 1);

  // Specific Slide takes the slide its list shows along.
  e.edit.Clicked(1301);
  EXPECT_EQ(e.record.flowState, 1);
  EXPECT_EQ(e.record.valueAState, 1);

  e.edit.m_pSound = nullptr;
  EXPECT_FALSE(e.edit.Clicked(1101).reenable);
  EXPECT_EQ(e.edit.m_pSound, bxInteractionEdit::SystemBeep());
  EXPECT_FALSE(e.edit.Clicked(4242).handled);
}

TEST(InteractionEdit, ControlsAreEnabledByTheState) {
  Editing e(ReadRecord());
  struct Case {
    UINT id;
    int before;
  } cases[] = {{1888, 1}, {1890, 0}, {1892, 0}, {2127, 0}, {2133, 0}, {2153, 0}, {2155, 0}, {2529, 0}, {1100, -1}};
  for (const Case& c : cases) EXPECT_EQ(e.edit.Enabled(c.id), c.before) << c.id;
  e.edit.m_nMouseCheck = 0;
  e.edit.m_nKeyCheck = 1;
  e.edit.m_nPauseCheck = 1;
  e.edit.m_nFlowRadio = 4;
  e.edit.m_nOther = kPlayRange;
  e.edit.m_nObjectAction = kToggleTimeline;
  e.edit.m_strCommandLine = "a.exe";
  for (UINT id : {1890u, 1892u, 2127u, 2133u, 2153u, 2155u}) EXPECT_EQ(e.edit.Enabled(id), 1) << id;
  for (UINT id : {1888u, 2158u}) EXPECT_EQ(e.edit.Enabled(id), 0) << id;
  e.edit.m_nMouseCheck = 1;
  e.edit.m_nShowObject = 4;
  EXPECT_EQ(e.edit.Enabled(2529), 1);
}

}  // namespace
