/*
 * Each runner builds its dialog on the stack, blocks in DoModal and reads the results from the
 * dialog object afterwards, before that object goes out of scope. The mask, depth code and
 * background colour are written only on IDOK, so a cancelled dialog leaves them as they were.
 */
#include "actors/actor_dialogs.h"

#include "actors/animation_wizard_dlg.h"
#include "actors/convert_to_image_dlg.h"
#include "actors/remove_overrides_dlg.h"
#include "actors/transform_actor_sheet.h"

INT_PTR bxRunRemoveOverridesDialog(CWnd* parent, LONG* overrides) {
  bxCRemoveOverridesDlg dialog(parent);
  dialog.m_nMask = *overrides;
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) *overrides = dialog.m_nMask;
  return result;
}

INT_PTR bxRunConvertToImageDialog(CWnd* parent, BOOL modify, LONG* depthCode, COLORREF* background) {
  bxCConvertToImageDlg dialog(parent);
  dialog.SetModify(modify);
  const INT_PTR result = dialog.DoModal();
  // Choices 0 to 2 go out as codes 1 to 3: Transparent, 2, becomes 3.
  if (result != IDOK) return result;
  *depthCode = dialog.GetBackground() + 1;
  *background = dialog.GetColor();
  return result;
}

INT_PTR bxRunTransformActorSheet(qxObject** actor, BOOL* madeCopy, CWnd* parent) {
  bxCTransformActorSheet sheet(actor, parent);
  const INT_PTR result = sheet.DoModal();
  // Written on cancel too, as FALSE.
  if (madeCopy != nullptr) *madeCopy = result == IDOK && sheet.MadeNewActor();
  return result;
}

INT_PTR bxRunAnimationWizard(qxObject* presentation, CWnd* parent) {
  bxCAnimationWizardDlg wizard(presentation, parent);
  return wizard.DoModal();
}
