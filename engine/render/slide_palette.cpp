// Palettes of pictures, slides and slide shows on 256-colour displays: a
// picture's palette from its DIB and the optimal palette of a slide's colours.
#include <platform/gdi.h>

#include <qndul50/colorreduce.h>
#include <qndul50/dcutil.h>
#include <qndul50/dib.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "loader/media_loader.h"
#include "model/color_records.h"
#include "render/button_paint.h"
#include "render/fill.h"
#include "render/item_collect.h"
#include "render/item_tree.h"
#include "render/palettes.h"
#include "services/services.h"
#include "text/txobject.h"

namespace {

constexpr LONG kRecordPicture = 4;
constexpr LONG kRecordTexture = 12;
// The weight of an item as large as the slide; smaller items get their share of it, so half the
// area weighs 1000.
constexpr LONG kSlideWeight = 2000;
constexpr LONG kGradientSamples = 32;
// 256 entries less the 20 static colours that gfxSlideOptimalPalette clears from the counts.
constexpr LONG kOptimalColours = 236;
constexpr LONG kCellThreshold = 20;
constexpr LONG kMostCells = 256;
constexpr WORD kFills = 0x0001;
constexpr WORD kFrames = 0x0002;
constexpr WORD kGradient = 0x0200;

// Owns one colour reduction. It ends either in Finish, which yields a palette, or in the
// destructor, which asks for none. Check ok() before adding colours, since Cell reads through the
// context without a test.
class Histogram {
 public:
  Histogram() : context_(bxStartColorReduce()) {}
  ~Histogram() { bxEndColorReduce(context_, 0); }
  Histogram(const Histogram&) = delete;
  Histogram& operator=(const Histogram&) = delete;

  bool ok() const { return context_ != nullptr; }
  WORD& Cell(COLORREF c) {
    const LONG* t = context_->channelTables;
    // channelTables holds three runs of 256 entries, for red, green and blue. Their sum is an
    // offset in bytes, not in counters, hence the BYTE pointer.
    const LONG offset = t[GetRValue(c)] + t[256 + GetGValue(c)] + t[512 + GetBValue(c)];
    return *reinterpret_cast<WORD*>(reinterpret_cast<BYTE*>(context_->counters) + offset);
  }
  void Add(COLORREF c, LONG weight) {
    WORD& cell = Cell(c);
    // The counter is a WORD and stops at 65535 instead of wrapping: 65000 plus 2000 stays 65535. A
    // negative weight adds nothing.
    cell = static_cast<WORD>(std::min<LONG>(0xFFFF, cell + std::max<LONG>(weight, 0)));
  }
  void AddDib(bxPackedDib dib) { bxAddColorReduceDib(context_, dib); }
  LONG Estimate(LONG threshold) const { return bxEstimateColorReduce(context_, threshold); }
  HPALETTE Finish(LONG wanted) {
    bxColorReduce* context = context_;
    // Cleared before the call so that the destructor does not end the same context a second time.
    context_ = nullptr;
    return bxEndColorReduce(context, wanted);
  }

