#include "browse/ftp_browse_dlg.h"

#include "browse/ftp_prompt_dlg.h"
#include "library/ftp_module.h"
#include "replicate/ftp_replicate.h"

#include <platform/user.h>

#include <qndft50/ftpids.h>
#include <qndft50/qndftp.h>

#include <ctime>

namespace {

constexpr UINT_PTR kTimer = 1;
constexpr const char* kParent = "<Parent> ..";
constexpr int kMaxDeleted = 256;

// Shows the wait cursor while a server operation runs.
class WaitCursor {
 public:
  WaitCursor() : m_previous(::SetCursor(::LoadCursorA(0, IDC_WAIT))) {}
  ~WaitCursor() { ::SetCursor(m_previous); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR m_previous;
};

CString ListText(HWND list, int index) {
  int length = static_cast<int>(::SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0));
  if (length < 0) return {};
  CString text;
  ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.GetBuffer(length + 1)));
  text.ReleaseBuffer();
  return text;
}

time_t UnixTime(const FILETIME& time) {
  uint64_t ticks = (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  return static_cast<time_t>(static_cast<int64_t>(ticks / 10000000ULL) - 11644473600LL);
}

}  // namespace

CString qndFtpFileLine(const CString& name, ULONGLONG size, time_t written) {
  char when[128] = "";
  struct tm local {};
  if (localtime_r(&written, &local)) std::strftime(when, sizeof when, "%X %x", &local);
  CString line;
  line.Format("%s\t[%d]\t%s", static_cast<LPCSTR>(name), static_cast<int>(size), when);
  return line;
}

qndCFtpBrowseDlg::qndCFtpBrowseDlg(LPCSTR server, LPCSTR userName, LPCSTR password, LPCSTR directory, CWnd* parent)
    : CDialog(FTP_IDD_BROWSE, parent),
      m_server(server),
      m_userName(userName),
      m_password(password),
      m_directory(directory) {}

BOOL qndCFtpBrowseDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(FTP_IDC_SERVER, m_server);
  SetDlgItemText(FTP_IDC_DIRECTORY, m_directory);
  SetTimer(kTimer, 250);
  m_failure = 0;
  return TRUE;
}

LRESULT qndCFtpBrowseDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kTimer) {
    CDialog::WindowProc(message, wParam, lParam);
    KillTimer(kTimer);
    Connect();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void qndCFtpBrowseDlg::Connect() {
  SetDlgItemText(FTP_IDC_MESSAGE, qndFtpString(FTP_IDS_CONNECTING));
  try {
    WaitCursor wait;
    m_session = qndFtpOpenSession();
    m_connection = qndFtpConnect(*m_session, m_server, m_userName, m_password);
    SetDlgItemText(FTP_IDC_MESSAGE, qndFtpString(FTP_IDS_SELECT_DIR));
    if (!m_directory.IsEmpty()) m_connection->SetCurrentDirectory(m_directory);
  } catch (CInternetException& e) {
    m_failure = e.m_dwError;
    if (m_failure == ERROR_INTERNET_TIMEOUT) qndFtpMessageBox(m_hWnd, FTP_IDS_NO_CONNECTION, MB_OK | MB_ICONEXCLAMATION);
    Disconnect();
    EndDialog(IDCANCEL);
    return;
  } catch (CException&) {
    m_failure = QND_FTP_CANNOT_CONNECT;
    Disconnect();
    EndDialog(IDCANCEL);
    return;
  }
  Refresh();
}

void qndCFtpBrowseDlg::EnableCommands(std::initializer_list<int> ids, bool enable) {
  for (int id : ids)
    if (HWND button = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(button, enable ? TRUE : FALSE);
}

void qndCFtpBrowseDlg::Refresh() {
  if (!m_connection) return;
  WaitCursor wait;
  EnableCommands({FTP_IDC_CHANGE_DIR, FTP_IDC_MAKE_DIR, FTP_IDC_REMOVE_DIR, FTP_IDC_RENAME_DIR, FTP_IDC_RENAME_FILE,
                  FTP_IDC_DELETE_FILES, FTP_IDC_REFRESH},
                 false);
  HWND dirs = ::GetDlgItem(m_hWnd, FTP_IDC_DIRS);
  HWND files = ::GetDlgItem(m_hWnd, FTP_IDC_FILES);
  ::SendMessageA(dirs, WM_SETREDRAW, FALSE, 0);
  ::SendMessageA(files, WM_SETREDRAW, FALSE, 0);
  ::SendMessageA(dirs, LB_RESETCONTENT, 0, 0);
  ::SendMessageA(files, LB_RESETCONTENT, 0, 0);
  m_names.clear();
  ::SendMessageA(dirs, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kParent));

  CFtpFileFind finder(m_connection.get());
  BOOL more = finder.FindFile(nullptr, INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE);
  while (more) {
    more = finder.FindNextFile();
    CString name = finder.GetFileName();
    if (name == "." || name == "..") continue;
    if (finder.IsDirectory()) {
      ::SendMessageA(dirs, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(name)));
      continue;
    }
    FILETIME written{};
    finder.GetLastWriteTime(&written);
    m_names.push_back(name);
    CString line = qndFtpFileLine(name, finder.GetLength(), UnixTime(written));
    LRESULT index = ::SendMessageA(files, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(line)));
    if (index >= 0) ::SendMessageA(files, LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(m_names.size() - 1));
  }
  finder.Close();
  CString current;
  if (m_connection->GetCurrentDirectory(current)) m_directory = current;
  SetDlgItemText(FTP_IDC_DIRECTORY, m_directory);
  EnableCommands({FTP_IDC_REFRESH, FTP_IDC_MAKE_DIR, FTP_IDC_CHANGE_DIR}, true);
  ::SendMessageA(dirs, WM_SETREDRAW, TRUE, 0);
  ::SendMessageA(files, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(dirs, nullptr, TRUE);
  ::InvalidateRect(files, nullptr, TRUE);
}

