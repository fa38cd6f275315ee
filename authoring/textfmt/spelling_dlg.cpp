/*
 * Runs the spelling dialog on top of a bxCSpellingWalk, and a second dialog that edits the host's
 * list of user dictionaries. The walk finds a word, ShowWord puts it and its suggestions in the
 * controls, and a button handler reads the controls, tells the walk what to do and passes the
 * result to Next. Next shows the following word or ends the check through Finish. The host's
 * speller must be open before the spelling dialog is constructed, because the walk takes a
 * reference to it.
 */
#include "textfmt/spelling_dlg.h"

#include <platform/files.h>

#include "app/spell_dictionary.h"
#include "app/qndapp.h"
#include "textfmt/textfmt_ids.h"

namespace {

// The speller's mapped errors the warning of a refused word tells apart.
constexpr LONG kWordExists = 18;
constexpr LONG kWordUnfit = 20;

}  // namespace

BEGIN_MESSAGE_MAP(bxCSpellingDlg, bxCDialog)
  ON_EN_CHANGE(IDC_CHANGE_TO, OnChangeToEdit)
  ON_LBN_SELCHANGE(IDC_SUGGESTIONS, OnSuggestionSelect)
  ON_BN_CLICKED(IDC_CHANGE, OnChange)
  ON_BN_CLICKED(IDC_CHANGE_ALL, OnChangeAll)
  ON_BN_CLICKED(IDC_IGNORE, OnIgnore)
  ON_BN_CLICKED(IDC_IGNORE_ALL, OnIgnoreAll)
  ON_BN_CLICKED(IDC_SUGGEST, OnSuggest)
  ON_BN_CLICKED(IDC_ADD_WORD, OnAdd)
  ON_CBN_SELCHANGE(IDC_ADD_WORDS_TO, OnAddWordsToSelect)
  ON_BN_CLICKED(IDC_CUSTOM, OnCustom)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

bxCSpellingDlg::bxCSpellingDlg(bxCTextSearchView& view, bxCSpellingHost& host, LONG pageWalkMode, LONG scope,
                               CWnd* parent)
    : bxCDialog(IDD_SPELLING, parent),
      m_view(view),
      m_host(host),
      m_nPageWalkMode(pageWalkMode),
      m_nScope(scope),
      m_walk(std::make_unique<bxCSpellingWalk>(view, host.Presentation(), pageWalkMode, scope, *host.Speller())) {}

BOOL bxCSpellingDlg::OnInitDialog() {
  // The search comes before the controls are set up: with no misspelling at all, the user sees
  // just the closing message and the controls are never filled.
  if (!m_walk->FindNextMisspelling()) {
    Finish();
    return TRUE;
  }
  m_view.SetSelectionTracking(FALSE);
  bxCDialog::OnInitDialog();
  // Set before ShowWord, whose change to the edit field can trigger OnChangeToEdit. That handler
  // copies the check box into the walk, so a box not yet set would overwrite the option.
  CheckDlgButton(IDC_MAINTAIN_CASE, m_walk->m_bMaintainCase ? BST_CHECKED : BST_UNCHECKED);
  FillUserDictionaries();
  ShowWord();
  // FALSE tells Windows to leave the focus where ShowWord put it.
  return FALSE;
}

void bxCSpellingDlg::OnDestroy() {
  // Done on destruction so that tracking resumes however the dialog ends.
  m_view.SetSelectionTracking(TRUE);
  bxCDialog::OnDestroy();
}

// Handlers call this before they act, so the walk works with the current replacement text and case
// option.
void bxCSpellingDlg::ReadControls() {
  GetDlgItemText(IDC_CHANGE_TO, m_strChangeTo);
  m_walk->m_bMaintainCase = IsDlgButtonChecked(IDC_MAINTAIN_CASE) == BST_CHECKED;
}

