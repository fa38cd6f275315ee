// Frame windows of the framework: CFrameWnd (creation from a resource id
// with its menu, accelerators and title, the client view made from a
// run-time class, the active view, command routing through view, document
// and application, control bars docked along its sides, the message pane's
// prompts, the bars' show and hide commands, Shift+F1 context help, close)
// and CMiniFrameWnd, a tool window frame with a small caption and its
// system menu.
#pragma once

#include <platform/afx/msg_map.h>
#include <platform/afx/geometry.h>
#include <platform/afx/wnd.h>

#include <vector>

class CControlBar;
class CDocTemplate;
class CDocument;
class CView;
class CFrameWnd;
struct CRuntimeClass;

// What the framework hands down while it makes a frame and its views.
struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

// Frame styles: the caption shows the document's title after the frame's.
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00040000L

// Sent to a frame's descendants once a frame and its views are made.
#define WM_INITIALUPDATE 0x0364
// Puts a text (lParam) or the prompt of a string id (wParam) in the
// message pane.
#define WM_SETMESSAGESTRING 0x0362
// Asked of a window during context help: the help context at the point
// (lParam), 0 when it has none.
#define WM_HELPHITTEST 0x0366

#define ID_CONTEXT_HELP 0xE145
#define ID_HELP_INDEX 0xE142
#define ID_VIEW_TOOLBAR 0xE800
#define ID_VIEW_STATUS_BAR 0xE801
#define ID_INDICATOR_CAPS 0xE701
#define ID_INDICATOR_NUM 0xE702
#define AFX_IDS_IDLEMESSAGE 0xE001
#define AFX_IDW_STATUS_BAR 0xE801
// Help contexts of commands and of resources (frames, dialogs).
#define HID_BASE_COMMAND 0x00010000UL
#define HID_BASE_RESOURCE 0x00020000UL

