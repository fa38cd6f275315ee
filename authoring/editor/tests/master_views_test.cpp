// The master-slide and print-master editors: their page kinds, frames and
// help contexts, the first print master made when a presentation has none,
// the page the print-master view shows and prints, and the tool restored
// through the active editor.
#include <platform/gdi.h>
#include <platform/profile.h>
#include <qnden50/drawing.h>
#include <qnden50/properties.h>

#include "editor_fixture.h"
#include "objects/walk_helpers.h"
#include "shell/standin_views.h"

namespace qndtest_editor {
namespace {

LONG CountPrintMasters(qxObject* presentation) {
  qxIterator walk{};
  walk.kind = qxWalkPrintMasters;
  LONG count = -1;
  qxCountObjects(presentation, &walk, &count);
  return count;
}

std::string NameOf(qxObject* object) {
  qxNameAttrs name{};
  name.all = 1;
  if (qxGetObjectName(object, &name) != qxOK) return "";
  return static_cast<const char*>(name.name);
}

TEST_F(EditorTest, TheEditorsTakeTheStandInsPlaces) {
  MakeTabView();
  struct Case {
    int index;
    const char* className;
    int pageKind;
    DWORD help;
  };
  const Case cases[] = {{BX_VIEW_SLIDE, "bxCSlideEditView", qndPageSlides, 0x00130001},
                        {BX_VIEW_MASTER, "bxCMasterEditView", qndPageMasters, 0x00140001},
                        {BX_VIEW_PRINT_MASTER, "bxCPrintMasterEditView", qndPagePrintMasters, 0x00150001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    bxCSlideEditView* view = Editor(c.index);
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->GetRuntimeClass()->m_lpszClassName, c.className);
    EXPECT_EQ(view->GetPageKind(), c.pageKind);
    EXPECT_EQ(view->GetControlBarMask(), 103);
    EXPECT_EQ(static_cast<DWORD>(view->SendMessage(WM_HELPHITTEST)), c.help);
  }
  EXPECT_STREQ(bxGetFixedViewClass(BX_VIEW_OUTLINE)->m_lpszClassName, "bxCOutlineStandIn");
}

TEST_F(EditorTest, ThePrintMasterViewMakesTheFirstPrintMasterAtTheRememberedZoom) {
  ASSERT_EQ(CountPrintMasters(Presentation()), 0);
  MakeTabView();
  bxCSlideEditView* view = Editor(BX_VIEW_PRINT_MASTER);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(CountPrintMasters(Presentation()), 0) << "nothing is made before the view is shown";
  EXPECT_EQ(view->SetZoomEx(400, 0, FALSE), 0) << "no page yet";
  EXPECT_EQ(view->GetZoomSetting(), 400);
  ASSERT_TRUE(tab->SwitchView(BX_MODE_SLIDE, BX_LAYER_PRINT_MASTERS));
  qndtest::PumpMessages();
  ASSERT_EQ(tab->GetCurrentView(), view);
  ASSERT_EQ(CountPrintMasters(Presentation()), 1);
  qxObject* page = view->GetCurrentPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(TypeCodeOf(page), DWORD{qxTypePrintMaster});
  EXPECT_EQ(NameOf(page), "Handouts And Speaker Notes");
  // Its first layout: one printed slide.
  qxIterator items{};
  items.kind = qxWalkTopItems;
  int printedSlides = 0;
  qxObject* item = nullptr;
  for (LONG status = qxGetFirst(page, &items, &item); status == qxOK && item != nullptr;
       status = qxGetNext(&items, &item))
    printedSlides += TypeCodeOf(item) == qxItemType(qxKindPrintedSlide);
  EXPECT_EQ(printedSlides, 1);
  EXPECT_EQ(view->GetZoom(), 400);
  // Shown again, nothing more is made.
  ASSERT_TRUE(tab->SwitchView(BX_MODE_SLIDE, BX_LAYER_PRESENTATION));
  ASSERT_TRUE(tab->SwitchView(BX_MODE_SLIDE, BX_LAYER_PRINT_MASTERS));
  EXPECT_EQ(CountPrintMasters(Presentation()), 1);
}

TEST_F(EditorTest, ARememberedFitFitsTheNewPrintMaster) {
  MakeTabView();
  bxCSlideEditView* view = Editor(BX_VIEW_PRINT_MASTER);
  view->SetZoomEx(0, 0, FALSE);
  ASSERT_TRUE(tab->SwitchView(BX_MODE_SLIDE, BX_LAYER_PRINT_MASTERS));
  ASSERT_EQ(CountPrintMasters(Presentation()), 1);
  EXPECT_EQ(view->GetZoomSetting(), 0);
  EXPECT_EQ(view->GetZoom(), view->GetFitZoom());
}

// The page the view draws for the first print master is the handouts'
// paper within its margins (8.5 x 11 inches less an inch all round), and
// every item of each layout lies on it.
TEST_F(EditorTest, ThePrintMasterViewsPageIsTheHandoutPaperAndHoldsEveryItem) {
  MakeTabView();
  bxCSlideEditView* view = Editor(BX_VIEW_PRINT_MASTER);
  ASSERT_TRUE(tab->SwitchView(BX_MODE_SLIDE, BX_LAYER_PRINT_MASTERS));
  qndtest::PumpMessages();
  qxObject* page = view->GetCurrentPage();
  ASSERT_NE(page, nullptr);
  LONG width = 0, height = 0;
  ASSERT_TRUE(view->GetPageExtent(&width, &height, 1000, FALSE));
  EXPECT_EQ(width, 624);
  EXPECT_EQ(height, 864);
  const LONG layouts[] = {1, 3, 6, 7, 12, 13, 18};
  for (LONG layout : layouts) {
    SCOPED_TRACE(layout);
    qxPageProps props{};
    props.printLayoutState = qxStateValid;
    props.printLayout = layout;
    ASSERT_EQ(qxSetObjectProperties(page, &props), qxOK);
    qxIterator items{};
    items.kind = qxWalkTopItems;
    int count = 0;
    qxObject* item = nullptr;
    for (LONG status = qxGetFirst(page, &items, &item); status == qxOK && item != nullptr;
         status = qxGetNext(&items, &item)) {
      ++count;
      qxGeometryAttrs g{};
      g.all = 1;
      ASSERT_EQ(qxGetObjectGeometry(item, &g), qxOK);
      const LONG left = g.frame[0].value * 96 / kInch;
      const LONG top = g.frame[1].value * 96 / kInch;
      EXPECT_GE(left, 0);
      EXPECT_GE(top, 0);
      EXPECT_LE(left + g.frame[2].value * 96 / kInch, width);
      EXPECT_LE(top + g.frame[3].value * 96 / kInch, height);
    }
    EXPECT_GT(count, 0);
  }
}

// Printed on paper of the print master's own size, the slide of a
// one-slide layout fills the page within a twentieth all round, fitted and
// centred: the printer places the items as the view shows them.
TEST_F(EditorTest, TheFirstPrintMasterPrintsItsSlideWithinThePaper) {
  qxGeometryAttrs slidePage{};
  slidePage.all = 1;
  ASSERT_EQ(qxGetObjectGeometry(slide1, &slidePage), qxOK);
  AddRectangle(slide1, 0, 0, slidePage.frame[2].value, slidePage.frame[3].value, RGB(0, 0, 255));
  MakeTabView();
  bxCSlideEditView* view = Editor(BX_VIEW_PRINT_MASTER);
  ASSERT_TRUE(tab->SwitchView(BX_MODE_SLIDE, BX_LAYER_PRINT_MASTERS));
  qxObject* page = view->GetCurrentPage();
  ASSERT_NE(page, nullptr);
  qxPageProps props{};
  props.printLayoutState = qxStateValid;
  props.printLayout = 13;  // one slide to the page
  ASSERT_EQ(qxSetObjectProperties(page, &props), qxOK);
  qxObject* slides = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypeObjectList, &slides, nullptr), qxOK);
  const qxPlacement last{2, nullptr, 0, 0, nullptr};
  ASSERT_EQ(qxInsertObject(slides, slide1, &last), qxOK);

