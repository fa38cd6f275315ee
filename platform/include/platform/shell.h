// The shell: item id lists over Windows-form paths, the shell's allocator,
// special folders, file information with the system image list, the folder
// browser and the recent-documents list.
//
// An item id list is a run of SHITEMIDs (a 16-bit little-endian byte count
// that includes itself, then the bytes) ended by a zero count. Our items are
// the components of a full path, the first the drive ("C:\"); the empty list
// is the desktop. Lists handed to callers come from SHGetMalloc's allocator.
#pragma once

#include <platform/ole.h>
#include <platform/types.h>

#include <string>
#include <vector>

typedef HANDLE HDROP;

struct SHITEMID {
  USHORT cb;
  BYTE abID[1];
};
typedef SHITEMID* LPSHITEMID;
typedef const SHITEMID* LPCSHITEMID;

struct ITEMIDLIST {
  SHITEMID mkid;
};
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;
typedef ITEMIDLIST* PIDLIST_ABSOLUTE;
typedef const ITEMIDLIST* PCIDLIST_ABSOLUTE;

// The shell's task allocator.
struct IMalloc : IUnknown {
  virtual void* Alloc(SIZE_T size) = 0;
  virtual void* Realloc(void* block, SIZE_T size) = 0;
  virtual void Free(void* block) = 0;
  // The size asked for when the block was allocated; (SIZE_T)-1 for null or a foreign block.
  virtual SIZE_T GetSize(void* block) = 0;
  virtual int DidAlloc(void* block) = 0;
  virtual void HeapMinimize() = 0;

 protected:
  ~IMalloc() = default;
};
typedef IMalloc* LPMALLOC;

// Special folders.
#define CSIDL_DESKTOP 0x0000
#define CSIDL_PROGRAMS 0x0002
#define CSIDL_PERSONAL 0x0005
#define CSIDL_RECENT 0x0008
#define CSIDL_DRIVES 0x0011
#define CSIDL_APPDATA 0x001A
#define CSIDL_FLAG_CREATE 0x8000

// Attributes of shell items.
#define SFGAO_CANCOPY 0x00000001L
#define SFGAO_CANMOVE 0x00000002L
#define SFGAO_CANLINK 0x00000004L
#define SFGAO_CANRENAME 0x00000010L
#define SFGAO_CANDELETE 0x00000020L
#define SFGAO_LINK 0x00010000L
#define SFGAO_READONLY 0x00040000L
#define SFGAO_FILESYSANCESTOR 0x10000000L
#define SFGAO_FOLDER 0x20000000L
#define SFGAO_FILESYSTEM 0x40000000L
#define SFGAO_HASSUBFOLDER 0x80000000L

// SHGetFileInfoA requests.
#define SHGFI_ICON 0x000000100
#define SHGFI_DISPLAYNAME 0x000000200
#define SHGFI_TYPENAME 0x000000400
#define SHGFI_ATTRIBUTES 0x000000800
#define SHGFI_ICONLOCATION 0x000001000
#define SHGFI_EXETYPE 0x000002000
#define SHGFI_SYSICONINDEX 0x000004000
#define SHGFI_LINKOVERLAY 0x000008000
#define SHGFI_SELECTED 0x000010000
#define SHGFI_LARGEICON 0x000000000
#define SHGFI_SMALLICON 0x000000001
#define SHGFI_OPENICON 0x000000002
#define SHGFI_SHELLICONSIZE 0x000000004
#define SHGFI_PIDL 0x000000008
#define SHGFI_USEFILEATTRIBUTES 0x000000010

struct SHFILEINFOA {
  HICON hIcon;
  int iIcon;
  DWORD dwAttributes;
  CHAR szDisplayName[MAX_PATH];
  CHAR szTypeName[80];
};
typedef SHFILEINFOA SHFILEINFO;

