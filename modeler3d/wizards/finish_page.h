// The text wizard's last page: it builds the finished text (bevel,
// material, motion) and shows it turning in a preview; leaving it for
// another page takes the finished text apart and types the plain one again.
#pragma once

#include "wizards/wizard_page.h"

class ZTWizardPreviewWnd;

class ZTTextWizard_Finish : public ZTGenericPropertyPage {
 public:
  ZTTextWizard_Finish();

  ZTWizardPreviewWnd* Preview() const { return preview_; }
  // The road-map target codes of the steps (0 is Back).
  static int TargetOfStep(int step);
  static int StepOfTarget(int target);

 protected:
  BOOL OnSetActive() override;
  LRESULT OnWizardBack() override;
  BOOL OnWizardFinish() override;
  BOOL OnQueryCancel() override;
  void OnRoadMap(UINT id) override;
  afx_msg LRESULT OnBuildResult(WPARAM, LPARAM);
  afx_msg LRESULT OnLeave(WPARAM, LPARAM target);
  DECLARE_MESSAGE_MAP()

 private:
  void StopPreview();
  void BeginLeaving(int target);

  ZTWizardPreviewWnd* preview_ = nullptr;
  UINT leavingButton_ = 0;
};
