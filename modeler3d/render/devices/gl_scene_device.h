// The render device the views create: one display list per model compiled
// from its tessellated polygons, one per picture uploading its texture, the
// object's material applied when its list is called, the fixed-function
// state of each paint, the overlay primitives, and the lights, light glyphs
// and background (gl_lights.cpp). GLEmptyDevice has a real context but draws
// no geometry.
#pragma once

// The layer's calling-convention words come before OpenGL's.
#include <platform/types.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render/devices/gl_render_device.h"

struct TextureListEntry {
  ImageHandle picture;
  std::string name;
  std::uint32_t version = 0;
  GLuint list = 0;
};

// The transparency a main view draws with: trunc(T x 9 x 0.1).
int MainViewTransparency(int transparency);
// Degrees of the direction (x, y) from the x axis.
float AngleDeg(float x, float y);

class GLSceneDevice : public GLRenderDevice {
 public:
  GLSceneDevice();
  ~GLSceneDevice() override;

  bool UseTexture(const ImageHandle& picture) override;
  int DrawMotionPath(std::int16_t handle) override;
  int SetRenderFlags(const int* flags) override;
  int* GetRenderFlags(int* out) override;
  int AttachToWindow(HWND window, int mainView) override;
  int AttachToImage(ImageBase* image) override;
  int Detach() override;
  int UpdateObject(std::int16_t handle) override;
  int ObjectRemoved(std::int16_t handle) override;
  int ObjectsRemoved(const std::uint16_t* handles, int count) override;
  int RebuildAll() override;
  int ReleaseAll() override;
  int ForgetModel(std::int16_t handle) override;
  bool IsMemoryShort(int polygons, unsigned availableBytes) override;

  bool BeginModel(ObjectRecord* object) override;
  bool SetModelMaterial(ObjectRecord* object, ModelRecord* model, std::uint32_t colour) override;
  bool SetPolygonTexture(const ImageHandle& texture) override;
  bool BeginPolygon(ObjectRecord* object, std::int32_t polygon) override;
  void TessBegin(int primitive) override;
  void TessEdgeFlag(int flag) override;
  void TessVertex(const Vector3* point, const Vector3* normal, const std::uint32_t* mapCoord) override;
  void TessEnd() override;
  void EndPolygon() override;
  void EndModel(int failed) override;

  bool BeginPaint(HDC dc, const RECT* clip) override;
  bool EndPaint(HDC dc, const RECT* clip) override;
  bool InitState() override;
  void SetupView(const RECT* client, const RECT* clip) override;
  void ClearBackground() override;
  void SetupLights() override;
  void SetBlending(int on) override;
  bool DrawModel(ObjectRecord* object, int pass) override;
  void Flush() override;

  void DrawPoints2D(const POINT* points, int count, std::uint32_t colour) override;
  void DrawPolyline2D(const POINT* points, int count, std::uint32_t colour, int closed) override;
  void DrawPolyline3D(const Vector3* points, int count, std::uint32_t colour, int closed) override;
  void DrawRect2D(const RECT* rect, std::uint32_t colour) override;
  void DrawPolygon3D(const Vector3* points, int count, std::uint32_t colour) override;

  // The material's specular exponent for a gloss value, 0 to 128.
  static float Shininess(float gloss);
  bool ApplyObjectMaterial(const ObjectRecord* object, const ModelRecord* model, std::uint32_t colour);
  void ApplyObjectTransform(const ObjectRecord* object);
  bool EnsureModelListTable();
  void CompactModelListTable();
  void DeleteModelLists();
  void FindTextureList(const ImageHandle& picture, GLuint* list);
  GLuint CreateTextureList(const ImageHandle& picture);
  bool AddTextureList(const ImageHandle& picture, GLuint list);
  void SyncTextureLists();
  void DeleteTextureLists();
  void SetupGLLight(GLenum light, const ObjectRecord* object, std::int16_t handle);
  void DrawBackgroundPicture(const ImageHandle& picture);

  const std::vector<GLint>& ModelLists() const { return modelLists; }
  int EnabledLights() const { return enabledLights; }

 protected:
  // The primitives' material: emission of the colour, nothing else.
  void BeginFlatColour(std::uint32_t colour);
  void EndFlatColour();
  void DrawLightGlyph(std::uint8_t kind, const Vector3& position, const Vector3& target, float cone,
                      const std::uint8_t rgb[3]);

  std::vector<GLint> modelLists;
  std::vector<std::unique_ptr<TextureListEntry>> textureLists;
  GLUquadric* quadric = nullptr;
  int enabledLights = 0;
  // The winding and edge flag last put into the list being compiled.
  GLenum listFrontFace = GL_CCW;
  int listEdgeFlag = GL_TRUE;
};

class GLEmptyDevice : public GLSceneDevice {
 public:
  bool UseTexture(const ImageHandle&) override { return true; }
  int SetRenderFlags(const int* flags) override;
  int ForgetModel(std::int16_t) override { return 0; }
  bool BeginModel(ObjectRecord*) override { return true; }
  bool SetModelMaterial(ObjectRecord*, ModelRecord*, std::uint32_t) override { return true; }
  bool SetPolygonTexture(const ImageHandle&) override { return true; }
  bool BeginPolygon(ObjectRecord*, std::int32_t) override { return true; }
  void TessBegin(int) override {}
  void TessEdgeFlag(int) override {}
  void TessVertex(const Vector3*, const Vector3*, const std::uint32_t*) override {}
  void TessEnd() override {}
  void EndPolygon() override {}
  void EndModel(int) override {}
  bool InitState() override { return true; }
  void SetupView(const RECT*, const RECT*) override {}
  void ClearBackground() override {}
  void SetupLights() override {}
  void SetBlending(int) override {}
  bool DrawModel(ObjectRecord*, int) override { return true; }
  void Flush() override {}
  void DrawPoints2D(const POINT*, int, std::uint32_t) override {}
  void DrawPolyline2D(const POINT*, int, std::uint32_t, int) override {}
  void DrawPolyline3D(const Vector3*, int, std::uint32_t, int) override {}
  void DrawRect2D(const RECT*, std::uint32_t) override {}
  void DrawPolygon3D(const Vector3*, int, std::uint32_t) override {}
  bool IsMemoryShort(int, unsigned) override { return false; }
};
