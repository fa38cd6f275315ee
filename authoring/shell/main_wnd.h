// bxCMainWnd: the program's single frame window. It holds the tabbed view,
// the seven docking toolbars and the status bar, and the eight floating
// panes; it remembers its place, routes commands to the panes' views,
// keeps the bars in step with the active view, imports dropped files and
// answers the palette messages.
#pragma once

#include <platform/afx/frame_wnd.h>
#include <platform/shell.h>
#include <qnden50/objects.h>
#include <qndul50/multitimer.h>

#include <array>
#include <memory>

#include "frame/status_bar.h"
#include "panes/popup_view.h"
#include "qndapp.h"
#include "shell/toolbars.h"

class CControlBar;
class CView;
class bxCQndPopupView;
class bxCQndDoc;
class bxCQndView;
class bxCNotesView;

// Control-bar mask bits of the seven toolbars.
#define QND_BAR_SLIDE 0x01
#define QND_BAR_TOOLS 0x02
#define QND_BAR_TEXT 0x04
#define QND_BAR_OUTLINE 0x08
#define QND_BAR_SORTER 0x10
#define QND_BAR_COMPONENT 0x20
#define QND_BAR_STANDARD 0x40
// Bit of the Toolbars preference: the bars show tool tips.
#define QND_BARS_TOOLTIPS 0x10000000

// Indices of GetFloatingWindow; the Sets window has none.
enum qndFloatingIndex : int {
  QND_PANE_RESOURCES = 0,
  QND_PANE_TIMELINE = 1,
  QND_PANE_TUNEPAD = 2,
  QND_PANE_NOTES = 3,
  QND_PANE_ASSISTANT = 4,
  QND_PANE_PREVIEW = 5,
  QND_PANE_LINKS = 6,
  QND_PANE_COUNT = 7
};

// The idle update of the Timeline's view (wParam the idle count), sent by
// the main window's share of the program's idle work.
#define QND_WM_IDLE_UPDATE 0x0512

class bxCMainWnd : public CFrameWnd, public qndIdleFrame {
  DECLARE_DYNCREATE(bxCMainWnd)
 public:
  bxCMainWnd();
  ~bxCMainWnd() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  void OnUpdateFrameTitle(BOOL addToTitle) override;
  void InitialUpdateFrame(CDocument* doc, BOOL makeVisible) override;
  // Idle: the Standard bar's Undo and Redo buttons follow the document.
  void OnIdleFrame(LONG count) override;

  // The bar of a mask bit (1, 2, 4, ..., 64), null for any other value.
  CControlBar* GetControlBar(int bit);
  void ShowControlBarsByMask(int mask, BOOL show);
  // The Toolbars preference from the bars visible now.
  void SaveToolbarState();
  // Tool tips on or off for the seven bars and the toolbars of the
  // Resources and Timeline panes.
  void SetBarToolTips(BOOL on);
  // Takes the focus without reacting to it.
  void SetFocusQuiet();

  bxCQndPopupView* GetFloatingWindow(int index);
  bxCQndPopupView* GetSetsWindow() { return m_pFloating[QND_PANE_COUNT].get(); }
  // Shows or hides a pane by `state`, or toggles it without one; a pane
  // that becomes visible rolled up is unrolled when `unroll`.
  void ShowFloatingWindow(int index, BOOL unroll, const BOOL* state = nullptr);
  // The tabbed view switched: the panes follow, code 19 is queued.
  void NotifyViewModeChange(int viewMode, int layer);

  // The item selection of the view, or of the active view when null.
  qxObject* GetFocusObject(bxCQndView* view);
  void SetFollowSelection(BOOL on);
  BOOL GetFollowSelection() const { return m_bFollowSelection; }
  void UpdateToolButtonsForView(CView* view);

  // The text commands (main_wnd_text.cpp). The current block is a copy of
  // the document's current text format, the request an empty block naming
  // the active view's port; FALSE without a document.
  BOOL PrepareTextRequest(qxTextFormat& current, qxTextFormat& request);
  // The request goes to the notes being typed, else to the selected items
  // when all have text; what they then hold becomes the document's current
  // format. Without such a text the document's format for new text takes
  // the request's given entries, or without `apply` the whole request.
  void ApplyTextRequest(qxTextFormat& request, BOOL apply);
  // The Text bar follows the item selection `data` (notifier code 5).
  void FollowSelection(qxObject* data);
  bxCNotesView* GetNotesView();

  // Imports files dropped on a view (its own client point) or on the
  // frame (null: the drop's point is converted).
  void ImportDroppedFiles(HDROP drop, const POINT* viewPoint);

  void RefreshSlideBar();
  // -2 first, -1 previous, 1 next, 2 last slide.
  void NavigateSlide(int direction);
  void RepaintBarButtons(int bit);

  bxCStatusBar& GetStatusBar() { return m_wndStatusBar; }
  bxCMultiTimer& GetTimers() { return m_timers; }
  bxCSlideBar& GetSlideBar() { return m_wndSlideBar; }
  bxCToolsBar& GetToolsBar() { return m_wndToolsBar; }
  // The active view, or the tabbed view's current child, as the program's view.
  bxCQndView* ActiveQndView() const;
  bxCFormatBar& GetFormatBar() { return m_wndFormatBar; }
  bxCOutlineBar& GetOutlineBar() { return m_wndOutlineBar; }
  qndCStandInBar& GetSorterBar() { return *m_pSorterBar; }
  bxCComponentBar& GetComponentBar() { return *m_pComponentBar; }
  bxCStandardToolBar& GetStandardBar() { return m_wndStandardBar; }

