// Palette building: a 15-bit histogram cut into boxes (the most populous
// box split at the middle of its widest side), one entry per box, and a
// binary decision tree with a 32x32x32 inverse map for nearest colours.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "images/image_buffer.h"
#include "images/palette.h"
#include "images/palette_tables.h"
#include "images/pixel_format.h"
#include "images/scene_context.h"
#include "images/scene_services.h"

namespace {

// Pixel counts stop here, one below kForcedBlack, so a counted cell can neither reach the weight
// given to black nor wrap to 0.
constexpr uint32_t kCountLimit = 0xFFFFFFFE;
constexpr uint32_t kForcedBlack = 0xFFFFFFFF;

template <typename T>
std::unique_ptr<T[]> TryAllocate(size_t n) {
  return std::unique_ptr<T[]>(new (std::nothrow) T[n]());
}

int Cell(int r, int g, int b) { return r << 10 | g << 5 | b; }

uint32_t SaturatingAdd(uint32_t a, uint32_t b) { return a > 0xFFFFFFFFu - b ? 0xFFFFFFFFu : a + b; }

void PollUserAbort() {
  if (g_sceneContext) g_sceneContext->PollUserAbort(0);
}

}  // namespace

struct Palette::BuildTables {
  Box* boxes = nullptr;
  int next = 0;
  Box* Take() { return next < kBoxCount ? &boxes[next++] : nullptr; }
  int Index(const Box* box) const { return static_cast<int>(box - boxes); }
};

// All three tables are allocated before the old ones go, so a failure leaves the earlier
// collection whole. From here until Build, colourCount counts distinct occupied cells, not
// entries.
int Palette::ResetCollection() {
  auto boxes = TryAllocate<Box>(kBoxCount);
  auto histogram = TryAllocate<uint32_t>(kHistogramCells);
  auto masks = TryAllocate<uint32_t>(kMaskWords);
  if (!boxes || !histogram || !masks) return 2;
  boxes_ = std::move(boxes);
  histogram_ = std::move(histogram);
  masks_ = std::move(masks);
  colourCount = 0;
  return 0;
}

void Palette::ColourOf(const uint8_t* p, const PixelFormat* format, const PaletteEntry* table, int& r, int& g,
                       int& b) const {
  const uint16_t code = format ? format->GetCode() : pixel_code::kRgba32;
  if (code == pixel_code::kRgba32) {
    b = p[0], g = p[1], r = p[2];
  } else if (code == pixel_code::kGrey8) {
    r = g = b = p[0];
  } else {
    const PaletteEntry& e = table[p[0]];
    r = e.red, g = e.green, b = e.blue;
  }
}

void Palette::AddPixels(const uint8_t* pixels, const PixelFormat* format, int count, int step) {
  if (!histogram_ || !masks_ || !pixels) return;
  const PaletteEntry* table =
      format && format->GetPalette() ? format->GetPalette()->entries : ::SystemPalette().entries;
  const size_t advance = static_cast<size_t>(step) * (format ? format->BytesPerPixel() : 4);
  for (int i = 0; i < count; ++i, pixels += advance) {
    int r, g, b;
    ColourOf(pixels, format, table, r, g, b);
    // Exact black gets its own entry later, so it must not use up a box; (7, 0, 0) is still
    // counted, in cell 0.
    if (reserveBlack && r == 0 && g == 0 && b == 0) continue;
    r >>= 3, g >>= 3, b >>= 3;
    // One word per red and green pair, one bit per blue level; ShrinkBox relies on a set bit
    // meaning a non-zero count.
    masks_[r << 5 | g] |= 1u << b;
    uint32_t& n = histogram_[Cell(r, g, b)];
    if (n == 0) ++colourCount;
    if (n < kCountLimit) ++n;
  }
}

int Palette::AddImageSamples(ImageBuffer* image) {
  if (needsReset) {
    if (const int rc = ResetCollection()) return rc;
    needsReset = 0;
  }
  int size[2];
  image->GetSize(size);
  PixelFormat format;
  image->GetPixelFormat(&format);
  for (int y = 0; y < size[1]; y += 4) {
    AddPixels(image->GetRowAddress(y), &format, size[0] / 4, 4);
    PollUserAbort();
  }
  return 0;
}

int Palette::AddRowPixels(const uint8_t* pixels, int count, const PixelFormat* format) {
  if (needsReset) {
    if (const int rc = ResetCollection()) return rc;
    needsReset = 0;
  }
  AddPixels(pixels, format, count, 1);
  return 0;
}

