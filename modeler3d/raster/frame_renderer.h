// One frame of the software renderer, row by row from the top of the render
// rectangle: objects handed to the object pass on their first row, edges
// activated and scanned (with 4 x 4 coverage or as quick edge pairs),
// fragments resolved, fog applied, and with 2 x 2 supersampling each pair
// of rendered rows averaged into one output row.
#pragma once

#include <cstdint>
#include <span>

#include "geometry/matrix4.h"

struct LightEntry;

// What the frame needs of stages built elsewhere (a further set-up, the
// lights' shadow buffers) and of the output picture.
// Built in: rows go to the display producer. Tests install recording fakes.
class FrameStages {
 public:
  virtual ~FrameStages() = default;
  // 0, or nonzero when the frame cannot be prepared; after the map entries.
  virtual int PrepareFrame() = 0;
  // Told when the map entries give back their pictures.
  virtual void ReleaseMapPictures() {}
  // 0, or nonzero when the shadow buffer of a light cannot be built; says
  // whether the light needs a second buffer. Built in: the light's shadow
  // depth buffer drawn from the scene's meshes.
  virtual int BuildShadowBuffer(LightEntry& entry, int second, bool* needSecond);
  // The frame's effect table (the fall-off of multi-pass effects), after
  // the depth range is fixed: 0, or nonzero when it cannot be built.
  virtual int SetupEffectTable() { return 0; }
  // An object (its handle) reached on its first row: the object pass.
  virtual void RenderObject(std::uintptr_t entry);
  // Nonzero stops the rows (row -1 during the light set-up).
  virtual int Progress(int row) = 0;
  virtual int OutputWidth() = 0;
  virtual int OutputHeight() = 0;
  // Output pixels (blue, green, red, alpha) from column first onward.
  virtual void WriteRow(int row, int first, std::span<const std::uint8_t> pixels) = 0;
  // How the rows meet the picture: kRowsOverPicture, kRowsKeepAlpha or 0.
  virtual int PictureRowMode() { return 0; }
  // The picture's own pixels of an output row from column first onward;
  // false when they cannot be read.
  virtual bool ReadRow(int /*row*/, int /*first*/, std::span<std::uint8_t> /*pixels*/) { return false; }
};
// Null puts the built-in stages back.
void InstallFrameStages(FrameStages* stages);
inline constexpr int kRowsKeepAlpha = 0x1000;
inline constexpr int kRowsOverPicture = 0x2000;
inline constexpr int kRowsSupersampled = 0x8000;

// The inverse of the camera matrix with depth flipped, and its inverse,
// for the frame's lights.
extern Matrix4 FrameRenderMatrix;
extern Matrix4 FrameRenderMatrixInverse;

// Set for 2 x 2 supersampling: the render rectangle is already doubled.
extern std::uint8_t SupersampleRows;
// The render setting the depth tolerance is derived from with a lens.
extern std::uint16_t DepthToleranceSetting;

// The per-pixel light setting: lights other than distant ones need the
// edges' 3D positions, and the frame's light runs in the exact mode.
extern std::uint8_t PerPixelLightSetting;

// 0 done (also after a stop or lack of memory during the rows, which the
// flags tell); 12 and 14 from the light set-up; 13 not prepared; or the
// coverage row stage's code.
int RenderFrameRows();
// The map entries' pictures given back when the frame's tables are reset.
void ReleaseMapPictures();
