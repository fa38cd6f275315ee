// The upload dialog's progress bar: a static control subclassed to paint a
// blue bar and its figure, the text under the bar shown white on blue.
#pragma once

#include <platform/afx/wnd.h>
#include <platform/gdi.h>

#include <cstdint>

class qndCFtpProgressBar : public CWnd {
 public:
  // Position 0, maximum the given value; redraws. Answers the old maximum.
  uint32_t SetRange(uint32_t maximum);
  // Adds to the position, clamped to the maximum; redraws. Answers the old position.
  uint32_t OffsetPos(uint32_t offset);
  uint32_t GetPos() const { return m_position; }
  uint32_t GetRange() const { return m_maximum; }
  void SetPercentMode(bool percent) { m_percent = percent; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Redraw();

  uint32_t m_position = 0;
  uint32_t m_maximum = 100;
  bool m_percent = false;
};

// Paints a bar at `position` of `maximum` into the rectangle.
void qndPaintProgressBar(HDC dc, const RECT& client, uint32_t position, uint32_t maximum, bool percent);
