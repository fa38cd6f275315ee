// The template chooser: the template a new presentation starts from (mode
// 0, the New command), a template for the Templates command (mode 1) or a
// Springboard presentation (mode 2, the start-up screen). The pickers'
// services show it; their stand-in cancels.
#pragma once

#include <platform/afx/string.h>
#include <platform/types.h>

#include "neighbours.h"

class bxCTemplateFileDialog {
 public:
  bxCTemplateFileDialog(LPCSTR filter, LONG mode);

  // IDOK with a choice, IDCANCEL.
  INT_PTR DoModal();
  CString GetPathName() const { return m_choice.path; }
  // The "Template" file type: the template itself is opened for editing.
  BOOL IsTemplateChosen() const { return m_choice.editTemplate; }

  // Set by an IDOK on the Springboard tab: the caller goes on in the outline.
  BOOL m_bSpringboard = FALSE;

 private:
  CString m_filter;
  LONG m_mode;
  qndFileChoice m_choice;
};
