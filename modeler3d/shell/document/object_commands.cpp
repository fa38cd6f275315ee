// The Object menu and the object commands of the Edit menu: grouping,
// Remove Rotation, the align family, the galleries, Assign Color, the
// properties, the transform sheet, the Apply Map window and Trace Image.
#include <platform/user.h>

#include <algorithm>
#include <memory>

#include "dialogs/object_properties_dialog.h"
#include "dialogs/settings_dialogs.h"
#include "geometry/object_grouping.h"
#include "geometry/object_record.h"
#include "geometry/object_rotation.h"
#include "geometry/object_settings.h"
#include "geometry/object_store.h"
#include "geometry/services.h"
#include "images/image_registry.h"
#include "images/scene_context.h"
#include "images/scene_services.h"
#include "render/devices/render_device.h"
#include "scene/current_object.h"
#include "scene/selection_filters.h"
#include "shell/app/modeler_app.h"
#include "shell/app/resource_ids.h"
#include "shell/dialogs/app_color_dialog.h"
#include "shell/document/command_support.h"
#include "shell/document/document_galleries.h"
#include "shell/document/main_frame.h"
#include "shell/document/mv_doc.h"
#include "solids/apply_bevel.h"
#include "tools/rotate_tool.h"
#include "tools/selection_tool.h"
#include "tools/stretch_tool.h"
#include "tools/text_tool.h"
#include "tools/transform_sheet.h"
#include "views/map_frame.h"
#include "views/model_view.h"

namespace {

constexpr int kAssignColorCommand = 1047;
constexpr int kMaterialCommand = 1048;
constexpr int kDefaultColorUndo = 34;
constexpr DWORD kAssignColorHelp = 20112;
// The key under which the last custom bevel is kept. The value is the raw bytes of a BevelStyle,
// so a change to that structure's layout changes what stored bytes mean.
constexpr int kCustomBevelSetting = 169;

// The align, space and justify commands and their modes.
struct AlignCommand {
  UINT id;
  int mode;
  bool justify;  // one selected object is enough
};
// Ids and modes do not run in parallel, so each pair is written out: 40042 has mode 8 but 40043
// has mode 7, and no row has mode 9 or 12. A command added to the align ranges of the message map
// needs a row here, or OnAlign passes it on unhandled.
constexpr AlignCommand kAlignCommands[] = {
    {40034, 1, false},  {40035, 2, false},  {40036, 3, false},  {40037, 4, false},  {40038, 5, false},
    {40039, 6, false},  {40042, 8, false},  {40043, 7, false},  {40044, 10, false}, {40045, 11, false},
    {40056, 13, true},  {40057, 14, true},  {40058, 15, true},  {40059, 16, true},  {40060, 17, true},
    {40061, 18, true},  {40106, 19, true},  {40107, 20, true}};

const AlignCommand* FindAlign(UINT id) {
  for (const AlignCommand& command : kAlignCommands)
    if (command.id == id) return &command;
  return nullptr;
}

// The record is used without a test, so the handle must be that of an existing object. Its colour
// bytes are in the order red, green, blue.
COLORREF ColourOf(std::int16_t handle) {
  const std::uint8_t* c = GetObjectRecord(handle)->color;
  return RGB(c[0], c[1], c[2]);
}

// The top byte of the stored value is a mark and not part of the colour; OnAssignColor sets it
// when it stores a new default.
COLORREF DefaultColour() { return SceneColorValue & 0xFFFFFF; }

// Some selected object other than a group already has depth.
bool SelectionHasSolidObject() {
  const std::unique_ptr<std::int16_t[]> list = TheSelectionManager().List(IsNotGroupObject);
  // The count bounds the index into the list, so CountSolid has to count the same objects that
  // IsNotGroupObject lets into it.
  const int count = commands::CountSolid();
  for (int i = 0; i < count; ++i)
    if (!IsFlatMeshObject(GetObjectRecord(list[static_cast<size_t>(i)]))) return true;
  return false;
}

// False, after the refusal, when a selected object is already a solid.
bool MayBevelSelection() {
  // An empty selection has no solid object and passes as well.
  if (!SelectionHasSolidObject()) return true;
  AfxMessageBox(IDS_ALREADY_3D, MB_OK | MB_ICONEXCLAMATION);
  return false;
}

void ApplyBevel(const BevelStyle& style) {
  commands::SceneChange change(true);
  ApplyBevelToSelection(style, 1, 1);
}

// The gallery runs with the view's floating overlay put away.
template <typename Run>
bool RunGallery(Run&& run) {
  // The view is fetched once, so the same one gets both calls, and the result is held back so that
  // the overlay returns after a cancelled gallery too. Without a view the gallery still runs.
  ZTModelView* view = commands::ModelView();
  if (view) view->BeginModalGallery();
  const bool ok = run();
  if (view) view->EndModalGallery();
  return ok;
}

}  // namespace

