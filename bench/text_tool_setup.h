// What the Text tool benchmarks give the tool: setting 44 naming DejaVu Sans,
// the view with or without OpenGL, the fonts' view services over the model
// view's window and camera, and the ribbon's face and size boxes.
#pragma once

#include <platform/afx/controls.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "geometry/camera_view.h"
#include "solids/text_fonts.h"
#include "tools/text_tool.h"
#include "views/model_view.h"
#include "views/view_requests.h"

class TextToolRequests final : public views::ViewRequests {
 public:
  explicit TextToolRequests(bool openGL) : openGL_(openGL) {}
  bool OpenGLDisabled() override { return !openGL_; }
  bool GetBinarySetting(int id, void* buffer, int size) override {
    if (id != kTextToolSettingId || size != static_cast<int>(sizeof(TextToolSettings))) return false;
    TextToolSettings settings;
    std::snprintf(settings.faceName, sizeof settings.faceName, "%s", "DejaVu Sans");
    std::memcpy(buffer, &settings, sizeof settings);
    return true;
  }

 private:
  bool openGL_;
};

class ViewTextServices final : public TextFontServices {
 public:
  HWND ActiveModelView() override { return window; }
  void Request(int) override {}
  void Report(int) override {}
  double Zoom() override { return GetViewZoom(); }
  std::string OrientationSetting() override { return "LeftToRight"; }
  float GlyphDepth() override { return 0.0f; }
  Vector3 ScreenPointToWorld(float x, float y, float depth) override {
    double wx = 0, wy = 0, wz = 0;
    ScreenToWorldThroughCamera(x, y, depth, &wx, &wy, &wz);
    return {static_cast<float>(wx), static_cast<float>(wy), static_cast<float>(wz)};
  }
  HWND window = 0;
};

// The text ribbon's two boxes on the frame, filled by the tool, which is
// then made active on the view at the size given.
class TextToolRibbon {
 public:
  TextToolRibbon(CWnd* frame, TextTool& tool, ZTModelView* view, const char* size) {
    faces.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS, CRect(0, 0, 150, 150), frame, 1001);
    sizes.Create(WS_CHILD | CBS_DROPDOWN | CBS_HASSTRINGS, CRect(0, 0, 50, 150), frame, 1002);
    tool.FillFaceBox(&faces);
    tool.FillSizeBox(&sizes, 0, nullptr, nullptr);
    sizes.SetWindowText(size);
    tool.Activate(view);
  }

  CComboBox faces;
  CComboBox sizes;
};
