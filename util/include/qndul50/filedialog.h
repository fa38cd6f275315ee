// The suite's file dialogs: bxCOldFileDialog drives the system's open and
// save dialogs through an OPENFILENAME record; bxCTabbedFileDialog adds tabs
// whose pages are bxCCommonPropPage objects and merges a second template
// into the dialog; bxCExtFileDialog adds context help, an extra area, a
// remembered folder and file type per dialog name, a history of chosen files
// and an "All known types" filter; bxCFixedFolderDialog picks a file from
// one folder only.
#pragma once

#include <platform/afx.h>
#include <platform/afx/common_dialog.h>
#include <platform/afx/controls.h>
#include <qndul50/commonproppage.h>
#include <qndul50/export.h>

#include <vector>

// The tab control of a tabbed file dialog.
#define BX_IDC_FILETABS 36861
// Private messages: show the start tab; run OnInitDialog for the explorer
// hook; undo a shell view hook; bring a fixed-folder dialog back.
#define BX_WM_SHOWSTARTTAB 0x0680
#define BX_WM_FILEDLG_INIT 0x07C9
#define BX_WM_UNHOOKVIEW 0x0BD0
#define BX_WM_CHECKFOLDER 0x0BD1
// The file-name field's id once the history list takes its place.
#define BX_IDC_FILENAME_HIDDEN 1166

// Merge kinds of a tabbed file dialog's extra template.
#define BX_MERGE_NONE 0
#define BX_MERGE_PLACE 1
#define BX_MERGE_RIGHT 2
#define BX_MERGE_BELOW 3

class QNDUL_API bxCOldFileDialog : public CCommonDialog {
  DECLARE_DYNAMIC(bxCOldFileDialog)
 public:
  // `filter` separates descriptions and patterns with '|'.
  bxCOldFileDialog(BOOL openFileDialog, LPCSTR defaultExt = nullptr, LPCSTR fileName = nullptr,
                   DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR filter = nullptr, CWnd* parent = nullptr);

  OPENFILENAME m_ofn;
  BOOL m_bOpenFileDialog;
  CString m_strFilter;
  char m_szFileTitle[64] = {};
  char m_szFileName[MAX_PATH] = {};

  // IDOK when a name was chosen, else IDCANCEL.
  INT_PTR DoModal() override;

  CString GetPathName() const { return m_szFileName; }
  // The chosen name without its extension.
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const { return m_szFileTitle; }
  BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }

  virtual UINT OnShareViolation(LPCSTR path);
  // FALSE accepts the chosen name.
  virtual BOOL OnFileNameOK();
  virtual void OnLBSelChangedNotify(UINT listId, UINT current, UINT code);

  BOOL OnCommDlgMessage(UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR* result) override;

 protected:
  DECLARE_MESSAGE_MAP()
};

class QNDUL_API bxCTabbedFileDialog : public bxCOldFileDialog {
 public:
  // A control of the file page while another tab is shown.
  struct SavedControl {
    HWND window;
    BOOL enabled;
    BOOL visible;
  };

  bxCTabbedFileDialog(LPCSTR fileTabCaption, BOOL openFileDialog, LPCSTR defaultExt = nullptr,
                      LPCSTR fileName = nullptr, DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                      LPCSTR filter = nullptr, CWnd* parent = nullptr);

  int m_nCurTab = 0;
  int m_nStartTab = 0;
  int m_nMergeKind = BX_MERGE_NONE;
  // Pages of tabs 1 to n, in order; the owner keeps the objects.
  std::vector<bxCCommonPropPage*> m_pages;
  CTabCtrl m_tabCtrl;
  std::vector<SavedControl> m_savedControls;
  CString m_strFileTab;
  // The focus window remembered per tab.
  std::vector<HWND> m_tabFocus;
  RECT m_rcSaved{};
  int m_nMergeTemplate = 0;

  void Reset(LPCSTR fileTabCaption);
  // The page of the current tab; null on the file page.
  bxCCommonPropPage* GetCurrentPage() const;
  int ShowTab(int tab);
  // Validates and applies the current page; with runOk, ends the dialog too.
  virtual BOOL ApplyCurrentPage(BOOL runOk);

  BOOL OnInitDialog() override;

 protected:
  void OnOK() override;
  void OnCancel() override;

  BOOL MergeTemplate();
  BOOL CreateTabs();
  BOOL CreatePage(int tab);
  // A copy of `control` in this dialog; -1 keeps the control's own coordinate.
  HWND CloneControl(HWND control, int x = -1, int y = -1);

