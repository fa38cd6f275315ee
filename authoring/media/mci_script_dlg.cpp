/*
 * Edits an MCI script's name and its four lists of command lines, which share one edit control.
 * SaveSection copies the control into the list of m_nSection, and ShowSection does that before it
 * loads another list, so m_nSection has to name the section on display or be 0. A chosen device or
 * file gives a device key, which picks a template file and fills the template combo; OnApply then
 * works the template into the record. Execute and Step send lines to MCI at once. NewMciScript and
 * EditMciScript run the dialog and store the record after IDOK.
 */
#include "media/mci_script_dlg.h"

#include <platform/afx/msg_map.h>
#include <platform/afx/win_app.h>
#include <platform/mm.h>
#include <platform/profile.h>
#include <platform/user.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/qndapp.h"
#include "controls/dlg_item.h"
#include "media/media_import.h"
#include "media/preview_file_dialog.h"

namespace {

constexpr UINT kMciFillExisting = 49204;
constexpr UINT kMciGenericDevice = 49215;
constexpr UINT kMciAllFilesFilter = 49216;
constexpr UINT kMciQuotedFileRefused = 49217;
constexpr UINT kMciNoneText = 49069;
constexpr int kMciSectionIds[] = {kMciBeginning, kMciEntry, kMciExit, kMciEnding};

CString LoadMciText(UINT id, LPCSTR fallback) {
  CString text;
  if (!text.LoadString(id)) text = fallback;
  return text;
}

std::string StdOfCString(const CString& text) { return std::string(static_cast<LPCSTR>(text)); }

void AssignMciLines(CStringArray& list, const std::vector<std::string>& lines) {
  list.RemoveAll();
  for (const std::string& line : lines) list.Add(CString(line.c_str()));
}

std::vector<std::string> MciLinesOf(const CStringArray& list) {
  std::vector<std::string> lines;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) lines.push_back(StdOfCString(list[i]));
  return lines;
}

CString MciComboText(HWND combo, int index) {
  const LRESULT length = ::SendMessageA(combo, CB_GETLBTEXTLEN, index, 0);
  if (length == CB_ERR) return CString();
  std::vector<char> text(static_cast<size_t>(length) + 1);
  ::SendMessageA(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  return CString(text.data());
}

CString MciWindowText(HWND window) {
  std::vector<char> text(static_cast<size_t>(::GetWindowTextLengthA(window)) + 1);
  ::GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  return CString(text.data());
}

CString RightTrimmedLine(CString text) {
  text.TrimRight();
  return text;
}

// Has to run before the record is stored: OnInitDialog clears these state words, and for a new
// script nothing else here sets them.
void SetAllMciStates(qxMciProps& record) {
  record.valueState = record.nameState = qxStateValid;
  std::fill(std::begin(record.sectionStates), std::end(record.sectionStates), WORD{qxStateValid});
}

}  // namespace

BEGIN_MESSAGE_MAP(bxCMciScriptDlg, bxCDialog)
  ON_EN_KILLFOCUS(kMciNameEdit, OnKillFocusName)
  ON_EN_KILLFOCUS(kMciSectionEdit, OnKillFocusSection)
  ON_CONTROL_RANGE(BN_CLICKED, kMciBeginning, kMciEnding, OnSection)
  ON_CONTROL_RANGE(BN_CLICKED, kMciDeviceRadio, kMciFileRadio, OnTargetKind)
  ON_CBN_SELCHANGE(kMciDeviceCombo, OnDeviceChange)
  ON_CBN_KILLFOCUS(kMciDeviceCombo, OnDeviceChange)
  ON_BN_CLICKED(kMciSelectFile, OnSelectFile)
  ON_CBN_SELCHANGE(kMciTemplateCombo, OnTemplateChange)
  ON_BN_CLICKED(kMciApply, OnApply)
  ON_BN_CLICKED(kMciExecute, OnExecute)
  ON_BN_CLICKED(kMciStep, OnStep)
END_MESSAGE_MAP()

bxCMciScriptDlg::bxCMciScriptDlg(CWnd* parent) : bxCDialog(kMciScriptTemplate, parent) {}

bxCMciScriptDlg::~bxCMciScriptDlg() = default;

