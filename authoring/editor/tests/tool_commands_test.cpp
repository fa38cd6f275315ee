// The tools' drag image and the view's tool commands by injected input on
// the real engine: a chosen picture follows the pointer until it is placed
// (and fills the picture item it is dropped on), the path tool's added
// points follow it too; Shape options keep the N-gon dialog's count; the
// node commands duplicate and remove the vertex under the context point;
// the Component bar's entry is inserted where the component tool dragged.
#include <platform/user.h>
#include <platform/user/image_list.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/qndapp.h"
#include "commands_fixture.h"
#include "controls/formatted_edit.h"
#include "media/media_ids.h"
#include "editor/media_tools.h"
#include "editor/shape_tools.h"
#include "objdlg/ngon_dlg.h"
#include "controls/preview_ctrl.h"

namespace qndtest_editor {
// Named: the tests are built in batches beside the shape tools' own names.
namespace tool_commands {

constexpr DWORD kPolygon = qxItemType(qxKindPolygon);
constexpr DWORD kBezier = qxItemType(qxKindBezier);
constexpr DWORD kStar = qxItemType(qxKindStar);
constexpr DWORD kRegularPolygon = qxItemType(qxKindRegularPolygon);
constexpr DWORD kRectangle = qxItemType(qxKindRectangle);
constexpr int kPrefSides = 19;
constexpr int kPrefPoints = 20;

// The layer's drag image: whether one is being dragged and whether its
// window shows, its hot spot and where it is in the view's client
// coordinates.
struct DragImageState {
  bool shown = false;
  bool visible = false;
  POINT hotspot{};
  POINT at{};
};

DragImageState CurrentDragImage(CWnd* view) {
  DragImageState state;
  POINT position{}, hotspot{};
  if (::ImageList_GetDragImage(&position, &hotspot) == 0) return state;
  RECT window{};
  ::GetWindowRect(view->GetSafeHwnd(), &window);
  state.shown = true;
  const HWND window_of_image = ::FindWindowA("ImageListDragImage", nullptr);
  state.visible = window_of_image != 0 && ::IsWindowVisible(window_of_image);
  state.hotspot = hotspot;
  state.at = {position.x - window.left, position.y - window.top};
  return state;
}

void TypeInto(HWND dialog, int id, const char* text) {
  const HWND edit = ::GetDlgItem(dialog, id);
  ::SetFocus(edit);
  ::SendMessageA(edit, EM_SETSEL, 0, -1);
  ::SendMessageA(edit, WM_CHAR, VK_BACK, 0);
  for (const char* c = text; *c; ++c) ::SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*c), 0);
}

class ToolCommandsTest : public CommandsTest {
 protected:
  // The picture tool with the picker's first picture chosen.
  bxCMediaTool* ChoosePicture() {
    RegisterPreviewCtrlClass();
    DialogScript script("Select Picture", [&](HWND picker) { ::SendMessageA(picker, WM_COMMAND, IDOK, 0); });
    view->PostMessage(WM_NULL);
    view->OnToolCommand(BX_ID_TOOL_FIRST + bxToolPicture);
    EXPECT_TRUE(script.ran);
    return dynamic_cast<bxCMediaTool*>(host->GetCurrentTool());
  }
  LONG ItemCount(qxObject* page) { return static_cast<LONG>(TopItems(page).size()); }
  // The selected item's vertex handles in client pixels.
  std::vector<POINT> Vertices() {
    bxHandleArray handles;
    EXPECT_EQ(host->GetSelectTool()->GetVertexHandles(handles, FALSE), qxOK);
    RECT page{};
    view->GetPageRect(&page);
    for (POINT& p : handles) p = {p.x + page.left, p.y + page.top};
    return handles;
  }
  // A figure of the kind through its tool: a polygon clicked at the points
  // and ended by a double click at the last, a curve dragged through them.
  qxObject* DrawFigure(DWORD kind, const std::vector<POINT>& points) {
    if (kind == kBezier) {
      view->OnToolCommand(BX_ID_TOOL_FIRST + bxToolBezier);
      MoveTo(points[0]);
      Press(points[0]);
      for (size_t i = 1; i < points.size(); ++i) MoveTo(points[i]);
      ReleaseAt(points.back());
    } else {
      view->SetShapeKind(kind);
      view->OnToolCommand(BX_ID_TOOL_FIRST + bxToolShape);
      for (size_t i = 0; i + 1 < points.size(); ++i) {
        MoveTo(points[i]);
        Click(points[i]);
      }
      MoveTo(points.back());
      DoubleClick(points.back());
    }
    const std::vector<qxObject*> selected = Selected();
    return selected.size() == 1 ? selected[0] : nullptr;
  }
};

