/*
 * Gives storage to the per-object globals, which hold one object's values at a time. Nothing is
 * computed or checked here; code that sets a value and code that reads it meet through these
 * shared variables.
 */
#include "render/object_state.h"

Matrix4 ModelToCamera{};
Matrix4 ModelToClip{};
Matrix4 BackMatrix{};
double NearClipDepth = 0.0;
std::uint8_t NoClipping = 0;
double HighlightStrength = 0.0;
int HighlightStrength255 = 0;
double Shininess = 0.0;
int ShininessInteger = 0;
std::uint8_t ObjectPerPixel = 0;
std::uint8_t MetalShading = 0;
std::uint8_t UnlitObject = 0;
std::uint8_t PlainSurface = 0;
std::int16_t RenderModelIndex = 0;
float ObjectCentre[3] = {};
double ObjectHalfDiagonal = 0.0;
std::uint8_t SecondVectors = 0;
std::uint32_t PolygonFeatures = 0;
std::uint8_t InsideOnlyOption = 0;
std::uint8_t PlainSurfaceOption = 0;
std::uint8_t PerPixelShadingOff = 0;
int HighlightSetting = 0;

// Repeats the initial value of each global above by hand. A variable added there needs its own
// line here too, or it keeps its last value across a reset.
void ResetObjectRenderState() {
  ModelToCamera = {};
  ModelToClip = {};
  BackMatrix = {};
  NearClipDepth = 0.0;
  NoClipping = 0;
  HighlightStrength = 0.0;
  HighlightStrength255 = 0;
  Shininess = 0.0;
  ShininessInteger = 0;
  ObjectPerPixel = 0;
  MetalShading = 0;
  UnlitObject = 0;
  PlainSurface = 0;
  RenderModelIndex = 0;
  ObjectCentre[0] = ObjectCentre[1] = ObjectCentre[2] = 0.0f;
  ObjectHalfDiagonal = 0.0;
  SecondVectors = 0;
  PolygonFeatures = 0;
  InsideOnlyOption = 0;
  PlainSurfaceOption = 0;
  PerPixelShadingOff = 0;
  HighlightSetting = 0;
}