int Palette::FinishBuild(int count) {
  // Set before the build, so that the next pixels added start a new collection even if Build
  // fails.
  needsReset = 1;
  return Build(nullptr, count, 3);
}

int Palette::FinishBuildWithImage(ImageBuffer* image, int count, int mode) {
  needsReset = 1;
  return Build(image, count, mode);
}

// A cut turns the histogram into boxes, a tree and box-centre entries; then the entries are
// refined from the image or, without one, matched to the tree. Modes 1 and 2 reuse the tree and
// map of an earlier cut and answer 4 if either is missing.
int Palette::Build(ImageBuffer* image, int count, int mode) {
  count = std::clamp(count, 1, kEntries);
  const bool cut = mode == 0 || mode == 3;
  if (cut) {
    if (!histogram_ || !masks_) {
      if (const int rc = ResetCollection()) return rc;
    }
    // Every table the cut needs is had before anything changes.
    auto boxes = TryAllocate<Box>(kBoxCount);
    auto tree = TryAllocate<uint8_t>(kTreeBytes);
    auto inverse = inverseMap_ ? nullptr : TryAllocate<uint8_t>(kInverseCells);
    if (!boxes || !tree || (!inverseMap_ && !inverse)) return 2;
    boxes_ = std::move(boxes);
    tree_ = std::move(tree);
    if (inverse) inverseMap_ = std::move(inverse);

    int wanted = count;
    if (reserveBlack) {
      wanted = std::max(1, count - 1);
    } else {
      if (!(masks_[0] & 1u)) ++colourCount;
      masks_[0] |= 1u;
      // The extreme weight draws the splits towards black's cell until it stands alone or no more
      // boxes are wanted.
      histogram_[0] = kForcedBlack;
    }
    colourCount = std::clamp(std::min(colourCount, wanted), 1, kEntries);
    BuildTables tables{boxes_.get(), 0};
    MedianCut(tables);
  } else if (!tree_ || !inverseMap_) {
    return 4;
  }
  std::memset(inverseMap_.get(), kUnknownCell, kInverseCells);
  if (image) {
    RefineFromImage(image);
  } else {
    MatchEntriesToTree();
  }
  // Answers cached while matching may name entries that have since moved.
  std::memset(inverseMap_.get(), kUnknownCell, kInverseCells);
  if (mode == 2 || mode == 3) {
    histogram_.reset();
    masks_.reset();
    if (reserveBlack && colourCount < kEntries) entries[colourCount++] = PaletteEntry{0, 0, 0, 0};
  }
  return 0;
}

// Tightens the box to its occupied cells and sets its priority to their pixel total. With the
// bounds tight, both ends of each side are occupied, so the halves SplitBox makes are never empty;
// only a root without colours can be.
void Palette::ShrinkBox(Box& box) {
  int lo[3] = {32, 32, 32}, hi[3] = {-1, -1, -1};
  uint32_t priority = 0;
  // Bits lower to upper: for 3 to 5 this is 63 & ~7 = 56, which is bits 3, 4 and 5.
  const uint32_t blueMask = (box.upper[2] >= 31 ? 0xFFFFFFFFu : (2u << box.upper[2]) - 1) & ~((1u << box.lower[2]) - 1);
  for (int r = box.lower[0]; r <= box.upper[0]; ++r) {
    for (int g = box.lower[1]; g <= box.upper[1]; ++g) {
      uint32_t m = masks_[r << 5 | g] & blueMask;
      if (!m) continue;
      lo[0] = std::min(lo[0], r), hi[0] = std::max(hi[0], r);
      lo[1] = std::min(lo[1], g), hi[1] = std::max(hi[1], g);
      lo[2] = std::min(lo[2], __builtin_ctz(m));
      hi[2] = std::max(hi[2], 31 - __builtin_clz(m));
      while (m) {
        const int b = __builtin_ctz(m);
        m &= m - 1;
        priority = SaturatingAdd(priority, histogram_[Cell(r, g, b)]);
      }
    }
  }
  if (hi[0] < 0) {
    box.priority = 0;
    return;
  }
  for (int c = 0; c < 3; ++c) box.lower[c] = static_cast<uint8_t>(lo[c]), box.upper[c] = static_cast<uint8_t>(hi[c]);
  // A single cell cannot be split, so it gets 1; a larger box has at least two occupied cells and
  // so at least 2, which steers MedianCut to it first.
  box.priority = (lo[0] == hi[0] && lo[1] == hi[1] && lo[2] == hi[2]) ? 1 : priority;
}

