/*
 * Answers the application's requests for property dialogs. The transition, interaction and
 * property sheet calls build the dialog as a local object, run it modally and turn its outcome
 * into a result code; the others pass their arguments on to free functions.
 */
#include "tunepad/object_properties_services.h"

#include "actors/actor_dialogs.h"
#include "actors/show_control_panel.h"
#include "fills/button_style_dlg.h"
#include "fills/color_scheme_dlg.h"
#include "fills/gradient_edit.h"
#include "objdlg/object_properties_sheet.h"
#include "objdlg/object_transition_dlg.h"
#include "tunepad/object_interaction_dlg.h"
#include "tunepad/slide_background_page.h"

INT_PTR bxCObjectPropertiesServices::RunSlideBackgroundDialog(CView* view, CWnd* parent) {
  // The :: is needed: inside the class the plain name finds this method, which would call itself
  // without end.
  return ::RunSlideBackgroundDialog(view, parent);
}

INT_PTR bxCObjectPropertiesServices::RunObjectTransitionDialog(CWnd* parent, qxObject* selection,
                                                               qxObject* presentation, BOOL* applied) {
  bxCObjectTransitionDlg dialog(selection, parent);
  const INT_PTR result = dialog.DoModal();
  // On cancel `applied` is left as it was, so the caller should set it before the call.
  if (result != IDCANCEL && applied) *applied = dialog.Apply(presentation, TRUE);
  return result;
}

INT_PTR bxCObjectPropertiesServices::RunObjectInteractionDialog(CView* view, qxObject* selection, qxObject* page) {
  // No selection is answered as if the user had cancelled; no dialog is built.
  if (selection == nullptr) return IDCANCEL;
  bxCObjectInteractionDlg dialog(selection, page, view);
  if (!dialog.IsBuilt()) return -1;
  return dialog.DoModal();
}

INT_PTR bxCObjectPropertiesServices::RunObjectInteractionRecordDialog(CWnd* parent, qxActionProps& record,
                                                                      qxObject* page) {
  bxCObjectInteractionDlg dialog(record, page, parent);
  if (!dialog.IsBuilt()) return -1;
  const INT_PTR answer = dialog.DoModal();
  // Clear also ends with IDOK, so a cleared record is copied back too; any other answer leaves the
  // caller's record unchanged.
  if (answer == IDOK) record = dialog.GetActionProps();
  return answer;
}

INT_PTR bxCObjectPropertiesServices::RunObjectPropertiesSheet(CWnd* parent, qxObject* selection, qxObject*) {
  bxCObjectPropertiesSheet sheet(selection, 0, parent);
  const INT_PTR result = sheet.DoModal();
  if (result != IDOK) return result;
  // IDOK from the sheet is not enough: a failed write is answered with IDCANCEL, the same as a
  // cancelled sheet.
  return sheet.GetPanel().ApplyValues() ? IDOK : IDCANCEL;
}

LPCSTR bxCObjectPropertiesServices::RegisterGradEditClass() { return ::RegisterGradEditClass(); }
INT_PTR bxCObjectPropertiesServices::RunButtonStyleDialog(CWnd* parent) { return ::RunButtonStyleDialog(parent); }
INT_PTR bxCObjectPropertiesServices::RunAnimationWizard(CWnd* parent, qxObject* presentation) {
  return bxRunAnimationWizard(presentation, parent);
}

std::unique_ptr<qndShowController> bxCObjectPropertiesServices::CreateShowController(CWnd* parent,
                                                                                    qxObject* presentation) {
  // The caller owns the controller returned.
  return bxCreateShowControlPanel(presentation, parent);
}
INT_PTR bxCObjectPropertiesServices::RunColorSchemeDialog(CView* view, CWnd* parent) {
  return ::RunColorSchemeDialog(view, parent);
}