 private:
  bxColorReduce* context_;
};

// The colours a mode byte paints with: colour 1 (mode 0), colour 2 (mode 1)
// or both at half weight for the patterns of the two.
void AddModeColours(Histogram& h, const qxColor& a, const qxColor& b, BYTE mode, LONG weight) {
  if (mode == 0) {
    h.Add(clrToColorRef(&a, 0), weight);
  } else if (mode == 1) {
    h.Add(clrToColorRef(&b, 0), weight);
  } else {
    h.Add(clrToColorRef(&a, 0), weight / 2);
    h.Add(clrToColorRef(&b, 0), weight / 2);
  }
}

// Runs the fill with no DC, for the sake of the colours it leaves in the array. Each of the 32
// samples gets an eighth of the weight, so a gradient counts four times as much as a plain fill:
// at 2000, 32 times 250 makes 8000.
void AddGradient(Histogram& h, const qxColor& a, const qxColor& b, LONG weight) {
  const qxColor stops[2] = {a, b};
  const gfxGradient gradient{2, stops, nullptr, 1, 0, {}};
  COLORREF colours[kGradientSamples]{};
  gfxFillSpec fill;
  fill.gradient = &gradient;
  fill.colorCount = kGradientSamples;
  fill.colors = colours;
  gfxFillShape(0, {0, 0, 100, 100}, nullptr, fill, FALSE);
  for (COLORREF c : colours) h.Add(c, weight / 8);
}

void AddPicture(Histogram& h, qxMediaResource* resource) {
  if (resource == nullptr || TypeOf(resource) != type_code::kPicture) return;
  auto* picture = reinterpret_cast<qxPicture*>(resource);
  // A picture that is not loaded yet is passed over here, not loaded. A loaded one adds its DIB
  // without the item's weight, so its size on the slide makes no difference.
  if (picture->dib == 0) return;
  if (void* dib = GlobalLock(picture->dib)) {
    h.AddDib(dib);
    GlobalUnlock(picture->dib);
  }
}

// Each run's colour weighs its share of the text's characters.
void AddText(Histogram& h, const qxItem* item, LONG weight) {
  if (item->text == nullptr || item->text->instance == nullptr) return;
  const auto runs = txRunColours(item->text->instance);
  int64_t characters = 0;
  for (const auto& run : runs) characters += std::max<LONG>(run.second, 0);
  // Also keeps the division below from dividing by zero.
  if (characters == 0) return;
  for (const auto& [colour, count] : runs) {
    // Multiplied in 64 bits before dividing, so long texts do not overflow. At weight 2000, a run
    // of 30 characters out of 120 gets 500.
    h.Add(colour, static_cast<LONG>(int64_t{weight} * std::max<LONG>(count, 0) / characters));
  }
}

// A chart item's element styles (series, axes, plot, texts and legend) each
// paint with their fill colours, so every one counts at the item's weight.
void AddChartStyles(Histogram& h, const qxItem* item, LONG weight) {
  if (item->chart == nullptr || TypeOf(item->chart) != type_code::kChart) return;
  for (const qxItemStyle* style : reinterpret_cast<const qxChart*>(item->chart)->styles) {
    if (style != nullptr) AddModeColours(h, style->colors[0], style->colors[1], style->fillPattern, weight);
  }
}

// A button's bands paint in the shades of both fill colours.
void AddBevel(Histogram& h, const qxItem* item, LONG weight) {
  if ((item->type & 0xFF) != item_kind::kButton || item->button == nullptr) return;
  const auto* bevel = static_cast<const qxBevel*>(item->button);
  if ((bevel->flags & kBevelBands) == 0) return;
  qxColor set1[5], set2[5];
  gfxBevelColors(item->style->colors[0], item->style->colors[1], set1, set2, FALSE, FALSE);
  // The middle shade, index 2, is left out. The other four weigh an eighth each, and a solid bevel
  // counts the first colour set alone.
  for (int i : {0, 1, 3, 4}) {
    AddModeColours(h, set1[i], set2[i], bevel->solid != 0 ? 0 : item->style->fillPattern, weight / 8);
  }
}

int64_t Area(const RECT& r) { return int64_t{r.right - r.left} * int64_t{r.bottom - r.top}; }

// Weighs an item by its share of the slide, at most the full 2000. On a 720 by 540 slide, a 360 by
// 270 item covers a quarter and weighs 500. The background, and any item when the slide has no
// area, gets the full weight.
void AddItem(Histogram& h, const qxItem* item, int64_t slideArea, bool background) {
  const qxItemStyle* style = item->style;
  if (style == nullptr) return;
  LONG weight = kSlideWeight;
  if (!background && slideArea > 0) {
    weight = static_cast<LONG>(std::min<int64_t>(kSlideWeight, kSlideWeight * Area(item->bounds.unscaled) / slideArea));
  }
  if ((style->flags & kFills) != 0) {
    if ((style->flags & kGradient) != 0) {
      AddGradient(h, style->colors[0], style->colors[1], weight);
    } else {
      AddModeColours(h, style->colors[0], style->colors[1], style->fillPattern, weight);
    }
    AddPicture(h, style->picture);
  }
  if ((style->flags & kFrames) != 0) {
    // Thin frames hardly count: below a sum of 5 the frame gets a 32nd of the weight, from there
    // on a quarter. At 2000 that is 62 or 500.
    const LONG pen = style->groups[1].value + style->groups[2].value;
    AddModeColours(h, style->colors[2], style->colors[3], style->linePattern, pen < 5 ? weight / 32 : weight / 4);
  }
  AddText(h, item, weight);
  AddChartStyles(h, item, weight);
  AddBevel(h, item, weight);
}

// A texture record keeps no link to its picture, so kind 12 takes the
// picture that owns the texture record; loading it generates the texture.
qxPicture* PictureOfKind(void* record, LONG kind) {
  if (record == nullptr || TypeOf(record) != type_code::kPicture) return nullptr;
  auto* picture = static_cast<qxPicture*>(record);
  if (kind == kRecordPicture) return picture;
  if (kind == kRecordTexture && picture->texture != nullptr && TypeOf(picture->texture) == type_code::kPictureExtra) {
    return picture;
  }
  return nullptr;
}

}  // namespace

