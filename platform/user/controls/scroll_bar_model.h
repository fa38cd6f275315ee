// A scroll bar's numbers (range, page, position, tracking position, which
// arrows are disabled) and its layout: arrows, shaft and thumb inside the
// rectangle it fills, shared by the control and the bars of windows.
#pragma once

#include <platform/gdi.h>
#include <platform/user.h>

namespace platform::user::controls {

struct ScrollBarModel {
  int min = 0;
  int max = 0;
  UINT page = 0;
  int pos = 0;
  int track_pos = 0;
  UINT disabled_arrows = ESB_ENABLE_BOTH;
  bool tracking = false;  // the thumb is being dragged: drawn at track_pos

  // The highest position the page still fits in.
  int MaxPos() const;
  // Applies the fields named in info.fMask, clamping page and position.
  void Set(const SCROLLINFO& info);
  // Fills the fields named in info->fMask.
  void Get(SCROLLINFO* info) const;
  int Clamp(int wanted) const;
  // There is something to scroll: the page does not cover the range.
  bool Scrolls() const;
};

// The parts of a bar, as the mouse finds them.
enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

class ScrollBarLayout {
 public:
  ScrollBarLayout(const RECT& bar, bool vertical, const ScrollBarModel& model);
  ScrollPart HitTest(POINT p) const;
  RECT PartRect(ScrollPart part) const;
  bool HasThumb() const { return thumb_length_ > 0; }
  // The position a thumb whose leading edge sits at `lead` stands for.
  int PosFromThumbLead(int lead) const;
  int ThumbLead() const { return thumb_lead_; }
  int ShaftStart() const { return shaft_start_; }
  int ShaftEnd() const { return shaft_end_; }
  bool vertical() const { return vertical_; }
  // Along the bar: y for a vertical bar, x for a horizontal one.
  int Along(POINT p) const { return vertical_ ? p.y : p.x; }

 private:
  RECT Span(int from, int to) const;

  RECT bar_;
  bool vertical_;
  const ScrollBarModel& model_;
  int arrow_ = 0;
  int shaft_start_ = 0, shaft_end_ = 0;
  int thumb_lead_ = 0, thumb_length_ = 0;
};

// Draws the bar into `hdc`; `pressed` shows the part held down, `shaft`
// fills the page areas.
void PaintScrollBar(HDC hdc, const RECT& bar, bool vertical, const ScrollBarModel& model, bool enabled,
                    ScrollPart pressed, HBRUSH shaft);

}  // namespace platform::user::controls
