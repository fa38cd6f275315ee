#include "template_file_dialog.h"

#include "qndapp.h"

bxCTemplateFileDialog::bxCTemplateFileDialog(LPCSTR filter, LONG mode) : m_filter(filter), m_mode(mode) {}

INT_PTR bxCTemplateFileDialog::DoModal() {
  bxCQndApp* app = qndGetApp();
  const INT_PTR result =
      app != nullptr ? app->m_neighbours.pickers->RunTemplateFileDialog(m_filter, m_mode, m_choice) : IDCANCEL;
  m_bSpringboard = result == IDOK && m_choice.continueInOutline;
  return result;
}
