/*
 * Reduces the rendered rows of a region to palette indices by reading source 0 twice. Each row is
 * fetched as 32-bit colour and fed to the palette, FinishBuild settles the colours, and the same
 * rows are then fetched again, matched pixel by pixel and broadcast. No index can be chosen before
 * the palette is finished, so the source must be able to deliver its rows a second time.
 */
#include "images/palette_filter.h"

#include <vector>

#include "images/palette.h"
#include "images/pixel_format.h"
#include "images/scene_context.h"

namespace {

constexpr int kDone = 0;
constexpr int kUnreadableRow = 1;
constexpr int kEmptyRegion = 9;
constexpr int kInterrupted = 12;

// Palettes are shared by reference: the filter's goes with its last user.
struct PaletteReference {
  // The constructor takes the reference and the destructor gives it up, so every early return in
  // Produce releases the palette. A copy would release it twice, hence the deleted copy
  // operations.
  Palette* palette = new Palette(0);
  PaletteReference() { palette->AddRef(); }
  ~PaletteReference() { palette->Release(); }
  PaletteReference(const PaletteReference&) = delete;
  PaletteReference& operator=(const PaletteReference&) = delete;
};

}  // namespace

int PaletteFilter::Produce() {
  const int width = region_.right - region_.left;
  if (width <= 0 || region_.bottom <= region_.top || GetSourceCount() == 0) return kEmptyRegion;
  const PixelFormat rgba(pixel_code::kRgba32);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
  const auto read = [&](int y) {
    const Rect span{region_.left, y, region_.right, y + 1};
    return GetSourceRow(0, row.data(), &span, &rgba);
  };

  PaletteReference shared;
  Palette& palette = *shared.palette;
  for (int y = region_.top; y < region_.bottom; ++y) {
    const std::uint8_t* pixels = read(y);
    if (pixels == nullptr) return kUnreadableRow;
    if (const int rc = palette.AddRowPixels(pixels, width, &rgba)) return rc;
    if (PollContextAbort() != 0) return kInterrupted;
  }
  if (const int rc = palette.FinishBuild(colours_)) return rc;

  // Consumers hear of the update only once the palette is ready, so a first pass that fails or is
  // interrupted sends them nothing.
  BroadcastBeginUpdate(&region_);
  const PixelFormat indexed(pixel_code::kIndexed8, &palette);
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(width));
  for (int y = region_.top; y < region_.bottom; ++y) {
    const std::uint8_t* pixels = read(y);
    if (pixels == nullptr) return kUnreadableRow;
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = pixels + 4 * x;
      indices[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(palette.FindNearest(p[2], p[1], p[0], 0));
    }
    const Rect span{region_.left, y, region_.right, y + 1};
    BroadcastPutRowSpan(&span, indices.data(), &indexed);
    if (PollContextAbort() != 0) return kInterrupted;
  }
  return kDone;
}
