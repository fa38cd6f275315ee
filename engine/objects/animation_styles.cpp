// Animation styles: each item of a page gets an entry transition chosen by
// its category (placeholder role, place on the page or kind), and with
// "Optimize Timelines" the entries follow one another on the slide's timeline.
#include "objects/animation_styles.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "model/item_text.h"
#include "model/model.h"
#include "model/timeline.h"
#include "render/fill_style.h"
#include "render/item_tree.h"
#include "chart/chart_service.h"
#include "spload/transitions.h"
#include "text/txobject.h"

namespace {

// Works in passes over a list of kept items: Category sorts the page's items, StyleEntry writes a
// table row into the entry's parameter block and works out a duration, and LayOut turns the
// durations into timeline spans. The category does double duty, since it picks the row and also
// sets the order in time. The first style skips table and layout and copies the transitions of the
// items' masters instead. Durations are in milliseconds and spans in timeline units, and
// objSlideTiming gives the ratio between the two. StyleEntry must run before LayOut, which reads
// the duration it leaves in Kept.
constexpr size_t kMaxItems = 64;
constexpr int kCategories = 7;
constexpr LONG kCharts = 5;
constexpr LONG kNone = -1;
constexpr LONG kElementEffect = 1;
// A timeline position, not milliseconds: the slide's own entries begin here at the latest, however
// long the master's entries run.
constexpr LONG kLatestMasterStart = 10666;
constexpr LONG kChartSegmentPause = 94;
constexpr LONG kChartSeriesCount = 129;
constexpr LONG kShortText = 5;
constexpr LONG kManyElements = 8;

// Six values of a row: words 1, 2, 3, 6, 7 and 8 of the entry's parameter block.
using Row = std::array<LONG, 6>;

// A style's rows: `objects` serves the categories whose bit is in `mask`, `text` the others.
struct Style {
  Row text;
  Row objects;
  // Bit n stands for category n. In the first row 1 << 1 | 1 << 3 | 1 << 4 is 26, so categories 1,
  // 3 and 4 take `objects` there, and 0, 2, 5 and 6 take `text`.
  BYTE mask;
};

// Charts (5) and pictures or other items that follow a master item (6).
constexpr BYTE kObjectsMask = 1 << 5 | 1 << 6;

// Styles 2 to 18.
constexpr Style kStyles[] = {
    {{2, 524296, 1310740, 0, 0, 0}, {2, 524296, 2621480, 0, 0, 0}, 1 << 1 | 1 << 3 | 1 << 4},
    {{1, 2, 65540, 0, 0, 2}, {2, 524296, 1310740, 0, 0, 0}, kObjectsMask},
    {{6, 16842764, 2166, 0, 0, 0}, {6, 16842764, 0, 0, 0, 0}, kObjectsMask},
    {{5, 0, 1000, 0, 0, 0}, {5, 0, 1000, 0, 0, 0}, kObjectsMask},
    {{10, 1, 0, 0, 0, 0}, {10, 1, 0, 0, 0, 0}, kObjectsMask},
    {{11, 65537, 0, 0, 0, 0}, {12, 0, 0, 0, 0, 0}, kObjectsMask},
    {{4, 0, 655364, 0, 0, 0}, {4, 0, 655364, 0, 0, 0}, kObjectsMask},
    {{1, 6, 131076, 0, 0, 4}, {4, 0, 655364, 0, 0, 0}, kObjectsMask},
    {{2, 524296, 2621480, 0, 0, 0}, {2, 524296, 2621480, 0, 0, 0}, kObjectsMask},
    {{12, 1, 0, 0, 0, 0}, {12, 1, 0, 0, 0, 0}, kObjectsMask},
    {{5, 1, 2000, 0, 0, 0}, {6, 16842764, 0, 0, 0, 0}, kObjectsMask},
    {{10, 2, 0, 0, 0, 0}, {10, 2, 0, 0, 0, 0}, kObjectsMask},
    {{1, 2, 196612, 0, 0, 5}, {5, 0, 1000, 0, 0, 0}, kObjectsMask},
    {{4, 2, 655368, 0, 0, 0}, {4, 2, 655368, 0, 0, 0}, kObjectsMask},
    {{11, 131074, 0, 0, 0, 0}, {11, 131074, 0, 0, 0, 0}, kObjectsMask},
    {{6, 16842764, 2166, 0, 0, 0}, {4, 0, 655364, 0, 0, 0}, kObjectsMask},
    {{1, 4, 65540, 0, 0, 6}, {10, 1, 0, 0, 0, 0}, kObjectsMask},
};
// The table starts at style 2, so 18 styles need 17 rows. A new style needs its row and a higher
// kLastAnimationStyle together.
static_assert(std::size(kStyles) == kLastAnimationStyle - 1);

// Needs a style from 2 to 18 and a category from 0 to 6: style 1 would index before the table, and
// kNone would shift by a negative count. optApplyAnimationStyle filters out both before it gets
// here.
const Row& RowOf(LONG style, LONG category) {
  const Style& s = kStyles[style - 2];
  return (s.mask >> category & 1) != 0 ? s.objects : s.text;
}

// Regions of the page in percent, and the category each gives.
struct Region {
  RECT rect;
  LONG category;
};
// The regions overlap, so a text may touch several of them. None reaches below 80 percent, so a
// text wholly in the bottom fifth of the page gets kNone and is left alone.
constexpr Region kRegions[] = {
    {{0, 0, 100, 30}, 2}, {{0, 30, 60, 80}, 3}, {{40, 30, 100, 80}, 4}, {{20, 40, 80, 80}, 3}};

// The page's own setup comes before the presentation's; a page with neither is measured as 640 by
// 480.
RECT PageRect(const qxPage* page) {
  if (page->pageSetup != nullptr) return page->pageSetup->unscaled;
  if (page->presentation != nullptr) return page->presentation->pageSetup.unscaled;
  return {0, 0, 640, 480};
}

// Multiplies in 64 bits so that large coordinates do not overflow. An item that sticks out of the
// page gives values below 0 or above 100. An empty page gives 0 for both edges, hence an empty
// rectangle that meets no region.
LONG Percent(LONG value, LONG origin, LONG extent) {
  return extent > 0 ? static_cast<LONG>((static_cast<long long>(value) - origin) * 100 / extent) : 0;
}

// Picks the region with the largest overlap in percent. On a 640 by 480 page the frame (64, 168,
// 576, 360) becomes (10, 35, 90, 75): it misses the top band, covers 50 * 40 = 2000 of the left
// and of the right region and 60 * 35 = 2100 of the middle one, so the category is 3.
LONG RegionCategory(const qxItem* item, const qxPage* page) {
  const RECT p = PageRect(page);
  const LONG w = p.right - p.left, h = p.bottom - p.top;
  const RECT& f = item->frame.unscaled;
  const RECT r{Percent(f.left, p.left, w), Percent(f.top, p.top, h), Percent(f.right, p.left, w),
               Percent(f.bottom, p.top, h)};
  long long best = 0;
  LONG category = kNone;
  for (const Region& region : kRegions) {
    const long long x = std::min(r.right, region.rect.right) - std::max(r.left, region.rect.left);
    const long long y = std::min(r.bottom, region.rect.bottom) - std::max(r.top, region.rect.top);
    // Strictly greater, so that on a tie the earlier region in the table wins.
    if (x > 0 && y > 0 && x * y > best) {
      best = x * y;
      category = region.category;
    }
  }
  return category;
}

// Whether the first placeholder of odd role on the page's master is a subtitle.
bool MasterHasSubtitle(const qxPage* page) {
  const qxPage* master = page->master;
  if (master == nullptr) return false;
  for (const qxItem* item = master->firstItem; item != nullptr; item = objNextItemInTree(item)) {
    if (item->placeholderKind == 0) continue;
    const LONG role = txTextRole(item);
    if (role % 2 == 1) return role == kRoleSubtitle;
  }
  return false;
}

// An item without a text engine counts as length 0, which Category treats as too short to animate.
LONG TextLength(const qxItem* item) {
  qxObject* text = objItemTextEngine(item);
  return text != nullptr ? txTextLength(text) : 0;
}

LONG Category(const qxItem* item, const qxPage* page, bool animateCharts) {
  const BYTE kind = static_cast<BYTE>(item->type & 0xFF);
  if (kind == item_kind::kText) {
    const LONG role = txTextRole(item);
    // With a subtitle on the master the title enters first (0) and the subtitle next (1). Without
    // one the title shares category 2 with texts in the top band. Both return before the length
    // test, so a short title is still animated.
    if (role == kRoleTitle) return MasterHasSubtitle(page) ? 0 : 2;
    if (role == kRoleSubtitle) return 1;
    if (TextLength(item) <= kShortText) return kNone;
    return RegionCategory(item, page);
  }
  // Tested before `masterItem`, so that a chart that follows a master item does not slip into
  // category 6 when charts are not to be animated.
  if (kind == item_kind::kChart) return animateCharts ? kCharts : kNone;
  if (kind == item_kind::kPicture || item->masterItem != nullptr) return 6;
  return kNone;
}

struct Kept {
  qxItem* item;
  LONG category;
  LONG duration = 0;  // milliseconds of its entry
};

LONG ChartSeries(const qxItem* item) {
  const auto* chart = reinterpret_cast<const qxChart*>(item->chart);
  LONG series = 0;
  if (chart != nullptr && chart->instance != nullptr) {
    engine::chart().chtGetAttr(chart->instance, kChartSeriesCount, 0, &series, sizeof series);
  }
  // Counts at least four series, also for a chart without an instance, so a chart's entry lasts
  // 2400 ms or more.
  return std::max<LONG>(series, 4);
}

LONG BaseDuration(const qxItem* item, LONG category) {
  switch (category) {
    case 0:
    case 3:
    case 4: return 2500;
    case 1:
    case 2: return 1500;
    case kCharts: return 600 * ChartSeries(item);
    default: return 2000;
  }
}

void CopyFromMaster(qxItem* item) {
  const qxItem* master = item->masterItem;
  const qxSpan span = objGetItemSpan(master);
  // Zeroed first, because a failed first copy leaves `exit` untouched and both records are freed
  // on that path.
  qxFillRecord entry{}, exit{};
  if (!objCopyTransition(&entry, master->entry) || !objCopyTransition(&exit, master->exit)) {
    objFreeFillParts(&entry);
    objFreeFillParts(&exit);
    return;
  }
  // The item's own parts go only once both copies exist, so short memory leaves its transitions as
  // they were. The assignments below hand the copied parts over to the item, which is why the
  // locals are not freed.
  objFreeFillParts(&item->entry);
  objFreeFillParts(&item->exit);
  item->entry = entry;
  item->exit = exit;
  objSetItemFrame(item, span.entryStart, span.entryEnd, span.exitStart, span.exitEnd);
}

// The styles build texts by paragraphs.
LONG ParagraphCount(qxObject* text) {
  LONG n = 0;
  std::string paragraph;
  LONG style = 0;
  while (text != nullptr && txGetParagraphText(text, n, &paragraph, &style)) ++n;
  return n;
}

// The entry from the style's row; FALSE when the row gives none.
bool StyleEntry(Kept& k, LONG style, bool textPauses) {
  // Relies on the caller having dropped kNone. The duration is stored even when no entry results.
  const Row& row = RowOf(style, k.category);
  k.duration = BaseDuration(k.item, k.category);
  if (row[0] == 0) return false;
  qxItem* item = k.item;
  // Read before the parts are freed and written back below, so that without optimized timelines
  // the new effect plays in the old one's time.
  const qxSpan span = objGetItemSpan(item);
  objFreeFillParts(&item->entry);
  objFreeFillParts(&item->exit);
  qxTransitionParams* block = spTransitionParams(&item->entry);
  item->entry.start = static_cast<WORD>(span.entryStart);
  item->entry.end = static_cast<WORD>(span.entryEnd);
  item->exit.start = static_cast<WORD>(span.exitStart);
  item->exit.end = static_cast<WORD>(span.exitEnd);
  // The former entry and exit parts are already freed here; FALSE keeps the item out of LayOut.
  if (block == nullptr) return false;
  block->effect = row[0];
  block->parameters[0] = row[1];
  block->parameters[1] = row[2];
  block->da = row[3];
  block->rotation = row[4];
  block->extended[0] = row[5];
  // Other effects use the row's words as they stand. The element effect holds packed words, which
  // are unpacked into `params`, adjusted and packed again below.
  if (row[0] != kElementEffect) return true;
  qxBuildParams params{};
  params.packed[0] = static_cast<DWORD>(block->parameters[0]);
  params.packed[1] = static_cast<DWORD>(block->parameters[1]);
  objConvertFillStyle(&params, 0);
  const bool body = k.category == 3 || k.category == 4;
  params.interaction = body && textPauses ? 1 : 0;
  if (body) {
    const LONG elements = ParagraphCount(objItemTextEngine(item));
    // Above eight paragraphs direction 1 becomes 4, 2 becomes 1 and 3 becomes 2. Below eight each
    // paragraph gets a second, so three paragraphs take 3000 ms instead of the base 2500.
    if (elements > kManyElements) {
      constexpr WORD kRemap[] = {0, 4, 1, 2};
      if (params.direction >= 1 && params.direction <= 3) params.direction = kRemap[params.direction];
    } else if (elements < kManyElements) {
      k.duration = 1000 * elements;
    }
  }
  objConvertFillStyle(&params, 1);
  block->parameters[0] = static_cast<LONG>(params.packed[0]);
  block->parameters[1] = static_cast<LONG>(params.packed[1]);
  return true;
}

void SetChartPauses(qxItem* item, bool chartPauses) {
  const auto* chart = reinterpret_cast<const qxChart*>(item->chart);
  if (chart == nullptr || chart->instance == nullptr) return;
  const BYTE value = chartPauses ? 1 : 0;
  engine::chart().chtSetAttr(chart->instance, kChartSegmentPause, 0, &value, sizeof value);
}

// The latest entry end among the animating, non-placeholder items of the master chain.
LONG MasterStart(const qxPage* page) {
  LONG t = 0;
  int depth = 0;
  // The depth limit ends a chain of masters that loops back on itself; the test at the end of the
  // body stops at a master that is its own master.
  for (const qxPage* master = page->master; master != nullptr && depth < 64; master = master->master, ++depth) {
    for (const qxItem* item = master->firstItem; item != nullptr; item = objNextItemInTree(item)) {
      if (item->placeholderKind == 0 && objItemAnimates(item)) t = std::max<LONG>(t, item->entry.end);
    }
    if (master->master == master) break;
  }
  return std::min(t, kLatestMasterStart);
}

void LayOut(std::vector<Kept>& kept, const qxPage* page) {
  // Clears the old spans of all styled items before the slide's timing is read and the first new
  // span is set.
  for (Kept& k : kept) objSetItemFrame(k.item, 0, 0, kTimelineEnd, kTimelineEnd);
  // At least 1, since it is the divisor below.
  const long long timing = std::max<LONG>(objSlideTiming(page), 1);
  LONG t = MasterStart(page);
  // The outer loop puts lower categories earlier in time; within a category the items keep their
  // page order.
  for (LONG category = 0; category < kCategories; ++category) {
    for (Kept& k : kept) {
      if (k.category != category) continue;
      // The entry's share of the slide: 2500 ms at a timing of 10000 takes a quarter of
      // kTimelineEnd.
      const long long length = static_cast<long long>(k.duration) * kTimelineEnd / timing;
      LONG start = t;
      LONG end = static_cast<LONG>(std::min<long long>(t + length, kTimelineEnd));
      // An entry that would run past the end is moved back to finish there at full length, even if
      // it then overlaps earlier ones. One longer than the whole timeline starts at 0.
      if (t + length > kTimelineEnd) start = static_cast<LONG>(std::max<long long>(kTimelineEnd - length, 0));
      objSetItemFrame(k.item, start, end, kTimelineEnd, kTimelineEnd);
      t = end + 10;
    }
  }
}

}  // namespace

