/*
 * Shows a document's file facts on one page and lets the user edit its summary texts on another.
 * SetFileInfo must supply the file status and the property section before the dialog opens,
 * because each page reads its data when its window is created. The summary texts go from the
 * section into the page's strings, through the data exchange into the controls, and back to the
 * section on OK. A text that fails its check keeps the dialog open.
 */
#include "options/doc_properties_dlg.h"

#include <platform/afx/data_exchange.h>
#include <platform/afx/time.h>
#include <platform/paths.h>
#include <platform/user.h>

#include <string>

#include "options/file_size_text.h"
#include "options/options_ids.h"

namespace {

// Summary information property ids.
constexpr DWORD kTitle = 2;
constexpr DWORD kSubject = 3;
constexpr DWORD kAuthor = 4;
constexpr DWORD kKeywords = 5;
constexpr DWORD kComments = 6;
constexpr DWORD kTemplate = 7;

constexpr BYTE kReadOnly = 0x01;
constexpr BYTE kHidden = 0x02;
constexpr BYTE kSystem = 0x04;
constexpr BYTE kArchive = 0x20;

std::string AfterLastBackslash(const std::string& path) {
  const size_t slash = path.rfind('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A FILETIME of zero in both halves stands for no time at all.
bool IsSet(const FILETIME& time) { return time.dwLowDateTime != 0 || time.dwHighDateTime != 0; }

}  // namespace

bxCDocGeneralPage::bxCDocGeneralPage(BOOL isTemplate, CWnd* parent)
    : bxCTabPage(IDD_DOC_GENERAL_PAGE, parent), m_bTemplate(isTemplate) {}

BOOL bxCDocGeneralPage::OnInitDialog() {
  const BOOL result = bxCTabPage::OnInitDialog();
  // The page starts with a type label for each case, and the one that does not apply is removed:
  // for a template, the presentation's.
  if (CWnd* other = GetDlgItem(m_bTemplate ? IDC_DOC_TYPE_PRESENTATION : IDC_DOC_TYPE_TEMPLATE)) other->DestroyWindow();
  // Without a path the controls keep what the dialog template gave them.
  if (m_status.m_szFullName[0] != '\0') ShowFile();
  return result;
}

void bxCDocGeneralPage::ShowFile() {
  const char* path = m_status.m_szFullName;
  char buffer[MAX_PATH] = {};
  const DWORD shortLength = GetShortPathNameA(path, buffer, sizeof buffer);
  // The call returns 0 on failure and the size it needs when the buffer is too small, so both
  // cases fall back to the path as given. The string takes its own copy, which lets the buffer be
  // used again below.
  const std::string shortPath = shortLength > 0 && shortLength < sizeof buffer ? buffer : path;
  SetDlgItemText(IDC_DOC_SHORT_NAME, AfterLastBackslash(shortPath).c_str());

  const DWORD fullLength = GetFullPathNameA(path, sizeof buffer, buffer, nullptr);
  const std::string full = fullLength > 0 && fullLength < sizeof buffer ? buffer : path;
  const size_t slash = full.rfind('\\');
  const std::string name = slash == std::string::npos ? full : full.substr(slash + 1);
  std::string location = slash == std::string::npos ? std::string() : full.substr(0, slash);
  // For a file directly on drive C the cut leaves "C:", which would mean the drive's current
  // folder; the added backslash makes it the root.
  if (!location.empty() && location.back() == ':') location += '\\';
  SetDlgItemText(IDC_DOC_FILE_NAME, name.c_str());
  SetDlgItemText(IDC_DOC_LOCATION, platform::DisplayPath(location).c_str());
  if (CWnd* sheet = GetParent()) {
    CString caption;
    sheet->GetWindowText(caption);
    // The name goes in front of the caption already there, so running ShowFile twice on the same
    // sheet would add it twice.
    sheet->SetWindowText((CString(name.c_str()) + " " + caption));
  }

  SetDlgItemText(IDC_DOC_SIZE, FormatFileSizeText(static_cast<DWORD>(m_status.m_size)));
  // A file not yet written has no times: they stay "(unknown)".
  if (IsSet(m_status.m_ctime)) SetDlgItemText(IDC_DOC_CREATED, CTime(m_status.m_ctime).Format("%#c"));
  if (IsSet(m_status.m_mtime)) SetDlgItemText(IDC_DOC_MODIFIED, CTime(m_status.m_mtime).Format("%#c"));
  // This format gives the date alone, while the two above give date and time.
  if (IsSet(m_status.m_atime)) SetDlgItemText(IDC_DOC_ACCESSED, CTime(m_status.m_atime).Format("%#x"));

  const struct {
    UINT id;
    BYTE bit;
  } boxes[] = {{IDC_DOC_READ_ONLY, kReadOnly}, {IDC_DOC_ARCHIVE, kArchive}, {IDC_DOC_HIDDEN, kHidden},
               {IDC_DOC_SYSTEM, kSystem}};
  // The bits are tested one by one: 0x21 checks both read-only and archive.
  for (const auto& box : boxes) CheckDlgButton(box.id, (m_status.m_attribute & box.bit) != 0 ? BST_CHECKED : 0);
}

bxCDocSummaryPage::bxCDocSummaryPage(CWnd* parent) : bxCTabPage(IDD_DOC_SUMMARY_PAGE, parent) {}

BOOL bxCDocSummaryPage::OnInitDialog() {
  // The strings are loaded before the base OnInitDialog, which puts them into the controls; loaded
  // later, they would not appear.
  if (m_pSection != nullptr) {
    m_strTitle = m_pSection->GetPropertyText(kTitle).c_str();
    m_strSubject = m_pSection->GetPropertyText(kSubject).c_str();
    m_strAuthor = m_pSection->GetPropertyText(kAuthor).c_str();
    m_strKeywords = m_pSection->GetPropertyText(kKeywords).c_str();
    m_strComments = m_pSection->GetPropertyText(kComments).c_str();
  }
  return bxCTabPage::OnInitDialog();
}

void bxCDocSummaryPage::DoDataExchange(CDataExchange* dx) {
  bxCTabPage::DoDataExchange(dx);
  const struct {
    int id;
    CString* text;
  } fields[] = {{IDC_DOC_TITLE, &m_strTitle},
                {IDC_DOC_SUBJECT, &m_strSubject},
                {IDC_DOC_AUTHOR, &m_strAuthor},
                {IDC_DOC_KEYWORDS, &m_strKeywords},
                {IDC_DOC_COMMENTS, &m_strComments}};
  for (const auto& field : fields) {
    DDX_Text(dx, field.id, *field.text);
    // Must directly follow the DDX_Text of the same field, since the check acts on the control
    // exchanged last. A text that is too long makes UpdateData fail, and SaveToSection then
    // returns FALSE.
    DDV_MaxChars(dx, *field.text, kTextLimit);
  }
}

BOOL bxCDocSummaryPage::SaveToSection() {
  if (!UpdateData(TRUE)) return FALSE;
  // With no section there is nowhere to store the texts; that counts as success, so OK can still
  // close the dialog.
  if (m_pSection == nullptr) return TRUE;
  m_pSection->SetPropertyValue(kTitle, static_cast<LPCSTR>(m_strTitle));
  m_pSection->SetPropertyValue(kSubject, static_cast<LPCSTR>(m_strSubject));
  m_pSection->SetPropertyValue(kAuthor, static_cast<LPCSTR>(m_strAuthor));
  m_pSection->SetPropertyValue(kKeywords, static_cast<LPCSTR>(m_strKeywords));
  m_pSection->SetPropertyValue(kComments, static_cast<LPCSTR>(m_strComments));
  // The template the file was made from stays named; only a file with none
  // is marked as made from an unknown one.
  if (m_pSection->GetPropertyText(kTemplate).empty()) m_pSection->SetPropertyValue(kTemplate, "Unknown");
  return TRUE;
}

bxCDocPropertiesDlg::bxCDocPropertiesDlg(BOOL isTemplate, CWnd* parent)
    : bxCTabDialog(IDD_DOC_PROPERTIES, parent),
      m_pGeneral(std::make_unique<bxCDocGeneralPage>(isTemplate, this)),
      m_pSummary(std::make_unique<bxCDocSummaryPage>(this)) {
  // The order of adding decides the slots: the general page gets slot 0, which OnInitDialog opens.
  AddPage(m_pGeneral.get());
  AddPage(m_pSummary.get());
}

bxCDocPropertiesDlg::~bxCDocPropertiesDlg() {
  // The windows go before the page objects that own them are freed. A page that was never opened
  // has no window to destroy.
  for (bxCTabPage* page : {static_cast<bxCTabPage*>(m_pSummary.get()), static_cast<bxCTabPage*>(m_pGeneral.get())})
    if (page->m_hWnd != 0) page->DestroyWindow();
}

// The section must still exist when OK is pressed, since SaveToSection writes to it then.
void bxCDocPropertiesDlg::SetFileInfo(const CFileStatus& status, bxCPropertySection* section) {
  m_pGeneral->m_status = status;
  m_pSummary->m_pSection = section;
}

BOOL bxCDocPropertiesDlg::OnInitDialog() {
  const BOOL result = bxCTabDialog::OnInitDialog();
  SetActivePage(0, nullptr, FALSE);
  return result;
}

void bxCDocPropertiesDlg::OnOK() {
  // If the summary page was never opened, nothing on it can have been edited, and the section is
  // left untouched.
  if (m_pSummary->m_hWnd != 0 && !m_pSummary->SaveToSection()) {
    const int slot = FindPageSlot(m_pSummary.get());
    // Brings the summary page to the front so that the user sees the refused text. Returning
    // without the base OnOK keeps the dialog open.
    if (GetActivePage() != m_pSummary.get()) SetActivePage(slot, nullptr, FALSE);
    return;
  }
  bxCTabDialog::OnOK();
}
