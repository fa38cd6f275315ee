// The main window's text commands and combos in the running application, on
// a slide whose body text is selected in the slide view: what reaches the
// engine's text and the document's current format; and the Notes pane
// typing the slide's speaker notes.
#include "shell/main_wnd.h"

#include <platform/afx/runtime_class.h>
#include <platform/display.h>
#include <platform/user.h>
#include <qnden50/editing.h>
#include <qnden50/text.h>
#include <qnden50/undo.h>

#include <unistd.h>

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/qndapp.h"
#include "app_fixture.h"
#include "objects/text_formats.h"
#include "shell/format_bar_lists.h"
#include "shell/notes_view.h"
#include "shell/qnd_tab_view.h"
#include "shell/standin_views.h"

namespace qndtest_maintext {
namespace {

// Empties the message queue without blocking: PeekMessage returns zero once nothing is waiting.
// Messages posted by a handler during the loop are dispatched too, so after Pump the posted
// consequences of a selection or command have run and can be checked.
void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// The entry of a list whose item data is `data`, -1 when none.
int EntryOf(CComboBox& list, LONG data) {
  for (int i = 0; i < list.GetCount(); ++i)
    if (static_cast<LONG>(list.GetItemData(i)) == data) return i;
  return -1;
}

// Keeps the order in which the list shows its entries, so a comparison also checks the sorting.
std::vector<std::string> ListedNames(CComboBox& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.GetCount(); ++i) {
    CString name;
    list.GetLBText(i, name);
    names.emplace_back(name);
  }
  return names;
}

// The slide view, keeping the zooms it is given.
std::vector<WORD> g_zooms;
class ZoomRecordingView : public bxCSlideEditStandIn {
  // The slot takes a runtime class, not an object, so the class has to be creatable dynamically;
  // IMPLEMENT_DYNCREATE below is the other half.
  DECLARE_DYNCREATE(ZoomRecordingView)
 public:
  // Records the value and does not call the base, so a test sees exactly what the frame asked for.
  LONG SetZoom(WORD perMille) override {
    g_zooms.push_back(perMille);
    return 0;
  }
};
IMPLEMENT_DYNCREATE(ZoomRecordingView, bxCSlideEditStandIn)

// The Reapply dialog's answers, and whether it was told of selected text.
class ScriptedReapply : public qndPickerServices {
 public:
  INT_PTR RunReapplyDialog(CWnd*, BOOL textSelected) override {
    asked.push_back(textSelected);
    return answer;
  }
  // Cancel is the default, so a test that sets no answer changes nothing through the dialog.
  INT_PTR answer = IDCANCEL;
  std::vector<BOOL> asked;
};

// Each test starts with a running application, a slide whose body text is selected, and a frame
// that has already taken in that selection. The helpers fetch the frame, document and view afresh
// on each call, while `slide`, `body` and `reapply` are plain pointers to objects owned elsewhere.
class MainWndTextTest : public qndtest_app::AppTest {
 protected:
  void SetUp() override {
    qndtest_app::AppTest::SetUp();
    // The vector is global and outlives a fixture, so zooms left by an earlier test have to go.
    g_zooms.clear();
    // The view class is registered before Start(), so that it is in place when the application
    // builds its window; TearDown clears the slot again.
    bxSetFixedViewClass(0, RUNTIME_CLASS(ZoomRecordingView));
    auto pickers = std::make_unique<ScriptedReapply>();
    // The raw pointer is taken before the move, because `pickers` is empty afterwards. The
    // application owns the object; the fixture only scripts it and reads what it was asked.
    reapply = pickers.get();
    app->m_neighbours.pickers = std::move(pickers);
    ASSERT_TRUE(Start());
    ASSERT_NE(Frame(), nullptr);
    // A slide of a title and a body line, the body's text selected whole
    // and the body selected in the slide view.
    ASSERT_EQ(qxImportOutlineText(Presentation(), "Heading\n\tfirst body line\n", 0, nullptr), qxOK);
    // The walk writes into the member `slide`, and the break leaves both `slide` and `body` at the
    // match. When no slide holds the line, `body` stays null and the assertion below stops the
    // set-up.
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    for (LONG s = qxGetFirst(Presentation(), &walk, &slide); s == qxOK && slide != nullptr; s = qxGetNext(&walk, &slide)) {
      body = BodyOf(slide);
      if (body != nullptr) break;
    }
    ASSERT_NE(body, nullptr);
    SelectAllText(body);
    // The selection is made in two steps from the outside in: first the slide within the
    // presentation, then the body within that slide.
    ASSERT_EQ(qxSelect(View()->GetPort(), Presentation(), slide, 0), qxOK);
    ASSERT_EQ(qxSelect(View()->GetPort(), slide, body, 0), qxOK);
    Pump();
    // Tells the frame directly about the selection, so the Text bar and the document's current
    // format match the body before the test begins.
    Frame()->FollowSelection(View()->GetItemSelection());
    // Beeps and message boxes from starting up are forgotten, so that what is recorded later
    // belongs to the test.
    platform::user::ClearMessageBoxRecord();
  }
  void TearDown() override {
    // A modified document may ask to be saved when it closes; clearing the flag keeps the shutdown
    // free of that question.
    Doc()->SetModifiedFlag(FALSE);
    qndtest_app::AppTest::TearDown();
    // The slot is cleared only after the application is down, so that the next fixture does not
    // inherit the recording view.
    bxSetFixedViewClass(0, nullptr);
  }
  static qxObject* BodyOf(qxObject* page) { return ItemReading(page, "first body line"); }
  // Compares the whole paragraph text, not a part of it, and looks only at the page's top items.
  // The null check on `paragraph.item` passes over items for which the engine reports no
  // paragraph; the result is nullptr when nothing matches.
  static qxObject* ItemReading(qxObject* page, const std::string& text) {
    qxIterator items{};
    items.kind = qxWalkTopItems;
    qxObject* item = nullptr;
    for (LONG s = qxGetFirst(page, &items, &item); s == qxOK && item != nullptr; s = qxGetNext(&items, &item)) {
      qxOutlineParagraph paragraph{};
      if (qxGetOutlineParagraph(item, &paragraph) == qxOK && paragraph.item != nullptr &&
          std::string(static_cast<LPCSTR>(paragraph.text)) == text)
        return item;
    }
    return nullptr;
  }
  static void SelectAllText(qxObject* item) {
    qxTextSelection all{1, 0, 0, 0x7FFFFFFE};
    // A fatal assertion in a helper returns from the helper only. The calling test carries on,
    // with the failure recorded.
    ASSERT_EQ(qxSetTextSelection(item, &all), qxOK);
  }
  bxCMainWnd* Frame() { return dynamic_cast<bxCMainWnd*>(app->m_pMainWnd); }
  qxObject* Presentation() { return Doc()->GetPresentation(); }
  // The slide view sits inside the tab view, so it takes two casts to reach it. The result is
  // nullptr when the active view is not a tab view or its current tab is of another class.
  bxCQndView* View() {
    auto* tabs = dynamic_cast<bxCQndTabView*>(Frame()->GetActiveView());
    return tabs != nullptr ? dynamic_cast<bxCQndView*>(tabs->GetCurrentView()) : nullptr;
  }
  // Setting `all` asks the engine for every entry rather than a chosen few. The record is returned
  // by value, so one taken before a command still holds the old look when it is compared
  // afterwards.
  qxTextFormat FormatOf(qxObject* object) {
    qxTextFormat format{};
    format.all = 1;
    EXPECT_EQ(qxGetTextFormat(object, &format), qxOK);
    return format;
  }
  // SendMessage returns only after the handler has run, so the direct effects of the command can
  // be checked without pumping.
  void Command(UINT id) { Frame()->SendMessage(WM_COMMAND, id); }
  // A combo notification as the bar's control sends it.
  void Control(CWnd& combo, UINT code) {
    // The low word carries the control's id and the high word the notification code. Tests need
    // this because setting a combo's selection or text from code does not make it send
    // CBN_SELCHANGE or an Enter notification itself.
    Frame()->SendMessage(WM_COMMAND, MAKELONG(combo.GetDlgCtrlID(), code), static_cast<LPARAM>(combo.m_hWnd));
  }
  // Sets the entries of the body's text that the request gives.
  void Prepare(qxTextFormat request) {
    SelectAllText(body);
    // The engine refuses a format that changes nothing.
    const LONG status = ApplyTextFormat(body, request);
    // Both outcomes leave the text as requested: asking for bold off on text that is already plain
    // is refused with qxNotFound, which is no failure here.
    ASSERT_TRUE(status == qxOK || status == qxNotFound) << status;
    // The text was changed through the engine, not through a frame command, so the document's
    // current format is loaded from it before the command under test runs.
    Doc()->LoadCurrentTextFormat(body);
  }

