// bxCTimelineTrackWnd: the timelines of a slide's items as bars over a time
// axis, one row (track) per item with group members indented below their
// group, a header with the ruler, the mode button and the markers; the
// user drags the four times of the bars, picks points for the timeline
// commands and moves markers. Everything comes from a bxCTimelineSource.
#pragma once

#include <platform/afx/controls.h>
#include <platform/afx/gdi_objects.h>
#include <platform/afx/tooltip_ctrl.h>
#include <platform/afx/wnd.h>

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "timeline/drag_step.h"
#include "timeline/timeline_math.h"
#include "timeline/snap_points.h"
#include "timeline/timeline_ruler.h"
#include "timeline/timeline_source.h"
#include "timeline/track_geometry.h"

// Track flags.
constexpr WORD kTrackSelected = 0x0001;
constexpr WORD kTrackHasChildren = 0x0004;
constexpr WORD kTrackHidden = 0x0008;
constexpr WORD kTrackCollapsed = 0x0010;
constexpr WORD kTrackIconPushed = 0x0100;

// Notification codes to the parent (WM_COMMAND, high word).
enum : int { kTrackBarDoubleClicked = 1, kTrackTimesWritten = 2, kTrackValuesChanging = 3, kTrackDragCancelled = 4 };

// Hit codes and modes besides the drag modes.
enum : int {
  kHitNothing = 0,
  kHitModeButton = 1,
  kHitHeader = 2,
  kHitIcon = 4,
  kHitMarker = 22,
  kPickInsertTime = 23,
  kPickRemoveTime = 25,
  kPickZoom = 26,
};

struct bxTimelineTrack {
  qxObject* object = nullptr;
  LONG committed[4] = {};
  LONG working[4] = {};
  SHORT level = 0;
  WORD flags = 0;
  LONG icon = -1;
  SHORT entrySteps = 0;
  SHORT exitSteps = 0;
  LONG mediaLength = -1;
  LONG locked = 0;
};

// Selection operations.
enum : int {
  kSelectOne = 0,
  kSelectQuery = 1,
  kSelectToggle = 2,
  kSelectAll = 3,
  kSelectNone = 4,
  kSelectRange = 5,
  kSelectToggleRange = 6,
  kSelectOnly = 7,
};

class bxCTimelineTrackWnd : public CWnd {
 public:
  using ZoomCallback = void (*)(void* argument);

  bxCTimelineTrackWnd();
  ~bxCTimelineTrackWnd() override;

  using CWnd::Create;
  // A child window; the low two style bits are the window's own.
  BOOL Create(CWnd* parent, const RECT& rect, UINT id, DWORD style);

  void SetSource(bxCTimelineSource* source) { m_pSource = source; }
  // The icons of the tracks: cells of cx x cy side by side, drawn in the
  // button-text colour (not owned; kept while the window lives).
  void SetIconStrip(CBitmap* strip, int cx, int cy);
  void SetObject(qxObject* object) { m_pObject = object; }
  qxObject* GetObject() const { return m_pObject; }
  HWND Rebuild();
  void RefreshTimes(qxObject* object);
  void RefreshInfo(qxObject* object);
  // Applies a selection operation to the object's track, or to all.
  int SelectObjectTrack(int operation, qxObject* object);
  void EnsureVisible(int track);
  void SetDisplayMode(int mode);
  void SetZoomValue(LONG zoom);
  int GetDisplayMode() const { return m_nMode; }
  LONG GetZoomValue() const { return m_nMode ? m_nZoomPercent : m_nZoomSeconds; }
  void GetVisibleRange(LONG* start, LONG* end) const { m_geometry.VisibleRange(start, end); }
  void CenterOn(LONG ms);
  void StartPick(int mode, int marker, BOOL show);
  void StartZoomPick(LONG zoom, ZoomCallback callback, void* argument);
  void EndTracking();
  // Saves the view state, or restores and frees a saved one.
  void SaveViewState(BOOL restoreOnly);
  WORD GetChangedValues(const LONG** times) const;
  void SetHelpFlag(int flag) { m_nHelpFlag = flag; }
  BOOL ToolTipsStale() const { return m_bTipsStale; }
  void RebuildToolTips();
  // The tip text of a tool id.
  CString TipText(UINT id);

  BOOL IsCompact() const { return (m_dwOwnStyle & kTrackStyleCompact) != 0; }
  int GetMarkerCount() const { return static_cast<int>(m_markers.size()); }
  const std::vector<LONG>& GetMarkers() const { return m_markers; }
  void DrawMarkerGlyph(CDC* dc, int marker);
  LONG GetDuration() const { return m_geometry.duration; }
  const std::vector<bxTimelineTrack>& GetTracks() const { return m_tracks; }
  const bxCSnapPoints& GetSnapPoints() const { return m_snap; }
  const bxTrackGeometry& GetGeometry() const { return m_geometry; }
  int GetTrackingMode() const { return m_nTracking; }
  int RowOfTrack(int track) const;
  int TrackOfRow(int row) const;
  // Classifies a client point: a hit code and the track or marker index.
  int HitTest(POINT point, int* index) const;
  // The snap rule for a dragged value.
  LONG Snap(LONG ms, BOOL ctrl, BOOL alt) const;
  RECT GetPartRect(int part, int index) const;

  // One row's bar, when it meets the box `painted` of the paint.
  void PaintTrack(int track, CDC* dc, const RECT& painted);

