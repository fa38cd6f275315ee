// The text tool by injected mouse and keys: opening a text item, new boxes
// by drag and by click, the empty box that goes, the format shown while
// typing in a new box, the rotated item edited upright, where the focus may
// go while editing, and the caret kept in view.
#include <platform/afx/controls.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>
#include <qnden50/text.h>

#include <string>

#include "app/qndapp.h"
#include "objects/measures.h"
#include "tools_fixture.h"

namespace qndtest_editor {
namespace {

class TextToolTest : public ToolsTest {
 protected:
  void UseTextTool() {
    view->OnToolCommand(BX_ID_TOOL_FIRST + bxToolText);
    ASSERT_NE(Tool(), nullptr);
  }
  bxCTextTool* Tool() { return dynamic_cast<bxCTextTool*>(host->GetCurrentTool()); }
  std::vector<qxObject*> TextItems(qxObject* page) {
    std::vector<qxObject*> items;
    bxCIterator walk;
    qxObject* item = nullptr;
    for (LONG s = FindFirstObject(page, qxWalkTopItems, &walk, &item); s == qxOK && item != nullptr;
         s = qxGetNext(&walk, &item))
      if (TypeCodeOf(item) == qxItemType(qxKindText)) items.push_back(item);
    return items;
  }
  qxObject* AddText(qxObject* page, LONG left, LONG top, LONG width, LONG height, const char* text) {
    qxObject* item = AddItem(page, qxItemType(qxKindText), left, top, width, height);
    qxObject* body = nullptr;
    EXPECT_EQ(qxGetTextObject(item, &body), qxOK);
    qxNameAttrs name{};
    name.nameState = qxStateValid;
    name.name = text;
    EXPECT_EQ(qxSetObjectName(body, &name), qxOK);
    return item;
  }
  void Type(const char* text) {
    for (const char* c = text; *c != 0; ++c) platform::display::InjectChar(*c);
    qndtest::PumpMessages();
  }
  HWND EditorWindow() { return host->GetEditWindow(); }
  // The document saved and read back, shown in a new tabbed view.
  void ReadBack(const char* name) {
    const std::string path = (folder / name).string();
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
    frame.SetActiveView(nullptr, FALSE);
    tab->DestroyWindow();
    tab.reset();
    ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
    MakeTabView(800, 600);
    view = Editor(BX_VIEW_SLIDE);
    ASSERT_NE(view, nullptr);
    host = view->GetToolHost();
    ASSERT_EQ(view->SetZoom(500), 1);
    view->SetFocus();
    qndtest::PumpMessages();
  }
};

TEST_F(TextToolTest, AClickOnATextItemOpensIt) {
  qxObject* text = AddText(slide1, 2 * kInch, 2 * kInch, 3 * kInch, kInch, "Hello");
  UseTextTool();
  Click(ClientAt(3 * kInch, 2 * kInch + kInch / 2));
  EXPECT_EQ(host->GetState(), bxStateEditing);
  EXPECT_EQ(host->GetEditedObject(), text);
  EXPECT_EQ(qxIsTextEditing(text), qxOK);
  EXPECT_NE(EditorWindow(), 0u);
  EXPECT_EQ(::GetFocus(), EditorWindow());
}

TEST_F(TextToolTest, ADoubleClickWithTheSelectionToolOpensATextForTyping) {
  qxObject* text = AddText(slide1, 2 * kInch, 2 * kInch, 3 * kInch, kInch, "Bullets");
  DoubleClick(ClientAt(3 * kInch, 2 * kInch + kInch / 2));
  ASSERT_EQ(host->GetEditedObject(), text);
  EXPECT_EQ(host->GetState(), bxStateEditing);
  EXPECT_NE(Tool(), nullptr);
  EXPECT_EQ(view->GetCurrentTool(), bxToolText);
  Type("Typed");
  host->SetState(bxStateFinish, nullptr, kStateKindPlain);
  qxOutlineParagraph paragraph{};
  ASSERT_EQ(qxGetOutlineParagraph(text, &paragraph), qxOK);
  EXPECT_NE(std::string(paragraph.text).find("Typed"), std::string::npos) << paragraph.text;
  EXPECT_EQ(view->GetCurrentTool(), bxToolSelect);
}

// Delete while a text is open deletes a character, never the item.
TEST_F(TextToolTest, DeleteInAnOpenTextDeletesACharacter) {
  qxObject* text = AddText(slide1, 2 * kInch, 2 * kInch, 3 * kInch, kInch, "Hello");
  DoubleClick(ClientAt(3 * kInch, 2 * kInch + kInch / 2));
  ASSERT_EQ(host->GetEditedObject(), text);
  Key(VK_HOME);
  Key(VK_DELETE);
  EXPECT_EQ(host->GetEditedObject(), text);
  host->SetState(bxStateFinish, nullptr, kStateKindPlain);
  EXPECT_EQ(TextItems(slide1), std::vector<qxObject*>{text});
  qxOutlineParagraph paragraph{};
  ASSERT_EQ(qxGetOutlineParagraph(text, &paragraph), qxOK);
  EXPECT_EQ(std::string(paragraph.text), "ello");
}

// The click that opens a text, with the text tool or as the selection
// tool's double click, puts the caret at the character clicked: typing goes
// in there, not at the end.
TEST_F(TextToolTest, TheClickThatOpensATextPutsTheCaretWhereItClicked) {
  for (const bool doubleClick : {true, false}) {
    qxObject* text = AddText(slide1, 2 * kInch, 2 * kInch, 3 * kInch, kInch, "Hello world");
    // Just inside the box's left edge, on the first line: before the "H".
    POINT at = ClientAt(2 * kInch, 2 * kInch);
    at.x += 2;
    at.y += 6;
    if (doubleClick) {
      DoubleClick(at);
    } else {
      UseTextTool();
      Click(at);
    }
    ASSERT_EQ(host->GetEditedObject(), text) << doubleClick;
    EXPECT_EQ(::GetFocus(), EditorWindow());
    Type("X");
    host->SetState(bxStateFinish, nullptr, kStateKindPlain);
    qxOutlineParagraph paragraph{};
    ASSERT_EQ(qxGetOutlineParagraph(text, &paragraph), qxOK);
    EXPECT_EQ(std::string(paragraph.text), "XHello world") << doubleClick;
    qxDeleteObject(slide1, text);
  }
}

TEST_F(TextToolTest, ADragMakesABoxAndAClickAOneInchBox) {
  ASSERT_EQ(view->SetZoom(1000), 1);
  UseTextTool();
  Drag(ClientAt(kInch, kInch), ClientAt(4 * kInch, 2 * kInch));
  ASSERT_EQ(TextItems(slide1).size(), 1u);
  qxObject* dragged = TextItems(slide1)[0];
  EXPECT_EQ(host->GetEditedObject(), dragged);
  const auto box = Frame(dragged);
  EXPECT_NEAR(box[0], kInch, kInch / 90);
  EXPECT_NEAR(box[2], 3 * kInch, kInch / 90);
  Type("Kept");
  // The click elsewhere ends that edit, and makes a box of one inch by one.
  SetScrollLock(true);
  Click(ClientAt(6 * kInch, 4 * kInch));
  Click(ClientAt(6 * kInch, 4 * kInch));
  ASSERT_EQ(TextItems(slide1).size(), 2u);
  const auto clicked = Frame(TextItems(slide1)[1]);
  EXPECT_NEAR(clicked[0], 6 * kInch, kInch / 90);
  EXPECT_EQ(clicked[2], kInch);
  EXPECT_EQ(clicked[3], kInch);
}

TEST_F(TextToolTest, AnEmptyNewBoxGoesWhenEditingEndsExceptOnAMaster) {
  UseTextTool();
  // One typed character keeps a box.
  Click(ClientAt(5 * kInch, 5 * kInch));
  Type("H");
  host->SetState(bxStateFinish, nullptr, kStateKindPlain);
  ASSERT_EQ(TextItems(slide1).size(), 1u);
  qxOutlineParagraph typed{};
  ASSERT_EQ(qxGetOutlineParagraph(TextItems(slide1)[0], &typed), qxOK);
  EXPECT_STREQ(typed.text, "H");
  ASSERT_EQ(qxDeleteObject(slide1, TextItems(slide1)[0]), qxOK);
  view->OnToolCommand(BX_ID_TOOL_FIRST + bxToolText);
  Click(ClientAt(kInch, kInch));
  ASSERT_EQ(TextItems(slide1).size(), 1u);
  host->SetState(bxStateFinish, nullptr, kStateKindPlain);
  EXPECT_TRUE(TextItems(slide1).empty());
  // On the master editor it stays.
  ASSERT_TRUE(tab->SwitchView(BX_MODE_SLIDE, BX_LAYER_TEMPLATE));
  qndtest::PumpMessages();
  bxCSlideEditView* masters = Editor(BX_VIEW_MASTER);
  ASSERT_NE(masters, nullptr);
  ASSERT_EQ(tab->GetCurrentView(), masters);
  qxObject* page = masters->GetCurrentPage();
  ASSERT_NE(page, nullptr);
  const size_t before = TextItems(page).size();
  masters->OnToolCommand(BX_ID_TOOL_FIRST + bxToolText);
  POINT p{};
  const qxMeasure m{qxUnitInches, kInch};
  masters->PageToClient(0, &p.x, &m);
  masters->PageToClient(1, &p.y, &m);
  view = masters;
  host = masters->GetToolHost();
  Click(p);
  ASSERT_EQ(host->GetState(), bxStateEditing);
  host->SetState(bxStateFinish, nullptr, kStateKindPlain);
  EXPECT_EQ(TextItems(page).size(), before + 1);
}

// A presentation read from a file gives a new box a text whose stored
// characters say 12 points. The box takes the document's current format,
// and that is what the Text bar shows from the start of the typing: the
// size and font the typed text has.
TEST_F(TextToolTest, WhileTypingInANewBoxTheCurrentFormatIsTheTypedTexts) {
  ReadBack("stored.qsd");
  qxFontInfo second{};
  second.font = 2;
  second.nameState = qxStateValid;
  ASSERT_EQ(qxGetFontInfo(doc->GetPresentation(), &second), qxOK) << "a second font to give";
  ASSERT_EQ(doc->LoadTextStyle(5), 0);
  qxTextFormat given = doc->GetCurrentTextFormat();
  ASSERT_EQ(given.states[qxTfSize], qxStateValid);
  ASSERT_NE(LONG{given.size}, 12);
  given.states[qxTfFont] = qxStateValid;
  given.font = 2;
  doc->SetCurrentTextFormat(given);
  UseTextTool();
  Click(ClientAt(5 * kInch, 5 * kInch));
  ASSERT_EQ(host->GetState(), bxStateEditing);
  qxObject* box = host->GetEditedObject();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(LONG{doc->GetCurrentTextFormat().size}, LONG{given.size}) << "before a key";
  EXPECT_EQ(LONG{doc->GetCurrentTextFormat().font}, 2) << "before a key";
  Type("Hello");
  const qxTextFormat shown = doc->GetCurrentTextFormat();
  host->SetState(bxStateFinish, nullptr, kStateKindPlain);
  qxTextFormat typed{};
  typed.all = 1;
  ASSERT_EQ(qxGetTextFormat(box, &typed), qxOK);
  EXPECT_EQ(typed.states[qxTfSize], qxStateValid);
  EXPECT_EQ(LONG{typed.size}, LONG{given.size});
  EXPECT_EQ(LONG{typed.font}, 2);
  EXPECT_EQ(shown.states[qxTfSize], qxStateValid);
  EXPECT_EQ(LONG{shown.size}, LONG{typed.size});
  EXPECT_EQ(shown.states[qxTfFont], qxStateValid);
  EXPECT_EQ(LONG{shown.font}, LONG{typed.font});
}

// A new box takes the document's text style when one is chosen, and is
// body text (style 5) when its format leaves the style unset.
TEST_F(TextToolTest, ANewBoxWithoutAChosenStyleIsBodyText) {
  struct Case {
    const char* what;
    WORD state;
    LONG style;
    bool textSelected;
    LONG expected;
  };
  const Case cases[] = {
      {"style unset", 0, 2, false, 5},
      {"style mixed over a selection", qxStateMixed, 2, false, 5},
      {"Presentation Title chosen", qxStateValid, 2, false, 2},
      // The last box, still selected, has a format of its own: a fresh one.
      {"a text selected", qxStateValid, 2, true, 5},
  };
  LONG x = kInch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qxTextFormat current = doc->GetCurrentTextFormat();
    current.states[qxTfStyle] = c.state;
    current.style = c.style;
    doc->SetCurrentTextFormat(current);
    if (!c.textSelected) {
      ASSERT_EQ(qxSelect(view->GetPort(), slide1, nullptr, 3), qxOK);
    }
    qndtest::PumpMessages();
    ASSERT_EQ(Selected().empty(), !c.textSelected);
    UseTextTool();
    Click(ClientAt(x, kInch));
    x += 2 * kInch;
    ASSERT_EQ(host->GetState(), bxStateEditing);
    qxObject* box = host->GetEditedObject();
    ASSERT_NE(box, nullptr);
    Type("Box");
    host->SetState(bxStateFinish, nullptr, kStateKindPlain);
    qxTextFormat made{};
    made.all = 1;
    ASSERT_EQ(qxGetTextFormat(box, &made), qxOK);
    EXPECT_EQ(made.states[qxTfStyle], qxStateValid);
    EXPECT_EQ(LONG{made.style}, c.expected);
  }
}

TEST_F(TextToolTest, TheEditedBoxResizesByItsHandleAndEditingGoesOn) {
  ASSERT_EQ(view->SetZoom(1000), 1);
  qxObject* text = AddText(slide1, 2 * kInch, 2 * kInch, 3 * kInch, kInch, "Wider");
  UseTextTool();
  Click(ClientAt(3 * kInch, 2 * kInch + kInch / 2));
  ASSERT_EQ(host->GetEditedObject(), text);
  // The right handle, dragged an inch to the right.
  Drag(ClientAt(5 * kInch, 2 * kInch + kInch / 2), ClientAt(6 * kInch, 2 * kInch + kInch / 2));
  EXPECT_EQ(host->GetState(), bxStateEditing);
  EXPECT_EQ(host->GetEditedObject(), text);
  EXPECT_EQ(::GetFocus(), EditorWindow());
  const auto frame = Frame(text);
  EXPECT_EQ(frame[0], 2 * kInch);
  EXPECT_NEAR(frame[2], 4 * kInch, kInch / 90);
  EXPECT_EQ(g_qndPreTranslate, FALSE);
  host->SetState(bxStateFinish, nullptr, kStateKindPlain);
  EXPECT_EQ(g_qndPreTranslate, TRUE);
}

TEST_F(TextToolTest, ARotatedItemIsEditedUprightAndTurnedBack) {
  qxObject* text = AddText(slide1, 2 * kInch, 2 * kInch, 3 * kInch, kInch, "Turned");
  ASSERT_EQ(qxRotateObjects(text, 30), qxOK);
  auto rotation = [&] {
    qxTextEditRec info{};
    info.all = 1;
    EXPECT_EQ(qxGetTextEditInfo(text, &info), qxOK);
    return info.rotation;
  };
  ASSERT_EQ(rotation(), 30);
  UseTextTool();
  Click(ClientAt(3 * kInch + kInch / 2, 2 * kInch + kInch / 2));
  ASSERT_EQ(host->GetEditedObject(), text);
  EXPECT_EQ(rotation(), 0);
  EXPECT_EQ(Tool()->GetRotation(), 30);
  host->SetState(bxStateFinish, nullptr, kStateKindPlain);
  EXPECT_EQ(rotation(), 30);
}

TEST_F(TextToolTest, OnlyATextDialogKeepsTheEditorOpenWhenItTakesTheFocus) {
  AddText(slide1, 2 * kInch, 2 * kInch, 3 * kInch, kInch, "Focus");
  struct Case {
    const char* label;
    bool keeps;
  };
  for (const Case& c : {Case{BX_TEXT_DIALOG_MARK, true}, Case{"Name:", false}}) {
    SCOPED_TRACE(c.label);
    UseTextTool();
    Click(ClientAt(3 * kInch, 2 * kInch + kInch / 2));
    ASSERT_EQ(host->GetState(), bxStateEditing);
    CWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(0, qndtest::FrameworkWindowClass("qndtest text dialog"), "dialog",
                                WS_POPUP, RECT{50, 50, 250, 150}, &frame, 0));
    CStatic label;
    ASSERT_TRUE(label.Create(c.label, WS_CHILD, RECT{0, 0, 10, 10}, &dialog, 100));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 100, 30}, &dialog, 101));
    dialog.ShowWindow(SW_SHOW);
    edit.SetFocus();
    qndtest::PumpMessages();
    EXPECT_EQ(host->GetState() == bxStateEditing, c.keeps);
    dialog.DestroyWindow();
    qndtest::PumpMessages();
    host->SetState(bxStateFinish, nullptr, kStateKindPlain);
  }
}

TEST_F(TextToolTest, TypingPastTheWindowsEdgeScrollsTheCaretIntoView) {
  ASSERT_EQ(view->SetZoom(4000), 1);
  // A box that reaches past the window's right edge.
  CRect client;
  view->GetClientRect(&client);
  qxMeasure left{};
  view->ClientToPage(0, client.right - 200, &left);
  qxMeasure top{};
  view->ClientToPage(1, client.top + 100, &top);
  qxObject* text = AddText(slide1, MeasureToFixedInches(left), MeasureToFixedInches(top), 5 * kInch, kInch / 2, "");
  UseTextTool();
  Click(POINT{client.right - 190, client.top + 110});
  ASSERT_EQ(host->GetEditedObject(), text);
  const LONG scrollBefore = view->GetScrollX();
  Type("The caret runs on well past the right edge of the window");
  EXPECT_LT(view->GetScrollX(), scrollBefore);
}

}  // namespace
}  // namespace qndtest_editor
