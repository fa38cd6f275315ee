// Mesh objects turned into an OpenGL device's drawing calls: every polygon
// of the model (concave, with holes as further contours) goes through the
// GLU tessellator, whose callbacks lead back into the device; each corner
// gets its flat, averaged or smoothed normal. Also the textures a model's
// picture-map links name, and the object's matrix in view space.
#pragma once

// The layer's calling-convention words come before OpenGL's.
#include <platform/types.h>

#include <GL/glu.h>

#include <cstdint>

#include "geometry/matrix4.h"
#include "images/image_registry.h"

class GLRenderDevice;
struct ObjectRecord;

// Polygon flags read by the build.
inline constexpr std::uint32_t kTessContour = 0x2;
inline constexpr std::uint32_t kTessFlat = 0x20;
inline constexpr std::uint32_t kTessReversed = 0x40;
// Edge word bit of a hard edge.
inline constexpr std::int16_t kTessHardEdge = 0x1;
// Below this much available memory a model is not built.
inline constexpr std::uint32_t kTessMinimumMemory = 1048576;

// A tessellator with the device callbacks registered; NULL when GLU cannot
// make one.
GLUtesselator* CreateModelTessellator();
// 0 done, 1 refused or failed, 2 out of memory, 7 no model or no tessellator.
int BuildModelThroughDevice(GLRenderDevice* device, ObjectRecord* object);
// The first tessellator error since the last call (0 for none), cleared.
GLenum TakeTessellatorError();
// Shows a tessellator error once: a message box on a display, a log line
// without one.
void ReportTessellatorError(GLenum error);

ImageHandle FindModelTexture(GLRenderDevice* device, const ObjectRecord* object);
ImageHandle FindLinkTexture(GLRenderDevice* device, const ObjectRecord* object, int firstLink, int count);
bool ApplyObjectTexture(GLRenderDevice* device, const ObjectRecord* object);
bool HasTextureMap(GLRenderDevice* device, const ObjectRecord* object);
bool HasTextureLinks(GLRenderDevice* device, std::int16_t model, int firstLink, int count);
bool HasRepeatLinks(std::int16_t model, int firstLink, int count);
bool HasFullBrightLinks(std::int16_t model, int firstLink, int count);
void GetObjectViewMatrix(Matrix4* out, const ObjectRecord* object);
