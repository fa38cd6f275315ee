// Purge Unused Resources for the document's command.
#include "web/purge_resources_dlg.h"
#include "web/web_services.h"

INT_PTR bxCWebServices::RunPurgeResourcesDialog(CWnd* parent, qxObject* presentation, DWORD leftOut, DWORD* chosen) {
  bxCPurgeResourcesDlg dialog(parent);
  dialog.m_pPresentation = presentation;
  dialog.m_dwExcluded = leftOut;
  const INT_PTR result = dialog.DoModal();
  if (chosen) *chosen = result == IDOK ? dialog.m_dwKinds : 0;
  return result;
}