TEST_F(ToolCommandsTest, AChosenPictureFollowsThePointerUntilTheButtonGoesDown) {
  AddPicture(slide2, kInch, kInch, kInch, kInch);
  bxCMediaTool* tool = ChoosePicture();
  ASSERT_NE(tool, nullptr);
  ASSERT_TRUE(tool->IsDragImageShown());
  DragImageState image = CurrentDragImage(view);
  ASSERT_TRUE(image.shown);
  EXPECT_EQ(image.hotspot.x, 0);
  EXPECT_EQ(image.hotspot.y, 0);
  int cx = 0, cy = 0;
  ASSERT_TRUE(::ImageList_GetIconSize(::ImageList_GetDragImage(nullptr, nullptr), &cx, &cy));
  // The 48-pixel picture at the view's 50 %.
  EXPECT_EQ(cx, 24);
  EXPECT_EQ(cy, 24);
  EXPECT_TRUE(view->HasMouseCapture()) << "the view holds the mouse while the image is shown";
  for (const POINT p : {ClientAt(2 * kInch, 2 * kInch), ClientAt(3 * kInch, kInch)}) {
    MoveTo(p);
    image = CurrentDragImage(view);
    EXPECT_EQ(image.at.x, p.x);
    EXPECT_EQ(image.at.y, p.y);
  }
  const POINT place = ClientAt(3 * kInch, kInch);
  Press(place);
  EXPECT_FALSE(tool->IsDragImageShown());
  EXPECT_FALSE(CurrentDragImage(view).shown);
  EXPECT_EQ(host->GetState(), bxStatePlacePicture);
  ReleaseAt(place);
  EXPECT_EQ(Selected().size(), 1u);
  EXPECT_EQ(host->GetCurrentTool(), nullptr);
}

TEST_F(ToolCommandsTest, ThePicturesImageFollowsAScrollAndGoesWithTheTool) {
  AddPicture(slide2, kInch, kInch, kInch, kInch);
  bxCMediaTool* tool = ChoosePicture();
  ASSERT_NE(tool, nullptr);
  const POINT p = ClientAt(2 * kInch, 2 * kInch);
  MoveTo(p);
  EXPECT_TRUE(CurrentDragImage(view).visible);
  host->OnScroll(-10, -20, TRUE);
  EXPECT_FALSE(CurrentDragImage(view).visible) << "hidden while the contents scroll";
  host->OnScroll(-10, -20, FALSE);
  const DragImageState image = CurrentDragImage(view);
  ASSERT_TRUE(image.visible);
  EXPECT_EQ(image.at.x, p.x - 10);
  EXPECT_EQ(image.at.y, p.y - 20);
  // Another tool ends the placement and its image.
  view->OnToolCommand(BX_ID_TOOL_FIRST + bxToolText);
  EXPECT_EQ(::ImageList_GetDragImage(nullptr, nullptr), HIMAGELIST{0});
  EXPECT_FALSE(view->HasMouseCapture());
}

TEST_F(ToolCommandsTest, APictureDroppedOnAPictureItemFillsItsPlace) {
  AddPicture(slide2, kInch, kInch, kInch, kInch);
  qxObject* target = AddPicture(slide1, 2 * kInch, kInch, 2 * kInch, 2 * kInch);
  const LONG before = ItemCount(slide1);
  bxCMediaTool* tool = ChoosePicture();
  ASSERT_NE(tool, nullptr);
  MoveTo(ClientAt(kInch / 2, kInch / 2));
  EXPECT_EQ(tool->GetDropTarget(), nullptr);
  const POINT over = ClientAt(3 * kInch, 2 * kInch);
  MoveTo(over);
  EXPECT_EQ(tool->GetDropTarget(), target) << "the picture item under the pointer is highlighted";
  Click(over);
  EXPECT_EQ(ItemCount(slide1), before + 1);
  const std::vector<qxObject*> selected = Selected();
  ASSERT_EQ(selected.size(), 1u);
  ASSERT_NE(selected[0], target);
  // The half-inch picture sits in the middle of the item it was dropped on.
  const auto frame = Frame(selected[0]);
  EXPECT_EQ(frame[2], kInch / 2);
  EXPECT_EQ(frame[3], kInch / 2);
  EXPECT_EQ(frame[0], 2 * kInch + 3 * kInch / 4);
  EXPECT_EQ(frame[1], kInch + 3 * kInch / 4);
}

