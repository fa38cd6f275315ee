/*
 * Runs the Find and Replace dialogs over one text search object. The handlers that search or
 * change the find text first copy the option boxes and the scope into the search with
 * ReadControls; WriteControls carries what the search then holds back to the boxes. The Replace
 * dialog inherits this flow and redefines the shared button, the button states and the closing
 * step through virtual methods. Histories are loaded on opening, shown again when a search is
 * started and saved on cancelling; without a store they last as long as the dialog object.
 */
#include "textfmt/find_text_dlg.h"

#include "app/qndapp.h"
#include "textfmt/textfmt_ids.h"

BEGIN_MESSAGE_MAP(bxCFindTextDlg, bxCDialog)
  ON_CBN_EDITCHANGE(IDC_FIND_WHAT, OnFindTextEdit)
  ON_CBN_SELCHANGE(IDC_FIND_WHAT, OnFindTextSelect)
  ON_BN_CLICKED(IDC_FIND_NEXT, OnFindNextClicked)
  ON_BN_CLICKED(IDC_FIND_REPLACE, On1841Clicked)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

bxCFindTextDlg::bxCFindTextDlg(bxCTextSearchView& view, qxObject* presentation, LONG pageWalkMode,
                               bxCSettings* store, CWnd* parent, UINT templateId)
    : bxCDialog(templateId != 0 ? templateId : IDD_FIND_TEXT, parent),
      m_view(view),
      m_pStore(store),
      m_search(view, presentation, pageWalkMode, templateId == IDD_REPLACE_TEXT) {}

BOOL bxCFindTextDlg::OnInitDialog() {
  // Tracking stays off while the window exists; OnDestroy turns it on again, so these two calls
  // must stay a pair.
  m_view.SetSelectionTracking(FALSE);
  const LONG first = m_view.IsOutline() ? kScopeAllSlides : kScopeSelection;
  for (LONG scope = first; scope <= kScopeAllSlides; ++scope) {
    const auto at = SendDlgItemMessage(IDC_FIND_SCOPE, CB_ADDSTRING, 0,
                                       reinterpret_cast<LPARAM>(static_cast<LPCSTR>(qndLoadString(IDS_SCOPE_FIRST + scope))));
    // The scope travels as item data because list positions differ by view: in an outline,
    // position 0 already holds kScopeAllSlides. ReadControls and WriteControls rely on this data.
    SendDlgItemMessage(IDC_FIND_SCOPE, CB_SETITEMDATA, static_cast<WPARAM>(at), scope);
  }
  bxCDialog::OnInitDialog();
  WriteControls();
  if (m_pStore != nullptr) m_findHistory.Load(*m_pStore, QND_FIND_SECTION, QND_FIND_VALUE);
  const CString last = m_search.LastFindText();
  ShowHistory(IDC_FIND_WHAT, m_findHistory);
  if (!last.IsEmpty())
    SetDlgItemText(IDC_FIND_WHAT, last);
  else if (!m_findHistory.Entries().empty())
    SetDlgItemText(IDC_FIND_WHAT, m_findHistory.Entries().front());
  // Called directly so that the buttons and the whole words box fit the starting text before the
  // user types anything.
  OnFindTextEdit();
  return TRUE;
}

void bxCFindTextDlg::OnDestroy() {
  m_view.SetSelectionTracking(TRUE);
  bxCDialog::OnDestroy();
}

void bxCFindTextDlg::ShowHistory(UINT id, const bxCSearchHistory& history) {
  // The list is refilled under the same text: no edit of the user's.
  m_bShowingHistory = TRUE;
  CString text;
  GetDlgItemText(id, text);
  // CB_RESETCONTENT empties the edit field too, which is why the text is read before it and
  // written back after the refill.
  SendDlgItemMessage(id, CB_RESETCONTENT, 0, 0);
  for (const CString& entry : history.Entries())
    SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(entry)));
  SetDlgItemText(id, text);
  m_bShowingHistory = FALSE;
}

