// The gallery of twelve ready-made bevels with its preview of the first
// flat object bevelled, and "Bevel", the modal dialog that hosts it and
// answers the picked bevel record.
#pragma once

#include "galleries/bevel_library.h"
#include "galleries/gallery_dialog.h"
#include "shell/placement/placed_dialog.h"

class ZTBevelPreviewWnd;

// A cell's profile at the library size of the pick, one-sided with one
// material: what the gallery gives for that cell.
BevelSettings GalleryCellBevel(int cell);

class BevelGallery : public GalleryDialog {
 public:
  BevelGallery();

  int OnInitGallery() override;
  int OnPreviewTimer() override;
  int StopPreview() override;
  int OnSelectionChanged() override;

  // The checked cell's bevel.
  void GetBevel(BevelSettings& out);

  ZTBevelPreviewWnd* BevelPreview() const;

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  float size_[4] = {};
};

class BevelDialog : public PlacedDialog {
 public:
  explicit BevelDialog(CWnd* parent = nullptr);

  const BevelSettings& GetBevel() const { return result_; }
  BevelGallery& Gallery() { return gallery_; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  BevelGallery gallery_;
  BevelSettings result_{};
};
