// bxCFolderBrowser: the shell's folder browser, or the old-style fallback,
// with an optional check that the chosen folder can be written to.
#include <platform/files.h>
#include <platform/modules.h>
#include <platform/paths.h>
#include <qndul50/folderbrowser.h>
#include <qndul50/libresources.h>
#include <qndul50/strclass.h>

#include "library_message.h"

// Lets the user pick a folder and keeps the answer as a shell item list or as a path. DoModal
// opens the shell's browser if Shell32 offers it, and the old-style dialog if not or if the
// options ask for that one; the first fills m_pidl, the second m_strPath, and GetPath prefers the
// path. With m_bCheckWritable set, CheckWritable judges the choice, and its positive verdicts
// double as ids of the strings shown here.
void bx_folder::ShowLibraryMessage(HWND owner, UINT stringId) {
  CString text;
  {
    bxCLibraryResources library;
    text.LoadString(stringId);
  }
  LPCSTR caption = AfxGetAppName();
  ::MessageBoxA(owner, text, caption ? caption : "", MB_OK);
}

bxCFolderBrowser::bxCFolderBrowser(int options) : m_nOptions(options) {}

bxCFolderBrowser::bxCFolderBrowser(const BROWSEINFO& browseInfo, int options) : m_bi(browseInfo), m_nOptions(options) {}

bxCFolderBrowser::bxCFolderBrowser(LPCSTR title, int options, HWND owner, UINT browseFlags, LPCITEMIDLIST root,
                                   BFFCALLBACK callback, LPARAM callbackData)
    : m_nOptions(options) {
  m_bi.hwndOwner = owner;
  m_bi.pidlRoot = root;
  m_bi.lpszTitle = title;
  m_bi.ulFlags = browseFlags;
  m_bi.lpfn = callback;
  m_bi.lParam = callbackData;
}

bxCFolderBrowser::~bxCFolderBrowser() { FreeIdList(); }

// The list comes from the shell's allocator and must go back to it. A detached list belongs to the
// caller and is only forgotten; clearing the flag makes the next list owned again.
void bxCFolderBrowser::FreeIdList() {
  if (m_pidl && !m_bDetached) {
    LPMALLOC malloc = nullptr;
    if (SUCCEEDED(SHGetMalloc(&malloc)) && malloc) {
      malloc->Free(m_pidl);
      malloc->Release();
    }
  }
  m_pidl = nullptr;
  m_bDetached = FALSE;
}

// GetModuleHandle does not load anything, so Shell32 must already be in the process for this to
// answer true.
BOOL bxCFolderBrowser::IsShellAvailable() {
  HMODULE shell = GetModuleHandleA("Shell32");
  return shell && GetProcAddress(shell, "SHBrowseForFolder") && GetProcAddress(shell, "SHGetPathFromIDList");
}

namespace {

// The shell's folder browser, looked up as IsShellAvailable found it.
decltype(&SHBrowseForFolderA) ShellBrowser() {
  HMODULE shell = GetModuleHandleA("Shell32");
  return shell ? reinterpret_cast<decltype(&SHBrowseForFolderA)>(reinterpret_cast<void (*)()>(GetProcAddress(shell, "SHBrowseForFolder"))) : nullptr;
}

}  // namespace

int bxCFolderBrowser::DoModal() {
  if (!IsShellAvailable() || (m_nOptions & BX_FOLDER_FALLBACK)) return RunFallback();

  const auto browse = ShellBrowser();
  if (!browse) return RunFallback();
  // The shell's answer names the folder from now on.
  m_strPath.Empty();
  // Only a positive verdict goes round again, after its message; a cancel, an accepted folder or a
  // negative verdict leaves the loop.
  for (;;) {
    LPITEMIDLIST chosen = browse(&m_bi);
    if (!chosen) return IDCANCEL;
    FreeIdList();
    m_pidl = chosen;
    if (!m_bCheckWritable) return IDOK;
    CString path;
    // If this fails, the path stays empty, CheckWritable answers -2 and the call ends as
    // cancelled.
    GetPath(path);
    const int verdict = CheckWritable(path);
    if (verdict == 0) return IDOK;
    if (verdict < 0) return IDCANCEL;
    bx_folder::ShowLibraryMessage(m_bi.hwndOwner, static_cast<UINT>(verdict));
  }
}

BOOL bxCFolderBrowser::GetPath(CString& path) const {
  // Set by the fallback only, and emptied before the shell's browser runs, so an old path cannot
  // hide a newer item list.
  if (!m_strPath.IsEmpty()) {
    path = m_strPath;
    return TRUE;
  }
  char buffer[MAX_PATH] = {};
  if (!m_pidl || !SHGetPathFromIDListA(m_pidl, buffer)) return FALSE;
  path = buffer;
  return TRUE;
}

int bxCFolderBrowser::RunFallback() {
  CString title = m_bi.lpszTitle ? m_bi.lpszTitle : "";
  if (title.IsEmpty()) {
    bxCLibraryResources library;
    title.LoadString(BX_IDS_BROWSE_FOR_FOLDER);
  }
  bxCFolderFileDialog dialog(static_cast<LPCSTR>(title));
  dialog.m_bCheckWritable = m_bCheckWritable;
  dialog.m_ofn.hwndOwner = m_bi.hwndOwner;
  if (dialog.DoModal() != IDOK) return IDCANCEL;
  dialog.GetFolder(m_strPath);
  return IDOK;
}

LPITEMIDLIST bxCFolderBrowser::DetachIdList() {
  // The pointer stays in m_pidl, so GetPath still reads it and needs the caller to keep the list
  // alive.
  if (m_pidl) m_bDetached = TRUE;
  return m_pidl;
}

// Answers 0 for a writable folder, the id of a message for a refusal the user should read, and -2
// if the path or its drive cannot be judged.
int bxCFolderBrowser::CheckWritable(LPCSTR folder) {
  if (!folder || !*folder) return -2;
  const bxCPath path(folder);
  CString root = path.GetRoot();
  // A share has no drive letter; GetDriveType wants its root as "\\server\share\", with the last
  // backslash.
  if (root.IsEmpty() && path.IsUNC()) root = path.GetServerShare() + "\\";
  if (root.IsEmpty()) return -2;
  switch (GetDriveTypeA(root)) {
    case DRIVE_REMOVABLE:
    case DRIVE_FIXED:
    case DRIVE_REMOTE:
    case DRIVE_RAMDISK: {
      char probe[MAX_PATH] = {};
      // With 0 as the number, the call creates the file as well as naming it, so success proves
      // write access, and the file must be deleted again.
      if (!GetTempFileNameA(folder, "B4D", 0, probe)) return BX_IDS_NO_WRITE_ACCESS;
      DeleteFileA(probe);
      return 0;
    }
    case DRIVE_CDROM:
      return BX_IDS_CDROM_FOLDER;
    default:
      return -2;
  }
}
