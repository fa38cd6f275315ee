// Scroll bar numbers, their clamping, the layout of the parts and drawing.
#include "scroll_bar_model.h"

#include <algorithm>

namespace platform::user::controls {

namespace {

// The thumb never gets shorter than this, so it can still be grabbed.
constexpr int kMinThumb = 8;

}  // namespace

int ScrollBarModel::MaxPos() const {
  const int last = max - std::max(static_cast<int>(page) - 1, 0);
  return std::max(last, min);
}

int ScrollBarModel::Clamp(int wanted) const { return std::clamp(wanted, min, MaxPos()); }

bool ScrollBarModel::Scrolls() const { return max > min && (page == 0 || static_cast<long long>(page) <= static_cast<long long>(max) - min); }

void ScrollBarModel::Set(const SCROLLINFO& info) {
  if (info.fMask & SIF_RANGE) {
    min = info.nMin;
    max = std::max(info.nMax, info.nMin);
  }
  if (info.fMask & SIF_PAGE) page = info.nPage;
  const long long span = static_cast<long long>(max) - min + 1;
  if (static_cast<long long>(page) > span) page = static_cast<UINT>(span);
  if (info.fMask & SIF_POS) pos = info.nPos;
  pos = Clamp(pos);
  if (!tracking) track_pos = pos;
}

void ScrollBarModel::Get(SCROLLINFO* info) const {
  if (info->fMask & SIF_RANGE) {
    info->nMin = min;
    info->nMax = max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = page;
  if (info->fMask & SIF_POS) info->nPos = pos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = tracking ? track_pos : pos;
}

ScrollBarLayout::ScrollBarLayout(const RECT& bar, bool vertical, const ScrollBarModel& model)
    : bar_(bar), vertical_(vertical), model_(model) {
  const int start = vertical ? bar.top : bar.left;
  const int end = vertical ? bar.bottom : bar.right;
  const int length = std::max(end - start, 0);
  const int breadth = vertical ? bar.right - bar.left : bar.bottom - bar.top;
  arrow_ = std::min(breadth, length / 2);
  shaft_start_ = start + arrow_;
  shaft_end_ = end - arrow_;
  const int shaft = shaft_end_ - shaft_start_;
  if (!model.Scrolls() || model.disabled_arrows == ESB_DISABLE_BOTH) return;
  int thumb = breadth;
  if (model.page) {
    const long long span = static_cast<long long>(model.max) - model.min + 1;
    thumb = static_cast<int>(shaft * static_cast<long long>(model.page) / span);
  }
  thumb = std::max(thumb, kMinThumb);
  if (thumb > shaft) return;
  thumb_length_ = thumb;
  const int travel = shaft - thumb;
  const int value = model.tracking ? model.track_pos : model.pos;
  const long long steps = static_cast<long long>(model.MaxPos()) - model.min;
  const long long offset = steps > 0 ? (static_cast<long long>(value - model.min) * travel + steps / 2) / steps : 0;
  thumb_lead_ = shaft_start_ + static_cast<int>(std::clamp<long long>(offset, 0, travel));
}

int ScrollBarLayout::PosFromThumbLead(int lead) const {
  const int travel = (shaft_end_ - shaft_start_) - thumb_length_;
  if (travel <= 0) return model_.min;
  const long long steps = static_cast<long long>(model_.MaxPos()) - model_.min;
  const long long offset = std::clamp(lead - shaft_start_, 0, travel);
  return model_.min + static_cast<int>((offset * steps + travel / 2) / travel);
}

RECT ScrollBarLayout::Span(int from, int to) const {
  return vertical_ ? RECT{bar_.left, from, bar_.right, to} : RECT{from, bar_.top, to, bar_.bottom};
}

RECT ScrollBarLayout::PartRect(ScrollPart part) const {
  const int start = vertical_ ? bar_.top : bar_.left;
  const int end = vertical_ ? bar_.bottom : bar_.right;
  const int thumb_end = thumb_lead_ + thumb_length_;
  switch (part) {
    case ScrollPart::LineUp: return Span(start, shaft_start_);
    case ScrollPart::LineDown: return Span(shaft_end_, end);
    case ScrollPart::Thumb: return HasThumb() ? Span(thumb_lead_, thumb_end) : RECT{};
    case ScrollPart::PageUp: return HasThumb() ? Span(shaft_start_, thumb_lead_) : RECT{};
    case ScrollPart::PageDown: return HasThumb() ? Span(thumb_end, shaft_end_) : RECT{};
    case ScrollPart::None: break;
  }
  return RECT{};
}

ScrollPart ScrollBarLayout::HitTest(POINT p) const {
  if (!PtInRect(&bar_, p)) return ScrollPart::None;
  for (ScrollPart part : {ScrollPart::LineUp, ScrollPart::LineDown, ScrollPart::Thumb, ScrollPart::PageUp,
                          ScrollPart::PageDown}) {
    const RECT r = PartRect(part);
    if (PtInRect(&r, p)) return part;
  }
  return ScrollPart::None;
}

void PaintScrollBar(HDC hdc, const RECT& bar, bool vertical, const ScrollBarModel& model, bool enabled,
                    ScrollPart pressed, HBRUSH shaft) {
  const ScrollBarLayout layout(bar, vertical, model);
  const bool scrolls = enabled && model.Scrolls();
  const UINT up_off = (!scrolls || (model.disabled_arrows & ESB_DISABLE_LTUP)) ? DFCS_INACTIVE : 0;
  const UINT down_off = (!scrolls || (model.disabled_arrows & ESB_DISABLE_RTDN)) ? DFCS_INACTIVE : 0;
  RECT up = layout.PartRect(ScrollPart::LineUp);
  RECT down = layout.PartRect(ScrollPart::LineDown);
  DrawFrameControl(hdc, &up, DFC_SCROLL,
                   (vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | up_off |
                       (pressed == ScrollPart::LineUp ? DFCS_PUSHED | DFCS_FLAT : 0));
  DrawFrameControl(hdc, &down, DFC_SCROLL,
                   (vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | down_off |
                       (pressed == ScrollPart::LineDown ? DFCS_PUSHED | DFCS_FLAT : 0));
  const RECT shaft_rect = vertical ? RECT{bar.left, layout.ShaftStart(), bar.right, layout.ShaftEnd()}
                                   : RECT{layout.ShaftStart(), bar.top, layout.ShaftEnd(), bar.bottom};
  FillRect(hdc, &shaft_rect, shaft);
  if (!scrolls || !layout.HasThumb()) return;
  for (ScrollPart part : {ScrollPart::PageUp, ScrollPart::PageDown}) {
    if (pressed != part) continue;
    const RECT r = layout.PartRect(part);
    FillRect(hdc, &r, GetSysColorBrush(COLOR_3DDKSHADOW));
  }
  RECT thumb = layout.PartRect(ScrollPart::Thumb);
  DrawEdge(hdc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

}  // namespace platform::user::controls
