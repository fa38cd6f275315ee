// bxCSorterView: the slide sorter, one of the tabbed view's fixed views.
// It shows the slides (or the masters) of the presentation as a grid of
// cells, renders their thumbnails lazily one per tick of its 100 ms timer,
// and lets the user select, reorder, copy, delete, rename and retime pages.
// The geometry, selection and move rules it follows are the pure models
// beside it; this class keeps the cells, the windows and the engine calls.
#pragma once

#include <platform/afx/arrays.h>
#include <platform/afx/controls.h>
#include <platform/afx/gdi_objects.h>
#include <platform/afx/image_list.h>
#include <platform/afx/tooltip_ctrl.h>
#include <qndul50/sync.h>

#include <memory>
#include <vector>

#include "shell/hub_client.h"
#include "shell/qnd_view.h"
#include "shell/sorter_switch.h"
#include "sorter/in_place_edit.h"
#include "sorter/page_engine.h"
#include "sorter/sorter_cell.h"
#include "sorter/sorter_geometry.h"
#include "sorter/sorter_selection.h"
#include "sorter/sorter_trace.h"

// Window timers: auto-scroll while dragging, deferred updates and thumbnails.
constexpr UINT_PTR kSorterScrollTimer = 200;
constexpr UINT_PTR kSorterTickTimer = 201;
constexpr UINT kSorterTickPeriod = 100;
// Pending updates of RequestUpdate.
enum : DWORD {
  qndSorterRebuild = 1,
  qndSorterToolbar = 2,
  qndSorterTips = 4,
  qndSorterInfo = 8,
};
// The relation of a page to its master (engine entry points 25 and 26).
constexpr DWORD kSorterMasterRelation = 0x0301;
// The in-place edit box's control id, and what it edits.
constexpr UINT kSorterEditId = 101;
enum : int { qndEditName = 0, qndEditDuration = 1 };
// Posted to the sorter: the closed edit box's window goes.
constexpr UINT kDestroyEditMessage = WM_USER + 0x201;

class bxCSorterView : public bxCQndView, public bxCSorterSwitch {
  DECLARE_DYNCREATE(bxCSorterView)
 public:
  bxCSorterView();
  ~bxCSorterView() override;

  // bxCQndView
  LONG SetZoom(WORD perMille) override;
  WORD GetZoom() override;
  int GetPageKind() override;
  int GetControlBarMask() override;
  BOOL OnActivateInFrame() override;
  void OnActivated() override;
  LRESULT OnObjectChanged(qxChangeNotice* notice) override;
  LRESULT OnPageChanged(qxSelectionNotice* notice) override;
  LRESULT OnSelectionChanged(qxUpdateNotice* notice) override;
  void OnHubDragNotify(qxObject* objectOrList, BOOL flag) override;
  bxCHubClient* GetHubClient() override;
  void OnInitialUpdate() override;
  BOOL PreTranslateMessage(MSG* message) override;

  // bxCSorterSwitch
  void SetShowMasters(BOOL show) override;
  BOOL GetShowMasters() const { return m_bShowMasters; }

  void RebuildCells();
  void LayoutCells();
  // The hit record for a client point: FALSE without cells.
  BOOL HitTest(POINT point, qndSorterHit& hit);
  void SelectCell(int index, BOOL select, BOOL keepOthers);
  void SelectRange(int first, int last, BOOL select, BOOL keepOthers);
  void DeselectAll();
  void SetCurrentCell(int index, BOOL resetAnchor);
  void ScrollToCell(int index);
  void RequestUpdate(DWORD mask);
  void NotifySorterBar();
  void RedrawCell(int index, UINT parts);
  // Renders the first stale thumbnail; one step per tick.
  void RenderNextThumbnail();
  // Where the renderer draws and measures pages; null for the engine.
  void SetPageEngine(bxSorterPageEngine* engine) { m_pPageEngine = engine != nullptr ? engine : &bxEnginePages(); }

  int GetCellCount() const { return static_cast<int>(m_cells.GetSize()); }
  bxCSorterCell* GetCell(int index) const;
  int GetCurrentCell() const { return m_nCurrent; }
  int GetAnchor() const { return m_nAnchor; }
  const qndSorterGrid& GetGrid() const { return m_grid; }
  const qndSorterHit& GetHitRecord() const { return m_hit; }
  BOOL GetShowInformation() const { return m_bShowInfo; }
  BOOL IsEditing() const { return m_bEditing; }
  CEdit* GetEditBox();
  int GetMouseMode() const { return m_nMouseMode; }
  BOOL IsFollowingPageNotices() const { return m_bFollowPageNotices; }
  // The pages selected, in cell order.
  int CountSelected() const;
  // The slide clipboard format, registered by every sorter.
  static UINT GetSlideClipboardFormat();

