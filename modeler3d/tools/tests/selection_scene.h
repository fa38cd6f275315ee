// The program's own scene for the Selection tool: the context with its
// services and undo journal, 3D text typed in a real font, and the model
// view in a frame on the headless screen. The tests drive the tool as the
// view does, one mouse and key call at a time.
#pragma once

#include <gtest/gtest.h>
#include <platform/afx.h>
#include <platform/afx/control_bars.h>
#include <platform/afx/frame_wnd.h>
#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "geometry/scalar_math.h"
#include "geometry/selection_manager.h"
#include "render/offscreen_buffer.h"
#include "scene/scene_system.h"
#include "scene/undo_journal.h"
#include "shell/context/modeler_context.h"
#include "solids/text_fonts.h"
#include "tools/selection_tool.h"
#include "views/model_view.h"

namespace selectiontest {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

class SelectionToolScene : public ::testing::Test {
 protected:
  void SetUp() override {
    AbortState = 0;
    ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(1024, 768, 32));
    context = std::make_unique<ModelerContext>();
    context->Path(0).Assign("C:\\Torvex\\");
    ASSERT_EQ(context->Startup(), 0);
    ASSERT_TRUE(frame.Create(nullptr, "frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, kWidth, kHeight}));
    app.m_pMainWnd = &frame;
    view = new ZTModelView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, kWidth, kHeight}, &frame,
                             AFX_IDW_PANE_FIRST));
    view->m_bAutoDelete = TRUE;
    frame.RecalcLayout();
    SetViewport(0, 0, kWidth - 1, kHeight - 1);
    TheSelectionManager().SetViewSize(kWidth, kHeight);
    dc = CreateCompatibleDC(0);
    text = Type("3D");
    ASSERT_GE(text, 0);
    tool.Activate(view);
  }

  void TearDown() override {
    tool.Deactivate();
    if (::GetCapture()) ::ReleaseCapture();
    font.reset();
    DeleteDC(dc);
    app.m_pMainWnd = nullptr;
    if (frame.m_hWnd) frame.DestroyWindow();
    MSG msg{};
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE) != 0) {
    }
    AbortState = 0;
    context->Shutdown();
    context.reset();
  }

  // The text typed in DejaVu Sans at the middle of the view, its group selected.
  std::int16_t Type(const std::string& characters) {
    FontDescription description;
    description.faceName = "DejaVu Sans";
    description.pointSize = 72;
    font = CreateTextFont(description, 0);
    if (!font || !font->GetGdiFont()) return -1;
    SelectObject(dc, font->GetGdiFont());
    PenX = static_cast<std::int16_t>(kWidth / 2 - 60);
    PenY = static_cast<std::int16_t>(kHeight / 2);
    TextPlacement placement;
    for (const char c : characters) font->TypeKey(dc, static_cast<unsigned char>(c), 1, &placement);
    const std::int16_t group = font->GetGroupObject() >= 0 ? font->GetGroupObject() : font->GetFirstObject();
    TheSelectionManager().Reset();
    TheSelectionManager().Select(group, 0);
    return group;
  }

  static WindowRect Bounds() {
    TheSelectionManager().InvalidateAllScreenRects();
    return TheSelectionManager().GetBoundsRect(0);
  }

  // Every object's transform, in handle order.
  static std::vector<Matrix4> Matrices() {
    std::vector<Matrix4> matrices;
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h)
      matrices.push_back(GetObjectRecord(static_cast<std::int16_t>(h))->transform);
    return matrices;
  }

  static bool SameMatrices(const std::vector<Matrix4>& a, const std::vector<Matrix4>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Matrix4)) == 0;
  }

  // A press, a move in steps and a release, as the view hands them over.
  void Drag(CPoint from, CPoint to, int steps = 4) {
    tool.OnLButtonDown(&from);
    for (int i = 1; i <= steps; ++i) {
      CPoint at(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
      tool.OnMouseMove(&at);
    }
    tool.OnLButtonUp(&to);
  }

  UndoJournal& Journal() { return context->Scene().Journal(); }

  CWinApp app;
  CFrameWnd frame;
  ZTModelView* view = nullptr;  // deleted with its window
  std::unique_ptr<ModelerContext> context;
  std::unique_ptr<TextFont> font;
  HDC dc = 0;
  std::int16_t text = -1;
  SelectionTool tool;
};

}  // namespace selectiontest