void CMVDoc::OnEditGroup() {
  if (!GroupSelection()) AfxMessageBox(IDS_GROUP_HAS_MOTION, MB_OK | MB_ICONEXCLAMATION);
}

// A group needs at least two selected objects.
void CMVDoc::OnUpdateEditGroup(CCmdUI* ui) { ui->Enable(!commands::Busy() && commands::CountSelected(IsObjectSelected) >= 2); }

void CMVDoc::OnEditUngroup() {
  if (!UngroupSelection()) AfxMessageBox(IDS_GROUP_HAS_MOTION, MB_OK | MB_ICONEXCLAMATION);
}

void CMVDoc::OnUpdateEditUngroup(CCmdUI* ui) {
  bool group = false;
  const std::unique_ptr<std::int16_t[]> list = TheSelectionManager().List(IsObjectSelected);
  const int count = commands::CountSelected(IsObjectSelected);
  // One group is enough, so the search stops at the first; other objects may be selected beside
  // it.
  for (int i = 0; i < count && !group; ++i)
    group = ObjectKind(*GetObjectRecord(list[static_cast<size_t>(i)])) == kKindGroup;
  ui->Enable(!commands::Busy() && group);
}

void CMVDoc::OnEditRemoveRotation() {
  ZTModelView* view = commands::ModelView();
  ViewOverlay* overlay = view ? view->GetOverlayWindow() : nullptr;
  if (overlay) overlay->ChangeBegins();
  {
    // The inner block ends the SceneChange before the overlay is told that the change is over.
    commands::SceneChange change(false);
    RemoveSelectionRotation(1, 1);
  }
  if (overlay) overlay->ChangeEnded();
}

void CMVDoc::OnUpdateEditRemoveRotation(CCmdUI* ui) {
  ui->Enable(!commands::Busy() && commands::CountSelected(IsSelectedNonLightObject) >= 1 && SelectionHasRotation());
}

BOOL CMVDoc::OnAlign(UINT id) {
  const AlignCommand* command = FindAlign(id);
  // FALSE tells the framework that the command was not handled here, and it goes on to the next
  // target.
  if (!command) return FALSE;
  RenderDevice* device = GetActiveRenderDevice();
  // AlignSelection redraws by itself only when there is no enabled render device. With one, it
  // gets 0 and the RedrawWindow call below shows the result in one go.
  const int redraw = device == nullptr || !device->IsEnabled() ? 1 : 0;
  {
    commands::SceneChange change(false);
    AlignSelection(command->mode, redraw, redraw, 1);
    if (device) device->RedrawWindow();
    commands::Poll();
  }
  return TRUE;
}

void CMVDoc::OnUpdateAlign(CCmdUI* ui) {
  const AlignCommand* command = FindAlign(ui->m_nID);
  if (!command) {
    ui->ContinueRouting();
    return;
  }
  const int count = command->justify ? commands::CountSelected(IsObjectSelected) : commands::CountSolid();
  // The justify commands count selected objects and need one, the others count solid ones and need
  // two. With a count of 1, 40056 is enabled and 40034 is greyed.
  ui->Enable(!commands::Busy() && count >= (command->justify ? 1 : 2));
}

void CMVDoc::OnBevelsGallery() {
  // The selection is tested before the gallery opens, so nobody chooses a bevel that would then be
  // refused.
  if (!MayBevelSelection()) return;
  BevelStyle style{};
  if (!RunGallery([&style] { return InstalledDocumentGalleries().RunBevelGallery(style); })) return;
  // The gallery's side colour does not carry over.
  style.invertSideColor = 0;
  ApplyBevel(style);
  // A stop during the bevel ends here and does not carry over into the next operation that tests
  // AbortState.
  AbortState = 0;
}

