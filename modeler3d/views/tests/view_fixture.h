// A base view in a main frame with a status bar on the headless screen:
// the application's main window, the recorder between the view's surface
// and GDI, the scene services and the injectable clock.
#pragma once

#include <gtest/gtest.h>
#include <platform/afx.h>
#include <platform/afx/status_bar.h>
#include <platform/clock.h>
#include <platform/display.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/tests/recording_services.h"
#include "views/ddb_view.h"
#include "views/tests/surface_fixture.h"
#include "views/view_requests.h"

namespace viewstest {

// The program's answers to the view's requests, recorded.
class RecordingRequests : public views::ViewRequests {
 public:
  void SelectTool(int id) override { calls.push_back("SelectTool " + std::to_string(id)); }
  void UpdateSelectionInDevice() override { calls.push_back("UpdateSelectionInDevice"); }
  void BeginBusy() override { calls.push_back("BeginBusy"); }
  void EndBusy() override { calls.push_back("EndBusy"); }
  void SetNewObjectNameFromString(int id) override { calls.push_back("SetNewObjectName " + std::to_string(id)); }
  bool FaceListed(const char* face) override {
    for (const std::string& listed : faces)
      if (listed == face) return true;
    return false;
  }
  ZTDDBView* ActiveModelView() override { return modelView; }

  std::vector<std::string> calls;
  std::vector<std::string> faces;
  ZTDDBView* modelView = nullptr;
};

class ViewTest : public ::testing::Test {
 protected:
  // A frame whose client is `width` wide, its status bar and a view over
  // the rest; the view's bitmap at its client size when `bitmap`.
  void Open(int width, int height, bool bitmap = true) {
    ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(1024, 768, 32));
    platform::SetClockSource(clock);
    InstallGeometryServices(&services);
    views::SetViewRequests(&requests);
    ASSERT_TRUE(frame.Create(nullptr, "frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, width, height}));
    ASSERT_TRUE(statusBar.Create(&frame));
    static const UINT panes[] = {ID_SEPARATOR};
    ASSERT_TRUE(statusBar.SetIndicators(panes, 1));
    app.m_pMainWnd = &frame;
    view = new ZTDDBView(gdi);
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, &frame, AFX_IDW_PANE_FIRST));
    view->m_bAutoDelete = TRUE;
    frame.RecalcLayout();
    if (bitmap) {
      CRect client;
      view->GetClientRect(&client);
      view->CreateOffscreenBitmap(client.Width(), client.Height());
    }
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    if (frame.m_hWnd) frame.DestroyWindow();
    views::SetViewRequests(nullptr);
    InstallGeometryServices(nullptr);
    platform::SetClockSource(nullptr);
  }

  CString StatusText() { return statusBar.GetPaneText(0); }
  void Notify(int kind, int a0 = 0, int a1 = 0) {
    PointerArray message(kind, 2);
    message.SetAt(0, a0);
    message.SetAt(1, a1);
    view->HandleMessage(&message);
  }
  void Progress(int kind, int position) {
    PointerArray3 message(kind, 1);
    message.SetAt(0, position);
    view->ShowProgress(&message);
  }

  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(5000);
  RecordingServices services;
  RecordingRequests requests;
  RecordingGdi gdi;
  CWinApp app;
  CFrameWnd frame;
  CStatusBar statusBar;
  // Deleted with its window.
  ZTDDBView* view = nullptr;
};

}  // namespace viewstest