// Loads the record of an existing script or starts from a blank one. Each failure ends the dialog
// with -1, which the callers treat like Cancel because they test for IDOK.
BOOL bxCMciScriptDlg::OnInitDialog() {
  bxCDialog::OnInitDialog();
  m_record.all = 0;
  m_record.valueState = m_record.nameState = 0;
  std::fill(std::begin(m_record.sectionStates), std::end(m_record.sectionStates), WORD{0});
  m_record.value = 0;
  if (m_pScript != nullptr) {
    m_record.all = 1;
    if (qxGetObjectProperties(m_pScript, &m_record) != qxOK) {
      EndDialog(-1);
      return TRUE;
    }
  }
  if (Item(kMciNameEdit) == 0 || Item(kMciSectionEdit) == 0) {
    EndDialog(-1);
    return TRUE;
  }
  ::SetWindowTextA(Item(kMciNameEdit), m_record.name);
  BuildDeviceList();
  // With 0 the SaveSection inside ShowSection finds no list; otherwise the still empty edit
  // control would replace the lines just loaded.
  m_nSection = 0;
  ShowSection(kMciBeginning);
  // ShowSection has set the focus itself, and TRUE would let the dialog manager move it.
  return FALSE;
}

// Positions in kMciSectionIds and m_record.sections correspond, so the two orders must change
// together. An unknown id gives null, which SaveSection takes as nothing to save.
CStringArray* bxCMciScriptDlg::ListOf(int sectionId) {
  for (int i = 0; i < 4; ++i) {
    if (kMciSectionIds[i] == sectionId) return &m_record.sections[i];
  }
  return nullptr;
}

void bxCMciScriptDlg::BuildDeviceList() {
  if (m_bDevicesBuilt) return;
  m_bDevicesBuilt = TRUE;
  WaitCursorGuard wait;
  // A null key name asks for the names of all keys in the section, each ended by a zero and the
  // list by one more, which is where the loop stops.
  std::vector<char> keys(2048);
  ::GetPrivateProfileStringA("mci", nullptr, "", keys.data(), static_cast<DWORD>(keys.size()), "system.ini");
  const HWND combo = Item(kMciDeviceCombo);
  const HWND hidden = Item(kMciDeviceKeys);
  int inserted = 0;
  for (const char* key = keys.data(); *key != '\0'; key += std::strlen(key) + 1) {
    char product[260] = {};
    CString command;
    command.Format("info %s product", key);
    if (::mciSendStringA(command, product, sizeof product, 0) != 0) continue;
    // The position returned depends on the sorting. With two devices listed, position 1 puts the
    // key before the second one, while position 2 equals the count and becomes -1, which appends.
    const LRESULT at = ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(product));
    if (at < 0) continue;
    // The hidden list stays parallel to the sorted combo.
    ::SendMessageA(hidden, LB_INSERTSTRING, at < inserted ? at : -1, reinterpret_cast<LPARAM>(key));
    ++inserted;
  }
  // Added last and by position, so sorting does not move it: the generic device has index 0 in
  // both lists, which OnApply relies on.
  const CString generic = LoadMciText(kMciGenericDevice, "[Generic]");
  if (::SendMessageA(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(generic))) >= 0)
    ::SendMessageA(hidden, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("generic"));
  ::SendMessageA(combo, CB_SETCURSEL, 0, 0);
  CheckRadioButton(kMciDeviceRadio, kMciFileRadio, kMciDeviceRadio);
  ::SetWindowTextA(Item(kMciTargetFile), LoadMciText(kMciNoneText, "[None]"));
  EnableControlRun(kMciTargetFile, 2, FALSE);
  m_nDevice = 0;
  ListTemplates();
}

// Refills the template combo when the device key has changed. With index -1 the hidden list is not
// asked and m_strDeviceKey stands as it is, for instance as FileTarget set it.
BOOL bxCMciScriptDlg::ListTemplates() {
  if (m_nDevice != -1) {
    std::vector<char> key(static_cast<size_t>(std::max<LRESULT>(
                              0, ::SendMessageA(Item(kMciDeviceKeys), LB_GETTEXTLEN, m_nDevice, 0))) + 1);
    if (::SendMessageA(Item(kMciDeviceKeys), LB_GETTEXT, m_nDevice, reinterpret_cast<LPARAM>(key.data())) != LB_ERR)
      m_strDeviceKey = key.data();
  }
  // OnTemplateChange gets here through OnDeviceChange or FileTarget; without this return the
  // refill below would put the user's choice back to the first entry.
  if (m_strDeviceKey.CompareNoCase(m_strLastDeviceKey) == 0 && m_pTemplate) return TRUE;
  m_strLastDeviceKey = m_strDeviceKey;
  if (!LoadTemplateFile()) return FALSE;
  std::vector<std::pair<std::string, std::string>> templates;
  if (!m_pTemplate->ListTemplates(templates)) return FALSE;
  const HWND combo = Item(kMciTemplateCombo);
  ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (const auto& [key, description] : templates) {
    const std::string entry = MciTemplateEntry(description, key);
    ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  }
  // Goes in at index 0, which OnApply reads as filling the existing lines instead of parsing a
  // template.
  const CString fill = LoadMciText(kMciFillExisting, "[Fill Existing Script]");
  ::SendMessageA(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(fill)));
  ::SendMessageA(combo, CB_SETCURSEL, 0, 0);
  return TRUE;
}

