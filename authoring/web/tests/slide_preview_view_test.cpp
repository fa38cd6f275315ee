// The Slide Preview pane in the running application on the headless
// display: it shows only beside the Outline view; its picture survives the
// notices of its own view port and goes stale on another port's change to
// a slide or an item, on a presentation notice and on a resize.
#include "web/slide_preview_view.h"

#include <platform/gdi.h>
#include <platform/user.h>
#include <qnden50/objects.h>
#include <qnden50/views.h>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "app/resources/quendar_ids.h"
#include "app_fixture.h"
#include "panes/popup_view.h"
#include "shell/main_wnd.h"
#include "shell/standin_views.h"

namespace {

class SlidePreviewViewTest : public qndtest_app::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    bxUsePreviewView();
  }
  void TearDown() override {
    AppTest::TearDown();
    bxSetPaneViewClass(QND_PANE_PREVIEW, nullptr);
  }
  void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE) && app->PumpMessage()) {
    }
  }
  bxCMainWnd* Frame() { return dynamic_cast<bxCMainWnd*>(app->m_pMainWnd); }
  // The pane's view once the Outline view shows and the pane was asked for.
  bxCPreviewView* ShowPane() {
    bxCMainWnd* frame = Frame();
    if (frame == nullptr) return nullptr;
    frame->SendMessage(WM_COMMAND, ID_VIEW_OUTLINE);
    Pump();
    bxCQndPopupView* pane = frame->GetFloatingWindow(QND_PANE_PREVIEW);
    if (pane == nullptr || !pane->IsWindowVisible()) {
      frame->SendMessage(WM_COMMAND, ID_VIEW_PREVIEW);
      Pump();
      pane = frame->GetFloatingWindow(QND_PANE_PREVIEW);
    }
    return pane != nullptr ? dynamic_cast<bxCPreviewView*>(pane->GetView()) : nullptr;
  }
  static void Paint(bxCPreviewView& view) { view.UpdateWindow(); }
  qxObject* FirstSlide() {
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    qxObject* slide = nullptr;
    EXPECT_EQ(qxGetFirst(Doc()->GetPresentation(), &walk, &slide), qxOK);
    return slide;
  }
  bxCPreviewView* Open() {
    qndtest_app::WriteFixture(PathOf("deck.qsd"), 2);
    if (app->OpenDocumentFile(PathOf("deck.qsd").c_str()) == nullptr) return nullptr;
    Pump();
    bxCPreviewView* view = ShowPane();
    if (view != nullptr) Paint(*view);
    return view;
  }
};

TEST_F(SlidePreviewViewTest, ShowsOnlyBesideTheOutlineWithItsOwnPositionKey) {
  bxCPreviewView view;
  int restore = 0;
  LPCSTR key = nullptr;
  EXPECT_TRUE(view.GetFloatPosKey(&restore, &key));
  EXPECT_TRUE(restore);
  EXPECT_STREQ(key, "PreviewPos");
  EXPECT_FALSE(view.IsFreeOfInPlaceItem(0, 0));
  EXPECT_FALSE(view.IsFreeOfInPlaceItem(2, 0));
}

TEST_F(SlidePreviewViewTest, OwnNoticesKeepThePictureOthersMakeItStale) {
  ASSERT_TRUE(Start());
  bxCPreviewView* view = Open();
  ASSERT_NE(view, nullptr) << "the pane holds the preview view";
  ASSERT_TRUE(view->HasPicture()) << "painting made the picture";
  qxObject* slide = FirstSlide();
  ASSERT_NE(slide, nullptr);
  qxObject* other = reinterpret_cast<qxObject*>(view);  // any port but the view's own

  qxChangeNotice own{view->GetPort(), slide, Doc()->GetPresentation(), 0, 0, 0, 0, 0, 0};
  view->OnObjectChanged(&own);
  EXPECT_TRUE(view->HasPicture()) << "a change of its own port";

  qxChangeNotice resource{other, nullptr, Doc()->GetPresentation(), 0, 0, 0, 1, 0, 0};
  view->OnObjectChanged(&resource);
  EXPECT_TRUE(view->HasPicture()) << "a change that concerns no page, item or list";

  qxChangeNotice page{other, slide, Doc()->GetPresentation(), 0, 0, 0, 0, 0, 0};
  view->OnObjectChanged(&page);
  EXPECT_FALSE(view->HasPicture()) << "another port changed a slide";
  Paint(*view);
  ASSERT_TRUE(view->HasPicture());

  qxSelectionNotice selection{other, Doc()->GetPresentation(), qxTypeSlide};
  view->OnPageChanged(&selection);
  EXPECT_FALSE(view->HasPicture()) << "a presentation notice";
}

TEST_F(SlidePreviewViewTest, AResizeDrawsThePageAtTheNewSize) {
  ASSERT_TRUE(Start());
  bxCPreviewView* view = Open();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->HasPicture());
  const RECT before = view->GetPictureRect();
  CWnd* pane = view->GetParent();
  RECT frame{};
  pane->GetWindowRect(&frame);
  pane->SetWindowPos(nullptr, 0, 0, frame.right - frame.left + 200, frame.bottom - frame.top + 100,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_FALSE(view->HasPicture());
  Paint(*view);
  ASSERT_TRUE(view->HasPicture());
  const RECT after = view->GetPictureRect();
  EXPECT_GT(after.right - after.left, before.right - before.left);
  // The page keeps its proportions, centred in the client area.
  RECT client{};
  view->GetClientRect(&client);
  EXPECT_NEAR((after.left + after.right) / 2, client.right / 2, 1);
  EXPECT_NEAR((after.top + after.bottom) / 2, client.bottom / 2, 1);
  const double ratioBefore = double(before.right - before.left) / (before.bottom - before.top);
  const double ratioAfter = double(after.right - after.left) / (after.bottom - after.top);
  EXPECT_NEAR(ratioBefore, ratioAfter, 0.02);
}

}  // namespace
