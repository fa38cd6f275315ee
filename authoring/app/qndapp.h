// The authoring program's application object: start-up in its fixed order,
// the first document, the message loop that steps a running show, idle
// work, the application's commands and the ordered shutdown.
#pragma once

#include <platform/afx/command_ids.h>
#include <platform/afx/win_app.h>
#include <qnden50/progress.h>
#include <qnden50/views.h>
#include <qndul50/settings.h>

#include <array>
#include <memory>

#include "neighbours.h"
#include "notify/notifier.h"
#include "preferences/app_settings.h"

class CArchive;
class CCmdUI;
class CFrameWnd;
class CMenu;
class CView;
class bxCQndDoc;
struct CRuntimeClass;

// The running slide show's control panel, shared with the document's show
// commands: the show steers it through its window; the message loop stops
// the show once the panel asks for that.
class qndShowController {
 public:
  virtual ~qndShowController() = default;
  // The window the show sends its panel messages to; 0 for none.
  virtual HWND PanelWindow() const { return 0; }
  BOOL m_bStopRequested = FALSE;
};
struct qndShowState {
  qxObject* presentation = nullptr;
  std::unique_ptr<qndShowController> controller;
  // The loop's steps of the show since it started (its frame count).
  LONG steps = 0;
};
qndShowState& qndRunningShow();

// What the idle work asks of the program's main window.
class qndIdleFrame {
 public:
  virtual ~qndIdleFrame() = default;
  // The frame's share of one idle pass, before the queued notifications go.
  virtual void OnIdleFrame(LONG count) = 0;
};

// While 0 the message loop does not pre-translate messages (in-place
// editors and mouse captures clear it while they work).
extern BOOL g_qndPreTranslate;

class bxCQndApp : public bxCQndAppSettings {
 public:
  bxCQndApp();
  ~bxCQndApp() override;

  BOOL InitApplication() override;
  BOOL InitInstance() override;
  int Run() override;
  BOOL PumpMessage() override;
  BOOL OnIdle(LONG count) override;
  int ExitInstance() override;
  BOOL ProcessMessageFilter(int code, LPMSG msg) override;
  CDocument* OpenDocumentFile(LPCSTR name) override;
  void WinHelp(DWORD_PTR data, UINT command = 0x0001) override;

  // TRUE while a show presentation is set; stops the show first when its
  // controller asks for it.
  BOOL IsShowRunning();
  // Ends the show when the engine says nothing plays any more.
  void StepShow();
  // Idle: the pending show states of the floating frames are applied.
  void ShowDelayedFrames();

  LONG OpenEngineContext();
  LONG CloseEngineContext();
  void SetEngineContextWindow(CFrameWnd* frame);
  qxContext* GetEngineContext() const { return m_engineContext; }

  bxCSettings* GetUserStore() const { return m_pUserSettings.get(); }
  bxCSettings* GetMachineStore() const { return m_pMachineSettings.get(); }

  // Application commands.
  void WriteRecentFileList();
  CMenu* FindPreviewMenu();
  void RefreshFrameCommandUI(CFrameWnd* frame);
  static UINT SerializeLongs(CArchive& archive, LONG* values, UINT count);
  // Removes `path` (without regard to case) from the recent-file list.
  void ForgetRecentFile(LPCSTR path);
  // Adds the path to the shell's recent documents.
  virtual void AddToRecentDocs(LPCSTR path);

  // QND_SNAPSHOT: the queue run empty, the main window saved as `out`, the
  // program ended; 0, or 1 when that failed or the command line's file did
  // not open.
  int RunSnapshot(LPCSTR out);
  BOOL m_bCommandLineFailed = FALSE;

  // The main window's active document, or null.
  bxCQndDoc* GetActiveQndDoc();
  // The main window's active view, or null.
  CView* GetActiveView();

  bxCNotifier m_notifier;
  qndNeighbours m_neighbours = qndNeighbours::StandIns();
  // The frame and view classes of the document template: the program's
  // main window and tabbed view; start-up fails without them.
  const CRuntimeClass* m_pFrameClass = nullptr;
  const CRuntimeClass* m_pViewClass = nullptr;