void bxCFindTextDlg::ReadControls() {
  m_search.m_bMatchCase = IsDlgButtonChecked(IDC_MATCH_CASE) == BST_CHECKED;
  m_search.m_bWholeWords = IsDlgButtonChecked(IDC_WHOLE_WORDS) == BST_CHECKED;
  if (GetDlgItem(IDC_MAINTAIN_CASE) != nullptr)
    m_search.m_bMaintainCase = IsDlgButtonChecked(IDC_MAINTAIN_CASE) == BST_CHECKED;
  const auto at = SendDlgItemMessage(IDC_FIND_SCOPE, CB_GETCURSEL, 0, 0);
  // With nothing selected the position is negative and the search keeps its scope.
  if (at >= 0) m_search.m_nScope = static_cast<LONG>(SendDlgItemMessage(IDC_FIND_SCOPE, CB_GETITEMDATA, at, 0));
}

void bxCFindTextDlg::WriteControls() {
  CheckDlgButton(IDC_MATCH_CASE, m_search.m_bMatchCase ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_WHOLE_WORDS, m_search.m_bWholeWords ? BST_CHECKED : BST_UNCHECKED);
  if (GetDlgItem(IDC_MAINTAIN_CASE) != nullptr)
    CheckDlgButton(IDC_MAINTAIN_CASE, m_search.m_bMaintainCase ? BST_CHECKED : BST_UNCHECKED);
  const auto count = SendDlgItemMessage(IDC_FIND_SCOPE, CB_GETCOUNT, 0, 0);
  // Selects by item data, not by position; if no entry carries the scope, the selection stays as
  // it was.
  for (LRESULT i = 0; i < count; ++i)
    if (SendDlgItemMessage(IDC_FIND_SCOPE, CB_GETITEMDATA, i, 0) == m_search.m_nScope)
      SendDlgItemMessage(IDC_FIND_SCOPE, CB_SETCURSEL, i, 0);
}

CString bxCFindTextDlg::FindText() const {
  CString text;
  GetDlgItemText(IDC_FIND_WHAT, text);
  return text;
}

// Call ReadControls before this. WriteControls below overwrites the boxes from the search, so a
// tick not yet read would be lost.
void bxCFindTextDlg::OnFindTextChanged(const CString& text) {
  const BOOL possible = bxCTextSearch::WholeWordsPossible(text);
  if (!possible) m_search.m_bWholeWords = FALSE;
  if (CWnd* box = GetDlgItem(IDC_WHOLE_WORDS)) box->EnableWindow(possible);
  if (CWnd* button = GetDlgItem(IDC_FIND_NEXT)) button->EnableWindow(!text.IsEmpty());
  WriteControls();
  UpdateButtons();
}

void bxCFindTextDlg::OnFindTextEdit() {
  // Without this return, refilling the list could reset the search in the middle of a Find Next or
  // Replace.
  if (m_bShowingHistory) return;
  ReadControls();
  OnFindTextChanged(FindText());
  m_search.ResetSearch();
}

void bxCFindTextDlg::OnFindTextSelect() {
  ReadControls();
  const auto at = SendDlgItemMessage(IDC_FIND_WHAT, CB_GETCURSEL, 0, 0);
  // On CBN_SELCHANGE the edit field still has the old text, so the new one is taken from the
  // history by list position. This needs the list in history order, as ShowHistory adds it.
  if (at >= 0 && static_cast<size_t>(at) < m_findHistory.Entries().size()) {
    const CString text = m_findHistory.Entries()[static_cast<size_t>(at)];
    SetDlgItemText(IDC_FIND_WHAT, text);
    OnFindTextChanged(text);
  }
  m_search.ResetSearch();
}

void bxCFindTextDlg::FindNext() {
  if (m_search.FindNext(FindText()))
    UpdateButtons();
  else
    OnSearchDone();
}

void bxCFindTextDlg::OnFindNextClicked() {
  ReadControls();
  // The list is refilled right after the history changes, so that positions in both keep matching
  // for OnFindTextSelect.
  m_findHistory.Add(FindText());
  ShowHistory(IDC_FIND_WHAT, m_findHistory);
  FindNext();
}

void bxCFindTextDlg::OnSearchDone() {
  // The buttons are brought up to date first, since the message box holds this method until it is
  // closed.
  UpdateButtons();
  AfxMessageBox(IDS_SEARCH_DONE, MB_ICONINFORMATION);
}

void bxCFindTextDlg::On1841Clicked() { OnButton1841(); }

