// The model view's render output window: opened for a picture, it is the
// surface the program's services render into, its questions come back to
// the model view's templates, and closing it tells the model view.

#include <gtest/gtest.h>
#include <platform/user/message_box.h>
#include <qndtest/framework_windows.h>

#include <string>
#include <vector>

#include "images/message_records.h"
#include "model_view_fixture.h"
#include "shell/context/active_view.h"
#include "views/render_frame.h"
#include "views/render_output_ids.h"
#include "views/render_view.h"

namespace viewstest {
namespace {

class ActiveModelViewRequests : public ModelViewRequests {
 public:
  ZTDDBView* ActiveModelView() override { return view; }
  ZTDDBView* view = nullptr;
};

class RenderOutputWindowTest : public ModelViewTest {
 protected:
  void SetUp() override {
    ModelViewTest::SetUp();
    views::SetViewRequests(&active);
    previous = platform::user::SetMessageBoxHandler([this](const platform::user::MessageBoxRequest& box) {
      boxes.push_back(box.text);
      return IDOK;
    });
    Open(320, 240);
    active.view = view;
  }
  void TearDown() override {
    if (CWnd* output = view ? view->GetRenderOutputWindow() : nullptr) output->DestroyWindow();
    platform::user::SetMessageBoxHandler(previous);
    ModelViewTest::TearDown();
  }
  ActiveModelViewRequests active;
  platform::user::MessageBoxHandler previous;
  std::vector<std::string> boxes;
};

TEST_F(RenderOutputWindowTest, TheOpenedWindowIsWhereTheServicesRenderAndClosingItTellsTheModelView) {
  auto* output = dynamic_cast<ZTRenderFrame*>(view->OpenRenderOutputWindow(160, 120, 0));
  ASSERT_NE(output, nullptr);
  EXPECT_TRUE(output->IsWindowVisible());
  EXPECT_EQ(view->GetRenderOutputWindow(), output);
  ImageBase* surface = CurrentView().Surface();
  EXPECT_EQ(surface, static_cast<ImageBase*>(output->GetRenderView()));

  // A question the renderer asks the output view is the model view's template.
  PointerArray2 question(77, 0);
  EXPECT_EQ(surface->AskUser(&question), 0);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Illegal template ID."}));

  output->SendMessage(WM_COMMAND, IDC_RENDER_DELETE);
  qndtest::PumpMessages();
  EXPECT_EQ(view->GetRenderOutputWindow(), nullptr);
  EXPECT_EQ(CurrentView().Surface(), static_cast<ImageBase*>(view));
}

TEST_F(RenderOutputWindowTest, AWindowDestroyedWithoutClosingIsForgottenToo) {
  CWnd* output = view->OpenRenderOutputWindow(160, 120, 0);
  ASSERT_NE(output, nullptr);
  output->DestroyWindow();
  qndtest::PumpMessages();
  EXPECT_EQ(view->GetRenderOutputWindow(), nullptr);
  EXPECT_EQ(CurrentView().Surface(), static_cast<ImageBase*>(view));
  // The next render opens a window of its own.
  EXPECT_NE(view->OpenRenderOutputWindow(160, 120, 0), nullptr);
}

TEST_F(RenderOutputWindowTest, OpeningASecondWindowClosesTheFirst) {
  CWnd* first = view->OpenRenderOutputWindow(160, 120, 1);
  ASSERT_NE(first, nullptr);
  const HWND firstWindow = first->m_hWnd;
  CWnd* second = view->OpenRenderOutputWindow(160, 120, 4);
  ASSERT_NE(second, nullptr);
  qndtest::PumpMessages();
  EXPECT_FALSE(::IsWindow(firstWindow));
  EXPECT_EQ(view->GetRenderOutputWindow(), second);
  EXPECT_EQ(view->OpenRenderOutputWindow(160, 120, 9), nullptr) << "no window of an unknown kind";
}

}  // namespace
}  // namespace viewstest