  BOOL m_bOpenTemplateAsNew = FALSE;
  BOOL m_bClosing = FALSE;
  LONG m_nLastCommandResult = 1;
  // The tool-settings result: what the last tool dialog (text attributes,
  // Button Style) answered, 1 for OK.
  LONG GetToolResult() const { return m_nLastCommandResult; }
  BOOL m_bOpenAsUntitled = FALSE;
  BOOL m_bOpening = FALSE;
  HMODULE m_hExtensionLibrary = 0;
  // The progress object handed to loads and saves; null for none.
  qxProgressSink* m_pProgressSink = nullptr;
  // A page's set-hiding table as the engine's layer callback hands it out.
  std::array<LONG, 256> m_setWords{};

 protected:
  // The outside steps of start-up and shutdown, one each, so that a test
  // can watch them in order.
  virtual BOOL RegisterGenericWindowClass();
  virtual BOOL RegisterControlClasses();
  virtual void InitHelp(LPCSTR folder);
  virtual void ShowSplash();
  virtual void CloseSplash();
  virtual BOOL InitOle();
  virtual void EnableControlContainer();
  virtual HMODULE LoadExtensionLibrary();
  virtual BOOL Enable3dControls();
  virtual LONG OpenContext(const qxContextSetup& setup, qxContext** out);
  virtual LPCSTR RegisterDisplayCtlClass();
  virtual void SetToolbarOptions(UINT menuId, int position);
  virtual void AcceptDroppedFiles();
  virtual void ShowMessage(UINT stringId, UINT style);
  // The open-file dialog with filter string 48000: IDOK with the path.
  virtual INT_PTR RunOpenFileDialog(CString& path);

  // Step 17: what the user starts with.
  void ChooseFirstDocument();
  // One choice of the start-up dialog; TRUE when it finished the dialog.
  BOOL RunStartupChoice(INT_PTR choice);
  // Opens `path` with the open-as-untitled flag given for the call.
  CDocument* OpenWithUntitled(LPCSTR path, BOOL untitled);

  afx_msg void OnFileNew();
  afx_msg void OnFileOpen();
  afx_msg void OnFilePrintSetup();
  // File Exit: the main window's close, as its close box and Alt+F4 close it.
  afx_msg void OnAppExit();
  afx_msg void OnTipOfTheDay();
  afx_msg void OnMediaCatalogue();
  afx_msg BOOL OnOpenRecentFile(UINT id);
  afx_msg void OnPreviewMode(UINT id);
  afx_msg void OnUpdatePreviewMode(CCmdUI* ui);
  afx_msg void OnPreviewJava();
  afx_msg void OnUpdatePreviewJava(CCmdUI* ui);
  afx_msg void OnPreviewBrowser(UINT id);
  afx_msg void OnDefineBrowsers();
  DECLARE_MESSAGE_MAP()

 private:
  qxContext* m_engineContext = nullptr;
  HWND m_hSplash = 0;
  BOOL m_bComponentsCatalogue = FALSE;
  BOOL m_bPreviewBrowsers = FALSE;
};

// The application object, or null when the running one is no bxCQndApp.
bxCQndApp* qndGetApp();
// Its notifier, or null without one.
bxCNotifier* qndGetNotifier();

// The string of the program's resources, empty when missing.
CString qndLoadString(UINT id);

// Gives the command's menu entry (or control) `text`; a menu entry keeps
// the shortcut it shows after its tab.
void qndSetCommandText(CCmdUI* ui, const CString& text);

// Enables or greys what the update asks for: a submenu's entry (asked for by
// its first command) by its position in the holding menu, else the item.
void qndEnableCommand(CCmdUI* ui, BOOL on);

// The message for a medium the engine could not load (`status` 36 to 42
// name the player that is missing, anything else the file), with `path` put
// in its place (never used as a format).
CString qndMediaLoadErrorText(LONG status, LPCSTR path);
