/*
 * Plays the picked motion on duplicates of the selected objects. The first preview tick lists and
 * hides the lights, pushes the selection state and makes the duplicates; later ticks reuse them
 * with another preset. StopPreview halts playback between picks but keeps the duplicates, and
 * EndPreview undoes the setup on destruction. previewing_ links these steps and keeps the push and
 * pop paired. remembered_ carries the cell and options from one opening to the next.
 */
#include "galleries/motion_gallery.h"

#include <memory>

#include "animation/anim_state.h"
#include "animation/housekeeping.h"
#include "animation/upkeep.h"
#include "galleries/gallery_host.h"
#include "galleries/gallery_ids.h"
#include "galleries/material_library.h"
#include "galleries/preview_wnd.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "scene/current_object.h"
#include "scene/object_duplication.h"
#include "scene/selection_filters.h"

BEGIN_MESSAGE_MAP(MotionGallery, GalleryDialog)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

MotionGallery::MotionGallery() { Configure(kGalleryItemCount, IDB_MOTION_STRIP, 93, 70); }

ZTMotionPreviewWnd* MotionGallery::MotionPreview() const { return static_cast<ZTMotionPreviewWnd*>(preview_); }

int MotionGallery::OnInitGallery() {
  AdoptPreview(std::make_unique<ZTMotionPreviewWnd>());
  return 0;
}

BOOL MotionGallery::OnInitDialog() {
  GalleryDialog::OnInitDialog();
  if (!TheGalleryHost().GetBinarySetting(IDD_ASSIGN_MOTION, &remembered_, sizeof remembered_))
    remembered_ = RememberedMotion{};
  RefreshLabels();
  CheckCell(remembered_.cell);
  return TRUE;
}

void MotionGallery::GetMotion(int& kind, MotionOptions& options) {
  // Seeds the options with the last ones used, so a field the library does not write keeps its
  // value; the result goes back into remembered_ for OnDestroy to store.
  options = remembered_.options;
  TheMotionLibrary.Get(GetCheckedCell(), &kind, &options);
  remembered_.options = options;
}

void MotionGallery::ShowLights(bool shown) {
  for (const std::int16_t h : lights_) {
    ObjectRecord* light = GetObjectRecord(h);
    // A handle may outlive its object, so records no longer in use are passed over.
    if (!light || !ObjectInUse(*light)) continue;
    if (shown) {
      light->flags |= kObjectDrawn;
    } else {
      light->flags &= ~kObjectDrawn;
    }
  }
}

int MotionGallery::OnPreviewTimer() {
  ZTMotionPreviewWnd* preview = MotionPreview();
  if (!preview) return 1;
  const bool first = previewing_ == 0;
  if (first) {
    SelectionManager& selection = TheSelectionManager();
    const int count = selection.Count(IsLightObject);
    const std::unique_ptr<std::int16_t[]> list = selection.List(IsLightObject);
    lights_.assign(list.get(), list.get() + (list ? count : 0));
    // Pushed before the duplication, so that PopState brings back the selection from before it.
    selection.PushState(0);
    const float none[3] = {0, 0, 0};
    DuplicateSelectedObjects(none, 0, 0);
    ShowLights(false);
  }
  int kind = 0;
  MotionOptions options{};
  GetMotion(kind, options);
  TheGalleryHost().ApplyMotionPreset(kind, options, 0, 0);
  // The scene is prepared once, after the duplicates exist and the first preset has been applied.
  if (first) preview->PrepareScene();
  preview->StartTimer();
  previewing_ = 1;
  return 1;
}

int MotionGallery::StopPreview() {
  ZTMotionPreviewWnd* preview = MotionPreview();
  if (previewing_ && preview) {
    AnimEvaluateAll(0, 1.0, 30, 0);
    // Set before the selected objects are rebuilt, so the rebuild does not work from the frame
    // where playback stopped.
    Animation.currentFrame = 1;
    preview->StopTimer();
    preview->Invalidate(TRUE);
    SelectionManager& selection = TheSelectionManager();
    const int count = selection.Count(IsObjectSelected);
    const std::unique_ptr<std::int16_t[]> list = selection.List(IsObjectSelected);
    for (int i = 0; i < count; ++i) {
      SetCurrentObject(list[static_cast<size_t>(i)]);
      AnimRebuildCurrentObject(0);
    }
    // The mode flag stays up while the host still reports a visible animated object.
    if (!TheGalleryHost().HasAnimation()) AnimationModeFlag = 0;
  }
  return StopPreviewTimer();
}

void MotionGallery::EndPreview() {
  if (!previewing_) return;
  if (ZTMotionPreviewWnd* preview = MotionPreview()) preview->ReleaseScene();
  TheSelectionManager().PopState();
  ShowLights(true);
  lights_.clear();
  previewing_ = 0;
}

void MotionGallery::OnDestroy() {
  remembered_.reserved = 0;
  remembered_.cell = GetCheckedCell();
  TheGalleryHost().SetBinarySetting(IDD_ASSIGN_MOTION, &remembered_, sizeof remembered_);
  // Must run before the base handler, which clears preview_; the StopPreview call made there then
  // finds previewing_ 0 and only stops the timer.
  EndPreview();
  GalleryDialog::OnDestroy();
}

MotionLiteDialog::MotionLiteDialog(CWnd* parent) : PlacedDialog(IDD_ASSIGN_MOTION, parent, "Motion Lite Dialog") {}

BOOL MotionLiteDialog::OnInitDialog() {
  PlacedDialog::OnInitDialog();
  gallery_.CreateIn({5, 5}, this, IDD_MOTION_GALLERY);
  return TRUE;
}

void MotionLiteDialog::OnOK() {
  options_ = MotionOptions{};
  // Read before EndDialog, while the cells still exist to be asked.
  gallery_.GetMotion(kind_, options_);
  EndDialog(IDOK);
}
