/*
 * Exercises in-place text editing from the begin call to the end call, against a real parent
 * window and a fake seam that notes what each editor was given. A test fills a begin record, opens
 * an editor on an item, and then reads the text instance, the fake and the window system to see
 * what changed. In the records a value counts only when its entry in states is set, so tests
 * switch single values on and off there. Refused calls are expected to leave the item as it was.
 */
#include <qnden50/text.h>

#include <gtest/gtest.h>

#include <platform/user.h>

#include "model/item_text.h"
#include "render/scale.h"
#include "tests/text_items_fixture.h"
#include "tests/text_seam_fake.h"

namespace {
// A begin record with the parent window, view rectangle and editor option.
qxTextEditRec Begin(HWND parent) {
  // The three flags are set together with the values below; a value whose flag stays 0, such as
  // the zoom, counts as not given.
  qxTextEditRec r{};
  r.states[qxTeParentWindow] = r.states[qxTeViewRect] = r.states[qxTeOption] = 1;
  r.parentWindow = static_cast<DWORD>(parent);
  r.viewRect[0] = 5;
  r.viewRect[1] = 6;
  r.viewRect[2] = 105;
  r.viewRect[3] = 56;
  r.editorOption = 9;
  return r;
}

}  // namespace

// The editors open in a window of the headless display; the stand-in sees
// the option and background handed over, which the text engine keeps no
// record of.
class TextEditTest : public TextItemsTest {
 protected:
  // The window class is not unregistered afterwards, so a later test in the same process registers
  // a name that exists already. That is why only the window handle is asserted.
  void SetUp() override {
    TextItemsTest::SetUp();
    WNDCLASSA frameClass{};
    frameClass.lpfnWndProc = DefWindowProcA;
    frameClass.lpszClassName = "TextEditTestFrame";
    RegisterClassA(&frameClass);
    frame = CreateWindowExA(0, "TextEditTestFrame", "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 500, 300, 0,
                            0, 0, nullptr);
    ASSERT_NE(frame, 0u);
  }
  // The frame goes last, so an editor that a test left open still has its parent window while the
  // base class tears down.
  void TearDown() override {
    TextItemsTest::TearDown();
    DestroyWindow(frame);
  }
  // The fourth byte 0 marks a plain colour with no scheme entry behind it.
  static void SetTextColour(qxItem* item, COLORREF rgb) {
    const qxColor colour{GetRValue(rgb), GetGValue(rgb), GetBValue(rgb), 0};
    txSetTextColor(item->text->instance, &colour, 0);
  }
  // Also fails the test when the selection is a range, since start and end must meet for one caret
  // position to exist.
  static LONG Caret(const qxItem* item) {
    LONG start = 0, end = 0;
    txGetSelection(item->text->instance, &start, &end);
    EXPECT_EQ(start, end);
    return end;
  }
  qxTextEditRec Begin() const { return ::Begin(frame); }

  FakeTextSeam seam;
  HWND frame = 0;
};

// Two ways to lack a parent: the flag is set but the handle is 0, or the handle is good but its
// flag is cleared.
TEST_F(TextEditTest, BeginningWithoutAParentWindowChangesNothing) {
  qxItem* item = AddText("abc");
  const DWORD mode = Text(item)->displayFlags;
  const LONG scale = Text(item)->scaleX;
  for (qxTextEditRec r : {::Begin(0), [this] {
                            qxTextEditRec missing = Begin();
                            missing.states[qxTeParentWindow] = 0;
                            return missing;
                          }()}) {
    // A zoom is given as well, so that a begin call which applied the scale before checking the
    // parent would show up in scaleX.
    r.states[qxTeZoom] = 1;
    r.zoom = 2000;
    EXPECT_EQ(qxBeginTextEdit(O(item), &r), qxBadArgument);
  }
  EXPECT_EQ(Text(item)->displayFlags, mode);
  EXPECT_EQ(Text(item)->scaleX, scale);
  EXPECT_EQ(Text(item)->editWindow, 0u);
  EXPECT_TRUE(seam.editors.empty());
  EXPECT_EQ(qxIsTextEditing(O(item)), qxNo) << "never edited";
  qxTextEditRec r = Begin();
  // A rectangle is refused by its type, which is a different result from the bad argument given
  // for a null item.
  EXPECT_EQ(qxBeginTextEdit(O(AddItem(type_code::kItemClass | item_kind::kRectangle)), &r), qxWrongType);
  EXPECT_EQ(qxBeginTextEdit(nullptr, &r), qxBadArgument);
  EXPECT_EQ(qxIsTextEditing(nullptr), qxBadArgument);
}

