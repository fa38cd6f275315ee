// Shadow depth buffers: every shadow-casting polygon of the scene drawn into
// a square 16-bit depth buffer seen from the light (one face for a spot or
// distant light, a cube of six for a point light), kept as the midpoint of
// the nearest and second-nearest depth so no surface shadows itself; and the
// jittered look-up that answers how much of the light reaches a point.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "geometry/vector3.h"
#include "raster/frame_lights.h"

struct ShadowSettings {
  int sizeExponent = 9;      // 7..11
  int sampleExponent = 4;    // 1..5: 2^(v-1) samples per side
  int spreadExponent = 2;    // 0..8
  double biasDistance = 15.0;
};
extern ShadowSettings ShadowOptions;

// The frame's buffer size: exponent n (9..11), and the look-up's depth bias.
struct ShadowFrame {
  int exponent = 9;
  int mask = 511;
  int tileBits = 3;
  int tableBits = 6;
  int depthBias = 60;
};
extern ShadowFrame ShadowFrameState;

inline constexpr int kShadowTileSide = 64;
inline constexpr std::uint16_t kShadowEmpty = 0xFFFF;
using ShadowTile = std::array<std::uint16_t, kShadowTileSide * kShadowTileSide>;

// One light's buffer: per face a table of tiles taken on first write.
class ShadowBuffer {
 public:
  ShadowBuffer(int faces, int tilesPerSide);
  int Faces() const { return static_cast<int>(faces_.size()); }
  int TilesPerSide() const { return tilesPerSide_; }
  // Null when the tile was never written.
  const ShadowTile* Tile(int face, int tx, int ty) const;
  ShadowTile* MutableTile(int face, int tx, int ty);
  ShadowTile* TakeTile(int face, int tx, int ty);
  void DropTile(int face, int tx, int ty);
  // kShadowEmpty where no tile is held.
  std::uint16_t Sample(int face, int x, int y) const;
  void SetSample(int face, int x, int y, std::uint16_t value);

 private:
  int tilesPerSide_;
  std::vector<std::vector<std::unique_ptr<ShadowTile>>> faces_;
};

// The jitter table of the look-up: the same 1024 values every run.
const std::array<std::uint32_t, 1024>& ShadowJitterTable();
// The output's larger side picks the buffer size; fills the jitter table once.
int PrepareShadowFrame(int width, int height);
// A new buffer that lives until ReleaseShadowBuffers (the end of the frame).
ShadowBuffer* NewFrameShadowBuffer(int faces);
void ReleaseShadowBuffers();

// 0 built or nothing to do; 4 no buffer or a sample off the buffer; 1 the
// casters could not be measured or drawn (a stop by the user, an unreadable
// object or model, an odd edge count). second 1 draws only the objects
// whose model has flag 0x10; with 0 such objects set needSecond.
int BuildLightShadowBuffer(LightEntry& light, int second, bool* needSecond);
// 0..255, 255 fully lit.
int LookUpShadow(const LightEntry& light, const float point[3], int second);
// The cube face of a point light that sees the direction; -1 when the
// dominant component is not above 1e-30.
int PointLightFace(const float direction[3], float* u, float* v, float* depth);
// The pixel position the span stage is shading, which picks the jitter.
extern int ShadowJitterA;
extern int ShadowJitterB;
