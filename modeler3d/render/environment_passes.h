// The environment map pass: before a picture is rendered every automatic
// environment map of the scene gets its reflection coordinates for the
// current camera, and every automatic environment picture is rendered from
// its owner's centre through the spherical projection. Everything the pass
// changes is put back before it returns.
#pragma once

#include <cstdint>

#include "geometry/link_records.h"
#include "geometry/matrix4.h"
#include "images/image_registry.h"
#include "render/render_state.h"

// Set while an automatic environment picture is rendered: the camera at the
// owner's centre and the viewport that the picture's render replaced.
extern const Matrix4* EnvironmentCamera;
extern const int* EnvironmentViewport;

// Sets (1) or clears (0) the restricted-render mark of the current object's
// subtree, and of the owners of its model's grouped map links; 0.
int MarkMarkedPassObjects(int on);
// The same for a sibling chain and everything below it in a region pass:
// set on a drawn mesh whose camera-space box meets the region's volume; 0,
// or -1 when an object record cannot be read.
int MarkRegionPassObjects(std::int16_t first, int on, const Matrix4& parentToCamera);
// 0, or -1 for a bad handle.
int SetObjectPassMark(std::int16_t handle, const int* value);

// Kinds 1 and 3, in sub-pass 0 (coordinates, windows) or 1 (pictures); 1, or
// 0 when an owner cannot be read or the user stopped.
int BuildEnvironmentMapsA(int subPass, int several, int total, int* counter);
class ImageBuffer;
// One frame rendered into the picture, sized to the window (frame rows and
// columns) first and holding the window's part of the frame, over the
// background picture, which is replaced by restore afterwards; quiet is
// cleared while the background is painted. False, with nothing rendered,
// without a picture, a display producer or memory for the size.
bool RenderFrameIntoPicture(ImageBuffer* picture, const RegionRect& window, const ImageHandle& background,
                            const ImageHandle& restore, std::uint8_t* quiet);
// The scene as seen from the map owner's centre into the map's picture,
// the owner's meshes hidden; 1, or 0 when the user stopped.
int RenderEnvironmentPicture(std::uint32_t kindMask, LinkRecord* map, const ImageHandle& background,
                             const ImageHandle& restore);
// 1 when done or there is nothing to do, 0 when stopped or failed.
int RunEnvironmentPassA(int total, int* counter);

// Kind 2: the mirror pictures, in sub-pass 1; the same results as pass A's.
int BuildEnvironmentMapsB(int subPass, int several, int total, int* counter);
// The mirror pass, under the render stage text "Environment Maps...".
int RunEnvironmentPassB(int total, int* counter);