  qxObject* slide = nullptr;
  qxObject* body = nullptr;
  // Owned by the application through `m_neighbours.pickers`; it must not be deleted here.
  ScriptedReapply* reapply = nullptr;
};

// Stands in for a menu item or button while the frame updates it. The value -1 means that the
// frame never made the call, which differs from being disabled or unchecked (0).
class UiRecorder : public CCmdUI {
 public:
  void Enable(BOOL on) override { enabled = on ? 1 : 0; }
  void SetCheck(int check) override { checked = check; }
  int enabled = -1;
  int checked = -1;
};

// One bit of a run's look: the bold, italic, shadow and emboss entries.
struct Look {
  // The index into `states` and the member pointer below have to name the same entry: one tells
  // whether the value counts, the other holds it.
  qxTextFormatField field;
  LONG qxTextFormatFields::*value;
};
constexpr Look kBold{qxTfRunBit0, &qxTextFormatFields::runBit0};
constexpr Look kShadow{qxTfRunBit7, &qxTextFormatFields::runBit7};
constexpr Look kEmboss{qxTfRunBit6, &qxTextFormatFields::runBit6};

// The entry read byte-wise: the record is packed.
LONG ValueOf(const qxTextFormat& f, const Look& look) {
  LONG value = 0;
  std::memcpy(&value, &(f.*look.value), sizeof value);
  return value;
}

// An entry listed with value 0 is still marked valid, so {kBold, 0} asks for bold to be switched
// off. Entries not listed keep a zero state and are not part of the request; an empty list
// therefore requests no change at all.
qxTextFormat Given(std::initializer_list<std::pair<Look, LONG>> entries) {
  qxTextFormat f{};
  for (const auto& [look, value] : entries) {
    f.states[look.field] = qxStateValid;
    std::memcpy(&(f.*look.value), &value, sizeof value);
  }
  return f;
}

TEST_F(MainWndTextTest, StyleCommandsSwitchTheSelectedTextAndShadowAndEmbossExcludeEachOther) {
  struct Case {
    const char* what;
    qxTextFormat before;
    UINT command;
    Look look;
    LONG expected;
    Look other;
    LONG otherExpected;
  };
  // In the third row the text starts with shadow 1 and emboss 0; command 42054 turns emboss to 1
  // and has to take shadow back to 0. The last row switches shadow off, which must not switch
  // emboss on in exchange.
  const Case cases[] = {
      {"bold on plain text", Given({{kBold, 0}}), 42050, kBold, 1, kShadow, 0},
      {"bold on bold text", Given({{kBold, 1}}), 42050, kBold, 0, kShadow, 0},
      {"emboss on shadowed text", Given({{kShadow, 1}, {kEmboss, 0}}), 42054, kEmboss, 1, kShadow, 0},
      {"shadow on embossed text", Given({{kEmboss, 1}, {kShadow, 0}}), 42053, kShadow, 1, kEmboss, 0},
      {"shadow off leaves emboss", Given({{kShadow, 1}, {kEmboss, 0}}), 42053, kShadow, 0, kEmboss, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Sets only the entries in `before`; everything else carries over from the previous case, so
    // the order of the rows matters.
    Prepare(c.before);
    Command(c.command);
    const qxTextFormat after = FormatOf(body);
    EXPECT_EQ(after.states[c.look.field], qxStateValid);
    EXPECT_EQ(ValueOf(after, c.look), c.expected);
    EXPECT_EQ(ValueOf(after, c.other), c.otherExpected);
    // What the text holds now is the document's current format.
    EXPECT_EQ(ValueOf(Doc()->GetCurrentTextFormat(), c.look), c.expected);
  }
}

TEST_F(MainWndTextTest, BoldOnMixedTextSwitchesItOnForAllAndASecondBoldOff) {
  // The heading bold, the body not, both selected: bold is mixed.
  qxObject* heading = ItemReading(slide, "Heading");
  ASSERT_NE(heading, nullptr);
  SelectAllText(heading);
  qxTextFormat bold = Given({{kBold, 1}});
  // The status is not checked, since a heading that is bold already makes the engine refuse the
  // request as changing nothing. The mixed state asserted below is the real check.
  ApplyTextFormat(heading, bold);
  Prepare(Given({{kBold, 0}}));
  // The last argument is 1 here, where the set-up passes 0: the heading joins the body in the
  // selection instead of replacing it.
  ASSERT_EQ(qxSelect(View()->GetPort(), slide, heading, 1), qxOK);
  Pump();
  Frame()->FollowSelection(View()->GetItemSelection());
  ASSERT_EQ(Doc()->GetCurrentTextFormat().states[qxTfRunBit0], qxStateMixed);
  // Mixed text counts as not yet bold, so the first command gives 1 to both items. Now both agree
  // on 1, and the second command gives 0 to both.
  for (const LONG expected : {1, 0}) {
    SCOPED_TRACE(expected);
    Command(42050);
    for (qxObject* item : {heading, body}) {
      const qxTextFormat after = FormatOf(item);
      EXPECT_EQ(after.states[qxTfRunBit0], qxStateValid);
      EXPECT_EQ(ValueOf(after, kBold), expected);
    }
  }
}

TEST_F(MainWndTextTest, AnAlignmentIsAppliedAndOnlyItsOwnCommandIsChecked) {
  for (UINT id = 42055; id <= 42058; ++id) {
    SCOPED_TRACE(id);
    Command(id);
    // The four command ids run in step with the alignment values, so 42057 must give alignment 2.
    // LONG{...} copies the field out of the packed record, because the test macros bind their
    // arguments by reference and a packed field does not allow that.
    EXPECT_EQ(LONG{FormatOf(body).alignment}, static_cast<LONG>(id - 42055));
    for (UINT shown = 42055; shown <= 42058; ++shown) {
      // A fresh recorder for each command keeps one answer from passing for another. With FALSE a
      // command that has no handler is not disabled automatically, so `enabled` would stay at -1
      // and fail the check.
      UiRecorder ui;
      ui.m_nID = shown;
      ui.DoUpdate(Frame(), FALSE);
      EXPECT_EQ(ui.enabled, 1) << shown;
      EXPECT_EQ(ui.checked, shown == id ? 1 : 0) << shown;
    }
  }
}

TEST_F(MainWndTextTest, WithoutSelectedTextACommandChangesOnlyTheFormatForNewText) {
  // A null item with 3 as the last argument leaves nothing selected on the slide, which undoes the
  // body selection made in SetUp.
  ASSERT_EQ(qxSelect(View()->GetPort(), slide, nullptr, 3), qxOK);
  Pump();
  const qxTextFormat before = FormatOf(body);
  Command(42051);
  const qxTextFormat& current = Doc()->GetCurrentTextFormat();
  EXPECT_EQ(current.states[qxTfRunBit1], qxStateValid);
  // The command switches the entry, so the expected value is the opposite of what the body holds:
  // 0 becomes 1, and anything else becomes 0.
  EXPECT_EQ(LONG{current.runBit1}, before.runBit1 != 0 ? 0 : 1);
  // With nothing selected the change stays in the document's format for new text; the body must
  // not have moved.
  EXPECT_EQ(LONG{FormatOf(body).runBit1}, LONG{before.runBit1});
  // Promote with no text selected changes nothing.
  Command(42060);
  EXPECT_EQ(LONG{FormatOf(body).style}, LONG{before.style});
}

TEST_F(MainWndTextTest, WithNoTextSelectedTheFormatForNewTextIsTheBodyStyle) {
  qxTextStyleAttrs bodyStyle{};
  bodyStyle.all = 1;
  // Style 5 is "Body Text", the entry the style list chooses when no text is selected.
  bodyStyle.number = 5;
  ASSERT_EQ(qxGetTextStyle(Presentation(), &bodyStyle), qxOK);
  // Puts another style into the current format first, so finding style 5 below cannot be a
  // leftover from an earlier selection.
  Doc()->LoadTextStyle(1);
  ASSERT_EQ(qxSelect(View()->GetPort(), slide, nullptr, 3), qxOK);
  Pump();
  Frame()->FollowSelection(View()->GetItemSelection());
  const qxTextFormat& current = Doc()->GetCurrentTextFormat();
  EXPECT_EQ(current.states[qxTfStyle], qxStateValid);
  EXPECT_EQ(LONG{current.style}, 5);
  qxTextFormat differences;
  // False means that no entry of the current format departs from the style's definition, which
  // checks the whole record and not just the style number.
  EXPECT_FALSE(TextFormatChanges(current, bodyStyle.format, differences)) << "the body style's definition";
  CString shown;
  Frame()->GetFormatBar().GetSizeCombo().GetWindowText(shown);
  EXPECT_EQ(std::string(shown), std::to_string(LONG{bodyStyle.format.size}));
  CComboBox& styles = Frame()->GetFormatBar().GetFormatCombo();
  // GetCurSel gives a negative value when nothing is chosen; the assertion keeps that from being
  // used as an index in the next line.
  ASSERT_GE(styles.GetCurSel(), 0);
  EXPECT_EQ(styles.GetItemData(styles.GetCurSel()), 5u);
}

// The size the Text bar shows, as a number (0 when blank).
LONG ShownSize(bxCMainWnd* frame) {
  CString shown;
  frame->GetFormatBar().GetSizeCombo().GetWindowText(shown);
  // The blank case is handled first because std::stol throws when there is no number to read.
  return shown.IsEmpty() ? 0 : std::stol(std::string(shown));
}

TEST_F(MainWndTextTest, TextSelectedAfterASelectionWithoutTextShowsItsOwnFormat) {
  qxTextFormat request{};
  request.states[qxTfSize] = qxStateValid;
  // Any size would do as long as it differs from the body style's; the assertion below makes sure
  // that the two can be told apart.
  request.size = 41;
  Prepare(request);
  qxTextStyleAttrs bodyStyle{};
  bodyStyle.all = 1;
  bodyStyle.number = 5;
  ASSERT_EQ(qxGetTextStyle(Presentation(), &bodyStyle), qxOK);
  ASSERT_NE(LONG{bodyStyle.format.size}, 41);
  // The second round starts from a bar that already shows 41, so it also proves that the change
  // works again after having worked once.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(qxSelect(View()->GetPort(), slide, nullptr, 3), qxOK);
    // FollowSelection is not called in this test: the selection change alone has to bring the bar
    // up to date by the time the queue is empty.
    Pump();
    EXPECT_EQ(ShownSize(Frame()), LONG{bodyStyle.format.size});
    ASSERT_EQ(qxSelect(View()->GetPort(), slide, body, 0), qxOK);
    Pump();
    EXPECT_EQ(ShownSize(Frame()), 41);
    EXPECT_EQ(LONG{Doc()->GetCurrentTextFormat().size}, 41);
  }
}

TEST_F(MainWndTextTest, PointSizesOutsideSixTo570BeepAndShowTheSizeAgain) {
  // An empty request changes no entry. It is used for its side effects: the whole text is selected
  // and the document's current format is loaded from it.
  Prepare(Given({}));
  bxCNumberCombo& sizes = Frame()->GetFormatBar().GetSizeCombo();
  struct Case {
    const char* typed;
    bool beeps;
  };
  // 5 and 571 lie one step outside the range, 6 and 570 are its inclusive ends, and 24 lies well
  // inside. The refused sizes come first, so they are compared with the size the body started
  // with.
  const Case cases[] = {{"5", true}, {"571", true}, {"6", false}, {"570", false}, {"24", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    platform::user::ClearMessageBoxRecord();
    // Read anew for each case, because an accepted size becomes the starting point of the next
    // one.
    const LONG before = FormatOf(body).size;
    sizes.SetWindowText(c.typed);
    Control(sizes, BX_NUMBER_ENTER);
    EXPECT_EQ(!platform::user::RecordedBeeps().empty(), c.beeps);
    CString shown;
    sizes.GetWindowText(shown);
    // A refused size has to disappear from the combo as well as leave the text alone; otherwise
    // the bar would show a size that the text does not have.
    if (c.beeps) {
      EXPECT_EQ(LONG{FormatOf(body).size}, before);
      EXPECT_EQ(std::string(shown), std::to_string(before));
    } else {
      EXPECT_EQ(LONG{FormatOf(body).size}, std::stol(c.typed));
      EXPECT_EQ(std::string(shown), c.typed);
    }
  }
}

TEST_F(MainWndTextTest, TheFontListIsFilledForTheDocumentAndAChosenFaceIsApplied) {
  bxCSectionComboBox& fonts = Frame()->GetFormatBar().GetFontCombo();
  const int shownAtFirst = fonts.GetCount();
  EXPECT_GT(shownAtFirst, 0) << "filled when the document's window is shown";
  Control(fonts, CBN_DROPDOWN);
  EXPECT_EQ(fonts.GetCount(), shownAtFirst) << "filled again, not doubled, when it drops down";
  // The faces the tests' font set gives the presentation, by name, each
  // with its number in the font table.
  std::vector<std::string> names;
  for (int item = 0; item < fonts.GetSectionItemCount(0); ++item) {
    CString name;
    fonts.GetLBText(item, 0, name);
    names.emplace_back(name);
    // Looks the font up by the number stored with the list entry. Getting the same name back
    // proves that the entry's value is its number in the font table and not its position in the
    // list.
    qxFontInfo info{};
    info.font = static_cast<LONG>(fonts.GetItemValue(item, 0));
    info.nameState = qxStateValid;
    EXPECT_EQ(qxGetFontInfo(Presentation(), &info), qxOK);
    EXPECT_EQ(std::string(info.name), names.back());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Arial", "Courier New", "DejaVu Sans", "DejaVu Sans Condensed",
                                             "DejaVu Sans Mono", "DejaVu Serif", "Times New Roman"}));
  // GetCurSel fills in both the place within a section and the section itself, since an item
  // number alone is ambiguous in a list with sections.
  short item = -1, section = -1;
  ASSERT_EQ(fonts.GetCurSel(&item, &section), 0) << "the current face is shown";
  EXPECT_EQ(LONG(fonts.GetItemValue(item, section)), LONG{FormatOf(body).font});