void bxCSpellingDlg::ShowWord() {
  SetDlgItemText(IDC_NOT_IN_DICTIONARY, m_walk->Word());
  FillSuggestions(m_walk->Word());
  m_strChangeTo.Empty();
  if (m_bHasSuggestions) {
    CString first;
    const auto length = SendDlgItemMessage(IDC_SUGGESTIONS, LB_GETTEXTLEN, 0, 0);
    if (length >= 0) {
      // LB_GETTEXTLEN leaves out the terminating null, hence the extra character: a suggestion of
      // 5 characters needs a buffer of 6.
      SendDlgItemMessage(IDC_SUGGESTIONS, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first.GetBuffer(length + 1)));
      first.ReleaseBuffer();
    }
    m_strChangeTo = first;
  }
  SetDlgItemText(IDC_CHANGE_TO, m_strChangeTo);
  EnableButtons();
  if (CWnd* edit = GetDlgItem(IDC_CHANGE_TO)) edit->SetFocus();
}

void bxCSpellingDlg::FillSuggestions(LPCSTR text) {
  SendDlgItemMessage(IDC_SUGGESTIONS, LB_RESETCONTENT, 0, 0);
  const std::vector<CString> suggestions = m_walk->Suggestions(text);
  m_bHasSuggestions = !suggestions.empty();
  for (const CString& suggestion : suggestions)
    SendDlgItemMessage(IDC_SUGGESTIONS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(suggestion)));
  // The placeholder is an ordinary list entry, so m_bHasSuggestions has to stay FALSE to keep it
  // from being taken as a replacement.
  if (!m_bHasSuggestions)
    SendDlgItemMessage(IDC_SUGGESTIONS, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(static_cast<LPCSTR>(qndLoadString(IDS_NO_SUGGESTIONS))));
}

void bxCSpellingDlg::FillUserDictionaries() {
  SendDlgItemMessage(IDC_ADD_WORDS_TO, CB_RESETCONTENT, 0, 0);
  std::vector<CString> names;
  LONG inUse = 0;
  if (m_host.ListUserDictionaries(names, &inUse) != 0) return;
  for (const CString& name : names)
    SendDlgItemMessage(IDC_ADD_WORDS_TO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(name)));
  // The position in the box doubles as the host's dictionary index, here and in
  // OnAddWordsToSelect, so the box must keep the order of the names.
  SendDlgItemMessage(IDC_ADD_WORDS_TO, CB_SETCURSEL, static_cast<WPARAM>(inUse), 0);
}

// With the word "teh" and an empty replacement, the ignore and add buttons are on while Change,
// Change All and Suggest are off. Typing "the" turns those three on; typing "teh" does not, as it
// would change nothing.
void bxCSpellingDlg::EnableButtons() {
  const BOOL word = !m_walk->Word().IsEmpty();
  const BOOL change = !m_strChangeTo.IsEmpty() && m_strChangeTo != m_walk->Word();
  const std::pair<UINT, BOOL> states[] = {{IDC_IGNORE, word},        {IDC_IGNORE_ALL, word},
                                          {IDC_ADD_WORD, word},      {IDC_CHANGE, word && change},
                                          {IDC_CHANGE_ALL, word && change}, {IDC_SUGGEST, change},
                                          {IDC_SUGGESTIONS, m_bHasSuggestions}};
  for (const auto& [id, enabled] : states)
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enabled);
}

void bxCSpellingDlg::Next(BOOL found) {
  if (found)
    ShowWord();
  else
    Finish();
}

void bxCSpellingDlg::Finish() {
  CString message;
  message.Format(qndLoadString(IDS_SPELLING_DONE), static_cast<int>(m_walk->WordsChecked()));
  AfxMessageBox(message, MB_ICONINFORMATION);
  // The value -1 sets a finished check apart from IDCANCEL.
  EndDialog(-1);
}

void bxCSpellingDlg::OnChangeToEdit() {
  ReadControls();
  EnableButtons();
}