TEST_F(ToolCommandsTest, OnAMasterAPictureDroppedOnAPictureItemBecomesThatItemsPicture) {
  ASSERT_TRUE(tab->SwitchView(BX_MODE_SLIDE, BX_LAYER_TEMPLATE));
  qndtest::PumpMessages();
  bxCSlideEditView* masters = Editor(BX_VIEW_MASTER);
  ASSERT_NE(masters, nullptr);
  ASSERT_EQ(tab->GetCurrentView(), masters);
  view = masters;
  host = masters->GetToolHost();
  qxObject* page = masters->GetCurrentPage();
  ASSERT_NE(page, nullptr);
  qxObject* target = AddPicture(page, 2 * kInch, kInch, 2 * kInch, 2 * kInch);
  qxObject* own = m_pPictureResource;
  qxObject* other = MakePictureResource("other.bmp");
  ASSERT_NE(other, nullptr);
  const LONG before = ItemCount(page);
  RegisterPreviewCtrlClass();
  DialogScript script("Select Picture", [&](HWND picker) {
    const HWND list = ::GetDlgItem(picker, IDC_MP_LIST);
    const int entries = static_cast<int>(::SendMessageA(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < entries; ++i)
      if (reinterpret_cast<qxObject*>(::SendMessageA(list, CB_GETITEMDATA, i, 0)) == other)
        ::SendMessageA(list, CB_SETCURSEL, i, 0);
    ::SendMessageA(picker, WM_COMMAND, MAKELONG(IDC_MP_LIST, CBN_SELCHANGE), static_cast<LPARAM>(list));
    ::SendMessageA(picker, WM_COMMAND, IDOK, 0);
  });
  masters->PostMessage(WM_NULL);
  masters->OnToolCommand(BX_ID_TOOL_FIRST + bxToolPicture);
  ASSERT_TRUE(script.ran);
  auto* tool = dynamic_cast<bxCMediaTool*>(host->GetCurrentTool());
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->GetChosen(), other);
  ASSERT_TRUE(tool->IsDragImageShown());
  const POINT over = ClientAt(3 * kInch, 2 * kInch);
  MoveTo(over);
  ASSERT_EQ(tool->GetDropTarget(), target);
  Click(over);
  EXPECT_EQ(ItemCount(page), before) << "no item is added";
  EXPECT_EQ(Selected(), std::vector<qxObject*>{target});
  qxObject* linked = nullptr;
  ASSERT_EQ(qxGetLinkedObject(target, qxTypePicture, &linked), qxOK);
  EXPECT_NE(linked, own);
  EXPECT_EQ(linked, other);
}

TEST_F(ToolCommandsTest, AddingPointsShowsTheSelectedItemCentredOnThePointer) {
  qxObject* rectangle = AddRectangle(slide1, kInch, kInch, 2 * kInch, kInch, RGB(0, 0, 255));
  Select(rectangle);
  host->SelectTool(bxToolPath, TRUE);
  auto* tool = dynamic_cast<bxCPathTool*>(host->GetCurrentTool());
  ASSERT_NE(tool, nullptr);
  ASSERT_TRUE(tool->IsAddingPoints());
  const DragImageState image = CurrentDragImage(view);
  ASSERT_TRUE(image.shown);
  // Two inches by one at 50 %: 96 by 48 pixels, held at their middle.
  EXPECT_EQ(image.hotspot.x, 48);
  EXPECT_EQ(image.hotspot.y, 24);
  const POINT p = ClientAt(4 * kInch, 3 * kInch);
  MoveTo(p);
  EXPECT_EQ(CurrentDragImage(view).at.x, p.x);
  EXPECT_EQ(tool->GetDropTarget(), nullptr) << "no drop handling";
  host->RestoreDefaultTool();
  EXPECT_FALSE(CurrentDragImage(view).shown);
}

