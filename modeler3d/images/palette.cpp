/*
 * Keeps a colour table's lookup data in step with its entries and answers nearest-colour queries.
 * FindNearest looks in a lazily created cache of 15-bit cells and on a miss searches the decision
 * tree, if there is one, or else scans the entries. Cache and tree hold entry indexes, so the
 * methods here that replace the entries drop both, and the next query starts afresh.
 */
#include "images/palette.h"

#include <cstring>

#include "images/palette_tables.h"
#include "images/scene_services.h"

Palette::Palette(int reserveBlack) : reserveBlack(reserveBlack) {}

Palette::Palette(const Palette& other)
    : needsReset(other.needsReset), reserveBlack(other.reserveBlack), refCount(1), colourCount(other.colourCount) {
  std::memcpy(entries, other.entries, sizeof entries);
  if (other.inverseMap_) {
    inverseMap_ = std::make_unique<uint8_t[]>(kInverseCells);
    std::memcpy(inverseMap_.get(), other.inverseMap_.get(), kInverseCells);
  }
  if (other.tree_) {
    tree_ = std::make_unique<uint8_t[]>(kTreeBytes);
    std::memcpy(tree_.get(), other.tree_.get(), kTreeBytes);
  }
  // The collected colours travel with the copy, so that it can be built.
  if (other.histogram_ && other.masks_) {
    histogram_ = std::make_unique<uint32_t[]>(kHistogramCells);
    std::memcpy(histogram_.get(), other.histogram_.get(), kHistogramCells * sizeof(uint32_t));
    masks_ = std::make_unique<uint32_t[]>(kMaskWords);
    std::memcpy(masks_.get(), other.masks_.get(), kMaskWords * sizeof(uint32_t));
  }
}

Palette::~Palette() = default;

// The object may be gone on return, so a caller must not touch it after giving up its reference.
void Palette::Release() {
  if (--refCount == 0) delete this;
}

void Palette::CopyFrom(const Palette& other) {
  if (&other == this) return;
  std::memcpy(entries, other.entries, sizeof entries);
  colourCount = other.colourCount;
  reserveBlack = other.reserveBlack;
  inverseMap_.reset();
  tree_.reset();
}

int Palette::Equals(const PaletteEntry* entries256) const {
  return std::memcmp(entries, entries256, sizeof entries) == 0 ? 1 : 0;
}

void Palette::SetSystemPalette() {
  std::memcpy(entries, SystemPalette().entries, sizeof entries);
  inverseMap_.reset();
  tree_.reset();
  boxes_.reset();
}

// Entries from count on keep their old colours; SearchNearest passes over them unless count is 0,
// when it scans all 256.
void Palette::SetEntries(int count, const PaletteEntry* source) {
  if (count < 0) count = 0;
  if (count > kEntries) count = kEntries;
  for (int i = 0; i < count; ++i) entries[i] = PaletteEntry{source[i].blue, source[i].green, source[i].red, 0};
  colourCount = count;
  inverseMap_.reset();
  tree_.reset();
}

int Palette::SearchNearest(int red, int green, int blue) const {
  const int qr = red >> 3, qg = green >> 3, qb = blue >> 3;
  const int count = (colourCount > 0 && colourCount <= kEntries) ? colourCount : kEntries;
  int best = 0;
  // Above the largest possible distance, 3 * 31 * 31 = 2883, so the first entry is always taken;
  // on a tie the lower index stays.
  int bestDistance = 3072;
  for (int i = 0; i < count; ++i) {
    const int dr = qr - (entries[i].red >> 3);
    const int dg = qg - (entries[i].green >> 3);
    const int db = qb - (entries[i].blue >> 3);
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
      if (distance == 0) break;
    }
  }
  return best;
}

int Palette::FindNearest(int red, int green, int blue, int useReservedBlack) {
  if (useReservedBlack && reserveBlack && red == 0 && green == 0 && blue == 0) return colourCount - 1;
  if (!inverseMap_) {
    inverseMap_ = std::make_unique<uint8_t[]>(kInverseCells);
    std::memset(inverseMap_.get(), kUnknownCell, kInverseCells);
  }
  // Colours that share their top five bits per channel share one answer: (255, 0, 8) and (248, 7,
  // 15) both use cell 31 << 10 | 0 << 5 | 1 = 31745.
  uint8_t& cell = inverseMap_[static_cast<size_t>((red >> 3) << 10 | (green >> 3) << 5 | blue >> 3)];
  if (cell != kUnknownCell) return cell;
  const int index = tree_ ? NearestByTree(red, green, blue) : SearchNearest(red, green, blue);
  cell = static_cast<uint8_t>(index);
  return index;
}
