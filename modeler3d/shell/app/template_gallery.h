// The template gallery: twelve ready-made projects per category (the tabs
// "Web" and "Video"), each picked cell previewed live in the scene, and
// "Template Gallery", the modal dialog that hosts it and opens the picked
// template as the new project on OK.
#pragma once

#include "galleries/gallery_dialog.h"
#include "shell/app/template_choice.h"
#include "shell/placement/placed_dialog.h"

#include "galleries/preview_wnd.h"

// The gallery's swatch: the template's scene as it is, its own motions
// played, framed to its objects.
class TemplatePreviewWnd : public ZTScenePreviewWnd {
 public:
  TemplatePreviewWnd();
  void ApplyDefaultMotion() override {}
  int PrepareScene() override { return PrepareSceneBusy(); }
};

class TemplateGalleryDialog : public GalleryDialog {
 public:
  TemplateGalleryDialog();

  // Fills the choice from the tab and the picked cell (and the
  // keep-shadows box); whether a cell is picked.
  bool GetChoice(TemplateChoice& choice);
  // The picked template read into the emptied scene and shown; returns 1.
  int ShowPreview();
  // The preview stopped and the scene emptied again.
  void EndPreview();

  int TabSelection();
  void SelectTab(int index);
  int IsPreviewing() const { return previewing_; }
  int IsLoading() const { return loading_; }
  TemplatePreviewWnd* TemplatePreview() const;

  int OnInitGallery() override;
  int OnPreviewTimer() override { return ShowPreview(); }
  int StopPreview() override;

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnPaint();
  afx_msg void OnTabChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  int loading_ = 0;
  int previewing_ = 0;
};

class TemplateGalleryHostDialog : public PlacedDialog {
 public:
  explicit TemplateGalleryHostDialog(CWnd* parent = nullptr);

  // Whether OK opened a template.
  int Applied() const { return applied_; }
  TemplateGalleryDialog& Gallery() { return gallery_; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  TemplateGalleryDialog gallery_;
  int applied_ = 0;
};
