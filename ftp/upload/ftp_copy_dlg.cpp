/*
 * Runs an upload from inside a modal dialog. OnInitDialog connects, enters the target directory
 * and reads the list, then posts a message that makes WindowProc call SendAll. SendAll sends one
 * item after another on the dialog's own thread and handles waiting window messages between files,
 * which is when a cancel takes effect. Failures are gathered in m_result, and End is where the
 * connection is dropped and the dialog closed.
 */
#include "upload/ftp_copy_dlg.h"

#include "library/ftp_module.h"

#include "internal/host_path.h"

#include <platform/user.h>

#include <qndft50/ftpids.h>
#include <qndft50/qndftp.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Posted once the dialog is set up: the sending starts from the queue, so
// the window shows first.
constexpr UINT kStartSending = WM_APP + 1;
// Small files go faster than a window can be drawn: the texts and the bar
// follow at most this often, and after the last file.
constexpr DWORD kShowEveryMs = 40;

// Replaces the first occurrence only; a text without the marker comes back unchanged.
CString Replace(CString text, LPCSTR marker, const CString& value) {
  int at = text.Find(marker);
  if (at >= 0) text = text.Left(at) + value + text.Mid(at + static_cast<int>(std::strlen(marker)));
  return text;
}

// An MDTM reply's time (UTC seconds), or -1.
int64_t ReplyTime() {
  char reply[512];
  DWORD length = sizeof reply;
  DWORD error = 0;
  if (!InternetGetLastResponseInfoA(&error, reply, &length) || std::strncmp(reply, "213 ", 4) != 0) return -1;
  const char* value = reply + 4;
  // Needs 14 digits, as in "213 20240131120000". A shorter reply fails at its terminating zero,
  // and anything after the digits, such as fractions, is ignored.
  for (int i = 0; i < 14; ++i)
    if (value[i] < '0' || value[i] > '9') return -1;
  auto field = [&](int at, int count) { return std::atoi(std::string(value + at, static_cast<size_t>(count)).c_str()); };
  struct tm when {};
  // struct tm counts years from 1900 and months from 0, so 2024 becomes 124 and January 0.
  when.tm_year = field(0, 4) - 1900;
  when.tm_mon = field(4, 2) - 1;
  when.tm_mday = field(6, 2);
  when.tm_hour = field(8, 2);
  when.tm_min = field(10, 2);
  when.tm_sec = field(12, 2);
  // timegm reads the fields as UTC; mktime would shift them by the local time zone.
  return static_cast<int64_t>(timegm(&when));
}

// FILETIME counts 100-nanosecond steps from 1601. Ten million of them make a second, and
// 11644473600 seconds lie between 1601 and 1970.
int64_t UnixTime(const FILETIME& time) {
  uint64_t ticks = (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  return static_cast<int64_t>(ticks / 10000000ULL) - 11644473600LL;
}

}  // namespace

// The time left is the time so far, scaled by what remains over what is done: 2 seconds for 200 of
// 1000 gives 2 * 800 / 200 = 8. The position must not exceed the maximum, because the difference
// is unsigned.
CString qndFtpProgressText(uint32_t position, uint32_t maximum, int64_t elapsedSeconds) {
  CString text;
  text.Format(qndFtpString(FTP_IDS_SENT), static_cast<int>(position >> 10), static_cast<int>(maximum >> 10));
  if (position > (maximum >> 3) || position > 10000) {
    double seconds = position == 0 ? 0.0
                                   : static_cast<double>(elapsedSeconds) * static_cast<double>(maximum - position) /
                                         static_cast<double>(position);
    CString remaining;
    remaining.Format(qndFtpString(FTP_IDS_REMAINING), static_cast<int>(seconds));
    text += remaining;
  }
  return text;
}

CString qndFtpSummaryText(int sent, uint64_t total) {
  CString count, seconds;
  count.Format("%d", sent);
  seconds.Format("%llu", static_cast<unsigned long long>(total / 2880));
  // The count goes in first and consists of digits, so it cannot bring in a "%2" of its own.
  return Replace(Replace(qndFtpString(FTP_IDS_UPLOAD_DONE), "%1", count), "%2", seconds);
}

qndCFtpCopyDlg::qndCFtpCopyDlg(LPCSTR server, LPCSTR userName, LPCSTR password, LPCSTR directory, LPCSTR listFile,
                               BOOL newerOnly, CWnd* parent)
    : CDialog(FTP_IDD_COPY, parent),
      m_server(server),
      m_userName(userName),
      m_password(password),
      m_directory(directory),
      m_listFile(listFile),
      m_newerOnly(newerOnly) {}

