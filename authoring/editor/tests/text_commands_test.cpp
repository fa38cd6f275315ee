// The Font, Paragraph and Bullet commands over a fake dialog, and the text
// anchors: the document's current format and a selected text take what was
// chosen with the command's undo kind; a cancel changes nothing; an anchor
// reads back from the text and survives a save and an open.
#include <qnden50/text.h>
#include <qnden50/undo.h>

#include "commands_fixture.h"
#include "editor/editor_ids.h"
#include "objects/walk_helpers.h"

namespace qndtest_editor {
namespace {

// The text dialogs: each run is logged with the size it was shown, and OK
// sets the size to `size`.
class FakeTextFormatting : public qndTextFormattingServices {
 public:
  // All three dialogs return this. Only the format dialog also looks at it before writing its
  // results; the other two fill their outputs on a cancel as well.
  INT_PTR answer = IDOK;
  LONG size = 36;
  BOOL layout = FALSE;
  std::vector<int> dialogs;
  qxObject* port = nullptr;
  INT_PTR RunTextFormatDialog(int dialog, CWnd*, qxObject*, qxTextFormat* format, BOOL* layoutChanged) override {
    dialogs.push_back(dialog);
    port = format->notifyPort;
    // On any other answer the format and the layout flag stay as the command passed them in.
    if (answer == IDOK) {
      // Size is the one field marked valid here; the other states go back as the command set them.
      format->states[qxTfSize] = qxStateValid;
      format->size = size;
      *layoutChanged = layout;
    }
    return answer;
  }
  LONG shownStyle = 0;
  LONG applyStatus = qxOK;
  INT_PTR RunTextFormatsDialog(CWnd*, qxObject*, LONG style, LONG* status) override {
    // The status is written whatever the answer, so a cancelled run can still report qxOK and the
    // command has to check both.
    shownStyle = style;
    *status = applyStatus;
    return answer;
  }
  int removeRuns = 0;
  LONG offeredOverrides = -1;
  LONG keptOverrides = 0;
  INT_PTR RunRemoveOverridesDialog(CWnd*, LONG* overrides) override {
    ++removeRuns;
    // The pointer carries the offer in and the kept set out, so the offer must be copied before it
    // is overwritten.
    offeredOverrides = *overrides;
    *overrides = keptOverrides;
    return answer;
  }
};

class TextCommandsTest : public CommandsTest {
 protected:
  void SetUp() override {
    // A failed ASSERT in the base SetUp returns from that function alone; this wrapper stops the
    // set-up here too, before app and slide1 are used.
    ASSERT_NO_FATAL_FAILURE(CommandsTest::SetUp());
    auto owned = std::make_unique<FakeTextFormatting>();
    // Taken before the move, which leaves owned null. The app owns the fake from then on, and this
    // pointer is valid for as long as the app keeps it.
    dialogs = owned.get();
    app->m_neighbours.textFormatting = std::move(owned);
    for (LONG code : {5, 6, 7}) app->m_notifier.Register(&recorder, code);
    text = AddItem(slide1, qxItemType(qxKindText), kInch, kInch, 3 * kInch, kInch);
    qxObject* body = nullptr;
    // The characters belong to the text object inside the item, so the name is set on that body
    // and not on the item itself.
    ASSERT_EQ(qxGetTextObject(text, &body), qxOK);
    qxNameAttrs name{};
    name.nameState = qxStateValid;
    name.name = "Formatted";
    ASSERT_EQ(qxSetObjectName(body, &name), qxOK);
  }
  // The size of a text, and the size and anchor of the document's current format
  // (read by value: the record is packed).
  LONG SizeOf(qxObject* item) {
    qxTextFormat format{};
    // Asks for every field at once; AnchorOf instead marks the single state it wants.
    format.all = 1;
    EXPECT_EQ(qxGetTextFormat(item, &format), qxOK);
    return format.size;
  }
  // The anchor the engine reads from a text.
  LONG AnchorOf(qxObject* item) {
    qxTextFormat format{};
    format.states[qxTfLayout] = qxStateValid;
    EXPECT_EQ(qxGetTextFormat(item, &format), qxOK);
    EXPECT_EQ(format.states[qxTfLayout], qxStateValid);
    return format.layout;
  }
  LONG CurrentSize() { return LONG{doc->GetCurrentTextFormat().size}; }
  LONG CurrentAnchor() { return LONG{doc->GetCurrentTextFormat().layout}; }
  LONG UndoKind() {
    LONG kind = 0;
    LONG undone = 0;
    EXPECT_EQ(qxGetUndoState(Presentation(), &kind, &undone), qxOK);
    return kind;
  }
  // The notification codes sent since the last call.
  std::vector<LONG> Sent() {
    // Queued notifications are sent and the messages pumped before the codes are taken; in another
    // order a command's codes would turn up in the next call.
    app->m_notifier.SendQueued();
    qndtest::PumpMessages();
    std::vector<LONG> codes;
    for (LONG code : TakeCodes())
      if (code >= 5 && code <= 7) codes.push_back(code);
    return codes;
  }
  FakeTextFormatting* dialogs = nullptr;
  qxObject* text = nullptr;
};

TEST_F(TextCommandsTest, EachDialogsFormatGoesToTheSelectedTextWithItsUndoKind) {
  struct Case {
    UINT id;
    int dialog;
    LONG undo;
    LONG size;
  };
  // The sizes differ from round to round, so a 36 left by the Font round cannot pass for the
  // Paragraph round's 40.
  for (const Case& c : {Case{ID_TEXT_FONT, 0, 38, 36}, Case{ID_TEXT_PARAGRAPH, 1, 39, 40},
                        Case{ID_TEXT_BULLET, 2, 40, 44}}) {
    SCOPED_TRACE(c.id);
    Select(text);
    // Throws away what selecting sent, so that the later check sees the command's codes alone.
    Sent();
    dialogs->size = c.size;
    ASSERT_TRUE(Command(c.id));
    EXPECT_EQ(dialogs->dialogs.back(), c.dialog);
    EXPECT_EQ(dialogs->port, view->GetPort());
    EXPECT_EQ(SizeOf(text), c.size);
    EXPECT_EQ(CurrentSize(), c.size);
    EXPECT_EQ(UndoKind(), c.undo);
    // The fake's layout flag is FALSE here, so code 6 comes without the 7 that a changed layout
    // adds.
    EXPECT_EQ(Sent(), std::vector<LONG>{6});
    EXPECT_EQ(LONG{app->m_nLastCommandResult}, IDOK);
  }
}

TEST_F(TextCommandsTest, AChangedLayoutIsAnnouncedAndNothingSelectedChangesOnlyTheDocument) {
  dialogs->layout = TRUE;
  Select(text);
  Sent();
  ASSERT_TRUE(Command(ID_TEXT_FONT));
  EXPECT_EQ(Sent(), (std::vector<LONG>{6, 7}));

  // A null object clears the selection, which leaves the command no text to write to.
  qxSelect(view->GetPort(), slide1, nullptr, 3);
  qndtest::PumpMessages();
  dialogs->size = 12;
  ASSERT_TRUE(Command(ID_TEXT_FONT));
  EXPECT_EQ(CurrentSize(), 12);
  // Still the 36 from the first command, while the document's own format has moved on to 12.
  EXPECT_EQ(SizeOf(text), 36);
}

TEST_F(TextCommandsTest, ACancelledDialogChangesNothing) {
  Select(text);
  const LONG size = SizeOf(text);
  const LONG current = CurrentSize();
  dialogs->answer = IDCANCEL;
  Sent();
  // A cancelled command still counts as handled and returns true; the cancel shows in the last
  // command result.
  ASSERT_TRUE(Command(ID_TEXT_PARAGRAPH));
  EXPECT_EQ(SizeOf(text), size);
  EXPECT_EQ(CurrentSize(), current);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LONG{app->m_nLastCommandResult}, IDCANCEL);
}

TEST_F(TextCommandsTest, AnAnchorBecomesTheCurrentFormatsWithItsUndoKindAndMarksItsMenuEntry) {
  Select(text);
  // Collects every marked entry in the range, so comparing with a one-element list proves both
  // that the right entry is marked and that no other is.
  auto marked = [&] {
    std::vector<UINT> on;
    for (UINT other = ID_TEXT_ANCHOR_FIRST; other <= ID_TEXT_ANCHOR_LAST; ++other) {
      RecordingCmdUI ui = Update(other);
      EXPECT_EQ(ui.enabled, TRUE);
      if (ui.radio == TRUE) on.push_back(other);
    }
    return on;
  };
  for (UINT id = ID_TEXT_ANCHOR_FIRST; id <= ID_TEXT_ANCHOR_LAST; ++id) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(Command(id));
    // The anchor's value is the entry's offset in the id range: ID_TEXT_ANCHOR_FIRST + 2 stands
    // for anchor 2.
    const LONG anchor = static_cast<LONG>(id - ID_TEXT_ANCHOR_FIRST);
    EXPECT_EQ(CurrentAnchor(), anchor);
    EXPECT_EQ(UndoKind(), 62);
    EXPECT_EQ(marked(), std::vector<UINT>{id});
    // The text holds it: read back from the text, as a new selection of it
    // reads it, the mark stays on the same entry.
    EXPECT_EQ(AnchorOf(text), anchor);
    // Replaces the document's current format with the text's, so the checks below no longer rest
    // on what the command left there.
    doc->LoadCurrentTextFormat(text);
    EXPECT_EQ(CurrentAnchor(), anchor);
    EXPECT_EQ(marked(), std::vector<UINT>{id});
  }
}