  // Commands (also reached through the menus).
  void CopySelectedPages(BOOL afterCurrent, BOOL selectCopies);
  void MoveSelectedTo(const qndSorterHit& drop);
  void OpenEdit(const RECT& rect, const CString& text, int kind);
  void EndEdit();
  void ShowContextMenu(POINT screenPoint, int mouseMode, const qndSorterHit& hit);

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnDraw(CDC* dc) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnSysColorChange();
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnRButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
  afx_msg void OnEditKillFocus();
  afx_msg LRESULT OnDestroyEdit(WPARAM, LPARAM);
  afx_msg LRESULT OnHelpHitTest(WPARAM, LPARAM);

  afx_msg void OnEditClear();
  afx_msg void OnUpdateEditClear(CCmdUI* ui);
  afx_msg void OnEditCopy();
  afx_msg void OnUpdateEditCopy(CCmdUI* ui);
  afx_msg void OnEditCut();
  afx_msg void OnEditPaste();
  afx_msg void OnUpdateEditPaste(CCmdUI* ui);
  afx_msg void OnDuplicate();
  afx_msg void OnSelectAll();
  afx_msg void OnSoundAcrossSlides();
  afx_msg void OnShowInformation();
  afx_msg void OnUpdateShowInformation(CCmdUI* ui);
  afx_msg void OnSlidePlayNext();
  afx_msg void OnUpdateSlidePlayNext(CCmdUI* ui);
  afx_msg void OnUnlinkMaster();
  afx_msg void OnUpdateUnlinkMaster(CCmdUI* ui);
  afx_msg void OnMoveHere();
  afx_msg void OnCopyHere();
  afx_msg void OnUpdateAnySelected(CCmdUI* ui);
  afx_msg void OnDropPageCommand(UINT id);
  afx_msg void OnUpdateDropPageCommand(CCmdUI* ui);
  afx_msg void OnUpdateNever(CCmdUI* ui);
  afx_msg void OnTransitionChosen();
  afx_msg void OnDirectionChosen(UINT id);
  afx_msg void OnNextSlideChosen();
  DECLARE_MESSAGE_MAP()

 private:
  qxObject* Presentation() const;
  // The cells' selected flags and current cell as the selection model has
  // them, and back: every changed cell mirrored into the engine and redrawn.
  qndSorterSelection SelectionModel() const;
  void ApplySelection(const qndSorterSelection& model);
  void RebuildTips();
  void ScrollRows(int rows);
  void SetScrollPosition(int row);
  void UpdateScrollBars();
  void DropTemplate();
  void MarkAllStale(DWORD bits);
  void DrawInsertionMark(BOOL on);
  void CheckAutoScroll(POINT point);
  void AutoScrollStep();
  void Press(UINT flags, CPoint point);
  void Release(BOOL left, UINT flags, CPoint point);
  BOOL DoubleClick(CPoint point);
  void DeleteSelectedPages();
  BOOL CanDelete() const;
  BOOL DropCommandApplies() const;
  void ApplyChosenTransition();
  void ApplyChosenNextSlide();
  CString TipText(int cell, int area) const;

  bxCCriticalSection m_lock;
  int m_nThumbWidth = -1;
  int m_nThumbHeight = -1;
  BOOL m_bShowMasters = FALSE;
  CFont m_font;
  UINT_PTR m_nTickTimer = 0;
  DWORD m_dwPending = 0;
  CToolTipCtrl m_tips;
  std::vector<UINT_PTR> m_tipIds;
  CImageList m_icons;
  CBitmap m_template;
  bool m_bTemplate = false;
  std::unique_ptr<bxCInPlaceEdit> m_pEdit;
  BOOL m_bEditing = FALSE;
  int m_nEditCell = -1;
  int m_nEditKind = qndEditName;
  int m_nZoom = 100;
  CObArray m_cells;
  BOOL m_bShowInfo = TRUE;
  int m_nCurrent = 0;
  int m_nAnchor = -1;
  qndSorterGrid m_grid;
  int m_nMouseMode = 0;
  UINT_PTR m_nScrollTimer = 0;
  qndSorterHit m_hit;
  POINT m_ptHit{0, 0};
  BOOL m_bDragOutside = FALSE;
  BOOL m_bScrollBarsLive = FALSE;
  BOOL m_bFollowPageNotices = TRUE;
  BOOL m_bMoved = FALSE;
  BOOL m_bIgnoreNotices = FALSE;
  bxCHubClient m_hub;
  bxSorterPageEngine* m_pPageEngine = &bxEnginePages();
  bxSorterTrace m_trace;
};

// The sorter takes the tabbed view's third child.
void bxUseSorterView();