 protected:
  // The preference "TimelineSnap".
  virtual BOOL SnapPreference() const;
  // Alt, from the keyboard state.
  virtual BOOL AltHeld() const;

  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnLButtonDown(UINT flags, POINT point);
  afx_msg void OnLButtonUp(UINT flags, POINT point);
  afx_msg void OnLButtonDblClk(UINT flags, POINT point);
  afx_msg void OnRButtonDown(UINT flags, POINT point);
  afx_msg void OnRButtonUp(UINT flags, POINT point);
  afx_msg void OnRButtonDblClk(UINT flags, POINT point);
  afx_msg void OnMouseMove(UINT flags, POINT point);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnKillFocus(CWnd* newWnd);
  afx_msg void OnCancelMode();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  DECLARE_MESSAGE_MAP()

 private:
  struct ViewState {
    std::vector<qxObject*> objects;
    std::vector<WORD> flags;
    LONG scroll = 0;
    int firstVisible = 0;
    int vOffset = 0;
  };
  struct Span {
    qxObject* object;
    LONG start, end;
  };

  void Press(UINT flags, POINT point);
  void Release(UINT flags, POINT point);
  void DoubleClick(UINT flags, POINT point);
  void BeginCapture(int mode, int index, POINT point);
  void EndCapture();
  void DragTo(POINT point, UINT flags);
  void EndDrag(BOOL commit);
  void ApplySelection(int operation, int track, BOOL tell);
  void ToggleGroup(int track);
  void AddChildren(qxObject* container, int level, BOOL* failed);
  void AddTrackSnaps(const bxTimelineTrack& track, BOOL add);
  void RecomputeHidden();
  void Layout(BOOL force);
  void UpdateScrollBars();
  void ScrollHorizontallyTo(LONG position);
  void ScrollVerticallyTo(int position);
  void InvalidatePart(int part, int index);
  void InvalidateTrack(int track);
  // The columns of a track's row that its working times place: the bar,
  // its handles, step and span marks; [first, second).
  std::pair<int, int> TimedColumns(int track) const;
  void ToggleTimeIndicator(const LONG times[4]);
  // The x positions of the dotted lines of the times (those in the ruler,
  // each once); their count.
  int IndicatorLines(const LONG times[4], int xs[4]) const;
  // Takes the lines of `off` away and draws those of `on` (either may be
  // null) in one pass on the window.
  void XorIndicator(const LONG* off, const LONG* on);
  // The dotted XOR lines at xs within `within`, through the DC's clip,
  // leaving out the banded rectangles `skips` (sorted top down).
  void DrawIndicatorLines(CDC* dc, const int* xs, int count, const RECT& within, std::span<const RECT> skips);
  void HideTimeIndicator();
  void ShowPickIndicator(int x);
  LONG TimeAtX(int x) const;
  void Notify(int code);
  int ForTrack(int track) const;
  BOOL AnySelectedLocked() const;
  bxRulerSnap RulerSnap() const;
  void PaintHeader(CDC* dc);
  void PaintIcon(int track, CDC* dc, const RECT& painted);
  void MakeBrushes();
  void LoadGlyphs();
  void PaintModeButton(CDC* dc);
  // Draws w x h of the monochrome picture at (sx, sy) to (x, y): 0 bits in
  // `ink`, 1 bits in `paper`.
  static void DrawMono(CDC* dc, CBitmap& picture, int x, int y, int w, int h, int sx, int sy, COLORREF ink,
                       COLORREF paper);

  bxCTimelineSource* m_pSource = nullptr;
  qxObject* m_pObject = nullptr;
  std::vector<bxTimelineTrack> m_tracks;
  std::vector<LONG> m_markers;
  std::vector<Span> m_spans;
  DWORD m_dwOwnStyle = 0;
  int m_nMode = 0;
  LONG m_nZoomSeconds = -1;
  LONG m_nZoomPercent = -1;
  bxTrackGeometry m_geometry;
  int m_nFirstVisible = 0;
  WORD m_wButtonState = 0;
  // Tracking.
  int m_nTracking = 0;
  int m_nTrack = -1;
  POINT m_press{};
  BOOL m_bNotMoved = FALSE;
  bxDragStep m_step;
  int m_nAnchor = -1;
  int m_nFocus = -1;
  int m_nMarker = -1;
  int m_nAutoScroll = -1;
  LONG m_nPickZoom = -1;
  ZoomCallback m_pZoomCallback = nullptr;
  void* m_pZoomArgument = nullptr;
  BOOL m_bSavedPreTranslate = TRUE;
  BOOL m_bCaptured = FALSE;
  HCURSOR m_hSavedCursor = 0;
  // The XOR time lines.
  LONG m_indicator[4] = {-1, -1, -1, -1};
  BOOL m_bIndicatorShown = FALSE;
  // Reported after code 3.
  WORD m_wChanged = 0;
  LONG m_changed[4] = {};
  int m_nHelpFlag = 0;
  BOOL m_bTipsStale = TRUE;
  std::unique_ptr<ViewState> m_pSaved;
  bxCSnapPoints m_snap;
  CScrollBar m_vScroll;
  CScrollBar m_hScroll;
  CToolTipCtrl m_tips;
  bxCTimelineRulerWnd m_ruler;
  CBitmap m_entryPattern, m_exitPattern, m_dotPattern;
  CBrush m_entryBrush, m_exitBrush, m_dotBrush;
  CBrush m_blueBrush, m_navyBrush;
  // Monochrome copies of the mode button's and markers' glyphs and of the
  // icon strip (1 bits the ink).
  CBitmap m_glyphs;
  CBitmap m_icons;
  int m_nIconCx = 0, m_nIconCy = 0;
  CBitmap* m_pIconStrip = nullptr;
  HCURSOR m_hOuterHandleCursor = 0, m_hInnerHandleCursor = 0, m_hMarkerCursor = 0;
  HCURSOR m_hInsertTimeCursor = 0, m_hRemoveTimeCursor = 0;
  CString m_tipText;
};
