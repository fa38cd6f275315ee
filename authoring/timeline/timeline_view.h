// bxCTimelineView: the view of the floating Timeline window (Ctrl+M): the
// timelines of the current slide's items in a track window, a toolbar with
// the timeline commands and a zoom list, and the preview pane between them
// while "TimelinePreview" is on.
#pragma once

#include <qndul50/drawobjects.h>
#include <qndul50/toolbar.h>

#include <platform/afx/controls.h>
#include <platform/afx/gdi_objects.h>

#include "shell/qnd_view.h"
#include "timeline/timeline_pane.h"
#include "timeline/timeline_source.h"
#include "timeline/track_wnd.h"

// The view's private messages: a full and a light refresh, posted so that
// bursts of notices coalesce.
#define QND_WM_TIMELINE_FULL_REFRESH 1317
#define QND_WM_TIMELINE_LIGHT_REFRESH 1318

class bxCTimelineToolBar : public bxCToolBar {
 public:
  CComboBox m_zoom;
  bxCTimelineTrackWnd* m_pTrack = nullptr;
};

class bxCTimelineView : public bxCQndView {
  DECLARE_DYNCREATE(bxCTimelineView)
 public:
  bxCTimelineView();
  ~bxCTimelineView() override;

  BOOL GetFloatPosKey(int* restoreSize, LPCSTR* key) override;
  BOOL IsFreeOfInPlaceItem(int viewMode, int layer) override;
  void SetToolBarOwner(CWnd* owner) override;
  int GetPageKind() override;
  int GetControlBarMask() override { return 0; }
  qndPrintJob* GetEditTools() override { return nullptr; }
  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  LRESULT OnObjectChanged(qxChangeNotice* notice) override;
  LRESULT OnPageChanged(qxSelectionNotice* notice) override;
  LRESULT OnSelectionChanged(qxUpdateNotice* notice) override;

  // The program's idle update: stale tool tips are rebuilt.
  void OnIdleUpdate(LONG count);
  void FullRefresh();
  void LightRefresh();
  void FillZoomList();
  void ZoomIn();
  void ZoomOut();
  void TogglePreview();
  // Lays out the toolbar, the pane and the tracks over the client area.
  void Layout();
  // The height the view needs at least, added to what is passed.
  SIZE MinimumSize(SIZE add) const;

  bxCTimelineTrackWnd& Tracks() { return m_track; }
  bxCTimelinePreviewPane& Pane() { return m_pane; }
  bxCTimelineToolBar& ToolBar() { return m_toolBar; }
  CControlBar* GetPaneToolBar() override { return &m_toolBar; }
  bxCTimelineSource& Source() { return m_source; }
  BOOL IsShown() const;

 protected:
  void OnDraw(CDC*) override {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg int OnMouseActivate(CWnd* topParent, UINT hitTest, UINT message);
  afx_msg void OnUpdateDistribute(CCmdUI* ui);
  afx_msg void OnUpdatePreview(CCmdUI* ui);
  afx_msg void OnUpdateAlways(CCmdUI* ui);
  afx_msg void OnInsertTime();
  afx_msg void OnRemoveTime();
  afx_msg void OnAddMarker();
  afx_msg void OnDistribute();
  afx_msg void OnZoomChosen();
  DECLARE_MESSAGE_MAP()

 private:
  void Reselect();
  void OnTrackNotice(int code);
  void ApplyTransitionDialog();
  void PostRefresh(UINT message);
  static void ZoomPicked(void* view);

  bxCTimelineToolBar m_toolBar;
  bxCTimelinePreviewPane m_pane;
  bxCTimelineTrackWnd m_track;
  HWND m_hToolBarOwner = 0;
  qxObject* m_pCurrent = nullptr;
  // The tracks' icons, one 16 x 14 cell per kind of item.
  bxCSysColorBitmap m_icons;
  bxCTimelineSource m_source;
};

// Makes the program's Timeline window hold this view, and the Object
// Transition dialog show its time bar.
void bxUseTimelineView();
