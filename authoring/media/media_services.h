// What the program asks of its file dialogs with preview panes: File Open
// through the open dialog for presentations, Save As and the template save
// through the save dialogs.
#pragma once

#include "app/neighbours.h"

class qndMediaPickerServices : public qndPickerServices {
 public:
  // bxCOpenDocFileDialog: the chosen presentation goes to the recent documents.
  INT_PTR RunOpenFileDialog(CWnd* parent, LPCSTR filter, CString& path) override;
  // bxCSaveFileDialog for a presentation, bxCSaveFileDialogText with the
  // title and the remembered folder of `folderKey` for a template; the
  // older-format choice comes back in the choice.
  INT_PTR RunSaveFileDialog(BOOL asTemplate, LPCSTR defaultExt, LPCSTR filter, LPCSTR title, LPCSTR folderKey,
                            qndFileChoice& choice) override;
};
