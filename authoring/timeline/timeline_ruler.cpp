/*
 * Supplies the general ruler with a time axis. Values are tenths of a second, or per cent of the
 * slide, times the scale from GetScale; the base class picks the tick spacing from the step tables
 * and calls back here for positions, labels and marks. Duration, pixel length and mode feed the
 * spacing, so each setter recomputes it.
 */
#include "timeline/timeline_ruler.h"

#include <platform/core.h>
#include <platform/user.h>

#include <algorithm>

#include "timeline/timeline_math.h"
#include "timeline/track_wnd.h"

namespace {

constexpr int kRows = 15;
// The three tables are read row by row together and must keep kRows entries each.
constexpr int kSteps[kRows] = {1, 5, 10, 20, 50, 100, 200, 500, 1000, 5000, 10000, 50000, 100000, 500000, 1000000};
constexpr int kMediumLimits[kRows] = {4, 5, 2, 4, 5, 8, 8, 5, 5, 10, 10, 50, 50, 100, 100};
constexpr int kLabelFactors[kRows] = {4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 10, 10, 20, 20};

}  // namespace

bxCTimelineRulerWnd::bxCTimelineRulerWnd(bxCTimelineTrackWnd* owner) : bxCRulerWnd(FALSE), m_pOwner(owner) {
  SetUnits(3);
}

void bxCTimelineRulerWnd::SetDuration(LONG ms) {
  // At least 1, as for the pixel length, which PixelsToUnits divides by.
  m_nDuration = std::max<LONG>(ms, 1);
  ComputeTickSpacing();
}

void bxCTimelineRulerWnd::SetPixelLength(LONG pixels) {
  m_nPixelLength = std::max<LONG>(pixels, 1);
  ComputeTickSpacing();
}

void bxCTimelineRulerWnd::SetPercent(BOOL percent) {
  m_bPercent = percent;
  ComputeTickSpacing();
}

LONG bxCTimelineRulerWnd::GetScale() const { return TimelineRulerScale(m_nDuration, m_bPercent); }

LONG bxCTimelineRulerWnd::GetTickStep() const {
  // No step is known until the spacing has been computed; after that it is at least 1.
  if (GetLabelStep() <= 0) return 0;
  return std::max(GetLabelStep() / std::max(GetSubdivisions(), 1), 1);
}

// A compact bar gets an empty range. Otherwise 15000 ms at scale 2048 end at 307200, which is 150
// tenths.
void bxCTimelineRulerWnd::GetPageRange(int* low, int* high) {
  *low = 0;
  *high = 0;
  if (m_pOwner && m_pOwner->IsCompact()) return;
  *high = m_bPercent ? 100 * GetScale() : MulDiv(m_nDuration, GetScale(), 100);
}

int bxCTimelineRulerWnd::GetMarkCount() { return m_pOwner ? m_pOwner->GetMarkerCount() : 0; }

BOOL bxCTimelineRulerWnd::GetMarkRect(const RECT&, int, RECT*) { return FALSE; }

int bxCTimelineRulerWnd::GetStepTables(const int** steps, const int** mediumLimits, const int** minimumSubdivisions) {
  *steps = kSteps;
  *mediumLimits = kMediumLimits;
  *minimumSubdivisions = kLabelFactors;
  return kRows;
}

// With origin 0, 15000 ms over 1000 pixels put the value 30720, 1.5 s, at pixel 100.
int bxCTimelineRulerWnd::UnitsToPixels(int value) {
  const int64_t scale = GetScale();
  if (m_bPercent) return GetOrigin() + MulDiv(value, m_nPixelLength, static_cast<int>(scale * 100));
  const int64_t per = scale * m_nDuration;
  // scale x duration may pass 32 bits: divide through 64 bits.
  return GetOrigin() + static_cast<int>(static_cast<int64_t>(value) * m_nPixelLength * 100 / std::max<int64_t>(per, 1));
}

// The inverse of UnitsToPixels, with fractions cut off, so a round trip can lose a little.
int bxCTimelineRulerWnd::PixelsToUnits(int pixel) {
  const int64_t scale = GetScale();
  const int64_t x = pixel - GetOrigin();
  if (m_bPercent) return static_cast<int>(x * scale * 100 / m_nPixelLength);
  return static_cast<int>(x * scale * m_nDuration / (static_cast<int64_t>(m_nPixelLength) * 100));
}

void bxCTimelineRulerWnd::DrawLabel(CDC* dc, int x, int y, int value) {
  const CString text = TimelineRulerLabel(value, GetScale(), m_bPercent);
  CRect box(x - 40, y - 20, x + 40, y + 20);
  dc->DrawText(text, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
}

void bxCTimelineRulerWnd::DrawMark(CDC* dc, const RECT&, int index) {
  // The track window draws the glyph, as it also supplies the count in GetMarkCount.
  if (m_pOwner) m_pOwner->DrawMarkerGlyph(dc, index);
}

// One tenth of a second or one per cent, in ruler values.
int bxCTimelineRulerWnd::GetUnitsPerLabel() { return static_cast<int>(GetScale()); }
