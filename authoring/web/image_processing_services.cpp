// The program's Image Processing and Modify Image entry points over their dialogs.
#include "web/image_processing_services.h"

#include "actors/actor_dialogs.h"
#include "app/qndapp.h"
#include "web/image_processing_dlg.h"

// DoModal's answer is not used: Close ends the dialog through OnCancel() even after an Apply, so
// Changed() decides what the caller hears.
INT_PTR RunImageProcessingDialog(CWnd* parent, qxObject* presentation, qxObject** resource) {
  bxCImageProcessingDlg dialog(presentation, resource, parent);
  dialog.DoModal();
  return dialog.Changed() ? IDOK : IDCANCEL;
}

INT_PTR bxCEditingToolServices::RunImageProcessing(CWnd* parent, qxObject* presentation, qxObject* resource,
                                                   qxObject** result) {
  // The dialog works through the address of a resource pointer, so the parameter is held in a
  // local while it runs; `result` may be null when the caller does not want the pointer back.
  qxObject* shown = resource;
  const INT_PTR answer = RunImageProcessingDialog(parent, presentation, &shown);
  if (result) *result = shown;
  return answer;
}

INT_PTR bxCImageMediaEditors::RunImageProcessing(qxObject* presentation, qxObject** resource) {
  CWnd* main = qndGetApp() ? qndGetApp()->m_pMainWnd : nullptr;
  return RunImageProcessingDialog(main, presentation, resource);
}

INT_PTR bxCEditingToolServices::RunConvertToImage(CWnd* parent, LONG* depthCode, COLORREF* background) {
  return bxRunConvertToImageDialog(parent, TRUE, depthCode, background);
}

INT_PTR bxCImageMediaEditors::RunTransformActor(qxObject** actor, BOOL* madeCopy, CWnd* parent) {
  return bxRunTransformActorSheet(actor, madeCopy, parent);
}
