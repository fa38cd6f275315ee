// A model view in a frame on the headless screen, the scene services and a
// small scene for the tools to work on: an application that answers and
// records message boxes, a frame that records the commands it receives, and
// a render device that tells whether it turns objects while they are dragged.
#pragma once

#include <gtest/gtest.h>
#include <platform/afx.h>
#include <platform/afx/control_bars.h>
#include <platform/afx/frame_wnd.h>
#include <platform/clock.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "geometry/tests/recording_services.h"
#include "render/devices/render_device.h"
#include "views/model_view.h"

namespace toolstest {

// A point as a comparable, printable pair.
using Pt = std::pair<long, long>;
inline Pt P(POINT p) { return {p.x, p.y}; }
inline std::vector<Pt> P(const std::vector<CPoint>& points) {
  std::vector<Pt> out;
  for (const CPoint& p : points) out.push_back(P(p));
  return out;
}

class AnsweringApp : public CWinApp {
 public:
  int DoMessageBox(LPCSTR prompt, UINT type, UINT helpId) override {
    prompts.emplace_back(prompt);
    helpIds.push_back(helpId);
    types.push_back(type);
    return answer;
  }
  std::vector<std::string> prompts;
  std::vector<UINT> helpIds;
  std::vector<UINT> types;
  int answer = IDCANCEL;
};

class CommandFrame : public CFrameWnd {
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(LOWORD(wParam));
    return CFrameWnd::OnCommand(wParam, lParam);
  }
  std::vector<UINT> commands;
};

// A device that draws nothing and counts its redraws, the rectangles it
// was asked to paint, its rebuilds and the objects whose meshes it built.
class QuietDevice : public RenderDevice {
 public:
  bool UseTexture(const ImageHandle&) override { return true; }
  bool CheckMemory(std::int16_t) override { return true; }
  int AttachToImage(ImageBase*) override { return 0; }
  int Detach() override { return 0; }
  int UpdateObject(std::int16_t) override { return ++updates, 0; }
  int RebuildAll() override { return ++rebuilds, 0; }
  int RedrawRect(const RECT* rect) override {
    rects.push_back(*rect);
    return ++redraws, 0;
  }
  int RedrawWindow() override { return ++redraws, 0; }
  int RenderToImage() override { return 0; }
  int DrawToImage(const RECT*) override { return 0; }
  // Whether the device turns the objects while the mouse moves.
  void SetLive(bool live) { renderFlags = live ? kRenderShadeWhileDragging : 0; }
  int redraws = 0;
  int rebuilds = 0;
  int updates = 0;
  std::vector<RECT> rects;
};

class ToolFixture : public GeometryFixture {
 protected:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 300;

  void SetUp() override;
  void TearDown() override;

  // A unit cube about the scene point, and a light.
  std::int16_t Cube(float x, float y, float z, float size = 1.0f);
  std::int16_t Light();
  void Select(std::int16_t handle);
  // The object count and every object record, as bytes.
  std::vector<std::uint8_t> SceneBytes() const;
  // The window centre of the selection's bounds.
  CPoint SelectionCentre() const;
  // The view window's pixels, 0x00RRGGBB, row by row from the top.
  std::vector<std::uint32_t> WindowPixels();
  // Dispatches what is waiting in the queue.
  void Pump();
  std::vector<int> UndoSteps() const;

  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(5000);
  AnsweringApp app;
  CommandFrame frame;
  // Deleted with its window.
  ZTModelView* view = nullptr;
};

}  // namespace toolstest
