/*
 * Finds the library folders through the application object, and builds the path of a scheme file
 * on the folder it finds.
 */
#include "fills/fill_folders.h"

#include "preferences/app_settings.h"

#include <platform/afx/win_app.h>

BOOL GetFillsFolder(LPCSTR setting, CString& folder) {
  folder.Empty();
  auto* app = dynamic_cast<bxCQndAppSettings*>(AfxGetApp());
  if (app == nullptr) return FALSE;
  // Unset, the folder of the setting's name under the install folder.
  app->LookupDirectory(setting, setting, folder);
  // Callers append a bare file name. An empty folder stays empty though the result is TRUE, so
  // callers test both.
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '\\') folder += '\\';
  return TRUE;
}

BOOL GetSchemeFilePath(LPCSTR fileName, CString& path) {
  CString folder;
  if (!GetFillsFolder("ColorSchemes", folder) || folder.IsEmpty()) return FALSE;
  path = folder + fileName;
  return TRUE;
}
