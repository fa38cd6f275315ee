// The object pass: one mesh object's vertices projected once, the object
// rejected or accepted whole by its bounding box, its render state set, and
// its polygons handed to the flat polygon pass. Also its parts: whether an
// object is drawn at all, its matrices, the projection of its scene vertices
// with clip codes, the bounding-box test and its shininess.
#pragma once

#include <cstdint>

#include "geometry/matrix4.h"
#include "geometry/vector3.h"
#include "render/scene_vertex.h"

// Weakest highlight that keeps a fully transparent object visible.
inline constexpr double kVisibleHighlight = 0.01568;

// Converts the object's polygons into the frame's edges; stops silently on
// an unreadable object or model, an invisible or empty object, a box
// outside the view or a failed allocation (RasterOutOfMemory).
void RenderSceneObject(std::int16_t handle);

// A fully transparent object (byte 254 or 255) is drawn only for its
// highlight or a refracting layer.
bool ObjectIsDrawn(std::uint8_t transparency, double highlight, bool unlit, bool refracting);
// Sets the model-to-camera, model-to-clip and back matrices, the projection
// values and the near limit (camera depth 1.5).
void SetObjectRenderMatrices(const Matrix4& modelToCamera);
// In: the model point in the screen fields. Flags kProjectCodes and
// kProjectScreen of the point projection; answers the clip code.
int ProjectSceneVertex(SceneVertex& vertex, int flags);

enum class BoxVisibility { kOutside, kClipped, kInside };
// The eight corners' clip codes: outside one plane (AND non-zero), wholly
// inside (OR zero, NoClipping set) or clipped. A mirror picture always
// clips; the spherical projection never does.
BoxVisibility ClassifyObjectBox(const Vector3& low, const Vector3& high);
// The shininess of the light models: ten times the setting (0 taken as 0.1)
// in high-quality flat shading. Its integer form needs a setting of at
// least 0.27 or bit 0 of the highlight setting.
double ObjectShininess(double setting, bool highQuality, bool perPixel);
int ObjectShininessInteger(double setting, int highlightSetting);