TEST_F(TextEditTest, AnEditOpensTheEditorAndEndsClosingIt) {
  qxItem* item = AddText("abc");
  qxTextEditRec r = Begin();
  r.states[qxTeZoom] = r.states[qxTeCaret] = 1;
  // Zoom counts in thousandths and scale in 1/0x10000 parts: 1500 gives 1.5 * 0x10000 = 0x18000,
  // and the 500 used further down gives 0x8000.
  r.zoom = 1500;
  r.caretPlacement = 1;
  ASSERT_EQ(qxBeginTextEdit(O(item), &r), qxOK);
  tx::qxTextInstance* t = Text(item);
  EXPECT_EQ(qxIsTextEditing(O(item)), qxOK);
  ASSERT_NE(t->editWindow, 0u);
  EXPECT_EQ(GetParent(t->editWindow), frame);
  EXPECT_EQ(seam.editors[item->text->instance].parent, frame);
  EXPECT_EQ(seam.editors[item->text->instance].option, 9);
  EXPECT_EQ(t->scaleX, 0x18000);
  EXPECT_EQ(t->viewX, 5);
  // The instance keeps a height instead of a bottom edge: top 6 plus height 50 gives back the 56
  // of the record.
  EXPECT_EQ(t->viewY + t->viewHeight, 56);
  EXPECT_EQ(Caret(item), t->End()) << "placement 1 puts the caret at the end";
  ASSERT_NE(t->context->colorHook, nullptr);

  qxTextEditRec info{};
  // Setting all asks for the values without flagging each one in states.
  info.all = 1;
  ASSERT_EQ(qxGetTextEditInfo(O(item), &info), qxOK);
  EXPECT_EQ(DWORD{info.editorWindow}, static_cast<DWORD>(t->editWindow));
  EXPECT_TRUE(IsWindow(static_cast<HWND>(DWORD{info.editorWindow})));
  EXPECT_EQ(LONG{info.currentZoom}, 1500);

  // Only the zoom is flagged. The zeros in viewRect must not be taken for a new rectangle, so
  // viewX has to stay 5.
  qxTextEditRec view{};
  view.states[qxTeZoom] = 1;
  view.zoom = 500;
  ASSERT_EQ(qxSetTextEditView(O(item), &view), qxOK);
  EXPECT_EQ(t->scaleX, 0x8000);
  EXPECT_EQ(t->viewX, 5) << "the rectangle was not given";

  // A missing end record is refused and the edit goes on, which the successful end call below
  // relies on.
  EXPECT_EQ(qxEndTextEdit(O(item), nullptr), qxBadArgument);
  qxEndTextEditRec end{};
  end.notifyPort = O(&end);
  const size_t before = views.notices.size();
  // The handle is saved first, so that the closed window can still be tested after the edit has
  // ended.
  const HWND editor = t->editWindow;
  ASSERT_EQ(qxEndTextEdit(O(item), &end), qxOK);
  EXPECT_EQ(qxIsTextEditing(O(item)), qxNo);
  EXPECT_FALSE(IsWindow(editor));
  EXPECT_EQ(t->context->colorHook, nullptr);
  ASSERT_EQ(views.notices.size(), before + 1);
  EXPECT_EQ(views.notices.back().object, O(item));
}

TEST_F(TextEditTest, TheEditorTakesTheScaleItsPageIsPaintedAtForTheZoom) {
  qxItem* item = AddText("abc");
  qxTextEditRec r = Begin();
  r.states[qxTeZoom] = 1;
  r.zoom = 1319;
  ASSERT_EQ(qxBeginTextEdit(O(item), &r), qxOK);
  // At 131.9 % the 6.67 by 5 inch page covers 844 by 633 whole pixels, and
  // the view's painting maps the page onto them: the edited text takes that
  // scale, not the bare zoom, so that it lies exactly where the page draws it.
  const RECT units = gfxScaledRectUnits(p->pageSetup, &p->scale);
  ASSERT_EQ(units.right - units.left, MulDiv(640, 0x10000, 96));
  // The width scale comes from whole pixels: 844 / 640 = 1.31875, about 86426 in 1/0x10000 parts.
  // The bare zoom of 1.319 would give 86442, and the inequality below makes sure the two really
  // differ in this case.
  const qxScaleRecord painted = gfxMapScaleRecord(units, RECT{0, 0, 844, 633}, 96, 96, 0x10000);
  EXPECT_EQ(Text(item)->scaleX, painted.scaleX);
  EXPECT_EQ(Text(item)->scaleY, painted.scaleY);
  EXPECT_NE(painted.scaleX, MulDiv(1319, 0x10000, 1000));
  qxTextEditRec info{};
  info.states[qxTeCurrentZoom] = 1;
  ASSERT_EQ(qxGetTextEditInfo(O(item), &info), qxOK);
  EXPECT_EQ(LONG{info.currentZoom}, 1319);
  qxEndTextEditRec end{};
  EXPECT_EQ(qxEndTextEdit(O(item), &end), qxOK);
}

// The mode word's bit 0x1000 keeps an instance's editor shut.
TEST_F(TextEditTest, AnEditorThatCannotOpenGivesNothingDone) {
  qxItem* item = AddText("abc");
  Text(item)->displayFlags |= 0x1000;
  qxTextEditRec r = Begin();
  EXPECT_EQ(qxBeginTextEdit(O(item), &r), qxNothingDone);
  EXPECT_EQ(qxIsTextEditing(O(item)), qxNo);
}

