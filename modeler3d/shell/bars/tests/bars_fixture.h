// A frame on the headless screen that is the application's main window, for
// the bars and their boxes; the model view and the Text tool as a recording
// stand-in behind the toolbar links; the scene services recorded.
#pragma once

#include <gtest/gtest.h>
#include <platform/afx.h>
#include <platform/display.h>
#include <platform/user.h>
#include <qndtest/framework_windows.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/camera_view.h"
#include "recording_services.h"
#include "shell/bars/font_size_combo_box.h"
#include "shell/bars/toolbar_links.h"
#include "shell/bars/zoom_text.h"

namespace barstest {

inline void Pump() { qndtest::PumpMessages(); }

inline void Press(UINT key) {
  platform::display::InjectKey(key, true);
  platform::display::InjectKey(key, false);
  Pump();
}

inline void Type(const std::string& text) {
  for (char c : text) platform::display::InjectChar(c);
  Pump();
}

inline std::string Text(HWND window) {
  char buffer[256] = {};
  GetWindowTextA(window, buffer, sizeof buffer);
  return buffer;
}

// The model view and the Text tool: the zoom a real view would take, what
// was asked of them in order.
class RecordingLinks : public ToolbarLinks {
 public:
  int ViewState() override { return state; }
  bool HasModelView() override { return view; }
  double ViewZoom() override { return zoom; }
  void LeaveSpecialDisplayMode() override { calls.push_back("LeaveSpecialDisplayMode"); }
  void SetZoom(double z, bool keepFit) override {
    calls.push_back("SetZoom " + std::to_string(z) + (keepFit ? " fit" : ""));
    TakeZoom(z);
  }
  void FitToWindow() override {
    calls.push_back("FitToWindow");
    TakeZoom(fitted);
  }
  void InvalidateScene() override { calls.push_back("InvalidateScene"); }
  void FocusModelView() override { calls.push_back("FocusModelView"); }
  bool TextToolCurrent() override { return textTool; }
  void RememberInsertionPoint() override { calls.push_back("RememberInsertionPoint"); }
  void RescaleForZoom() override { calls.push_back("RescaleForZoom"); }
  void UpdateFont(int flags) override { calls.push_back("UpdateFont " + std::to_string(flags)); }
  void RecreateCaret() override { calls.push_back("RecreateCaret"); }
  CComboBox* ZoomBox() override { return box; }
  void FillFaceBox(CComboBox& faces) override {
    for (const char* face : {"Times New Roman", "Arial"}) faces.AddString(face);
    faces.SelectString(-1, "Arial");
  }
  void FillSizeBox(FontSizeComboBox& sizes) override {
    for (const char* size : {"8", "12", "260"}) sizes.AddString(size);
    sizes.SetRange(8, 260);
    sizes.SetText("12");
  }

  // As the model view does: the zoom stored, its percentage in the box.
  void TakeZoom(double z) {
    zoom = z;
    SetViewZoom(z);
    ShowZoomInBox(z);
  }

  int state = 1;
  bool view = true;
  bool textTool = false;
  double zoom = 1.0;
  double fitted = 0.8765;
  CComboBox* box = nullptr;
  std::vector<std::string> calls;
};

class BarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(1024, 768, 32));
    InstallGeometryServices(&services);
    InstallToolbarLinks(&links);
    SetViewZoom(1.0);
    ASSERT_TRUE(frame.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 640, 400}));
    app.m_pMainWnd = &frame;
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    if (frame.m_hWnd) frame.DestroyWindow();
    InstallToolbarLinks(nullptr);
    InstallGeometryServices(nullptr);
    SetViewZoom(1.0);
  }
  // The recorded scene calls by name, with their codes.
  std::vector<std::string> Recorded() const {
    std::vector<std::string> names;
    for (const RecordedCall& call : services.calls) names.push_back(call.name + " " + std::to_string(call.code));
    return names;
  }

  RecordingServices services;
  RecordingLinks links;
  CWinApp app;
  CFrameWnd frame;
};

}  // namespace barstest
