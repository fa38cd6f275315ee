// The publishing jobs' shared part: the FTP library and its messages, the
// temporary folder and the deletion of what an upload list names.
#include "web/publish_job.h"

#include <platform/afx/message_box.h>
#include <platform/files.h>
#include <platform/modules.h>
#include <platform/paths.h>
#include <qndul50/libload.h>

#include "internal/host_path.h"
#include "web/distribution_ids.h"
#include "web/publish_wizard.h"

#include <stdlib.h>
#include <unistd.h>

#include <cctype>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace {

// Read when a job is constructed, so a change reaches only jobs made after it.
CString g_ftpLibraryName = "QNDFT50.DLL";

// The full Windows form, compared without regard to letter case.
std::string Folded(const std::string& path) {
  std::string full = platform::FullWindowsPath(path);
  for (char& c : full) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return full;
}

// `path` lies below `folder` (which ends with a separator).
bool Inside(const std::string& path, const std::string& folder) {
  // The folder's closing separator keeps a sibling out: "c:\t\dir1\" does not match
  // "c:\t\dir10\a". The folder itself is not inside, as the path must be longer.
  const std::string p = Folded(path);
  return p.size() > folder.size() && p.compare(0, folder.size(), folder) == 0;
}

// One path component only: appended to a folder, the name can lead neither upwards nor to another
// drive.
bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
}

// The files a list names: its lines that are not empty.
int ListedFiles(LPCSTR listPath) {
  std::ifstream in(platform::HostPath(platform::FullWindowsPath(listPath)), std::ios::binary);
  int count = 0;
  for (std::string line; std::getline(in, line);) count += line.find_first_not_of('\r') != std::string::npos ? 1 : 0;
  return count;
}

// Tries the plain deletion first; with force, a file that resists loses its read-only attribute
// and is tried once more. Failure goes unreported.
void RemoveStagedFile(const std::string& path, BOOL force) {
  if (DeleteFileA(path.c_str()) || !force) return;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  DeleteFileA(path.c_str());
}

}  // namespace

void qndCPublishJob::SetFtpLibraryName(LPCSTR name) { g_ftpLibraryName = name != nullptr ? name : "QNDFT50.DLL"; }

// The library is optional: without it the job is still constructed and the FTP calls answer FALSE.
// The handle is kept only when all three exports were found, so a nonzero m_hFtpLibrary promises
// that the three pointers can be called.
qndCPublishJob::qndCPublishJob(qxObject* presentation, CWnd* parent)
    : m_pPresentation(presentation), m_pParentWnd(parent),
      m_pWizard(std::make_unique<qndCPublishWizard>(this, parent)) {
  char name[MAX_PATH] = {};
  lstrcpynA(name, g_ftpLibraryName, sizeof name);
  HMODULE library = bxLoadLibrary(BXLIB_NAMED, name, nullptr);
  if (library == 0) return;
  m_pBrowse = platform::ProcAs<int (*)(qndFtpRequest*)>(GetProcAddress(library, "qndBrowseFTPDirectory"));
  m_pValidate = platform::ProcAs<int (*)(qndFtpRequest*)>(GetProcAddress(library, "qndValidateFTP"));
  m_pUpload = platform::ProcAs<int (*)(qndFtpRequest*)>(GetProcAddress(library, "qndPutFilesToFTPDirectory"));
  if (m_pBrowse == nullptr || m_pValidate == nullptr || m_pUpload == nullptr) {
    FreeLibrary(library);
    m_pBrowse = m_pValidate = m_pUpload = nullptr;
    return;
  }
  m_hFtpLibrary = library;
}

qndCPublishJob::~qndCPublishJob() {
  // The wizard goes first: its destructor takes the stages' pages out while the job's members
  // still exist. Left to the automatic destruction it would outlive m_account, which is declared
  // after it.
  m_pWizard.reset();
  if (m_hFtpLibrary != 0) FreeLibrary(m_hFtpLibrary);
}

INT_PTR qndCPublishJob::Run() {
  if (!LoadSettings()) {
    m_nErrorCode = 1;
    ReportError();
    return 3;
  }
  return m_pWizard->DoModal();
}

// Removing first keeps to one summary page and lets the new one go in behind the pages present
// now.
void qndCPublishJob::AddSummaryPage() {
  RemoveSummaryPage();
  m_pSummaryPage = new qndCSummaryPage;
  m_pWizard->AddPage(m_pSummaryPage);
}

void qndCPublishJob::RemoveSummaryPage() {
  if (m_pSummaryPage == nullptr) return;
  m_pWizard->RemovePage(m_pSummaryPage);
  // The page has left the wizard before it is deleted, and the pointer is cleared with it, so a
  // second removal does nothing.
  delete std::exchange(m_pSummaryPage, nullptr);
}