// Closes through OnCancel, so the caller gets the cancel result and must ask SwitchesToReplace to
// tell the two endings apart.
void bxCFindTextDlg::OnButton1841() {
  m_bSwitchToReplace = TRUE;
  m_search.SetLastFindText(FindText());
  OnCancel();
}

void bxCFindTextDlg::OnCancel() {
  // The controls must be read while they still exist, before the base class ends the dialog.
  ReadControls();
  const CString find = m_search.LastFindText();
  // The last find text is fetched before ClearMatch and set again after it, so it is kept whatever
  // the clearing does.
  m_search.ClearMatch();
  m_search.SetLastFindText(find);
  if (m_pStore != nullptr) m_findHistory.Save(*m_pStore, QND_FIND_SECTION, QND_FIND_VALUE, FALSE);
  bxCDialog::OnCancel();
}

BEGIN_MESSAGE_MAP(bxCReplaceTextDlg, bxCFindTextDlg)
  ON_BN_CLICKED(IDC_REPLACE_ALL, OnReplaceAll)
END_MESSAGE_MAP()

bxCReplaceTextDlg::bxCReplaceTextDlg(bxCTextSearchView& view, qxObject* presentation, LONG pageWalkMode,
                                     bxCSettings* store, CWnd* parent, UINT templateId)
    : bxCFindTextDlg(view, presentation, pageWalkMode, store, parent,
                     templateId != 0 ? templateId : IDD_REPLACE_TEXT) {}

BOOL bxCReplaceTextDlg::OnInitDialog() {
  // The base call already reaches this class's UpdateButtons through OnFindTextEdit.
  bxCFindTextDlg::OnInitDialog();
  if (m_pStore != nullptr) m_replaceHistory.Load(*m_pStore, QND_REPLACE_SECTION, QND_REPLACE_VALUE);
  ShowHistory(IDC_REPLACE_WITH, m_replaceHistory);
  if (!m_replaceHistory.Entries().empty()) SetDlgItemText(IDC_REPLACE_WITH, m_replaceHistory.Entries().front());
  return TRUE;
}

CString bxCReplaceTextDlg::ReplaceText() const {
  CString text;
  GetDlgItemText(IDC_REPLACE_WITH, text);
  return text;
}

void bxCReplaceTextDlg::UpdateButtons() {
  const BOOL text = !FindText().IsEmpty();
  // Replacing one match needs a prepared search as well as a find text; Replace All needs just the
  // text.
  if (CWnd* button = GetDlgItem(IDC_FIND_REPLACE)) button->EnableWindow(m_search.IsPrepared() && text);
  if (CWnd* button = GetDlgItem(IDC_REPLACE_ALL)) button->EnableWindow(text);
}

// Stays open, unlike the base version. Both texts enter their histories before the replacement, so
// they are kept even if nothing is found.
void bxCReplaceTextDlg::OnButton1841() {
  ReadControls();
  m_findHistory.Add(FindText());
  m_replaceHistory.Add(ReplaceText());
  ShowHistory(IDC_FIND_WHAT, m_findHistory);
  ShowHistory(IDC_REPLACE_WITH, m_replaceHistory);
  if (m_search.Replace(FindText(), ReplaceText()))
    UpdateButtons();
  else
    OnSearchDone();
}

void bxCReplaceTextDlg::OnReplaceAll() {
  ReadControls();
  m_findHistory.Add(FindText());
  m_replaceHistory.Add(ReplaceText());
  ShowHistory(IDC_FIND_WHAT, m_findHistory);
  ShowHistory(IDC_REPLACE_WITH, m_replaceHistory);
  const LONG count = m_search.ReplaceAll(FindText(), ReplaceText());
  UpdateButtons();
  CString message;
  // The count is shown even when it is 0; the cast makes it fit an int conversion in the format
  // string.
  message.Format(qndLoadString(IDS_REPLACE_DONE), static_cast<int>(count));
  AfxMessageBox(message, MB_ICONINFORMATION);
}

void bxCReplaceTextDlg::OnCancel() {
  if (m_pStore != nullptr) m_replaceHistory.Save(*m_pStore, QND_REPLACE_SECTION, QND_REPLACE_VALUE, TRUE);
  bxCFindTextDlg::OnCancel();
}