extern "C" BOOL optApplyAnimationStyle(qxPresentation* presentation, qxPage* page, qxItem* single, LONG style,
                                       BOOL textPauses, BOOL animateCharts, BOOL chartPauses,
                                       BOOL optimizeTimelines) {
  if (style < kFirstAnimationStyle || style > kLastAnimationStyle || presentation == nullptr || page == nullptr) {
    return FALSE;
  }
  std::vector<Kept> kept;
  // The limit counts kept items, not visited ones; items beyond it stay unchanged.
  for (qxItem* item = page->firstItem; item != nullptr && kept.size() < kMaxItems; item = objNextItemInTree(item)) {
    if (single != nullptr && item != single) continue;
    const LONG category = Category(item, page, animateCharts != 0);
    if (category != kNone) kept.push_back({item, category});
  }
  std::vector<Kept> styled;
  bool changed = false;
  for (Kept& k : kept) {
    if (style == kFirstAnimationStyle && k.item->masterItem == nullptr) continue;
    // Overwrites a kBatchUnchanged mark, which would pass the item off as unchanged.
    k.item->batchMark = 0;
    changed = true;
    if (style == kFirstAnimationStyle) {
      CopyFromMaster(k.item);
      continue;
    }
    // When a single item is styled, its chart keeps the pause setting it has.
    if (k.category == kCharts && single == nullptr) SetChartPauses(k.item, chartPauses != 0);
    // Copies `k` after StyleEntry has filled in the duration that LayOut needs.
    if (StyleEntry(k, style, textPauses != 0)) styled.push_back(k);
  }
  if (optimizeTimelines && style != kFirstAnimationStyle) LayOut(styled, page);
  return changed ? TRUE : FALSE;
}
