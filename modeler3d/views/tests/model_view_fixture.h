// A model view in a plain frame on the headless screen, the renderer's real
// scene state behind it, the program's answers recorded (settings kept in a
// map, the zoom box, the caret, the message templates) and a tool that
// records what the view hands it.
#pragma once

#include <gtest/gtest.h>
#include <platform/afx.h>
#include <platform/afx/control_bars.h>
#include <platform/afx/frame_wnd.h>
#include <platform/display.h>
#include <platform/gdi.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "geometry/camera_view.h"
#include "images/message_records.h"
#include "images/scene_context.h"
#include "render/offscreen_buffer.h"
#include "tools/tool.h"
#include "views/model_view.h"
#include "views/preview_options.h"
#include "views/view_requests.h"

namespace viewstest {

class ModelViewRequests : public views::ViewRequests {
 public:
  void SelectTool(int id) override { calls.push_back("SelectTool " + std::to_string(id)); }
  bool GetBinarySetting(int id, void* buffer, int size) override {
    const auto found = settings.find(id);
    if (found == settings.end() || static_cast<int>(found->second.size()) != size) return false;
    std::memcpy(buffer, found->second.data(), found->second.size());
    return true;
  }
  void SetBinarySetting(int id, const void* data, int size) override {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    settings[id].assign(bytes, bytes + size);
  }
  bool OpenGLDisabled() override { return noOpenGL; }
  void ShowZoomText(const char* text) override { zoomTexts.push_back(text); }
  void HideTextCaret() override { calls.push_back("HideTextCaret"); }
  void ShowTextCaret() override { calls.push_back("ShowTextCaret"); }
  // The commands' dialogs: Preview Options hands its values to `editOptions`
  // and answers `optionsAnswer`; the others are noted by name.
  void RunWorkingAreaDialog() override { calls.push_back("Working Area"); }
  void RunSetBackgroundDialog() override { calls.push_back("Set Background"); }
  void RunZoomDialog() override { calls.push_back("Zoom"); }
  bool EditPreviewOptions(PreviewOptions& options) override {
    calls.push_back("Preview Options");
    given = options;
    if (editOptions) editOptions(options);
    return optionsAnswer;
  }
  void ShowBackgroundSwatch(COLORREF colour, bool picture) override {
    swatchColour = colour;
    swatchPicture = picture;
  }
  void ShowPreviewButton(bool pressed) override { calls.push_back(pressed ? "Preview Down" : "Preview Up"); }
  bool RenderCaptured(std::vector<std::uint8_t>& pixels, int& width, int& height) override {
    calls.push_back("Render");
    if (captured.empty()) return false;
    pixels = captured;
    width = capturedWidth;
    height = capturedHeight;
    return true;
  }
  void OpenDroppedFile(DroppedFile kind, const char* path) override {
    static const char* const kKinds[] = {"Open", "Group", "Artwork", "Picture"};
    calls.push_back(std::string(kKinds[static_cast<int>(kind)]) + " " + path);
  }

  std::map<int, std::vector<std::uint8_t>> settings;
  bool noOpenGL = false;
  std::vector<std::string> calls;
  std::vector<std::string> zoomTexts;
  PreviewOptions given;
  std::function<void(PreviewOptions&)> editOptions;
  bool optionsAnswer = true;
  COLORREF swatchColour = 0xFFFFFFFF;
  bool swatchPicture = false;
  std::vector<std::uint8_t> captured;
  int capturedWidth = 0, capturedHeight = 0;
};

// Every call the view makes of its current tool, by name.
class RecordingTool : public Tool {
 public:
  int OnLButtonDown(CPoint* p) override { return Record("LButtonDown", p); }
  int OnLButtonUp(CPoint* p) override { return Record("LButtonUp", p); }
  void OnRButtonDown(CPoint* p) override { Record("RButtonDown", p); }
  void OnRButtonUp(CPoint* p) override { Record("RButtonUp", p); }
  void OnMouseMove(CPoint* p) override { Record("MouseMove", p); }
  void OnKeyDown(UINT key, UINT, UINT) override { calls.push_back("KeyDown " + std::to_string(key)); }
  void OnKeyUp(UINT key, UINT, UINT) override { calls.push_back("KeyUp " + std::to_string(key)); }
  void OnChar(UINT c, UINT, UINT) override { calls.push_back("Char " + std::to_string(c)); }
  void Cancel() override { calls.push_back("Cancel"); }
  void Restart() override { calls.push_back("Restart"); }
  void ShowFeedback() override { calls.push_back("ShowFeedback"); }
  void HideFeedback() override { calls.push_back("HideFeedback"); }
  HCURSOR GetCursor() override { return cursor; }

  int Record(const char* what, CPoint* p) {
    calls.push_back(std::string(what) + " " + std::to_string(p->x) + "," + std::to_string(p->y));
    return 0;
  }
  std::vector<std::string> calls;
  HCURSOR cursor = LoadCursorA(0, IDC_CROSS);
};

// The view with its protected state reachable.
class TestModelView : public ZTModelView {
 public:
  using ZTModelView::m_previewTimer;
};

class ModelViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(1024, 768, 32));
    views::SetViewRequests(&requests);
    OutputWidth = 640;
    OutputHeight = 480;
    OutputFrameMode = 0;
    SetViewZoom(1.0);
    CurrentTool = &tool;
  }
  void TearDown() override {
    Close();
    CurrentTool = nullptr;
    views::SetViewRequests(nullptr);
  }
  // A frame whose client is width x height, the view filling it, first
  // updated as the document template does.
  void Open(int width, int height) {
    frame = std::make_unique<CFrameWnd>();
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, width, height}));
    view = new TestModelView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, width, height}, frame.get(),
                             AFX_IDW_PANE_FIRST));
    view->m_bAutoDelete = TRUE;
    frame->SetActiveView(view);
    frame->RecalcLayout();
    view->OnInitialUpdate();
    // As the frame's first sizing after the update does.
    view->Relayout(1, SIZE{width, height});
  }
  void Close() {
    if (frame && frame->m_hWnd) frame->DestroyWindow();
    frame.reset();
    view = nullptr;
  }
  // The window's pixels, red, green, blue from the top row down.
  std::vector<COLORREF> WindowPixels() {
    CRect client;
    view->GetClientRect(&client);
    std::vector<COLORREF> pixels;
    HDC dc = ::GetDC(view->m_hWnd);
    for (int y = 0; y < client.Height(); ++y)
      for (int x = 0; x < client.Width(); ++x) pixels.push_back(::GetPixel(dc, x, y));
    ::ReleaseDC(view->m_hWnd, dc);
    return pixels;
  }
  COLORREF WindowPixel(int x, int y) {
    HDC dc = ::GetDC(view->m_hWnd);
    const COLORREF c = ::GetPixel(dc, x, y);
    ::ReleaseDC(view->m_hWnd, dc);
    return c;
  }

  // The scene context the view reads its rendering word from.
  SceneContext context;
  ModelViewRequests requests;
  RecordingTool tool;
  std::unique_ptr<CFrameWnd> frame;
  // Deleted with its window.
  TestModelView* view = nullptr;
};

}  // namespace viewstest
