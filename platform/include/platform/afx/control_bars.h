// Control bars of the framework: CControlBar, a child bar docked along one
// side of its frame that updates its items from the frame's command
// handlers when the program is idle, and CToolBar, a bar over the layer's
// toolbar control with its images from one bitmap, its buttons by command
// and a fixed or dynamic layout that wraps the buttons into rows.
#pragma once

#include <platform/afx/cmd_ui.h>
#include <platform/afx/frame_wnd.h>
#include <platform/afx/geometry.h>
#include <platform/user/common_controls.h>

#include <vector>

// Bar styles (CControlBar::m_dwStyle).
#define CBRS_FLOATING 0x0001L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
// The bar styles kept by the bar, not given to its window.
#define CBRS_ALL 0x0040FFFFL

// Modes of CalcDynamicLayout.
#define LM_STRETCH 0x01
#define LM_HORZ 0x02
#define LM_MRUWIDTH 0x04
#define LM_HORZDOCK 0x08
#define LM_VERTDOCK 0x10
#define LM_LENGTHY 0x20
#define LM_COMMIT 0x40

// A toolbar button's style word: the control's button style in the low
// word, its state in the high word with the enabled bit read as disabled.
#define TBBS_BUTTON MAKELONG(TBSTYLE_BUTTON, 0)
#define TBBS_SEPARATOR MAKELONG(TBSTYLE_SEP, 0)
#define TBBS_CHECKBOX MAKELONG(TBSTYLE_CHECK, 0)
#define TBBS_GROUP MAKELONG(TBSTYLE_GROUP, 0)
#define TBBS_CHECKGROUP MAKELONG(TBSTYLE_CHECKGROUP, 0)
#define TBBS_DROPDOWN MAKELONG(TBSTYLE_DROPDOWN, 0)
#define TBBS_CHECKED MAKELONG(0, TBSTATE_CHECKED)
#define TBBS_PRESSED MAKELONG(0, TBSTATE_PRESSED)
#define TBBS_DISABLED MAKELONG(0, TBSTATE_ENABLED)
#define TBBS_HIDDEN MAKELONG(0, TBSTATE_HIDDEN)
#define TBBS_INDETERMINATE MAKELONG(0, TBSTATE_INDETERMINATE)
#define TBBS_WRAPPED MAKELONG(0, TBSTATE_WRAP)

#define ID_SEPARATOR 0
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F

class PLATFORM_API CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)
 public:
  CControlBar() = default;
  ~CControlBar() override;

  // A plain bar of the class "AfxControlBar"; the CBRS_ bits of `style`
  // stay with the bar, the rest go to the window.
  using CWnd::Create;
  BOOL Create(CWnd* parent, DWORD style, UINT id);
  // The bar's window class, registered on first use.
  static LPCSTR BarClass();

  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD style);
  BOOL IsVisible() const;
  BOOL IsHorizontal() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
  // The window that gets the bar's commands: the owner when set, else the
  // parent.
  void SetOwner(CWnd* owner) { m_hWndOwner = owner ? owner->m_hWnd : 0; }
  CWnd* GetOwner() const;
  // The frame whose handlers update the bar: the owner when it is a frame,
  // else the frame the bar sits in.
  CFrameWnd* GetTargetFrame() const;

  // The size the bar wants when docked: across the whole side when
  // `stretch`, along the top or bottom when `horz`.
  virtual CSize CalcFixedLayout(BOOL stretch, BOOL horz);
  // The size for a given length (a width, or a height with LM_LENGTHY).
  virtual CSize CalcDynamicLayout(int length, DWORD mode);
  // Asks `target`'s update handlers for the state of the bar's items.
  virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) = 0;

  DWORD m_dwStyle = 0;
  CFrameWnd* m_pDockSite = nullptr;

  // The sides (CBRS_ALIGN_ bits) the bar may be docked to; with any, the
  // bar can be dragged by its empty parts to another side or off into a
  // floating mini frame.
  void EnableDocking(DWORD dockStyle) { m_dwDockStyle = dockStyle & CBRS_ALIGN_ANY; }
  DWORD m_dwDockStyle = 0;
  BOOL IsFloating() const { return (m_dwStyle & CBRS_FLOATING) != 0; }
  // Docked beside a rectangle: the bar keeps its own size and sits in a
  // row of its side at this place (kept in client coordinates of its
  // frame); otherwise it has a row of its own across the side.
  BOOL m_bDockedAt = FALSE;
  CPoint m_ptDockedAt;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Follows the mouse from a press on the bar's empty part until the
  // button goes up: released near a side the bar and its frame allow, the
  // bar docks there; elsewhere it floats at that point. Escape leaves it.
  void TrackDrag(POINT start);

  HWND m_hWndOwner = 0;

 private:
  // The frame GetTargetFrame last found as the owner `m_hTargetOwner`: it
  // holds while the generation of the command routes (which every window's
  // attaching and detaching moves) stays.
  mutable HWND m_hTargetOwner = 0;
  mutable UINT m_nTargetRoutes = 0;
  mutable CFrameWnd* m_pTargetFrame = nullptr;
};

