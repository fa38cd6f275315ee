// What the geometry core needs of the program's other subsystems (undo
// journal, animation engine, views, renderer, scene objects, selection) and of
// its own Parts that come later. The program installs one implementation at
// start-up; tests install recording fakes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "geometry/matrix4.h"
#include "geometry/object_record.h"
#include "images/file_path.h"
#include "images/image_registry.h"

struct LinkRecord;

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

  // Steps of the scene reset owned elsewhere: the morph pools of the scene
  // objects (false when a pool cannot be allocated), the special cameras,
  // the text and render defaults, the ambient colour and the scene-is-new
  // flag of the loader and renderer.
  virtual bool ResetSceneObjectPools() = 0;
  virtual void ResetSpecialCameras() = 0;
  virtual void ApplyDefaultTextSettings() = 0;
  virtual void ApplyDefaultRenderSettings() = 0;
  // Default ambient percentages (0..100) and the fourth stored background byte.
  virtual void GetDefaultAmbient(std::uint16_t percent[3], std::uint8_t* fourth) = 0;
  virtual void SetBackgroundValues(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) = 0;
  virtual void MarkSceneNew() = 0;

  // Wireframe drawing of a mesh object through the matrix.
  virtual int DrawObjectWithMatrix(std::int16_t handle, const Matrix4& matrix) = 0;
  // The objects from first on (each with its children), drawn through the matrix.
  virtual void DrawObjectTree(std::int16_t first, const Matrix4& matrix) = 0;
  // Undo journal: the command whose steps were just recorded.
  virtual void SetLastCommandId(int id) = 0;
  // Animation engine: re-derives the object's (and its children's) data.
  virtual void AnimUpdateObjectTree(std::int16_t handle, int withAncestors) = 0;
  // Render device: the object changed (with invalidate its screen area too);
  // the view: the object's area needs drawing again.
  virtual void RenderDeviceUpdateObject(std::int16_t handle, int invalidate) = 0;
  virtual void InvalidateObjectInView(std::int16_t handle) = 0;
  // Animation engine: re-derives an object's animation data (when it has
  // any); whether a shown object still carries animation.
  virtual void AnimRebuildObject(std::int16_t handle, int withUndo) = 0;
  virtual int HasVisibleAnimatedObject() = 0;
  // Render device: frees its data of the listed objects.
  virtual void RenderDeviceForgetObjects(std::span<const std::int16_t> handles) = 0;
  // Re-derives the world positions of the lights after a light moved.
  virtual void UpdateLightTransforms() = 0;

  // Animation engine: a deleted light leaves its buffers, which renumber
  // their stored lights; a new camera object of the kind (1 the light
  // camera) in the first free camera slot, its handle or -1.
  virtual void AnimForgetLight(std::int16_t handle) = 0;
  virtual std::int16_t CreateCameraObject(int kind) = 0;
  // Renderer: redraws the scene, sets the four per-frame option flags from a
  // mode, the render device's projection hook, and the output rectangle
  // (left, top, right, bottom) of a render.
  virtual void RedrawScene() = 0;
  virtual void SetRenderFlagsMode(int mode) = 0;
  virtual void RenderDeviceLensHook(float lens) = 0;
  virtual void ComputeOutputRect(int rect[4]) = 0;
  // Renderer: the four background values (the colour of a symbol redrawn
  // for a temporary camera change).
  virtual void GetBackgroundValues(std::uint16_t values[4]) = 0;
  // Views: holds (0) and resumes (1) their updates while a change is recorded.
  virtual void SetViewUpdates(int on) = 0;
  // Renderer: its reduced view zoom, switched together with the automatic
  // redraw; whether a hardware render device is ready; the render-state
  // flag a new scene clears; the scene's background picture.
  virtual int IsReducedZoomOn() = 0;
  virtual void SetReducedZoomAndRedraw(int on) = 0;
  virtual int RenderDeviceIsReady() = 0;
  virtual void ClearRenderStateFlag() = 0;
  virtual void SetBackgroundPicture(const ImageHandle& picture) = 0;
  // Renderer: drops its two cached pictures, turns its mode value from 1
  // back to 0 and clears bit 0 of its switch byte.
  virtual void ResetRendererCaches() = 0;
  // Animation engine: brings its copy of one object up to date.
  virtual void AnimUpdateObject(std::int16_t handle) = 0;
  // Marks the current model's edges smooth or sharp by their angles.
  virtual void AutoSmoothCurrentModel(int mode) = 0;

  // Animation engine, in animation mode only: applies one coded attribute
  // to the object and appends it to the script.
  virtual void AnimRecordObjectValue(std::int16_t handle, int code, double value) = 0;
  // The program's image registry: the picture of that file name, loaded
  // when it is not registered yet; 0 or the read error.
  virtual int FindOrLoadPicture(const char* fileName, ImageHandle* out) = 0;
  // Asks the user, through the active view's surface, for a picture file that
  // was not found (firstTime 1 the first time of a load); 1 when the path was
  // changed to the user's choice, 0 when declined or no view is active.
  virtual int AskForMapPicture(FilePath* path, int firstTime) = 0;
  // The program's image registry; null when there is none.
  virtual ImageRegistry* PictureRegistry() = 0;
  // Animation engine: whether picture sequences load as placeholders, and a
  // picture source for a picture that became a sequence.
  virtual int PictureSequencesOn() = 0;
  virtual void AddRotoscopeSource(const ImageHandle& picture) = 0;

  // Renderer's map services. InitMapRecord clears a link record, with no
  // picture and no owner and the display's current byte values; the
  // renderer's global map option bit (0 or 1); its map-install mode, stored
  // and read back; the preparation before a record goes onto the current
  // object's polygons (0xFFFF all of them), which answers the count the
  // record carries (1 + the current model's object maps of the group flag's
  // kind); and the install itself, undoable when recordUndo is set.
  virtual void InitMapRecord(LinkRecord* record) = 0;
  virtual int MapOptionBit() = 0;
  virtual void SetMapInstallMode(int value) = 0;
  virtual int MapInstallMode() = 0;
  virtual void PrepareMapInstall(int groupFlag, int reserved, std::uint16_t* useCount) = 0;
  virtual void InstallMapRecord(LinkRecord* record, std::uint16_t polygon, int recordUndo) = 0;
  // A link of the categories in the model's leading links (owner -1) or
  // among the owner's link records: copied out, its position answered; -1
  // when there is none.
  virtual int FindMapLink(std::int16_t model, std::int16_t owner, std::uint32_t categories, int reserved,
                          LinkRecord* out) = 0;
  // One more (mode 1) or one less (mode 3) use of the record's picture.
  virtual void AdjustMapImageUse(LinkRecord* record, int mode) = 0;
  // Each mesh object in turn as the current object: the polygons of its
  // model links of the categories are processed (replaced maps removed).
  virtual void ProcessSurfaceLinks(std::uint32_t categories, int reserved, int recordUndo) = 0;
  // A new in-memory picture registered for an environment map.
  virtual ImageHandle CreateEnvironmentPicture(int reserved, int formatCode) = 0;
  // Animation engine: the source's keyframe records onto the destination
  // (path motions re-derived for it), its old ones freed.
  virtual void AnimCopyObjectAnimation(std::int16_t destination, std::int16_t source) = 0;
  // Renderer: the vertex normals of one polygon of the object's model in the
  // frame of the matrix, as its polygon preparation shades them, one a side.
  virtual void GatherPolygonVertexNormals(std::int16_t handle, std::int32_t polygon, const Matrix4& toView,
                                          std::vector<Vector3>& out) = 0;
};

// Installs the services (null restores the inert ones); the caller keeps the
// object alive while it is installed.
void InstallGeometryServices(GeometryServices* services);
// The installed services. Before the program installs its own, an inert set
// answers: no view, actions recorded in the installed undo journal (if any), no pools to reset, lights updated,
// nothing drawn, no camera created.
GeometryServices& Services();
