// Fitting text frames and converting the formatting of texts read from
// older files. Layout goes through the text service: sizes in 16.16 inches
// converted with the presentation's scale, bounds in page units.
#include "objects/text_fit.h"

#include <algorithm>

#include <platform/core.h>
#include <platform/rect.h>

#include "model/item_text.h"
#include "render/scale.h"
#include "objects/item_bounds.h"
#include "text/txobject.h"

namespace {

constexpr LONG kFitSteps[] = {1, 2, 4, 8, 16, 32};
constexpr LONG kTrialHeight = 2048;
constexpr LONG kMinCharScale = 98;
constexpr LONG kPlainCharScale = 100;
constexpr LONG kOnePoint = 910;  // 16.16 inches
constexpr qxColor kGreyShadow = {0x91, 0x91, 0x91, 0};
constexpr size_t kShadowColours[] = {4, 5};
constexpr size_t kSpacingGroups[] = {3, 4};
constexpr WORD kShadowBit = 0x04;
constexpr WORD kFills = 0x01;

// Which edges move as a frame grows, per axis.
enum class Grow { kForward, kBackward, kBoth };

struct Anchor {
  Grow across;
  Grow down;
};

// Anchor bits: 4 with 1 centres across, 4 alone holds the right edge; 8 with
// 2 centres down, 8 alone holds the bottom edge.
Anchor FromBits(DWORD bits) {
  const Grow across = (bits & 4) == 0 ? Grow::kForward : (bits & 1) != 0 ? Grow::kBoth : Grow::kBackward;
  const Grow down = (bits & 8) == 0 ? Grow::kForward : (bits & 2) != 0 ? Grow::kBoth : Grow::kBackward;
  return {across, down};
}

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

// Frames of stored coordinates: edges within 16 bits and a positive size.
bool Sane(const RECT& r) {
  const auto inRange = [](LONG v) { return v >= -0x7FFF && v <= 0x7FFF; };
  return inRange(r.left) && inRange(r.top) && inRange(r.right) && inRange(r.bottom) && r.right > r.left &&
         r.bottom > r.top;
}

const qxScaleRecord* ScaleOf(const qxItem* item) {
  const qxPresentation* p = item->page != nullptr ? item->page->presentation : nullptr;
  return p != nullptr ? &p->scale : nullptr;
}

// The rectangle the frame lives in: its group's frame, else its page.
RECT Container(const qxItem* item) {
  if (item->parent != nullptr) return item->parent->frame.unscaled;
  const qxPage* page = item->page;
  if (page != nullptr && page->pageSetup != nullptr) return page->pageSetup->unscaled;
  if (page != nullptr && page->presentation != nullptr) return page->presentation->pageSetup.unscaled;
  return item->frame.unscaled;
}

// A frame that is narrow, or starts or ends well inside its container,
// keeps its top left; a wide one spanning the container grows both ways.
DWORD GuessAnchor(const RECT& frame, const RECT& container) {
  const LONG span = Width(container);
  if (Width(frame) * 100 <= span * 50 || (frame.left - container.left) * 100 >= span * 30) return 3;
  if ((container.right - frame.right) * 100 >= span * 30) return 3;
  return 15;
}

Anchor AnchorOf(const qxItem* item, qxObject* instance) {
  const DWORD bits = txAnchorBits(instance) & 0xF;
  if ((bits & (4 | 8)) != 0) return FromBits(bits);
  // Alignment codes: 2 right, 3 centre.
  switch (txQueryAttr(instance, 1)) {
    case 3: return {Grow::kBoth, Grow::kForward};
    case 2: return {Grow::kBackward, Grow::kForward};
    default: return FromBits(GuessAnchor(item->frame.unscaled, Container(item)));
  }
}

// The text's bounds laid out with word wrap in a box of page units.
RECT LayOut(qxObject* instance, const qxScaleRecord* scale, LONG width, LONG height) {
  const auto units = [&](LONG n, LONG axis) {
    return gfxCoordToUnits(static_cast<SHORT>(std::clamp<LONG>(n, 0, 0x7FFF)), scale, axis);
  };
  txSetLayoutSize(instance, units(width, kAxisLengthX), units(height, kAxisLengthY));
  txRebuildLines(instance);
  RECT bounds{};
  if (!txGetTextBounds(instance, &bounds, 0)) SetRectEmpty(&bounds);
  return bounds;
}

void GrowAxis(LONG& low, LONG& high, LONG by, Grow grow) {
  if (by <= 0) return;
  switch (grow) {
    case Grow::kBoth:
      low -= by / 2;
      high += by - by / 2;
      break;
    case Grow::kBackward: low -= by; break;
    case Grow::kForward: high += by; break;
  }
}

// The filled shape drawn right behind the item on its rectangle.
qxItem* ShapeBehind(const qxItem* item) {
  qxItem* behind = item->prev;
  if (behind == nullptr || behind->style == nullptr || (behind->style->flags & kFills) == 0) return nullptr;
  if ((behind->type & 0xFF) == item_kind::kText) return nullptr;
  return EqualRect(&behind->frame.unscaled, &item->frame.unscaled) ? behind : nullptr;
}

bool IsLight(const qxColor& c) { return c.red * 30 + c.green * 59 + c.blue * 11 >= 128 * 100; }

bool SameRgb(const qxColor& a, const qxColor& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

// The colour of the whole text; black when it is mixed or cannot be read.
qxColor TextColour(const qxItem* item, qxObject* instance) {
  LONG start = 0, end = 0;
  const BOOL range = txGetSelection(instance, &start, &end);
  txSelectAll(instance);
  txSelectionFormat format{};
  qxColor colour{0, 0, 0, 0};
  if (txGetSelectionFormat(instance, &format) && (format.mask & 4) != 0)
    clrResolveItemColor(item, instance, format.color, &colour);
  txSetSelection(instance, start, end, range ? 1 : 0);
  return colour;
}

// Shadows of an older text stand out against what lies behind the item.
void ContrastShadow(qxItem* item, qxObject* instance) {
  qxColor behind{};
  objColorBehindItem(item, &behind);
  qxColor contrast = IsLight(behind) ? qxColor{0, 0, 0, 0} : qxColor{0xFF, 0xFF, 0xFF, 0};
  if (SameRgb(TextColour(item, instance), contrast)) contrast = kGreyShadow;
  for (size_t c : kShadowColours) item->style->colors[c] = contrast;
}

// A button's text shrinks (or grows at most tenfold) to fit inside its border.
void FitButtonText(qxItem* item, qxObject* instance) {
  const auto* bevel = static_cast<const qxBevel*>(item->button);
  const LONG border = std::clamp<LONG>(bevel->widths[0].length, 0, 0x7FFF);
  const RECT& frame = item->frame.unscaled;
  if (!Sane(frame)) return;
  const LONG roomX = Width(frame) - 2 * border;
  const LONG roomY = Height(frame) - 2 * border;
  if (roomX <= 0 || roomY <= 0) return;
  txRebuildLines(instance);
  RECT bounds{};
  if (!txGetTextBounds(instance, &bounds, 0) || IsRectEmpty(&bounds)) return;
  const LONG ratio = std::max<LONG>({MulDiv(100, Width(bounds), roomX), MulDiv(100, Height(bounds), roomY), 10});
  if (ratio != 100) txScaleFontSizes(instance, 100, ratio);
}

}  // namespace

extern "C" void spFitTextFrame(qxItem* item, qxObject* instance, BOOL keepSize) {
  if (item == nullptr || instance == nullptr) return;
  const qxScaleRecord* scale = ScaleOf(item);
  if (scale == nullptr || !Sane(item->frame.unscaled)) return;
  const Anchor anchor = AnchorOf(item, instance);
  const RECT old = item->frame.unscaled;
  RECT laid = LayOut(instance, scale, Width(old), Height(old));
  if (!keepSize) {
    const LONG goal = Height(old) * 120 / 100;
    bool found = false;
    for (LONG step : kFitSteps) {
      const RECT trial = LayOut(instance, scale, Width(old) * (step + 99) / 100, kTrialHeight);
      if (Height(trial) < goal) {
        laid = trial;
        found = true;
        break;
      }
    }
    if (!found) laid = {0, 0, Width(old), Height(old)};
  }
  RECT frame = old;
  GrowAxis(frame.left, frame.right, Width(laid) + 2 - Width(old), anchor.across);
  GrowAxis(frame.top, frame.bottom, Height(laid) + 2 - Height(old), anchor.down);
  if (!keepSize) {
    const RECT page = Container(item);
    RECT clipped{};
    if (IntersectRect(&clipped, &frame, &page)) frame = clipped;
  }
  if (EqualRect(&frame, &old)) return;
  qxItem* behind = ShapeBehind(item);
  objSetItemBounds(item, &frame, item->boundsFlags, FALSE);
  if (behind != nullptr) objSetItemBounds(behind, &frame, behind->boundsFlags, FALSE);
}

extern "C" void spConvertTextItem(qxItem* item) {
  qxObject* instance = objItemTextEngine(item);
  if (instance == nullptr || item->style == nullptr) return;
  const BYTE kind = static_cast<BYTE>(item->type & 0xFF);
  if (kind == item_kind::kButton && item->button != nullptr) {
    FitButtonText(item, instance);
    return;
  }
  if (kind != item_kind::kText) return;
  txRaiseCharScale(instance, kMinCharScale, kPlainCharScale);
  if ((item->style->flags & kShadowBit) != 0) ContrastShadow(item, instance);
  const LONG spacing = std::clamp<LONG>(txTallestLine(instance) / 30, kOnePoint, 0x7FFF);
  for (size_t g : kSpacingGroups) {
    item->style->groups[g].value = static_cast<SHORT>(spacing);
    item->style->groups[g].unset = 1;
  }
  spFitTextFrame(item, instance, FALSE);
}
