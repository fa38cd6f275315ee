// bxCOldFileDialog: the system's open and save dialogs driven through an
// OPENFILENAME record, with the framework's file-dialog behaviour.
#include <platform/afx/win_app.h>
#include <qndul50/filedialog.h>
#include <qndul50/uidialog.h>

#include <algorithm>
#include <cstring>

namespace {

// The framework's help ids of its open and save dialogs.
constexpr UINT kHelpFileOpen = 28676;
constexpr UINT kHelpFileSave = 28677;

// RegisterWindowMessageA hands out these numbers at run time, so they are not constants and cannot
// serve as case labels; OnCommDlgMessage compares them one by one.
struct RegisteredIds {
  UINT shareViolation = RegisterWindowMessageA(SHAREVISTRINGA);
  UINT fileNameOK = RegisterWindowMessageA(FILEOKSTRINGA);
  UINT selChanged = RegisterWindowMessageA(LBSELCHSTRINGA);
};

const RegisteredIds& Ids() {
  // Registration happens once, on the first call, and not during static initialisation.
  static const RegisteredIds ids;
  return ids;
}

}  // namespace

IMPLEMENT_DYNAMIC(bxCOldFileDialog, CCommonDialog)

BEGIN_MESSAGE_MAP(bxCOldFileDialog, CCommonDialog)
END_MESSAGE_MAP()

bxCOldFileDialog::bxCOldFileDialog(BOOL openFileDialog, LPCSTR defaultExt, LPCSTR fileName, DWORD flags, LPCSTR filter,
                                   CWnd* parent)
    : CCommonDialog(parent), m_ofn{}, m_bOpenFileDialog(openFileDialog) {
  m_ofn.lStructSize = sizeof(m_ofn);
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = MAX_PATH;
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = sizeof(m_szFileTitle);
  m_nIDHelp = openFileDialog ? kHelpFileOpen : kHelpFileSave;
  // The old-style dialog: the hook gets the dialog's own messages.
  m_ofn.Flags = flags | OFN_ENABLEHOOK;
  CWinApp* app = AfxGetApp();
  // The help button is asked for only without OFN_EXPLORER, and only when the application or
  // bxHelpFileName names a help file it could open.
  if (!(flags & OFN_EXPLORER) && ((app && app->m_pszHelpFilePath && *app->m_pszHelpFilePath) || bxHelpFileName[0]))
    m_ofn.Flags |= OFN_SHOWHELP;
  m_ofn.lpfnHook = &_AfxCommDlgProc;
  m_ofn.lpstrDefExt = defaultExt;
  if (fileName) {
    // A longer name is cut without notice to one byte less than the buffer, so the copy never
    // reaches the last byte.
    const size_t length = std::min(std::strlen(fileName), sizeof(m_szFileName) - 1);
    std::memcpy(m_szFileName, fileName, length);
  }
  if (filter) {
    m_strFilter = filter;
    // "Text|*.txt||" becomes "Text\0*.txt\0\0", the list with a double zero at its end that
    // OPENFILENAME expects. The record then points into m_strFilter, so that string must outlive
    // the dialog and not change under it.
    m_strFilter.Replace('|', '\0');
    m_ofn.lpstrFilter = m_strFilter;
  }
}

INT_PTR bxCOldFileDialog::DoModal() {
  // An owner the caller has put into the record wins.
  if (!m_ofn.hwndOwner) m_ofn.hwndOwner = ParentForModal();
  BOOL chosen = FALSE;
  {
    HookScope hook(this);
    chosen = m_bOpenFileDialog ? GetOpenFileNameA(&m_ofn) : GetSaveFileNameA(&m_ofn);
  }
  if (m_hWnd) Detach();
  // The API returns FALSE for a failure as well as for a cancel, so both come back as IDCANCEL.
  return chosen ? IDOK : IDCANCEL;
}

CString bxCOldFileDialog::GetFileName() const {
  if (m_ofn.nFileOffset >= sizeof(m_szFileName)) return {};
  CString name(m_szFileName + m_ofn.nFileOffset);
  const WORD extension = m_ofn.nFileExtension;
  // nFileExtension is the offset just after the dot. In "E:\pics\a.bmp" the name starts at 8 and
  // the extension at 10, so Left(10 - 8 - 1) gives "a". With nothing after the dot, the name is
  // returned with its dot.
  if (extension > m_ofn.nFileOffset && extension < sizeof(m_szFileName) && m_szFileName[extension] != '\0')
    return name.Left(extension - m_ofn.nFileOffset - 1);
  return name;
}

CString bxCOldFileDialog::GetFileExt() const {
  const WORD extension = m_ofn.nFileExtension;
  if (extension == 0 || extension >= sizeof(m_szFileName)) return {};
  return CString(m_szFileName + extension);
}

// Zero leaves the sharing conflict to the dialog's standard warning.
UINT bxCOldFileDialog::OnShareViolation(LPCSTR) { return 0; }

// FALSE accepts the name and lets the dialog close; an override returning TRUE keeps it open.
BOOL bxCOldFileDialog::OnFileNameOK() { return FALSE; }

void bxCOldFileDialog::OnLBSelChangedNotify(UINT, UINT, UINT) {}

// TRUE means the message was handled and *result holds the answer for the common dialog. Whatever
// is not one of the three registered messages goes on to the base class.
BOOL bxCOldFileDialog::OnCommDlgMessage(UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR* result) {
  const RegisteredIds& ids = Ids();
  if (message == ids.fileNameOK) {
    *result = static_cast<UINT_PTR>(OnFileNameOK());
    return TRUE;
  }
  if (message == ids.shareViolation) {
    *result = OnShareViolation(reinterpret_cast<LPCSTR>(lParam));
    return TRUE;
  }
  if (message == ids.selChanged) {
    OnLBSelChangedNotify(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    *result = 0;
    return TRUE;
  }
  return CCommonDialog::OnCommDlgMessage(message, wParam, lParam, result);
}
