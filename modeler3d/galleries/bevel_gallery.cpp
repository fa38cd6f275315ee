/*
 * Lets the user pick a bevel from a grid of cells, with a preview redrawn on a timer. The checked
 * cell is the whole choice: settings are looked up from TheBevelLibrary by cell whenever they are
 * needed, and the cell is stored on destroy and restored on the next opening. BevelDialog wraps
 * the gallery, refusing OK while a preview is busy, whereas Cancel raises AbortState and closes at
 * once.
 */
#include "galleries/bevel_gallery.h"

#include "galleries/gallery_host.h"
#include "galleries/gallery_ids.h"
#include "galleries/material_library.h"
#include "galleries/preview_wnd.h"
#include "images/scene_context.h"

namespace {

// The remembered state: a word written 0, the checked cell, the pick's
// depth and width and two words written 0. Only the cell is read back.
struct RememberedBevel {
  std::int32_t reserved = 0;
  std::int32_t cell = 0;
  float depth = 0;
  float width = 0;
  std::int32_t spare[2] = {};
};
// The struct is stored as raw bytes, six words of 4, so a change of layout would no longer match
// settings already saved.
static_assert(sizeof(RememberedBevel) == 24);

}  // namespace

BevelSettings GalleryCellBevel(int cell) {
  BevelSettings bevel{};
  TheBevelLibrary.GetProfile(cell, &bevel);
  // The first two values are depth and width; the other two are not used here.
  float size[4] = {};
  TheBevelLibrary.GetSize(cell, size);
  bevel.depth = size[0];
  bevel.bevelSize = size[1];
  bevel.bothSides = 0;
  bevel.partMode = 1;
  return bevel;
}

BEGIN_MESSAGE_MAP(BevelGallery, GalleryDialog)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

BevelGallery::BevelGallery() {
  Configure(kGalleryItemCount, IDB_BEVEL_STRIP, 93, 70);
  holdsContextState_ = 1;
}

ZTBevelPreviewWnd* BevelGallery::BevelPreview() const { return static_cast<ZTBevelPreviewWnd*>(preview_); }

int BevelGallery::OnInitGallery() {
  AdoptPreview(std::make_unique<ZTBevelPreviewWnd>());
  return 0;
}

BOOL BevelGallery::OnInitDialog() {
  GalleryDialog::OnInitDialog();
  RememberedBevel remembered;
  // A failed read may leave the struct in doubt, so the cell goes back to the first one.
  if (!TheGalleryHost().GetBinarySetting(IDD_BEVEL, &remembered, sizeof remembered)) remembered.cell = 0;
  RefreshLabels();
  CheckCell(remembered.cell);
  // Has to follow CheckCell, because it loads size_ for the cell that is checked by then.
  OnSelectionChanged();
  return TRUE;
}

int BevelGallery::OnPreviewTimer() {
  ZTBevelPreviewWnd* preview = BevelPreview();
  if (!preview) return 0;
  busy_ = 1;
  BevelSettings scratch{};
  GetBevel(scratch);
  if (scratch.bevel_numLayers > 0) preview->ShowBevel(scratch);
  busy_ = 0;
  // Clears an abort raised while the preview was drawn, so that it does not carry over into later
  // work.
  AbortState = 0;
  return 1;
}

int BevelGallery::StopPreview() {
  if (ZTBevelPreviewWnd* preview = BevelPreview()) preview->ReleaseScene();
  return StopPreviewTimer();
}

int BevelGallery::OnSelectionChanged() {
  // Kept up to date here because OnDestroy saves the depth and width from size_.
  TheBevelLibrary.GetSize(GetCheckedCell(), size_);
  return GalleryDialog::OnSelectionChanged();
}

void BevelGallery::GetBevel(BevelSettings& out) { out = GalleryCellBevel(GetCheckedCell()); }

void BevelGallery::OnDestroy() {
  RememberedBevel remembered;
  remembered.cell = GetCheckedCell();
  remembered.depth = size_[0];
  remembered.width = size_[1];
  TheGalleryHost().SetBinarySetting(IDD_BEVEL, &remembered, sizeof remembered);
  // The base class comes last, after the checked cell has been read and stored.
  GalleryDialog::OnDestroy();
}

BevelDialog::BevelDialog(CWnd* parent) : PlacedDialog(IDD_BEVEL, parent, "Bevel Dialog") {}

BOOL BevelDialog::OnInitDialog() {
  PlacedDialog::OnInitDialog();
  gallery_.CreateIn({5, 5}, this, IDD_BEVEL_GALLERY);
  return TRUE;
}

void BevelDialog::OnOK() {
  // The dialog stays open, and OK has to be pressed again once the preview is done.
  if (gallery_.IsPreviewBusy()) return;
  gallery_.GetBevel(result_);
  EndDialog(IDOK);
}

void BevelDialog::OnCancel() {
  if (gallery_.IsPreviewBusy()) AbortState = 1;
  EndDialog(IDCANCEL);
}
