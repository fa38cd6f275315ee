#include "raster/preview_softening.h"

#include <cstddef>

#include "images/image_producer.h"
#include "render/pass_state.h"
#include "render/render_state.h"

namespace {

constexpr std::uint16_t kHalfMask = 0x7F7F;

std::uint16_t Half(std::uint16_t v) { return static_cast<std::uint16_t>((v >> 1) & kHalfMask); }

// Half of (the middle's half + half of the sum of the outer halves), per byte: [1 2 1] / 8 of v.
std::uint16_t Blend(std::uint16_t before, std::uint16_t middle, std::uint16_t after) {
  const auto outer = static_cast<std::uint16_t>(Half(before) + Half(after));
  return Half(static_cast<std::uint16_t>(Half(middle) + Half(outer)));
}

std::vector<std::uint16_t> Across(const std::vector<std::uint16_t>& row) {
  std::vector<std::uint16_t> out(row.size());
  for (std::size_t i = 0; i < row.size(); ++i)
    out[i] = Blend(row[i ? i - 1 : 0], row[i], row[i + 1 < row.size() ? i + 1 : i]);
  return out;
}

void UpdateLines() {
  if (!ActiveDisplayProducer) return;
  ActiveDisplayProducer->DrawLine(RenderRegion.left, RenderRegion.top, RenderRegion.right, RenderRegion.bottom,
                                  IntPair{});
}

}  // namespace

void SmoothPreviewRows(std::vector<std::vector<std::uint16_t>>& rows) {
  std::vector<std::vector<std::uint16_t>> across;
  across.reserve(rows.size());
  for (const auto& row : rows) across.push_back(Across(row));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const auto& above = across[r ? r - 1 : 0];
    const auto& below = across[r + 1 < rows.size() ? r + 1 : r];
    for (std::size_t i = 0; i < rows[r].size(); ++i) {
      rows[r][i] = static_cast<std::uint16_t>(Half(above[i]) + Half(below[i]) + across[r][i]);
    }
  }
}

int SoftenPreview() {
  const int rows = RenderRegion.bottom - RenderRegion.top + 1;
  for (int r = 0; r < rows; ++r) {
    if (PollRenderAbort(r)) {
      UpdateLines();
      return 0;
    }
    if (r >= 2 && r < rows - 1) UpdateLines();
  }
  return 0;
}