// Every mode bit but the one that keeps the editor shut is set beforehand.
TEST_F(TextEditTest, TheModeWordIsPreparedForTheKindOfItem) {
  // One row per kind of item. The field mode is compared with displayFlags after the begin call,
  // and flagBits with layoutFlags.
  struct Case {
    DWORD type;
    bool wrap;
    WORD styleFlags;
    DWORD mode;
    DWORD flagBits;
  } cases[] = {
      {type_code::kItemClass | item_kind::kText, false, 0, 0xACC7, 0},
      {type_code::kItemClass | item_kind::kText, true, 0, 0xACD7, 0},
      {type_code::kItemClass | item_kind::kButton, true, 0, 0xAEC7, 0x08},
      {type_code::kItemClass | item_kind::kText, true, 0x10, 0xECC3, 0},
  };
  for (const Case& c : cases) {
    qxItem* item = AddItem(c.type);
    item->style->flags = static_cast<WORD>(item->style->flags | c.styleFlags);
    // Starting from set bits shows what the begin call clears. Word wrap on a plain text item
    // leaves 0x10 standing (0xACD7 against 0xACC7). The button loses that bit despite its wrap but
    // keeps 0x200, and style flag 0x10 keeps 0x4000 while 0x10 and 0x04 go.
    Text(item)->displayFlags = 0xEFFF;
    // Both bits are set beforehand: text items must lose the two, while the button keeps 0x08.
    Text(item)->layoutFlags = 0x18;
    qxTextEditRec r = Begin();
    r.states[qxTeWordWrap] = 1;
    r.wordWrap = c.wrap ? 1 : 0;
    ASSERT_EQ(qxBeginTextEdit(O(item), &r), qxOK);
    EXPECT_EQ(Text(item)->displayFlags, c.mode) << c.type << " " << c.wrap;
    EXPECT_EQ(Text(item)->layoutFlags, c.flagBits);
    qxEndTextEditRec end{};
    EXPECT_EQ(qxEndTextEdit(O(item), &end), qxOK);
  }
}

TEST_F(TextEditTest, TheEditorBackgroundStandsApartFromTheText) {
  qxItem* white = AddText("abc");
  SetTextColour(white, RGB(255, 255, 255));
  qxTextEditRec r = Begin();
  ASSERT_EQ(qxBeginTextEdit(O(white), &r), qxOK);
  EXPECT_EQ(seam.backgrounds[white->text->instance], 0x808080u) << "white text on a white page";

  qxItem* shape = AddItem(type_code::kItemClass | item_kind::kRectangle);
  shape->frame.unscaled = {0, 0, 200, 200};
  shape->style->flags |= 0x01;
  // Both colours are the same red, so the result does not depend on which of them the fill uses.
  shape->style->colors[0] = shape->style->colors[1] = {200, 0, 0, 0};
  qxItem* black = AddText("abc");
  // This frame lies wholly inside the rectangle's 200 by 200, so the red is what the text stands
  // on.
  black->frame.unscaled = {10, 10, 100, 100};
  SetTextColour(black, RGB(0, 0, 0));
  ASSERT_EQ(qxBeginTextEdit(O(black), &r), qxOK);
  const COLORREF background = seam.backgrounds[black->text->instance];
  // Limits are used here instead of an exact value: red must dominate, with 200 in the fill, and
  // green must stay low.
  EXPECT_GT(GetRValue(background), 150) << "the red behind the item";
  EXPECT_LT(GetGValue(background), 40);

  qxItem* onWhite = AddText("abc");
  SetTextColour(onWhite, RGB(0, 0, 0));
  ASSERT_EQ(qxBeginTextEdit(O(onWhite), &r), qxOK);
  EXPECT_EQ(seam.backgrounds[onWhite->text->instance], 0xFFFFFFu) << "black text on white keeps white";
}

TEST_F(TextEditTest, TheColourHookResolvesSchemeEntriesOfThePage) {
  qxItem* item = AddText("abc");
  qxColorScheme scheme{};
  scheme.count = 24;
  // Entry numbers start at 1 for the hook: 5 finds colors[4], while 0 means no entry and hands
  // back the colour passed in.
  scheme.colors[4] = {1, 2, 3, 5};
  page->scheme = &scheme;
  qxTextEditRec r = Begin();
  ASSERT_EQ(qxBeginTextEdit(O(item), &r), qxOK);
  const tx::qxTextContext* c = Text(item)->context;
  EXPECT_EQ(c->colorHook(c->hookUser, 0x123456, 5), RGB(1, 2, 3));
  EXPECT_EQ(c->colorHook(c->hookUser, 0x123456, 0), 0x123456u);
  qxEndTextEditRec end{};
  EXPECT_EQ(qxEndTextEdit(O(item), &end), qxOK);
  // The scheme is a local of this test, so the page must let go of it before the test returns.
  page->scheme = nullptr;
}
