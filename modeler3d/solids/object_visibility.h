// Small shared services: showing and hiding objects, file names from their
// parts, snapping to the modelling grid, the end of an outline group, swaps,
// and the renderer's caches of a scene.
#pragma once

#include <cstddef>
#include <cstdint>

// Grid spacings (world units) and the view's scale factor; the effective
// screen spacings of the last snap, which the grid drawing reads.
extern double GridSpacingX, GridSpacingY, ViewScaleFactor;
extern double EffectiveGridSpacingX, EffectiveGridSpacingY;

int HideObject(std::int16_t handle);
int ShowObject(std::int16_t handle);
// out = folder + name + "." + extension (the folder ends with its
// separator); 0, or -1 with out empty when the result does not fit in outSize bytes.
int MakeFileName(char* out, std::size_t outSize, const char* folder, const char* name, const char* extension);
// Snaps a screen point to the nearest grid intersection, halves away from
// the grid origin (object 0's pivot on the screen); spacings below 4 become 4.
void SnapPointToGrid(double* x, double* y);
// The last polygon of the outline group that starts at p (its holes follow it).
std::int32_t LastPolygonOfGroup(std::int16_t model, std::int32_t p);
int SwapInts(std::int32_t* a, std::int32_t* b);
int SwapFloats(float* a, float* b);
// For a new scene: deletes every picture of the scene context's registry and
// resets the renderer's cached pictures and mode.
void ResetRenderCaches();