// The pixels of the drag image drawn over red: how many stay red, how many
// come out black.
struct GhostCount {
  int red = 0;
  int black = 0;
  int all = 0;
};

GhostCount CountOverRed(HIMAGELIST list) {
  GhostCount count;
  int cx = 0, cy = 0;
  if (!::ImageList_GetIconSize(list, &cx, &cy)) return count;
  HDC screen = ::GetDC(0);
  HDC dc = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, cx, cy);
  ::ReleaseDC(0, screen);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
  const RECT all{0, 0, cx, cy};
  ::FillRect(dc, &all, red);
  ::DeleteObject(red);
  ::ImageList_Draw(list, 0, dc, 0, 0, ILD_NORMAL);
  for (int x = 0; x < cx; ++x) {
    for (int y = 0; y < cy; ++y) {
      const COLORREF pixel = ::GetPixel(dc, x, y) & 0xFFFFFF;
      count.red += pixel == RGB(255, 0, 0);
      count.black += pixel == RGB(0, 0, 0);
      ++count.all;
    }
  }
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  return count;
}

TEST_F(ToolCommandsTest, TheDragImageIsAGhostUnlessTheItemDrawsAllBlack) {
  struct Case {
    COLORREF fill;
    bool ghost;
  };
  for (const Case& c : {Case{RGB(0, 0, 255), true}, Case{RGB(0, 0, 0), false}}) {
    SCOPED_TRACE(c.ghost ? "coloured" : "black");
    qxObject* rectangle = AddRectangle(slide1, kInch, kInch, 2 * kInch, kInch, c.fill);
    Select(rectangle);
    host->SelectTool(bxToolPath, TRUE);
    const GhostCount count = CountOverRed(::ImageList_GetDragImage(nullptr, nullptr));
    ASSERT_GT(count.all, 0);
    if (c.ghost) {
      // Every other pixel lets the page show through.
      EXPECT_NEAR(count.red, count.all / 2, count.all / 10);
    } else {
      // Drawn on white with white as the mask: the black item is whole.
      EXPECT_EQ(count.red, 0);
      EXPECT_EQ(count.black, count.all);
    }
    host->RestoreDefaultTool();
  }
}