// Folder browser.
typedef int(CALLBACK* BFFCALLBACK)(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

struct BROWSEINFOA {
  HWND hwndOwner;
  LPCITEMIDLIST pidlRoot;
  LPSTR pszDisplayName;  // MAX_PATH bytes; receives the chosen item's display name
  LPCSTR lpszTitle;
  UINT ulFlags;
  BFFCALLBACK lpfn;
  LPARAM lParam;
  int iImage;
};
typedef BROWSEINFOA* LPBROWSEINFOA;
typedef BROWSEINFOA BROWSEINFO;
typedef LPBROWSEINFOA LPBROWSEINFO;

#define BIF_RETURNONLYFSDIRS 0x0001
#define BIF_DONTGOBELOWDOMAIN 0x0002
#define BIF_STATUSTEXT 0x0004
#define BIF_RETURNFSANCESTORS 0x0008
#define BIF_EDITBOX 0x0010
#define BIF_VALIDATE 0x0020
#define BIF_BROWSEFORCOMPUTER 0x1000
#define BIF_BROWSEFORPRINTER 0x2000
#define BIF_BROWSEINCLUDEFILES 0x4000

// Callback messages (to lpfn) and messages the callback sends to the browser.
#define BFFM_INITIALIZED 1
#define BFFM_SELCHANGED 2
#define BFFM_VALIDATEFAILEDA 3
#define BFFM_SETSTATUSTEXTA (0x0400 + 100)
#define BFFM_ENABLEOK (0x0400 + 101)
#define BFFM_SETSELECTIONA (0x0400 + 102)
#define BFFM_SETSTATUSTEXT BFFM_SETSTATUSTEXTA
#define BFFM_SETSELECTION BFFM_SETSELECTIONA

// SHAddToRecentDocs kinds.
#define SHARD_PIDL 0x00000001L
#define SHARD_PATHA 0x00000002L
#define SHARD_PATH SHARD_PATHA

extern "C" {

PLATFORM_API HRESULT SHGetMalloc(LPMALLOC* ppMalloc);

// The list of a full Windows-form path (relative paths are made full);
// null for an empty path or an unmapped drive. The path need not exist.
PLATFORM_API LPITEMIDLIST ILCreateFromPathA(LPCSTR pszPath);
PLATFORM_API LPITEMIDLIST ILClone(LPCITEMIDLIST pidl);
PLATFORM_API LPITEMIDLIST ILCombine(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2);
// Bytes of the list including its zero terminator; 0 for null.
PLATFORM_API UINT ILGetSize(LPCITEMIDLIST pidl);
// The last item, or the terminator of the empty list.
PLATFORM_API LPITEMIDLIST ILFindLastID(LPCITEMIDLIST pidl);
// The item after the first one; null at the end of the list.
PLATFORM_API LPITEMIDLIST ILGetNext(LPCITEMIDLIST pidl);
PLATFORM_API BOOL ILIsEqual(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2);
PLATFORM_API void ILFree(LPITEMIDLIST pidl);
// The Windows-form path of a list into a MAX_PATH buffer; FALSE for the
// desktop, a damaged list or a path too long.
PLATFORM_API BOOL SHGetPathFromIDListA(LPCITEMIDLIST pidl, LPSTR pszPath);

// CSIDL_DESKTOP (the empty list; its path is ~/Desktop, else ~), CSIDL_PERSONAL
// (~/Documents, else ~), CSIDL_APPDATA and CSIDL_RECENT (in the settings
// folder); E_INVALIDARG or FALSE for the others.
PLATFORM_API HRESULT SHGetSpecialFolderLocation(HWND hwndOwner, int nFolder, LPITEMIDLIST* ppidl);
PLATFORM_API BOOL SHGetSpecialFolderPathA(HWND hwndOwner, LPSTR pszPath, int csidl, BOOL fCreate);

// Returns non-zero on success: the system image list for SHGFI_SYSICONINDEX,
// else TRUE; 0 when the item cannot be described.
PLATFORM_API DWORD_PTR SHGetFileInfoA(LPCSTR pszPath, DWORD dwFileAttributes, SHFILEINFOA* psfi, UINT cbFileInfo,
                                      UINT uFlags);

// Runs the modal folder browser. The chosen item's list, or null when cancelled.
PLATFORM_API LPITEMIDLIST SHBrowseForFolderA(LPBROWSEINFOA lpbi);

// Adds a path (SHARD_PATH) or an item list (SHARD_PIDL) to the recent-documents
// list, newest first; a null pv clears the list.
PLATFORM_API void SHAddToRecentDocs(UINT uFlags, LPCVOID pv);

// Files dropped on a window: WS_EX_ACCEPTFILES windows get WM_DROPFILES
// with an HDROP (a global block: the 20-byte DROPFILES header, then the
// zero-terminated ANSI paths and one more zero).
PLATFORM_API void DragAcceptFiles(HWND hwnd, BOOL accept);
// 0xFFFFFFFF as index gives the count; a null buffer the length of a path.
PLATFORM_API UINT DragQueryFileA(HDROP drop, UINT index, LPSTR file, UINT size);
PLATFORM_API BOOL DragQueryPoint(HDROP drop, POINT* point);
PLATFORM_API void DragFinish(HDROP drop);

}  // extern "C"

#define SHGetPathFromIDList SHGetPathFromIDListA
#define SHGetSpecialFolderPath SHGetSpecialFolderPathA
#define SHGetFileInfo SHGetFileInfoA
#define SHBrowseForFolder SHBrowseForFolderA
#define ILCreateFromPath ILCreateFromPathA
#define DragQueryFile DragQueryFileA

namespace platform {

// The recent-documents list, newest first (at most kMaxRecentDocs paths).
inline constexpr size_t kMaxRecentDocs = 15;
PLATFORM_API std::vector<std::string> RecentDocs();
// Takes a path out of the list (compared without case, as a full path): a
// file that no longer opens is no recent document.
PLATFORM_API void ForgetRecentDoc(LPCSTR path);

// Drops files on a window as a user would: the window, or the nearest
// ancestor that accepts files, is posted WM_DROPFILES with the point in its
// client coordinates. False when none accepts them.
PLATFORM_API bool InjectDroppedFiles(HWND window, const std::vector<std::string>& paths, POINT point);
// An HDROP block of the paths at the point (client coordinates); 0 when
// memory runs out.
PLATFORM_API HGLOBAL MakeDropFiles(const std::vector<std::string>& paths, POINT point);
// What the desktop dropped (UTF-8 host paths, or "file:" URIs as a URI list
// gives them) as Windows-form ANSI paths; entries that name no absolute
// path, or that the ANSI page cannot spell, are left out.
PLATFORM_API std::vector<std::string> DesktopDropPaths(const std::vector<std::string>& dropped);

}  // namespace platform
