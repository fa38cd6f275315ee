// The creation tools by injected mouse and keys: a click with the shape
// tool, the corner count of stars and regular polygons from the keys, the
// polygon's vertex per click, the freehand line, the button and the
// placement area.
#include <qnden50/properties.h>

#include <cstdlib>
#include <string>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "editor/box_tools.h"
#include "editor/shape_tools.h"
#include "objects/measures.h"
#include "tools_fixture.h"

namespace qndtest_editor {
namespace {

// Drives the creation tools by tool commands and injected input, then reads the result back from
// the engine: the selected item, its type code, frame, point count and vertices. A case first
// picks a tool, and Made and Vertices rely on that tool having left its one new item selected.
// Order matters in the input: a drag is a press, moves and a release, and a key meant for the drag
// has to come before the release. Positions that come from the pointer are compared with a small
// tolerance, sizes that do not are compared exactly.
constexpr DWORD kRectangle = qxItemType(qxKindRectangle);
constexpr DWORD kEllipse = qxItemType(qxKindEllipse);
constexpr DWORD kLine = qxItemType(qxKindLine);
constexpr DWORD kPolygon = qxItemType(qxKindPolygon);
constexpr DWORD kFreehand = qxItemType(qxKindFreehand);
constexpr DWORD kRegularPolygon = qxItemType(qxKindRegularPolygon);
constexpr DWORD kStar = qxItemType(qxKindStar);
// Numbers of the preferences that remember the corner count, 19 for regular polygons and 20 for
// stars.
constexpr int kPrefSides = 19;
constexpr int kPrefPoints = 20;
// Virtual-key codes, not characters: VK_ADD is 107 and VK_SUBTRACT is 109. The plus and minus of
// the main keyboard have other codes.
constexpr UINT kKeypadPlus = 107;
constexpr UINT kKeypadMinus = 109;

// The readers here note a failed engine call with EXPECT and still return, so the case goes on
// with whatever value was left.
class ShapeToolsTest : public ToolsTest {
 protected:
  // The kind is set before the command that starts the tool. A case calls this again for each
  // item, because the view goes back to the selection tool once an item is made.
  void ChooseShape(DWORD type) {
    view->SetShapeKind(type);
    view->OnToolCommand(BX_ID_TOOL_FIRST + bxToolShape);
  }
  // The one item the tool left selected.
  qxObject* Made() {
    const std::vector<qxObject*> selected = Selected();
    EXPECT_EQ(selected.size(), 1u);
    // With a wrong count the result is null rather than some item out of several, so callers
    // assert on it before they read from it.
    return selected.size() == 1 ? selected[0] : nullptr;
  }
  LONG PointCount(qxObject* item) {
    qxStyleAttrs style{};
    // The state field marks the attribute that is asked for; here that is the point count alone,
    // with the rest of the record zero.
    style.pointCountState = qxStateValid;
    EXPECT_EQ(qxGetObjectStyle(item, &style), qxOK);
    return style.pointCount;
  }
  LONG Preference(int number) { return static_cast<LONG>(app->GetPreference(number)); }
  // The vertices of the selected item's outline in client pixels.
  std::vector<POINT> Vertices() {
    bxHandleArray handles;
    EXPECT_EQ(host->GetSelectTool()->GetVertexHandles(handles, FALSE), qxOK);
    RECT page{};
    view->GetPageRect(&page);
    // The handles are relative to the page's corner. With the page at (40, 30) in the client area,
    // a handle at (10, 5) becomes (50, 35), which can be compared with what ClientAt returns.
    for (POINT& p : handles) p = {p.x + page.left, p.y + page.top};
    return handles;
  }
  LONG ItemCount(qxObject* page) {
    // The walk takes the top items only, so what lies inside a group would not change the count.
    qxIterator walk{qxWalkTopItems, nullptr, 0, nullptr, nullptr, 0, 0};
    LONG count = 0;
    EXPECT_EQ(qxCountObjects(page, &walk, &count), qxOK);
    return count;
  }
};

TEST_F(ShapeToolsTest, AClickMakesAnInchSquareShapeAndALineOfNoLength) {
  struct Case {
    DWORD type;
    // Width and height after a click without a drag: one inch for the closed shapes, 0 for the
    // line.
    LONG extent;
  } cases[] = {{kRectangle, kInch}, {kEllipse, kInch}, {kStar, kInch}, {kLine, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ChooseShape(c.type);
    ASSERT_NE(dynamic_cast<bxCShapeTool*>(host->GetCurrentTool()), nullptr);
    Click(ClientAt(2 * kInch, 3 * kInch));
    qxObject* item = Made();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(TypeCodeOf(item), c.type);
    const auto frame = Frame(item);
    // The position comes from a whole client pixel and may be off by a fortieth of an inch. The
    // size below does not depend on the pointer, so it has to match exactly.
    EXPECT_NEAR(frame[0], 2 * kInch, kInch / 40);
    EXPECT_NEAR(frame[1], 3 * kInch, kInch / 40);
    EXPECT_EQ(frame[2], c.extent);
    EXPECT_EQ(frame[3], c.extent);
    EXPECT_EQ(host->GetState(), bxStateIdle);
    EXPECT_EQ(view->GetCurrentTool(), bxToolSelect) << "the selection tool comes back";
  }
}

TEST_F(ShapeToolsTest, ADraggedShapeTakesTheDraggedArea) {
  ChooseShape(kEllipse);
  Drag(ClientAt(kInch, kInch), ClientAt(4 * kInch, 3 * kInch));
  qxObject* item = Made();
  ASSERT_NE(item, nullptr);
  const auto frame = Frame(item);
  EXPECT_NEAR(frame[0], kInch, kInch / 40);
  EXPECT_NEAR(frame[1], kInch, kInch / 40);
  // From (1, 1) to (4, 3) inches: 4 - 1 = 3 wide and 3 - 1 = 2 high. Both ends are rounded to
  // pixels, hence the tolerance on the size as well.
  EXPECT_NEAR(frame[2], 3 * kInch, kInch / 40);
  EXPECT_NEAR(frame[3], 2 * kInch, kInch / 40);
}

TEST_F(ShapeToolsTest, TheDigitSevenMakesASevenPointedStarAndIsRemembered) {
  // A start other than 7 makes sure that the 7 read later came from the key.
  app->SetPreference(kPrefPoints, 5);
  ChooseShape(kStar);
  const POINT from = ClientAt(kInch, kInch);
  const POINT to = ClientAt(3 * kInch, 3 * kInch);
  MoveTo(from);
  Press(from);
  MoveTo(to);
  // The digit has to arrive while the button is down; an idle star tool ignores it.
  Key('7');
  EXPECT_EQ(host->GetState(), bxStateNewShape) << "the key leaves the drag going";
  ReleaseAt(to);
  qxObject* star = Made();
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(PointCount(star), 7);
  EXPECT_EQ(Preference(kPrefPoints), 7);
  // The next star starts from the remembered count.
  ChooseShape(kStar);
  // No key is pressed in this drag, so a count of 7 can only come from the preference.
  Drag(ClientAt(5 * kInch, kInch), ClientAt(7 * kInch, 3 * kInch));
  qxObject* next = Made();
  ASSERT_NE(next, nullptr);
  // If the second drag made nothing, the first star could still be selected, and it has 7 points
  // too.
  EXPECT_NE(next, star);
  EXPECT_EQ(PointCount(next), 7);
}

TEST_F(ShapeToolsTest, TheKeypadStepsTheCountBetweenThreeAndFifty) {
  struct Case {
    DWORD type;
    int preference;
    LONG start;
    UINT key;
    LONG expected;
  } cases[] = {
      {kStar, kPrefPoints, 49, kKeypadPlus, 50},          {kStar, kPrefPoints, 4, kKeypadMinus, 3},
      {kRegularPolygon, kPrefSides, 49, kKeypadPlus, 50}, {kRegularPolygon, kPrefSides, 4, kKeypadMinus, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " from " << c.start);
    app->SetPreference(c.preference, static_cast<DWORD_PTR>(c.start));
    ChooseShape(c.type);
    const POINT from = ClientAt(kInch, kInch);
    const POINT to = ClientAt(3 * kInch, 3 * kInch);
    MoveTo(from);
    Press(from);
    MoveTo(to);
    // Each case starts one step from its limit and presses three times: 49 goes to 50 and stays
    // there, 4 goes to 3 and stays there.
    for (int i = 0; i < 3; ++i) Key(c.key);
    // The tool is read before the release, because making the item brings the selection tool back.
    auto* tool = dynamic_cast<bxCShapeTool*>(host->GetCurrentTool());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetTrackRecord().countValue, c.expected) << "the feedback shows the count";
    ReleaseAt(to);
    ASSERT_NE(Made(), nullptr);
    EXPECT_EQ(Preference(c.preference), c.expected);
  }
}

TEST_F(ShapeToolsTest, DigitsChangeNothingOutsideAStarOrPolygonDrag) {
  // 5 differs from both digits pressed below, 7 and 8, so either one would show if it were taken
  // as a count.
  app->SetPreference(kPrefPoints, 5);
  ChooseShape(kRectangle);
  const POINT from = ClientAt(kInch, kInch);
  MoveTo(from);
  Press(from);
  Key('7');
  ReleaseAt(ClientAt(2 * kInch, 2 * kInch));
  EXPECT_EQ(Preference(kPrefPoints), 5);
  // Idle, a digit is no count either.
  ChooseShape(kStar);
  Key('8');
  EXPECT_EQ(Preference(kPrefPoints), 5);
}

TEST_F(ShapeToolsTest, EscapeDuringTheDragMakesNothing) {
  ChooseShape(kRectangle);
  const LONG before = ItemCount(slide1);
  const POINT from = ClientAt(kInch, kInch);
  MoveTo(from);
  Press(from);
  MoveTo(ClientAt(2 * kInch, 2 * kInch));
  Key(VK_ESCAPE);
  EXPECT_EQ(host->GetState(), bxStateIdle);
  // The button is still down when Escape ends the drag. Its late release must not be taken for the
  // end of a shape.
  ReleaseAt(ClientAt(2 * kInch, 2 * kInch));
  EXPECT_EQ(ItemCount(slide1), before);
}

TEST_F(ShapeToolsTest, APolygonTakesAVertexPerClickAndEndsOnADoubleClick) {
  // The zoom is set before the first ClientAt, since client positions depend on it.
  ASSERT_EQ(view->SetZoom(1000), 1);
  // New items take the document's current style: a solid fill.
  qxStyleAttrs& current = doc->CurrentStyle();
  current.fillKindState = qxStateValid;
  current.fillKind = qxFillColors;
  struct Case {
    bool ctrl;
    LONG fill;
    size_t vertices;  // a closed figure repeats its first point
  } cases[] = {{false, qxFillColors, 5}, {true, qxFillNone, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ctrl ? "with Ctrl" : "plain");
    ChooseShape(kPolygon);
    ASSERT_NE(dynamic_cast<bxCPathTool*>(host->GetCurrentTool()), nullptr);
    const POINT corners[] = {ClientAt(kInch, kInch), ClientAt(3 * kInch, kInch), ClientAt(3 * kInch, 2 * kInch)};
    Click(corners[0]);
    EXPECT_EQ(host->GetState(), bxStatePolygon);
    Click(corners[1]);
    EXPECT_EQ(host->GetState(), bxStatePolygon) << "a release ends no polygon";
    const POINT last = ClientAt(kInch, 2 * kInch);
    MoveTo(corners[2]);
    Click(corners[2]);
    // Ctrl goes down only for the last double click, so the clicks before it are the same in both
    // cases and the key at the end alone decides whether the figure closes.
    if (c.ctrl) KeyDown(VK_CONTROL);
    // The double click does two things: it places the fourth corner and it ends the figure.
    DoubleClick(last);
    if (c.ctrl) KeyUp(VK_CONTROL);
    EXPECT_EQ(host->GetState(), bxStateIdle);
    qxObject* polygon = Made();
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(TypeCodeOf(polygon), kPolygon);
    const auto frame = Frame(polygon);
    EXPECT_NEAR(frame[0], kInch, kInch / 50);
    EXPECT_NEAR(frame[1], kInch, kInch / 50);
    // The corners span 1 to 3 inches across and 1 to 2 inches down, so the frame is 2 by 1 inches.
    EXPECT_NEAR(frame[2], 2 * kInch, kInch / 50);
    EXPECT_NEAR(frame[3], kInch, kInch / 50);
    const std::vector<POINT> vertices = Vertices();
    ASSERT_EQ(vertices.size(), c.vertices);
    const POINT expected[] = {corners[0], corners[1], corners[2], last};
    // Only the four clicked corners are compared. The fifth point of the closed figure is covered
    // by the size check above.
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(vertices[i].x, expected[i].x, 2) << i;
      EXPECT_NEAR(vertices[i].y, expected[i].y, 2) << i;
    }
    qxStyleAttrs style{};
    style.fillKindState = qxStateValid;
    ASSERT_EQ(qxGetObjectStyle(polygon, &style), qxOK);
    EXPECT_EQ(style.fillKind, c.fill) << "an open figure is not filled";
    // The figure sizes like any item.
    qxGeometryAttrs wider{};
    // Index 2 is the width. It is marked and set in the frame and in the bounds alike, and grows
    // from 2 to 3 inches.
    wider.frameStates[2] = wider.boundsStates[2] = qxStateValid;
    wider.frame[2] = wider.bounds[2] = qxMeasure{qxUnitInches, 3 * kInch};
    ASSERT_EQ(qxSetObjectGeometry(polygon, &wider), qxOK);
    EXPECT_EQ(Frame(polygon)[2], 3 * kInch);
  }
}

TEST_F(ShapeToolsTest, DrawnFiguresAreSavedAndReadBack) {
  ChooseShape(kPolygon);
  Click(ClientAt(kInch, kInch));
  Click(ClientAt(3 * kInch, kInch));
  DoubleClick(ClientAt(2 * kInch, 2 * kInch));
  app->SetPreference(kPrefPoints, 5);
  ChooseShape(kStar);
  const POINT from = ClientAt(4 * kInch, kInch);
  MoveTo(from);
  Press(from);
  MoveTo(ClientAt(6 * kInch, 3 * kInch));
  Key('7');
  ReleaseAt(ClientAt(6 * kInch, 3 * kInch));
  const std::string path = (folder / "drawn.qsd").string();
  ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
  // A second document reads the file, so what is checked below comes from the disk and not from
  // the items still held by the first one.
  bxCQndDoc reread;
  ASSERT_TRUE(reread.OnOpenDocument(path.c_str()));
  qxIterator slides{qxWalkSlides, nullptr, 0, nullptr, nullptr, 0, 0};
  qxObject* first = nullptr;
  ASSERT_EQ(qxGetFirst(reread.GetPresentation(), &slides, &first), qxOK);
  std::vector<DWORD> types;
  qxObject* star = nullptr;
  qxIterator walk{qxWalkTopItems, nullptr, 0, nullptr, nullptr, 0, 0};
  qxObject* item = nullptr;
  for (LONG s = qxGetFirst(first, &walk, &item); s == qxOK && item != nullptr; s = qxGetNext(&walk, &item)) {
    types.push_back(TypeCodeOf(item));
    if (TypeCodeOf(item) == kStar) star = item;
  }
  // The walk gives the items in the order they were drawn, so the order is checked along with the
  // types.
  EXPECT_EQ(types, (std::vector<DWORD>{kPolygon, kStar}));
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(PointCount(star), 7);
}

TEST_F(ShapeToolsTest, EscapeDropsThePolygonBeingClicked) {
  ChooseShape(kPolygon);
  const LONG before = ItemCount(slide1);
  Click(ClientAt(kInch, kInch));
  Click(ClientAt(2 * kInch, kInch));
  // Between clicks no button is held and the unfinished figure lives only in this state, so Escape
  // has to work without a drag.
  ASSERT_EQ(host->GetState(), bxStatePolygon);
  Key(VK_ESCAPE);
  EXPECT_EQ(host->GetState(), bxStateIdle);
  EXPECT_EQ(ItemCount(slide1), before);
  EXPECT_EQ(view->GetCurrentTool(), bxToolSelect);
}

TEST_F(ShapeToolsTest, AFreehandLineTakesAPointAtEveryMoveAndEndsOnRelease) {
  ASSERT_EQ(view->SetZoom(1000), 1);
  ChooseShape(kFreehand);
  const POINT from = ClientAt(kInch, kInch);
  MoveTo(from);
  Press(from);
  EXPECT_EQ(host->GetState(), bxStateFreehand);
  // Six moves in a zigzag, a quarter inch apart: the first goes to (1.25, 1.25) inches, the second
  // to (1.5, 1), the sixth to (2.5, 1).
  for (int i = 1; i <= 6; ++i) MoveTo(ClientAt(kInch + i * kInch / 4, kInch + (i % 2) * kInch / 4));
  ReleaseAt(ClientAt(kInch + 6 * kInch / 4, kInch));
  qxObject* line = Made();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(TypeCodeOf(line), kFreehand);
  // The press and the six moves make at least 7 points. It is a lower bound, since the release may
  // add one.
  EXPECT_GE(Vertices().size(), 7u);
  EXPECT_NEAR(Frame(line)[2], 6 * kInch / 4, kInch / 50);
}

TEST_F(ShapeToolsTest, ThePathToolGivesTheSelectedItemThePointsClicked) {
  ASSERT_EQ(view->SetZoom(1000), 1);
  qxObject* rect = AddRectangle(slide1, 4 * kInch, 3 * kInch, kInch, kInch, RGB(0, 0, 255));
  Select(rect);
  // The rectangle starts without a vertex list, so the points read at the end must come from the
  // clicks.
  ASSERT_FALSE(HasVertexList(rect));
  view->OnToolCommand(BX_ID_TOOL_FIRST + bxToolPath);
  auto* tool = dynamic_cast<bxCPathTool*>(host->GetCurrentTool());
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(tool->IsAddingPoints());
  const LONG before = ItemCount(slide1);
  Click(ClientAt(kInch, kInch));
  Click(ClientAt(2 * kInch, kInch));
  DoubleClick(ClientAt(2 * kInch, 2 * kInch));
  EXPECT_EQ(host->GetState(), bxStateIdle);
  EXPECT_EQ(ItemCount(slide1), before) << "the points go to the item, not to a new one";
  qxPointsAttrs points{};
  // Asks for the whole record. The point array that comes back belongs to the caller and is freed
  // here, while the count is a plain number and stays readable afterwards.
  points.all = 1;
  ASSERT_EQ(qxGetObjectPoints(rect, &points), qxOK);
  std::free(points.points);
  EXPECT_GE(points.count, 3);
}

TEST_F(ShapeToolsTest, TheButtonToolMakesAButtonAndHandsItToTheTextTool) {
  view->OnToolCommand(BX_ID_TOOL_FIRST + bxToolButton);
  ASSERT_NE(dynamic_cast<bxCButtonTool*>(host->GetCurrentTool()), nullptr);
  Click(ClientAt(2 * kInch, 2 * kInch));
  const std::vector<qxObject*> selected = Selected();
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(TypeCodeOf(selected[0]), qxItemType(qxKindButton));
  EXPECT_EQ(Frame(selected[0])[2], kInch);
  EXPECT_EQ(host->GetState(), bxStateEditing) << "the label is typed at once";
  EXPECT_EQ(host->GetEditedObject(), selected[0]);
  // Leaves the label, so that the case does not end in the middle of a text edit.
  Key(VK_ESCAPE);
}

TEST_F(ShapeToolsTest, ThePlacementToolHandsTheDraggedAreaToTheView) {
  view->OnToolCommand(BX_ID_TOOL_FIRST + bxToolPlacement);
  ASSERT_NE(dynamic_cast<bxCPlacementTool*>(host->GetCurrentTool()), nullptr);
  const LONG before = ItemCount(slide1);
  // Dragged up and to the left so that the signs show: from (3, 2) to (1, 1) inches gives a width
  // of 1 - 3 = -2 and a height of 1 - 2 = -1.
  Drag(ClientAt(3 * kInch, 2 * kInch), ClientAt(kInch, kInch));
  const qxMeasure* area = view->GetComponentRect();
  // Not normalised: the area runs from the press to the release.
  EXPECT_NEAR(MeasureToFixedInches(area[0]), 3 * kInch, kInch / 40);
  EXPECT_NEAR(MeasureToFixedInches(area[2]), -2 * kInch, kInch / 40);
  EXPECT_NEAR(MeasureToFixedInches(area[3]), -kInch, kInch / 40);
  EXPECT_EQ(ItemCount(slide1), before) << "the tool itself makes no item";
  EXPECT_EQ(host->GetState(), bxStateIdle);
}

}  // namespace
}  // namespace qndtest_editor
