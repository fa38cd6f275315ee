/*
 * Keeps a gradient as slider thumbs and paints it through an engine gradient object. Edits to the
 * thumbs only set a changed flag; the next drawing of an enabled track writes the stops into the
 * object before it paints. The two end thumbs are held by pointer, and the overrides for moving
 * and removing refuse them.
 */
#include "fills/gradient_edit.h"

#include <platform/gdi.h>
#include <platform/user.h>
#include <platform/user/draw_utils.h>
#include <qnden50/drawing.h>
#include <qnden50/properties.h>

const bxControlClassInfo bxCGradEdit::kClassInfo{"bxCGradEdit", 0, FALSE, nullptr};

namespace {

constexpr LONG kRectangleShape = 1;
constexpr LONG kGradientObjectFill = 3;
constexpr LONG kHorizontal = 1;
constexpr LONG kVertical = 0;

}  // namespace

bxCGradEdit::bxCGradEdit() : m_gradient(MakeOwnedObject(qxTypeDataPair)) { Reset(); }

BOOL bxCGradEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  const LPCSTR name = RegisterClass();
  return name && CWnd::Create(name, nullptr, style | WS_CHILD, rect, parent, id);
}

// Also run by the constructor, so both end pointers are set from the start.
void bxCGradEdit::Reset() {
  m_nMin = 0;
  m_nMax = kGradientStripEnd;
  // Cleared before the thumbs go, so that IsEndThumb never compares against a removed thumb.
  m_pStart = m_pEnd = nullptr;
  while (GetThumbCount() > 0) bxCMultiSlider::RemoveThumb(GetThumb(0), FALSE, FALSE);
  m_pStart = AddThumb(0, FALSE, FALSE);
  m_pEnd = AddThumb(kGradientStripEnd, FALSE, FALSE);
  SetThumbColor(m_pStart, 0, TRUE);
  SetThumbColor(m_pEnd, kColorBits, TRUE);
}

// A null thumb, or one that is not a bxCGradientThumb, reads as black.
DWORD bxCGradEdit::GetThumbColor(const bxCSliderThumb* thumb) {
  const auto* colored = dynamic_cast<const bxCGradientThumb*>(thumb);
  return colored != nullptr ? colored->m_color : 0;
}

BOOL bxCGradEdit::SetThumbColor(bxCSliderThumb* thumb, DWORD color, BOOL repaint) {
  if (auto* colored = dynamic_cast<bxCGradientThumb*>(thumb)) colored->m_color = color & kColorBits;
  m_bChanged = TRUE;
  // The current thumb is selected again even when another one was recoloured; `repaint` is handed
  // on to the selection.
  SelectThumb(GetCurrentThumb(), TRUE, repaint);
  return TRUE;
}

// Interior thumbs already on the strip stay, so Reset comes first when only these stops are to
// show. The first and last positions are ignored, since the ends do not move. An empty list
// changes nothing, and a single stop colours both ends.
void bxCGradEdit::LoadStops(const std::vector<bxGradientStop>& stops) {
  if (stops.empty()) return;
  SetThumbColor(m_pStart, stops.front().color, FALSE);
  SetThumbColor(m_pEnd, stops.back().color, FALSE);
  for (size_t i = 1; i + 1 < stops.size(); ++i) {
    if (bxCSliderThumb* thumb = AddThumb(stops[i].position, FALSE, FALSE)) SetThumbColor(thumb, stops[i].color, FALSE);
  }
}

std::vector<bxGradientStop> bxCGradEdit::GetStops() const {
  std::vector<bxGradientStop> stops;
  const double span = static_cast<double>(m_nMax - m_nMin);
  for (int i = 0; i < GetThumbCount(); ++i) {
    const bxCSliderThumb* thumb = GetThumb(i);
    // Scales the value from the slider's range to the strip's: on a range of 0 to 100, value 25
    // gives 0.25 × 32767, truncated to 8191. An empty range puts each stop at 0.
    const LONG position =
        span > 0 ? static_cast<LONG>((thumb->m_nValue - m_nMin) / span * kGradientStripEnd) : 0;
    stops.push_back({position, GetThumbColor(thumb)});
  }
  return stops;
}

BOOL bxCGradEdit::UpdateGradientObject() {
  if (!m_gradient) return FALSE;
  qxGradientProps props{};
  props.kindState = props.variantState = 1;
  // The style can be read only once the window exists; until then the gradient is horizontal.
  props.kind = (m_hWnd != 0 && (GetStyle() & BX_MSS_VERTICAL) != 0) ? kVertical : kHorizontal;
  props.variant = 0;
  StoreStopsInGradient(GetStops(), props);
  if (qxSetObjectProperties(m_gradient.get(), &props) != qxOK) return FALSE;
  // Cleared only after the engine took the stops, so after a failure the next drawing tries again.
  m_bChanged = FALSE;
  return TRUE;
}

// The ends are refused here for calls from code, and in OnQueryDragRemove for the user's drag.
BOOL bxCGradEdit::RemoveThumb(bxCSliderThumb* thumb, BOOL notify, BOOL redraw) {
  if (IsEndThumb(thumb)) return FALSE;
  return bxCMultiSlider::RemoveThumb(thumb, notify, redraw);
}

BOOL bxCGradEdit::MoveThumb(bxCSliderThumb* thumb, LONG value, BOOL notify, BOOL redraw) {
  if (IsEndThumb(thumb)) return FALSE;
  return bxCMultiSlider::MoveThumb(thumb, value, notify, redraw);
}

std::unique_ptr<bxCSliderThumb> bxCGradEdit::CreateThumb(LONG value) {
  return std::make_unique<bxCGradientThumb>(value);
}

void bxCGradEdit::DrawGroove(const bxMultiSliderDraw& draw) {
  // A copy, because DrawEdge with BF_ADJUST shrinks the rectangle it is given.
  RECT track = draw.rect;
  if (draw.enabled) {
    if (m_bChanged) UpdateGradientObject();
    qxPrinterDC target{nullptr, draw.dc};
    const qxShapePreviewTarget where{&target, track, nullptr};
    qxShapePreviewStyle style{};
    style.fill.kind = kGradientObjectFill;
    style.fill.object = m_gradient.get();
    style.noShadow = 1;
    qxDrawShapePreview(kRectangleShape, &where, &style);
  } else {
    ::FillRect(draw.dc, &track, ::GetSysColorBrush(COLOR_BTNFACE));
  }
  ::DrawEdge(draw.dc, &track, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
}

BOOL bxCGradEdit::OnQueryDragRemove(bxCSliderThumb* thumb) {
  return !IsEndThumb(thumb) && bxCMultiSlider::OnQueryDragRemove(thumb);
}

BOOL bxCGradEdit::OnQueryMove(bxCSliderThumb* thumb, LONG value) {
  return !IsEndThumb(thumb) && bxCMultiSlider::OnQueryMove(thumb, value);
}

// This and the next two handlers let the base class act first, then mark the gradient object as
// out of date.
void bxCGradEdit::OnThumbAdded(bxCSliderThumb* thumb) {
  bxCMultiSlider::OnThumbAdded(thumb);
  m_bChanged = TRUE;
}

void bxCGradEdit::OnThumbRemoved(bxCSliderThumb* thumb, LONG value) {
  bxCMultiSlider::OnThumbRemoved(thumb, value);
  m_bChanged = TRUE;
}

void bxCGradEdit::OnThumbMoved(bxCSliderThumb* thumb) {
  bxCMultiSlider::OnThumbMoved(thumb);
  m_bChanged = TRUE;
}

LPCSTR RegisterGradEditClass() { return bxCGradEdit::RegisterClass(); }
