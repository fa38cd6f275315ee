// The running program on the sample ("Hello" bevelled, a group of five
// letters, and a light) for the document's command tests: what the update
// handlers say, what the commands record for Undo and the animation, the
// galleries' answers, and flat rectangles drawn beside the text.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "geometry/core_services.h"
#include "geometry/object_record.h"
#include "geometry/object_settings.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "shell/document/document_galleries.h"
#include "shell/document/main_frame.h"
#include "torvex_app_fixture.h"
#include "views/model_view.h"

namespace document_commands {

using torvextest::TorvexAppTest;

// What the update handlers of a command said.
struct UpdateState : CCmdUI {
  void Enable(BOOL on) override { enabled = on ? 1 : 0; }
  void SetCheck(int check) override { checked = check; }
  void SetRadio(BOOL) override {}
  void SetText(LPCSTR text) override { this->text = text; }
  int enabled = -1;
  int checked = -1;
  CString text;
};

// Notes what the commands record for Undo and the animation, and passes it
// on to the program's own services.
class RecordingServices : public CoreGeometryServices {
 public:
  struct Step {
    int action;
    std::int16_t handle;
    bool operator==(const Step&) const = default;
  };
  explicit RecordingServices(GeometryServices& inner) : inner_(inner) { InstallGeometryServices(this); }
  ~RecordingServices() override { InstallGeometryServices(&inner_); }
  void RecordUndo(int action, std::int16_t handle, std::span<const double> values) override {
    undo.push_back({action, handle});
    if (action == 26 && escapeOnFirstColour && ++colours == 1)
      PostMessageA(AfxGetMainWnd()->m_hWnd, WM_KEYUP, VK_ESCAPE, 0);
    inner_.RecordUndo(action, handle, values);
  }
  void AnimRecordChange(int action, std::int16_t handle, std::span<const double> values) override {
    animation.push_back({action, handle});
    inner_.AnimRecordChange(action, handle, values);
  }
  void SetLastCommandId(int id) override {
    lastCommand = id;
    inner_.SetLastCommandId(id);
  }
  std::vector<Step> undo, animation;
  int lastCommand = -1;
  bool escapeOnFirstColour = false;

 private:
  GeometryServices& inner_;
  int colours = 0;
};

// The galleries answering OK with what the test gave them.
class AnsweringGalleries : public RecordingGalleries {
 public:
  bool RunBevelGallery(BevelStyle& style) override {
    RecordingGalleries::RunBevelGallery(style);
    style = bevel;
    return true;
  }
  bool RunMaterialGallery(ObjectTextSettings& chosen) override {
    RecordingGalleries::RunMaterialGallery(chosen);
    chosen = material;
    return true;
  }
  BevelStyle bevel{};
  ObjectTextSettings material;
};

class TorvexDocumentCommands : public TorvexAppTest {
 protected:
  void SetUp() override {
    TorvexAppTest::SetUp();
    ASSERT_TRUE(Start());
    FilePath file;
    ASSERT_TRUE(file.Set(In("PROJECTS\\Sample.3dt").c_str()));
    app_->OpenByKind(file, TRUE);
    Pump();
  }
  void TearDown() override {
    AbortState = 0;
    InstallDocumentGalleries(nullptr);
    TorvexAppTest::TearDown();
  }
  CMainFrame& Frame() { return *dynamic_cast<CMainFrame*>(app_->m_pMainWnd); }
  UpdateState Update(UINT id) {
    UpdateState state;
    state.m_nID = id;
    state.DoUpdate(&Frame(), FALSE);
    return state;
  }
  bool Enabled(UINT id) { return Update(id).enabled == 1; }
  static std::vector<std::int16_t> TopLevel(std::uint32_t kind) {
    std::vector<std::int16_t> found;
    for (std::int16_t h = FirstRootObject; h >= 0 && static_cast<std::uint32_t>(h) < ObjectTable.count;
         h = GetObjectRecord(h)->nextSibling)
      if (ObjectInUse(*GetObjectRecord(h)) && ObjectKind(*GetObjectRecord(h)) == kind) found.push_back(h);
    return found;
  }
  void SelectOnly(std::initializer_list<std::int16_t> handles) {
    TheSelectionManager().Reset();
    for (const std::int16_t h : handles) TheSelectionManager().Select(h, 0);
  }
  // A flat rectangle dragged with the Rectangle tool between two view points.
  std::int16_t DrawRectangle(int x, int y) {
    Frame().SelectTool(120);
    ZTModelView* view = Frame().GetActiveModelView();
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, (y << 16) | x);
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, ((y + 40) << 16) | (x + 60));
    view->SendMessage(WM_LBUTTONUP, 0, ((y + 40) << 16) | (x + 60));
    Pump();
    Frame().SelectTool(110);
    const std::vector<std::int16_t> meshes = TopLevel(kKindMesh);
    return meshes.empty() ? -1 : meshes.back();
  }
  // The colour dialog takes the colour and OK.
  static std::function<void(HWND)> ChooseColour(COLORREF colour) {
    return [colour](HWND dialog) {
      SendMessageA(dialog, RegisterWindowMessageA(SETRGBSTRINGA), 0, static_cast<LPARAM>(colour));
      SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    };
  }
  static std::vector<int> Actions(const std::vector<RecordingServices::Step>& steps) {
    std::vector<int> actions;
    for (const auto& step : steps) actions.push_back(step.action);
    return actions;
  }
  std::int16_t Text() { return TopLevel(kKindGroup).at(0); }
  std::int16_t Light() { return TopLevel(kKindLight).at(0); }
};

}  // namespace document_commands
