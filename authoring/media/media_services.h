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
  // bxCOpenDocFileDialog: the chosen presentation goes to the recent documents.
  INT_PTR RunOpenFileDialog(CWnd* parent, LPCSTR filter, CString& path) override;
  // bxCSaveFileDialog for a presentation, bxCSaveFileDialogText with the
  // title and the remembered folder of `folderKey` for a template; the
  // older-format choice comes back in the choice.
  INT_PTR RunSaveFileDialog(BOOL asTemplate, LPCSTR defaultExt, LPCSTR filter, LPCSTR title, LPCSTR folderKey,
                            qndFileChoice& choice) override;
};
