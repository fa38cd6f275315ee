// The Lighting menu: the ambient colour, the default lighting, the light
// aiming tools, showing lights, shadows and the shadow wall; and cutting
// polygons, which the animation refuses.
#include <platform/user.h>

#include <algorithm>

#include "MODEL/POLYEDIT/cut_polygon.h"
#include "dialogs/settings_dialogs.h"
#include "geometry/object_record.h"
#include "geometry/object_rotation.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/services.h"
#include "render/render_state.h"
#include "scene/light_aiming.h"
#include "scene/light_records.h"
#include "shell/app/resource_ids.h"
#include "shell/dialogs/app_color_dialog.h"
#include "shell/document/command_support.h"
#include "shell/document/main_frame.h"
#include "shell/document/mv_doc.h"
#include "tools/light_aim_tools.h"
#include "views/model_view.h"

namespace {

constexpr int kAmbientCommand = 1034;
constexpr DWORD kAmbientHelp = 20127;
constexpr UINT kAimSpotTool = 189;
constexpr UINT kHighlightTool = 188;
constexpr UINT kCutTool = 32790;
constexpr UINT kHideLightsText = 2008;
constexpr UINT kShowLightsText = 2009;
// The scene's ambient light is its first object.
constexpr std::int16_t kAmbientObject = 0;

// The light's record, null for anything but a light.
const LightRecord* LightOf(std::int16_t handle) {
  if (handle < 0) return nullptr;
  const ObjectRecord& record = *GetObjectRecord(handle);
  if (ObjectKind(record) != kKindLight || record.dataIndex < 0) return nullptr;
  return GetLightRecord(static_cast<std::uint16_t>(record.dataIndex));
}

// The aiming tool of the id takes the one selected light and becomes current.
void AimSelectedLight(UINT toolId) {
  auto* tool = dynamic_cast<LightAimTool*>(GetToolForCommand(toolId));
  if (!tool) return;
  tool->SetLight(commands::OnlySelected());
  commands::SelectTool(toolId);
}

// False, after the refusal, while an animation is assigned.
bool MayCut() {
  if (AnimationModeFlag == 0) return true;
  AfxMessageBox(IDS_CUT_NEEDS_NO_ANIMATION, MB_OK | MB_ICONEXCLAMATION);
  return false;
}

}  // namespace

void CMVDoc::OnAmbientColor() {
  ObjectRecord& ambient = *GetObjectRecord(kAmbientObject);
  AppColorDialog dialog(kAmbientHelp, RGB(ambient.color[0], ambient.color[1], ambient.color[2]), CC_FULLOPEN,
                        AfxGetMainWnd());
  if (dialog.DoModal() != IDOK) return;
  const COLORREF colour = dialog.GetColor();
  const std::uint8_t rgb[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
  Services().RecordUndo(commands::kObjectColorUndo, kAmbientObject, {});
  std::copy_n(rgb, 3, ambient.color);
  ambient.color[3] = 0;
  for (int c = 0; c < 3; ++c) {
    const double value[1] = {static_cast<double>(rgb[c])};
    Services().AnimRecordChange(commands::kAnimRed + c, kAmbientObject, value);
  }
  Services().SetLastCommandId(kAmbientCommand);
  SceneChangedFlag = 1;
}

void CMVDoc::OnLights() {}

void CMVDoc::OnDefaultLighting() {
  if (AfxMessageBox(IDS_REPLACE_LIGHTING, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  ReplaceAllLightsWithDefault();
  commands::InvalidateScene();
}

void CMVDoc::OnAimSpotlight() { AimSelectedLight(kAimSpotTool); }

void CMVDoc::OnUpdateAimSpotlight(CCmdUI* ui) {
  const LightRecord* light = LightOf(commands::OnlySelected());
  ui->Enable(!commands::Busy() && light && light->kind == kLightSpot);
}

void CMVDoc::OnCastHighlight() { AimSelectedLight(kHighlightTool); }

void CMVDoc::OnUpdateCastHighlight(CCmdUI* ui) { ui->Enable(!commands::Busy() && LightOf(commands::OnlySelected()) != nullptr); }

void CMVDoc::OnShowLights() {
  LightsVisible = LightsVisible ? 0 : 1;
  commands::InvalidateScene();
}

void CMVDoc::OnUpdateShowLights(CCmdUI* ui) {
  ui->Enable(!commands::Busy());
  CString text;
  text.LoadString(LightsVisible ? kHideLightsText : kShowLightsText);
  ui->SetText(text);
}

void CMVDoc::OnShadows() {
  ShadowsOn = ShadowsOn ? 0 : 1;
  if (ZTModelView* view = commands::ModelView()) view->Invalidate(TRUE);
}

void CMVDoc::OnUpdateShadows(CCmdUI* ui) { ui->SetCheck(ShadowsOn != 0 && !commands::Busy() ? 1 : 0); }

void CMVDoc::OnShadowWall() {
  ShadowWallDialog dialog;
  dialog.DoModal();
}

void CMVDoc::OnCut() {
  if (!MayCut()) return;
  SetCutDisplayFlag(DisplayMode);
  commands::SelectTool(kCutTool);
}

void CMVDoc::OnDesignateCutter() {
  if (MayCut()) DesignateCuttingPolygons();
}

void CMVDoc::OnUpdateNotBusy(CCmdUI* ui) { ui->Enable(!commands::Busy()); }
