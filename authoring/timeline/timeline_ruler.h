// bxCTimelineRulerWnd: the track window's time ruler, painted into its
// header: values are tenths of a second (or per cent of the slide) times
// the scale, labelled "1.5" or "2" (or "25"), with the slide's markers.
#pragma once

#include "media/ruler_wnd.h"

class bxCTimelineTrackWnd;

class bxCTimelineRulerWnd : public bxCRulerWnd {
 public:
  explicit bxCTimelineRulerWnd(bxCTimelineTrackWnd* owner);

  void SetDuration(LONG ms);
  void SetPixelLength(LONG pixels);
  void SetPercent(BOOL percent);
  void SetPaintRect(const RECT& rect) { m_paintRect = rect; }
  const RECT& GetPaintRect() const { return m_paintRect; }
  LONG GetScale() const;
  // The ruler values between two ticks.
  LONG GetTickStep() const;
  BOOL IsPercent() const { return m_bPercent; }

  void GetPageRange(int* low, int* high) override;
  int GetMarkCount() override;
  BOOL GetMarkRect(const RECT& ruler, int index, RECT* rect) override;
  int GetStepTables(const int** steps, const int** mediumLimits, const int** minimumSubdivisions) override;
  int UnitsToPixels(int value) override;
  int PixelsToUnits(int pixel) override;
  void DrawLabel(CDC* dc, int x, int y, int value) override;
  void DrawMark(CDC* dc, const RECT& ruler, int index) override;
  int GetUnitsPerLabel() override;

 private:
  bxCTimelineTrackWnd* m_pOwner;
  LONG m_nDuration = 15000;
  LONG m_nPixelLength = 10;
  BOOL m_bPercent = FALSE;
  RECT m_paintRect{};
};
