// The track window's painting: rows of icon buttons and bars with their
// handles and step marks, the header with the mode button, the ruler and
// the markers, the XOR time lines, and the tool tips over the rows.
#include <platform/afx/dc.h>
#include <platform/core.h>
#include <platform/user.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "timeline/resources/timeline_ids.h"
#include "timeline/timeline_math.h"
#include "timeline/timeline_rules.h"
#include "timeline/track_wnd.h"

namespace {

// The blue and cyan pair colours an unlocked bar and the navy and teal pair a locked one: the
// first of each pair is the body, the second the stripes of the entry and exit segments. Red is
// for the step marks.
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kTeal = RGB(0, 128, 128);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The pattern brush is monochrome, so GDI takes its colours from the DC: 0 bits get the text
// colour and 1 bits the background colour. That is how one brush serves both the locked and the
// unlocked look. The old colours go back because the same DC then paints the next rows.
void FillStripes(CDC* dc, const RECT& r, CBrush* pattern, COLORREF stripe, COLORREF body) {
  const COLORREF oldText = dc->SetTextColor(stripe);
  const COLORREF oldBack = dc->SetBkColor(body);
  dc->FillRect(&r, pattern);
  dc->SetTextColor(oldText);
  dc->SetBkColor(oldBack);
}

// A monochrome copy of a picture: its pixels of the colour `ink` become 1
// bits, all others 0.
BOOL MonochromeOf(CBitmap& picture, COLORREF ink, CBitmap& mono) {
  // The mono bitmap is made here at the picture's own size, so the caller passes an empty CBitmap.
  // FALSE means that the picture's size could not be read or the bitmap could not be made, and
  // nothing has been drawn then.
  BITMAP info{};
  if (!picture.GetBitmap(&info) || !mono.CreateBitmap(info.bmWidth, info.bmHeight, 1, 1, nullptr)) return FALSE;
  CDC from, to;
  from.CreateCompatibleDC(nullptr);
  to.CreateCompatibleDC(nullptr);
  CBitmap* oldFrom = from.SelectObject(&picture);
  CBitmap* oldTo = to.SelectObject(&mono);
  // Onto one bit a blit sets the pixels of the source's background colour.
  from.SetBkColor(ink);
  to.BitBlt(0, 0, info.bmWidth, info.bmHeight, &from, 0, 0, SRCCOPY);
  // Both bitmaps leave their DCs before the DCs are destroyed at the end of the function; a bitmap
  // still selected into one DC could not be selected into another later.
  from.SelectObject(oldFrom);
  to.SelectObject(oldTo);
  return TRUE;
}

// The same of a picture resource; FALSE when it is missing.
BOOL LoadMonochrome(UINT id, COLORREF ink, CBitmap& mono) {
  CBitmap picture;
  return picture.LoadBitmap(id) && MonochromeOf(picture, ink, mono);
}

// Whether r meets the box of what a paint draws: a test without the clip
// region's arithmetic, made for every row.
BOOL Meets(const RECT& r, const RECT& painted) {
  // Edges count as half open: with r from 10 to 20, a painted box starting at 20 does not meet it.
  // An empty r, such as the rectangle of a part that is not shown, fails at the first two tests.
  return r.left < r.right && r.top < r.bottom && r.left < painted.right && painted.left < r.right &&
         r.top < painted.bottom && painted.top < r.bottom;
}

// How far a drawn handle reaches either side of its time's column.
constexpr int kHandleHalf = 3;

// Glyphs in the glyph picture.
constexpr int kGlyphSize = 10;
constexpr int kPercentGlyphX = 0, kClockGlyphX = 10, kMarkerGlyphX = 20, kMarkerGlyphSize = 7;

}  // namespace

