// The arrange and image commands through the view's command table on the
// real engine: align to the last selected, centre on the slide, stacking
// order, group with the lock bits, flip, mattes and the conversion to an
// image, and the dialogs of other subsystems they run, scripted.
#include <platform/afx/cmd_ui.h>
#include <platform/afx/menu.h>
#include <platform/user/message_box.h>
#include <qnden50/drawing.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>

#include <deque>
#include <memory>
#include <string>

#include "app/neighbours.h"
#include "app/qndapp.h"
#include "editor/editor_ids.h"
#include "objects/measures.h"
#include "tools_fixture.h"

namespace qndtest_editor {
namespace {

// Drives the view as the framework does: a test builds items on slide1, selects them, asks Update
// whether a command is on, runs it with Command and then compares Stack, Frame or Bounds. Message
// boxes never wait for a user; their texts collect in boxes and their replies come from answers.
class ArrangeTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    platform::user::SetMessageBoxHandler([this](const platform::user::MessageBoxRequest& request) {
      boxes.push_back(request.text);
      // The text is recorded before this point, so a box without a scripted answer still shows up
      // in boxes. It then gets the default answer for its button type.
      if (answers.empty()) return platform::user::DefaultMessageBoxAnswer(request.type);
      const int answer = answers.front();
      answers.pop_front();
      return answer;
    });
  }
  void TearDown() override {
    // The handler captures this fixture, so it has to be removed before the fixture is destroyed.
    platform::user::SetMessageBoxHandler(nullptr);
    ToolsTest::TearDown();
  }

  // The items become the selection in this order.
  void SelectInOrder(std::initializer_list<qxObject*> items) {
    // Mode 3 with no item empties the selection, and mode 1 then adds one item at a time. An empty
    // list therefore just clears the selection. A failed ASSERT here leaves this helper, not the
    // calling test.
    ASSERT_EQ(qxSelect(view->GetPort(), slide1, nullptr, 3), qxOK);
    for (qxObject* item : items) ASSERT_EQ(qxSelect(view->GetPort(), slide1, item, 1), qxOK);
    qndtest::PumpMessages();
  }
  void Command(UINT id) {
    // Cleared first so that afterwards boxes holds what this command showed and nothing older.
    // Scripted answers are not cleared: those left unused stay queued for the next box.
    boxes.clear();
    view->SendMessage(WM_COMMAND, id, 0);
    qndtest::PumpMessages();
  }
  // Stands in for a menu item and keeps what the update handler sets. It starts enabled with an
  // empty text, so a handler that never calls Enable reads as enabled.
  struct Answer : CCmdUI {
    BOOL enabled = TRUE;
    std::string text;
    void Enable(BOOL on) override { enabled = on; }
    void SetText(LPCSTR value) override { text = value; }
  };
  Answer Update(UINT id) {
    Answer ui;
    ui.m_nID = id;
    // Routed straight to the command table with no menu attached, so the handler sees an ordinary
    // item and not a popup entry.
    view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return ui;
  }
  // Walks the top items of the slide from back to front, so a member of a group does not appear,
  // only the group itself.
  std::vector<qxObject*> Stack() {
    std::vector<qxObject*> out;
    qxIterator walk{qxWalkTopItems, nullptr, 0, nullptr, nullptr, 0, 0};
    qxObject* item = nullptr;
    for (LONG s = qxGetFirst(slide1, &walk, &item); s == qxOK && item != nullptr; s = qxGetNext(&walk, &item))
      out.push_back(item);
    return out;
  }
  std::array<LONG, 4> Bounds(qxObject* item) {
    qxGeometryAttrs geometry{};
    // Asks for the whole geometry at once. The bounds are converted to the fixed inches that the
    // tests place items in, which lets them be compared directly with Frame.
    geometry.all = 1;
    EXPECT_EQ(qxGetObjectGeometry(item, &geometry), qxOK);
    return {MeasureToFixedInches(geometry.bounds[0]), MeasureToFixedInches(geometry.bounds[1]),
            MeasureToFixedInches(geometry.bounds[2]), MeasureToFixedInches(geometry.bounds[3])};
  }

  std::vector<std::string> boxes;
  std::deque<int> answers;
};

