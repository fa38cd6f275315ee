// The picture coordinates of an automatic environment map on an object:
// each corner of each mapped polygon shows what a mirror there would
// reflect toward the camera, as longitude (u, 65536 a full turn) and
// latitude (v, 65536 pole to pole) in the map's coordinate records.
#pragma once

#include <cstdint>

#include "geometry/link_records.h"
#include "geometry/matrix4.h"
#include "geometry/vector3.h"

struct ReflectionState {
  std::int32_t u, v;
  double latitude;
  double longitude;
  double sinA1, cosA1, sinA2, cosA2, sinA3, cosA3;
  double radius;
  double longitudeScale;
  double latitudeScale;
  float eye[3];
  float centre[3];
};

// 1 when done or nothing to do, 0 when the user stopped it. The current
// object is the mesh to map; the record is the link's.
int ComputeReflectionCoordinates(int enable, std::int16_t link, const LinkRecord& record);
// u, v, latitude and longitude of the corner p with vertex normal n and
// polygon normal np; with keepUnwrapped the longitude kept is the one
// before 2 pi is added to a negative value.
void ReflectCornerToSphere(const Vector3& p, Vector3 n, const Vector3& np, ReflectionState* state, int keepUnwrapped);
int ExtractCameraAngles(const Matrix4& m, float* a1, float* a2, float* a3);
// The current object's box as a sphere in camera space.
double* GetObjectBoundingSphere(double* radius, float centre[3]);
// The layer ordinal of the current object's layer for the link (kinds of
// the mask), with its polygon (-1 for a model-level layer); -1 when the
// object does not use it.
int FindObjectLayerForLink(std::uint32_t mask, std::int16_t link, const LinkRecord& record, std::int32_t* polygon);
