// CFileDialog: the record prepared from the constructor's arguments, the
// modal call, and the chosen name handed out in pieces.
#include <platform/afx/file_dialog.h>
#include <platform/afx/msg_map.h>
#include <platform/user.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Help ids the constructor picks from by the kind of dialog.
constexpr UINT kOpenHelpId = 28676;
constexpr UINT kSaveHelpId = 28677;

}  // namespace

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

BEGIN_MESSAGE_MAP(CFileDialog, CCommonDialog)
END_MESSAGE_MAP()

CFileDialog::CFileDialog(BOOL openFileDialog, LPCSTR defExt, LPCSTR fileName, DWORD flags, LPCSTR filter,
                         CWnd* parent)
    : CCommonDialog(parent), m_ofn{}, m_bOpenFileDialog(openFileDialog), m_szFileTitle{}, m_szFileName{} {
  m_nIDHelp = openFileDialog ? kOpenHelpId : kSaveHelpId;
  m_ofn.lStructSize = sizeof m_ofn;
  // The record points into this object's own buffers. The dialog writes the choice there, and the
  // getters read it after DoModal has returned.
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = sizeof m_szFileName;
  // Only the pointer is kept, so the caller's string must last until the dialog has run.
  m_ofn.lpstrDefExt = defExt;
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
  // OFN_ENABLEHOOK makes the dialog use lpfnHook; OFN_EXPLORER is added whatever the caller passed
  // and decides how OnCommDlgMessage and GetPathName behave.
  m_ofn.Flags = flags | OFN_ENABLEHOOK | OFN_EXPLORER;
  m_ofn.lpfnHook = &_AfxCommDlgProc;
  if (fileName) {
    // A name too long for the buffer is cut, leaving room for the zero.
    const size_t length = std::min(std::strlen(fileName), sizeof m_szFileName - 1);
    std::memcpy(m_szFileName, fileName, length);
    m_szFileName[length] = '\0';
  }
  if (filter) {
    // '|' separators become the zeros the record's list is made of.
    m_strFilter = filter;
    // "Text|*.txt||" becomes "Text", "*.txt" and an empty string, the double zero that ends the
    // list. The member holds the result because the record points into it.
    m_strFilter.Replace('|', '\0');
    m_ofn.lpstrFilter = m_strFilter;
  }
}

INT_PTR CFileDialog::DoModal() {
  // The object already has a window, so a second run is refused.
  if (m_hWnd) return -1;
  m_ofn.hwndOwner = ParentForModal();
  BOOL chosen = FALSE;
  {
    // The scope covers just the modal call, so its destructor has run before the window is
    // detached below.
    HookScope scope(this);
    chosen = m_bOpenFileDialog ? GetOpenFileNameA(&m_ofn) : GetSaveFileNameA(&m_ofn);
  }
  // The dialog's window is finished by now; letting go of the handle allows another DoModal.
  if (m_hWnd) Detach();
  // A dialog that failed to open also returns IDCANCEL here.
  return chosen ? IDOK : IDCANCEL;
}

namespace {

// A CDM_ text request to the explorer-style dialog this object's window
// is the child of; false when the dialog does not answer.
bool AskDialog(HWND child, UINT request, CString* out) {
  const HWND dialog = GetParent(child);
  // The first request, with no buffer, returns the size needed including the zero; the second
  // fills a buffer of that size.
  const LRESULT needed = SendMessageA(dialog, request, 0, 0);
  if (needed <= 0) return false;
  std::string text(static_cast<size_t>(needed), '\0');
  SendMessageA(dialog, request, static_cast<WPARAM>(needed), reinterpret_cast<LPARAM>(text.data()));
  *out = text.c_str();
  return true;
}

}  // namespace

