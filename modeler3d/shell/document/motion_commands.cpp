// The Animation menu: motions from the installed libraries applied to the
// selection, motions and the whole animation removed, the paths hidden.
#include <platform/user.h>

#include <cstdio>
#include <memory>
#include <string>

#include "animation/housekeeping.h"
#include "animation/motion_paths.h"
#include "animation/script_reader.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/services.h"
#include "images/file_path.h"
#include "images/host_files.h"
#include "images/scene_context.h"
#include "render/devices/render_device.h"
#include "scene/current_object.h"
#include "scene/selection_filters.h"
#include "shell/app/modeler_app.h"
#include "shell/app/resource_ids.h"
#include "shell/app/work_folders.h"
#include "shell/document/command_support.h"
#include "shell/document/document_galleries.h"
#include "shell/document/motion_library.h"
#include "shell/document/mv_doc.h"
#include "views/model_view.h"

namespace {

constexpr int kFadeCategory = 4;
constexpr int kMotionsCommand = 1060;
constexpr int kDeleteMotionCommand = 1061;
constexpr int kDeleteAnimationCommand = 1062;
constexpr int kFourthColourByte = 45;
constexpr std::uint32_t kFadeClearedFlags = 0x080 | 0x100;

// The fourth colour byte of the last object a visible-start fade was given.
std::uint8_t g_fadeSavedColourByte = 0;

bool Animated(const ObjectRecord& o) {
  return ObjectInUse(o) && (o.flags & kObjectAnimState27) != 0 && (o.flags & kObjectDrawn) != 0;
}

void ForEachAnimated(void (*act)(std::int16_t)) {
  for (std::int16_t h = 0; static_cast<std::uint32_t>(h) < ObjectTable.count; ++h)
    if (const ObjectRecord* o = GetObjectRecord(h); o && Animated(*o)) act(h);
}

void RedrawDeviceWhenPathsShown(const CMVDoc& doc) {
  RenderDevice* device = GetActiveRenderDevice();
  if (device && device->IsEnabled() && doc.ShowsMotionPaths()) device->RedrawWindow();
}

void LeaveAnimationMode() { AnimationModeFlag = 0; }

std::string InstallFolder() {
  return g_sceneContext ? g_sceneContext->Path(kInstallFolder).GetText() : std::string();
}

void RefuseLibrary(const std::string& folder) {
  CString text;
  FormatString3(text, IDS_MOTION_LIBRARY_MISSING, folder.c_str());
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// The file position of the choice's entry in its family's library, after
// the library was found and its tables checked; the box otherwise.
std::optional<std::int32_t> FindLibraryEntry(int category, const MotionChoice& choice, std::string& library) {
  const std::string folder = InstallFolder();
  const char* family = MotionFamilyName(category);
  const std::optional<std::int32_t> entry = MotionEntryNumber(category, choice);
  if (!family || !entry) {
    RefuseLibrary(folder);
    return std::nullopt;
  }
  if (g_sceneContext) g_sceneContext->Path(kInstallFolder).MakeCurrent();
  library = folder + family + ".LIB";
  std::FILE* file = std::fopen(HostFileName(library.c_str()).c_str(), "rb");
  if (!file) {
    RefuseLibrary(folder);
    return std::nullopt;
  }
  const MotionLibraryEntry found = ReadMotionLibraryEntryPosition(
      file, *entry, [](std::FILE* library) { return InstalledDocumentGalleries().MotionIndexHeader(library); });
  std::fclose(file);
  if (found.status != MotionLibraryEntry::Found) {
    RefuseLibrary(folder);
    return std::nullopt;
  }
  return found.position;
}

void StartFadeVisible(std::int16_t h) {
  ObjectRecord* o = GetObjectRecord(h);
  g_fadeSavedColourByte = o->color[3];
  o->color[3] = 255;
  o->userValue = 0.0f;
  o->flags &= ~kFadeClearedFlags;
  const double opaque = 255.0;
  Services().AnimRecordChange(kFourthColourByte, h, {&opaque, 1});
}

}  // namespace

int CMVDoc::ApplyMotionPreset(int category, const MotionChoice& choice, int redraw, int undo) {
  if (category == 0) {
    DeleteMotionOfSelection(undo);
    return 1;
  }
  std::string library;
  const std::optional<std::int32_t> position = FindLibraryEntry(category, choice, library);
  if (!position) return 0;
  FilePath path;
  if (!path.Set(library.c_str())) return 0;
  ZTModelView* view = commands::ModelView();
  if (redraw && view) view->SuspendToolFeedback();
  const ObjectFilter filter = category == kFadeCategory ? IsNotGroupObject : IsObjectSelected;
  SelectionManager& selection = TheSelectionManager();
  const int count = selection.Count(filter);
  const std::unique_ptr<std::int16_t[]> list = selection.List(filter);
  for (int i = 0; i < count && AbortState == 0; ++i) {
    const std::int16_t h = list[static_cast<size_t>(i)];
    SetCurrentObject(h);
    if (category == kFadeCategory && choice[18] == 1) StartFadeVisible(h);
    ApplyMotionLibraryEntry(&path, *position, undo);
    GetObjectRecord(h)->flags |= kObjectAnimState27;
    if (redraw) AnimUpdateObjectTree(h, 0);
  }
  if (redraw) {
    RedrawDeviceWhenPathsShown(*this);
    if (view) view->ResumeToolFeedback(1);
  }
  return 1;
}

void CMVDoc::DeleteMotionOfSelection(int undo) {
  SelectionManager& selection = TheSelectionManager();
  const int count = selection.Count(IsObjectSelected);
  const std::unique_ptr<std::int16_t[]> list = selection.List(IsObjectSelected);
  for (int i = 0; i < count; ++i) {
    const std::int16_t h = list[static_cast<size_t>(i)];
    SetCurrentObject(h);
    std::optional<commands::UndoBracket> bracket;
    if (undo) bracket.emplace(kDeleteMotionCommand);
    AnimRebuildCurrentObject(undo);
    AnimUpdateObjectTree(h, 0);
  }
  if (!Services().HasVisibleAnimatedObject()) LeaveAnimationMode();
}

void CMVDoc::DeleteAllMotions() {
  commands::SceneChange change(false);
  ForEachAnimated([](std::int16_t h) {
    SetCurrentObject(h);
    AnimRebuildCurrentObject(1);
  });
  RedrawDeviceWhenPathsShown(*this);
  LeaveAnimationMode();
}

void CMVDoc::OnMotionsGallery() {
  int category = 0;
  MotionChoice choice{};
  ZTModelView* view = commands::ModelView();
  if (view) view->BeginModalGallery();
  const bool ok = InstalledDocumentGalleries().RunMotionGallery(category, choice);
  if (view) view->EndModalGallery();
  if (!ok) return;
  const MotionChoice copy = choice;
  commands::UndoBracket bracket(kMotionsCommand);
  ApplyMotionPreset(category, copy, 1, 1);
}

void CMVDoc::OnUpdateMotionsGallery(CCmdUI* ui) {
  ui->Enable(!commands::Busy() && commands::CountSelected(IsObjectSelected) >= 1);
}

void CMVDoc::OnDeleteMotion() {
  {
    commands::SceneChange change(false);
    DeleteMotionOfSelection(1);
  }
  RedrawDeviceWhenPathsShown(*this);
}

void CMVDoc::OnUpdateDeleteMotion(CCmdUI* ui) {
  bool animated = false;
  SelectionManager& selection = TheSelectionManager();
  const int count = selection.Count(IsObjectSelected);
  const std::unique_ptr<std::int16_t[]> list = selection.List(IsObjectSelected);
  for (int i = 0; i < count && !animated; ++i) animated = Animated(*GetObjectRecord(list[static_cast<size_t>(i)]));
  ui->Enable(!commands::Busy() && animated);
}

void CMVDoc::OnDeleteAnimation() {
  commands::UndoBracket bracket(kDeleteAnimationCommand);
  DeleteAllMotions();
}

void CMVDoc::OnUpdateAnimationModeCommand(CCmdUI* ui) { ui->Enable(!commands::Busy() && AnimationModeFlag != 0); }

void CMVDoc::OnHidePaths() {
  AnimTogglePaths();
  showMotionPaths_ = showMotionPaths_ ? 0 : 1;
  if (ZTModelView* view = commands::ModelView()) view->InvalidateRect(nullptr, FALSE);
}

void CMVDoc::OnUpdateHidePaths(CCmdUI* ui) {
  OnUpdateAnimationModeCommand(ui);
  CString text;
  text.LoadString(showMotionPaths_ ? IDS_HIDE_PATHS : IDS_SHOW_PATHS);
  ui->SetText(text);
}
