// The text wizard's gallery steps: the Bevel, Material and Motion pages,
// each showing its gallery under the instruction line and copying the
// gallery's pick into the wizard when the page is left. A gallery whose
// preview still renders cannot be left yet: the page tries again through
// its queue until the preview is free, Cancel usable meanwhile.
#pragma once

#include "galleries/bevel_gallery.h"
#include "galleries/material_gallery.h"
#include "galleries/motion_gallery.h"
#include "wizards/wizard_page.h"

class WizardGalleryPage : public ZTGenericPropertyPage {
 public:
  WizardGalleryPage(UINT templateId, int step, GalleryDialog& gallery, UINT childTemplate, UINT retryMessage,
                    int nextStep, int previousStep);

  // 0, with AbortState set, while the gallery's preview renders.
  int Apply() override;
  virtual void TakeChoice() = 0;
  int PreviewRunning() const { return previewRunning_; }
  GalleryDialog& Gallery() { return gallery_; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  LRESULT OnWizardBack() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void RestartPreview();
  // The Bevel page leaves backwards without the text it previews.
  virtual void LeavingBack() {}

 private:
  LRESULT Leave(bool forward);
  void Retry(bool forward);

  GalleryDialog& gallery_;
  UINT childTemplate_;
  UINT retryMessage_;
  int nextStep_;
  int previousStep_;
  int previewRunning_ = 0;
};

class ZTTextWizard_P2 : public WizardGalleryPage {
 public:
  ZTTextWizard_P2();
  void TakeChoice() override;
  BevelGallery& Bevels() { return gallery_; }

 protected:
  BOOL OnSetActive() override;
  void LeavingBack() override;
  afx_msg LRESULT OnRestartPreview(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  BevelGallery gallery_;
};

class ZTTextWizard_P3 : public WizardGalleryPage {
 public:
  ZTTextWizard_P3();
  void TakeChoice() override;
  MaterialGallery& Materials() { return gallery_; }

 private:
  MaterialGallery gallery_;
};

class ZTTextWizard_P4 : public WizardGalleryPage {
 public:
  ZTTextWizard_P4();
  void TakeChoice() override;
  MotionGallery& Motions() { return gallery_; }

 private:
  MotionGallery gallery_;
};