void bxCTimelineTrackWnd::MakeBrushes() {
  // Each brush is made once and kept, as the handle test skips those that exist. If a pattern
  // picture fails to load, its brush stays empty and a later call tries again. Patterns are read
  // with white as ink, so white pixels take the body colour in FillStripes and the others the
  // stripe colour.
  if (!m_entryBrush.m_hObject && LoadMonochrome(IDB_TIMELINE_ENTRY_PATTERN, RGB(255, 255, 255), m_entryPattern))
    m_entryBrush.CreatePatternBrush(&m_entryPattern);
  if (!m_exitBrush.m_hObject && LoadMonochrome(IDB_TIMELINE_EXIT_PATTERN, RGB(255, 255, 255), m_exitPattern))
    m_exitBrush.CreatePatternBrush(&m_exitPattern);
  if (!m_blueBrush.m_hObject) m_blueBrush.CreateSolidBrush(kBlue);
  if (!m_navyBrush.m_hObject) m_navyBrush.CreateSolidBrush(kNavy);
  // This early return belongs to the dot brush alone, so a brush added to this method must be made
  // above it.
  if (m_dotBrush.m_hObject) return;
  // Every other row set: a dotted vertical line.
  constexpr WORD kDots[8] = {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00};
  // CreateBitmap wants each scan line padded to 16 bits, hence one WORD for a row of eight pixels.
  m_dotPattern.CreateBitmap(8, 8, 1, 1, kDots);
  m_dotBrush.CreatePatternBrush(&m_dotPattern);
}

void bxCTimelineTrackWnd::LoadGlyphs() {
  if (!m_glyphs.m_hObject) LoadMonochrome(IDB_TIMELINE_GLYPHS, RGB(255, 255, 255), m_glyphs);
}

void bxCTimelineTrackWnd::SetIconStrip(CBitmap* strip, int cx, int cy) {
  // The old mask goes first, so a null or empty strip leaves no icons and PaintIcon draws bare
  // buttons. The mask is made now, with the button text colour of this moment: pixels of exactly
  // that colour become ink.
  m_icons.DeleteObject();
  m_pIconStrip = strip;
  m_nIconCx = cx;
  m_nIconCy = cy;
  if (strip && strip->m_hObject) MonochromeOf(*strip, ::GetSysColor(COLOR_BTNTEXT), m_icons);
}

void bxCTimelineTrackWnd::DrawMono(CDC* dc, CBitmap& picture, int x, int y, int w, int h, int sx, int sy,
                                   COLORREF ink, COLORREF paper) {
  // Blitting one bit to colour gives 0 bits the text colour and 1 bits the background colour, so
  // `ink` lands on the 0 bits and `paper` on the 1 bits. Glyphs were loaded with white as 1 bits
  // and fit this directly. The icon mask has its ink as 1 bits, so PaintIcon passes the two
  // colours the other way round.
  if (!picture.m_hObject) return;
  CDC memory;
  memory.CreateCompatibleDC(dc);
  CBitmap* old = memory.SelectObject(&picture);
  const COLORREF oldText = dc->SetTextColor(ink);
  const COLORREF oldBack = dc->SetBkColor(paper);
  dc->BitBlt(x, y, w, h, &memory, sx, sy, SRCCOPY);
  dc->SetTextColor(oldText);
  dc->SetBkColor(oldBack);
  memory.SelectObject(old);
}

