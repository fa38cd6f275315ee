// The thread and application objects: the message loop with idle
// processing, pre-translation through the window tree, and the program's
// start (AfxWinMain).
#pragma once

#include <platform/afx/cmd_target.h>
#include <platform/afx/collection_base.h>
#include <platform/afx/doc_manager.h>
#include <platform/afx/recent_file_list.h>
#include <platform/afx/string.h>
// WIN.INI calls are macros naming their A forms; the members below take the
// same names in every unit that sees this class.
#include <platform/profile.h>
#include <platform/user.h>
#include <platform/user/printdlg.h>

#include <memory>
#include <vector>

class CWnd;
class CDocTemplate;
class CDocument;
struct AFX_MODULE_STATE;

// Sent to the main window and its descendants while the loop is idle so
// they update their controls' command states.
#define WM_IDLEUPDATECMDUI 0x0363
// Posted to wake a modal loop for idle processing; never dispatched.
#define WM_KICKIDLE 0x036A

class PLATFORM_API CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)
 public:
  CWinThread();
  ~CWinThread() override;

  CWnd* m_pMainWnd = nullptr;
  DWORD m_nThreadID = 0;
  MSG m_msgCur{};

  virtual BOOL InitInstance();
  // The exit code of the loop: the WM_QUIT's wParam.
  virtual int ExitInstance();
  // The message loop: idle passes while the queue is empty, then messages
  // until WM_QUIT.
  virtual int Run();
  // Takes and dispatches one message; FALSE on WM_QUIT.
  virtual BOOL PumpMessage();
  // Idle work: count 0 updates the windows' command states; every pass
  // deletes the temporary objects. TRUE asks for another pass.
  virtual BOOL OnIdle(LONG count);
  // FALSE for messages that do not end an idle period (mouse moves that
  // do not move, paints, the caret's blink).
  virtual BOOL IsIdleMessage(MSG* msg);
  // PreTranslateMessage of the message's window and its parents.
  virtual BOOL PreTranslateMessage(MSG* msg);
  // Messages of modal loops (dialog boxes, menus) before they handle them.
  virtual BOOL ProcessMessageFilter(int code, LPMSG msg);
  virtual CWnd* GetMainWnd();

 private:
  POINT last_mouse_{-1, -1};
};

class PLATFORM_API CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)
 public:
  // The one application object of the program; AfxGetApp returns it.
  explicit CWinApp(LPCSTR appName = nullptr);
  ~CWinApp() override;

  LPCSTR m_pszAppName = nullptr;
  HINSTANCE m_hInstance = 0;
  HINSTANCE m_hPrevInstance = 0;
  LPSTR m_lpCmdLine = nullptr;
  int m_nCmdShow = SW_SHOWNORMAL;
  LPCSTR m_pszHelpFilePath = nullptr;
  LPCSTR m_pszProfileName = nullptr;
  LPCSTR m_pszRegistryKey = nullptr;

  virtual BOOL InitApplication();
  BOOL InitInstance() override;
  int ExitInstance() override;
  int Run() override;
  BOOL OnIdle(LONG count) override;

  HCURSOR LoadCursor(LPCSTR name) const;
  HCURSOR LoadCursor(UINT id) const;
  HCURSOR LoadStandardCursor(LPCSTR name) const;
  HICON LoadIcon(LPCSTR name) const;
  HICON LoadIcon(UINT id) const;
  HICON LoadStandardIcon(LPCSTR name) const;

  // The profile: the registry under "Software\<company>\<app>" once
  // SetRegistryKey was called, else the application's INI file.
  void SetRegistryKey(LPCSTR company);
  CString GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultText = nullptr);
  BOOL WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR text);
  UINT GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue);
  BOOL WriteProfileInt(LPCSTR section, LPCSTR entry, int value);

  // The help file (m_pszHelpFilePath) at `data` for `command`, over the
  // main window.
  virtual void WinHelp(DWORD_PTR data, UINT command = 0x0001);
  // Copies the path the help calls use.
  void SetHelpPath(LPCSTR path);

  // Every message box of the framework, captioned with the application's
  // name: over the main window, or over its last active popup while a
  // modal dialog holds it disabled (no owner while it is hidden), with the
  // other windows it owns disabled while the box is up. A box without an
  // icon gets the exclamation mark, except Abort/Retry/Ignore and
  // Retry/Cancel. A nonzero promptId makes m_dwPromptContext
  // HID_BASE_PROMPT + promptId while the box is up.
  virtual int DoMessageBox(LPCSTR prompt, UINT type, UINT promptId);
  // The help context of the prompt on screen; 0 when there is none.
  DWORD m_dwPromptContext = 0;

  // The document manager keeps the templates; the first template added
  // makes one when there is none.
  std::unique_ptr<CDocManager> m_pDocManager;
  void AddDocTemplate(CDocTemplate* docTemplate);
  POSITION GetFirstDocTemplatePosition() const;
  CDocTemplate* GetNextDocTemplate(POSITION& position) const;
  int GetOpenDocumentCount();
  // File New: a new document of the first template.
  afx_msg void OnFileNew();
  // File Open: the open dialog with the templates' filters, then
  // OpenDocumentFile.
  afx_msg void OnFileOpen();
  // Print Setup: the print-setup dialog; the printer chosen becomes the
  // application's (m_hDevMode, m_hDevNames).
  afx_msg void OnFilePrintSetup();
  // The file opened by the document manager.
  virtual CDocument* OpenDocumentFile(LPCSTR path);
  virtual BOOL SaveAllModified();
  // Every template's documents closed.
  void CloseAllDocuments(BOOL endSession);
  // The templates' file types for the shell (see CDocManager).
  void RegisterShellFileTypes(BOOL compatible = FALSE);
  void EnableShellOpen() {}

  // The recent-file list ("Recent File List", "File%d") of `maxMRU`
  // entries, read from the profile; 0 keeps none.
  void LoadStdProfileSettings(UINT maxMRU = 4);
  // Writes the recent-file list back.
  void SaveStdProfileSettings();
  virtual void AddToRecentFileList(LPCSTR pathName);
  std::unique_ptr<CRecentFileList> m_pRecentFileList;
  // Recent file n (ID_FILE_MRU_FILE1 + n - 1) opened; an entry that fails
  // to open leaves the list.
  afx_msg BOOL OnOpenRecentFile(UINT id);
  // Puts the recent files into the menu in place of the first one's item.
  afx_msg void OnUpdateRecentFileMenu(CCmdUI* ui);

  // The printer of the application: its device mode and names (global
  // memory), empty until print setup or the first print.
  HGLOBAL m_hDevMode = 0;
  HGLOBAL m_hDevNames = 0;
  // Fills `pd` with the application's printer, the default one first.
  BOOL GetPrinterDeviceDefaults(PRINTDLGA* pd);

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  AFX_MODULE_STATE* module_state_ = nullptr;
  CString app_name_;
  CString help_path_;
  CString registry_key_;
};

PLATFORM_API CWinApp* AfxGetApp();
PLATFORM_API CWinThread* AfxGetThread();
PLATFORM_API CWnd* AfxGetMainWnd();
PLATFORM_API LPCSTR AfxGetAppName();
// Fills in the application object's instance, command line and show state.
PLATFORM_API BOOL AfxWinInit(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow);
// AfxWinInit, InitApplication, InitInstance and Run; the program's exit code.
PLATFORM_API int AfxWinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow);
