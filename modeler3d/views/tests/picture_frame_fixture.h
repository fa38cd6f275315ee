// A plain frame hosting the image view the way the picture frame does: a
// bar of the zoom buttons above it and a second bar below, of known heights,
// and no closing while a picture loads. The screen is headless at a chosen
// depth; pictures are written by ImageMagick into a scratch folder.
#pragma once

#include <gtest/gtest.h>
#include <platform/afx/control_bars.h>
#include <platform/afx/frame_wnd.h>
#include <platform/display.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "images/host_files.h"
#include "images/scene_context.h"
#include "images/scene_services.h"
#include "views/image_view.h"
#include "views/picture_frame_bars.h"
#include "views/tests/surface_fixture.h"

namespace viewstest {

// Docked across the top or bottom of its frame at a fixed height. It asks
// the frame's handlers for the states of the picture commands, as the
// frame's button bar does.
class FixedBar : public CControlBar {
 public:
  explicit FixedBar(int height) : height_(height) {}
  CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(32767, height_); }
  void OnUpdateCmdUI(CFrameWnd* target, BOOL) override {
    struct State : CCmdUI {
      void Enable(BOOL on) override { enabled = on != FALSE; }
      bool enabled = true;
    };
    for (UINT id : {kZoomInCommand, kZoomOutCommand, kFullSizeCommand}) {
      State state;
      state.m_nID = id;
      state.DoUpdate(target, FALSE);
      enabled[id] = state.enabled;
    }
  }

  std::map<UINT, bool> enabled;

 private:
  int height_;
};

class PictureHostFrame : public CFrameWnd, public views::PictureFrameBars {
 public:
  static constexpr int kButtonsHeight = 30;
  static constexpr int kBelowHeight = 20;

  explicit PictureHostFrame(views::SurfaceGdi& gdi) : gdi_(gdi) {}
  CWnd* PictureBar(int index) override { return index == 0 ? &buttons : index == 1 ? &below : nullptr; }
  BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* context) override {
    if (!buttons.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE810)) return FALSE;
    if (!below.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0xE811)) return FALSE;
    auto owned = std::make_unique<ZT_ImageView>(gdi_);
    if (!owned->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this,
                       AFX_IDW_PANE_FIRST, context))
      return FALSE;
    view = owned.release();
    view->m_bAutoDelete = TRUE;
    SetActiveView(view, FALSE);
    return TRUE;
  }

  FixedBar buttons{kButtonsHeight};
  FixedBar below{kBelowHeight};
  ZT_ImageView* view = nullptr;

 protected:
  afx_msg void OnClose();
  DECLARE_MESSAGE_MAP()

 private:
  views::SurfaceGdi& gdi_;
};

class PictureFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("image_view_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    if (frame && frame->m_hWnd) frame->DestroyWindow();
    frame.reset();
    if (context) context->Shutdown();
    context.reset();
    InstallGeometryServices(nullptr);
    platform::SetClockSource(nullptr);
    platform::display::SetHeadlessScreenSize(1024, 768);
    std::filesystem::remove_all(dir);
  }

  // The frame on a 1024 x 768 screen of `depth` bits, PNG, TIFF and BMP
  // read through the filter kit.
  void OpenFrame(int depth = 32) {
    ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(1024, 768, depth));
    platform::SetClockSource(clock);
    InstallGeometryServices(&services);
    context = std::make_unique<SceneContext>();
    context->Init();
    g_imageServices->SetFilterMask(2 + 16 + 64);
    context->lowColourDesktop = depth <= 8 ? 1 : 0;
    frame = std::make_unique<PictureHostFrame>(gdi);
    CCreateContext create;
    ASSERT_TRUE(frame->Create(nullptr, "Picture", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 30, 340, 280), nullptr,
                              nullptr, 0, &create));
    frame->InitialUpdateFrame(nullptr, TRUE);
    view = frame->view;
    qndtest::PumpMessages();
  }

  std::string Host(const std::string& name) const { return (dir / name).string(); }
  std::string Windows(const std::string& name) const { return WindowsFolderName(dir.string()) + name; }
  // ImageMagick's `convert` with these arguments, writing `name`.
  void Convert(const std::string& arguments, const std::string& name) {
    ASSERT_EQ(qndtest::CommandOutput("convert " + arguments + " " + Host(name) + " 2>&1"), "");
  }
  CSize ViewClient() const {
    CRect r;
    view->GetClientRect(&r);
    return r.Size();
  }
  COLORREF ShownPixel(int x, int y) {
    HDC dc = ::GetDC(view->m_hWnd);
    const COLORREF c = ::GetPixel(dc, x, y);
    ::ReleaseDC(view->m_hWnd, dc);
    return c;
  }
  void Repaint() {
    view->Invalidate(FALSE);
    view->UpdateWindow();
  }

  std::filesystem::path dir;
  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(1000);
  RecordingServices services;
  RecordingGdi gdi;
  std::unique_ptr<SceneContext> context;
  std::unique_ptr<PictureHostFrame> frame;
  ZT_ImageView* view = nullptr;
};

}  // namespace viewstest