class PLATFORM_API CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)
 public:
  CFrameWnd() = default;
  ~CFrameWnd() override;

  // A null class name uses the framework's own frame class.
  using CWnd::Create;
  BOOL Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent = nullptr,
              LPCSTR menuName = nullptr, DWORD exStyle = 0, CCreateContext* context = nullptr);
  // Creates the frame from resource `resourceId`: the menu and the
  // accelerators of that id, the title from the first line of its string.
  virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* parent = nullptr, CCreateContext* context = nullptr);
  // Makes the client: the context's view, when it names a view class.
  virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
  // A view of the context's class as a child with `id`, shown, attached to
  // the context's document; it deletes itself when destroyed.
  CWnd* CreateView(CCreateContext* context, UINT id = 0xE900);

  CView* GetActiveView() const;
  void SetActiveView(CView* view, BOOL notify = TRUE);
  virtual CDocument* GetActiveDocument();
  // After creation: the first view becomes the active one, every
  // descendant gets WM_INITIALUPDATE, the caption is updated and the frame
  // shown when asked.
  virtual void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);
  // Shows the frame with `cmdShow` (-1: shown, or restored when iconic)
  // and brings it to the top, unless the command shows it without
  // activating it or hides it.
  virtual void ActivateFrame(int cmdShow = -1);
  virtual void OnUpdateFrameTitle(BOOL addToTitle);
  const CString& GetTitle() const { return m_strTitle; }
  void SetTitle(LPCSTR title) { m_strTitle = title ? title : ""; }

  // Places the visible control bars along the sides they are docked to
  // (top and bottom bars across the whole width, left and right ones
  // between them), then sizes the view (the child with id AFX_IDW_PANE_FIRST, else the
  // first child that is not a bar) to the rest of the client area.
  virtual void RecalcLayout();
  // The sides (CBRS_ALIGN_ bits) that bars may dock to.
  void EnableDocking(DWORD dockStyle) { m_dwDockStyle = dockStyle; }
  // Docks the bar to a side: AFX_IDW_DOCKBAR_TOP, _LEFT, _RIGHT or
  // _BOTTOM, or 0 for the first side both the bar and the frame allow.
  void DockControlBar(CControlBar* bar, UINT dockBarId = 0);
  // Docks the bar to a side beside `rect` (screen coordinates; another
  // bar's window rectangle moved one pixel on puts it after that bar): the
  // bar takes its own size in the row the rectangle's top left corner falls
  // in, as near that corner as the bars before it let it; one that no
  // longer fits after them starts the row below.
  void DockControlBar(CControlBar* bar, UINT dockBarId, LPCRECT rect);
  // Takes the bar out of its side into a mini dock frame whose client's
  // top left corner is at `point` (screen); `style` 0 or CBRS_ALIGN_TOP
  // lays it out across, CBRS_ALIGN_LEFT down.
  void FloatControlBar(CControlBar* bar, CPoint point, DWORD style = 0);
  // The bar child with `id`, or null.
  CControlBar* GetControlBar(UINT id) const;
  // Writes the state of every bar with an id into the program's profile:
  // section `profileName` + "-Summary" holds the bar count, and
  // "<profileName>-Bar<n>" each bar's id, visibility, side (a dock bar id,
  // or AFX_IDW_DOCKBAR_FLOAT) and position.
  void SaveBarState(LPCSTR profileName) const;
  // Puts the bars back as SaveBarState left them; entries for bars the
  // frame no longer has, or that cannot be read, are passed over.
  void LoadBarState(LPCSTR profileName);
  // The bars docked to the frame and those floating in its mini frames.
  std::vector<CControlBar*> AllControlBars() const;
  // A floating bar's mini frame follows at once, or with `delay` at the
  // program's next idle pass (DelayShow).
  void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
  // Leaves `show` (SW_HIDE or a show command) for the program's next idle
  // pass to take through ShowDelayed.
  void DelayShow(int show);
  // Takes the show state DelayShow left, if any.
  void ShowDelayed();
  // The show state the frame takes at the next idle pass, or -1 for none.
  int GetShowDelay() const { return m_nShowDelay; }
  // How many frames of the process have a show state left: while none
  // has, an idle pass need not look for them.
  static LONG DelayedShowCount();
  // The text of the status bar's message pane.
  void SetMessageText(LPCSTR text);
  void SetMessageText(UINT id);

  // Shift+F1: the help cursor follows the mouse until a click, whose
  // window's help context goes to the application's WinHelp; Escape or
  // the right button leaves without help. m_bHelpMode is TRUE meanwhile.
  afx_msg void OnContextHelp();
  BOOL m_bHelpMode = FALSE;
  // Help for the frame; the default asks the application.
  virtual void WinHelp(DWORD_PTR data, UINT command = 0x0001);

  BOOL PreTranslateMessage(MSG* msg) override;
  // A bar's tool tip asks for its text: the part of the command's string
  // after the line break.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

  DWORD m_dwDockStyle = 0;
  UINT m_nIDHelp = 0;
  HACCEL m_hAccelTable = 0;
  // Set for frames made by a document template: the object goes with its
  // window.
  BOOL m_bAutoDelete = FALSE;

  // The framework's frame window class, registered on first use.
  static LPCSTR FrameClass();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnClose();
  afx_msg void OnNcDestroy();
  afx_msg void OnSetFocus(CWnd* oldWnd);
  // New system colours reach the frame's windows too: bars and views redraw
  // what they drew in the old ones.
  afx_msg void OnSysColorChange();
  afx_msg void OnMenuSelect(UINT item, UINT flags, HMENU menu);
  afx_msg LRESULT OnSetMessageString(WPARAM id, LPARAM text);
  afx_msg BOOL OnBarCheck(UINT id);
  afx_msg void OnUpdateControlBarMenu(CCmdUI* ui);
  afx_msg void OnUpdateKeyIndicator(CCmdUI* ui);
  void PostNcDestroy() override;
  // The prompt of `id`: its string up to the first line break.
  static CString PromptOf(UINT id);

  CString m_strTitle;
  HWND m_hWndActiveView = 0;
  DECLARE_MESSAGE_MAP()

 private:
  DWORD DockSideFor(CControlBar* bar, UINT dockBarId) const;
  void AttachBar(CControlBar* bar, DWORD side);
  // Drops the show state left, and its part of DelayedShowCount.
  void ForgetShowDelay();

  int m_nShowDelay = -1;

  // The view object of m_hWndActiveView as last looked up; it holds while
  // the handle and the command-route generation (which every window's
  // attaching and detaching moves) stay.
  mutable HWND m_hWndViewLookedUp = 0;
  mutable UINT m_nViewLookUpRoutes = 0;
  mutable CView* m_pViewLookedUp = nullptr;
};

// Ends what the mouse was doing before a press reaches `receiver`: an open
// menu is closed, and a window other than the receiver that holds the mouse
// capture (a drag, a resize, a pressed button) is sent WM_CANCELMODE.
PLATFORM_API void AfxCancelModes(HWND receiver);

// Mini frame styles, kept by the frame and not given to its window: moved
// by its border as by its caption, and a border without size corners.
#define MFS_4THICKFRAME 0x00000200L
#define MFS_MOVEFRAME 0x00000800L

class PLATFORM_API CMiniFrameWnd : public CFrameWnd {
  DECLARE_DYNAMIC(CMiniFrameWnd)
 public:
  CMiniFrameWnd() = default;

  // A small-caption tool window; WS_SYSMENU gives it its system menu.
  BOOL Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent = nullptr, UINT id = 0);
};
