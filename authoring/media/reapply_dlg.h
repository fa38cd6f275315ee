// bxCReapplyDlg (template 720, "Reapply"): picking the style the selection
// already has while its format differs from the style offers to put the
// style back on the selection (98), to store the selection's format into
// the style (99), or to cancel. One of two wordings shows: for attributes
// (kind 0) or for text (any other kind).
#pragma once

#include <qndul50/uidialog.h>

constexpr UINT kReapplyTemplate = 720;
constexpr int kReapplyButton = 1977;
constexpr int kModifyButton = 1978;
constexpr int kAttributesWording = 1980;
constexpr int kTextWording = 1002;
constexpr INT_PTR kReapplyAnswer = 98;
constexpr INT_PTR kModifyAnswer = 99;

class bxCReapplyDlg : public bxCDialog {
 public:
  bxCReapplyDlg(LONG wordingKind, CWnd* parent);

  BOOL OnInitDialog() override;

 protected:
  afx_msg void OnReapply();
  afx_msg void OnModify();
  DECLARE_MESSAGE_MAP()

 private:
  LONG m_nWordingKind;
};