// Callers check m_hFtpLibrary first, since entry is called without a test. The library works on
// local copies of the directory and the list path, cut to their buffers; the directory copy is
// taken back after the call whatever the result, so a folder chosen in the browse lands in the
// account.
int qndCPublishJob::CallFtp(int (*entry)(qndFtpRequest*), LPCSTR listPath) {
  qndFtpSettings& ftp = m_account.settings;
  char directory[QND_FTP_DIRECTORY_SIZE] = {};
  lstrcpynA(directory, ftp.directory, sizeof directory);
  char list[MAX_PATH] = {};
  if (listPath != nullptr) lstrcpynA(list, listPath, sizeof list);
  qndFtpRequest request{};
  request.version = 1;
  request.size = QND_FTP_REQUEST_SIZE;
  request.reservedFlag = listPath != nullptr ? 1 : 0;
  request.directory = directory;
  request.listFile = listPath != nullptr ? list : nullptr;
  request.server = ftp.server;
  request.userName = ftp.userName;
  request.password = ftp.password;
  m_nFtpResult = entry(&request);
  m_nFtpSent = request.filesSent;
  ftp.directory = directory;
  return m_nFtpResult;
}

BOOL qndCPublishJob::BrowseFtpDirectory() {
  if (m_hFtpLibrary == 0) return FALSE;
  const int code = CallFtp(m_pBrowse, nullptr);
  if (code == QND_FTP_OK) return TRUE;
  ShowFtpError(code);
  return FALSE;
}

BOOL qndCPublishJob::ValidateFtp() {
  if (m_hFtpLibrary == 0) return FALSE;
  const int code = CallFtp(m_pValidate, nullptr);
  if (code == QND_FTP_OK) return TRUE;
  ShowFtpError(code);
  return FALSE;
}

BOOL qndCPublishJob::PutFilesToFtp(LPCSTR listPath, BOOL force) {
  if (m_hFtpLibrary == 0) return FALSE;
  // The count must come before DeleteListedFiles, which deletes the list itself. The staged files
  // go whether or not the upload succeeded.
  const int listed = ListedFiles(listPath);
  const int code = CallFtp(m_pUpload, listPath);
  DeleteListedFiles(listPath, force);
  if (code == QND_FTP_OK) return TRUE;
  ShowFtpError(code);
  // A stopped upload leaves part of the files on the server: say how many.
  if (m_nFtpSent > 0) {
    CString sent, total, text;
    sent.Format("%d", m_nFtpSent);
    total.Format("%d", listed);
    AfxFormatString2(text, IDS_FTP_SENT_BEFORE_STOP, sent, total);
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
  }
  return FALSE;
}

void qndCPublishJob::ShowFtpError(int code) {
  UINT id = IDS_FTP_ERROR;
  switch (code) {
    case QND_FTP_OK: return;
    case QND_FTP_NO_SUCH_SERVER: id = IDS_FTP_NO_SERVER; break;
    case QND_FTP_BAD_USER: id = IDS_FTP_NO_USER; break;
    case QND_FTP_BAD_PASSWORD: id = IDS_FTP_BAD_PASSWORD; break;
    case QND_FTP_CANNOT_CONNECT: id = IDS_FTP_CANNOT_CONNECT; break;
    case QND_FTP_BAD_DIRECTORY: id = IDS_FTP_NO_DIRECTORY; break;
    default: break;
  }
  AfxMessageBox(id, MB_OK);
}

BOOL qndCPublishJob::MakeTempFolder(CString& folder) {
  char temporary[MAX_PATH] = {};
  if (GetTempPathA(sizeof temporary, temporary) == 0) return FALSE;
  std::string host = platform::HostPath(temporary);
  if (host.empty()) return FALSE;
  if (host.back() != '/') host += '/';
  // mkdtemp makes the folder itself, mode 0700, with a name no one else holds.
  std::string pattern = host + "dirXXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return FALSE;
  const std::string windows = platform::WindowsPath(pattern);
  // A path of MAX_PATH characters leaves no room for the closing null in a buffer of that size, so
  // the new folder is removed again; `folder` is set only on success.
  if (windows.empty() || windows.size() >= MAX_PATH) {
    rmdir(pattern.c_str());
    return FALSE;
  }
  folder = windows.c_str();
  return TRUE;
}

void qndCPublishJob::RemoveTempFolder(const CString& folder) {
  const std::string host = platform::HostPath(static_cast<LPCSTR>(folder));
  std::error_code ignored;
  if (!host.empty()) std::filesystem::remove_all(host, ignored);
}

// TRUE means that the list could be read; single deletions that fail are not reported.
BOOL qndCPublishJob::DeleteListedFiles(LPCSTR listPath, BOOL force) {
  const std::string list = platform::FullWindowsPath(listPath);
  const std::string host = platform::HostPath(list);
  std::ifstream in(host, std::ios::binary);
  if (host.empty() || !in) return FALSE;
  const size_t cut = platform::FileNameOffset(list);
  const std::string listFolder = list.substr(0, cut);
  const std::string folded = Folded(listFolder);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // The first ";" ends the file, as the upload reads the line.
    const size_t semicolon = line.find(';');
    const std::string file = line.substr(0, semicolon);
    // The list may name itself, but it is still being read here; it is deleted after the loop.
    if (Inside(file, folded) && Folded(file) != Folded(list)) RemoveStagedFile(file, force);
    if (semicolon == std::string::npos) continue;
    const std::string sub = line.substr(semicolon + 1);
    if (PlainName(sub)) RemoveDirectoryA((listFolder + sub).c_str());
  }
  // Closed first, as an open file can keep Windows from deleting it.
  in.close();
  if (force) {
    const DWORD attributes = GetFileAttributesA(list.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesA(list.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  }
  DeleteFileA(list.c_str());
  return TRUE;
}
