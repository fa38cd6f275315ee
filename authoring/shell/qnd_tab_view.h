// bxCQndTabView: the view that fills the main window. It holds the five
// fixed views (slide editor, outline, sorter, master-slide and print-master
// editors) as its tabbed children and the views of the floating panes as
// added views, shows one fixed view per view mode and layer, gives every
// view its engine view port and links them, and adds the view-switch and
// slide-navigation buttons, the rulers and the ruler corner box.
#pragma once

#include "frame/tab_view.h"
#include "resources/quendar_ids.h"

#include <platform/afx/gdi_objects.h>
#include <platform/afx/toolbar_ctrl.h>
#include <qnden50/objects.h>
#include <qndul50/drawobjects.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CCmdUI;
class bxCMainWnd;
class bxCQndView;

// View modes and layers of SwitchView; -1 keeps the current one.
#define BX_MODE_SLIDE 0
#define BX_MODE_OUTLINE 1
#define BX_MODE_SORTER 2
#define BX_LAYER_PRESENTATION 0
#define BX_LAYER_TEMPLATE 1
#define BX_LAYER_PRINT_MASTERS 2

// Child view indices of GetViewAt: the fixed views, then the added views.
#define BX_VIEW_SLIDE 0
#define BX_VIEW_OUTLINE 1
#define BX_VIEW_SORTER 2
#define BX_VIEW_MASTER 3
#define BX_VIEW_PRINT_MASTER 4
#define BX_VIEW_RESOURCES 5
#define BX_VIEW_TIMELINE 6
#define BX_VIEW_TUNEPAD 7
#define BX_VIEW_NOTES 8
#define BX_VIEW_PREVIEW 9
#define BX_VIEW_SLIDE_LINKS 10
#define BX_VIEW_SETS 11
#define BX_VIEW_ASSISTANT 12
#define BX_FIXED_VIEW_COUNT 5
#define BX_VIEW_COUNT 13

// Commands: view modes 40200-40202 (Slide, Outline, Slide Sorter), layers
// 40205-40207, the Ruler switch and the ruler units inches, millimetres and
// pixels; the slide navigation's are the main window's (quendar_ids.h).
#define BX_ID_VIEW_MODE_FIRST 40200
#define BX_ID_VIEW_LAYER_FIRST 40205
#define BX_ID_VIEW_RULER 40216
#define BX_ID_UNITS_FIRST 42062

// Posted to the tabbed view: give the focus to the current child view.
#define BX_TABM_FOCUSCHILD 0x107A

// Ids of the tabbed view's own children.
#define BX_TABVIEW_SWITCH_ID 59906
#define BX_TABVIEW_NAVIGATE_ID 59907
#define BX_TABVIEW_HRULER_ID 59908
#define BX_TABVIEW_VRULER_ID 59909

// Bitmaps of the utility library: view-switch buttons for a low and for a
// high tab strip, and the tab-marker kinds of the ruler corner box.
#define BX_IDB_VIEW_SWITCH 315
#define BX_IDB_VIEW_SWITCH_HIGH 316
#define BX_IDB_TAB_MARKERS 292

// One of the two rulers (orientation 0 along the top, 1 along the left),
// installed by the program with SetRulerFactory; tests install rulers of
// their own.
class bxCTabRuler {
 public:
  virtual ~bxCTabRuler() = default;
  // The ruler's window, a hidden child of the tabbed view once made.
  virtual CWnd* GetWnd() = 0;
  // The ruler's thickness across its length, in pixels.
  virtual int GetThickness() const = 0;
  // Units code of the Units preference: 1 inches, 5 millimetres, 3 pixels.
  virtual void SetUnits(int units) = 0;
  virtual void RecalcOrigin() = 0;
  // Horizontal ruler: a text item is being edited.
  virtual BOOL IsAttached() const = 0;
  // The shown view's zoom in per mille.
  virtual void SetZoom(int perMille) = 0;
  // The page's near edge in the ruler's pixels, as the view scrolls.
  virtual void SetScrollPos(int position) = 0;
  // The cursor mark to where the mouse is.
  virtual void TrackCursor() = 0;
};
using bxTabRulerFactory = std::function<std::unique_ptr<bxCTabRuler>(CWnd* parent, int orientation)>;

class bxCQndTabView : public bxCTabView {
  DECLARE_DYNCREATE(bxCQndTabView)
 public:
  bxCQndTabView();
  ~bxCQndTabView() override;

