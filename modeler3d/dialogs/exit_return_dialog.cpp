#include "dialogs/exit_return_dialog.h"

#include "dialogs/prompt_ids.h"

ZTExitReturnDlg::ZTExitReturnDlg(CWnd* parent) : CDialog(IDD_EXIT_RETURN, parent) {}
