// Flat mirrors: the camera reflected in a mirror's plane, the window of the
// screen that a mirror covers, and the reduced view zoom that shows the
// scene at a third of its size in the middle of the view.
#pragma once

#include <cstdint>

#include "geometry/link_records.h"
#include "geometry/vector3.h"
#include "render/render_state.h"

// P reflected in the plane through q with unit normal n (d = n . q); a
// point within 1e-06 of the plane stays.
Vector3 ReflectPointInPlane(const Vector3& p, const Vector3& q, const Vector3& n, double d);

// Yaw, pitch and roll in degrees that turn a camera at eye looking at
// forward with the up point up into place.
struct CameraTurn {
  double yaw;
  double pitch;
  double roll;
};
CameraTurn MirrorCameraTurn(const Vector3& eye, const Vector3& forward, const Vector3& up);

// The picture window of a mirror covering the local window: widened by 10
// pixels on every side and clipped to the viewport, and in a region pass
// also to the region widened by 10. False when no picture is made: the
// widened window misses the viewport, or in a region pass it is 20 pixels
// or less across either way.
bool MirrorPictureWindow(const RegionRect& local, const RegionRect& viewport, bool regionPass,
                         const RegionRect& region, RegionRect* window);

// On (1) divides the view zoom by 3 once, off (0) multiplies it back.
void SetReducedZoom(int on);
// The same, then the scene redrawn while a standard view is active; 0.
int SetReducedZoomAndRedraw(int on);

// Sub-pass 1: the scene as reflected in the mapped polygon's plane, rendered
// into the map's picture for the part of the screen the mirror covers, over
// the given background, which is replaced by restore afterwards; the window
// is stored in the record. The camera, region and switches are put back. 1
// when done or nothing to do, 0 when the mirror cannot be read or the user
// stopped (the record is then left as it was).
int RenderMirrorPicture(int subPass, std::uint32_t kindMask, LinkRecord* map, const ImageHandle& picture,
                        const ImageHandle& restore);