TEST_F(TextCommandsTest, AnAnchoredTextKeepsItsAnchorThroughASaveAndAnOpen) {
  Select(text);
  ASSERT_TRUE(Command(ID_TEXT_ANCHOR_FIRST + 2));  // Bottom
  const std::string path = (folder / "anchored.qsd").string();
  ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
  // A second document, so the anchor can come from nowhere but the saved file.
  bxCQndDoc reread;
  ASSERT_TRUE(reread.OnOpenDocument(path.c_str()));
  qxIterator slides{qxWalkSlides, nullptr, 0, nullptr, nullptr, 0, 0};
  qxObject* first = nullptr;
  ASSERT_EQ(qxGetFirst(reread.GetPresentation(), &slides, &first), qxOK);
  qxIterator walk{qxWalkTopItems, nullptr, 0, nullptr, nullptr, 0, 0};
  std::vector<LONG> anchors;
  qxObject* item = nullptr;
  for (LONG s = qxGetFirst(first, &walk, &item); s == qxOK && item != nullptr; s = qxGetNext(&walk, &item))
    if (TypeCodeOf(item) == qxItemType(qxKindText)) anchors.push_back(AnchorOf(item));
  // One element checks the count as well as the value: the slide's single text comes back, with
  // anchor 2.
  EXPECT_EQ(anchors, std::vector<LONG>{2});
}