// Returns 0 both when a palette was made and when there was nothing to do, so a caller must look
// at picture->palette. Any other value is the result of the failed load. A palette already there
// is kept.
LONG gfxDibPalette(void* record, LONG kind) {
  qxPicture* picture = PictureOfKind(record, kind);
  if (picture == nullptr) return 0;
  if (picture->palette != 0) return 0;
  if (picture->dib == 0) {
    const LONG result = flbLoadMedia(&picture->state, picture->head.presentation, picture);
    if (result != 0) return result;
  }
  // Tested again because a load can succeed and still leave no DIB.
  if (picture->dib == 0) return 0;
  if (void* dib = GlobalLock(picture->dib)) {
    picture->palette = bxCreateDibPalette(dib);
    GlobalUnlock(picture->dib);
  }
  return 0;
}

// Returns 0 when the slide is null, the reduction cannot start, no item list comes back or the
// colours are too many for a palette. Each early return after the start leaves the clean-up to the
// destructors.
HPALETTE gfxSlideOptimalPalette(qxPage* slide) {
  if (slide == nullptr) return 0;
  Histogram h;
  if (!h.ok()) return 0;
  const qxPresentation* presentation = slide->presentation;
  const RECT page = slide->pageSetup != nullptr ? slide->pageSetup->unscaled
                    : presentation != nullptr  ? presentation->pageSetup.unscaled
                                               : RECT{};
  const int64_t slideArea = Area(page);
  // The block ends with a null pointer and is freed by the deleter on each way out.
  const std::unique_ptr<qxItem*[], void (*)(qxItem**)> items(
      objCollectSlideItems(slide, nullptr, kCollectRasterOnly), [](qxItem** block) { bxDisposPtr(block); });
  if (items == nullptr) return 0;
  for (LONG i = 0; items[i] != nullptr; ++i) AddItem(h, items[i], slideArea, items[i] == objSlideBackgroundItem(slide));
  // The static colours every display keeps need no entries of their own.
  PALETTEENTRY statics[20]{};
  GetPaletteEntries(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 0, 20, statics);
  // Must come after the last item is added, or a later Add would bring these colours back into the
  // count.
  for (const PALETTEENTRY& e : statics) h.Cell(RGB(e.peRed, e.peGreen, e.peBlue)) = 0;
  // More than 256 occupied cells at this threshold gives no palette at all instead of a poor one.
  if (h.Estimate(kCellThreshold) > kMostCells) return 0;
  return h.Finish(kOptimalColours);
}