// While the dialog is up the record is not yet filled in, so the dialog itself is asked;
// afterwards, or if it does not answer, the record's buffer is used.
CString CFileDialog::GetPathName() const {
  CString path;
  if ((m_ofn.Flags & OFN_EXPLORER) && m_hWnd && AskDialog(m_hWnd, CDM_GETFILEPATH, &path)) return path;
  return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const {
  const std::string path = m_ofn.lpstrFile;
  if (m_ofn.nFileOffset >= path.size()) return CString();
  size_t end = path.size();
  // Returns the name without its extension. For "C:\a\b.txt" the offsets are 5 and 7, so end is 6,
  // at the dot, and the result is "b". With no extension the name runs to the end.
  if (m_ofn.nFileExtension > m_ofn.nFileOffset && m_ofn.nFileExtension < path.size()) end = m_ofn.nFileExtension - 1;
  return CString(path.substr(m_ofn.nFileOffset, end - m_ofn.nFileOffset).c_str());
}

CString CFileDialog::GetFileExt() const {
  const size_t length = std::strlen(m_ofn.lpstrFile);
  // The offset points past the dot, so the result is "txt", not ".txt"; 0 stands for no extension.
  if (m_ofn.nFileExtension == 0 || m_ofn.nFileExtension >= length) return CString();
  return CString(m_ofn.lpstrFile + m_ofn.nFileExtension);
}

CString CFileDialog::GetFileTitle() const { return CString(m_ofn.lpstrFileTitle ? m_ofn.lpstrFileTitle : ""); }

// A position is a pointer into the file name buffer, so it holds only while that buffer is
// unchanged. Null means there is nothing to walk.
POSITION CFileDialog::GetStartPosition() const {
  return m_ofn.lpstrFile && *m_ofn.lpstrFile ? reinterpret_cast<POSITION>(m_ofn.lpstrFile) : nullptr;
}

// Returns one path and moves the position on, to null after the last. For the buffer "C:\a",
// "b.txt", "c.txt" the first call gives "C:\a\b.txt" and points at "c.txt"; the second gives
// "C:\a\c.txt" and null.
CString CFileDialog::GetNextPathName(POSITION& position) const {
  const char* buffer = m_ofn.lpstrFile;
  const char* at = reinterpret_cast<const char*>(position);
  if (!at) return CString();
  const size_t first = std::strlen(buffer);
  if (at == buffer) {
    // One full path, or the folder followed by its names.
    if (buffer[first + 1] == '\0' || !(m_ofn.Flags & OFN_ALLOWMULTISELECT)) {
      position = nullptr;
      return CString(buffer);
    }
    at = buffer + first + 1;
  }
  const size_t length = std::strlen(at);
  // Names are separated by one zero, and a second zero ends the list.
  position = at[length + 1] ? reinterpret_cast<POSITION>(const_cast<char*>(at + length + 1)) : nullptr;
  const std::string name(at, length);
  // An entry with a drive or a leading backslash is already a path and is not joined to the
  // folder.
  if (name.size() >= 2 && (name[1] == ':' || name[0] == '\\')) return CString(name.c_str());
  std::string folder(buffer, first);
  // A root folder such as "C:\" already ends in a backslash and gets no second one.
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return CString((folder + name).c_str());
}

BOOL CFileDialog::OnCommDlgMessage(UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR* result) {
  // Registered messages get their numbers at run time, so they are compared one by one rather than
  // in a switch.
  if (message == RegisterWindowMessageA(SHAREVISTRINGA)) {
    *result = OnShareViolation(reinterpret_cast<LPCSTR>(lParam));
    return TRUE;
  }
  // The explorer-style dialog asks through CDN_FILEOK; answering here too
  // would ask the object twice.
  if (message == RegisterWindowMessageA(FILEOKSTRINGA) && !(m_ofn.Flags & OFN_EXPLORER)) {
    *result = OnFileNameOK();
    return TRUE;
  }
  if (message == RegisterWindowMessageA(LBSELCHSTRINGA)) {
    OnLBSelChangedNotify(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    *result = 0;
    return TRUE;
  }
  return FALSE;
}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* notify = reinterpret_cast<const OFNOTIFYA*>(lParam);
  // Notification codes count downwards, so CDN_FIRST is the highest and CDN_LAST the lowest; codes
  // outside that range go to the base class.
  if (!notify || notify->hdr.code > CDN_FIRST || notify->hdr.code < CDN_LAST)
    return CCommonDialog::OnNotify(wParam, lParam, result);
  LRESULT answer = 0;
  switch (notify->hdr.code) {
    case CDN_INITDONE:
      OnInitDone();
      break;
    case CDN_SELCHANGE:
      OnFileNameChange();
      break;
    case CDN_FOLDERCHANGE:
      OnFolderChange();
      break;
    case CDN_SHAREVIOLATION:
      answer = OnShareViolation(notify->pszFile);
      break;
    case CDN_HELP:
      // The Help button is turned into the ordinary help command, sent to this object's own
      // window.
      SendMessage(WM_COMMAND, ID_HELP, 0);
      break;
    case CDN_FILEOK:
      // A nonzero answer keeps the dialog open, so an override of OnFileNameOK can refuse the
      // chosen name.
      answer = OnFileNameOK();
      break;
    case CDN_TYPECHANGE:
      OnTypeChange();
      break;
    default:
      return FALSE;
  }
  // The dialog reads the answer from the hook window's message result.
  SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, answer);
  if (result) *result = answer;
  return TRUE;
}

// OFN_SHAREWARN makes the dialog show its standard sharing warning; an override may choose another
// answer.
UINT CFileDialog::OnShareViolation(LPCSTR) { return OFN_SHAREWARN; }
// FALSE accepts the name and lets the dialog close.
BOOL CFileDialog::OnFileNameOK() { return FALSE; }
void CFileDialog::OnLBSelChangedNotify(UINT, UINT, UINT) {}
void CFileDialog::OnInitDone() {}
void CFileDialog::OnFileNameChange() {}
void CFileDialog::OnFolderChange() {}
void CFileDialog::OnTypeChange() {}
