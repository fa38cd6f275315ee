// Moves, turns and zooms of the active camera. Points are doubles; angles in
// degrees. Lens values given to SetCameraLens are clamped to [0.001, 1000].
#pragma once

#include "geometry/vector3.h"

// The program-wide lens scale by which DollyCameraRecorded reports its focal length.
extern double CameraLensScale;
// The unit vectors along two edges of the polygon last faced by FaceCameraToCurrentPolygon.
extern Vector3 FacedPolygonEdges[2];

// Turns the camera's transform about the world line p1 p2.
void RotateCameraAboutLine(double angle, double p1x, double p1y, double p1z, double p2x, double p2y, double p2z);
// The line given in the camera's frame.
void RotateCameraAboutCameraLine(double angle, double p1x, double p1y, double p1z, double p2x, double p2y, double p2z);
// The line given relative to the camera's target.
void RotateCameraAboutTargetLine(double angle, double p1x, double p1y, double p1z, double p2x, double p2y, double p2z);
// The line given relative to the camera's position.
void RotateCameraAboutPositionLine(double angle, double p1x, double p1y, double p1z, double p2x, double p2y,
                                   double p2z);
// Turns the camera in place about the direction from p1 to p2.
void RotateCameraAboutAxisDirection(double angle, double p1x, double p1y, double p1z, double p2x, double p2y,
                                    double p2z);
// The float variant that turns the transform in place.
void RotateCameraAboutLineDirect(double angle, double p1x, double p1y, double p1z, double p2x, double p2y, double p2z);
// The same construction applied to the camera's rotation.
void RotateCameraRotationAboutLine(double angle, double p1x, double p1y, double p1z, double p2x, double p2y,
                                   double p2z);
// Moves position and target together in the world, or along the camera's own axes.
void TranslateCamera(double dx, double dy, double dz);
void MoveCameraInOwnFrame(double dx, double dy, double dz);
// Lens / factor, clamped; 1.
int ZoomCameraLens(double factor);
// Shortens the distance by x (to no less than 1), keeping the framing.
void DollyCamera(double x);
// DollyCamera with the view updates held and the change recorded for the
// animation engine; the new lens as a focal length in millimetres.
double DollyCameraRecorded(double x);
// Moves and turns the camera to look straight at the current polygon from
// its distance; 1, or 0 when the polygon is degenerate or already faces it.
int FaceCameraToCurrentPolygon();
// Turns the camera to look towards a point given in its frame.
void DudCameraAtPoint(double qx, double qy, double qz);
