/*
 * Edits the browser list through a combo box of names and one field for the selected browser's
 * command. m_nSelected counts combo box entries from 0, while the list's pair 0 is not shown, so
 * the pair belonging to a selection is m_nSelected + 1. The buttons' handlers first save the
 * command field into the list; those that change the list then call Changed to show it anew.
 */
#include "web/preview_browsers_dlg.h"

#include <platform/afx/data_exchange.h>
#include <platform/afx/message_box.h>
#include <platform/user.h>
#include <qndul50/filedialog.h>
#include <qndul50/prompts.h>
#include <qndul50/strclass.h>

#include "web/browser_list.h"
#include "web/web_ids.h"

bxCPreviewBrowsersDlg::bxCPreviewBrowsersDlg(bxCBrowserList& list, CWnd* parent)
    : bxCDialog(IDD_PREVIEW_BROWSERS, parent), m_list(list) {}

BOOL bxCPreviewBrowsersDlg::OnInitDialog() {
  m_nSelected = 0;
  // The box must be filled before the base class runs, because its initial data exchange selects
  // entry m_nSelected.
  Fill();
  const BOOL result = bxCDialog::OnInitDialog();
  UpdateButtons();
  return result;
}

void bxCPreviewBrowsersDlg::Fill() {
  CWnd* combo = GetDlgItem(IDC_PB_BROWSERS);
  if (combo == nullptr) return;
  combo->SendMessage(CB_RESETCONTENT);
  bxCBrowserPair pair;
  // The entries must stand in list order for the + 1 mapping to hold, so the combo box must not
  // sort them.
  for (int i = 1; m_list.GetPair(i, pair); ++i)
    combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(pair.m_strName)));
  const int count = m_list.GetPairCount() - 1;
  // After the last of 3 entries is removed, selection 2 becomes 1. With no entries left it becomes
  // -1, which means no selection.
  if (m_nSelected >= count) m_nSelected = count - 1;
}

void bxCPreviewBrowsersDlg::DoDataExchange(CDataExchange* dx) {
  bxCDialog::DoDataExchange(dx);
  CWnd* combo = GetDlgItem(IDC_PB_BROWSERS);
  bxCBrowserPair pair;
  if (dx->m_bSaveAndValidate) {
    // At this point m_nSelected is still the old selection, the one the text in the field belongs
    // to. Reading the combo box first would store the command under the newly chosen browser.
    if (m_nSelected >= 0 && m_list.GetPair(m_nSelected + 1, pair)) {
      DDX_Text(dx, IDC_PB_TARGET, pair.m_strCommand);
      m_list.SetPair(m_nSelected + 1, pair);
    }
    m_nSelected = combo != nullptr ? static_cast<int>(combo->SendMessage(CB_GETCURSEL)) : -1;
    return;
  }
  CString command;
  if (m_nSelected >= 0 && m_list.GetPair(m_nSelected + 1, pair)) command = pair.m_strCommand;
  DDX_Text(dx, IDC_PB_TARGET, command);
  if (combo != nullptr) combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(m_nSelected));
}

void bxCPreviewBrowsersDlg::UpdateButtons() {
  const BOOL selected = m_nSelected >= 0;
  for (int id : {IDC_PB_RENAME, IDC_PB_REMOVE, IDC_PB_TARGET, IDC_PB_FIND_TARGET})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(selected);
}

BOOL bxCPreviewBrowsersDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == IDC_PB_BROWSERS && code == CBN_SELCHANGE) {
    // Saving puts the old browser's command away and picks up the new selection; loading then
    // shows the new browser's command.
    UpdateData(TRUE);
    UpdateData(FALSE);
    UpdateButtons();
    return TRUE;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_PB_ADD: OnAdd(); return TRUE;
      case IDC_PB_RENAME: OnRename(); return TRUE;
      case IDC_PB_REMOVE: OnRemove(); return TRUE;
      case IDC_PB_FIND_TARGET: OnFindTarget(); return TRUE;
      default: break;
    }
  }
  return bxCDialog::OnCommand(wParam, lParam);
}

BOOL bxCPreviewBrowsersDlg::PromptName(UINT captionId, CString& name) {
  bxCPrompterDlg prompter(IDS_BROWSER_NAME_PROMPT, captionId, 0, TRUE, this);
  prompter.m_strValue = name;
  if (prompter.DoModal() != IDOK) return FALSE;
  // `name` changes only on OK, so a cancelled prompt leaves the caller's text alone.
  name = prompter.m_strValue;
  return TRUE;
}

void bxCPreviewBrowsersDlg::OnAdd() {
  UpdateData(TRUE);
  CString name;
  if (!PromptName(IDS_ADD_BROWSER, name)) return;
  if (!m_list.AddPair({name, ""})) return;
  // The new pair is the last one. With 5 pairs including pair 0 its list index is 4, hence combo
  // box entry 3.
  m_nSelected = m_list.GetPairCount() - 2;
  Changed();
}

// Reloads the command field from the list, so a typed command must be saved and m_nSelected set
// before this is called.
void bxCPreviewBrowsersDlg::Changed() {
  Fill();
  UpdateData(FALSE);
  UpdateButtons();
  m_bModified = TRUE;
}

BOOL bxCPreviewBrowsersDlg::SavedSelection(bxCBrowserPair& pair) {
  // Saving first means the pair read back holds the command as typed; otherwise a rename would
  // write the older command back with the new name.
  UpdateData(TRUE);
  return m_nSelected >= 0 && m_list.GetPair(m_nSelected + 1, pair);
}

void bxCPreviewBrowsersDlg::OnRename() {
  bxCBrowserPair pair;
  if (!SavedSelection(pair) || !PromptName(IDS_RENAME_BROWSER, pair.m_strName)) return;
  m_list.SetPair(m_nSelected + 1, pair);
  Changed();
}

void bxCPreviewBrowsersDlg::OnRemove() {
  bxCBrowserPair pair;
  if (!SavedSelection(pair)) return;
  CString question;
  question.Format(bxCString(IDS_REMOVE_BROWSER), static_cast<LPCSTR>(pair.m_strName));
  if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // m_nSelected stays, so the entry that moves up becomes the selected one; Fill corrects the
  // number when the last entry went.
  m_list.RemovePair(m_nSelected + 1);
  Changed();
}

void bxCPreviewBrowsersDlg::OnFindTarget() {
  UpdateData(TRUE);
  bxCOldFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, bxCString(IDS_BROWSER_FILTER),
                          this);
  if (dialog.DoModal() != IDOK) return;
  // The path goes into the field only and reaches the list with the next save of the dialog's
  // data.
  SetDlgItemText(IDC_PB_TARGET, dialog.GetPathName());
}