  // The child view of that index (fixed views 0-4, then the added views);
  // null past the end or for a pane that does not exist.
  CView* GetViewAt(int index) const;
  bxCQndView* GetQndViewAt(int index) const;
  // TRUE when the view shown afterwards is the one of (mode, layer).
  BOOL SwitchView(int mode, int layer);
  int GetViewMode() const { return m_nViewMode; }
  int GetLayer() const { return m_nLayer; }
  // The availability table: the view index of (mode, layer), -1 when the
  // combination cannot be shown.
  int GetAvailableView(int mode, int layer) const;
  void ShowRulers(int mask, BOOL show);
  int GetRulerMask() const { return m_nRulerMask; }
  // The current page's size, while a slide, master or print-master editor
  // is shown and has one.
  BOOL GetPageExtent(qxMeasure* width, qxMeasure* height);
  // The scroll bar child of that id (59904 horizontal, 59920 vertical).
  // Pass an unsigned id: an int picks the base's GetScrollBar(BOOL vertical).
  using bxCTabView::GetScrollBar;
  CWnd* GetScrollBar(UINT id) const;
  // The tab-marker kind of the ruler corner box: 1 left, 2 right,
  // 3 center, 4 decimal.
  int GetTabMarkerKind() const { return m_nTabMarkerKind; }
  void SetTabMarkerKind(int kind);
  // The corner box in client coordinates (empty without rulers).
  CRect GetCornerBox() const;
  BOOL ArePortsReady() const { return m_bPortsReady; }
  BOOL AreFixedAndAddedLinked() const { return m_bFixedAddedLinked; }
  CToolBarCtrl* GetSwitchButtons() { return &m_switchButtons; }
  CToolBarCtrl* GetNavigateButtons() { return &m_navigateButtons; }
  bxCTabRuler* GetRuler(int orientation) const;

  // Where new tabbed views get their rulers; by default none is made.
  static void SetRulerFactory(bxTabRulerFactory factory);

  BOOL CreateBars(DWORD style) override;
  void RecalcLayout() override;
  void ShowScrollBars(int which, BOOL show, BOOL relayout) override;
  BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;

 protected:
  void OnInitialUpdate() override;
  void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override;
  // The panes' views in the order Resources, Timeline, Tunepad, Speaker
  // Notes, Slide Preview, Slide Links, Sets, Assistant, from the main
  // window; a missing pane gives a null.
  virtual std::vector<bxCQndView*> FindPaneViews();
  // Gives the view of that index its engine view port.
  virtual LONG EnsureViewPort(bxCQndView* view, int index);

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg LRESULT OnFocusChild(WPARAM, LPARAM);
  afx_msg void OnLButtonDown(UINT flags, POINT point);
  afx_msg void OnLButtonDblClk(UINT flags, POINT point);
  afx_msg void OnRButtonDown(UINT flags, POINT point);
  afx_msg void OnRButtonDblClk(UINT flags, POINT point);
  afx_msg LRESULT OnLayerTab(WPARAM layer, LPARAM);
  afx_msg LRESULT OnNotifier(WPARAM code, LPARAM record);
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  afx_msg void OnViewMode(UINT id);
  afx_msg void OnUpdateViewMode(CCmdUI* cmdUI);
  afx_msg void OnLayer(UINT id);
  afx_msg void OnUpdateLayer(CCmdUI* cmdUI);
  afx_msg void OnRuler();
  afx_msg void OnUpdateRuler(CCmdUI* cmdUI);
  afx_msg void OnNavigate(UINT id);
  afx_msg void OnUnits(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL CreateChildViews(CCreateContext* context);
  BOOL CreateSwitchButtons();
  BOOL CreateNavigateButtons();
  // The fixed views with the linked added views, both ways; TRUE when
  // every pair is (un)linked.
  BOOL LinkFixedWithAdded(BOOL link);
  // The added views that are linked: 5, 6, 7, 8, 9, 12, 11 when present.
  std::vector<bxCQndView*> LinkedAddedViews() const;
  void OnPresentationReplaced(BOOL startOver);
  // TRUE when the template or masters flag changed.
  BOOL RebuildAvailability();
  void EnableLayerTabs();
  BOOL HitCornerBox(POINT point);
  int GetReservedWidth() const;
  int GetStripHeight() const { return m_nBarThickness; }
  // The frame's main window, else the application's.
  bxCMainWnd* GetMainWnd() const;
  void FocusChild();

  // The panes' views; a missing pane leaves a null.
  std::vector<bxCQndView*> m_addedViews;
  CToolBarCtrl m_switchButtons;
  bxCSysColorBitmap m_switchBitmap;
  CToolBarCtrl m_navigateButtons;
  CBitmap m_navigateBitmap;
  std::unique_ptr<bxCTabRuler> m_pHorzRuler;
  std::unique_ptr<bxCTabRuler> m_pVertRuler;
  int m_nRulerMask = 0;
  CBitmap m_cornerBitmap;
  int m_nTabMarkerKind = 1;
  int m_nViewMode = -1;
  int m_nLayer = -1;
  std::array<std::array<int, 3>, 3> m_available{};
  BOOL m_bTemplate = FALSE;
  BOOL m_bMasters = FALSE;
  BOOL m_bAvailabilityKnown = FALSE;
  BOOL m_bPortsReady = FALSE;
  BOOL m_bFixedAddedLinked = FALSE;
  BOOL m_bRegistered = FALSE;
};
