/*
 * Binds a prompt to its template and keeps CDialog's button handling.
 */
#include "dialogs/exit_return_dialog.h"

#include "dialogs/catalog_exit_ids.h"

ZTExitReturnDlg::ZTExitReturnDlg(CWnd* parent) : CDialog(IDD_EXIT_RETURN, parent) {}