// The first failure wins: later ones do not change the code the caller gets.
void qndCFtpCopyDlg::Fail(int code) {
  if (m_result == 0) m_result = code;
}

// The connection was opened from the session, so it is released first.
void qndCFtpCopyDlg::Disconnect() {
  m_connection.reset();
  m_session.reset();
}

// m_ended is set before anything else. It stops the message loop and a start message still in the
// queue, both of which would otherwise go on after the connection is gone.
void qndCFtpCopyDlg::End(int result) {
  m_ended = true;
  Disconnect();
  EndDialog(result);
}

BOOL qndCFtpCopyDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_progress.SubclassDlgItem(FTP_IDC_PROGRESS, this);
  m_progress.SetPercentMode(true);
  SetDlgItemText(FTP_IDC_COPY_MESSAGE, qndFtpString(FTP_IDS_CONNECTING));
  try {
    m_session = qndFtpOpenSession();
    m_connection = qndFtpConnect(*m_session, m_server, m_userName, m_password);
    // The server's own name for the directory is fetched as well, since ServerCopyIsCurrent builds
    // full paths from it.
    if (!m_connection->SetCurrentDirectory(m_directory) || !m_connection->GetCurrentDirectory(m_serverDirectory)) {
      Fail(QND_FTP_BAD_DIRECTORY);
    } else if (!qndReadUploadList(m_listFile, m_list)) {
      Fail(QND_FTP_FAILED);
    }
  } catch (CInternetException& e) {
    // CInternetException derives from CException, so it is caught first. Only this kind shows the
    // connection box; its error number is turned into the result code.
    qndFtpMessageBox(m_hWnd, FTP_IDS_NO_CONNECTION, MB_OK | MB_ICONEXCLAMATION);
    Fail(qndFtpResultFor(e.m_dwError));
  } catch (CException&) {
    Fail(QND_FTP_FAILED);
  }
  // A failure so far means there is nothing to send. The start message is still posted, and
  // SendAll then only closes the dialog.
  if (m_result != 0) {
    m_abort = true;
  } else {
    // With nothing but empty files the bar counts files instead of bytes.
    m_progress.SetRange(m_list.total > 0 ? static_cast<uint32_t>(m_list.total)
                                         : static_cast<uint32_t>(m_list.items.size()));
    m_next = 0;
    if (m_list.missing) {
      // Missing files make the result a failure even if the user chooses to go on and the rest is
      // sent.
      Fail(QND_FTP_FAILED);
      if (qndFtpMessageBox(m_hWnd, FTP_IDS_FILES_MISSING, MB_YESNO | MB_ICONQUESTION) == IDNO) m_abort = true;
    }
  }
  PostMessage(kStartSending);
  return TRUE;
}

