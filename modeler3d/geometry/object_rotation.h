// Turning objects about arbitrary axes, the Remove Rotation command, and the
// refresh routines that keep the display up to date while objects change.
#pragma once

#include <cstdint>

// Set to 1 after any transform of an object.
extern int SceneChangedFlag;
// While set, a moved vertex takes the polygons that share it along.
extern int MoveSharedVerticesTogether;
// 1 only while ReloadActiveCamera runs; the symbol and object drawing read it.
extern std::uint8_t CameraReloadFlag;

struct AxisRotationRequest {
  double angle;
  float p1[3];
  float p2[3];
  int reloadFirst;
  int refreshAfter;
  int recordUndo;
  int openUndoGroup;
};

// Turns the current object's transform by the angle (degrees) about the
// line p1 p2 of its parent's frame.
void RotateCurrentObjectAboutAxis(double angle, double x1, double y1, double z1, double x2, double y2, double z2);
// The same with the points in the object's own coordinates.
void TransformCurrentObject(double angle, double x1, double y1, double z1, double x2, double y2, double z2);
// Turns every selected mesh, light or group about an axis given in view
// space, or in each object's parent frame; the last one stays current.
void RotateSelectionAboutViewAxis(AxisRotationRequest request);
void RotateSelectionAboutAxis(double angle, const float p1[3], const float p2[3], int reloadFirst, int refreshAfter);
// The angle and axis that turn the current object's local z (or x) axis onto
// its parent's; angle 0 when the local axis has no length.
void ComputeZAxisCorrection(double* angle, float axis[3]);
void ComputeXAxisCorrection(double* angle, float axis[3]);
// Turns every selected mesh, light or group back to its parent's axes about
// its box centre, keeping its scale.
void RemoveSelectionRotation(int reloadFirst, int recordUndo);
// 1 when a selected mesh, light or group is turned against its parent.
int SelectionHasRotation();

// Draws the current object on the display: modes 4, 17, 18 the object and
// its children through its edit matrix, 19 its hierarchy; others nothing.
void RedrawCurrentObject(int mode);
void RedrawCurrentObjectMode3();
// Shows the current object through the active camera converted to the
// view's kind; the camera record is put back afterwards.
int ReloadActiveCamera();
int RecalcCameraView(int redraw);
int RefreshWithViewCamera();

// Moves the current vertex to the screen point at the depth; a vertex that
// other edges share is split off for the current polygon. 1.
int MoveCurrentVertex(double x, double y, double z);
// Moves every vertex that the current object's polygons reach; 0, or -1
// without a current model.
int OffsetCurrentObjectVertices(double dx, double dy, double dz);
// Outlines the current polygon on the display; 0.
int DrawCurrentPolygonOutline();
