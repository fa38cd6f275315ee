// What the geometry core needs of the program's other subsystems (undo
// journal, animation engine, views, renderer, scene objects, selection) and of
// its own Parts that come later. The program installs one implementation at
// start-up; tests install recording fakes.
#pragma once

#include <cstdint>
#include <span>

#include "geometry/matrix4.h"
#include "geometry/object_record.h"

class SelectionManager;

class GeometryServices {
 public:
  virtual ~GeometryServices() = default;

  // ImageBase::AskUser on the active model view's surface (GetActiveViewSurface);
  // query code 1 is "not enough memory". Nothing when no model view is active.
  virtual void AskUser(int queryCode) = 0;

  // Undo journal: records the object's state before the action.
  virtual void RecordUndo(int action, std::int16_t handle, std::span<const double> values) = 0;

  // Animation engine hooks; they act only in animation mode.
  virtual void AnimRecordChange(int action, std::int16_t handle, std::span<const double> values) = 0;
  virtual void AnimObjectDeletedHook() = 0;
  // Drops the current model from the engine's copies of the object records.
  virtual void AnimModelDeletedHook() = 0;
  virtual void AnimResetScene() = 0;

  // Edit line colour of the views: ApplyEditLineColor refreshes it from the
  // colour setting; GetEditLineColor gives its components in 0..1.
  virtual void ApplyEditLineColor() = 0;
  virtual void GetEditLineColor(float rgb[3]) = 0;

  // Makes the picture-map links of the subtree its own; 1 ok, 0 when busy.
  virtual int TranslateMaskMaps(std::int16_t root, int keepRootLinks) = 0;

  // Steps of the scene reset owned elsewhere: the morph pools of the scene
  // objects (false when a pool cannot be allocated), the units of
  // measure, the special cameras, the text and render defaults, the ambient
  // colour and the scene-is-new flag of the loader and renderer.
  virtual bool ResetSceneObjectPools() = 0;
  virtual void InitUnitsTable() = 0;
  virtual void ResetSpecialCameras() = 0;
  virtual void ApplyDefaultTextSettings() = 0;
  virtual void ApplyDefaultRenderSettings() = 0;
  // Default ambient percentages (0..100) and the fourth stored background byte.
  virtual void GetDefaultAmbient(std::uint16_t percent[3], std::uint8_t* fourth) = 0;
  virtual void SetBackgroundValues(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) = 0;
  virtual void MarkSceneNew() = 0;

  // Rebuilds ViewMatrix (current object's model space to the active camera).
  virtual int UpdateCurrentObjectViewMatrix() = 0;
  // Wireframe drawing of a mesh object or a light's symbol through the matrix.
  virtual int DrawObjectWithMatrix(std::int16_t handle, const Matrix4& matrix) = 0;
  virtual void DrawLightSymbol(std::int16_t handle, const Matrix4& matrix, int mode) = 0;

  // Animation engine: a deleted light leaves its buffers, which renumber
  // their stored lights; a new camera object of the kind (1 the light
  // camera) in the first free camera slot, its handle or -1.
  virtual void AnimForgetLight(std::int16_t handle) = 0;
  virtual std::int16_t CreateCameraObject(int kind) = 0;
  // Scene objects: stores the object's screen rectangle (upward y) computed
  // through the combined world-and-view matrix, and sets its valid bit.
  virtual void ComputeObjectScreenRect(SelectionManager& manager, const Matrix4& combined, ObjectRecord* record) = 0;
  // Renderer: redraws the scene, sets the four per-frame option flags from a
  // mode, the render device's projection hook, and the output rectangle
  // (left, top, right, bottom) of a render.
  virtual void RedrawScene() = 0;
  virtual void SetRenderFlagsMode(int mode) = 0;
  virtual void RenderDeviceLensHook(float lens) = 0;
  virtual void ComputeOutputRect(int rect[4]) = 0;
};

// Installs the services (null restores the inert ones); the caller keeps the
// object alive while it is installed.
void InstallGeometryServices(GeometryServices* services);
// The installed services. Before the program installs its own, an inert set
// answers: no view, nothing recorded, black edit line, no pools to reset,
// nothing drawn, no camera created, zero screen rectangles.
GeometryServices& Services();
