// The per-object render state that the object pass sets for the object being
// converted and that the polygon passes, the light model, the clip pipeline
// and the projection stage read.
#pragma once

#include <cstdint>

#include "geometry/matrix4.h"

extern Matrix4 ModelToCamera;
extern Matrix4 ModelToClip;
// Inverse of the model-to-clip matrix times the model-to-camera matrix.
extern Matrix4 BackMatrix;
// The near limit in clip depth (camera depth 1.5).
extern double NearClipDepth;
// Set when every bounding-box corner is inside the view volume.
extern std::uint8_t NoClipping;
extern double HighlightStrength;
extern int HighlightStrength255;
extern double Shininess;
extern int ShininessInteger;
extern std::uint8_t ObjectPerPixel;
extern std::uint8_t MetalShading;
extern std::uint8_t UnlitObject;
extern std::uint8_t PlainSurface;
extern std::int16_t RenderModelIndex;
extern float ObjectCentre[3];
extern double ObjectHalfDiagonal;
extern std::uint8_t SecondVectors;
// Feature summary of the current polygon: 0x1 colour map, 0x8 a map kind,
// 0x20, 0x80, 0x100 further map groups, 0x200 screen-projected layer,
// 0x800 transparent colour.
extern std::uint32_t PolygonFeatures;

// Render settings the object pass reads: objects flagged inside-only drop
// the polygons that face the eye, plain-surface models render black and
// opaque, per-pixel shading can be switched off, and bit 0 of the highlight
// setting keeps weak shininess.
extern std::uint8_t InsideOnlyOption;
extern std::uint8_t PlainSurfaceOption;
extern std::uint8_t PerPixelShadingOff;
extern int HighlightSetting;

// Puts the object pass's state and these settings back to their start values.
void ResetObjectRenderState();
