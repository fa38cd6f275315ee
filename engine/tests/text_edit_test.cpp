#include <qnden50/text.h>

#include <gtest/gtest.h>

#include "model/item_text.h"
#include "render/scale.h"
#include "tests/text_items_fixture.h"

namespace {
// A begin record with the parent window, view rectangle and editor option.
qxTextEditRec Begin(DWORD parent = 0x80000010) {
  qxTextEditRec r{};
  r.states[qxTeParentWindow] = r.states[qxTeViewRect] = r.states[qxTeOption] = 1;
  r.parentWindow = parent;
  r.viewRect[0] = 5;
  r.viewRect[1] = 6;
  r.viewRect[2] = 105;
  r.viewRect[3] = 56;
  r.editorOption = 9;
  return r;
}

}  // namespace

class TextEditTest : public FakeTextItemsTest {
 protected:
  void SetTextColour(qxItem* item, COLORREF rgb) {
    const LONG index = text.txAddColor(item->text->instance, rgb, 0);
    for (FakeCharFormat& c : Text(item)->chars) c.color = index;
  }
};

TEST_F(TextEditTest, BeginningWithoutAParentWindowChangesNothing) {
  qxItem* item = AddText("abc");
  const DWORD mode = Text(item)->displayFlags;
  for (qxTextEditRec r : {Begin(0), [] {
                            qxTextEditRec missing = Begin();
                            missing.states[qxTeParentWindow] = 0;
                            return missing;
                          }()}) {
    r.states[qxTeZoom] = 1;
    r.zoom = 2000;
    EXPECT_EQ(qxBeginTextEdit(O(item), &r), qxBadArgument);
  }
  EXPECT_EQ(Text(item)->displayFlags, mode);
  EXPECT_EQ(Text(item)->scaleX, 0x10000);
  EXPECT_EQ(Text(item)->window, 0u);
  EXPECT_EQ(qxIsTextEditing(O(item)), qxNo) << "never edited";
  qxTextEditRec r = Begin();
  EXPECT_EQ(qxBeginTextEdit(O(AddItem(type_code::kItemClass | item_kind::kRectangle)), &r), qxWrongType);
  EXPECT_EQ(qxBeginTextEdit(nullptr, &r), qxBadArgument);
  EXPECT_EQ(qxIsTextEditing(nullptr), qxBadArgument);
}