void Palette::SplitBox(BuildTables& tables, Box& box) {
  Box* first = tables.Take();
  Box* second = tables.Take();
  if (!first || !second) return;
  const int self = tables.Index(&box);
  for (Box* child : {first, second}) {
    *child = box;
    child->parent = static_cast<int16_t>(self);
    child->first = child->second = -1;
    child->axis = 0;
  }
  const int dR = box.upper[0] - box.lower[0], dG = box.upper[1] - box.lower[1], dB = box.upper[2] - box.lower[2];
  const int channel = (dG >= dR && dG >= dB) ? 1 : (dR >= dB ? 0 : 2);
  // Bounds 4 to 9 split at 6 into 4 to 6 and 7 to 9.
  const int split = (box.lower[channel] + box.upper[channel]) >> 1;
  first->upper[channel] = static_cast<uint8_t>(split);
  second->lower[channel] = static_cast<uint8_t>(split + 1);
  box.axis = static_cast<uint8_t>(channel + 1);
  box.split = static_cast<uint8_t>(split);
  box.first = static_cast<int16_t>(tables.Index(first));
  box.second = static_cast<int16_t>(tables.Index(second));
  ShrinkBox(*first);
  ShrinkBox(*second);
  box.priority = std::max(first->priority, second->priority);
}

// Each pass walks from the root to a box of highest priority and splits it, adding one leaf, until
// there are colourCount leaves; BuildTree then numbers them and writes the entries.
void Palette::MedianCut(BuildTables& tables) {
  std::memset(entries, 0, sizeof entries);
  Box* root = tables.Take();
  *root = Box{};
  for (int c = 0; c < 3; ++c) root->lower[c] = 0, root->upper[c] = 31;
  ShrinkBox(*root);
  Box* last = root;
  for (int i = 1; i < colourCount; ++i) {
    // SplitBox updated only the split box itself; its ancestors must get the new maximum before
    // the next descent from the root compares them.
    for (int p = last->parent; p >= 0; p = tables.boxes[p].parent) {
      Box& up = tables.boxes[p];
      up.priority = std::max(tables.boxes[up.first].priority, tables.boxes[up.second].priority);
    }
    Box* box = root;
    while (box->axis) {
      const Box& a = tables.boxes[box->first];
      const Box& b = tables.boxes[box->second];
      box = &tables.boxes[b.priority >= a.priority ? box->second : box->first];
    }
    // Only a box of one cell cannot be split; the colour count never asks for more boxes than cells.
    if (box->lower[0] == box->upper[0] && box->lower[1] == box->upper[1] && box->lower[2] == box->upper[2]) break;
    SplitBox(tables, *box);
    last = box;
  }
  nodeCounter_ = 1;
  leafCounter_ = 0;
  BuildTree(tables, *root, 0);
  colourCount = leafCounter_;
  // Black's descent always takes first children, so it ends in leaf 0.
  if (!reserveBlack) entries[0] = PaletteEntry{0, 0, 0, 0};
}

// Writes two bytes per node: the second holds the axis in its low two bits (0 marks a leaf) and
// the split above them. Children lie side by side from an odd index, so half of it is stored: with
// nodeCounter_ at 5 the first byte is 2, meaning children 5 and 6. Even the 511 nodes of 256
// leaves can be addressed this way.
void Palette::BuildTree(const BuildTables& tables, const Box& box, int node) {
  uint8_t* n = tree_.get() + node * 2;
  n[1] = box.axis;
  if (box.axis) {
    n[0] = static_cast<uint8_t>(nodeCounter_ >> 1);
    n[1] = static_cast<uint8_t>(box.axis | box.split << 2);
    const int child = nodeCounter_;
    nodeCounter_ += 2;
    BuildTree(tables, tables.boxes[box.first], child);
    BuildTree(tables, tables.boxes[box.second], child + 1);
    return;
  }
  n[0] = static_cast<uint8_t>(leafCounter_);
  // The box centre in 8-bit units: bounds 10 to 13 give 23 << 2 = 92.
  entries[leafCounter_] = PaletteEntry{static_cast<uint8_t>((box.lower[2] + box.upper[2]) << 2),
                                       static_cast<uint8_t>((box.lower[1] + box.upper[1]) << 2),
                                       static_cast<uint8_t>((box.lower[0] + box.upper[0]) << 2), 0};
  ++leafCounter_;
}

