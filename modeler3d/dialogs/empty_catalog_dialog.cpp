/*
 * OK hands a relative shortcut name to the shell, with the scene context's folder as working
 * directory, and the numeric result decides whether a message box appears before the dialog ends.
 */
#include "dialogs/empty_catalog_dialog.h"

#include <platform/afx.h>
#include <platform/process.h>

#include <string>

#include "dialogs/catalog_exit_ids.h"
#include "images/scene_context.h"

namespace {

constexpr char kShortcut[] = "Free.url";
constexpr int kProgramFolder = 0;
// ShellExecute results up to this value are failures.
constexpr UINT kLastFailure = 32;

}  // namespace

ZTEmptyCatalogDlg::ZTEmptyCatalogDlg(CWnd* parent)
    : PlacedDialog(IDD_EMPTY_CATALOG_OBJECT, parent, "Empty Catalog Dialog") {}

void ZTEmptyCatalogDlg::OnOK() {
  CWnd* owner = AfxGetMainWnd();
  const std::string folder = g_sceneContext ? g_sceneContext->Path(kProgramFolder).GetText() : "";
  // An empty folder is passed as null, which makes the shell use the current directory.
  const HINSTANCE result = ShellExecuteA(owner ? owner->m_hWnd : 0, "open", kShortcut, nullptr,
                                         folder.empty() ? nullptr : folder.c_str(), SW_SHOWNORMAL);
  if (static_cast<UINT>(result) <= kLastFailure) AfxMessageBox(IDS_NEED_WEB_BROWSER, MB_OK);
  EndDialog(IDOK);
}
