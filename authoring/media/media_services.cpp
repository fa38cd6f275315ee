/*
 * Each Run method builds one modal dialog, returns the result of DoModal unchanged, and writes its
 * output only on IDOK, so a cancelled dialog leaves the caller's path as it was. RunSaveFileDialog
 * also reads its output argument first, as the suggested name. MakeMediaResource forwards a load
 * request and reports through an engine status instead.
 */
#include "media/media_services.h"

#include <qnden50/files.h>

#include "media/media_import.h"
#include "media/preview_file_dialog.h"
#include "media/template_chooser.h"

namespace {

constexpr DWORD kSaveFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
// The caption flag of Save As.
constexpr BOOL kSaveAs = TRUE;

}  // namespace

INT_PTR qndMediaPickerServices::RunTemplateFileDialog(LPCSTR filter, LONG mode, qndFileChoice& choice) {
  bxCTemplateChooserDialog dialog(filter, mode);
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) {
    choice.path = dialog.GetPathName();
    choice.editTemplate = dialog.IsTemplateChosen();
    choice.continueInOutline = dialog.m_bSpringboard != 0;
  }
  return result;
}

INT_PTR qndMediaPickerServices::RunOpenFileDialog(CWnd* parent, LPCSTR filter, CString& path) {
  bxCOpenDocFileDialog dialog(filter, parent);
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) path = dialog.GetPathName();
  return result;
}

INT_PTR qndMediaPickerServices::RunSaveFileDialog(BOOL asTemplate, LPCSTR defaultExt, LPCSTR filter, LPCSTR title,
                                                  LPCSTR folderKey, qndFileChoice& choice) {
  const CString suggested = choice.path;
  // Held through the common base so that one DoModal and one read of the answer serve both kinds.
  // Only the template kind uses the title and the folder key; a presentation save ignores both.
  std::unique_ptr<bxCSaveFileDialog> dialog;
  if (asTemplate) {
    auto text = std::make_unique<bxCSaveFileDialogText>(kSaveAs, defaultExt, suggested, kSaveFlags, filter, title, -1,
                                                        nullptr);
    if (folderKey && *folderKey) text->RestoreLastDir(folderKey);
    dialog = std::move(text);
  } else {
    dialog = std::make_unique<bxCSaveFileDialog>(kSaveAs, defaultExt, suggested, kSaveFlags, filter, 0, nullptr);
  }
  const INT_PTR result = dialog->DoModal();
  if (result == IDOK) {
    choice.path = dialog->GetPathName();
    choice.olderFormat = dialog->m_bOlderFormat;
  }
  return result;
}

INT_PTR qndMediaPickerServices::RunImportFileDialog(LONG, LPCSTR filter, int filterIndex, LPCSTR title,
                                                    LPCSTR folderKey, CString& path) {
  const CString caption(title);
  bxCImportFileDialog dialog(filter, nullptr);
  // OPENFILENAME counts filters from 1, so 2 selects the second pair. It has to be set before
  // DoModal, which reads the structure as it opens.
  dialog.m_ofn.nFilterIndex = static_cast<DWORD>(filterIndex);
  if (folderKey != nullptr && *folderKey != '\0') dialog.RestoreLastDir(folderKey);
  dialog.SetTitle(caption);
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) path = dialog.GetPathName();
  return result;
}

INT_PTR qndMediaPickerServices::RunExportFileDialog(BOOL, LONG, LPCSTR defaultExt, LPCSTR filter, LPCSTR title,
                                                    LPCSTR folderKey, CString& path) {
  const CString caption(title);
  // Unlike the two save kinds above, this one passes the flag that makes the common dialog ask
  // before replacing an existing file.
  bxCSaveFileDialogEx dialog(kSaveAs, defaultExt, nullptr, kSaveFlags | OFN_OVERWRITEPROMPT, filter, nullptr);
  if (folderKey != nullptr && *folderKey != '\0') dialog.RestoreLastDir(folderKey);
  dialog.SetTitle(caption);
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) path = dialog.GetPathName();
  return result;
}

LONG qndMediaPickerServices::MakeMediaResource(qxLoadRequest* request, DWORD resourceClass, qxObject** out) {
  *out = nullptr;
  // The output is already null here, so a refused request never leaves a stale pointer. The test
  // must precede the read of the target below.
  if (request == nullptr) return qxBadArgument;
  return LoadMediaResource(request, static_cast<WORD>(resourceClass), out, request->target, nullptr);
}
