// The two rulers of the tabbed view: the vertical one spans the current
// page's height; the horizontal one spans the page's width or, while a
// text item is edited, that text's width, and then shows and edits the
// text's indents and tab stops: a click makes a tab stop of the corner
// box's kind, a drag moves a marker (to the tick step, freely with Ctrl),
// a tab stop dragged off the ruler goes, Escape puts the marker back, and
// a double click opens Edit Tabstop.
#pragma once

#include "media/ruler_wnd.h"
#include "shell/qnd_tab_view.h"

#include <platform/afx/gdi_objects.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qnden50/text.h>

#include <array>

class bxCEditTabstopDlg;

// Ruler values of a unit index (16.16 inches, millimetres or pixels at
// 100 %) from a length and back to one.
int bxMeasureToRulerValue(int unitIndex, const qxMeasure& measure);
qxMeasure bxRulerValueToMeasure(int unitIndex, int value);

class bxCVertRulerWnd : public bxCRulerWnd, public bxCTabRuler {
 public:
  explicit bxCVertRulerWnd(bxCQndTabView* owner);

  CWnd* GetWnd() override { return this; }
  int GetThickness() const override { return bxCRulerWnd::GetThickness(); }
  void SetUnits(int units) override { bxCRulerWnd::SetUnits(units); }
  void RecalcOrigin() override { RecalcLayout(FALSE); }
  BOOL IsAttached() const override { return FALSE; }
  void SetZoom(int perMille) override { bxCRulerWnd::SetZoom(perMille); }
  void SetScrollPos(int position) override { bxCRulerWnd::SetScrollPos(position); }
  void TrackCursor() override { bxCRulerWnd::TrackCursor(); }

  // 0 to the current page's height; 0 to 0 without a page.
  void GetPageRange(int* low, int* high) override;

 private:
  bxCQndTabView* m_pOwner;
};

class bxCHorzRulerWnd : public bxCRulerWnd, public bxCTabRuler {
 public:
  explicit bxCHorzRulerWnd(bxCQndTabView* owner);
  ~bxCHorzRulerWnd() override;

  CWnd* GetWnd() override { return this; }
  int GetThickness() const override { return bxCRulerWnd::GetThickness(); }
  void SetUnits(int units) override { bxCRulerWnd::SetUnits(units); }
  void RecalcOrigin() override { RecalcLayout(FALSE); }
  BOOL IsAttached() const override { return m_pText != nullptr; }
  void SetZoom(int perMille) override;
  // The page's left edge; the ruler's origin adds the text's left edge.
  void SetScrollPos(int position) override;
  void TrackCursor() override { bxCRulerWnd::TrackCursor(); }

  // Attached: 0 to the text's width; else 0 to the page's width.
  void GetPageRange(int* low, int* high) override;
  int GetMarkCount() override;
  BOOL GetMarkRect(const RECT& ruler, int index, RECT* rect) override;
  void DrawMark(CDC* dc, const RECT& ruler, int index) override;

  // Notifier code 8 with the edited text item; FALSE (and detached) when
  // its geometry or its ruler cannot be read.
  BOOL Attach(qxObject* item);
  void Detach();
  qxObject* GetAttachedText() const { return m_pText; }
  // The markers: the three indents (kinds 5 to 7) and the tab stops (1 to 4).
  const qxRulerProps& GetMarkers() const { return m_props; }
  int GetDraggedMarker() const { return m_nDragIndex; }

 protected:
  // Runs Edit Tabstop; IDOK takes its values.
  virtual INT_PTR RunTabstopDialog(bxCEditTabstopDlg& dialog);

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnLButtonDown(UINT flags, POINT point);
  afx_msg void OnMouseMove(UINT flags, POINT point);
  afx_msg void OnLButtonUp(UINT flags, POINT point);
  afx_msg void OnLButtonDblClk(UINT flags, POINT point);
  afx_msg void OnRButtonDown(UINT flags, POINT point);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg LRESULT OnNotifier(WPARAM code, LPARAM record);
  DECLARE_MESSAGE_MAP()

 private:
  qxRulerEntry* MarkerAt(int index) const;
  int MarkerPixel(int index);
  BOOL InTextSpan(POINT point);
  int HitMarker(POINT point);
  void BeginDrag(int index, int x, BOOL free);
  // The snapped (or, with Ctrl, free) ruler value of a pixel.
  int DragValue(int x, BOOL free);
  void DragTo(int x, BOOL free);
  // Committed: a tab stop released outside the text's span goes, the rest
  // take their new place and the ruler is written back; else the marker
  // returns to where it was and nothing is written.
  void EndDrag(BOOL commit, POINT release);
  void ForgetDrag();
  void RepaintMarker(int index);
  void DrawGuide(int x);
  void WriteBack();
  void DeleteMarkers();
  // The indents' places from a text format; attaching drops the indents
  // the format does not place.
  void ApplyIndents(const qxTextFormat& format, BOOL attaching);
  int TextWidthValue() const;
  int OriginShiftOf(int zoom) const;

  bxCQndTabView* m_pOwner;
  qxObject* m_pText = nullptr;
  qxMeasure m_textLeft{1, 0};
  qxMeasure m_textWidth{1, 0};
  int m_nOriginShift = 0;
  int m_nPageEdge = 0;
  qxRulerProps m_props;
  // Where each indent (kinds 5, 6, 7) stood when last placed or written.
  std::array<qxMeasure, 3> m_placedIndents{};
  // Changes whenever the markers are deleted, so that what outlives a
  // modal dialog can tell.
  unsigned m_nGeneration = 0;
  CBitmap m_markerBitmap;
  BOOL m_bRegistered = FALSE;
  BOOL m_bWatchingFormat = FALSE;
  // The drag: the marker, its pixel and ruler value now, where it started.
  int m_nDragIndex = -1;
  int m_nDragPixel = -1;
  int m_nDragValue = 0;
  qxMeasure m_dragStart{1, 0};
  BOOL m_bDragMoved = FALSE;
  BOOL m_bDragNew = FALSE;
  int m_nGuideX = -1;
  // The program's pre-translation switch as the drag found it.
  BOOL m_bSavedPreTranslate = TRUE;
};

// Makes the tabbed views' rulers these two from now on.
void bxUseTabRulers();