BOOL bxCMciScriptDlg::LoadTemplateFile() {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr) return FALSE;
  CString name;
  app->GetProfileText(0, "MCITemplates", m_strDeviceKey, "", name);
  if (name.IsEmpty()) app->GetProfileText(0, "MCITemplates", "generic", "", name);
  if (name.IsEmpty()) return FALSE;
  CString path;
  // After the first load the folder comes from the previous path and the name alone changes: after
  // T\A.QMT the name B gives T\B.QMT.
  if (!m_strTemplatePath.IsEmpty()) {
    const int slash = m_strTemplatePath.ReverseFind('\\');
    if (slash < 0) return FALSE;
    path = m_strTemplatePath.Left(slash + 1);
  } else {
    app->GetDirectory("MCITemplates", "MCITMPL", path);
  }
  path += name + ".QMT";
  m_strTemplatePath = path;
  if (m_pTemplate && path.CompareNoCase(m_strLastTemplatePath) == 0) return TRUE;
  // Dropped before the open, so a failed one leaves no other file's template behind and the next
  // ListTemplates tries again.
  m_pTemplate.reset();
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return FALSE;
  std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
  bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
  m_pTemplate = std::make_unique<bxMciTemplateText>(std::move(bytes));
  m_strLastTemplatePath = path;
  return TRUE;
}

// Replaces the current section's list with the edit control's lines; an empty control still counts
// one line and stores one empty string.
void bxCMciScriptDlg::SaveSection() {
  CStringArray* list = ListOf(m_nSection);
  if (list == nullptr) return;
  const HWND edit = Item(kMciSectionEdit);
  list->RemoveAll();
  const int count = static_cast<int>(::SendMessageA(edit, EM_GETLINECOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const int start = static_cast<int>(::SendMessageA(edit, EM_LINEINDEX, i, 0));
    const int length = static_cast<int>(::SendMessageA(edit, EM_LINELENGTH, start, 0));
    // EM_GETLINE takes the buffer size from the first WORD and writes no terminator. A line of 5
    // characters gets 7 bytes and an empty one 3, so the WORD fits; the copied count, held within
    // the length, ends the string.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)) + sizeof(WORD));
    *reinterpret_cast<WORD*>(text.data()) = static_cast<WORD>(text.size());
    const int copied = static_cast<int>(::SendMessageA(edit, EM_GETLINE, i, reinterpret_cast<LPARAM>(text.data())));
    list->Add(RightTrimmedLine(CString(text.data(), std::clamp(copied, 0, length))));
  }
}

void bxCMciScriptDlg::ShowSection(int sectionId) {
  SaveSection();
  m_nSection = sectionId;
  for (int id : kMciSectionIds) CheckDlgButton(id, id == sectionId ? BST_CHECKED : BST_UNCHECKED);
  CString text;
  if (const CStringArray* list = ListOf(sectionId)) {
    // Breaks go between lines and not after the last, where SaveSection would count one more,
    // empty line.
    for (INT_PTR i = 0; i < list->GetSize(); ++i) text += (i > 0 ? "\r\n" : "") + (*list)[i];
  }
  const HWND edit = Item(kMciSectionEdit);
  ::SetWindowTextA(edit, text);
  ::SetFocus(edit);
  ::SendMessageA(edit, EM_SETSEL, 0, 0);
  ::SetWindowTextA(Item(kMciResult), "");
  ::SetWindowTextA(Item(kMciError), "");
}

void bxCMciScriptDlg::OnKillFocusName() { m_record.name = MciWindowText(Item(kMciNameEdit)); }

void bxCMciScriptDlg::OnKillFocusSection() { SaveSection(); }

void bxCMciScriptDlg::OnSection(UINT id) { ShowSection(static_cast<int>(id)); }

void bxCMciScriptDlg::OnTargetKind(UINT id) {
  const BOOL file = id == kMciFileRadio;
  EnableControlRun(kMciTargetFile, 2, file);
  ::EnableWindow(Item(kMciDeviceCombo), !file);
  if (file) FileTarget(FALSE);
  else OnDeviceChange();
}

// Finds the index by comparing the combo's text with its entries, stopping at the first match;
// text that matches none leaves -1 and the previous key.
void bxCMciScriptDlg::OnDeviceChange() {
  const HWND combo = Item(kMciDeviceCombo);
  const CString text = MciWindowText(combo);
  m_nDevice = -1;
  const int count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count && m_nDevice == -1; ++i) {
    if (MciComboText(combo, i) == text) m_nDevice = i;
  }
  // OnApply prefers a target file to the device, so an earlier file has to go.
  m_strTargetFile.Empty();
  ListTemplates();
}