// The mini frame a floating bar sits in: a small-caption tool window sized
// to the bar; closing it hides the bar. Moved by its caption and let go
// with the mouse near a side that the bar and its frame allow, it hands the
// bar back to that side.
class PLATFORM_API CMiniDockFrameWnd : public CMiniFrameWnd {
  DECLARE_DYNAMIC(CMiniDockFrameWnd)
 public:
  CMiniDockFrameWnd() = default;
  BOOL Create(CWnd* parent, CControlBar* bar);
  CControlBar* GetBar() const { return bar_; }
  void RecalcLayout() override;

 protected:
  afx_msg void OnClose();
  afx_msg LRESULT OnNcLButtonDown(WPARAM hit, LPARAM where);
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

 private:
  CControlBar* bar_ = nullptr;
};

class CToolBar;

// The update object of a toolbar button: enabling and checking change the
// button's style word.
class PLATFORM_API CToolCmdUI : public CCmdUI {
 public:
  void Enable(BOOL on = TRUE) override;
  void SetCheck(int check = 1) override;
  void SetText(LPCSTR) override {}
  CToolBar* Bar() const;
};

class PLATFORM_API CToolBar : public CControlBar {
  DECLARE_DYNAMIC(CToolBar)
 public:
  CToolBar() = default;
  ~CToolBar() override;

