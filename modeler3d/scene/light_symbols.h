// Light and camera symbols placed in the scene: drawn as lines on the
// display, and appended in world space to the selection outline geometry.
#pragma once

#include <cstdint>

#include "geometry/matrix4.h"
#include "geometry/vector3.h"
#include "scene/symbol_shapes.h"

// The renderer's mode last set; symbols are drawn only while it is 0.
extern std::int32_t RenderFlagsMode;
// Set while the current object is redrawn for a temporary camera change:
// symbols take fixed colours then.
extern std::uint8_t SymbolRedrawFlag;
// View option bits; bit 0 shows a camera's view pyramid in place of its lens hood.
extern std::uint32_t ViewOptionBits;
inline constexpr std::uint32_t kViewCameraFrustum = 0x1;

// Draws one light's symbol through the view matrix (the light's own space to
// view space); options bit 0x2 leaves a spot light's cone out.
void DrawLightSymbol(std::int16_t handle, const Matrix4& view, int options);
// Draws one camera's symbol; the view matrix (world to view) becomes the
// global view matrix.
void DrawCameraSymbol(std::int16_t handle, const Matrix4& view, int options);
// Appends the current object's symbol (scene camera or light), mapped by its
// world matrix, to the selection outline geometry.
void AddSymbolToBoundingBoxes(const Matrix4& objectMatrix);
void AddLightSymbolToBoundingBoxes(const Matrix4& objectMatrix);

// The camera symbol in the camera's frame, the lens hood replaced by the
// view pyramid while the frustum switch is on; 0 when the symbol cannot be had.
int GetCameraSymbolPoints(std::int16_t handle, Vector3 vertices[kCameraSymbolVertices],
                          std::uint16_t indices[kCameraSymbolIndices], std::uint16_t lengths[kCameraSymbolPolylines],
                          SymbolShapeCounts* counts);
