/*
 * Carries application preferences and the document's main dictionary to a dialog page and back.
 * The constructor reads the preferences into the members, and opening the dialog fills the two
 * lists from the document. ValidateOptions takes the controls into the members and ApplyOptions
 * writes only the members out, so validation has to come first. The two buttons act at once,
 * outside that sequence.
 */
#include "options/general_options_page.h"

#include <platform/afx/data_exchange.h>
#include <qndul50/prompts.h>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "options/app_preference.h"
#include "app/resources/file_command_ids.h"
#include "controls/dlg_item.h"
#include "objects/walk_helpers.h"
#include "options/dictionary_list.h"
#include "options/option_pages_ids.h"
#include "textfmt/document_spelling.h"

namespace {

// Preference numbers of the page.
constexpr int kPrefUpdateLinks = 3;
constexpr int kPrefOleAsNative = 6;
constexpr int kPrefDefaultMaster = 7;
constexpr int kPrefOutlineImport = 8;

CString DictionaryFolder() {
  CString folder;
  if (bxCQndApp* app = qndGetApp()) app->GetDirectory("Exe", "", folder);
  return folder;
}

// A list box's text into `text`; a list with nothing chosen keeps the value
// there, so that an empty list does not blank a stored name.
void DDX_ChosenText(CDataExchange* dx, int id, CString& text) {
  // The exchange works on a copy, so when saving brings back an empty string the caller's text is
  // still intact.
  CString shown = text;
  DDX_Text(dx, id, shown);
  if (dx->m_bSaveAndValidate && !shown.IsEmpty()) text = shown;
}

}  // namespace

bxCGeneralOptionsPage::bxCGeneralOptionsPage(bxCQndDoc* doc)
    : bxCOptionsPage(IDD_GENERAL_OPTIONS_PAGE, nullptr), m_pDoc(doc) {
  bxCQndApp* app = qndGetApp();
  m_bUpdateLinks = AppPreference(kPrefUpdateLinks, 0) != 0 ? 1 : 0;
  // The preference is turned round to give the radio index: nonzero becomes 0 (converted), zero
  // becomes 1 (embedded). ApplyOptions turns it back.
  m_nOleObjects = AppPreference(kPrefOleAsNative, 1) != 0 ? 0 : 1;
  m_nOutlineImport = AppPreference(kPrefOutlineImport, 1) != 0 ? 1 : 0;
  m_strDictionary.LoadString(IDS_DEFAULT_MAIN_DICTIONARY);
  // The preference value is the address of a text, so it is read as a character pointer and copied
  // into the CString.
  if (app != nullptr) m_strDefaultMaster = reinterpret_cast<LPCSTR>(app->GetPreference(kPrefDefaultMaster));
}

BOOL bxCGeneralOptionsPage::OnInitDialog() {
  // Both lists are filled before the base class's OnInitDialog, so that a data exchange made there
  // finds the entries to select.
  FillDictionaries();
  FillMasters();
  return bxCOptionsPage::OnInitDialog();
}

void bxCGeneralOptionsPage::FillDictionaries() {
  CWnd* combo = GetDlgItem(IDC_GEN_MAIN_DICTIONARY);
  if (combo == nullptr) return;
  CString inUse;
  if (m_pDoc != nullptr) m_pDoc->GetMainDictionaryPath(inUse);
  // Replaces the default name loaded by the constructor with the one in use; without a document
  // the path handed over is empty.
  m_strDictionary = DictionaryFileName(inUse);
  combo->SendMessage(CB_RESETCONTENT);
  const bxDictionaryList list = ListMainDictionaries(DictionaryFolder(), inUse);
  for (const CString& name : list.names) AddComboItem(combo, name, 0);
  // The index is used as a combo position, which fits the order of the names only while the combo
  // does not sort them.
  combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(list.selected));
}

