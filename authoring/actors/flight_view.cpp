#include "actors/flight_view.h"

#include <qndul50/fixed.h>

#include <algorithm>
#include <cstdint>

namespace {

// Sines come scaled by 1,000,000; a speed step is 0x8000 of them (half a
// tile pixel a tick, 16.16).
// Eight tile pixels a tick at most, whichever way.
constexpr LONG kFastest = 8 << 16;

LONG SpeedStep(LONG trig) { return static_cast<LONG>(static_cast<int64_t>(trig) * 0x8000 / 1'000'000); }

}  // namespace

void bxFlightView::Step(const bxFlightKeys& keys) {
  if (keys.forward || keys.backward) {
    const LONG sign = keys.forward ? 1 : -1;
    m_nSpeedX += sign * SpeedStep(bxCOS(m_nHeading));
    m_nSpeedY += sign * SpeedStep(bxSIN(m_nHeading));
  }
  if (keys.left) m_nHeading = (m_nHeading + 359) % 360;
  if (keys.right) m_nHeading = (m_nHeading + 1) % 360;
  if (keys.horizonUp) m_nHorizon += 2;
  if (keys.horizonDown) m_nHorizon -= 2;
  if (keys.climb) m_nHeight -= 1;
  if (keys.sink) m_nHeight += 1;
  m_nSpeedX = std::clamp(m_nSpeedX, -kFastest, kFastest);
  m_nSpeedY = std::clamp(m_nSpeedY, -kFastest, kFastest);
  // The plain repeats its tile: the viewpoint wraps rather than overflows.
  m_nX = static_cast<LONG>(static_cast<uint32_t>(m_nX) + static_cast<uint32_t>(m_nSpeedX));
  m_nY = static_cast<LONG>(static_cast<uint32_t>(m_nY) + static_cast<uint32_t>(m_nSpeedY));
}

void bxFlightView::RebuildRows() {
  for (int i = 0; i < kHeight; ++i) {
    // A row at or above the horizon sees no ground: no division by it.
    const LONG below = i + m_nHorizon;
    m_rows[i] = below > 0 ? static_cast<LONG>(static_cast<int64_t>(m_nHeight) * 65536 / below) : 0;
  }
  m_nBuiltHeight = m_nHeight;
  m_nBuiltHorizon = m_nHorizon;
}

LONG bxFlightView::RowScale(int row) {
  if (m_nBuiltHeight != m_nHeight || m_nBuiltHorizon != m_nHorizon) RebuildRows();
  return row >= 0 && row < kHeight ? m_rows[row] : 0;
}

void bxFlightView::Fill(std::span<const BYTE> tile, std::span<BYTE> picture) {
  if (tile.size() < static_cast<size_t>(kTile * kTile) || picture.size() < static_cast<size_t>(kWidth * kHeight))
    return;
  const int64_t cosine = bxCOS(m_nHeading), sine = bxSIN(m_nHeading);
  for (int row = 0; row < kHeight; ++row) {
    BYTE* out = picture.data() + static_cast<size_t>(row) * kWidth;
    const int64_t distance = static_cast<int64_t>(RowScale(row)) * kTilePixelsPerUnit;
    if (distance <= 0) {
      std::fill(out, out + kWidth, kSky);
      continue;
    }
    // The row's ground line: its middle ahead along the heading, the
    // columns across it, as wide as the row is far.
    const int64_t centreX = m_nX + distance * cosine / 1'000'000;
    const int64_t centreY = m_nY + distance * sine / 1'000'000;
    const int64_t stepX = -distance * sine / 1'000'000 / (kWidth / 2);
    const int64_t stepY = distance * cosine / 1'000'000 / (kWidth / 2);
    for (int column = 0; column < kWidth; ++column) {
      const int64_t across = column - kWidth / 2;
      const auto u = static_cast<uint64_t>((centreX + across * stepX) >> 16) & (kTile - 1);
      const auto v = static_cast<uint64_t>((centreY + across * stepY) >> 16) & (kTile - 1);
      out[column] = tile[v * kTile + u];
    }
  }
}