TEST_F(ArrangeTest, AlignMovesTheOthersToTheLastSelected) {
  constexpr LONG k = kInch / 4;
  struct Case {
    // Each case computes the expected corner from the item's own place and size. Align right puts
    // the 1 inch wide item at 7 - 1 = 6 inches and the 3 inch wide one at 4. On the horizontal
    // axis the item 3/4 inch high goes to 4 + (1 - 3/4) / 2 = 4.125 inches.
    UINT id;
    // Expected left and top of an item of width w and height h at (x, y),
    // against the reference at (5, 4) inches of 2 by 1 inches.
    LONG (*left)(LONG x, LONG w);
    LONG (*top)(LONG y, LONG h);
  } cases[] = {
      {BX_ID_ALIGN_LEFT, [](LONG, LONG) { return 5 * kInch; }, [](LONG y, LONG) { return y; }},
      {BX_ID_ALIGN_RIGHT, [](LONG, LONG w) { return 7 * kInch - w; }, [](LONG y, LONG) { return y; }},
      {BX_ID_ALIGN_TOP, [](LONG x, LONG) { return x; }, [](LONG, LONG) { return 4 * kInch; }},
      {BX_ID_ALIGN_BOTTOM, [](LONG x, LONG) { return x; }, [](LONG, LONG h) { return 5 * kInch - h; }},
      {BX_ID_ALIGN_HORIZONTAL_AXIS, [](LONG x, LONG) { return x; },
       [](LONG, LONG h) { return 4 * kInch + (kInch - h) / 2; }},
      {BX_ID_ALIGN_VERTICAL_AXIS, [](LONG, LONG w) { return 5 * kInch + (2 * kInch - w) / 2; },
       [](LONG y, LONG) { return y; }},
      {BX_ID_ALIGN_BOTH_AXES, [](LONG, LONG w) { return 5 * kInch + (2 * kInch - w) / 2; },
       [](LONG, LONG h) { return 4 * kInch + (kInch - h) / 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    qxObject* a = AddRectangle(slide1, kInch, kInch, kInch, 3 * k, RGB(255, 0, 0));
    qxObject* b = AddRectangle(slide1, 2 * kInch, 6 * kInch, 3 * kInch, kInch, RGB(0, 255, 0));
    // Selected last below, which makes it the reference that the other two move to.
    qxObject* ref = AddRectangle(slide1, 5 * kInch, 4 * kInch, 2 * kInch, kInch, RGB(0, 0, 255));
    SelectInOrder({a, b, ref});
    EXPECT_TRUE(Update(c.id).enabled);
    Command(c.id);
    EXPECT_EQ(Frame(ref), (std::array<LONG, 4>{5 * kInch, 4 * kInch, 2 * kInch, kInch})) << "the reference stays";
    struct Moved {
      qxObject* item;
      LONG x, y, w, h;
    } moved[] = {{a, kInch, kInch, kInch, 3 * k}, {b, 2 * kInch, 6 * kInch, 3 * kInch, kInch}};
    // The starting frames are kept here because the items have already moved; the axis a command
    // does not touch is compared with its old value, and the size must not change on either.
    for (const Moved& m : moved) {
      EXPECT_EQ(Frame(m.item), (std::array<LONG, 4>{c.left(m.x, m.w), c.top(m.y, m.h), m.w, m.h}));
      EXPECT_EQ(Bounds(m.item), Frame(m.item)) << "bounds and frame move together";
    }
    // Each case starts from an empty slide again, so items of one command cannot affect the next.
    for (qxObject* item : {a, b, ref}) qxDeleteObject(slide1, item);
  }
}

TEST_F(ArrangeTest, AlignAndCenterNeedTheirSelections) {
  qxObject* one = AddRectangle(slide1, kInch, kInch, kInch, kInch, RGB(255, 0, 0));
  // Three selections are tried: none, which turns both commands off, and then one item, which is
  // enough for centring but not for aligning.
  SelectInOrder({});
  EXPECT_FALSE(Update(BX_ID_ALIGN_LEFT).enabled);
  EXPECT_FALSE(Update(BX_ID_CENTER_ALL).enabled);
  SelectInOrder({one});
  EXPECT_FALSE(Update(BX_ID_ALIGN_LEFT).enabled) << "one item has nothing to align to";
  EXPECT_TRUE(Update(BX_ID_CENTER_ALL).enabled);
}

// The popups of the Slide and Arrange menus are asked for by their first
// commands: their entries are greyed by position with what those commands need.
TEST_F(ArrangeTest, ThePopupsOfTheArrangeCommandsFollowTheirFirstCommands) {
  // The position in this array is also the position of the popup in holder, so the expected lists
  // below read in the same order.
  const UINT firsts[] = {BX_ID_ALIGN_LEFT,        BX_ID_CENTER_ALL,      BX_ID_BRING_TO_FRONT,
                         BX_ID_ROTATE_CLOCKWISE, BX_ID_FLIP_HORIZONTAL, ID_PLACEHOLDER_FIRST};
  CMenu holder;
  ASSERT_TRUE(holder.CreatePopupMenu());
  for (const UINT first : firsts) {
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    // Detach hands the popup to holder, which destroys it with itself. Without it the local CMenu
    // would destroy the popup at the end of each pass.
    popup.AppendMenu(MF_STRING, first, "entry");
    holder.AppendMenu(MF_POPUP, static_cast<UINT_PTR>(popup.Detach()), "popup");
  }
  auto open = [&] {
    view->SendMessage(WM_INITMENUPOPUP, static_cast<WPARAM>(holder.m_hMenu), 0);
    std::vector<bool> enabled;
    for (UINT i = 0; i < std::size(firsts); ++i) {
      // A popup entry has no command id, so it is read by position. GetMenuState adds the popup's
      // item count in the high byte, hence the test of the grey bit alone.
      enabled.push_back((holder.GetMenuState(i, MF_BYPOSITION) & MF_GRAYED) == 0);
      EXPECT_NE(holder.GetSubMenu(static_cast<int>(i)), nullptr) << "still a popup";
    }
    return enabled;
  };
  qxObject* one = AddRectangle(slide1, kInch, kInch, kInch, kInch, RGB(255, 0, 0));
  qxObject* two = AddRectangle(slide1, 3 * kInch, kInch, kInch, kInch, RGB(0, 0, 255));
  // Add Placeholder belongs to the master views only.
  SelectInOrder({});
  EXPECT_EQ(open(), (std::vector<bool>{false, false, false, false, false, false}));
  SelectInOrder({one});
  // One item turns on everything but the first entry, Align, which needs a second item as its
  // reference; Add Placeholder stays off because this is a slide view.
  EXPECT_EQ(open(), (std::vector<bool>{false, true, true, true, true, false}));
  SelectInOrder({one, two});
  EXPECT_EQ(open(), (std::vector<bool>{true, true, true, true, true, false}));
}

TEST_F(ArrangeTest, EscapeLeavesTheToolFirstAndTheSelectionAfter) {
  qxObject* item = AddRectangle(slide1, kInch, kInch, kInch, kInch, RGB(255, 0, 0));
  SelectInOrder({item});
  // With both a tool and a selection present, each Escape should undo just one of them, which
  // shows their order.
  view->OnToolCommand(BX_ID_TOOL_FIRST + bxToolShape);
  ASSERT_NE(host->GetCurrentTool(), nullptr);
  Command(BX_ID_ESCAPE);
  EXPECT_EQ(host->GetCurrentTool(), nullptr);
  EXPECT_EQ(view->GetCurrentTool(), bxToolSelect);
  EXPECT_EQ(Selected(), std::vector<qxObject*>{item}) << "the first Escape leaves the selection";
  Command(BX_ID_ESCAPE);
  EXPECT_TRUE(Selected().empty());
}

// The item is 2 by 1.5 inches, so centred it starts at (10 - 2) / 2 = 4 and (7.5 - 1.5) / 2 = 3
// inches. It begins at half an inch both ways, so that value remains on the axis a command leaves
// alone.
TEST_F(ArrangeTest, CenterOnSlideCentresEachItemOnThePage) {
  struct Case {
    UINT id;
    LONG left, top;
  } cases[] = {{BX_ID_CENTER_ALL, 4 * kInch, 3 * kInch},
               {BX_ID_CENTER_HORIZONTALLY, 4 * kInch, kInch / 2},
               {BX_ID_CENTER_VERTICALLY, kInch / 2, 3 * kInch}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The page is 10 by 7.5 inches.
    qxObject* item = AddRectangle(slide1, kInch / 2, kInch / 2, 2 * kInch, 3 * kInch / 2, RGB(255, 0, 0));
    SelectInOrder({item});
    Command(c.id);
    const auto frame = Frame(item);
    EXPECT_EQ(frame[0], c.left);
    EXPECT_EQ(frame[1], c.top);
    qxDeleteObject(slide1, item);
  }
}

TEST_F(ArrangeTest, StackingOrderMovesTheSelectionAsTheCommandsSay) {
  // The first selected item ends up outermost. To front with 0 then 1 selected gives 2, 3, 1, 0,
  // with item 0 in front of item 1; to back with 2 then 3 selected gives 2, 3, 0, 1, with item 2
  // at the very back. Moving up from the front is enabled but changes nothing.
  struct Case {
    const char* name;
    UINT id;
    std::vector<int> selected;  // indexes into the stack, back to front, in selection order
    std::vector<int> after;
  } cases[] = {
      {"to front", BX_ID_BRING_TO_FRONT, {0, 1}, {2, 3, 1, 0}},
      {"to front with the frontmost selected", BX_ID_BRING_TO_FRONT, {3, 0}, {1, 2, 0, 3}},
      {"to back", BX_ID_SEND_TO_BACK, {2, 3}, {2, 3, 0, 1}},
      {"to back with the backmost selected", BX_ID_SEND_TO_BACK, {0, 3}, {0, 3, 1, 2}},
      {"up one", BX_ID_UP_ONE_LAYER, {1}, {0, 2, 1, 3}},
      {"down one", BX_ID_DOWN_ONE_LAYER, {2}, {0, 2, 1, 3}},
      {"up from the front", BX_ID_UP_ONE_LAYER, {3}, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<qxObject*> items;
    for (int i = 0; i < 4; ++i) items.push_back(AddRectangle(slide1, i * kInch, kInch, kInch, kInch, RGB(0, 0, 0)));
    // New items go in front of older ones, which is what lets the case numbers serve as stack
    // positions.
    ASSERT_EQ(Stack(), items);
    ASSERT_EQ(qxSelect(view->GetPort(), slide1, nullptr, 3), qxOK);
    for (int index : c.selected) ASSERT_EQ(qxSelect(view->GetPort(), slide1, items[index], 1), qxOK);
    EXPECT_TRUE(Update(c.id).enabled);
    Command(c.id);
    std::vector<qxObject*> expected;
    for (int index : c.after) expected.push_back(items[index]);
    EXPECT_EQ(Stack(), expected);
    for (qxObject* item : items) qxDeleteObject(slide1, item);
  }
}

TEST_F(ArrangeTest, GroupKeepsEveryLockOfItsMembers) {
  qxObject* left = AddRectangle(slide1, kInch, kInch, kInch, kInch, RGB(255, 0, 0));
  qxObject* right = AddRectangle(slide1, 3 * kInch, kInch, kInch, kInch, RGB(0, 255, 0));
  // The engine locks an item in every way or not at all.
  Lock(left);
  // Taken from the engine and not written as a constant, so the test holds whatever bits a full
  // lock sets. The unlocked item must read 0, or the group's flags would prove nothing.
  const LONG locks = GetLockFlags(left);
  ASSERT_EQ(GetLockFlags(right), 0);
  SelectInOrder({left, right});
  ASSERT_TRUE(Update(BX_ID_GROUP).enabled);
  Command(BX_ID_GROUP);
  const std::vector<qxObject*> selected = Selected();
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(TypeCodeOf(selected[0]), qxItemType(qxKindGroup));
  EXPECT_EQ(GetLockFlags(selected[0]), locks) << "a locked member locks the group";
  // The group takes the place of both members among the top items, so it stands alone in the
  // stack.
  EXPECT_EQ(Stack(), std::vector<qxObject*>{selected[0]});
  // And back.
  ASSERT_TRUE(Update(BX_ID_UNGROUP).enabled);
  Command(BX_ID_UNGROUP);
  // Ungrouping leaves the two former members selected, not an empty selection.
  EXPECT_EQ(Selected().size(), 2u);
  EXPECT_EQ(Stack().size(), 2u);
}

// A lone rectangle can be neither grouped nor ungrouped. Adding the sound brings the count to two,
// so it is the sound itself that keeps Group off.
TEST_F(ArrangeTest, GroupIsOffForOneItemAndForSounds) {
  qxObject* rect = AddRectangle(slide1, kInch, kInch, kInch, kInch, RGB(255, 0, 0));
  qxObject* sound = AddItem(slide1, qxItemType(qxKindSound), 0, 0, kInch, kInch);
  SelectInOrder({rect});
  EXPECT_FALSE(Update(BX_ID_GROUP).enabled);
  EXPECT_FALSE(Update(BX_ID_UNGROUP).enabled);
  SelectInOrder({rect, sound});
  EXPECT_FALSE(Update(BX_ID_GROUP).enabled);
}

TEST_F(ArrangeTest, FlipTogglesEachItemOnItsAxis) {
  qxObject* item = AddRectangle(slide1, kInch, kInch, 2 * kInch, kInch, RGB(255, 0, 0));
  SelectInOrder({item});
  auto flips = [&] {
    qxStyleAttrs style{};
    // Marking both states valid asks the engine to fill in these two attributes.
    style.flipHState = style.flipVState = qxStateValid;
    EXPECT_EQ(qxGetObjectStyle(item, &style), qxOK);
    return std::pair<LONG, LONG>{style.flipH != 0, style.flipV != 0};
  };
  ASSERT_TRUE(Update(BX_ID_FLIP_HORIZONTAL).enabled);
  Command(BX_ID_FLIP_HORIZONTAL);
  EXPECT_EQ(flips(), (std::pair<LONG, LONG>{1, 0}));
  Command(BX_ID_FLIP_VERTICAL);
  EXPECT_EQ(flips(), (std::pair<LONG, LONG>{1, 1}));
  // The second horizontal flip cancels the first while the vertical one stays, which shows that
  // each axis toggles by itself.
  Command(BX_ID_FLIP_HORIZONTAL);
  EXPECT_EQ(flips(), (std::pair<LONG, LONG>{0, 1}));
}

// The picture takes the shape's place and its outline as its matte; the
// shape goes. With the matted picture alone selected the command removes
// the matte again.
TEST_F(ArrangeTest, AMatteGivesThePictureTheShapesPlaceAndOutlineAndComesOffAgain) {
  qxObject* picture = AddPicture(slide1, kInch, kInch, 2 * kInch, 2 * kInch);
  qxObject* shape = AddItem(slide1, qxItemType(qxKindEllipse), 2 * kInch, 2 * kInch, 3 * kInch, kInch);
  // Read before the command runs, because the shape no longer exists afterwards.
  const std::array<LONG, 4> shapeFrame = Frame(shape);
  // The valid state goes in as a request for the outline. A null path afterwards means that the
  // picture has no matte.
  auto matte = [&] {
    qxGeometryAttrs geometry{};
    geometry.pathState = qxStateValid;
    EXPECT_EQ(qxGetObjectGeometry(picture, &geometry), qxOK);
    return geometry;
  };
  SelectInOrder({picture, shape});
  Answer ui = Update(BX_ID_MATTE);
  EXPECT_TRUE(ui.enabled);
  // The item's text tells which of its two jobs the command will do: a picture and a shape
  // selected together offer the matte, a matted picture alone offers its removal.
  EXPECT_EQ(ui.text, "Matt&e");
  Command(BX_ID_MATTE);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(Stack(), std::vector<qxObject*>{picture}) << "the shape is gone";
  EXPECT_EQ(Frame(picture), shapeFrame);
  const qxGeometryAttrs applied = matte();
  EXPECT_EQ(applied.pathState, qxStateValid) << "an ellipse's traced outline is a polygon";
  EXPECT_NE(applied.path, nullptr);

  SelectInOrder({picture});
  ui = Update(BX_ID_MATTE);
  EXPECT_TRUE(ui.enabled);
  EXPECT_EQ(ui.text, "Remove Matt&e");
  Command(BX_ID_MATTE);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(matte().path, nullptr);
  EXPECT_EQ(Frame(picture), shapeFrame) << "the picture stays where the shape was";
  // With the matte gone, a picture alone gives the command nothing to do.
  EXPECT_FALSE(Update(BX_ID_MATTE).enabled);
}

// A picture item without a picture cannot be matted: it says so and both
// items stay as they were.
TEST_F(ArrangeTest, AMatteOnAPictureItemWithoutAPictureChangesNothingAndSaysSo) {
  qxObject* empty = AddItem(slide1, qxItemType(qxKindPicture), 6 * kInch, kInch, kInch, kInch);
  // Laid exactly over the picture item so that the overlap test passes; the command is then
  // enabled and the failure comes when it runs.
  qxObject* cover = AddRectangle(slide1, 6 * kInch, kInch, kInch, kInch, RGB(0, 255, 0));
  SelectInOrder({empty, cover});
  ASSERT_TRUE(Update(BX_ID_MATTE).enabled);
  Command(BX_ID_MATTE);
  EXPECT_EQ(boxes, std::vector<std::string>{"Could not apply picture matte."});
  EXPECT_EQ(Stack(), (std::vector<qxObject*>{empty, cover})) << "nothing is deleted";
}

// Each selection lacks one condition. The picture spans 1 to 2 inches and the far rectangle 5 to
// 6, so they do not overlap; the two rectangles include no picture; the picture alone has no
// shape.
TEST_F(ArrangeTest, AMatteNeedsAPictureAndAShapeThatOverlap) {
  qxObject* picture = AddPicture(slide1, kInch, kInch, kInch, kInch);
  qxObject* apart = AddRectangle(slide1, 5 * kInch, 5 * kInch, kInch, kInch, RGB(255, 0, 0));
  qxObject* other = AddRectangle(slide1, kInch, kInch, kInch, kInch, RGB(255, 0, 0));
  SelectInOrder({picture, apart});
  EXPECT_FALSE(Update(BX_ID_MATTE).enabled);
  SelectInOrder({other, apart});
  EXPECT_FALSE(Update(BX_ID_MATTE).enabled);
  SelectInOrder({picture});
  EXPECT_FALSE(Update(BX_ID_MATTE).enabled);
}

// Two selected shapes become one picture covering both, at the place of
// the front one among the items left unselected.
TEST_F(ArrangeTest, ConvertToImageAsksFirstAndMakesOnePicture) {
  // The stack is a, between, b, front. The selection is made in the reverse order, b then a, to
  // show that stacking and not selection order decides where the picture goes.
  qxObject* a = AddRectangle(slide1, kInch, kInch, kInch, kInch, RGB(255, 0, 0));
  qxObject* between = AddRectangle(slide1, 5 * kInch, 3 * kInch, kInch, kInch, RGB(0, 255, 0));
  qxObject* b = AddRectangle(slide1, 3 * kInch, kInch, kInch, kInch, RGB(0, 0, 255));
  qxObject* front = AddRectangle(slide1, 5 * kInch, 5 * kInch, kInch, kInch, RGB(0, 0, 0));
  // Read before the conversion, which deletes a and turns b into the picture.
  const std::array<LONG, 4> left = Bounds(a), right = Bounds(b);
  SelectInOrder({b, a});
  Answer ui = Update(BX_ID_CONVERT_TO_IMAGE);
  EXPECT_TRUE(ui.enabled);
  EXPECT_EQ(ui.text, "Con&vert to Image...");
  // Cancelling the warning leaves all four items in place; the second run is answered with OK and
  // does the work.
  answers = {IDCANCEL};
  Command(BX_ID_CONVERT_TO_IMAGE);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0],
            "All specific object information (ie. interaction) will be lost.\nAre you sure you wish to continue?");
  EXPECT_EQ(Stack().size(), 4u);
  answers = {IDOK};
  Command(BX_ID_CONVERT_TO_IMAGE);
  // The front item b lives on as the picture, so its pointer stays usable and it keeps its place
  // between the two unselected items.
  ASSERT_EQ(Stack(), (std::vector<qxObject*>{between, b, front}));
  EXPECT_EQ(TypeCodeOf(b), qxItemType(qxKindPicture));
  EXPECT_EQ(TypeCodeOf(between), qxItemType(qxKindRectangle));
  // The union of the two, to a pixel at the reference scale.
  const std::array<LONG, 4> picture = Bounds(b);
  // One pixel at 72 to the inch, plus one unit for the division. The picture should run from 1 to
  // 4 inches across, from the left edge of a to the right edge of b.
  const LONG pixel = kInch / 72 + 1;
  EXPECT_NEAR(picture[0], left[0], pixel);
  EXPECT_NEAR(picture[1], left[1], pixel);
  EXPECT_NEAR(picture[0] + picture[2], right[0] + right[2], pixel);
  EXPECT_NEAR(picture[1] + picture[3], left[1] + left[3], pixel);
  EXPECT_EQ(Selected(), std::vector<qxObject*>{b});
}

// The Hide in Editor popup as the Arrange menu holds it, asked through the
// view as the framework asks when the menus open.
class HideInEditorTest : public ArrangeTest {
 protected:
  void SetUp() override {
    ArrangeTest::SetUp();
    ASSERT_TRUE(hiding.CreatePopupMenu());
    // Relies on the four ids being consecutive: hide selected, show selected, hide all, show all.
    // Their positions are the indexes of the array that Open returns.
    for (UINT id = BX_ID_HIDE_SELECTED; id <= BX_ID_SHOW_ALL; ++id) hiding.AppendMenu(MF_STRING, id, "entry");
    ASSERT_TRUE(arrange.CreatePopupMenu());
    arrange.AppendMenu(MF_STRING, BX_ID_GROUP, "Group");
    arrange.AppendMenu(MF_POPUP, static_cast<UINT_PTR>(hiding.m_hMenu), "Hide in Editor");
  }
  void TearDown() override {
    // The arrange menu owns the popup once it is appended and destroys it with itself, so this
    // wrapper must let go of the handle or it would be destroyed twice.
    hiding.Detach();
    ArrangeTest::TearDown();
  }
  // Whether the popup's entry is enabled, then which of its four items are.
  std::pair<bool, std::array<bool, 4>> Open() {
    // The parent menu is opened first, which updates the popup's own entry at position 1; opening
    // the popup then updates its four items. The last argument is the position of the opened menu
    // in its parent.
    view->SendMessage(WM_INITMENUPOPUP, static_cast<WPARAM>(arrange.m_hMenu), 0);
    const bool popup = (arrange.GetMenuState(1, MF_BYPOSITION) & MF_GRAYED) == 0;
    view->SendMessage(WM_INITMENUPOPUP, static_cast<WPARAM>(hiding.m_hMenu), 1);
    std::array<bool, 4> items{};
    for (UINT i = 0; i < 4; ++i) items[i] = (hiding.GetMenuState(i, MF_BYPOSITION) & MF_GRAYED) == 0;
    return {popup, items};
  }
  // The colour at a page point as the view paints it, and as the page is
  // drawn for the show and the exports.
  COLORREF Painted(LONG x, LONG y, bool editor) {
    CRect client;
    view->GetClientRect(&client);
    const HDC screen = ::GetDC(0);
    const HDC dc = CreateCompatibleDC(screen);
    // Made to match the screen and not the new memory context, which starts with a monochrome
    // bitmap and would give a bitmap without colours.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, client.Width(), client.Height());
    ::ReleaseDC(0, screen);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    POINT at{};
    if (editor) {
      view->OnDraw(CDC::FromHandle(dc));
      at = ClientAt(x, y);
    } else {
      // The page drawn an inch to a hundred pixels.
      qxContext target{qxTypeContext, 0, dc};
      qxDrawRequest request{};
      request.context = &target;
      // The 10 by 7.5 inch page fills 1000 by 750 pixels, so a point at 1.5 inches is read at
      // pixel 150.
      request.right = 1000;
      request.bottom = 750;
      request.live = 1;
      EXPECT_EQ(qxDrawObject(slide1, &request), qxOK);
      at = {MulDiv(x, 100, kInch), MulDiv(y, 100, kInch)};
    }
    const COLORREF colour = GetPixel(dc, at.x, at.y);
    // The bitmap has to leave the context before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return colour;
  }
  CMenu hiding, arrange;
};

TEST_F(HideInEditorTest, HiddenItemsLeaveTheSlideViewOnlyAndComeBack) {
  const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
  qxObject* a = AddRectangle(slide1, kInch, kInch, kInch, kInch, red);
  AddRectangle(slide1, 3 * kInch, kInch, kInch, kInch, blue);
  SelectInOrder({a});
  using Items = std::array<bool, 4>;
  // Nothing hidden: the selection and all items can be hidden.
  EXPECT_EQ(Open(), std::make_pair(true, Items{true, false, true, false}));
  // Bit n of the mask stands for item n of the popup, so hide selected and hide all give 1 + 4 =
  // 5.
  EXPECT_EQ(view->GetHideMask(), 5);
  Command(BX_ID_HIDE_SELECTED);
  // The points are the centres of the two squares, 1.5 and 3.5 inches across, well away from edges
  // where colours could blend.
  EXPECT_NE(Painted(kInch * 3 / 2, kInch * 3 / 2, true), red) << "out of the slide view";
  EXPECT_EQ(Painted(kInch * 7 / 2, kInch * 3 / 2, true), blue);
  EXPECT_EQ(Painted(kInch * 3 / 2, kInch * 3 / 2, false), red) << "still in the show";
  // The hidden selection can be shown; all items are mixed.
  EXPECT_EQ(Open(), std::make_pair(true, Items{false, true, true, true}));
  // Show selected, hide all and show all give 2 + 4 + 8 = 14. With one item hidden and one
  // visible, both commands for all items have something to do.
  EXPECT_EQ(view->GetHideMask(), 14);
  Command(BX_ID_SHOW_ALL);
  EXPECT_EQ(Painted(kInch * 3 / 2, kInch * 3 / 2, true), red);
  EXPECT_EQ(view->GetHideMask(), 14) << "kept until the popup is asked again";
  EXPECT_EQ(Open().second, (Items{true, false, true, false}));
  Command(BX_ID_HIDE_ALL);
  EXPECT_NE(Painted(kInch * 7 / 2, kInch * 3 / 2, true), blue);
  EXPECT_EQ(Open().second, (Items{false, true, false, true}));
  // The first item is still selected, so it alone returns and the second stays hidden.
  Command(BX_ID_SHOW_SELECTED);
  EXPECT_EQ(Painted(kInch * 3 / 2, kInch * 3 / 2, true), red);
  EXPECT_NE(Painted(kInch * 7 / 2, kInch * 3 / 2, true), blue);
  // Still the mask from the last opening, show selected and show all, 2 + 8 = 10; the next call to
  // Open refreshes it.
  EXPECT_EQ(view->GetHideMask(), 10);
  EXPECT_EQ(Open().second, (Items{true, false, true, true}));
}

TEST_F(HideInEditorTest, AnEmptyPageGreysThePopup) {
  ASSERT_EQ(qxSelect(view->GetPort(), slide1, nullptr, 3), qxOK);
  EXPECT_FALSE(Open().first);
  EXPECT_EQ(view->GetHideMask(), 0);
  AddRectangle(slide1, kInch, kInch, kInch, kInch, RGB(0, 0, 0));
  // The new item is not selected, so hide all is the one item that applies, and that is enough to
  // enable the popup.
  EXPECT_EQ(Open(), std::make_pair(true, std::array<bool, 4>{false, false, true, false}));
}

TEST_F(ArrangeTest, OneBitmapPictureIsModifiedThroughTheDialog) {
  qxObject* picture = AddPicture(slide1, kInch, kInch, kInch, kInch);
  SelectInOrder({picture});
  // For a single bitmap picture the same command id gets another text, and GetImageConversion
  // reports this state of the view.
  EXPECT_EQ(Update(BX_ID_CONVERT_TO_IMAGE).text, "Mo&dify Image...");
  EXPECT_TRUE(view->GetImageConversion());
  // The dialog's stand-in cancels: the picture stays as it is.
  answers = {IDOK};
  Command(BX_ID_CONVERT_TO_IMAGE);
  EXPECT_EQ(Stack(), std::vector<qxObject*>{picture});
}

}  // namespace
}  // namespace qndtest_editor

