// The 5-5-5 colour histogram and the median cut that turns it into a
// palette.
#include "dib/color_key.h"
#include "dib/dib_block.h"

#include <qndul50/colorreduce.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <array>
#include <memory>

using namespace qnd::dib;

namespace {

constexpr int kKeys = 32768;

// Combining the red, green and blue entries, at offsets 0, 256 and 512, gives twice the key from
// KeyOf, the byte offset of a WORD counter. White gives 0xF800 + 0x07C0 + 0x3E = 0xFFFE. The table
// is static, so a context only points to it.
const LONG* ChannelTables() {
  static const std::array<LONG, 768> tables = [] {
    std::array<LONG, 768> t{};
    for (int v = 0; v < 256; ++v) {
      t[v] = (v & 0xF8) << 8;
      t[256 + v] = (v & 0xF8) << 3;
      t[512 + v] = (v >> 3) << 1;
    }
    return t;
  }();
  return tables.data();
}

void Count(bxColorReduce* context, int key) {
  WORD& counter = context->counters[key];
  // Stops at 65535: wrapping to 0 would make the most frequent colour look absent.
  if (counter != 0xFFFF) ++counter;
}

void CountRow(bxColorReduce* context, const Layout& l, const BYTE* row, const std::vector<int>& table_keys) {
  switch (l.bpp) {
    case 1:
      // The leftmost pixel is the highest bit of its byte.
      for (LONG x = 0; x < l.width; ++x) Count(context, table_keys[(row[x / 8] >> (7 - x % 8)) & 1]);
      break;
    case 4:
      // Even pixels are in the high half of the byte, odd ones in the low half.
      for (LONG x = 0; x < l.width; ++x) Count(context, table_keys[(x % 2 ? row[x / 2] : row[x / 2] >> 4) & 15]);
      break;
    case 8:
      for (LONG x = 0; x < l.width; ++x) Count(context, table_keys[row[x]]);
      break;
    case 16:
      for (LONG x = 0; x < l.width; ++x) {
        BYTE* p = const_cast<BYTE*>(row) + 2 * x;
        // Clears the top bit in the DIB itself, which leaves a 5-5-5 value below 32768 that serves
        // directly as the key.
        p[1] &= 0x7F;
        Count(context, p[0] | (p[1] << 8));
      }
      break;
    default: {
      const int step = l.bpp / 8;
      for (LONG x = 0; x < l.width; ++x) {
        const Rgb c = DeepPixel(row + x * step, l.bpp);
        Count(context, KeyOf(c.r, c.g, c.b));
      }
    }
  }
}

// Median cut over counts indexed blue << 10 | green << 5 | red.
struct Box {
  // Number of counted pixels inside the bounds. Since the upper bounds are exclusive, the default
  // box spans all 32 levels of each channel.
  DWORD count = 0;
  BYTE lo[3] = {0, 0, 0};  // red, green, blue levels, low inclusive
  BYTE hi[3] = {32, 32, 32};
  BYTE splittable = 0;  // 4 red, 2 green, 1 blue
};

constexpr BYTE kAxisBit[3] = {4, 2, 1};

// Starts with one box around all colours and keeps cutting the most populated box that can still
// be cut. The boxes never overlap and their counts always add up to the total.
class MedianCut {
 public:
  explicit MedianCut(std::vector<DWORD> counts) : counts_(std::move(counts)) {}