TEST_F(TextCommandsTest, FormatsShowsTheCurrentStyleAndAnnouncesWrittenStyles) {
  struct Case {
    const char* name;
    bool styleGiven;
    INT_PTR answer;
    LONG applyStatus;
    LONG shown;
    std::vector<LONG> sent;
  };
  // Code 5 needs both an OK and a qxOK status; the last two cases each fail one of them.
  for (const Case& c : {Case{"style 3 written", true, IDOK, qxOK, 3, {5}},
                        Case{"no current style", false, IDOK, qxOK, 1, {5}},
                        Case{"the write failed", true, IDOK, 3, 3, {}},
                        Case{"cancelled", true, IDCANCEL, qxOK, 3, {}}}) {
    SCOPED_TRACE(c.name);
    qxTextFormat format = doc->GetCurrentTextFormat();
    // The state decides, not the value: style holds 3 in each case, yet a mixed state makes the
    // command show style 1.
    format.states[qxTfStyle] = c.styleGiven ? qxStateValid : qxStateMixed;
    format.style = 3;
    doc->SetCurrentTextFormat(format);
    dialogs->answer = c.answer;
    dialogs->applyStatus = c.applyStatus;
    Sent();
    ASSERT_TRUE(Command(ID_TEXT_FORMATS));
    EXPECT_EQ(dialogs->shownStyle, c.shown);
    EXPECT_EQ(Sent(), c.sent);
  }
}

TEST_F(TextCommandsTest, RemovingOverridesGivesTheTextsTheCurrentStyle) {
  EXPECT_EQ(Update(ID_REMOVE_FORMAT_OVERRIDES).enabled, FALSE) << "nothing selected";
  Select(text);
  qxTextFormat format = doc->GetCurrentTextFormat();
  format.states[qxTfStyle] = qxStateValid;
  format.style = 2;
  // Set after Select, because selecting a text loads its format into the document and would
  // replace the chosen style.
  doc->SetCurrentTextFormat(format);
  EXPECT_EQ(Update(ID_REMOVE_FORMAT_OVERRIDES).enabled, TRUE);

  dialogs->answer = IDCANCEL;
  ASSERT_TRUE(Command(ID_REMOVE_FORMAT_OVERRIDES));
  // Shows that the dialog did run, so the cancel came from its answer and not from a command that
  // stopped earlier.
  EXPECT_EQ(dialogs->removeRuns, 1);
  Sent();
  dialogs->answer = IDOK;
  ASSERT_TRUE(Command(ID_REMOVE_FORMAT_OVERRIDES));
  qxTextFormat read{};
  read.all = 1;
  ASSERT_EQ(qxGetTextFormat(text, &read), qxOK);
  const LONG style = read.style;
  EXPECT_EQ(style, 2);
  EXPECT_EQ(UndoKind(), 42);
  EXPECT_EQ(Sent(), std::vector<LONG>{5});
}

// The dialog is offered the overrides the engine reports for the selection;
// what it keeps goes back with the style.
TEST_F(TextCommandsTest, RemovingOverridesOffersTheTextsOverrides) {
  Select(text);
  qxTextFormat format = doc->GetCurrentTextFormat();
  format.states[qxTfStyle] = qxStateValid;
  format.style = 3;
  doc->SetCurrentTextFormat(format);
  qxTextFormat read{};
  read.states[qxTfOverrides] = qxStateValid;
  // Read before the command runs, since the command changes the overrides that the offer is
  // compared with.
  ASSERT_EQ(qxGetTextFormat(text, &read), qxOK);
  dialogs->answer = IDOK;
  dialogs->keptOverrides = 0x1;
  ASSERT_TRUE(Command(ID_REMOVE_FORMAT_OVERRIDES));
  EXPECT_EQ(dialogs->offeredOverrides, LONG{read.overrides});
  qxTextFormat after{};
  after.all = 1;
  ASSERT_EQ(qxGetTextFormat(text, &after), qxOK);
  // The style reaches the text even when the dialog keeps an override.
  EXPECT_EQ(LONG{after.style}, 3);
}

}  // namespace
}  // namespace qndtest_editor