void CMVDoc::OnCustomBevel() {
  if (!MayBevelSelection()) return;
  // The dialog offers the style it gave last, kept under its template id.
  ModelerApp* app = TheModelerApp();
  BevelStyle remembered{};
  // When nothing was stored, or no application runs, the dialog gets null in place of a zeroed
  // style.
  const bool known = app && app->GetBinarySetting(kCustomBevelSetting, &remembered, sizeof remembered);
  CustomBevelDialog dialog(known ? &remembered : nullptr);
  if (dialog.DoModal() != IDOK) return;
  // The style is reached through a pointer obtained from the dialog, so it is stored and applied
  // while the dialog still exists.
  const BevelStyle* style = dialog.GetBevelStyle();
  if (!style) return;
  if (app) app->SetBinarySetting(kCustomBevelSetting, style, sizeof *style);
  ApplyBevel(*style);
}

void CMVDoc::OnMaterialsGallery() {
  ObjectTextSettings material;
  const bool ok = RunGallery([&material] { return InstalledDocumentGalleries().RunMaterialGallery(material); });
  commands::Poll();
  if (!ok) return;
  {
    commands::SceneChange change(true);
    // Declared after the SceneChange, the bracket closes before it. The selection state is pushed
    // and popped inside, so applying the material leaves the user's selection as it was.
    commands::UndoBracket bracket(kMaterialCommand);
    TheSelectionManager().PushState(0);
    ApplyObjectSettingsToAll(material, 1, 1);
    TheSelectionManager().PopState();
  }
  // The search for unused images waits until the block has closed both the bracket and the change;
  // a cancelled gallery never gets here.
  if (g_sceneContext) g_sceneContext->Registry().FindUnusedImages();
}

void CMVDoc::OnUpdateNonLightCommand(CCmdUI* ui) {
  // One object that is not a light is enough; lights selected along with it do not disable the
  // command.
  ui->Enable(!commands::Busy() && commands::CountSelected(IsSelectedNonLightObject) >= 1);
}

