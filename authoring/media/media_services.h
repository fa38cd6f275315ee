// The media subsystem's side of the program's picker services: File Open
// through the open dialog for presentations, Save As and the template save
// through the save dialogs, and media resources made from the load requests
// of views and drops.
#pragma once

#include "app/neighbours.h"

class qndMediaPickerServices : public qndPickerServices {
 public:
  // The engine's load of the request into its target presentation, then the
  // insertion (LoadMediaResource, no message); 0 with the new resource.
  LONG MakeMediaResource(qxLoadRequest* request, DWORD resourceClass, qxObject** out) override;
  // The template chooser in the mode: the chosen file, "Template" as
  // editing the template itself, a Springboard choice as going on in the
  // outline.
  INT_PTR RunTemplateFileDialog(LPCSTR filter, LONG mode, qndFileChoice& choice) override;
  // bxCOpenDocFileDialog: the chosen presentation goes to the recent documents.
  INT_PTR RunOpenFileDialog(CWnd* parent, LPCSTR filter, CString& path) override;
  // bxCSaveFileDialog for a presentation, bxCSaveFileDialogText with the
  // title and the remembered folder of `folderKey` for a template; the
  // older-format choice comes back in the choice.
  INT_PTR RunSaveFileDialog(BOOL asTemplate, LPCSTR defaultExt, LPCSTR filter, LPCSTR title, LPCSTR folderKey,
                            qndFileChoice& choice) override;
  // bxCImportFileDialog with the title, the filter index and the remembered folder.
  INT_PTR RunImportFileDialog(LONG fileKind, LPCSTR filter, int filterIndex, LPCSTR title, LPCSTR folderKey,
                              CString& path) override;
  // bxCSaveFileDialogEx, for bitmaps and objects and slides alike: the
  // export option needs no control of its own.
  INT_PTR RunExportFileDialog(BOOL bitmap, LONG exportOption, LPCSTR defaultExt, LPCSTR filter, LPCSTR title,
                              LPCSTR folderKey, CString& path) override;
  // bxCReapplyDlg with the text wording when text is selected.
  INT_PTR RunReapplyDialog(CWnd* parent, BOOL textSelected) override;
};