namespace qndtest_editor {
namespace {

// The dialogs of other subsystems that the tools and commands run, with
// scripted answers; each call is recorded.
class ScriptedDialogs : public qndEditingToolServices {
 public:
  INT_PTR RunObjectInteraction(CWnd*, qxObject* item, qxObject* page) override {
    interactions.push_back({item, page});
    return IDOK;
  }
  // Counts each run and fills in both results even when the scripted answer is a cancel, so a
  // caller has to go by the return value.
  INT_PTR RunConvertToImage(CWnd*, LONG* depthCode, COLORREF* background) override {
    ++conversions;
    *depthCode = 2;
    *background = RGB(0, 0, 0);
    return conversionAnswer;
  }
  // Always agrees and hands back processingResult, which is null until a test sets it.
  INT_PTR RunImageProcessing(CWnd*, qxObject* presentation, qxObject* resource, qxObject** result) override {
    processed.push_back({presentation, resource});
    *result = processingResult;
    return IDOK;
  }
  std::vector<std::pair<qxObject*, qxObject*>> interactions;
  std::vector<std::pair<qxObject*, qxObject*>> processed;
  int conversions = 0;
  INT_PTR conversionAnswer = IDCANCEL;
  qxObject* processingResult = nullptr;
};

class ScriptedDialogsTest : public ArrangeTest {
 protected:
  void SetUp() override {
    ArrangeTest::SetUp();
    auto fake = std::make_unique<ScriptedDialogs>();
    // The plain pointer is taken before ownership moves to the application, and it stays valid
    // while the application keeps this object.
    dialogs = fake.get();
    app->m_neighbours.editingTools = std::move(fake);
  }
  ScriptedDialogs* dialogs = nullptr;
};

TEST_F(ScriptedDialogsTest, ImageProcessingHandsThePicturesResourceAndTakesTheOneReturned) {
  qxObject* picture = AddPicture(slide1, kInch, kInch, kInch, kInch);
  qxObject* own = m_pPictureResource;
  qxObject* other = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypePicture, &other, nullptr), qxOK);
  // The replacement is put into the presentation first, so the item is linked to a resource that
  // lives there.
  ASSERT_EQ(qxInsertObject(Presentation(), other, nullptr), qxOK);
  qxObject* rect = AddRectangle(slide1, 4 * kInch, kInch, kInch, kInch, RGB(255, 0, 0));
  SelectInOrder({rect});
  EXPECT_FALSE(Update(BX_ID_IMAGE_PROCESSING).enabled);
  SelectInOrder({picture});
  ASSERT_TRUE(Update(BX_ID_IMAGE_PROCESSING).enabled);
  dialogs->processingResult = other;
  Command(BX_ID_IMAGE_PROCESSING);
  ASSERT_EQ(dialogs->processed.size(), 1u);
  // The dialog receives the resource behind the picture and not the item on the slide.
  EXPECT_EQ(dialogs->processed[0], std::make_pair(Presentation(), own));
  qxObject* linked = nullptr;
  // The item itself remains; its picture relation now leads to the returned resource.
  ASSERT_EQ(qxGetLinkedObject(picture, qxTypePicture, &linked), qxOK);
  EXPECT_EQ(linked, other);
}

