#include "editor_fixture.h"

#include <qnden50/properties.h>

#include <cstdlib>

#include "notify/notification.h"
#include "shell/standin_views.h"

namespace qndtest_editor {

LRESULT NotificationRecorder::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_BXNOTIFY) {
    codes.push_back(static_cast<LONG>(wParam));
    data.push_back(reinterpret_cast<bxCNotification*>(lParam)->m_data);
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void EditorTest::SetUp() {
  folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) /
           testing::UnitTest::GetInstance()->current_test_info()->name();
  std::filesystem::create_directories(folder);
  bxUseSlideEditViews();
  app = std::make_unique<bxCQndApp>();
  AfxWinInit(platform::ModuleForAddress(reinterpret_cast<const void*>(&kAnchor)), 0, commandLine.data(),
             SW_SHOWNORMAL);
  ASSERT_TRUE(app->CreateSettings());
  app->ReadPreferences(0);
  ASSERT_TRUE(frame.Create(nullptr, "editors", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 1000, 800}));
  app->m_pMainWnd = &frame;
  ASSERT_EQ(app->OpenEngineContext(), qxOK);
  doc = std::make_unique<bxCQndDoc>();
  ASSERT_TRUE(doc->OnNewDocument());
  // Pages of 10 by 7.5 inches: 960 by 720 pixels at 100 %.
  qxGeometryAttrs size{};
  size.frameStates[2] = size.frameStates[3] = qxStateValid;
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
  frame.SetActiveView(nullptr, FALSE);
  if (tab && tab->m_hWnd) tab->DestroyWindow();
  tab.reset();
  if (recorder.m_hWnd != 0) recorder.DestroyWindow();
  if (doc) doc->DeleteContents();
  doc.reset();
  app->CloseEngineContext();
  if (frame.m_hWnd) frame.DestroyWindow();
  app->m_pMainWnd = nullptr;
  app->DeleteSettings();
  app.reset();
  for (int index : {BX_VIEW_SLIDE, BX_VIEW_MASTER, BX_VIEW_PRINT_MASTER}) bxSetFixedViewClass(index, nullptr);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

void EditorTest::MakeTabView(int width, int height) {
  CCreateContext context{};
  context.m_pCurrentDoc = doc.get();
  tab = std::make_unique<bxCQndTabView>();
  ASSERT_TRUE(tab->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, width, height}, &frame,
                          AFX_IDW_PANE_FIRST, &context));
  frame.SetActiveView(tab.get(), FALSE);
  tab->SendMessage(WM_INITIALUPDATE);
  qndtest::PumpMessages();
}

qxObject* EditorTest::AddPage(DWORD type) {
  qxObject* page = nullptr;
  EXPECT_EQ(qxAddNewObject(Presentation(), nullptr, type, &page), qxOK);
  return page;
}

qxObject* EditorTest::AddItem(qxObject* page, DWORD type, LONG left, LONG top, LONG width, LONG height) {
  qxObject* item = nullptr;
  EXPECT_EQ(qxAddNewObject(page, nullptr, type, &item), qxOK);
  if (item == nullptr) return nullptr;
  qxGeometryAttrs geometry{};
  const LONG values[4] = {left, top, width, height};
  for (int i = 0; i < 4; ++i) {
    geometry.frameStates[i] = geometry.boundsStates[i] = qxStateValid;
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

std::vector<LONG> EditorTest::TakeCodes() {
  std::vector<LONG> codes = recorder.codes;
  recorder.codes.clear();
  recorder.data.clear();
  return codes;
}

}  // namespace qndtest_editor
