// The Paragraph dialog (template 635): alignment, character and line
// spacing, the space before and after a paragraph, the margins and the
// first-line indent of a text format whose fields carry states.
#pragma once

#include <qndul50/pagedialog.h>

#include "textfmt/format_fields.h"

// The controls shared by the Paragraph dialog and the Text Formats
// dialog's Paragraph page.
class bxCParagraphPanel : public bxCTabPage {
 public:
  bxCParagraphPanel(UINT templateId, qxTextFormat* format, CWnd* parent);

  // The format into the controls.
  void WriteControls();

 protected:
  BOOL OnInitDialog() override;
  // FALSE, the focus on the control, while a given field's text is invalid.
  BOOL ValidateControls();
  // The format changed through a control.
  virtual void OnFormatChanged() {}

  afx_msg void OnAlignmentSelect();
  afx_msg void OnPercentChange(UINT id);
  afx_msg void OnMarginChange(UINT id);
  DECLARE_MESSAGE_MAP()

  qxTextFormat* m_pFormat;
};

class bxCParagraphDlg : public bxCParagraphPanel {
 public:
  // The caller fills Format() before the run and reads it after IDOK.
  explicit bxCParagraphDlg(CWnd* parent);
  qxTextFormat& Format() { return m_format; }

 protected:
  void OnOK() override;

 private:
  qxTextFormat m_format{};
};