  WriteProfileStringA("devices", "Handout Printer", "qndraster,LPT1:");
  WriteProfileStringA("Handout Printer", "Resolution", "96");
  HDC dc = CreateDCA(nullptr, "Handout Printer", (folder / "handout.png").string().c_str(), nullptr);
  ASSERT_NE(dc, 0u);
  LONG width = 0, height = 0;
  ASSERT_TRUE(view->GetPageExtent(&width, &height, 1000, FALSE));
  qxPrinterDC printer{nullptr, dc};
  qxPrintRequest request{};
  request.printer = &printer;
  request.clip = {0, 0, width, height};
  request.clipSwitch = 1;
  request.slides = slides;
  ASSERT_EQ(qxPrintPage(page, &request), qxOK);
  RECT blue{width, height, -1, -1};
  for (LONG y = 0; y < height; ++y) {
    for (LONG x = 0; x < width; ++x) {
      if ((GetPixel(dc, x, y) & 0xFFFFFF) != RGB(0, 0, 255)) continue;
      blue = {std::min(blue.left, x), std::min(blue.top, y), std::max(blue.right, x + 1), std::max(blue.bottom, y + 1)};
    }
  }
  DeleteDC(dc);
  qxDisposeObject(slides);
  // The slide's part: the page inset by a twentieth of its size.
  const RECT part{width / 20, height / 20, width - width / 20, height - height / 20};
  EXPECT_NEAR(blue.left, part.left, 2);
  EXPECT_NEAR(blue.right, part.right, 2);
  EXPECT_GE(blue.top, part.top);
  EXPECT_LE(blue.bottom, part.bottom);
  EXPECT_NEAR(blue.top - part.top, part.bottom - blue.bottom, 2);
  const LONG across = blue.right - blue.left;
  EXPECT_NEAR((blue.bottom - blue.top) * 1000 / across,
              slidePage.frame[3].value * 1000LL / slidePage.frame[2].value, 10);
}

}  // namespace
}  // namespace qndtest_editor