TEST_F(ToolCommandsTest, ShapeOptionsKeepTheCountOfTheShapeButtonsStarOrPolygon) {
  struct Case {
    DWORD kind;
    const char* caption;  // none: no dialog
    int preference;
    const char* typed;
    UINT button;
    LONG expected;
  };
  ASSERT_NE(RegisterFormattedEditClass(), nullptr);
  const Case cases[] = {{kStar, "Number of Corners:", kPrefPoints, "9", IDOK, 9},
                        {kRegularPolygon, "Number of Sides:", kPrefSides, "12", IDOK, 12},
                        {kStar, "Number of Corners:", kPrefPoints, "9", IDCANCEL, 5},
                        {kRectangle, nullptr, kPrefPoints, "9", IDOK, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    app->SetPreference(kPrefPoints, 5);
    app->SetPreference(kPrefSides, 5);
    view->SetShapeKind(c.kind);
    std::string shown;
    DialogScript script(c.caption != nullptr ? c.caption : "Number of Corners:", [&](HWND dialog) {
      char text[16] = {};
      ::GetDlgItemTextA(dialog, bxCNgonDlg::kCount, text, sizeof text);
      shown = text;
      TypeInto(dialog, bxCNgonDlg::kCount, c.typed);
      ::SendMessageA(dialog, WM_COMMAND, c.button, 0);
    });
    view->PostMessage(WM_NULL);
    EXPECT_TRUE(Command(BX_ID_SHAPE_OPTIONS));
    EXPECT_EQ(script.ran, c.caption != nullptr);
    if (c.caption != nullptr) {
      EXPECT_EQ(shown, "5") << "the dialog starts from the remembered count";
    }
    EXPECT_EQ(static_cast<LONG>(app->GetPreference(c.preference)), c.expected);
  }
}

TEST_F(ToolCommandsTest, NodeCommandsDuplicateAndRemoveTheVertexUnderTheContextPoint) {
  ASSERT_EQ(view->SetZoom(1000), 1);
  struct Case {
    DWORD kind;
    LONG step;  // points a node takes: one corner, or a curve's anchor and its two controls
  };
  bxCSelectTool* select = host->GetSelectTool();
  // A node of the selected figure that no resize handle covers.
  auto node = [&](LONG step) {
    select->Refresh(kNoPoint, kNoPoint);
    const std::vector<POINT> vertices = Vertices();
    for (size_t i = static_cast<size_t>(step); i + 1 < vertices.size(); i += static_cast<size_t>(step))
      if (select->ResizeHandleAt(vertices[i]) < 0 && select->VertexHandleAt(vertices[i]) == static_cast<LONG>(i))
        return vertices[i];
    return POINT{-1, -1};
  };
  for (const Case& c : {Case{kPolygon, 1}, Case{kBezier, 3}}) {
    SCOPED_TRACE(c.kind);
    qxObject* figure = DrawFigure(c.kind, {ClientAt(kInch, kInch), ClientAt(9 * kInch / 4, 5 * kInch / 2),
                                           ClientAt(3 * kInch, 2 * kInch), ClientAt(4 * kInch, 3 * kInch / 2)});
    ASSERT_NE(figure, nullptr);
    ASSERT_EQ(host->GetCurrentTool(), nullptr);
    const size_t before = Vertices().size();
    ASSERT_GE(before, 4u);
    // Away from every vertex both commands are off and do nothing.
    view->SetContextPoint(ClientAt(6 * kInch, 4 * kInch));
    EXPECT_FALSE(Update(BX_ID_DUPLICATE_NODE).enabled);
    EXPECT_TRUE(Command(BX_ID_REMOVE_NODE));
    EXPECT_EQ(host->GetState(), bxStateIdle);
    Select(figure);
    EXPECT_EQ(Vertices().size(), before);
    // On a node they are on, and the engine duplicates and removes it.
    const POINT at = node(c.step);
    ASSERT_NE(at.x, -1);
    view->SetContextPoint(at);
    EXPECT_TRUE(Update(BX_ID_DUPLICATE_NODE).enabled);
    EXPECT_TRUE(Update(BX_ID_REMOVE_NODE).enabled);
    EXPECT_EQ(host->GetState(), bxStateIdle);
    EXPECT_TRUE(Command(BX_ID_DUPLICATE_NODE));
    EXPECT_EQ(host->GetState(), bxStateIdle);
    EXPECT_EQ(Vertices().size(), before + c.step);
    for (size_t expected : {before, before - c.step}) {
      view->SetContextPoint(node(c.step));
      EXPECT_TRUE(Command(BX_ID_REMOVE_NODE));
      // A node goes only while the figure keeps at least one more.
      EXPECT_EQ(Vertices().size(), std::max<size_t>(expected, c.step + 2));
    }
    EXPECT_EQ(host->GetState(), bxStateIdle);
  }
}

TEST_F(ToolCommandsTest, TheComponentBarsEntryIsInsertedWhereTheToolDragged) {
  // Before any entry was chosen the placement makes nothing.
  EXPECT_FALSE(view->InsertComponentAtRect());
  EXPECT_TRUE(web->componentLog.empty());
  view->SendMessage(WM_COMMAND, BX_ID_COMPONENT_FIRST + 3);
  EXPECT_EQ(view->GetCurrentTool(), bxToolPlacement);
  EXPECT_EQ(view->GetComponentIndex(), 3);
  ASSERT_NE(dynamic_cast<bxCPlacementTool*>(host->GetCurrentTool()), nullptr);
  Drag(ClientAt(kInch, kInch), ClientAt(3 * kInch, 2 * kInch));
  EXPECT_EQ(web->componentLog, std::vector<std::string>{"toolbar 3"});
  EXPECT_EQ(web->toolbarValues, static_cast<const void*>(view->GetComponentRect()))
      << "the area the tool kept goes with the entry";
  EXPECT_EQ(host->GetState(), bxStateIdle);
}

}  // namespace tool_commands
}  // namespace qndtest_editor
