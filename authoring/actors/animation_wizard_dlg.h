// bxCAnimationWizardDlg (template 791, "Animation Wizard"): applies one of
// the ready-made animation styles to the whole presentation in one step.
#pragma once

#include "actors/animation_record.h"

#include <qndul50/uidialog.h>

struct qxObject;

class bxCAnimationWizardDlg : public bxCDialog {
 public:
  static constexpr UINT kTemplate = 791;
  static constexpr UINT kPicture = 1503, kStyles = 2400;
  static constexpr UINT kTextPauses = 2401, kAnimateCharts = 2402, kSegmentPauses = 2403, kOptimize = 2404;
  static constexpr UINT kPictureBitmap = 333;

  bxCAnimationWizardDlg(qxObject* presentation, CWnd* parent);
  ~bxCAnimationWizardDlg() override;

  BOOL OnInitDialog() override;
  // "Finish": with a style chosen, clears the undo and applies the style;
  // without one nothing changes and the wizard stays open.
  void OnOK() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  HBRUSH PaintPicture(HDC dc, HWND control);

  qxObject* m_pPresentation;
  HGLOBAL m_hPicture = 0;
  LONG m_nPictureWidth = 0;
  LONG m_nPictureHeight = 0;
};