  afx_msg void OnTabSelChanging(NMHDR* header, LRESULT* result);
  afx_msg void OnTabSelChange(NMHDR* header, LRESULT* result);
  afx_msg LRESULT OnShowStartTab(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void MoveFileControls(POINT offset);
  void CreateButtons();
  void LayoutButtons();
  void SaveFileControls();
  void RestoreFileControls();
  // The dialog's own OK and Cancel buttons, made by CreateButtons.
  bool IsOwnButton(HWND window) const;
  HWND m_ownButtons[2] = {};
};

class QNDUL_API bxCExtFileDialog : public bxCTabbedFileDialog {
 public:
  bxCExtFileDialog(LPCSTR fileTabCaption, BOOL openFileDialog, LPCSTR defaultExt = nullptr, LPCSTR fileName = nullptr,
                   DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR filter = nullptr,
                   CWnd* parent = nullptr);

  HWND m_hHistoryCombo = 0;
  SIZE m_sizeExtra{};
  CString m_strFilterText;
  CString m_strLastDir;
  CString m_strHistoryName;

  // Reads the dialog's remembered folder and file type; the name also turns
  // the history on. FALSE for an empty name or a missing string.
  virtual BOOL RestoreLastDir(LPCSTR name);
  virtual BOOL RestoreLastDir(UINT nameId);
  virtual void SetExtraSize(SIZE size) { m_sizeExtra = size; }
  virtual void SetTitle(LPCSTR title) { m_ofn.lpstrTitle = title; }
  virtual BOOL AddToRecentDocs();
  // Stores the file type, the folder and (for a file) the history.
  virtual BOOL RememberChoice();

  // Remembers the choice when the user chose a name.
  INT_PTR DoModal() override;

  void LoadFilter(UINT filterId);
  // The filter gains an "All known types" entry before "*.*".
  void AddAllTypesFilter();
  // Turns m_strFilterText's '|' into zeros and points the record at it.
  void ConvertFilter();

  BOOL OnInitDialog() override;

  // The id of the registered message "bxCExtFileDialog_InitContextHelp".
  static UINT s_nInitHelpMessage;

  // The explorer-style dialog's hook (m_ofn.lCustData the object): the
  // object takes the file dialog when the hook dialog starts and gets
  // BX_WM_FILEDLG_INIT; the dialog's notifications come to it as WM_NOTIFY,
  // a non-zero answer to CDN_FILEOK refusing the name.
  static UINT_PTR CALLBACK ExplorerHookProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  void AddExtraArea();
  void CreateHistoryCombo();
  BOOL ShowHelp(HWND control, UINT command);
  // The section of this dialog's settings.
  CString SectionName() const;

  // The history list's notifications come as those of the file-name field.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnHistorySelChange();
  afx_msg void OnHistoryNotify(UINT code);
  afx_msg void OnContextMenu(CWnd* wnd, POINT point);
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  afx_msg LRESULT OnInitContextHelp(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnExplorerInit(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  static LRESULT CALLBACK HistoryEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

// Watches the shell's file view of a fixed-folder dialog: folders are taken
// out of its list, and the list ignores Backspace (no going up) and the
// right mouse button (no context menu).
class QNDUL_API bxCShellViewHook : public CWnd {
 public:
  bxCShellViewHook() = default;
  ~bxCShellViewHook() override { Unhook(); }

  // Subclasses the view "SHELLDLL_DefView" of `fileDialog`.
  BOOL Hook(HWND view, HWND fileDialog);
  void Unhook();

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The view's list (id 1), subclassed to swallow keys and clicks.
  class ListGuard : public CWnd {
   public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  };

  void BindList();
  // Takes the list's item out when it names a folder.
  void DropFolder(HWND list, int item);

  HWND m_hFileDialog = 0;
  ListGuard m_list;
  // The open folder, read once per listing.
  CString m_strFolder;
  bool m_bFolderRead = false;
};

class QNDUL_API bxCFixedFolderDialog : public bxCExtFileDialog {
 public:
  // A null folder keeps the current directory.
  bxCFixedFolderDialog(LPCSTR folder, LPCSTR filter, LPCSTR title, CWnd* parent = nullptr);

  CString m_strFolder;
  CString m_strDialogTitle;
  bxCShellViewHook m_viewHook;

  BOOL OnInitDialog() override;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  afx_msg void OnParentNotify(UINT message, LPARAM lParam);
  afx_msg LRESULT OnCheckFolder(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};