  // Choosing a face gives it to the selected text; dropping down again
  // neither doubles the list nor loses the face shown.
  const int serif = static_cast<int>(std::find(names.begin(), names.end(), "DejaVu Serif") - names.begin());
  // The position and the font number are different things: with the names above "DejaVu Serif" is
  // entry 5, while its number is whatever the font table gave it. The text must receive the
  // number.
  const LONG serifNumber = static_cast<LONG>(fonts.GetItemValue(serif, 0));
  fonts.SetCurSel(serif, 0);
  Control(fonts, CBN_SELCHANGE);
  EXPECT_EQ(LONG{FormatOf(body).font}, serifNumber);
  EXPECT_EQ(LONG{Doc()->GetCurrentTextFormat().font}, serifNumber);
  Control(fonts, CBN_DROPDOWN);
  EXPECT_EQ(fonts.GetCount(), shownAtFirst);
  // Refilling on drop-down rebuilds the entries, so the chosen face has to be selected again by
  // the fill; the item compared below is its place in the refilled list.
  ASSERT_EQ(fonts.GetCurSel(&item, &section), 0);
  EXPECT_EQ(item, serif);
}

TEST_F(MainWndTextTest, ASizeTypedButNotConfirmedIsDroppedWhenTheSizeComboLosesTheFocus) {
  bxCNumberCombo& sizes = Frame()->GetFormatBar().GetSizeCombo();
  const LONG before = FormatOf(body).size;
  sizes.SetWindowText("48");
  // Losing the focus is sent where the other test sends the Enter notification, so the typed 48 is
  // never confirmed and both the combo and the text must end at the size they had.
  Control(sizes, CBN_KILLFOCUS);
  CString shown;
  sizes.GetWindowText(shown);
  EXPECT_EQ(std::string(shown), std::to_string(before));
  EXPECT_EQ(LONG{FormatOf(body).size}, before);
}