void bxCGeneralOptionsPage::FillMasters() {
  CWnd* combo = GetDlgItem(IDC_GEN_DEFAULT_MASTER);
  qxObject* presentation = m_pDoc != nullptr ? m_pDoc->GetPresentation() : nullptr;
  if (combo == nullptr || presentation == nullptr) return;
  qxIterator walk{};
  qxObject* master = nullptr;
  for (LONG s = FindFirstObject(presentation, qxWalkMasters, &walk, &master); s == qxOK && master != nullptr;
       s = qxGetNext(&walk, &master)) {
    const CString name = ObjectNameOf(master);
    // A master without a name is left out, since the choice is stored by name.
    if (!name.IsEmpty()) AddComboItem(combo, name, 0);
  }
}

void bxCGeneralOptionsPage::DoDataExchange(CDataExchange* dx) {
  bxCOptionsPage::DoDataExchange(dx);
  DDX_ChosenText(dx, IDC_GEN_MAIN_DICTIONARY, m_strDictionary);
  DDX_ChosenText(dx, IDC_GEN_DEFAULT_MASTER, m_strDefaultMaster);
  DDX_Check(dx, IDC_GEN_UPDATE_LINKS, m_bUpdateLinks);
  DDX_Radio(dx, IDC_GEN_OLE_CONVERTED, m_nOleObjects);
  DDX_Radio(dx, IDC_GEN_IMPORT_HEADINGS, m_nOutlineImport);
}

BOOL bxCGeneralOptionsPage::ValidateOptions() { return UpdateData(TRUE); }

void bxCGeneralOptionsPage::ApplyOptions() {
  if (bxCQndApp* app = qndGetApp()) {
    app->SetPreference(kPrefUpdateLinks, m_bUpdateLinks != 0 ? 1 : 0);
    app->SetPreference(kPrefOleAsNative, m_nOleObjects == 0 ? 1 : 0);
    app->SetPreference(kPrefOutlineImport, m_nOutlineImport != 0 ? 1 : 0);
    // What is passed is the address of the member's own text, valid only while m_strDefaultMaster
    // lives unchanged.
    app->SetPreference(kPrefDefaultMaster, reinterpret_cast<DWORD_PTR>(static_cast<LPCSTR>(m_strDefaultMaster)));
  }
  // An empty name is not written, because the path would then be the folder alone. No separator is
  // added between the two parts, so the folder text has to end in one.
  if (m_pDoc != nullptr && !m_strDictionary.IsEmpty())
    m_pDoc->SetMainDictionaryPath(DictionaryFolder() + m_strDictionary);
}

BOOL bxCGeneralOptionsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_GEN_USER_DICTIONARIES:
        OnUserDictionaries();
        return TRUE;
      case IDC_GEN_REENABLE_CONFIRMATIONS:
        OnReenableConfirmations();
        return TRUE;
      default:
        break;
    }
  }
  return bxCOptionsPage::OnCommand(wParam, lParam);
}

void bxCGeneralOptionsPage::OnUserDictionaries() {
  if (m_pDoc == nullptr) return;
  if (m_pDoc->GetSpeller() == nullptr) {
    // The dialog lists the dictionaries only once the speller could open them.
    if (m_pDoc->OpenSpeller() != 0) return;
    // Opening was only a test. A speller that was open before the click never gets here and stays
    // open.
    m_pDoc->CloseSpeller();
  }
  bxCDocumentSpelling host(*m_pDoc);
  bxCUserDictionariesDlg dialog(host, this);
  dialog.DoModal();
}

void bxCGeneralOptionsPage::OnReenableConfirmations() {
  try {
    if (AfxMessageBox(IDS_REENABLE_CONFIRMATIONS, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    bxCQndApp* app = qndGetApp();
    if (bxCSettings* store = app != nullptr ? app->GetUserStore() : nullptr) store->DeleteSection(BX_CONFIRMATIONS_SECTION);
  } catch (const CException&) {
    // The boxes stay switched off; the user can ask again.
  }
}
