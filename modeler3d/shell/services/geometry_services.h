// The program's geometry services: the core's own answers, with the
// renderer, the render devices, the animation engine and the active view in
// place of the inert steps.
#pragma once

#include "geometry/core_services.h"

class ProgramGeometryServices final : public CoreGeometryServices {
 public:
  void AskUser(int queryCode) override;
  // A deleted object's motion path goes with it.
  void AnimObjectDeletedHook() override;
  // Leaves animation mode with the engine's scene state cleared.
  void AnimResetScene() override;
  // The renderer's prepared pictures belong to the old scene or to pictures
  // gone from the registry: its table of them is emptied at its next use.
  void MarkSceneNew() override;
  void ResetRendererCaches() override;
  // The special cameras of the old scene are gone with its objects.
  void ResetSpecialCameras() override;
  // Wireframes through the renderer's preview drawing.
  int DrawObjectWithMatrix(std::int16_t handle, const Matrix4& matrix) override;
  void DrawObjectTree(std::int16_t first, const Matrix4& matrix) override;
  void SetBackgroundValues(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) override;
  void GetBackgroundValues(std::uint16_t values[4]) override;
  void SetBackgroundPicture(const ImageHandle& picture) override;
  void RenderDeviceUpdateObject(std::int16_t handle, int invalidate) override;
  void InvalidateObjectInView(std::int16_t handle) override;
  void RenderDeviceForgetObjects(std::span<const std::int16_t> handles) override;
  int RenderDeviceIsReady() override;
  std::int16_t CreateCameraObject(int kind) override;
  void RedrawScene() override;
  void ComputeOutputRect(int rect[4]) override;
  void SetViewUpdates(int on) override;
  int IsReducedZoomOn() override;
  void SetReducedZoomAndRedraw(int on) override;
  void AutoSmoothCurrentModel(int mode) override;
  int AskForMapPicture(FilePath* path, int firstTime) override;
  void AddRotoscopeSource(const ImageHandle& picture) override;
  // A cleared map record as the renderer makes its own: no strength, owner
  // or second handle yet.
  void InitMapRecord(LinkRecord* record) override;
  // The renderer's option bit of map records: its perspective switch.
  int MapOptionBit() override;
  void SetMapInstallMode(int value) override;
  int MapInstallMode() override;
  // The count the renderer's own map builder gives a record: 1 + the
  // current model's object maps of the same group kind.
  void PrepareMapInstall(int groupFlag, int reserved, std::uint16_t* useCount) override;
  // The renderer's application of a new map onto the current object.
  void InstallMapRecord(LinkRecord* record, std::uint16_t polygon, int recordUndo) override;
  void ProcessSurfaceLinks(std::uint32_t categories, int reserved, int recordUndo) override;
  ImageHandle CreateEnvironmentPicture(int reserved, int formatCode) override;
  // The source's animation list copied node by node in place of the
  // destination's; turns and revolutions about axis points and camera pans
  // move their points with the copy.
  void AnimCopyObjectAnimation(std::int16_t destination, std::int16_t source) override;
  // The corners' normals of the smoothing groups the renderer shades with,
  // turned towards the eye as the polygon's own normal is.
  void GatherPolygonVertexNormals(std::int16_t handle, std::int32_t polygon, const Matrix4& toView,
                                  std::vector<Vector3>& out) override;
};