  // `total` must be the sum of the counts. Returns fewer boxes than wanted when no box can be cut
  // further, and none when `wanted` is not positive.
  std::vector<Box> run(int wanted, DWORD total) {
    std::vector<Box> boxes;
    if (wanted <= 0) return boxes;
    Box first;
    first.count = total;
    shrink(first);
    boxes.push_back(first);
    while (static_cast<int>(boxes.size()) < wanted) {
      int chosen = -1;
      for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].splittable && boxes[i].count > 1 && (chosen < 0 || boxes[i].count > boxes[chosen].count))
          chosen = static_cast<int>(i);
      if (chosen < 0) break;
      Box& box = boxes[chosen];
      Box upper;
      // Tries the widest axis first and strikes it out if the cut fails.
      while (box.splittable) {
        const int axis = pick_axis(box);
        if (split(box, axis, upper)) break;
        box.splittable &= static_cast<BYTE>(~kAxisBit[axis]);
      }
      // No axis worked. The box now has no splittable bits, so it is not chosen again and the
      // outer loop still ends.
      if (upper.count == 0) continue;
      // Both halves are tightened before the push_back, which may move the vector's storage and
      // leave `box` dangling.
      shrink(box);
      shrink(upper);
      boxes.push_back(upper);
    }
    // The fullest box comes first, and boxes with equal counts keep the order in which they were
    // made.
    std::stable_sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.count > b.count; });
    return boxes;
  }

 private:
  // Sums the pixels of the box that lie at one level of the axis.
  DWORD slice(const Box& box, int axis, int level) const {
    int lo[3] = {box.lo[0], box.lo[1], box.lo[2]};
    int hi[3] = {box.hi[0], box.hi[1], box.hi[2]};
    lo[axis] = level;
    hi[axis] = level + 1;
    DWORD sum = 0;
    for (int b = lo[2]; b < hi[2]; ++b)
      for (int g = lo[1]; g < hi[1]; ++g) {
        // Red sits in the lowest bits of the index, so a run of red levels is contiguous.
        const DWORD* row = &counts_[(b << 10) | (g << 5)];
        for (int r = lo[0]; r < hi[0]; ++r) sum += row[r];
      }
    return sum;
  }

  // Pulls each bound in past empty levels but keeps at least one level per axis, then marks the
  // axes that are still wider than one level.
  void shrink(Box& box) const {
    box.splittable = 0;
    for (int axis = 0; axis < 3; ++axis) {
      while (box.hi[axis] - box.lo[axis] > 1 && slice(box, axis, box.lo[axis]) == 0) ++box.lo[axis];
      while (box.hi[axis] - box.lo[axis] > 1 && slice(box, axis, box.hi[axis] - 1) == 0) --box.hi[axis];
    }
    for (int axis = 0; axis < 3; ++axis)
      if (box.hi[axis] - box.lo[axis] > 1) box.splittable |= kAxisBit[axis];
  }

  // A struck-out axis counts as width 0. On equal widths green wins over both others, and red wins
  // over blue.
  static int pick_axis(const Box& box) {
    int width[3];
    for (int axis = 0; axis < 3; ++axis) width[axis] = (box.splittable & kAxisBit[axis]) ? box.hi[axis] - box.lo[axis] : 0;
    if (width[1] >= width[0] && width[1] >= width[2]) return 1;
    return width[2] > width[0] ? 2 : 0;
  }

  // Splits at the level where the running sum first reaches half the count;
  // false (box unchanged) when the upper part would be empty.
  bool split(Box& box, int axis, Box& upper) const {
    // With 3, 4 and 3 pixels on three levels, half is 5 and the sum reaches 7 after the second, so
    // the lower part keeps 7 and the upper gets 3.
    const DWORD half = box.count / 2;
    DWORD sum = 0, last = 0;
    int level = box.lo[axis];
    while (level < box.hi[axis]) {
      last = slice(box, axis, level);
      sum += last;
      ++level;
      if (sum >= half) break;
    }
    // The sum reached half only on the last level, so that level is given back to the upper part.
    // Levels of 1, 1 and 8 pixels become 2 below and 8 above instead of 10 and nothing.
    if (level == box.hi[axis] && last < sum) {
      --level;
      sum -= last;
    }
    if (box.count - sum == 0 || level >= box.hi[axis]) return false;
    upper = box;
    upper.lo[axis] = static_cast<BYTE>(level);
    upper.count = box.count - sum;
    box.hi[axis] = static_cast<BYTE>(level);
    box.count = sum;
    return true;
  }

  std::vector<DWORD> counts_;
};

// True for levels 0 and 1 in every channel, that is for 8-bit values up to 15.
bool NearBlack(int key) { return ((key >> 10) & 31) <= 1 && ((key >> 5) & 31) <= 1 && (key & 31) <= 1; }

void FreeContext(bxColorReduce* context) { bxDisposPtr(context); }

}  // namespace