void bxCMciScriptDlg::OnSelectFile() { FileTarget(TRUE); }

void bxCMciScriptDlg::FileTarget(BOOL askForFile) {
  if (askForFile) {
    bxCImportFileDialog dialog(LoadMciText(kMciAllFilesFilter, "All Files (*.*)|*.*||"), this);
    // Cancel keeps the earlier file, and the key is worked out from that one again.
    if (dialog.DoModal() == IDOK) {
      m_strTargetFile = dialog.GetPathName();
      ::SetWindowTextA(Item(kMciTargetFile), m_strTargetFile);
    }
  }
  // Keeps ListTemplates from replacing the key set below with that of a listed device.
  m_nDevice = -1;
  m_strDeviceKey = "generic";
  const std::string extension = MciTargetExtension(StdOfCString(m_strTargetFile));
  if (!extension.empty()) {
    // The lookup is in win.ini; an extension it does not list gives the generic key.
    char key[256] = {};
    ::GetProfileStringA("mci extensions", extension.c_str(), "generic", key, sizeof key);
    m_strDeviceKey = key;
  }
  ListTemplates();
}

void bxCMciScriptDlg::OnTemplateChange() {
  if (IsButtonChecked(kMciDeviceRadio)) OnDeviceChange();
  else FileTarget(FALSE);
}

void bxCMciScriptDlg::OnApply() {
  // Takes in edits still in the control. Setting the section to 0 afterwards keeps that old text
  // from being saved over the new lines when ShowSection runs at the end.
  SaveSection();
  m_nSection = 0;
  m_record.name = MciWindowText(Item(kMciNameEdit));
  if (m_strTemplatePath.IsEmpty() || !m_pTemplate) return;
  const HWND combo = Item(kMciTemplateCombo);
  const int chosen = static_cast<int>(::SendMessageA(combo, CB_GETCURSEL, 0, 0));
  const std::string alias = MciAliasOfName(StdOfCString(m_record.name));
  bool refused = false;
  bool parsed = true;
  if (chosen == 0) {
    // Filling replaces tokens in the existing lines in place, and without a target file it changes
    // nothing.
    if (!m_strTargetFile.IsEmpty()) {
      const bxMciTokens tokens{alias, StdOfCString(m_strTargetFile), ""};
      for (CStringArray& list : m_record.sections) {
        for (INT_PTR i = 0; i < list.GetSize(); ++i) {
          std::string line = StdOfCString(list[i]);
          const bxMciSubstitution done = SubstituteMciTokens(line, tokens);
          // One refused line is enough for the message, which appears once after the sections are
          // done.
          refused = refused || done.refusedFile;
          if (done.changed) list[i] = line.c_str();
        }
      }
    }
  } else {
    const std::string key = MciTemplateKeyOfEntry(StdOfCString(MciComboText(combo, chosen)));
    // The device key is passed when no file is chosen and the device is not the generic one: index
    // 2 gives its key, while index 0 or a chosen file gives an empty string.
    const std::string device = m_strTargetFile.IsEmpty() && m_nDevice != 0 ? StdOfCString(m_strDeviceKey) : std::string();
    // A key without its template leaves the record as it is.
    bxMciScriptLists lists;
    lists.beginning = MciLinesOf(m_record.sections[0]);
    lists.entry = MciLinesOf(m_record.sections[1]);
    lists.exit = MciLinesOf(m_record.sections[2]);
    lists.ending = MciLinesOf(m_record.sections[3]);
    parsed = m_pTemplate->ParseTemplate(key, lists, {alias, StdOfCString(m_strTargetFile), device}, &refused);
    AssignMciLines(m_record.sections[0], lists.beginning);
    AssignMciLines(m_record.sections[1], lists.entry);
    AssignMciLines(m_record.sections[2], lists.exit);
    AssignMciLines(m_record.sections[3], lists.ending);
  }
  if (refused) {
    CString message;
    message.Format(LoadMciText(kMciQuotedFileRefused, "%s"), static_cast<LPCSTR>(m_strTargetFile));
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
  }
  if (!parsed) return;
  ShowSection(kMciBeginning);
}

