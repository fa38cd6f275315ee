// The hidden animation window's flight over a tiled plain, without a
// window: the viewpoint steered by the keys of each tick, the row scale
// table and the picture filled row by row in perspective.
#pragma once

#include <platform/types.h>

#include <array>
#include <span>

// The keys read at a tick.
struct bxFlightKeys {
  bool forward = false;   // Up
  bool backward = false;  // Down
  bool left = false;
  bool right = false;
  bool horizonUp = false;    // Delete
  bool horizonDown = false;  // Page Down
  bool climb = false;        // Home
  bool sink = false;         // End
};

class bxFlightView {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 200;
  static constexpr int kTile = 64;  // the tile picture is kTile x kTile
  static constexpr BYTE kSky = 0;   // rows at or above the horizon
  // Tile pixels in a unit of the row table's distances.
  static constexpr LONG kTilePixelsPerUnit = 16;

  // Applies the keys, then moves the viewpoint by its speed.
  void Step(const bxFlightKeys& keys);
  // The picture (kWidth x kHeight palette indices, top row first) of the
  // plain tiled with `tile` (kTile x kTile indices, top row first) as seen
  // from the viewpoint.
  void Fill(std::span<const BYTE> tile, std::span<BYTE> picture);

  LONG Heading() const { return m_nHeading; }
  LONG Height() const { return m_nHeight; }
  LONG Horizon() const { return m_nHorizon; }
  // The viewpoint and its speed in 16.16 tile pixels.
  LONG X() const { return m_nX; }
  LONG Y() const { return m_nY; }
  LONG SpeedX() const { return m_nSpeedX; }
  LONG SpeedY() const { return m_nSpeedY; }
  // The distance of a row, 16.16 units; 0 for a row at or above the horizon.
  LONG RowScale(int row);

 private:
  void RebuildRows();

  LONG m_nX = 0, m_nY = 0;
  LONG m_nSpeedX = 0, m_nSpeedY = 0;
  LONG m_nHeading = 0;  // degrees, 0 looking along +x
  // The top rows look at the sky.
  LONG m_nHeight = 60;
  LONG m_nHorizon = -30;
  LONG m_nBuiltHeight = -1, m_nBuiltHorizon = 0;
  std::array<LONG, kHeight> m_rows{};
};