// Begins a reduction: add DIBs to the context, optionally ask for an estimate, then finish with
// bxEndColorReduce, which frees it. Returns null when the memory cannot be had.
extern "C" bxColorReduce* bxStartColorReduce() {
  auto* context = static_cast<bxColorReduce*>(bxNewPtrN(static_cast<LONG>(sizeof(bxColorReduce))));
  if (context) context->channelTables = ChannelTables();
  return context;
}

// Counts add up over calls, so several pictures can share one palette. Returns 0 for an
// RLE-compressed DIB without counting anything.
extern "C" LONG bxAddColorReduceDib(bxColorReduce* context, bxPackedDib dib) {
  if (!context || !bxDIBAccessPTR(dib, FALSE)) return 0;
  const std::optional<Layout> l = LayoutOf(dib);
  if (!l || l->rle()) return 0;
  std::vector<int> table_keys;
  if (l->bpp <= 8) {
    // Has an entry for every possible pixel value. Values beyond the DIB's colour table keep key 0
    // and count as black.
    table_keys.assign(static_cast<size_t>(1) << l->bpp, 0);
    const std::vector<RGBQUAD> colors = ColorsOf(*l);
    for (size_t i = 0; i < colors.size() && i < table_keys.size(); ++i)
      table_keys[i] = KeyOf(colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue);
  }
  for (LONG y = 0; y < l->height; ++y) CountRow(context, *l, l->row(y), table_keys);
  return 1;
}

// Counts the distinct keys with at least `threshold` pixels: 1 gives the number of colours in use,
// and 0 or less counts every key. Counters stop at 65535, so a higher threshold gives 0.
extern "C" LONG bxEstimateColorReduce(bxColorReduce* context, LONG threshold) {
  if (!context) return 0;
  return static_cast<LONG>(std::count_if(std::begin(context->counters), std::end(context->counters),
                                         [threshold](WORD c) { return static_cast<LONG>(c) >= threshold; }));
}

extern "C" HPALETTE bxEndColorReduce(bxColorReduce* context, LONG wanted) {
  if (!context) return 0;
  // From here every return frees the context, even when no palette is made, so the caller must not
  // use it again.
  std::unique_ptr<bxColorReduce, void (*)(bxColorReduce*)> owned(context, FreeContext);
  if (wanted <= 0) return 0;
  const int n = std::min<LONG>(wanted, 256);
  std::vector<PALETTEENTRY> entries;
  WORD* counters = context->counters;
  // Black gets an entry of its own and all other near-black keys share one dark blue entry. Their
  // counters are zeroed so that the median cut spends no boxes on them.
  if (n >= 2 && counters[0]) {
    entries.push_back(PALETTEENTRY{0, 0, 0, 0});
    bool others = false;
    for (int key = 1; key < kKeys; ++key)
      if (NearBlack(key) && counters[key]) {
        others = true;
        counters[key] = 0;
      }
    counters[0] = 0;
    if (others) entries.push_back(PALETTEENTRY{0, 0, 8, 0});
  }
  std::vector<DWORD> counts(kKeys);
  DWORD total = 0;
  for (int key = 0; key < kKeys; ++key) {
    // Swaps red and blue to the order MedianCut expects: pure red 0x7C00 becomes 0x001F.
    const int swapped = ((key & 31) << 10) | (key & 0x3E0) | (key >> 10);
    counts[swapped] = counters[key];
    total += counters[key];
  }
  // With nothing left to count, a single pixel at key 0 stands in. If there is room for a box, it
  // gives the entry 4, 4, 4.
  if (total == 0) counts[0] = total = 1;
  // The entries reserved above use up part of the wanted number.
  const std::vector<Box> boxes = MedianCut(std::move(counts)).run(n - static_cast<int>(entries.size()), total);
  // A level covers 8 values, so (lo + hi) * 4 is the middle of the box: levels 30 up to 32 give
  // 248. The largest result, from 31 up to 32, is 252 and fits a byte.
  for (const Box& box : boxes)
    entries.push_back(PALETTEENTRY{static_cast<BYTE>((box.lo[0] + box.hi[0]) * 4),
                                   static_cast<BYTE>((box.lo[1] + box.hi[1]) * 4),
                                   static_cast<BYTE>((box.lo[2] + box.hi[2]) * 4), 0});
  return NewPalette(entries);
}