MCIERROR bxCMciScriptDlg::Send(const CString& line) {
  return platform::mm::SendStringRestricted(line, nullptr, 0, 0);
}

// An MCI result of 0 means success. Focus goes back to the edit control because the button click
// took it.
void bxCMciScriptDlg::ShowResult() {
  char text[256] = {};
  if (!::mciGetErrorStringA(m_nResult, text, sizeof text)) text[0] = '\0';
  m_strError = text;
  ::SetFocus(Item(kMciSectionEdit));
  CString number;
  number.Format("%u", static_cast<unsigned>(m_nResult));
  ::SetWindowTextA(Item(kMciResult), number);
  ::SetWindowTextA(Item(kMciError), m_strError);
}

void bxCMciScriptDlg::OnExecute() {
  const HWND edit = Item(kMciSectionEdit);
  // EM_LINEINDEX gives -1 when there is no second line, and then the whole text is selected. The
  // selection starts at the first line, so a Step that follows begins there.
  const int end = static_cast<int>(::SendMessageA(edit, EM_LINEINDEX, 1, 0));
  ::SendMessageA(edit, EM_SETSEL, 0, end < 0 ? -1 : end);
  SaveSection();
  if (const CStringArray* list = ListOf(m_nSection)) {
    // An error does not stop the loop, and the result shown is that of the last line sent; empty
    // lines are skipped.
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
      if (!(*list)[i].IsEmpty()) m_nResult = Send((*list)[i]);
    }
  }
  ShowResult();
}

// Sends the line where the selection or caret starts, read straight from the control without
// saving the section.
void bxCMciScriptDlg::OnStep() {
  const HWND edit = Item(kMciSectionEdit);
  const int line = std::max(0, static_cast<int>(::SendMessageA(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0)));
  const int start = static_cast<int>(::SendMessageA(edit, EM_LINEINDEX, line, 0));
  const int length = static_cast<int>(::SendMessageA(edit, EM_LINELENGTH, start, 0));
  const int next = static_cast<int>(::SendMessageA(edit, EM_LINEINDEX, line + 1, 0));
  ::SendMessageA(edit, EM_SETSEL, start, next < 0 ? ::GetWindowTextLengthA(edit) : next);
  std::vector<char> text(static_cast<size_t>(std::max(length, 1)) + sizeof(WORD));
  *reinterpret_cast<WORD*>(text.data()) = static_cast<WORD>(text.size());
  const int copied = static_cast<int>(::SendMessageA(edit, EM_GETLINE, line, reinterpret_cast<LPARAM>(text.data())));
  m_nResult = Send(RightTrimmedLine(CString(text.data(), std::clamp(copied, 0, length))));
  ShowResult();
}

// Creates the object after IDOK, so Cancel leaves nothing behind. A script whose properties cannot
// be set or that cannot be inserted belongs to no presentation yet and is deleted here.
BOOL NewMciScript(qxObject* presentation, CWnd* parent) {
  try {
    bxCMciScriptDlg dialog(parent);
    if (dialog.DoModal() != IDOK) return FALSE;
    qxObject* script = nullptr;
    if (qxCreateObject(qxTypeMCIScript, &script, nullptr) != qxOK || script == nullptr) return FALSE;
    qxMciProps& record = dialog.Record();
    SetAllMciStates(record);
    if (qxSetObjectProperties(script, &record) != qxOK) {
      qxDeleteObject(nullptr, script);
      return FALSE;
    }
    const qxPlacement placement{};
    if (qxInsertObject(presentation, script, &placement) != qxOK) {
      qxDeleteObject(nullptr, script);
      return FALSE;
    }
    return TRUE;
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
}

BOOL EditMciScript(qxObject*, qxObject* script, CWnd* parent) {
  if (script == nullptr) return FALSE;
  try {
    bxCMciScriptDlg dialog(parent);
    // Has to come before DoModal, because OnInitDialog loads the record from this object.
    dialog.SetScript(script);
    if (dialog.DoModal() != IDOK) return FALSE;
    qxMciProps& record = dialog.Record();
    SetAllMciStates(record);
    return qxSetObjectProperties(script, &record) == qxOK ? TRUE : FALSE;
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
}