CString qndCFtpBrowseDlg::SelectedDirectory() const {
  HWND dirs = ::GetDlgItem(m_hWnd, FTP_IDC_DIRS);
  int selected = static_cast<int>(::SendMessageA(dirs, LB_GETCURSEL, 0, 0));
  return selected < 0 ? CString() : ListText(dirs, selected);
}

bool qndCFtpBrowseDlg::InDirectoryList(const CString& name) const {
  HWND dirs = ::GetDlgItem(m_hWnd, FTP_IDC_DIRS);
  int count = static_cast<int>(::SendMessageA(dirs, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    if (ListText(dirs, i) == name) return true;
  return false;
}

bool qndCFtpBrowseDlg::Ask(UINT prompt, CString& text) {
  qndCFtpPromptDlg dialog(qndFtpString(prompt), text, this);
  if (dialog.DoModal() != IDOK) return false;
  text = dialog.m_text;
  return true;
}

void qndCFtpBrowseDlg::ChangeDirectory(const CString& directory) {
  WaitCursor wait;
  if (m_connection && m_connection->SetCurrentDirectory(directory)) Refresh();
}

void qndCFtpBrowseDlg::OnChangeDir() {
  CString directory = SelectedDirectory();
  if (directory == kParent) directory = "..";
  if (Ask(FTP_IDS_CHANGE_DIR, directory)) ChangeDirectory(directory);
}

void qndCFtpBrowseDlg::OnMakeDir() {
  CString name;
  if (!Ask(FTP_IDS_NEW_DIR, name)) return;
  if (InDirectoryList(name)) {
    qndFtpMessageBox(m_hWnd, FTP_IDS_DIR_EXISTS, MB_OK);
    return;
  }
  WaitCursor wait;
  if (m_connection->CreateDirectory(name)) Refresh();
}

void qndCFtpBrowseDlg::OnRemoveDir() {
  CString name = SelectedDirectory();
  if (name.IsEmpty() || name == kParent) return;
  if (qndFtpMessageBox(m_hWnd, FTP_IDS_REMOVE_DIR, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  WaitCursor wait;
  if (!m_connection->SetCurrentDirectory(name)) return;
  bool empty = true;
  {
    // Dot-files count: a folder holding ".htaccess" is not empty.
    CFtpFileFind finder(m_connection.get());
    BOOL more = finder.FindFile(nullptr, INTERNET_FLAG_RELOAD);
    while (more) {
      more = finder.FindNextFile();
      if (finder.GetFileName() != "." && finder.GetFileName() != "..") empty = false;
    }
  }
  m_connection->SetCurrentDirectory("..");
  if (empty) {
    if (m_connection->RemoveDirectory(name)) Refresh();
  } else if (qndFtpMessageBox(m_hWnd, FTP_IDS_DIR_NOT_EMPTY, MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
    if (ftpRemoveTree(*m_connection, name) == QND_FTP_OK) Refresh();
  }
}

void qndCFtpBrowseDlg::OnRenameDir() {
  CString old = SelectedDirectory();
  if (old.IsEmpty() || old == kParent) return;
  CString name = old;
  if (!Ask(FTP_IDS_NEW_DIR, name)) return;
  if (InDirectoryList(name)) {
    qndFtpMessageBox(m_hWnd, FTP_IDS_DIR_NAME_TAKEN, MB_OK);
    return;
  }
  WaitCursor wait;
  if (m_connection->Rename(old, name)) Refresh();
}

void qndCFtpBrowseDlg::OnRenameFile() {
  HWND files = ::GetDlgItem(m_hWnd, FTP_IDC_FILES);
  int current = static_cast<int>(::SendMessageA(files, LB_GETCARETINDEX, 0, 0));
  if (current < 0) return;
  auto index = static_cast<size_t>(::SendMessageA(files, LB_GETITEMDATA, static_cast<WPARAM>(current), 0));
  if (index >= m_names.size()) return;
  CString old = m_names[index];
  CString name = old;
  if (!Ask(FTP_IDS_NEW_FILE_NAME, name)) return;
  for (const CString& existing : m_names) {
    if (existing == name) {
      qndFtpMessageBox(m_hWnd, FTP_IDS_FILE_EXISTS, MB_OK);
      return;
    }
  }
  WaitCursor wait;
  if (m_connection->Rename(old, name)) Refresh();
}

void qndCFtpBrowseDlg::OnDeleteFiles() {
  HWND files = ::GetDlgItem(m_hWnd, FTP_IDC_FILES);
  if (::SendMessageA(files, LB_GETCARETINDEX, 0, 0) < 0) return;
  if (qndFtpMessageBox(m_hWnd, FTP_IDS_DELETE_FILES, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  int selected[kMaxDeleted];
  int count = static_cast<int>(::SendMessageA(files, LB_GETSELITEMS, kMaxDeleted, reinterpret_cast<LPARAM>(selected)));
  WaitCursor wait;
  for (int i = 0; i < count; ++i) {
    auto index = static_cast<size_t>(::SendMessageA(files, LB_GETITEMDATA, static_cast<WPARAM>(selected[i]), 0));
    if (index >= m_names.size() || !m_connection->Remove(m_names[index])) return;
  }
  Refresh();
}

void qndCFtpBrowseDlg::OnDirectorySelection() {
  CString name = SelectedDirectory();
  bool real = !name.IsEmpty() && name != kParent;
  EnableCommands({FTP_IDC_REMOVE_DIR, FTP_IDC_RENAME_DIR}, real);
}

void qndCFtpBrowseDlg::OnFileSelection() {
  HWND files = ::GetDlgItem(m_hWnd, FTP_IDC_FILES);
  EnableCommands({FTP_IDC_DELETE_FILES}, true);
  EnableCommands({FTP_IDC_RENAME_FILE}, ::SendMessageA(files, LB_GETSELCOUNT, 0, 0) == 1);
}

BOOL qndCFtpBrowseDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (m_connection) {
    switch (id) {
      case FTP_IDC_CHANGE_DIR: OnChangeDir(); return TRUE;
      case FTP_IDC_MAKE_DIR: OnMakeDir(); return TRUE;
      case FTP_IDC_REMOVE_DIR: OnRemoveDir(); return TRUE;
      case FTP_IDC_RENAME_DIR: OnRenameDir(); return TRUE;
      case FTP_IDC_RENAME_FILE: OnRenameFile(); return TRUE;
      case FTP_IDC_DELETE_FILES: OnDeleteFiles(); return TRUE;
      case FTP_IDC_REFRESH: Refresh(); return TRUE;
      case FTP_IDC_DIRS:
        if (code == LBN_SELCHANGE) OnDirectorySelection();
        if (code == LBN_DBLCLK) {
          CString name = SelectedDirectory();
          if (!name.IsEmpty()) ChangeDirectory(name == kParent ? CString("..") : name);
        }
        return TRUE;
      case FTP_IDC_FILES:
        if (code == LBN_SELCHANGE) OnFileSelection();
        return TRUE;
      default: break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void qndCFtpBrowseDlg::Disconnect() {
  m_connection.reset();
  m_session.reset();
}

void qndCFtpBrowseDlg::OnOK() {
  CString current;
  if (m_connection && m_connection->GetCurrentDirectory(current)) m_directory = current;
  Disconnect();
  EndDialog(IDOK);
}

void qndCFtpBrowseDlg::OnCancel() {
  Disconnect();
  EndDialog(IDCANCEL);
}