TEST_F(TextEditTest, AnEditOpensTheEditorAndEndsClosingIt) {
  qxItem* item = AddText("abc");
  qxTextEditRec r = Begin();
  r.states[qxTeZoom] = r.states[qxTeCaret] = 1;
  r.zoom = 1500;
  r.caretPlacement = 1;
  ASSERT_EQ(qxBeginTextEdit(O(item), &r), qxOK);
  FakeTextInstance* t = Text(item);
  EXPECT_EQ(qxIsTextEditing(O(item)), qxOK);
  EXPECT_EQ(t->parent, 0x80000010u);
  EXPECT_EQ(t->editorOption, 9);
  EXPECT_EQ(t->scaleX, 0x18000);
  EXPECT_EQ(t->view.left, 5);
  EXPECT_EQ(t->view.bottom, 56);
  EXPECT_EQ(t->caret, 3) << "placement 1 puts the caret at the end";
  ASSERT_NE(t->hook, nullptr);

  qxTextEditRec info{};
  info.all = 1;
  ASSERT_EQ(qxGetTextEditInfo(O(item), &info), qxOK);
  EXPECT_EQ(DWORD{info.editorWindow}, static_cast<DWORD>(t->window));
  EXPECT_GE(DWORD{info.editorWindow}, 0x80000000u);
  EXPECT_EQ(LONG{info.currentZoom}, 1500);

  qxTextEditRec view{};
  view.states[qxTeZoom] = 1;
  view.zoom = 500;
  ASSERT_EQ(qxSetTextEditView(O(item), &view), qxOK);
  EXPECT_EQ(t->scaleX, 0x8000);
  EXPECT_EQ(t->view.left, 5) << "the rectangle was not given";

  EXPECT_EQ(qxEndTextEdit(O(item), nullptr), qxBadArgument);
  qxEndTextEditRec end{};
  end.notifyPort = O(&end);
  const size_t before = views.notices.size();
  ASSERT_EQ(qxEndTextEdit(O(item), &end), qxOK);
  EXPECT_EQ(qxIsTextEditing(O(item)), qxNo);
  EXPECT_EQ(t->hook, nullptr);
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

TEST_F(TextEditTest, AnEditorThatCannotOpenGivesNothingDone) {
  qxItem* item = AddText("abc");
  text.failOpen = true;
  qxTextEditRec r = Begin();
  EXPECT_EQ(qxBeginTextEdit(O(item), &r), qxNothingDone);
  EXPECT_EQ(qxIsTextEditing(O(item)), qxNo);
}

TEST_F(TextEditTest, TheModeWordIsPreparedForTheKindOfItem) {
  struct Case {
    DWORD type;
    bool wrap;
    WORD styleFlags;
    DWORD mode;
    DWORD flagBits;
  } cases[] = {
      {type_code::kItemClass | item_kind::kText, false, 0, 0xBCC7, 0},
      {type_code::kItemClass | item_kind::kText, true, 0, 0xBCD7, 0},
      {type_code::kItemClass | item_kind::kButton, true, 0, 0xBEC7, 0x08},
      {type_code::kItemClass | item_kind::kText, true, 0x10, 0xFCC3, 0},
  };
  for (const Case& c : cases) {
    qxItem* item = AddItem(c.type);
    item->style->flags = static_cast<WORD>(item->style->flags | c.styleFlags);
    Text(item)->displayFlags = 0xFFFF;
    Text(item)->flagBits = 0x18;
    qxTextEditRec r = Begin();
    r.states[qxTeWordWrap] = 1;
    r.wordWrap = c.wrap ? 1 : 0;
    ASSERT_EQ(qxBeginTextEdit(O(item), &r), qxOK);
    EXPECT_EQ(Text(item)->displayFlags, c.mode) << c.type << " " << c.wrap;
    EXPECT_EQ(Text(item)->flagBits, c.flagBits);
    Text(item)->displayFlags = 0;
    Text(item)->flagBits = 0;
  }
}

TEST_F(TextEditTest, TheEditorBackgroundStandsApartFromTheText) {
  qxItem* white = AddText("abc");
  SetTextColour(white, RGB(255, 255, 255));
  qxTextEditRec r = Begin();
  ASSERT_EQ(qxBeginTextEdit(O(white), &r), qxOK);
  EXPECT_EQ(Text(white)->background, 0x808080u) << "white text on a white page";

  qxItem* shape = AddItem(type_code::kItemClass | item_kind::kRectangle);
  shape->frame.unscaled = {0, 0, 200, 200};
  shape->style->flags |= 0x01;
  shape->style->colors[0] = shape->style->colors[1] = {200, 0, 0, 0};
  qxItem* black = AddText("abc");
  black->frame.unscaled = {10, 10, 100, 100};
  SetTextColour(black, RGB(0, 0, 0));
  ASSERT_EQ(qxBeginTextEdit(O(black), &r), qxOK);
  const COLORREF background = Text(black)->background;
  EXPECT_GT(GetRValue(background), 150) << "the red behind the item";
  EXPECT_LT(GetGValue(background), 40);

  qxItem* onWhite = AddText("abc");
  SetTextColour(onWhite, RGB(0, 0, 0));
  ASSERT_EQ(qxBeginTextEdit(O(onWhite), &r), qxOK);
  EXPECT_EQ(Text(onWhite)->background, 0xFFFFFFu) << "black text on white keeps white";
}

TEST_F(TextEditTest, TheColourHookResolvesSchemeEntriesOfThePage) {
  qxItem* item = AddText("abc");
  qxColorScheme scheme{};
  scheme.count = 24;
  scheme.colors[4] = {1, 2, 3, 5};
  page->scheme = &scheme;
  qxTextEditRec r = Begin();
  ASSERT_EQ(qxBeginTextEdit(O(item), &r), qxOK);
  FakeTextInstance* t = Text(item);
  EXPECT_EQ(t->hook(t->hookUser, 0x123456, 5), RGB(1, 2, 3));
  EXPECT_EQ(t->hook(t->hookUser, 0x123456, 0), 0x123456u);
  page->scheme = nullptr;
}