TEST_F(MainWndTextTest, TheZoomComboSetsPerMilleAndZeroFitsThePageAsFitDoes) {
  CComboBox& zoom = Frame()->GetSlideBar().GetZoomList();
  struct Case {
    const char* typed;
    WORD expected;
  };
  // A percentage becomes per mille by multiplying by ten, with or without the sign: "150%" gives
  // 1500 and "75" gives 750. Zero stays 0, the value that the "Fit" entry also sends.
  const Case cases[] = {{"150%", 1500}, {"75", 750}, {"0", 0}, {"0%", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Cleared before each step, so that a size of 1 afterwards means this one notification set the
    // zoom exactly once.
    g_zooms.clear();
    zoom.SetWindowText(c.typed);
    Control(zoom, BX_NUMBER_ENTER);
    ASSERT_EQ(g_zooms.size(), 1u);
    EXPECT_EQ(g_zooms[0], c.expected);
  }
  // The chosen entries: "Fit" fits, "200%" is 2000 per mille.
  for (const auto& [entry, expected] : {std::pair{0, WORD{0}}, std::pair{5, WORD{2000}}}) {
    g_zooms.clear();
    zoom.SetCurSel(entry);
    Control(zoom, CBN_SELCHANGE);
    ASSERT_EQ(g_zooms.size(), 1u);
    EXPECT_EQ(g_zooms[0], expected);
  }
  // As the list itself tells it: to the Slide bar, its parent.
  g_zooms.clear();
  zoom.SetCurSel(2);
  // Here the message goes to the bar instead of the frame, so the bar has to pass it on for the
  // zoom to arrive. The third entry is expected to give 500, which is 50%.
  Frame()->GetSlideBar().SendMessage(WM_COMMAND, MAKELONG(zoom.GetDlgCtrlID(), CBN_SELCHANGE),
                                     static_cast<LPARAM>(zoom.m_hWnd));
  ASSERT_EQ(g_zooms.size(), 1u);
  EXPECT_EQ(g_zooms[0], 500);
}

TEST_F(MainWndTextTest, ReselectingTheCurrentStyleAppliesWithoutAskingAndAnOverriddenOneAsks) {
  CComboBox& styles = Frame()->GetFormatBar().GetFormatCombo();
  ASSERT_GE(styles.GetCount(), 2);
  const qxTextFormat before = FormatOf(body);
  ASSERT_EQ(before.states[qxTfStyle], qxStateValid);
  // Entries are found by the style number in their item data, because their positions do not
  // follow the numbering.
  const int entry = EntryOf(styles, before.style);
  ASSERT_GE(entry, 0);
  // Every entry given but nothing overridden: applied without asking.
  qxTextFormat current = Doc()->GetCurrentTextFormat();
  // With every state valid, the two halves of this test differ only in `overrides`, so that alone
  // decides whether the dialog is shown.
  for (WORD& state : current.states) state = qxStateValid;
  current.overrides = 0;
  Doc()->SetCurrentTextFormat(current);
  styles.SetCurSel(entry);
  Control(styles, CBN_SELCHANGE);
  EXPECT_TRUE(reapply->asked.empty());
  EXPECT_EQ(LONG{FormatOf(body).style}, LONG{before.style});
  // Overridden: the dialog asks, told that text is selected; Cancel ends it.
  current.overrides = 1;
  Doc()->SetCurrentTextFormat(current);
  reapply->answer = IDCANCEL;
  // The same entry is still chosen, so this counts as picking the current style a second time.
  Control(styles, CBN_SELCHANGE);
  ASSERT_EQ(reapply->asked.size(), 1u);
  EXPECT_TRUE(reapply->asked[0]);
  // Another style applies at once.
  const int other = entry == 0 ? 1 : 0;
  styles.SetCurSel(other);
  Control(styles, CBN_SELCHANGE);
  // The count is still 1: choosing a different style must not bring up the dialog even though the
  // format is still marked as overridden.
  EXPECT_EQ(reapply->asked.size(), 1u);
  EXPECT_EQ(LONG{FormatOf(body).style}, static_cast<LONG>(styles.GetItemData(other)));
}

TEST_F(MainWndTextTest, ReapplyKeepsTheStyleAndBothAnswersClearTheSelectedTextsOverride) {
  CComboBox& styles = Frame()->GetFormatBar().GetFormatCombo();
  const qxTextFormat before = FormatOf(body);
  const LONG number = before.style;
  struct Case {
    const char* what;
    INT_PTR answer;
    bool redefined;
  };
  // Modify writes the text's own size into the definition; both answers
  // clear the selected text's override.
  const Case cases[] = {{"reapply", 98, false}, {"modify", 99, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qxTextStyleAttrs definition{};
    definition.all = 1;
    definition.number = number;
    ASSERT_EQ(qxGetTextStyle(Presentation(), &definition), qxOK);
    const LONG definedSize = definition.format.size;
    // The text overridden with a size of its own, every entry given.
    Prepare(Given({}));
    qxTextFormat current = Doc()->GetCurrentTextFormat();
    for (WORD& state : current.states) state = qxStateValid;
    // A defined size of 24 would make this 31. After reapplying, the definition must still say 24;
    // after modifying, it must say 31.
    current.size = definedSize + 7;
    current.overrides = 1;
    Doc()->SetCurrentTextFormat(current);
    reapply->answer = c.answer;
    styles.SetCurSel(EntryOf(styles, number));
    Control(styles, CBN_SELCHANGE);
    ASSERT_FALSE(reapply->asked.empty());
    qxTextStyleAttrs after{};
    after.all = 1;
    after.number = number;
    ASSERT_EQ(qxGetTextStyle(Presentation(), &after), qxOK);
    EXPECT_EQ(LONG{after.format.size}, c.redefined ? definedSize + 7 : definedSize);
    // The override mark has to go from the engine's text as well as from the document's current
    // format, or the next choice of the same style would ask again.
    EXPECT_EQ(LONG{FormatOf(body).overrides}, 0);
    EXPECT_EQ(LONG{Doc()->GetCurrentTextFormat().overrides}, 0);
  }
}

TEST_F(MainWndTextTest, TheFontListKeepsItsCacheForTheSameFontTableAndListsTheFontsInUseFirst) {
  bxCFormatBar& bar = Frame()->GetFormatBar();
  bxCSectionComboBox& fonts = bar.GetFontCombo();
  bar.FillFonts(Presentation(), nullptr);
  // Section 0: the fonts in use, section 1: the whole table, in name order.
  std::vector<std::string> used, all;
  qxFontInfo info{};
  info.nameState = info.useCountState = qxStateValid;
  // Font numbers start at 1, and the walk ends at the first number the engine does not know. The
  // same record is reused, so the two requested states stay set while only the number moves on.
  for (info.font = 1; qxGetFontInfo(Presentation(), &info) == qxOK; ++info.font) {
    all.emplace_back(info.name);
    if (info.useCount > 0) used.emplace_back(info.name);
  }
  ASSERT_FALSE(used.empty());
  std::sort(used.begin(), used.end());
  std::sort(all.begin(), all.end());
  const auto section = [&](int number) {
    std::vector<std::string> names;
    for (int item = 0; item < fonts.GetSectionItemCount(number); ++item) {
      CString name;
      fonts.GetLBText(item, number, name);
      names.emplace_back(name);
    }
    return names;
  };
  EXPECT_EQ(section(0), used);
  EXPECT_EQ(section(1), all);
  // A mark on the whole table's first entry stays while the table is the
  // same: refills rebuild only the fonts in use.
  constexpr DWORD kMark = 0xBEEF;
  // Overwrites only the value stored with the entry. The name stays, so a section that is rebuilt
  // can be recognised by the mark having vanished.
  fonts.SetItemValue(0, 1, kMark);
  for (int i = 0; i < 3; ++i) bar.FillFonts(Presentation(), nullptr);
  EXPECT_EQ(fonts.GetItemValue(0, 1), kMark) << "the cached list was kept";
  EXPECT_EQ(section(0), used);
  // Another font table (none) rebuilds the cache and the list; the
  // presentation's again rebuilds it once more.
  bar.FillFonts(nullptr, nullptr);
  EXPECT_EQ(fonts.GetSectionItemCount(-1), 0);
  // The cache belongs to the process and not to the bar, so it is checked separately from the
  // list.
  EXPECT_TRUE(bxCFontCache::Process().GetNames().empty());
  qxTextFormat current = Doc()->GetCurrentTextFormat();
  ASSERT_EQ(current.states[qxTfFont], qxStateValid);
  // Passing a format makes the fill choose that format's font as well; the calls above pass none.
  bar.FillFonts(Presentation(), &current);
  // The presentation is the same as at the start, but the fill without a font table in between
  // replaced what was cached, so the section was built anew and the mark is gone.
  EXPECT_NE(fonts.GetItemValue(0, 1), kMark);
  EXPECT_EQ(section(1), all);
  short item = -1, chosen = -1;
  ASSERT_NE(fonts.GetCurSel(&item, &chosen), -1) << "the format's font is chosen";
  EXPECT_EQ(LONG(fonts.GetItemValue(item, chosen)), LONG{current.font});
}

// The screen around a bar and the list dropped from one of its combos,
// against a reviewed picture.
std::string DroppedListGolden(CWnd& bar, CComboBox& combo, const std::string& name) {
  combo.SendMessage(CB_SHOWDROPDOWN, TRUE);
  Pump();
  RECT field{};
  combo.GetWindowRect(&field);
  // The dropped list is a window of its own and not a child found through the bar, so it is looked
  // up on the screen, four pixels in and below the combo's lower left corner.
  const HWND list = ::WindowFromPoint(POINT{field.left + 4, field.bottom + 4});
  char kind[32] = {};
  ::GetClassNameA(list, kind, sizeof kind);
  // Makes sure that the point really hit a dropped list. Had the list opened elsewhere, the
  // picture would show some other window.
  EXPECT_STREQ(kind, "ComboLBox") << name;
  for (HWND shown : {bar.m_hWnd, list})
    ::RedrawWindow(shown, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  RECT area{}, dropped{};
  bar.GetWindowRect(&area);
  ::GetWindowRect(list, &dropped);
  ::UnionRect(&area, &area, &dropped);
  // The process id in the name keeps test processes that run side by side from overwriting each
  // other's pictures.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("main_wnd_text." + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string screen = (folder / ("screen_" + name)).string(), shot = (folder / name).string();
  // The whole screen is saved because bar and list are two windows, and a picture of either would
  // leave out the other.
  EXPECT_TRUE(platform::display::SaveScreenPng(screen));
  // Builds the width x height + left + top form that convert expects. A bar from (0,60) to
  // (600,90) with a list from (200,90) to (320,250) unites to "600x190+0+60".
  const std::string geometry = std::to_string(area.right - area.left) + "x" + std::to_string(area.bottom - area.top) +
                               "+" + std::to_string(area.left) + "+" + std::to_string(area.top);
  // The command prints nothing when it succeeds, so any output is a failure. +repage drops the
  // offset that cropping leaves in the picture, so only the pixels are compared.
  EXPECT_EQ(qndtest::CommandOutput("convert '" + screen + "' -crop " + geometry + " +repage '" + shot + "'"), "");
  // The list is closed again before returning, so that it does not cover the next picture.
  combo.SendMessage(CB_SHOWDROPDOWN, FALSE);
  Pump();
  return qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/" + name);
}

std::string BarGolden(CWnd& bar, const std::string& name) {
  ::RedrawWindow(bar.m_hWnd, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  const std::string shot =
      (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_" + name)).string();
  EXPECT_TRUE(platform::display::SaveWindowPng(bar.m_hWnd, shot));
  // The difference is worked out before the picture is removed; callers expect the text "0" for a
  // match.
  const std::string difference = qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/" + name);
  std::filesystem::remove(shot);
  return difference;
}

TEST_F(MainWndTextTest, TheTextAndToolsBarsAndTheTextBarsListsLookAsReviewed) {
  // DroppedListGolden runs convert for the cropping, so the pictures cannot be made without the
  // outside programs.
  QND_REQUIRE_PROGRAMS("convert", "compare");
  bxCFormatBar& bar = Frame()->GetFormatBar();
  EXPECT_EQ(BarGolden(bar, "text_bar.png"), "0");
  EXPECT_EQ(BarGolden(Frame()->GetToolsBar(), "tools_bar.png"), "0");
  EXPECT_EQ(DroppedListGolden(bar, bar.GetFormatCombo(), "text_bar_styles.png"), "0");
  EXPECT_EQ(DroppedListGolden(bar, bar.GetFontCombo(), "text_bar_fonts.png"), "0");
  EXPECT_EQ(DroppedListGolden(bar, bar.GetSizeCombo(), "text_bar_sizes.png"), "0");
}

TEST_F(MainWndTextTest, TheStyleListOffersTheStylesOfThePlaceholderKindOfTheSelection) {
  struct Case {
    LONG placeholder;
    LONG kind;
    std::vector<std::string> names;
  };
  // This local name hides the fixture's `body`, which is why the loop below has to write
  // this->body for the slide's item.
  const std::vector<std::string> body{"Normal",   "Body Text", "Bullet 1", "Bullet 2",
                                      "Bullet 3", "Bullet 4",  "Bullet 5"};
  // Each row gives the placeholder kind set on the item, the style kind the bar must report and
  // the names it must list. Placeholder 2 leads to the title styles and 4 to the subtitle style,
  // while 0, 1 and 3 all share the body styles.
  const Case cases[] = {{0, 3, body},
                        {2, 1, {"Presentation Title", "Slide Title"}},
                        {3, 3, body},
                        {4, 2, {"Presentation Subtitle"}},
                        {1, 3, body}};
  bxCFormatBar& bar = Frame()->GetFormatBar();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placeholder);
    ASSERT_EQ(qxSetPlaceholderKind(this->body, c.placeholder), qxOK);
    // Changing the placeholder kind does not change what is selected, so the frame is told
    // explicitly to look at the selection again.
    Frame()->FollowSelection(View()->GetItemSelection());
    EXPECT_EQ(bar.GetStyleKind(), c.kind);
    EXPECT_EQ(ListedNames(bar.GetFormatCombo()), c.names);
  }
  // Nothing with text selected: body text's styles, "Body Text" chosen.
  ASSERT_EQ(qxSelect(View()->GetPort(), slide, nullptr, 3), qxOK);
  Pump();
  Frame()->FollowSelection(View()->GetItemSelection());
  EXPECT_EQ(bar.GetStyleKind(), 3);
  CComboBox& styles = bar.GetFormatCombo();
  ASSERT_GE(styles.GetCurSel(), 0);
  EXPECT_EQ(styles.GetItemData(styles.GetCurSel()), 5u);
  // Following switched off: no styles and nothing applicable.
  Frame()->SetFollowSelection(FALSE);
  // Kind 4 goes with an empty style list here, unlike kinds 1 to 3 above.
  EXPECT_EQ(bar.GetStyleKind(), 4);
  EXPECT_EQ(styles.GetCount(), 0);
  for (const WORD state : Doc()->GetCurrentTextFormat().states) EXPECT_EQ(state, qxStateNotApplicable);
  Frame()->SetFollowSelection(TRUE);
}

TEST_F(MainWndTextTest, TheDocumentsPickedStylesFollowTheSelection) {
  // The reference is kept for the whole test, so each check reads what the latest selection left
  // in the document.
  bxCPickedStyles& styles = Doc()->GetPickedStyles();
  ASSERT_EQ(qxSelect(View()->GetPort(), slide, body, 0), qxOK);
  Pump();
  EXPECT_EQ(styles.GetSource(), body);
  EXPECT_TRUE(styles.IsAvailable(bxPickText, bxPickAnyPart));
  // Deselecting has to drop the source altogether, not merely mark its styles as unavailable.
  ASSERT_EQ(qxSelect(View()->GetPort(), slide, nullptr, 3), qxOK);
  Pump();
  EXPECT_EQ(styles.GetSource(), nullptr);
  EXPECT_FALSE(styles.AnyAvailable());
  // With the Text bar not following, the styles still do.
  Frame()->SetFollowSelection(FALSE);
  ASSERT_EQ(qxSelect(View()->GetPort(), slide, body, 0), qxOK);
  Pump();
  EXPECT_EQ(styles.GetSource(), body);
  Frame()->SetFollowSelection(TRUE);
}

TEST_F(MainWndTextTest, TheOutlineBarHasThirteenButtonsAndTheTenStyleNamesOnA140PixelSeparator) {
  bxCOutlineBar& bar = Frame()->GetOutlineBar();
  EXPECT_EQ(bar.GetCount(), 13);
  // Zeros are separators, at places 1, 6 and 11. Place 0 carries the id of the style combo that
  // stands on it, so the thirteen places hold nine commands, three separators and the combo.
  const std::vector<UINT> commands = {1012, 0, 42090, 42091, 42092, 42093, 0, 42094, 42095, 42096, 42097, 0, 42098};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(bar.GetItemID(i), commands[i]) << i;
  CRect place;
  bar.GetItemRect(0, &place);
  EXPECT_EQ(place.Width(), 140);
  CComboBox& styles = bar.GetStyleCombo();
  EXPECT_EQ(styles.GetDlgCtrlID(), 1012);
  ASSERT_EQ(styles.GetCount(), 10);
  for (int i = 0; i < 10; ++i) {
    qxTextStyleAttrs style{};
    // Style numbers start at 1 and list entries at 0, so entry 0 must carry the name of style 1.
    style.number = i + 1;
    style.nameState = qxStateValid;
    ASSERT_EQ(qxGetTextStyle(Presentation(), &style), qxOK);
    CString name;
    styles.GetLBText(i, name);
    EXPECT_EQ(std::string(name), std::string(style.name));
  }
  EXPECT_EQ(styles.GetCurSel(), -1);
  // A choice there is the outline's, not the Text bar's format list's.
  const LONG style = FormatOf(body).style;
  // Gives the Text bar's list a choice other than the body's style. If the outline combo's
  // notification were taken for that list's, the body's style would change and the last check
  // would fail.
  Frame()->GetFormatBar().GetFormatCombo().SetCurSel(style == 1 ? 1 : 0);
  styles.SetCurSel(style == 1 ? 1 : 0);
  Control(styles, CBN_SELCHANGE);
  EXPECT_EQ(LONG{FormatOf(body).style}, style);
}

// The Notes pane shown beside the slide view.
class NotesViewTest : public MainWndTextTest {
 protected:
  void SetUp() override {
    MainWndTextTest::SetUp();
    // A fatal failure in the base set-up returns only from that function. Without this check the
    // lines below could use a frame that was never created.
    if (HasFatalFailure()) return;
    const BOOL show = TRUE;
    Frame()->ShowFloatingWindow(QND_PANE_NOTES, TRUE, &show);
    Pump();
    // The view is fetched only after the pane has been shown and the queue emptied.
    notes = Frame()->GetNotesView();
    ASSERT_NE(notes, nullptr);
  }
  void TearDown() override {
    // The flag is global and is FALSE while notes are typed. A test that ends in that state would
    // otherwise leave the key translation off for the next one.
    g_qndPreTranslate = TRUE;
    MainWndTextTest::TearDown();
  }
  // Goes from the slide to its notes page and from there to the page's text item. Either step can
  // find nothing, as on a slide that has no notes yet, and the result is then nullptr.
  static qxObject* NotesTextOf(qxObject* page) {
    qxObject* notesPage = nullptr;
    if (qxGetLinkedObject(page, qxTypeNotes, &notesPage) != qxOK || notesPage == nullptr) return nullptr;
    qxObject* text = nullptr;
    return qxGetLinkedObject(notesPage, 0x0108, &text) == qxOK ? text : nullptr;
  }
  // Gives an empty string when the engine reports no paragraph, so a missing text and an empty one
  // look alike to the caller.
  static std::string TextOf(qxObject* item) {
    qxOutlineParagraph paragraph{};
    if (qxGetOutlineParagraph(item, &paragraph) != qxOK || paragraph.item == nullptr) return "";
    return static_cast<LPCSTR>(paragraph.text);
  }
  // The editor tells the view of an event.
  void Event(WPARAM event) { notes->SendMessage(txNoticeMessage, event, 0); }
  // Needed before Type, since typing requires an open editor. The queue is emptied because the
  // editor may open after the mouse messages themselves have returned.
  void Click() {
    notes->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(10, 10));
    notes->SendMessage(WM_LBUTTONUP, 0, MAKELONG(10, 10));
    Pump();
  }
  // The engine's editor has its own window, which is asked for here. The characters are sent
  // straight to that window and do not pass through the message loop, so the frame's key
  // translation has no part in them.
  void Type(const std::string& text) {
    qxTextEditRec info{};
    info.states[qxTeEditorWindow] = qxStateValid;
    ASSERT_EQ(qxGetTextEditInfo(notes->GetEditedItem(), &info), qxOK);
    for (const char c : text) ::SendMessageA(static_cast<HWND>(info.editorWindow), WM_CHAR, c, 1);
    Pump();
  }
  // The slide after the one shown.
  qxObject* NextSlide() {
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    qxObject* page = nullptr;
    // Returns the first slide in the walk other than the fixture's, or nullptr when there is no
    // other.
    for (LONG s = qxGetFirst(Presentation(), &walk, &page); s == qxOK && page != nullptr; s = qxGetNext(&walk, &page))
      if (page != slide) return page;
    return nullptr;
  }
  bxCNotesView* notes = nullptr;
};

TEST_F(NotesViewTest, AClickOnASlideWithoutNotesMakesTheNotesPageAndStartsEditing) {
  // The starting point matters: the slide has no notes page and nothing is being edited, so
  // whatever exists after the click was made by it.
  ASSERT_EQ(notes->GetShownPage(), slide);
  ASSERT_EQ(NotesTextOf(slide), nullptr);
  EXPECT_EQ(notes->GetEditedItem(), nullptr);
  Click();
  qxObject* text = NotesTextOf(slide);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(notes->GetEditedItem(), text);
  EXPECT_EQ(qxIsTextEditing(text), qxOK);
}

TEST_F(NotesViewTest, ChangingSlidesEndsTheEditorAndKeepsTheText) {
  Click();
  qxObject* text = notes->GetEditedItem();
  ASSERT_NE(text, nullptr);
  Type("Speak slowly");
  qxObject* other = NextSlide();
  ASSERT_NE(other, nullptr);
  // The slide is changed through the engine's selection, and the pane has to follow without being
  // told directly.
  ASSERT_EQ(qxSelect(View()->GetPort(), Presentation(), other, 0), qxOK);
  Pump();
  EXPECT_EQ(notes->GetShownPage(), other);
  EXPECT_NE(qxIsTextEditing(text), qxOK);
  EXPECT_EQ(TextOf(NotesTextOf(slide)), "Speak slowly");
  // Back on the slide its notes are edited again.
  ASSERT_EQ(qxSelect(View()->GetPort(), Presentation(), slide, 0), qxOK);
  Pump();
  // The editor opens without another click, because the slide has a notes text by now.
  EXPECT_EQ(notes->GetEditedItem(), NotesTextOf(slide));
  EXPECT_EQ(TextOf(NotesTextOf(slide)), "Speak slowly");
}

TEST_F(NotesViewTest, TwoFocusEventsSaveTheKeyTranslationOnceAndHidingThePaneCommits) {
  Click();
  ASSERT_NE(notes->GetEditedItem(), nullptr);
  // The editor took the focus when it opened; that run of typing ends.
  notes->CommitText(FALSE);
  ASSERT_TRUE(g_qndPreTranslate);
  // Selects the body so that there is a selection for the focus event to clear; the count of 0
  // below would mean little otherwise.
  ASSERT_EQ(qxSelect(View()->GetPort(), slide, body, 0), qxOK);
  Pump();
  Event(txNoticeGotFocus);
  EXPECT_EQ(notes->GetFlags() & 1, 1);
  EXPECT_FALSE(g_qndPreTranslate);
  EXPECT_TRUE(notes->IsEditPending());
  // Keys go to the text; the selection of the slide is cleared.
  qxIterator walk{};
  walk.kind = qxWalkList;
  // Starts at -1 so that a count which was never written cannot pass for an empty selection.
  LONG selected = -1;
  qxCountObjects(View()->GetItemSelection(), &walk, &selected);
  EXPECT_EQ(selected, 0);
  // The translation is already off at this point. If a second focus event saved it again, it would
  // save FALSE, and the commit at the end would restore FALSE and leave the accelerators dead.
  Event(txNoticeGotFocus);
  EXPECT_FALSE(g_qndPreTranslate);
  // The focus leaves and comes back: the text counts as changed till then.
  Event(txNoticeLostFocus);
  Pump();
  EXPECT_TRUE(notes->IsTextChanged());
  Event(txNoticeGotFocus);
  EXPECT_FALSE(notes->IsTextChanged());
  // Hiding the pane commits: the accelerators work again, the editor stays.
  const BOOL hide = FALSE;
  Frame()->ShowFloatingWindow(QND_PANE_NOTES, FALSE, &hide);
  Pump();
  // This is where saving twice would show: the value restored must be the TRUE from before the
  // first focus event.
  EXPECT_TRUE(g_qndPreTranslate);
  EXPECT_EQ(notes->GetFlags(), 0);
  EXPECT_NE(notes->GetEditedItem(), nullptr);
}

TEST_F(NotesViewTest, TextCommandsGoToTheNotesWhileTheyAreTyped) {
  Click();
  qxObject* text = notes->GetEditedItem();
  ASSERT_NE(text, nullptr);
  Type("Remember");
  // Puts the pane into the state of being typed in, which is what decides where the command below
  // goes.
  Event(txNoticeGotFocus);
  ASSERT_TRUE(notes->IsEditPending());
  SelectAllText(text);
  // Taken before the command, so that the body can be compared with its own earlier look whatever
  // that was.
  const LONG bodyBold = ValueOf(FormatOf(body), kBold);
  Command(42050);
  EXPECT_EQ(ValueOf(FormatOf(text), kBold), 1);
  EXPECT_EQ(ValueOf(FormatOf(body), kBold), bodyBold);
}

TEST_F(NotesViewTest, AFrameCommandCommitsTheTypedNotesUnlessItWorksOnTheirText) {
  Click();
  ASSERT_NE(notes->GetEditedItem(), nullptr);
  Type("Remember");
  Event(txNoticeGotFocus);
  ASSERT_TRUE(notes->IsEditPending());
  // Bold is one of the commands that work on the text being typed.
  Frame()->SendMessage(WM_COMMAND, 42050, 0);
  Pump();
  EXPECT_TRUE(notes->IsEditPending());
  // The key translation is still off, so the command left the run of typing untouched rather than
  // ending and restarting it.
  EXPECT_FALSE(g_qndPreTranslate);
  // Show Grid is not: the notes are committed first.
  Frame()->SendMessage(WM_COMMAND, 42133, 0);
  Pump();
  EXPECT_FALSE(notes->IsEditPending());
  EXPECT_EQ(notes->GetFlags(), 0);
  EXPECT_TRUE(g_qndPreTranslate);
  EXPECT_NE(notes->GetEditedItem(), nullptr) << "the editor stays open";
}

TEST_F(NotesViewTest, TheFrameLeavesTheFocusWithTheNotesWhileTheyAreTyped) {
  Click();
  ASSERT_NE(notes->GetEditedItem(), nullptr);
  qxTextEditRec info{};
  info.states[qxTeEditorWindow] = qxStateValid;
  ASSERT_EQ(qxGetTextEditInfo(notes->GetEditedItem(), &info), qxOK);
  // The handle is kept because it is compared with the focus after the frame has had its turn.
  const HWND editor = static_cast<HWND>(info.editorWindow);
  ::SetFocus(editor);
  Event(txNoticeGotFocus);
  Pump();
  ASSERT_TRUE(notes->IsEditPending());
  // Sending the message does not itself move the focus; it only runs the frame's handler. The
  // focus therefore stays in the editor unless the frame hands it on, and that is what it must not
  // do here.
  Frame()->SendMessage(WM_SETFOCUS, 0, 0);
  Pump();
  EXPECT_EQ(GetFocus(), editor);
  // Once the editor has lost the focus the frame hands it to the view.
  Event(txNoticeLostFocus);
  Pump();
  // The lost focus has been taken in by now, so the same message as before must lead to the other
  // outcome.
  ASSERT_TRUE(notes->IsTextChanged());
  Frame()->SendMessage(WM_SETFOCUS, 0, 0);
  Pump();
  EXPECT_EQ(GetFocus(), View()->m_hWnd);
}

}  // namespace
}  // namespace qndtest_maintext