TEST_F(ScriptedDialogsTest, OneBitmapPictureIsConvertedOnlyWhenTheDialogAgrees) {
  qxObject* picture = AddPicture(slide1, kInch, kInch, kInch, kInch);
  SelectInOrder({picture});
  // The warning is accepted both times. The run count shows that the dialog was reached, so its
  // own answer decides whether the conversion happens.
  answers = {IDOK};
  Command(BX_ID_CONVERT_TO_IMAGE);
  EXPECT_EQ(dialogs->conversions, 1);
  EXPECT_EQ(Stack(), std::vector<qxObject*>{picture}) << "cancelled in the dialog";
  dialogs->conversionAnswer = IDOK;
  answers = {IDOK};
  Command(BX_ID_CONVERT_TO_IMAGE);
  EXPECT_EQ(dialogs->conversions, 2);
  const std::vector<qxObject*> stack = Stack();
  ASSERT_EQ(stack.size(), 1u);
  // Checked by type and count, not by pointer, so the test does not depend on whether the same
  // item is reused.
  EXPECT_EQ(TypeCodeOf(stack[0]), qxItemType(qxKindPicture));
}

TEST_F(ScriptedDialogsTest, EditingAButtonsInteractionRunsTheDialogForIt) {
  qxObject* button = AddItem(slide1, qxItemType(qxKindButton), kInch, kInch, kInch, kInch / 2);
  // The dialog runs inside this call: without any message being pumped, the request is already
  // recorded and the state is back to idle.
  host->SetState(bxStateEditObject, button, bxEditDoubleClicked);
  ASSERT_EQ(dialogs->interactions.size(), 1u);
  EXPECT_EQ(dialogs->interactions[0], std::make_pair(button, slide1));
  EXPECT_EQ(host->GetState(), bxStateIdle) << "the edit ends with the dialog";
}

}  // namespace
}  // namespace qndtest_editor