  // The default rectangles of the panes: the frame's work area (screen
  // coordinates) made at least 400 x 300 and moved onto a screen of
  // `screen` size.
  static RECT DefaultPaneRect(int index, RECT client, SIZE screen);
  static RECT DefaultSetsRect(RECT client, SIZE screen);
  // The part of the frame that its bars leave to the view, in screen
  // coordinates: where the panes open.
  RECT PaneWorkArea() const;
  // The Toolbars preference after SaveToolbarState.
  static DWORD ToolbarState(DWORD old, DWORD viewMask, DWORD visibleBars);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The view class of a pane slot (QND_PANE_COUNT: Sets).
  virtual const CRuntimeClass* GetPaneViewClass(int slot);

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg BOOL OnQueryNewPalette();
  afx_msg void OnPaletteChanged(CWnd* focusWnd);
  afx_msg void OnDropFiles(HDROP drop);
  afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
  afx_msg LRESULT OnNotification(WPARAM code, LPARAM record);
  afx_msg LRESULT OnSetMessageString(WPARAM id, LPARAM text);

  afx_msg void OnTogglePane(UINT id);
  afx_msg void OnSets();
  afx_msg void OnPreview();
  afx_msg void OnAssistant();
  afx_msg void OnUpdateTogglePane(CCmdUI* ui);
  afx_msg void OnToolbars();
  afx_msg void OnToggleBar(UINT id);
  afx_msg void OnUpdateToggleBar(CCmdUI* ui);
  afx_msg void OnMagnification();
  afx_msg void OnOptions();
  afx_msg void OnAbout();
  afx_msg void OnShowGrid();
  afx_msg void OnUpdateShowGrid(CCmdUI* ui);
  afx_msg void OnSnapToGrid();
  afx_msg void OnUpdateSnapToGrid(CCmdUI* ui);
  afx_msg void OnHelpFinder();
  afx_msg void OnHelp();
  afx_msg void OnContextHelp();
  afx_msg void OnCommonQuestions();
  afx_msg void OnTechnicalSupport();
  afx_msg void OnWebSite();
  afx_msg void OnTextCommand(UINT id);
  afx_msg void OnUpdateTextCommand(CCmdUI* ui);
  afx_msg void OnNavigateCommand(UINT id);
  afx_msg void OnUpdateMenuPopup(CCmdUI* ui);
  afx_msg void OnSlideChosen();
  afx_msg void OnZoomChosen();
  afx_msg void OnZoomTyped();
  afx_msg void OnZoomLeft();
  afx_msg void OnTextStyleChosen();
  afx_msg void OnFontChosen();
  afx_msg void OnFontDropDown();
  afx_msg void OnSizeChosen();
  afx_msg void OnSizeTyped();
  afx_msg void OnSizeLeft();
  DECLARE_MESSAGE_MAP()

 private:
  // The pane slot of a toggle command (QND_PANE_COUNT: Sets), -1 for none.
  static int PaneSlotOfCommand(UINT id);
  // The active document as the program's. Every update handler asks for
  // it: the cast is kept with the document it was made of while the
  // command routes stay (a view given another document, or a document
  // going with its views, moves them).
  bxCQndDoc* ActiveQndDoc();
  CDocument* m_pDocCastFrom = nullptr;
  bxCQndDoc* m_pDocCast = nullptr;
  UINT m_nDocCastRoutes = 0;
  BOOL CreateBars();
  BOOL CreatePanes(CCreateContext* context);
  // Every pane moved to its default rectangle in the work area as it is now.
  void PlacePanesInWorkArea();
  void DockBars();
  // The bars' sides and places under "MainWindowBars", stored at close and
  // taken again at creation.
  void SaveBarPlacement();
  void RestoreBarPlacement();
  void PlaceFromSettings();
  // After a file is opened: the fonts its text uses that are not installed
  // are replaced as the user chooses.
  void ReplaceUnavailableFonts();
  // Flips a presentation property of the grid (42133, 42134).
  void FlipGridProperty(UINT id);
  BOOL GridProperty(UINT id);
  // The point size of the text: outside 6 to 570 it beeps and shows the
  // current size again.
  void ApplyPointSize(LPCSTR text);
  // Code 7: the data object's format, when it has text, is shown.
  void ShowTextFormatOf(qxObject* object);

  bxCSlideBar m_wndSlideBar;
  bxCToolsBar m_wndToolsBar;
  bxCFormatBar m_wndFormatBar;
  bxCOutlineBar m_wndOutlineBar;
  // The sorter's bar, of the class bxGetSorterBarClass names.
  std::unique_ptr<qndCStandInBar> m_pSorterBar;
  // The Component bar, made by bxMakeComponentBar.
  std::unique_ptr<bxCComponentBar> m_pComponentBar;
  bxCStandardToolBar m_wndStandardBar;
  bxCStatusBar m_wndStatusBar;
  // Resources, Timeline, Tunepad, Speaker Notes, Assistant, Slide
  // Preview, Slide Links, then Sets.
  std::array<std::unique_ptr<bxCQndPopupView>, QND_PANE_COUNT + 1> m_pFloating;
  bxCMultiTimer m_timers;
  BOOL m_bSettingFocus = FALSE;
  BOOL m_bFirstActivation = TRUE;
  BOOL m_bFollowSelection = TRUE;
};

// The application's main window when it is one, else null.
bxCMainWnd* qndGetMainWnd();