// Finds the box that contains the colour without looking at neighbouring boxes, so the entry is
// not always the nearest; RefineFromImage needs exactly this membership.
int Palette::LeafOf(int red, int green, int blue) const {
  const int q[3] = {red >> 3, green >> 3, blue >> 3};
  int node = 0;
  for (;;) {
    const uint8_t* n = tree_.get() + node * 2;
    const int axis = n[1] & 3;
    if (!axis) return n[0];
    node = 2 * n[0] + ((n[1] >> 2) < q[axis - 1] ? 2 : 1);
  }
}

// Goes down to the colour's own leaf, stacking the other child of each node with its distance to
// the split, then returns to those that could still hold something nearer. Stacked children whose
// squared distance exceeds the best found are dropped unvisited.
int Palette::NearestByTree(int red, int green, int blue) {
  ++treeSearches_;
  const int q[3] = {red >> 3, green >> 3, blue >> 3};
  struct Pending {
    int node;
    int d;
  };
  Pending stack[kTreeNodes];
  int depth = 0;
  int best = 3072;
  int answer = 0;
  int node = 0;
  for (;;) {
    for (;;) {
      const uint8_t* n = tree_.get() + node * 2;
      const int axis = n[1] & 3;
      if (!axis) break;
      // With a split at 12, level 15 gives d = 3 and the second child; 12 itself gives 0 and the
      // first, as in LeafOf.
      const int d = q[axis - 1] - (n[1] >> 2);
      const int first = 2 * n[0] + 1;
      if (d > 0) {
        stack[depth++] = {first, d};
        node = first + 1;
      } else {
        stack[depth++] = {first + 1, d};
        node = first;
      }
    }
    const int i = tree_[node * 2];
    const int dr = q[0] - (entries[i].red >> 3), dg = q[1] - (entries[i].green >> 3), db = q[2] - (entries[i].blue >> 3);
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best) {
      best = distance;
      answer = i;
      if (distance == 0) return answer;
    }
    while (depth > 0 && stack[depth - 1].d * stack[depth - 1].d > best) --depth;
    if (depth == 0) return answer;
    node = stack[--depth].node;
  }
}

// Reorders the entries without losing or repeating any: used marks the colours already placed, and
// entry 0 stays. After a cut, an entry inside its own leaf's box finds itself and keeps its index,
// while the zeros behind the last leaf find a used one and go to the scan.
void Palette::MatchEntriesToTree() {
  PaletteEntry copy[kEntries];
  std::memcpy(copy, entries, sizeof copy);
  bool used[kEntries] = {};
  entries[0] = copy[0];
  used[0] = true;
  for (int b = 1; b < kEntries; ++b) {
    const PaletteEntry& want = copy[b];
    int c = FindNearest(want.red, want.green, want.blue, 0);
    if (used[c]) {
      int bound = 48387 + 1;
      int chosen = -1;
      for (int i = 1; i < kEntries && bound > 0; ++i) {
        if (used[i]) continue;
        const int dr = copy[i].red / 2 - want.red / 2, dg = copy[i].green / 2 - want.green / 2,
                  db = copy[i].blue / 2 - want.blue / 2;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bound) bound = distance, chosen = i;
      }
      if (chosen < 0) continue;
      c = chosen;
    }
    entries[b] = copy[c];
    used[c] = true;
  }
}

