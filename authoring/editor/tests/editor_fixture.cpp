/*
 * Builds and dismantles the world the editor tests run in: a shell with a presentation of known
 * page size, two slides, a master and a window recording notifications. The tabbed view is made
 * only when a test asks for it, after set-up, since it needs the document and the frame. The item
 * helpers work directly on the presentation and need no view.
 */
#include "editor_fixture.h"

#include <qnden50/properties.h>

#include "shell/standin_views.h"

namespace qndtest_editor {

void EditorTest::SetUp() {
  bxUseSlideEditViews();
  ASSERT_NO_FATAL_FAILURE(OpenShell("editors", RECT{0, 0, 1000, 800}, true));
  // Pages of 10 by 7.5 inches: 960 by 720 pixels at 100 %.
  qxGeometryAttrs size{};
  size.frameStates[2] = size.frameStates[3] = qxStateValid;
  // Entries 2 and 3 are width and height; the position entries stay unflagged. Multiplying before
  // halving keeps the fraction: 15 * 0x10000 / 2 is 0x78000, 7.5 in 16.16, where 15 / 2 alone
  // would give 7.
  size.frame[2] = qxMeasure{qxUnitInches, 10 * kInch};
  size.frame[3] = qxMeasure{qxUnitInches, 15 * kInch / 2};
  ASSERT_EQ(qxSetObjectGeometry(Presentation(), &size), qxOK);
  // A new presentation has its first slide.
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  ASSERT_EQ(qxGetFirst(Presentation(), &walk, &slide1), qxOK);
  slide2 = AddPage(qxTypeSlide);
  master = AddPage(qxTypeMaster);
  ASSERT_TRUE(recorder.CreateEx(0, "Static", "recorder", WS_CHILD, RECT{0, 0, 1, 1}, &frame, 99));
  for (LONG code : {0, 1, 3}) app->m_notifier.Register(&recorder, code);
}

void EditorTest::TearDown() {
  // The frame lets go of the view before it is destroyed. A test that never called MakeTabView has
  // no tab, hence the check.
  frame.SetActiveView(nullptr, FALSE);
  if (tab && tab->m_hWnd) tab->DestroyWindow();
  tab.reset();
  if (recorder.m_hWnd != 0) recorder.DestroyWindow();
  CloseShell();
  // The view classes chosen in SetUp are not tied to this fixture object, so they are cleared for
  // whatever test runs next.
  for (int index : {BX_VIEW_SLIDE, BX_VIEW_MASTER, BX_VIEW_PRINT_MASTER}) bxSetFixedViewClass(index, nullptr);
}

void EditorTest::MakeTabView(int width, int height) {
  CCreateContext context{};
  context.m_pCurrentDoc = doc.get();
  tab = std::make_unique<bxCQndTabView>();
  ASSERT_TRUE(tab->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, width, height}, &frame,
                          AFX_IDW_PANE_FIRST, &context));
  frame.SetActiveView(tab.get(), FALSE);
  // Sent by hand once the view is active; pumping then handles messages still queued, so the test
  // starts from a settled view.
  tab->SendMessage(WM_INITIALUPDATE);
  qndtest::PumpMessages();
}

qxObject* EditorTest::AddItem(qxObject* page, DWORD type, LONG left, LONG top, LONG width, LONG height) {
  qxObject* item = nullptr;
  EXPECT_EQ(qxAddNewObject(page, nullptr, type, &item), qxOK);
  // EXPECT does not stop the function, so a failed creation returns null here and callers must
  // allow for it.
  if (item == nullptr) return nullptr;
  qxGeometryAttrs geometry{};
  const LONG values[4] = {left, top, width, height};
  for (int i = 0; i < 4; ++i) {
    geometry.frameStates[i] = geometry.boundsStates[i] = qxStateValid;
    // Frame and bounds get the same rectangle, in 16.16 inches: 0x10000 is one inch.
    geometry.frame[i] = geometry.bounds[i] = qxMeasure{qxUnitInches, values[i]};
  }
  EXPECT_EQ(qxSetObjectGeometry(item, &geometry), qxOK);
  return item;
}

qxObject* EditorTest::AddRectangle(qxObject* page, LONG left, LONG top, LONG width, LONG height, COLORREF fill) {
  qxObject* item = AddItem(page, qxItemType(qxKindRectangle), left, top, width, height);
  qxStyleAttrs style{};
  style.fillKindState = style.fillColor1State = qxStateValid;
  style.fillKind = qxFillColors;
  style.fillColor1 = fill;
  EXPECT_EQ(qxSetObjectStyle(item, &style), qxOK);
  return item;
}

void EditorTest::ShowGrid(LONG spacing) {
  qxPresentationProps props{};
  props.showGridState = props.gridXState = props.gridYState = qxStateValid;
  props.showGrid = 1;
  props.gridX = props.gridY = qxMeasure{qxUnitInches, spacing};
  ASSERT_EQ(qxSetObjectProperties(Presentation(), &props), qxOK);
}

}  // namespace qndtest_editor