  // The bar over the layer's toolbar control; `ctrlStyle` holds the
  // control's own TBSTYLE_ bits. CBRS_TOOLTIPS gives the buttons tool tips,
  // their texts asked of the frame.
  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
  BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = TBSTYLE_FLAT, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT id = AFX_IDW_TOOLBAR);

  void SetSizes(SIZE button, SIZE image);
  // The button images: a bitmap resource loaded with the system colours,
  // or a bitmap the bar takes over; images sit side by side, each as wide
  // as the image size. The button face colour shows through.
  BOOL LoadBitmap(LPCSTR resourceName);
  BOOL LoadBitmap(UINT resourceId) { return LoadBitmap(MAKEINTRESOURCEA(resourceId)); }
  BOOL SetBitmap(HBITMAP bitmap);
  // One button per id, images numbered in order; ID_SEPARATOR gives a
  // separator. Null ids make `count` empty buttons for SetButtonInfo.
  BOOL SetButtons(const UINT* ids, int count);

  int GetCount() const;
  int CommandToIndex(UINT id) const;
  UINT GetItemID(int index) const;
  void GetItemRect(int index, LPRECT rect) const;
  UINT GetButtonStyle(int index) const;
  void SetButtonStyle(int index, UINT style);
  void GetButtonInfo(int index, UINT& id, UINT& style, int& image) const;
  void SetButtonInfo(int index, UINT id, UINT style, int image);

  HBITMAP GetImageWell() const { return m_hbmImageWell; }
  CSize GetImageSize() const { return m_sizeImage; }
  CSize GetButtonSize() const { return m_sizeButton; }

  CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
  CSize CalcDynamicLayout(int length, DWORD mode) override;
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

  // The timer that notices the mouse leaving a fly-by bar.
  static constexpr UINT_PTR kFlyByTimer = 0xE000;

 protected:
  // During context help a button answers with its command's help context
  // (HID_BASE_COMMAND + its id); with CBRS_FLYBY the frame's message pane
  // follows the button under the mouse.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The command of the button at a client point; ID_SEPARATOR off them.
  UINT CommandAt(POINT at) const;
  // The prompt of `id` (the idle text for ID_SEPARATOR) in the message pane
  // when it changes.
  void ShowFlyBy(UINT id);
  UINT m_nFlyBy = ID_SEPARATOR;
  // Runs the update of one button through `state`; the bar's own handlers
  // answer first.
  void UpdateButtonThrough(CToolCmdUI& state, int index, CCmdTarget* target, BOOL disableIfNoHandler);
  // Breaks the buttons into rows no wider than `width` (a separator ends
  // the row where one can) and returns the size they take.
  CSize WrapTo(int width);
  CSize ButtonsExtent() const;

  CSize m_sizeButton{23, 22};
  CSize m_sizeImage{16, 15};
  HBITMAP m_hbmImageWell = 0;
  HIMAGELIST m_hImages = 0;

 private:
  BOOL RebuildImages();
  void SetWrapped(int index, BOOL wrapped);

  // What the idle updates learnt of each button for one target under one
  // generation of the command routes. A button whose command no update
  // handler answers takes its state from whether the route holds a
  // handler, which only a change of the routes changes: once applied it is
  // settled and not asked again until the routes, the target, the buttons
  // or their enabled state from elsewhere change. A button whose route's
  // first update handler answered is asked of that handler straight, the
  // targets before it having none, until the routes change or the handler
  // lets routing go on.
  struct KnownButton {
    UINT id = 0;
    CCmdUI::Route route;
  };
  // The entry of button `index` of `count`, after forgetting what no longer
  // holds; null when the index is outside the bar.
  KnownButton* KnownButtonAt(int index, UINT count, const CCmdTarget* target, BOOL disableIfNoHandler);
  void ForgetButtons() { m_known.clear(); }
  std::vector<KnownButton> m_known;
  UINT m_nKnownRoutes = 0;
  const CCmdTarget* m_pKnownTarget = nullptr;
  BOOL m_bKnownDisable = FALSE;
  // Set while an update applies its answers to the buttons.
  bool m_bApplying = false;

  // The control's buttons as the bar last read them: each one's command and
  // style word. Only a message to the bar changes them from outside, so
  // they are kept while none but its idle update and its painting reached
  // any toolbar since they were read (m_nMirrorEpoch), and are not used while
  // such a message is being handled; the bar's own style writes keep them.
  struct MirroredButton {
    UINT id = 0;
    UINT style = 0;
  };
  // The buttons while they are kept, else null: the getters then ask the
  // control, so a loop of writes does not read the whole bar each time.
  const std::vector<MirroredButton>* KeptMirror() const;
  // The buttons, read again when they are not kept (the idle update); null
  // while they cannot be (inside a message to a toolbar, or without a window).
  const std::vector<MirroredButton>* Mirror() const;
  const std::vector<MirroredButton>* ReadMirror() const;
  // Reads button `index` into the mirror again after a write.
  void RemirrorButton(int index);
  // Button `index` as the control has it.
  MirroredButton ReadButton(int index) const;
  mutable std::vector<MirroredButton> m_mirror;
  mutable UINT m_nMirrorEpoch = 0;
  mutable HWND m_hWndMirrored = 0;
};

// A bar whose face is a modeless dialog made from a template: its controls
// are children of the bar, their notifications and commands go to the
// bar's owner (the frame), and it keeps the template's size when docked.
class PLATFORM_API CDialogBar : public CControlBar {
  DECLARE_DYNAMIC(CDialogBar)
 public:
  CDialogBar() = default;
  ~CDialogBar() override;

  // The bar from dialog template `templateId` of the resource chain; FALSE
  // when the template is missing or the window cannot be made.
  using CControlBar::Create;
  BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id);
  BOOL Create(CWnd* parent, LPCSTR templateName, UINT style, UINT id);

  CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
  // Keys typed in the bar take the dialog keyboard interface (Enter presses
  // the default button, Alt and a letter the control it marks, Tab moves),
  // once the frames around the bar have had their accelerators.
  BOOL PreTranslateMessage(MSG* msg) override;

  // The template's size in pixels.
  CSize m_sizeDefault{0, 0};

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
