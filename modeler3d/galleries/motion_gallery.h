// The gallery of twelve ready-made motions, previewed by animating copies of
// the selection with the lights hidden, and "Assign Motion", the modal
// dialog that hosts it and answers the picked kind and record. The last
// pick is one setting (4992) whoever hosts the gallery.
#pragma once

#include <cstdint>
#include <vector>

#include "galleries/gallery_dialog.h"
#include "galleries/motion_library.h"
#include "shell/placement/placed_dialog.h"

class ZTMotionPreviewWnd;

// The remembered block: the motion record, a word written 0, the cell.
struct RememberedMotion {
  MotionOptions options{};
  std::int32_t reserved = 0;
  std::int32_t cell = 0;
};
static_assert(sizeof(RememberedMotion) == 100);

class MotionGallery : public GalleryDialog {
 public:
  MotionGallery();

  int GetCellLabelId(int cell) override { return 9200 + cell; }
  int OnInitGallery() override;
  int OnPreviewTimer() override;
  int StopPreview() override;

  // The checked cell's kind and record, kept in the remembered block.
  void GetMotion(int& kind, MotionOptions& options);
  // Puts the scene back as it was before the first preview round.
  void EndPreview();

  ZTMotionPreviewWnd* MotionPreview() const;
  int IsPreviewing() const { return previewing_; }

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowLights(bool shown);

  RememberedMotion remembered_;
  int previewing_ = 0;
  std::vector<std::int16_t> lights_;
};

class MotionLiteDialog : public PlacedDialog {
 public:
  explicit MotionLiteDialog(CWnd* parent = nullptr);

  const MotionOptions& GetMotion() const { return options_; }
  int GetKind() const { return kind_; }
  MotionGallery& Gallery() { return gallery_; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  MotionGallery gallery_;
  int kind_ = 0;
  MotionOptions options_{};
};
