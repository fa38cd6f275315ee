// The global view state: the active camera's matrices, the viewport, the
// view window and the projection between world, view and screen space.
// View space: x right, y down the screen, z away from the camera; the target
// plane lies at z = CameraDistance. 16-bit screen outputs carry 0x8000 for a
// coordinate that cannot be represented.
#pragma once

#include <cstdint>
#include <span>

#include "geometry/matrix4.h"
#include "geometry/vector3.h"

struct CameraRecord;

struct ViewportRect {
  int left;
  int top;
  int right;
  int bottom;
};

extern double CameraDistance;
extern int PerspectiveOn;
extern ViewportRect Viewport;
extern double ViewXMin, ViewXMax, ViewYMin, ViewYMax;
extern double ScaleX, ScaleY;
extern double ViewZoom;
// Owned by the views.
extern int ProjectionMode;
extern int WorkingAreaWidth, WorkingAreaHeight;
extern double PixelAspect;
// Owned by the renderer: its output mode, output aspect and option byte
// (bit 0x80: the render device's own projection), the quarter-turn offset
// and the deferred-redraw request.
extern std::uint8_t OutputModeByte;
extern double OutputAspect;
extern std::uint8_t RenderOptionByte;
extern float QuarterTurnOffset;
extern int DeferredRedrawFlag;

extern Matrix4 ViewMatrixInverse;  // ViewMatrix is in scene_state.h
extern Matrix4 CameraMatrix, CameraMatrixInverse;
extern Matrix4 RenderCameraMatrix;
extern int ViewTurnedFlag;
extern float DefaultLensFactor, DefaultCameraDistance;
// The distance at which view overlays (a light's beam circle) are drawn.
extern float ProjectionViewDistance;
// The view's lens: the reference distance 600.0 unless a picture map's
// camera is in place.
inline constexpr double kDefaultViewLens = 600.0;
extern double ViewLens;

// R · Tr(-P.x, -P.y, +P.z) · T · F with F = diag(1, 1, -1, 1).
void ComputeCameraMatrix(const CameraRecord* record, Matrix4* out);
// The same with the caller's T and the active camera's rotation and position.
void ComputeViewMatrix(const Matrix4* transform, Matrix4* out);
void ComputeActiveCameraMatrix();
void GetActiveCameraMatrix(Matrix4* out);
void UpdateViewMatrix();
void UpdateCameraMatrix();

int GetCameraTransform(Matrix4* out);
int GetCameraRotation(Matrix4* out);
int SetCameraTransform(const Matrix4* m);
int SetCameraRotation(const Matrix4* m);
void SetCameraLookAt(Vector3 target, Vector3 position);
void GetCameraTarget(Vector3* target, Vector3* position);
void SetCameraLens(double lens);
void GetCameraLens(double* lens);
void GetCameraObjectVectors(Vector3* a, Vector3* b);
void SetCameraObjectVectors(const Vector3* a, const Vector3* b);

void SetViewport(int left, int top, int right, int bottom);
void GetViewport(int* left, int* top, int* right, int* bottom);
double GetViewZoom();
void SetViewZoom(double zoom);
void GetProjectionFactors(double* xmin, double* xmax, double* ymin, double* ymax);
void GetProjectionScales(float* sx, float* sy);
void GetOutputRectWorld(double* x0, double* x1, double* y0, double* y1);

void ViewToScreen(double x, double y, std::int16_t* sx, std::int16_t* sy);
void ViewToScreenF(double x, double y, float* sx, float* sy);
void ProjectPerspective(Vector3* p);
void ViewPointToScreen(double x, double y, double z, std::int16_t* sx, std::int16_t* sy);
void ViewPointToScreenF(double x, double y, double z, float* sx, float* sy);
void WorldToScreen(double x, double y, double z, std::int16_t* sx, std::int16_t* sy);
void WorldToScreenF(double x, double y, double z, float* sx, float* sy);
// WorldToScreen over an array of points, with the same results point by point.
void WorldPointsToScreen(std::span<const Vector3> points, std::int16_t* xs, std::int16_t* ys);
void WorldToScreenDepth(double x, double y, double z, float* sx, float* sy, float* depth);
void WorldToScreenDepth16(double x, double y, double z, std::int16_t* sx, std::int16_t* sy, std::int16_t* depth);
void WorldToScreenThroughCamera(double x, double y, double z, std::int16_t* sx, std::int16_t* sy);
void WorldToScreenThroughCameraF(double x, double y, double z, float* sx, float* sy);

void ScreenToView(double sx, double sy, double dz, double* x, double* y, double* z);
void ScreenToView16(std::int16_t sx, std::int16_t sy, std::int16_t dz, double* x, double* y, double* z);
int ScreenToViewPlane(double sx, double sy, double* x, double* y);
int ScreenToViewPlane16(std::int16_t sx, std::int16_t sy, double* x, double* y);
void ScreenToEditSpace(double sx, double sy, double dz, double* x, double* y, double* z);
void ScreenToEditSpace16(std::int16_t sx, std::int16_t sy, std::int16_t dz, double* x, double* y, double* z);
void ScreenToEditSpaceFlat(double sx, double sy, double dz, double* x, double* y, double* z);
void ScreenToEditSpaceFlat16(std::int16_t sx, std::int16_t sy, std::int16_t dz, double* x, double* y, double* z);
void ScreenToWorldThroughCamera(double sx, double sy, double dz, double* x, double* y, double* z);
void ScreenToWorldThroughCamera16(std::int16_t sx, std::int16_t sy, std::int16_t dz, double* x, double* y, double* z);
void ScreenToWorldViaEdit(double sx, double sy, double dz, double* x, double* y, double* z);
void ScreenToWorldViaEdit16(std::int16_t sx, std::int16_t sy, std::int16_t dz, double* x, double* y, double* z);
// Outputs x, y of the world point and CameraDistance minus its z.
void ScreenToWorldAtDepthOf(double sx, double sy, Vector3 reference, double* x, double* y, double* z);
void UnprojectThroughView(double x, double y, double z, double* ox, double* oy, double* oz);
void UnprojectThroughCamera(double x, double y, double z, double* ox, double* oy, double* oz);

// Sets up the view and the scene camera for a new scene; 0.
int InitViewAndCamera();
// The object's data index; 0, or -1 when the handle has no record.
int GetObjectDataIndex(std::int16_t handle, std::int16_t* index);
void UpdateProjection();
// Kinds 0-3 turn the camera by a quarter about its horizontal or vertical
// line; 1, or 0 for another kind.
int TurnViewQuarter(int kind, int redraw);
