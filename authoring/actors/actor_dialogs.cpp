#include "actors/actor_dialogs.h"

#include "actors/convert_to_image_dlg.h"
#include "actors/remove_overrides_dlg.h"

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
  if (result != IDOK) return result;
  *depthCode = dialog.GetBackground() + 1;
  *background = dialog.GetColor();
  return result;
}