void CMVDoc::OnAssignColor() {
  // The dialog starts from the default colour with no solid object, from the object's own colour
  // with one, and from black with several.
  const int solid = commands::CountSolid();
  const COLORREF start =
      solid == 0 ? DefaultColour() : solid == 1 ? ColourOf(TheSelectionManager().At(0, IsNotGroupObject)) : 0;
  AppColorDialog dialog(kAssignColorHelp, start, CC_FULLOPEN, AfxGetMainWnd());
  if (dialog.DoModal() != IDOK) return;
  const COLORREF colour = dialog.GetColor();
  const std::uint8_t rgb[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
  commands::SceneChange change(false);
  commands::UndoBracket bracket(kAssignColorCommand);
  commands::Poll();
  const std::unique_ptr<std::int16_t[]> list = TheSelectionManager().List(IsNotGroupObject);
  commands::ObjectProgress progress(IDS_ASSIGNING_COLOR, solid);
  // A stop takes effect between objects: those already done keep the new colour and the rest keep
  // the old.
  for (int i = 0; i < solid && AbortState == 0; ++i) {
    const std::int16_t handle = list[static_cast<size_t>(i)];
    // Recorded before the bytes are overwritten, while the object still has the colour that Undo
    // must bring back.
    Services().RecordUndo(commands::kObjectColorUndo, handle, {});
    std::copy_n(rgb, 3, GetObjectRecord(handle)->color);
    // Each component goes to its own animation channel, counted up from kAnimRed, so the three
    // channel numbers must be consecutive and in the order red, green, blue.
    for (int c = 0; c < 3; ++c) {
      const double value[1] = {static_cast<double>(rgb[c])};
      Services().AnimRecordChange(commands::kAnimRed + c, handle, value);
    }
    Services().AnimUpdateObject(handle);
    SetCurrentObject(handle);
    RecalcCameraView(1);
    progress.Done(i + 1);
    commands::Poll();
  }
  if (solid >= 1) SceneChangedFlag = 1;
  // The chosen colour also becomes the default for new objects, even with nothing selected or
  // after a stop. This is a step of its own in the same bracket, and -1 stands where an object
  // handle would.
  Services().RecordUndo(kDefaultColorUndo, -1, {});
  // The shift binds before the OR, so only bit 24 is added: red, 0x0000FF, is stored as
  // 0x010000FF, and DefaultColour masks it back.
  SetSceneDefaultColor(colour | 1u << 24);
  if (CMainFrame* frame = commands::MainFrame()) {
    frame->GetMainToolBar().GetColorButton().SetMixed(false);
    frame->GetMainToolBar().GetColorButton().SetColor(colour);
    // The text tool is told at once when it is the current tool.
    if (frame->CurrentToolId() == kTextToolCommand) TheTextTool().UpdateFont(0);
  }
}

void CMVDoc::OnUpdateAssignColor(CCmdUI* ui) {
  if (commands::Busy()) {
    ui->Enable(FALSE);
    return;
  }
  CMainFrame* frame = commands::MainFrame();
  if (!frame) return;
  ColorBarButton& button = frame->GetMainToolBar().GetColorButton();
  const int solid = commands::CountSolid();
  if (solid == 0) {
    button.SetMixed(false);
    button.SetColor(DefaultColour());
    return;
  }
  const std::unique_ptr<std::int16_t[]> list = TheSelectionManager().List(IsNotGroupObject);
  // At least one solid object is certain here, so the first entry exists.
  const COLORREF first = ColourOf(list[0]);
  bool same = true;
  for (int i = 1; i < solid && same; ++i) same = ColourOf(list[static_cast<size_t>(i)]) == first;
  // A mixed selection only marks the button as mixed; its colour is set only when all the objects
  // agree.
  button.SetMixed(!same);
  if (same) button.SetColor(first);
}

void CMVDoc::OnObjectProperties() {
  // Both property commands arrive here, and the selection decides between the dialogs, not the
  // command id. A light selected together with another object leads to the object dialog.
  if (commands::CountSelected(IsSelectedNonLightObject) == 0) {
    LightPropertiesDialog dialog;
    dialog.DoModal();
  } else {
    ZTObjectPropertiesDlg dialog(AfxGetMainWnd());
    dialog.DoModal();
  }
}

void CMVDoc::OnUpdateObjectProperties(CCmdUI* ui) {
  ui->Enable(!commands::Busy() && commands::CountSelected(IsObjectSelected) >= 1 && commands::CountSelected(IsSelectedNonLightObject) >= 1);
}

void CMVDoc::OnUpdateLightProperties(CCmdUI* ui) {
  // The counterpart of OnUpdateObjectProperties: the last condition is reversed, so the two
  // commands are never enabled together.
  ui->Enable(!commands::Busy() && commands::CountSelected(IsObjectSelected) >= 1 && commands::CountSelected(IsSelectedNonLightObject) == 0);
}

void CMVDoc::OnTransform() {
  Tool* tool = CurrentTool;
  // The current tool is put to rest before the sheet opens and made active again afterwards,
  // however the sheet was closed. There may be no current tool, and then none is restored.
  if (tool) tool->Deactivate();
  ZTTransformSheet sheet(AfxGetMainWnd(), TheSelectionTool(), TheRotateTool(), TheStretchTool());
  sheet.DoModal();
  // The pages make their own tools current while they show.
  CurrentTool = tool;
  if (tool) tool->Activate(commands::ModelView());
}

void CMVDoc::OnUpdateSelectionCommand(CCmdUI* ui) { ui->Enable(!commands::Busy() && commands::CountSelected(IsObjectSelected) >= 1); }

void CMVDoc::OnApplyMap() {
  // Until Create succeeds the pointer owns the frame, so a failure frees it and leaves the main
  // window enabled.
  auto frame = std::make_unique<ZTMapFrame>();
  if (!frame->Create(CRect(0, 0, 0, 0))) return;
  // The window deletes itself when it closes and enables the main window again.
  frame.release()->ShowWindow(SW_SHOW);
  // With the main window disabled the map window acts as a modal one, although this handler
  // returns at once.
  if (CWnd* main = AfxGetMainWnd()) main->EnableWindow(FALSE);
}

void CMVDoc::OnTraceImage() {
  TraceImageDialog dialog;
  dialog.DoModal();
}