void bxCSpellingDlg::OnSuggestionSelect() {
  const auto at = SendDlgItemMessage(IDC_SUGGESTIONS, LB_GETCURSEL, 0, 0);
  // Besides an empty selection, this turns away a click on the placeholder entry.
  if (at < 0 || !m_bHasSuggestions) return;
  CString text;
  const auto length = SendDlgItemMessage(IDC_SUGGESTIONS, LB_GETTEXTLEN, at, 0);
  SendDlgItemMessage(IDC_SUGGESTIONS, LB_GETTEXT, at, reinterpret_cast<LPARAM>(text.GetBuffer(length + 1)));
  text.ReleaseBuffer();
  m_strChangeTo = text;
  SetDlgItemText(IDC_CHANGE_TO, m_strChangeTo);
  EnableButtons();
}

void bxCSpellingDlg::OnChange() {
  ReadControls();
  Next(m_walk->Change(m_strChangeTo));
}

void bxCSpellingDlg::OnChangeAll() {
  ReadControls();
  Next(m_walk->ChangeAll(m_strChangeTo));
}

// Leaves the word unrecorded, so its next occurrence is reported again, unlike after OnIgnoreAll.
void bxCSpellingDlg::OnIgnore() {
  ReadControls();
  Next(m_walk->FindNextMisspelling());
}

void bxCSpellingDlg::OnIgnoreAll() {
  ReadControls();
  Next(m_walk->IgnoreAll());
}

void bxCSpellingDlg::OnSuggest() {
  ReadControls();
  // Looks up the typed replacement, not the walk's word, and leaves the replacement field
  // untouched.
  FillSuggestions(m_strChangeTo);
  EnableButtons();
}

void bxCSpellingDlg::OnAdd() {
  ReadControls();
  if (m_walk->Word().IsEmpty()) return;
  if (const LONG error = m_walk->AddWord(); error != 0)
    AfxMessageBox(error == kWordExists ? IDS_WORD_EXISTS : error == kWordUnfit ? IDS_DICTIONARY_FULL : IDS_WORD_NOT_ADDED,
                  MB_ICONWARNING);
  // The check moves on even when the word was refused; the warning is the only consequence.
  Next(m_walk->FindNextMisspelling());
}

void bxCSpellingDlg::OnAddWordsToSelect() {
  const auto at = SendDlgItemMessage(IDC_ADD_WORDS_TO, CB_GETCURSEL, 0, 0);
  if (at >= 0) m_host.SetUserDictionaryInUse(static_cast<LONG>(at));
}

void bxCSpellingDlg::OnCustom() {
  // The speller stays closed while the user edits the dictionary list, and is opened again
  // afterwards.
  m_host.CloseSpeller();
  bxCUserDictionariesDlg dictionaries(m_host, this);
  dictionaries.DoModal();
  // Without open dictionaries no further word can be checked: the check ends.
  if (m_host.OpenSpeller() != 0) {
    AfxMessageBox(IDS_SPELLER_NOT_READY, MB_ICONERROR);
    EndDialog(IDCANCEL);
    return;
  }
  // The list and the dictionary in use may both have changed in the other dialog.
  FillUserDictionaries();
}

void bxCSpellingDlg::OnCancel() {
  // Removes the highlight from the current word before the dialog goes away.
  m_walk->ClearWord();
  bxCDialog::OnCancel();
}

BEGIN_MESSAGE_MAP(bxCUserDictionariesDlg, bxCDialog)
  ON_BN_CLICKED(IDC_NEW_ADD, OnNewAdd)
  ON_BN_CLICKED(IDC_REMOVE_DICTIONARY, OnRemove)
END_MESSAGE_MAP()

bxCUserDictionariesDlg::bxCUserDictionariesDlg(bxCSpellingHost& host, CWnd* parent)
    : bxCDialog(IDD_USER_DICTIONARIES, parent), m_host(host) {}

BOOL bxCUserDictionariesDlg::OnInitDialog() {
  bxCDialog::OnInitDialog();
  FillList();
  // Counts the list entries, so it has to follow FillList.
  EnableRemove();
  return TRUE;
}

