// The gallery of twelve ready-made surface materials with its preview of
// the material on copies of the selection, and "Apply Material", the modal
// dialog that hosts it and answers the picked material.
#pragma once

#include "galleries/gallery_dialog.h"
#include "geometry/object_settings.h"
#include "shell/placement/placed_dialog.h"

class ZTMaterialPreviewWnd;
class SimpleString;

// A bare map name (no backslash) joined to the program's maps folder; an
// empty name and a path stay as they are.
void JoinMapsFolder(SimpleString& name);

class MaterialGallery : public GalleryDialog {
 public:
  // `hostId` names the remembered pick (the host's template id).
  explicit MaterialGallery(int hostId);

  int GetCellLabelId(int cell) override { return 9100 + cell; }
  int OnInitGallery() override;
  int OnPreviewTimer() override;
  int StopPreview() override;
  int OnSelectionChanged() override;

  // The checked cell's material with the mask of what applying replaces;
  // answers whether the library knows the item.
  int SelectMaterial();
  // The material, its bare map names joined to the maps folder; untouched
  // and 0 when the library does not know the item.
  int GetSelectedMaterial(ObjectTextSettings& out) const;

  ZTMaterialPreviewWnd* MaterialPreview() const;

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  int hostId_;
  ObjectTextSettings material_;
  int valid_ = 0;
};

class MaterialLiteDialog : public PlacedDialog {
 public:
  explicit MaterialLiteDialog(CWnd* parent = nullptr);

  const ObjectTextSettings& GetMaterial() const { return result_; }
  MaterialGallery& Gallery() { return gallery_; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  MaterialGallery gallery_;
  ObjectTextSettings result_;
};
