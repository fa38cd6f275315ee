// The main window's render view inside the test: it is the active view the
// services reach, their status messages and requests arrive at its surface
// unchanged, and a render streams into its bitmap.
#include <platform/gdi.h>

#include "filters/filter_links.h"
#include "images/message_records.h"
#include "render/render_services.h"
#include "shell/context/active_view.h"
#include "shell/document/main_frame.h"
#include "shell/document/render_view.h"
#include "solids/text_fonts.h"
#include "torvex_app_fixture.h"
#include "views/view_requests.h"

namespace {

using namespace torvextest;

// Runs the started program and checks what reaches its render view. A recording ViewRequests takes
// the place of the program's own, so what the text services and the filter links send can be
// compared as one ordered list of strings. The second test opens a project and compares the view's
// bitmap with the document's last render, byte by byte. The recorder is a member of the fixture,
// so it is installed once the program has started and taken out again before the base class shuts
// down.
class Requests : public views::ViewRequests {
 public:
  void SelectTool(int id) override { calls.push_back("SelectTool " + std::to_string(id)); }
  void UpdateSelectionInDevice() override { calls.push_back("UpdateSelectionInDevice"); }
  void BeginBusy() override { calls.push_back("BeginBusy"); }
  void EndBusy() override { calls.push_back("EndBusy"); }
  void SetNewObjectNameFromString(int id) override { calls.push_back("SetNewObjectName " + std::to_string(id)); }
  std::vector<std::string> calls;
};

class TorvexRenderView : public TorvexAppTest {
 protected:
  void SetUp() override {
    TorvexAppTest::SetUp();
    ASSERT_TRUE(Start());
    views::SetViewRequests(&requests_);
  }
  void TearDown() override {
    views::SetViewRequests(nullptr);
    TorvexAppTest::TearDown();
  }
  RenderView* View() const {
    auto* frame = dynamic_cast<CMainFrame*>(app_->m_pMainWnd);
    return frame ? dynamic_cast<RenderView*>(frame->GetActiveView()) : nullptr;
  }
  CString Status() const { return dynamic_cast<CMainFrame*>(app_->m_pMainWnd)->GetStatusBar().GetPaneText(0); }

  Requests requests_;
};

TEST_F(TorvexRenderView, ServicesReachTheViewsSurface) {
  RenderView* view = View();
  ASSERT_NE(view, nullptr);
  ImageBase* surface = view;
  EXPECT_EQ(CurrentView().Surface(), surface);
  EXPECT_EQ(CurrentView().Window(), view->m_hWnd);
  EXPECT_EQ(Renderer().GetActiveViewSurface(), surface);
  EXPECT_EQ(Links().GetActiveViewSurface(), surface);

  // The text fonts' requests and the filters' notices, as the core sends them.
  TextServices().Request(9);
  // Six sends have to give exactly these six calls in this order, so a lost, doubled or reordered
  // request fails the comparison.
  TextServices().Request(10);
  TextServices().Request(11);
  for (int kind : {12, 13, 15}) Links().Notify(kind);
  EXPECT_EQ(requests_.calls,
            (std::vector<std::string>{"SelectTool 117", "SelectTool 110", "UpdateSelectionInDevice", "BeginBusy",
                                      "EndBusy", "SetNewObjectName 209"}));

  PointerArray frame(1, 2);
  // The two slots fill the message in order: slot 0 holds 2 and slot 1 holds 7, which the pane
  // shows as "frame 2 of 7".
  frame.SetAt(0, 2);
  frame.SetAt(1, 7);
  surface->HandleMessage(&frame);
  EXPECT_STREQ(Status(), "Rendering frame 2 of 7.  ");
}

TEST_F(TorvexRenderView, ARenderStreamsIntoTheViewsBitmap) {
  FilePath file;
  ASSERT_TRUE(file.Set(In("PROJECTS\\Sample.3dt").c_str()));
  app_->OpenByKind(file, TRUE);
  Pump();
  RenderView* view = View();
  ASSERT_NE(view, nullptr);
  const LastRender& render = Doc()->GetLastRender();
  ASSERT_FALSE(render.Empty());
  ASSERT_NE(view->OffscreenBitmap(), HBITMAP{0});
  const SIZE size = view->BitmapSize();
  ASSERT_EQ(size.cx, render.Width());
  ASSERT_EQ(size.cy, render.Height());

  // Reading the bitmap back through the render's own header gives both buffers the same row order
  // and pixel layout, so they can be compared index by index. GetDIBits returns the number of rows
  // it copied, hence the check against size.cy.
  BITMAPINFO header = render.DibHeader();
  std::vector<std::uint8_t> shown(render.Pixels().size());
  HDC dc = CreateCompatibleDC(0);
  ASSERT_EQ(GetDIBits(dc, view->OffscreenBitmap(), 0, static_cast<UINT>(size.cy), shown.data(), &header,
                      DIB_RGB_COLORS),
            size.cy);
  DeleteDC(dc);
  size_t different = 0;
  // Each pixel takes four bytes. The fourth carries no colour in a 32-bit DIB, so it is left out
  // of the count.
  for (size_t i = 0; i < shown.size(); i += 4)
    for (size_t c = 0; c < 3; ++c) different += shown[i + c] != render.Pixels()[i + c];
  EXPECT_EQ(different, 0u);
  // The render's progress bar is gone with it.
  EXPECT_EQ(view->ProgressBar(), nullptr);
  EXPECT_STREQ(Status(), "");
}

}  // namespace
