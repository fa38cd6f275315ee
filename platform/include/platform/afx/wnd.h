// CWnd: a framework object attached to a window handle. Windows created
// through the framework (or subclassed by it) get their messages through
// AfxWndProc, which hands them to the object's WindowProc and message map.
//
// Each thread keeps two maps from handles to objects: the permanent map of
// attached objects, and the temporary map of wrappers FromHandle makes for
// windows nobody attached; temporaries are deleted when the thread's loop
// goes idle (AfxDeleteTempMaps), so their pointers must not be kept.
#pragma once

#include <platform/afx/cmd_target.h>
#include <platform/afx/string.h>
#include <platform/user.h>
#include <platform/user/dialogs.h>

class CDC;
class CDataExchange;
class CMenu;
class CWnd;
class CScrollBar;
struct AfxWndAccess;
struct HELPINFO;

// The window procedure of every framework window.
extern "C" PLATFORM_API LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

class PLATFORM_API CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)
 public:
  CWnd();
  // Destroys a window the object still owns (permanent, created or
  // subclassed by it).
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = 0;

  operator HWND() const { return m_hWnd; }
  HWND GetSafeHwnd() const { return m_hWnd; }
  BOOL operator==(const CWnd& other) const { return m_hWnd == other.m_hWnd; }

  // The attached object of `hwnd`, else a temporary wrapper; null for 0.
  static CWnd* FromHandle(HWND hwnd);
  // The attached object of `hwnd`, or null.
  static CWnd* FromHandlePermanent(HWND hwnd);
  // Deletes this thread's temporary wrappers.
  static void DeleteTempMap();

  // Puts the object in the permanent map for `hwnd` (FALSE when the object
  // already has a window or the handle is invalid or attached elsewhere).
  BOOL Attach(HWND hwnd);
  HWND Detach();

  // Creation. The object is attached before the window's first message
  // (through a WH_CBT hook, or the first message reaching AfxWndProc), so
  // WM_NCCREATE and WM_CREATE reach its message map; a window whose class
  // has a procedure of its own is attached and subclassed when neither
  // happened by the time CreateWindowExA returns.
  virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                      LPVOID context = nullptr);
  BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                int height, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
  BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, LPVOID param = nullptr);
  // An ActiveX control by class or program id: none is registered here, so
  // FALSE with REGDB_E_CLASSNOTREG as the last error.
  BOOL CreateControl(LPCSTR classOrProgId, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  virtual BOOL DestroyWindow();
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  // Called after WM_NCDESTROY once the object is detached; objects that
  // own themselves delete themselves here.
  virtual void PostNcDestroy();

  // Subclassing: the window's procedure becomes AfxWndProc and the old one
  // is called by Default/DefWindowProc.
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();
  virtual void PreSubclassWindow();

  // Message handling.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The default handling of the message now being dispatched.
  LRESULT Default();
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // A control's chance to handle a notification its parent reflects back.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Offers the message now being dispatched to the framework object of
  // `child` as a reflected message.
  static BOOL ReflectLastMsg(HWND child, LRESULT* result = nullptr);
  BOOL SendChildNotifyLastMsg(LRESULT* result = nullptr);

  virtual BOOL PreTranslateMessage(MSG* msg);
  // PreTranslateMessage of the message's window and its parents up to (and
  // with) `stop`; TRUE when one of them took the message.
  static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);
  // The message now being dispatched on this thread.
  static const MSG* GetCurrentMessage();

  // Sends `message` to every child (and their children when `deep`).
  // With onlyPermanent, windows without a CWnd of their own (controls
  // inside controls) are passed over; their children are still reached.
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE,
                                BOOL onlyPermanent = FALSE);
  // Updates every child control's state from the command handlers of
  // `target` (a control with no handler is disabled when disableIfNoHandler).
  void UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler);

  // Window state.
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int id);
  CWnd* GetParent() const;
  CWnd* SetParent(CWnd* newParent);
  CWnd* GetOwner() const;
  CWnd* GetTopLevelParent() const;
  CWnd* GetDlgItem(int id) const;
  CWnd* GetWindow(UINT relation) const;
  CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const;
  CWnd* GetNextDlgGroupItem(CWnd* control, BOOL previous = FALSE) const;
  BOOL IsChild(const CWnd* wnd) const;
  BOOL IsWindowVisible() const;
  BOOL IsWindowEnabled() const;
  BOOL IsIconic() const;
  BOOL IsZoomed() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL ShowWindow(int command);
  static CWnd* GetFocus();
  CWnd* SetFocus();
  static CWnd* GetActiveWindow();
  CWnd* SetActiveWindow();
  BOOL SetForegroundWindow();
  static CWnd* GetCapture();
  CWnd* SetCapture();
  static CWnd* GetDesktopWindow();
  static CWnd* WindowFromPoint(POINT point);
  CWnd* ChildWindowFromPoint(POINT point) const;

  // Text.
  void SetWindowText(LPCSTR text);
  int GetWindowText(LPSTR text, int maxCount) const;
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;
  void SetDlgItemText(int id, LPCSTR text);
  int GetDlgItemText(int id, LPSTR text, int maxCount) const;
  int GetDlgItemText(int id, CString& text) const;
  void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  void CheckRadioButton(int firstId, int lastId, int checkId);
  int GetCheckedRadioButton(int firstId, int lastId) const;
  LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

  // Geometry.
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void GetClientRect(LPRECT rect) const;
  void GetWindowRect(LPRECT rect) const;
  void ClientToScreen(LPPOINT point) const;
  void ClientToScreen(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const;
  void ScreenToClient(LPRECT rect) const;
  void MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const;
  void MapWindowPoints(CWnd* to, LPRECT rect) const;
  void CenterWindow(CWnd* alternateOwner = nullptr);
  BOOL BringWindowToTop();

  // Painting.
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  void ValidateRect(LPCRECT rect);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT rect = nullptr, HRGN region = 0, UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  void SetRedraw(BOOL redraw = TRUE);
  HDC GetDCHandle();
  int ReleaseDCHandle(HDC hdc);

  // Messages and timers.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
  BOOL KillTimer(UINT_PTR id);
  void SetFont(HFONT font, BOOL redraw = TRUE);
  HFONT GetFont() const;
  int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK);

  // Dialog data exchange: loads the controls from the members (FALSE) or
  // saves and validates them (TRUE); FALSE when a value was refused.
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange* dx);

 protected:
  // Handlers of window messages; each does the default handling.
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg BOOL OnNcCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnNcDestroy();
  afx_msg void OnClose();
  afx_msg void OnPaint();
  afx_msg void OnNcPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
  afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
  afx_msg void OnWindowPosChanged(WINDOWPOS* pos);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  afx_msg void OnActivateApp(BOOL active, DWORD threadId);
  afx_msg int OnMouseActivate(CWnd* topParent, UINT hitTest, UINT message);
  afx_msg void OnEnable(BOOL enable);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnKillFocus(CWnd* newWnd);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnLButtonDown(UINT flags, POINT point);
  afx_msg void OnLButtonUp(UINT flags, POINT point);
  afx_msg void OnLButtonDblClk(UINT flags, POINT point);
  afx_msg void OnRButtonDown(UINT flags, POINT point);
  afx_msg void OnRButtonUp(UINT flags, POINT point);
  afx_msg void OnRButtonDblClk(UINT flags, POINT point);
  afx_msg void OnMButtonDown(UINT flags, POINT point);
  afx_msg void OnMButtonUp(UINT flags, POINT point);
  afx_msg void OnMouseMove(UINT flags, POINT point);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, POINT point);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
  afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
  afx_msg void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnSysKeyUp(UINT key, UINT repeat, UINT flags);
  afx_msg void OnSysChar(UINT ch, UINT repeat, UINT flags);
  afx_msg UINT OnGetDlgCode();
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  afx_msg void OnContextMenu(CWnd* wnd, POINT point);
  afx_msg void OnSysCommand(UINT id, LPARAM lParam);
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* scrollBar);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* scrollBar);
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
  // Reflected to the list or combo box, whose OnChildNotify sees them.
  afx_msg void OnDeleteItem(int id, LPDELETEITEMSTRUCT item);
  afx_msg int OnCompareItem(int id, LPCOMPAREITEMSTRUCT item);
  afx_msg int OnCharToItem(UINT ch, CWnd* listBox, UINT index);
  afx_msg int OnVKeyToItem(UINT key, CWnd* listBox, UINT index);
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg UINT OnNcHitTest(POINT point);
  afx_msg void OnInitMenu(CMenu* menu);
  // Runs the update handlers of the popup's commands (not of the system
  // menu's) so they enable, check or retitle their items before it shows.
  afx_msg void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);
  afx_msg void OnMenuSelect(UINT item, UINT flags, HMENU menu);
  afx_msg void OnCancelMode();
  afx_msg void OnCaptureChanged(CWnd* wnd);
  afx_msg void OnParentNotify(UINT message, LPARAM lParam);
  afx_msg void OnSysColorChange();
  afx_msg BOOL OnQueryNewPalette();
  afx_msg void OnPaletteChanged(CWnd* focusWnd);
  afx_msg void OnDropFiles(HANDLE drop);
  afx_msg void OnChangeCbChain(HWND removed, HWND after);
  afx_msg void OnDrawClipboard();

  // The procedure of a subclassed or superclassed window, called by
  // DefWindowProc; DefWindowProcA when there is none.
  WNDPROC m_pfnSuper = nullptr;

  DECLARE_MESSAGE_MAP()

  friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  friend struct AfxWndAccess;
};
