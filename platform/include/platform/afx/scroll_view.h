// The framework's scrolling view in the text mapping mode: a total size in
// device pixels, scroll bars whose ranges follow the client area, scroll
// requests by line, page and thumb, and the scroll origin in OnPrepareDC.
#pragma once

#include <platform/afx/document.h>
#include <platform/afx/geometry.h>

class PLATFORM_API CScrollView : public CView {
  DECLARE_DYNAMIC(CScrollView)
 public:
  CScrollView() = default;

  // Only MM_TEXT is kept here; the page defaults to a tenth of the total,
  // the line to a tenth of the page.
  void SetScrollSizes(int mapMode, SIZE total, SIZE page = SIZE{0, 0}, SIZE line = SIZE{0, 0});
  int GetMapMode() const { return m_nMapMode; }
  CSize GetTotalSize() const { return m_totalDev; }
  // In MM_TEXT the logical and the device position are the same.
  CPoint GetScrollPosition() const { return GetDeviceScrollPosition(); }
  CPoint GetDeviceScrollPosition() const;
  // Held to the ranges; the window content moves with it.
  void ScrollToPosition(POINT position);

  // The viewport origin at minus the scroll position.
  void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
  // A request of a scroll bar: code in the low byte for horizontal, the
  // high byte for vertical (0xFF none).
  virtual BOOL OnScroll(UINT scrollCode, UINT pos, BOOL doScroll = TRUE);
  virtual BOOL OnScrollBy(CSize sizeScroll, BOOL doScroll = TRUE);

  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* scrollBar);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* scrollBar);

 protected:
  // Sets both bars from the total size and the client area.
  void UpdateBars();

  int m_nMapMode = 0;
  CSize m_totalDev{0, 0};
  CSize m_pageDev{0, 0};
  CSize m_lineDev{0, 0};

  DECLARE_MESSAGE_MAP()

 private:
  void SetBarsForClient(POINT before);
};