// TRUE tells Windows that the background is done. OnPaint fills every area itself, and an erase
// before it would show as flicker.
BOOL bxCTimelineTrackWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void bxCTimelineTrackWnd::OnPaint() {
  CPaintDC dc(this);
  const RECT rows = m_geometry.Part(kPartRows);
  CRect painted;
  dc.GetClipBox(&painted);
  // The rows area's face first, then each row over it: one clip to the
  // rows area, no exclusions (the platform's regions are dear to combine).
  const int saved = dc.SaveDC();
  // The first row can be scrolled partly above the rows area and the last can run past its end;
  // this clip keeps both off the header and the frame.
  dc.IntersectClipRect(&rows);
  dc.FillSolidRect(&rows, ::GetSysColor(COLOR_BTNFACE));
  for (int i = m_nFirstVisible; i < static_cast<int>(m_tracks.size()); ++i) {
    const int row = RowOfTrack(i);
    if (row < 0) continue;
    // Rows lie further down as the track index grows, so the first one that starts below the area
    // ends the loop.
    if (m_geometry.RowTop(row) >= rows.bottom) break;
    if (m_geometry.icons) PaintIcon(i, &dc, painted);
    PaintTrack(i, &dc, painted);
  }
  dc.RestoreDC(saved);
  // A drag repaints rows only: the rest is left alone then.
  if (painted.left < rows.left || painted.top < rows.top || painted.right > rows.right || painted.bottom > rows.bottom) {
    const int outside = dc.SaveDC();
    dc.ExcludeClipRect(&rows);
    CRect client;
    GetClientRect(&client);
    if (m_geometry.header) {
      const RECT header = m_geometry.Part(kPartHeaderRow);
      // The header is cut out of the grey fill because PaintHeader covers it completely; filling
      // it twice would make it flash.
      dc.ExcludeClipRect(&header);
    }
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    dc.RestoreDC(outside);
    if (m_geometry.header) PaintHeader(&dc);
    CRect below = m_geometry.Part(kPartBelowHeader);
    if (!IsCompact()) {
      // BF_ADJUST shrinks the rectangle by the edge just drawn, so the second call puts another
      // sunken line inside the first.
      dc.DrawEdge(&below, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
      dc.DrawEdge(&below, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    }
  }
  // The lines are inverted again where this paint covered them.
  if (m_bIndicatorShown) {
    int xs[4];
    // This comes last, since the rows and header have just wiped the lines inside the update
    // region. The paint DC is clipped to that region, so line pixels outside it, still on the
    // screen, are not inverted a second time.
    DrawIndicatorLines(&dc, xs, IndicatorLines(m_indicator, xs), painted, {});
  }
}

void bxCTimelineTrackWnd::PaintIcon(int track, CDC* dc, const RECT& painted) {
  CRect r = GetPartRect(kPartIcon, track);
  if (!Meets(r, painted)) return;
  const bxTimelineTrack& t = m_tracks[static_cast<size_t>(track)];
  const BOOL pushed = (t.flags & kTrackIconPushed) != 0;
  const BOOL selected = (t.flags & kTrackSelected) != 0;
  dc->DrawFrameControl(&r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0) | (selected ? DFCS_CHECKED : 0));
  BITMAP strip{};
  // An icon index below zero, or one whose cell would run past the strip, leaves the bare button.
  // With cells 16 wide and a strip of 64, index 3 ends at 64 and is drawn, while index 4 would end
  // at 80 and is not.
  if (t.icon < 0 || !m_icons.m_hObject || !m_icons.GetBitmap(&strip) || (t.icon + 1) * m_nIconCx > strip.bmWidth) return;
  // The icon's ink stays; around it the cell shows the selection.
  const int row = r.Height();
  const int shift = pushed ? 1 : 0;
  // The added 1 rounds the margin up: a 16 pixel icon in a button 21 high starts (21 - 16 + 1) / 2
  // = 3 pixels in. The row height also serves for the horizontal margin, so the icon is centred as
  // in a square. A pushed button moves it one pixel right and down.
  const int x = r.left + (row - m_nIconCx + 1) / 2 + shift, y = r.top + (row - m_nIconCy + 1) / 2 + shift;
  const COLORREF paper = ::GetSysColor(selected && !pushed ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
  DrawMono(dc, m_icons, x, y, m_nIconCx, std::min(m_nIconCy, row), static_cast<int>(t.icon) * m_nIconCx, 0, paper,
           ::GetSysColor(COLOR_BTNTEXT));
}

void bxCTimelineTrackWnd::PaintTrack(int track, CDC* dc, const RECT& painted) {
  const RECT r = GetPartRect(kPartBar, track);
  if (!Meets(r, painted)) return;
  const bxTimelineTrack& t = m_tracks[static_cast<size_t>(track)];
  // The row's face is the rows area's, filled before the rows.
  const CRect inner(r.left + 3, r.top + 2, r.right - 3, r.bottom - 2);
  int x[4];
  // The working times are drawn, not the committed ones. In order they are the entry's start and
  // end and the exit's start and end, which cut the bar into entry, middle and exit.
  for (int k = 0; k < 4; ++k) x[k] = m_geometry.TimeToX(t.working[k]);
  const int mid = (inner.top + inner.bottom) / 2;
  CRect box = inner;
  box.InflateRect(1, 2);
  dc->DrawEdge(&box, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  // Everything inside the box is cut to it by hand: no clip regions.
  auto span = [&](int a, int b) { return std::pair<int, int>{std::max<int>(a, box.left), std::min<int>(b, box.right)}; };
  const int slideEnd = m_geometry.TimeToX(m_geometry.duration);
  // The stretch past the end of the duration is shaded first, so a bar that reaches beyond the end
  // still shows over it.
  if (auto [a, b] = span(slideEnd, box.right); a < b)
    dc->FillSolidRect(a, box.top, b - a, box.Height(), ::GetSysColor(COLOR_BTNSHADOW));
  for (const Span& marks : m_spans) {
    if (marks.object != t.object) continue;
    // Span times count from the start of the track's bar, so they are scaled as lengths and added
    // to x[0]. The end is at least one column after the start, which keeps a very short span
    // visible. The bar is painted later and covers the spans lying under it.
    const int a0 = x[0] + MulDiv(marks.start, m_geometry.pixelLength, m_geometry.duration);
    const int b0 = std::max(a0 + 1, x[0] + MulDiv(marks.end, m_geometry.pixelLength, m_geometry.duration));
    if (auto [a, b] = span(a0, b0); a < b) dc->FillSolidRect(a, box.top + 4, b - a, box.Height() - 8, RGB(0, 0, 0));
  }
  const COLORREF stripe = t.locked ? kTeal : kCyan;
  const COLORREF body = t.locked ? kNavy : kBlue;
  POINT origin{0, 0};
  ClientToScreen(&origin);
  // The pattern is pinned to the screen instead of the window. With the client area at screen x 10
  // the origin is 7 - 2 = 5, which is screen column 15; with the window at 11 it is 4, again
  // column 15. Pieces painted before and after a move therefore join without a break in the
  // stripes.
  dc->SetBrushOrg(7 - origin.x % 8, 7 - origin.y % 8);
  // The coloured segments go one row past the box and cover the lower line of its sunken edge.
  const int bottom = std::min<int>(box.bottom + 1, r.bottom);
  if (auto [a, b] = span(x[0], x[1]); a < b) FillStripes(dc, CRect(a, box.top, b, bottom), &m_entryBrush, stripe, body);
  if (auto [a, b] = span(x[1], x[2]); a < b) {
    const RECT middle{a, box.top, b, bottom};
    dc->FillRect(&middle, t.locked ? &m_navyBrush : &m_blueBrush);
  }
  if (auto [a, b] = span(x[2], x[3]); a < b) FillStripes(dc, CRect(a, box.top, b, bottom), &m_exitBrush, stripe, body);
  const std::pair<int, int> segments[2] = {{x[0], x[1]}, {x[2], x[3]}};
  const int steps[2] = {t.entrySteps, t.exitSteps};
  for (int e = 0; e < 2; ++e) {
    const auto [a, b] = segments[e];
    if (steps[e] < 1 || a >= b) continue;
    for (int k = 0; k <= steps[e]; ++k) {
      // Both ends get a mark, so n steps give n + 1 marks: from 100 to 200 with 4 steps they stand
      // at 100, 125, 150, 175 and 200. Each is cut by its own column test, as the segment may
      // begin left of the box.
      const int at = a + MulDiv(b - a, k, steps[e]);
      if (at >= box.left && at < box.right) dc->FillSolidRect(at, box.bottom - 5, 1, 5, kRed);
    }
  }
  if (!t.locked) {
    // Handles over the bar: a black frame around a white or black square.
    auto handle = [&](int at, BOOL upper, BOOL filled) {
      // The test is on the handle's centre column, so a handle near the edge is drawn whole or
      // left out whole.
      if (at < inner.left || at > inner.right) return;
      const RECT h = upper ? RECT{at - kHandleHalf, mid - 8, at + kHandleHalf + 1, mid - 1}
                           : RECT{at - kHandleHalf, mid + 2, at + kHandleHalf + 1, mid + 9};
      dc->PatBlt(h.left, h.top, h.right - h.left, h.bottom - h.top, BLACKNESS);
      if (!filled) dc->PatBlt(h.left + 1, h.top + 1, h.right - h.left - 2, h.bottom - h.top - 2, WHITENESS);
    };
    handle(x[0], TRUE, FALSE);
    handle(x[3], FALSE, FALSE);
    // The outer handles are hollow, the inner ones filled. Upper handles mark the two starts and
    // lower ones the two ends. Where an inner handle would fall exactly on the outer one of its
    // row it is left out, so the hollow one stays visible.
    if (x[2] != x[0]) handle(x[2], TRUE, TRUE);
    if (x[1] != x[3]) handle(x[1], FALSE, TRUE);
  }
}

std::pair<int, int> bxCTimelineTrackWnd::TimedColumns(int track) const {
  const bxTimelineTrack& t = m_tracks[static_cast<size_t>(track)];
  int x[4];
  for (int k = 0; k < 4; ++k) x[k] = m_geometry.TimeToX(t.working[k]);
  const int x0 = x[0];
  // Smallest and largest are searched for, so the result does not depend on the four times being
  // in order.
  int first = *std::min_element(x, x + 4), last = *std::max_element(x, x + 4);
  for (const Span& marks : m_spans) {
    if (marks.object != t.object) continue;
    const int a = x0 + MulDiv(marks.start, m_geometry.pixelLength, m_geometry.duration);
    const int b = std::max(a + 1, x0 + MulDiv(marks.end, m_geometry.pixelLength, m_geometry.duration));
    first = std::min(first, a);
    last = std::max(last, b);
  }
  // The range is half open and leaves room for the handles: a track whose columns run from 100 to
  // 200 gives 97 to 204.
  return {first - kHandleHalf, last + kHandleHalf + 1};
}

void bxCTimelineTrackWnd::PaintHeader(CDC* dc) {
  PaintModeButton(dc);
  CRect header = m_geometry.Part(kPartHeader);
  dc->DrawEdge(&header, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
  dc->FillSolidRect(&header, ::GetSysColor(COLOR_BTNFACE));
  RECT ruler = m_geometry.Part(kPartRuler);
  ruler.right += 2;
  const int saved = dc->SaveDC();
  dc->IntersectClipRect(&ruler);
  // The ruler paints from x 0, so the origin moves to its left edge. The clip set just before
  // stays where it is, because GDI keeps it in device coordinates.
  dc->SetViewportOrg(ruler.left, 0);
  const RECT local{0, ruler.top, ruler.right - ruler.left, ruler.bottom};
  m_ruler.Paint(dc, local, FALSE, TRUE, FALSE);
  // Marker rectangles are in client coordinates, so the origin must be back at zero before their
  // glyphs are drawn.
  dc->SetViewportOrg(0, 0);
  for (int m = 0; m < GetMarkerCount(); ++m) {
    if (m == m_nMarker && !m_bNotMoved) continue;
    DrawMarkerGlyph(dc, m);
  }
  dc->RestoreDC(saved);
}

void bxCTimelineTrackWnd::PaintModeButton(CDC* dc) {
  CRect button = m_geometry.Part(kPartModeButton);
  const BOOL pushed = (m_wButtonState & 0x100) != 0;
  dc->DrawFrameControl(&button, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  // The clock in seconds, the percent sign in percent.
  const CPoint centre = button.CenterPoint();
  // Half the glyph is 5, which centres it; pushed, the offset is 4 and the glyph sits one pixel
  // further right and down.
  const int corner = kGlyphSize / 2 - (pushed ? 1 : 0);
  DrawMono(dc, m_glyphs, centre.x - corner, centre.y - corner, kGlyphSize, kGlyphSize,
           m_nMode ? kPercentGlyphX : kClockGlyphX, 0, ::GetSysColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_BTNFACE));
}

void bxCTimelineTrackWnd::DrawMarkerGlyph(CDC* dc, int marker) {
  const RECT r = GetPartRect(kPartMarker, marker);
  if (r.right <= r.left) return;
  DrawMono(dc, m_glyphs, r.left, r.top, kMarkerGlyphSize, kMarkerGlyphSize, kMarkerGlyphX, 0,
           ::GetSysColor(COLOR_WINDOWTEXT), ::GetSysColor(COLOR_WINDOW));
}

void bxCTimelineTrackWnd::ToggleTimeIndicator(const LONG times[4]) {
  // The lines on the screen are worked out again from m_indicator, so the copy of the new times
  // must come after this call. A time of -1 stands for no line.
  XorIndicator(m_bIndicatorShown ? m_indicator : nullptr, times);
  std::copy(times, times + 4, m_indicator);
  m_bIndicatorShown = TRUE;
}

void bxCTimelineTrackWnd::HideTimeIndicator() {
  if (!m_bIndicatorShown) return;
  // The XOR must see the same geometry that drew the lines; after a scroll or zoom the stored
  // times give other columns. The methods that change those values invalidate the window, so the
  // paint draws the lines anew.
  XorIndicator(m_indicator, nullptr);
  m_bIndicatorShown = FALSE;
}

int bxCTimelineTrackWnd::IndicatorLines(const LONG times[4], int xs[4]) const {
  const RECT ruler = m_geometry.Part(kPartRuler);
  int count = 0;
  for (int k = 0; k < 4; ++k) {
    if (times[k] == -1) continue;
    const int x = m_geometry.TimeToX(times[k]);
    // Two times on one column give one line, because inverting the same pixels twice would erase
    // it. Columns outside the ruler are dropped.
    if (x >= ruler.left && x < ruler.right && std::find(xs, xs + count, x) == xs + count) xs[count++] = x;
  }
  return count;
}

void bxCTimelineTrackWnd::XorIndicator(const LONG* off, const LONG* on) {
  if (!m_hWnd) return;
  // A line both taken off and drawn stays as it is.
  int offXs[4], onXs[4], xs[8];
  // For example, off columns 40 and 80 with on columns 80 and 120 leave 40 and 120 to invert, and
  // the line at 80 does not flicker. Each side yields at most four columns, so xs has room for
  // eight.
  const int offCount = off ? IndicatorLines(off, offXs) : 0;
  const int onCount = on ? IndicatorLines(on, onXs) : 0;
  int count = 0;
  for (int i = 0; i < offCount; ++i)
    if (std::find(onXs, onXs + onCount, offXs[i]) == onXs + onCount) xs[count++] = offXs[i];
  for (int i = 0; i < onCount; ++i)
    if (std::find(offXs, offXs + offCount, onXs[i]) == offXs + offCount) xs[count++] = onXs[i];
  if (count == 0) return;
  CClientDC dc(this);
  // What waits to be painted gets the lines from the paint: the lines go
  // round its pieces, each line's rows drawn unclipped.
  CRgn pending;
  pending.CreateRectRgn(0, 0, 0, 0);
  std::vector<RECT> skips;
  // FALSE leaves the background erase for later. The region stays pending too, since GetUpdateRgn
  // does not validate it.
  if (::GetUpdateRgn(m_hWnd, static_cast<HRGN>(pending.m_hObject), FALSE) > NULLREGION) {
    const HRGN region = static_cast<HRGN>(pending.m_hObject);
    // The first call, without a buffer, returns the size needed, and the second fills the buffer.
    // If either fails there are no skips and the lines are drawn at full height.
    std::vector<std::byte> data(::GetRegionData(region, 0, nullptr));
    auto* rgn = reinterpret_cast<RGNDATA*>(data.data());
    if (!data.empty() && ::GetRegionData(region, static_cast<DWORD>(data.size()), rgn) != 0) {
      const auto* rects = reinterpret_cast<const RECT*>(rgn->Buffer);
      skips.assign(rects, rects + rgn->rdh.nCount);
    }
  }
  CRect client;
  GetClientRect(&client);
  DrawIndicatorLines(&dc, xs, count, client, skips);
}

void bxCTimelineTrackWnd::DrawIndicatorLines(CDC* dc, const int* xs, int count, const RECT& within,
                                              std::span<const RECT> skips) {
  const RECT rows = m_geometry.Part(kPartRows);
  const int top = m_geometry.header ? m_geometry.Part(kPartHeader).top + 1 : rows.top;
  const int from = std::max<int>(top, within.top), to = std::min<int>(rows.bottom, within.bottom);
  CBrush* old = dc->SelectObject(&m_dotBrush);
  // One pass of the dotted pattern inverts every other pixel of a line: its
  // set bits white, its clear ones black, whatever colours the DC was left
  // with, so that a second pass takes the line away again.
  const COLORREF oldText = dc->SetTextColor(RGB(0, 0, 0));
  const COLORREF oldBack = dc->SetBkColor(RGB(255, 255, 255));
  // The pattern starts on the line's first row whatever part of it is drawn, so a later pass over
  // any piece meets the same pixels. With top at 5 the origin is 1, and rows 5, 7, 9 and so on are
  // the inverted ones.
  dc->SetBrushOrg(0, top % 2);
  auto line = [&](int x, int y0, int y1) {
    if (y0 < y1) dc->PatBlt(x, y0, 1, y1 - y0, PATINVERT);
  };
  for (int i = 0; i < count; ++i) {
    const int x = xs[i];
    if (x < within.left || x >= within.right) continue;
    // The pieces left out are banded, top down: at most one of a band holds x.
    int y = from;
    // With rows 20 to 100 and a piece from 40 to 60 over the column, the line is drawn from 20 to
    // 40 and from 60 to 100. A piece that starts above or ends below the range makes an empty
    // stretch, which the lambda ignores.
    for (const RECT& s : skips) {
      if (x < s.left || x >= s.right || s.top >= s.bottom) continue;
      line(x, y, std::min<int>(to, s.top));
      y = std::max<int>(y, s.bottom);
    }
    line(x, y, to);
  }
  dc->SetTextColor(oldText);
  dc->SetBkColor(oldBack);
  dc->SelectObject(old);
}

// ---- Tool tips ------------------------------------------------------------

void bxCTimelineTrackWnd::RebuildToolTips() {
  // While the window is hidden nothing is built and m_bTipsStale keeps its value; it is cleared at
  // the end of a complete rebuild.
  if (!m_hWnd || !IsWindowVisible()) return;
  if (m_tips.m_hWnd) m_tips.DestroyWindow();
  if (!m_tips.Create(this)) return;
  const RECT rows = m_geometry.Part(kPartRows);
  const RECT ruler = m_geometry.Part(kPartRuler);
  auto add = [&](UINT id, RECT r) {
    r.left = std::max(r.left, rows.left);
    r.right = std::min(r.right, rows.right);
    r.top = std::max(r.top, rows.top);
    r.bottom = std::min(r.bottom, rows.bottom);
    // The tools carry no text: the tip control asks for it through TTN_NEEDTEXTA, and the id says
    // which track and which part is meant. A part cut away entirely gets no tool.
    if (r.right > r.left && r.bottom > r.top) m_tips.AddTool(this, LPSTR_TEXTCALLBACKA, &r, id);
  };
  for (int i = m_nFirstVisible; i < static_cast<int>(m_tracks.size()); ++i) {
    const int row = RowOfTrack(i);
    if (row < 0) continue;
    if (m_geometry.RowTop(row) >= rows.bottom) break;
    const bxTimelineTrack& t = m_tracks[static_cast<size_t>(i)];
    const RECT bar = GetPartRect(kPartBar, i);
    int x[4];
    for (int k = 0; k < 4; ++k) x[k] = m_geometry.TimeToX(t.working[k]);
    const int mid = (bar.top + 2 + bar.bottom - 2) / 2;
    if (m_geometry.icons) add(TimelineTipId(kTipIcon, i), GetPartRect(kPartIcon, i));
    add(TimelineTipId(kTipEntrySegment, i),
        RECT{std::max<int>(x[0], ruler.left), bar.top, std::min<int>(x[1], ruler.right), bar.bottom});
    add(TimelineTipId(kTipExitSegment, i),
        RECT{std::max<int>(x[2], ruler.left), bar.top, std::min<int>(x[3], ruler.right), bar.bottom});
    for (int k = 0; k < 4; ++k) {
      if ((k == 1 && x[1] == x[3]) || (k == 2 && x[2] == x[0])) continue;
      const BOOL upper = k == 0 || k == 2;
      add(TimelineTipId(kTipHandle0 + k, i),
          upper ? RECT{x[k] - 3, mid - 8, x[k] + 4, mid - 1} : RECT{x[k] - 3, mid, x[k] + 4, mid + 7});
    }
  }
  for (int m = 0; m < GetMarkerCount(); ++m) {
    const RECT r = GetPartRect(kPartMarker, m);
    // Markers lie outside the rows area, so they bypass the clipping of `add`.
    if (r.right > r.left) m_tips.AddTool(this, LPSTR_TEXTCALLBACKA, &r, TimelineTipId(kTipMarker, m));
  }
  m_bTipsStale = FALSE;
}

CString bxCTimelineTrackWnd::TipText(UINT id) {
  int kind = 0, index = 0;
  TimelineTipOfId(id, &kind, &index);
  CString name, text;
  if (kind == kTipMarker) {
    // The id was fixed when the tools were built, and the data may have shrunk since; an index
    // past the end gives an empty text.
    if (index >= GetMarkerCount()) return text;
    if (m_pSource) m_pSource->GetTipName(name, kTipNameMarker, nullptr, index);
    const CString time = TimelineTipTime(m_markers[static_cast<size_t>(index)], m_geometry.duration, m_nMode);
    text = name.IsEmpty() ? time : name + ", " + time;
    return text;
  }
  if (index >= static_cast<int>(m_tracks.size())) return text;
  const bxTimelineTrack& t = m_tracks[static_cast<size_t>(index)];
  switch (kind) {
    case kTipIcon:
      if (m_pSource) m_pSource->GetTipName(text, kTipNameItem, t.object, index);
      break;
    case kTipEntrySegment:
    case kTipExitSegment:
      if (m_pSource) m_pSource->GetTipName(text, kind == kTipEntrySegment ? kTipNameEntry : kTipNameExit, t.object, index);
      break;
    default:
      // Handle ids run in the order of the four times, so the difference is the index into
      // `working`: the third handle gives 2, the start of the exit.
      text = TimelineTipTime(t.working[kind - kTipHandle0], m_geometry.duration, m_nMode);
      break;
  }
  return text;
}

BOOL bxCTimelineTrackWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header || header->code != TTN_NEEDTEXTA) return CWnd::OnNotify(wParam, lParam, result);
  auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
  // The tip control gets a pointer and reads it after this handler returns, so the string lives in
  // a member and not on the stack.
  m_tipText = TipText(static_cast<UINT>(header->idFrom));
  info->lpszText = const_cast<LPSTR>(static_cast<LPCSTR>(m_tipText));
  *result = 0;
  return TRUE;
}
