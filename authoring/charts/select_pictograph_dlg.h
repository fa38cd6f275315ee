// "Select a Pictograph" (746): a pictograph chart whose series still lack a
// pictograph gets the default one (a ".qpc" file named in the preferences,
// or a pictograph the presentation already holds), or the user goes to the
// Layout page or carries on; the choice can be remembered.
#pragma once

#include <qndul50/uidialog.h>
#include <qnden50/objects.h>

class bxCSelectPictographDlg : public bxCDialog {
 public:
  static constexpr UINT kTemplateId = 746;
  static constexpr UINT kFileNameId = 28300;
  static constexpr UINT kRememberId = 28301;
  static constexpr UINT kDefaultId = 28302;
  static constexpr UINT kGoToLayoutId = 28303;

  bxCSelectPictographDlg(qxObject* presentation, qxObject* chart, int chartType, CWnd* parent);

  // 28302 when the chart was given a pictograph, 28303 for "&Go To Layout",
  // IDCANCEL otherwise.
  BOOL OnInitDialog() override;

 protected:
  afx_msg void OnDefaultPictograph();
  afx_msg void OnGoToLayout();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  // TRUE when the chart got a pictograph (and the dialog ended).
  BOOL GiveDefaultPictograph();

  qxObject* m_pPresentation;
  qxObject* m_pChart;
  int m_nChartType;
  INT_PTR m_nResult = IDCANCEL;
};