void bxCUserDictionariesDlg::FillList() {
  SendDlgItemMessage(IDC_DICTIONARY_LIST, LB_RESETCONTENT, 0, 0);
  std::vector<CString> names;
  LONG inUse = 0;
  if (m_host.ListUserDictionaries(names, &inUse) != 0) return;
  for (const CString& name : names)
    SendDlgItemMessage(IDC_DICTIONARY_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(name)));
  SendDlgItemMessage(IDC_DICTIONARY_LIST, LB_SETCURSEL, static_cast<WPARAM>(inUse), 0);
}

// Removal needs at least two entries, so the last dictionary cannot be taken off the list.
void bxCUserDictionariesDlg::EnableRemove() {
  if (CWnd* button = GetDlgItem(IDC_REMOVE_DICTIONARY))
    button->EnableWindow(SendDlgItemMessage(IDC_DICTIONARY_LIST, LB_GETCOUNT, 0, 0) > 1);
}

// Only the choice of the dictionary in use waits for OK. Additions and removals go to the host at
// once, so Cancel does not take them back.
void bxCUserDictionariesDlg::OnOK() {
  const auto at = SendDlgItemMessage(IDC_DICTIONARY_LIST, LB_GETCURSEL, 0, 0);
  if (at >= 0) m_host.SetUserDictionaryInUse(static_cast<LONG>(at));
  EndDialog(IDOK);
}

CString bxCUserDictionariesDlg::ChooseDictionary() {
  bxCUserDictFileDialog dialog(m_host.Speller(), this);
  if (dialog.DoModal() != IDOK || !dialog.IsAccepted()) return {};
  return dialog.GetPathName();
}

void bxCUserDictionariesDlg::OnNewAdd() {
  const CString path = ChooseDictionary();
  if (path.IsEmpty()) return;
  m_host.AddUserDictionary(path);
  // Refilled from the host whatever the call returned, so the list shows what the host now holds.
  FillList();
  EnableRemove();
}

void bxCUserDictionariesDlg::OnRemove() {
  const auto at = SendDlgItemMessage(IDC_DICTIONARY_LIST, LB_GETCURSEL, 0, 0);
  if (at < 0) return;
  m_host.RemoveUserDictionary(static_cast<LONG>(at));
  FillList();
  EnableRemove();
}

bxCUserDictFileDialog::bxCUserDictFileDialog(bxCSpellDictionary* speller, CWnd* parent)
    : CFileDialog(TRUE, qndLoadString(IDS_DICTIONARY_EXTENSION), qndLoadString(IDS_DICTIONARY_EXTENSION),
                  OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_CREATEPROMPT | OFN_NOREADONLYRETURN,
                  qndLoadString(IDS_DICTIONARY_FILTER), parent),
      m_pSpeller(speller),
      m_strTitle(qndLoadString(IDS_DICTIONARY_TITLE)) {
  // The structure stores just the pointer, so the title is a member that lives as long as the
  // dialog.
  m_ofn.lpstrTitle = m_strTitle;
}

BOOL bxCUserDictFileDialog::AcceptName(LPCSTR path) {
  m_bAccepted = FALSE;
  // A path with no file yet passes unchecked, which allows a new dictionary to be named; an
  // existing file must be verified first.
  if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES &&
      (m_pSpeller == nullptr || !m_pSpeller->VerifyUserDictionary(path))) {
    AfxMessageBox(IDS_INVALID_USER_DICTIONARY, MB_ICONWARNING);
    return FALSE;
  }
  m_bAccepted = TRUE;
  return TRUE;
}

BOOL bxCUserDictFileDialog::OnFileNameOK() {
  if (CFileDialog::OnFileNameOK()) return TRUE;
  // The senses are opposite: a nonzero result from OnFileNameOK keeps the file dialog open, while
  // AcceptName returns TRUE for a good name.
  return AcceptName(GetPathName()) ? FALSE : TRUE;
}
