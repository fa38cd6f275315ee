// The Text tool on the fixture's model view: the profile's settings kept in
// memory, the fonts' view services, the ribbon's two boxes, and helpers that
// click, type and look at the glyphs made.
#pragma once

#include <platform/afx/controls.h>
#include <platform/user.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_rotation.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "tool_fixture.h"
#include "tools/text_tool.h"
#include "views/view_requests.h"

namespace toolstest {

// The profile's binary settings kept in memory, and the fonts switch.
class SettingsRequests : public views::ViewRequests {
 public:
  bool GetBinarySetting(int id, void* buffer, int size) override {
    const auto it = stored.find(id);
    if (it == stored.end() || static_cast<int>(it->second.size()) != size) return false;
    std::memcpy(buffer, it->second.data(), it->second.size());
    return true;
  }
  void SetBinarySetting(int id, const void* data, int size) override {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    stored[id].assign(bytes, bytes + size);
  }
  bool FontsSuppressed() override { return suppressFonts; }

  std::map<int, std::vector<std::uint8_t>> stored;
  bool suppressFonts = false;
};

// The fonts' view: the fixture's window and the camera's mapping.
class ViewTextServices : public TextFontServices {
 public:
  HWND ActiveModelView() override { return window; }
  void Request(int code) override { requests.push_back(code); }
  void Report(int code) override { reports.push_back(code); }
  double Zoom() override { return GetViewZoom(); }
  std::string OrientationSetting() override { return "LeftToRight"; }
  float GlyphDepth() override { return 0.0f; }
  Vector3 ScreenPointToWorld(float x, float y, float depth) override {
    double wx = 0, wy = 0, wz = 0;
    ScreenToWorldThroughCamera(x, y, depth, &wx, &wy, &wz);
    return {static_cast<float>(wx), static_cast<float>(wy), static_cast<float>(wz)};
  }
  HWND window = 0;
  std::vector<int> requests;
  std::vector<int> reports;
};

class TextToolTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    views::SetViewRequests(&requests);
    text.window = view->m_hWnd;
    InstallTextFontServices(&text);
    SetViewZoom(1.0);
    ASSERT_TRUE(faces.Create(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS,
                             CRect(0, 0, 150, 150), &frame, 1001));
    ASSERT_TRUE(sizes.Create(WS_CHILD | WS_VSCROLL | CBS_DROPDOWN | CBS_HASSTRINGS, CRect(0, 0, 50, 150), &frame,
                             1002));
    SceneChangedFlag = 0;
  }
  void TearDown() override {
    tool.reset();
    InstallTextFontServices(nullptr);
    views::SetViewRequests(nullptr);
    WorldReferenceObject = -1;
    TextEntryActive = 0;
    ToolFixture::TearDown();
  }
  // The ribbon filled and the tool active on the view, as the program
  // starts it.
  void Start() {
    tool = std::make_unique<TextTool>();
    tool->FillFaceBox(&faces);
    int low = 0, high = 0;
    tool->FillSizeBox(&sizes, 0, &low, &high);
    tool->Activate(view);
  }
  void Click(int x, int y) {
    CPoint p(x, y);
    tool->OnLButtonUp(&p);
  }
  void Type(const std::string& keys) {
    for (const char c : keys) tool->OnChar(static_cast<unsigned char>(c), 1, 0);
  }
  // The glyph objects of the scene, in handle order.
  static std::vector<std::int16_t> Glyphs() {
    std::vector<std::int16_t> out;
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      const ObjectRecord* r = GetObjectRecordRaw(static_cast<std::int16_t>(h));
      if (ObjectInUse(*r) && ObjectKind(*r) == 0) out.push_back(static_cast<std::int16_t>(h));
    }
    return out;
  }
  std::string SelectedFace() {
    CString face;
    faces.GetLBText(faces.GetCurSel(), face);
    return static_cast<LPCSTR>(face);
  }
  TextToolSettings Stored() {
    TextToolSettings s;
    const auto& bytes = requests.stored.at(kTextToolSettingId);
    EXPECT_EQ(bytes.size(), 92u);
    std::memcpy(&s, bytes.data(), sizeof s);
    return s;
  }

  SettingsRequests requests;
  ViewTextServices text;
  CComboBox faces;
  CComboBox sizes;
  std::unique_ptr<TextTool> tool;
};

}  // namespace toolstest
