/*
 * Shows a picked material on the preview and hands it to the hosting dialog. Picking a cell fills
 * material_ and valid_ at once, while the preview follows later from the timer; both the preview
 * and OnOK read the pick through GetSelectedMaterial, which fills a copy with joined map paths.
 * The checked cell is stored under hostId_ on destruction and restored at the next opening. OK and
 * Cancel during a render are put off until it has stopped.
 */
#include "galleries/material_gallery.h"

#include <cstring>
#include <string>

#include "galleries/gallery_host.h"
#include "galleries/gallery_ids.h"
#include "galleries/gallery_rendering.h"
#include "galleries/material_library.h"
#include "galleries/preview_wnd.h"
#include "images/scene_context.h"

namespace {

constexpr int kMapsFolder = 1;
// Applying a material replaces every surface value and both maps; the
// colour stays as the library left it, the two surface map values alone.
constexpr std::uint32_t kAppliedBits = 0x8 | 0x10 | 0x20 | 0x40 | 0x80 | 0x100 | 0x800 | 0x1000 | 0x2000 | 0x4000 |
                                       0x8000 | 0x10000;
constexpr std::uint32_t kCopiedBits = 0x1FFFF;

// The remembered pick: a word written 0, then the checked cell.
struct RememberedPick {
  std::int32_t reserved = 0;
  std::int32_t cell = 0;
};

}  // namespace

void JoinMapsFolder(SimpleString& name) {
  const std::string bare = name.GetText() ? name.GetText() : "";
  // Folder and name are joined with no separator, so the folder text has to end in one; without a
  // scene context the bare name stays.
  if (bare.empty() || bare.find('\\') != std::string::npos || !g_sceneContext) return;
  name.Assign((std::string(g_sceneContext->Path(kMapsFolder).GetText()) + bare).c_str());
}

BEGIN_MESSAGE_MAP(MaterialGallery, GalleryDialog)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

MaterialGallery::MaterialGallery(int hostId) : hostId_(hostId) {
  Configure(kGalleryItemCount, IDB_MATERIAL_STRIP, 93, 70);
  holdsContextState_ = 1;
}

ZTMaterialPreviewWnd* MaterialGallery::MaterialPreview() const {
  return static_cast<ZTMaterialPreviewWnd*>(preview_);
}

int MaterialGallery::OnInitGallery() {
  AdoptPreview(std::make_unique<ZTMaterialPreviewWnd>());
  return 0;
}

BOOL MaterialGallery::OnInitDialog() {
  GalleryDialog::OnInitDialog();
  RememberedPick pick;
  if (!TheGalleryHost().GetBinarySetting(hostId_, &pick, sizeof pick)) pick.cell = 0;
  RefreshLabels();
  CheckCell(pick.cell);
  // CheckCell starts the timer but does not go through OnSelectionChanged, so material_ has to be
  // filled here before the timer fires.
  SelectMaterial();
  return TRUE;
}

int MaterialGallery::OnPreviewTimer() {
  ZTMaterialPreviewWnd* preview = MaterialPreview();
  if (!preview) return 0;
  busy_ = 1;
  // A copy, because a click handled inside the render loop rewrites material_.
  ObjectTextSettings scratch;
  const int shown = GetSelectedMaterial(scratch) ? preview->ApplyMaterial(scratch) : 0;
  busy_ = 0;
  // Lowered again so that an abort raised by a click does not stop the next render.
  AbortState = 0;
  return shown;
}

int MaterialGallery::StopPreview() {
  if (ZTMaterialPreviewWnd* preview = MaterialPreview()) preview->ReleaseScene();
  return StopPreviewTimer();
}

int MaterialGallery::OnSelectionChanged() {
  SelectMaterial();
  return GalleryDialog::OnSelectionChanged();
}

int MaterialGallery::SelectMaterial() {
  valid_ = TheMaterialLibrary.Get(GetCheckedCell(), &material_);
  material_.changeMask |= kAppliedBits;
  return valid_;
}

int MaterialGallery::GetSelectedMaterial(ObjectTextSettings& out) const {
  if (!valid_) return 0;
  out = material_;
  out.changeMask = material_.changeMask & kCopiedBits;
  JoinMapsFolder(out.surfaceMapName);
  JoinMapsFolder(out.pictureMapName);
  return valid_;
}

void MaterialGallery::OnDestroy() {
  // WM_DESTROY reaches a parent before its children go, so the cells can still be asked.
  const RememberedPick pick{0, GetCheckedCell()};
  TheGalleryHost().SetBinarySetting(hostId_, &pick, sizeof pick);
  GalleryDialog::OnDestroy();
}

MaterialLiteDialog::MaterialLiteDialog(CWnd* parent)
    : PlacedDialog(IDD_APPLY_MATERIAL, parent, "Material Lite Dialog"), gallery_(IDD_APPLY_MATERIAL) {}

BOOL MaterialLiteDialog::OnInitDialog() {
  PlacedDialog::OnInitDialog();
  gallery_.CreateIn({5, 5}, this, IDD_MATERIAL_GALLERY);
  return TRUE;
}

void MaterialLiteDialog::OnOK() {
  // Ending the dialog here would tear down the gallery inside its own render loop; the reposted
  // IDOK meets the same test again.
  if (PreviewRendering()) {
    AbortAndRepost(*this, IDOK);
    return;
  }
  gallery_.GetSelectedMaterial(result_);
  EndDialog(IDOK);
}

void MaterialLiteDialog::OnCancel() {
  if (PreviewRendering()) {
    AbortAndRepost(*this, IDCANCEL);
    return;
  }
  EndDialog(IDCANCEL);
}
