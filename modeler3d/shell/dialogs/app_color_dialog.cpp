#include "shell/dialogs/app_color_dialog.h"

#include "shell/dialogs/app_file_dialog.h"

BEGIN_MESSAGE_MAP(AppColorDialog, CColorDialog)
  ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

AppColorDialog::AppColorDialog(DWORD helpId, COLORREF initial, DWORD flags, CWnd* parent)
    : CColorDialog(initial, flags, parent), help_id_(helpId) {}

void AppColorDialog::OnHelp() { ShowHelpTopic(help_id_); }