LRESULT qndCFtpCopyDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kStartSending) {
    if (!m_ended) SendAll();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

// Keeps the dialog alive between files, since SendAll holds the thread. A handler run from here,
// such as OnCancel, may end the dialog; the result is then false and the caller must not touch the
// connection.
bool qndCFtpCopyDlg::HearWaitingMessages() {
  MSG msg;
  while (!m_ended && ::PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The program is closing: hand the quit on to the loops outside.
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      Fail(QND_FTP_FAILED);
      End(IDCANCEL);
      break;
    }
    // Lets the dialog handle its keys, such as Tab and Escape, before normal dispatch.
    if (!::IsDialogMessageA(m_hWnd, &msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }
  return !m_ended;
}

// Returns the time the server's listing gives for a file, or -1 if it has none.
int64_t qndCFtpCopyDlg::ListedTime(const CString& folder, const CString& name) {
  // try_emplace adds an empty map for a new folder, so a folder whose listing fails or is empty is
  // not asked for again. Times stay as first listed, even after an upload.
  auto [listing, fresh] = m_listings.try_emplace(static_cast<LPCSTR>(folder));
  if (fresh) {
    CFtpFileFind finder(m_connection.get());
    BOOL more = finder.FindFile(folder + "/*", INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE);
    while (more) {
      // FindFile only starts the search. FindNextFile loads an entry and returns FALSE on the last
      // one, which is still valid and must be read.
      more = finder.FindNextFile();
      FILETIME written;
      if (!finder.IsDirectory() && finder.GetLastWriteTime(&written))
        listing->second[static_cast<LPCSTR>(finder.GetFileName())] = UnixTime(written);
    }
  }
  auto found = listing->second.find(static_cast<LPCSTR>(name));
  return found == listing->second.end() ? -1 : found->second;
}

// `remote` is the file's path under the directory. A server without MDTM
// has each folder listed once, not once a file.
bool qndCFtpCopyDlg::ServerCopyIsCurrent(const qndFtpUploadItem& item, const CString& remote) {
  struct stat local;
  std::string host = platform::HostPath(static_cast<LPCSTR>(item.sourcePath));
  // If the local time cannot be read, the file counts as not current and is sent.
  if (host.empty() || stat(host.c_str(), &local) != 0) return false;
  // Adds a slash only where needed: "/" and "a.txt" give "/a.txt", "/site" gives "/site/a.txt".
  const CString path = m_serverDirectory + (m_serverDirectory.Right(1) == "/" ? "" : "/") + remote;
  int64_t server = -1;
  if (m_connection->Command("MDTM " + path)) server = ReplyTime();
  if (server < 0) server = ListedTime(path.Left(path.ReverseFind('/')), item.serverName);
  // Both times are in whole seconds since 1970. An unknown server time, -1, means send.
  return server >= 0 && static_cast<int64_t>(local.st_mtime) <= server;
}

void qndCFtpCopyDlg::SendItem(const qndFtpUploadItem& item) {
  // A file goes into its sub-folder by its path: no change of directory,
  // and each sub-folder is made once.
  CString remote = item.serverName;
  if (!item.subdirectory.IsEmpty()) {
    // insert reports true only the first time a name is seen. The result of CreateDirectory is not
    // checked, because the folder may already exist; if it is really missing, PutFile fails below.
    if (m_madeFolders.insert(static_cast<LPCSTR>(item.subdirectory)).second)
      m_connection->CreateDirectory(item.subdirectory);
    remote = item.subdirectory + "/" + item.serverName;
  }
  // The unsigned difference stays right when the tick count wraps around. m_next still points at
  // this item, as SendAll moves it on afterwards.
  const bool show = GetTickCount() - m_shown >= kShowEveryMs || m_next + 1 == m_list.items.size();
  if (show) {
    SetDlgItemText(FTP_IDC_SOURCE, item.sourcePath);
    SetDlgItemText(FTP_IDC_DESTINATION, m_directory + "/" + remote);
  }
  // The server is asked for a time only in newer-only mode. A skipped file is neither counted as
  // sent nor recorded as a failure.
  if (!(m_newerOnly && ServerCopyIsCurrent(item, remote))) {
    if (m_connection->PutFile(item.sourcePath, remote, FTP_TRANSFER_TYPE_BINARY, 1))
      ++m_sent;
    else
      Fail(QND_FTP_FAILED);
  }
  // Skipped and refused files count here too, so the bar still reaches its end. Steps not shown
  // add up: files of 100, 200 and 300 bytes with only the last shown move the bar by 600 at once.
  m_unshown += m_list.total > 0 ? item.size : 1;
  if (!show) return;
  m_progress.OffsetPos(std::exchange(m_unshown, 0));
  SetDlgItemText(FTP_IDC_COPY_MESSAGE,
                 qndFtpProgressText(m_progress.GetPos(), m_progress.GetRange(), static_cast<int64_t>(time(nullptr) - m_start)));
  m_shown = GetTickCount();
}

void qndCFtpCopyDlg::SendAll() {
  if (m_abort || m_list.items.empty()) {
    End(IDOK);
    return;
  }
  ShowWindow(SW_SHOWNORMAL);
  UpdateWindow();
  // Taken after connecting, so the estimate covers the sending alone.
  m_start = time(nullptr);
  while (m_next < m_list.items.size()) {
    SendItem(m_list.items[m_next]);
    // Moved on before messages are handled, so a finished item is never the current one while
    // handlers run.
    ++m_next;
    // End has already run by now, so there is no summary and no second End.
    if (!HearWaitingMessages()) return;
  }
  ::MessageBoxA(m_hWnd, qndFtpSummaryText(m_sent, m_list.total), "QNDFTP", MB_OK);
  // Reached even if some files were refused; the failure travels in m_result, not in the dialog's
  // IDOK.
  End(IDOK);
}

void qndCFtpCopyDlg::OnOK() { End(IDOK); }

// A "no" leaves everything as it was and the upload goes on with the next file. A "yes" records a
// failure, unless an earlier one is already kept.
void qndCFtpCopyDlg::OnCancel() {
  if (qndFtpMessageBox(m_hWnd, FTP_IDS_CANCEL_UPLOAD, MB_YESNO | MB_ICONQUESTION) == IDYES) {
    Fail(QND_FTP_FAILED);
    End(IDCANCEL);
  }
}