// Replaces each leaf's entry by the rounded average of the image pixels that fall in its box; a
// leaf without pixels keeps its colour.
void Palette::RefineFromImage(ImageBuffer* image) {
  int size[2];
  image->GetSize(size);
  PixelFormat format;
  image->GetPixelFormat(&format);
  const PaletteEntry* table = format.GetPalette() ? format.GetPalette()->entries : ::SystemPalette().entries;
  const int bytes = format.BytesPerPixel();
  std::vector<uint64_t> sums(static_cast<size_t>(kEntries) * 4, 0);
  for (int y = 0; y < size[1]; ++y) {
    const uint8_t* row = image->GetRowAddress(y);
    if (!row) continue;
    for (int x = 0; x < size[0]; ++x) {
      int r, g, b;
      ColourOf(row + static_cast<size_t>(x) * bytes, &format, table, r, g, b);
      if (reserveBlack && r == 0 && g == 0 && b == 0) continue;
      uint64_t* s = &sums[static_cast<size_t>(LeafOf(r, g, b)) * 4];
      ++s[0], s[1] += r, s[2] += g, s[3] += b;
    }
  }
  for (int i = 0; i < kEntries; ++i) {
    const uint64_t* s = &sums[static_cast<size_t>(i) * 4];
    if (!s[0]) continue;
    const uint64_t n = s[0];
    entries[i] = PaletteEntry{static_cast<uint8_t>((s[3] + n / 2) / n), static_cast<uint8_t>((s[2] + n / 2) / n),
                              static_cast<uint8_t>((s[1] + n / 2) / n), 0};
  }
  MatchEntriesToTree();
}

// Counts every pixel, then has Build read the image again for the averages. An image of kind 1
// takes the system colours instead. Either way the old map and tree go, because they describe
// other entries.
int Palette::BuildFromImage(ImageBuffer* image, int count) {
  if (image->QueryKind() == 1) {
    std::memcpy(entries, ::SystemPalette().entries, sizeof entries);
    inverseMap_.reset();
    tree_.reset();
    boxes_.reset();
    return 0;
  }
  if (const int rc = ResetCollection()) return rc;
  inverseMap_.reset();
  tree_.reset();
  int size[2];
  image->GetSize(size);
  PixelFormat format;
  image->GetPixelFormat(&format);
  const bool bottomUp = image->GetConsumerFlags() & 2;
  for (int i = 0; i < size[1]; ++i) {
    const int y = bottomUp ? size[1] - 1 - i : i;
    AddPixels(image->GetRowAddress(y), &format, size[0], 1);
    PollUserAbort();
  }
  return Build(image, count, 3);
}

// Cuts a tree from the palette's colours as if they were pixels, then renames its leaves to the
// original entries. The entries, colourCount and reserveBlack are scratch meanwhile and are put
// back whether or not Build succeeds.
int Palette::EnsureLookupTables() {
  if (tree_ && inverseMap_) return 0;
  PaletteEntry original[kEntries];
  std::memcpy(original, entries, sizeof original);
  const int count = std::clamp(colourCount, 1, kEntries);
  const int savedReserve = reserveBlack;
  if (const int rc = ResetCollection()) return rc;
  // The tree is cut from the entries' own colours; black is not forced in.
  reserveBlack = 1;
  for (int i = 0; i < count; ++i) {
    const int r = original[i].red >> 3, g = original[i].green >> 3, b = original[i].blue >> 3;
    masks_[r << 5 | g] |= 1u << b;
    uint32_t& n = histogram_[Cell(r, g, b)];
    if (n == 0) ++colourCount;
    if (n < kCountLimit) ++n;
  }
  // One more than count, since Build takes one off for reserved black: 16 entries ask for 17 and
  // get up to 16 leaves, while 256 are clamped to 255 leaves. Mode 0 keeps Build from appending a
  // black entry.
  const int rc = Build(nullptr, count + 1, 0);
  reserveBlack = savedReserve;
  histogram_.reset();
  masks_.reset();
  if (rc) {
    std::memcpy(entries, original, sizeof entries);
    colourCount = count;
    return rc;
  }
  // Each leaf answers the original entry nearest its centre; the entries
  // return to their own colours and order.
  for (int node = 0; node < kTreeNodes; ++node) {
    uint8_t* n = tree_.get() + node * 2;
    // Nodes the tree does not use are zero and pass as leaves; rewriting them changes no search,
    // as no path reaches them.
    if (n[1] & 3) continue;
    const PaletteEntry centre = entries[n[0]];
    int best = 0, bestDistance = 1 << 30;
    for (int i = 0; i < count; ++i) {
      const int dr = centre.red - original[i].red, dg = centre.green - original[i].green,
                dbl = centre.blue - original[i].blue;
      const int distance = dr * dr + dg * dg + dbl * dbl;
      if (distance < bestDistance) bestDistance = distance, best = i;
    }
    n[0] = static_cast<uint8_t>(best);
  }
  std::memcpy(entries, original, sizeof entries);
  colourCount = count;
  // Matching cached leaf numbers, which after the renaming could name the wrong entries.
  std::memset(inverseMap_.get(), kUnknownCell, kInverseCells);
  return 0;
}
