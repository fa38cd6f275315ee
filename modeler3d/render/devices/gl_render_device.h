// The OpenGL side of the render devices: the context and its target (a view
// window, double-buffered, or a DIB section copied into an image), the
// 3-3-2 palette of 256-colour displays, the scene walks of a rebuild and a
// paint, the output-frame and grid overlays of the main view, and rebuild
// progress and memory questions for the active view.
#pragma once

#include <platform/gl.h>
#include <platform/types.h>

#include <GL/glu.h>

#include <cstdint>
#include <vector>

#include "render/devices/render_device.h"

struct ObjectRecord;
struct ModelRecord;

// The 3-3-2 palette's channel steps.
inline constexpr std::uint8_t kPaletteRed3[8] = {0, 36, 72, 109, 145, 182, 218, 255};
inline constexpr std::uint8_t kPaletteBlue2[4] = {0, 85, 170, 255};

// The memory needed per polygon before the active view surface is asked
// whether to go on (kViewMessageModelTooComplex).
inline constexpr unsigned kBytesPerPolygon = 4000;

class GLRenderDevice : public RenderDevice {
 public:
  GLRenderDevice();
  ~GLRenderDevice() override;

  int DrawMotionPath(std::int16_t handle) override;
  bool CheckMemory(std::int16_t handle) override;
  int AttachToImage(ImageBase* image) override;
  int Detach() override;
  int UpdateObject(std::int16_t handle) override;
  int ObjectRemoved(std::int16_t handle) override;
  int ObjectsRemoved(const std::uint16_t* handles, int count) override;
  int SetMotionPath(std::int16_t handle, const Vector3* points, int count) override;
  int RebuildAll() override;
  int RedrawRect(const RECT* rect) override;
  int RedrawWindow() override;
  int RenderToImage() override;
  int DrawToImage(const RECT* rect) override;

  // What the concrete devices supply: model building and drawing state.
  virtual bool BeginModel(ObjectRecord* object) = 0;
  virtual bool SetModelMaterial(ObjectRecord* object, ModelRecord* model, std::uint32_t colour) = 0;
  virtual bool SetPolygonTexture(const ImageHandle& texture) = 0;
  virtual bool BeginPolygon(ObjectRecord* object, std::int32_t polygon) = 0;
  virtual void TessBegin(int primitive) = 0;
  virtual void TessEdgeFlag(int flag) = 0;
  virtual void TessVertex(const Vector3* point, const Vector3* normal, const std::uint32_t* mapCoord) = 0;
  virtual void TessEnd() = 0;
  virtual void EndPolygon() = 0;
  virtual void EndModel(int failed) = 0;
  virtual int BuildModel(ObjectRecord* object);
  virtual int BuildObject(ObjectRecord* object, int recurse);
  virtual int ForgetObjectTree(std::int16_t handle);
  virtual int ForgetModel(std::int16_t handle) = 0;
  virtual bool BeginPaint(HDC dc, const RECT* clip);
  virtual bool EndPaint(HDC dc, const RECT* clip);
  virtual bool InitState() = 0;
  virtual void SetupView(const RECT* client, const RECT* clip) = 0;
  virtual void ClearBackground() = 0;
  virtual void SetupLights() = 0;
  virtual void SetBlending(int on) = 0;
  virtual bool DrawModel(ObjectRecord* object, int pass) = 0;
  virtual void Flush() = 0;
  virtual void DrawScene(const RECT* client, const RECT* clip);
  virtual void DrawPoints2D(const POINT* points, int count, std::uint32_t colour);
  virtual void DrawPolyline2D(const POINT* points, int count, std::uint32_t colour, int closed);
  virtual void DrawPolyline3D(const Vector3* points, int count, std::uint32_t colour, int closed);
  virtual void DrawRect2D(const RECT* rect, std::uint32_t colour);
  virtual void DrawPolygon3D(const Vector3* points, int count, std::uint32_t colour);
  virtual bool IsMemoryShort(int polygons, unsigned availableBytes);
  virtual void SetFrameOverlay(int gridOn, float spacingX, float spacingY, std::uint32_t outsideShade,
                               std::uint32_t frameLines);
  virtual int AttachToWindow(HWND window, int mainView);
  virtual int Paint(HDC dc, const RECT* clip);
  virtual int PaintWindow(HDC dc);
  virtual void RememberSelectionRect();
  virtual int RedrawSelectionRect();

  bool MakeCurrent();
  void ReleaseCurrent();
  bool IsObjectInClip(std::int16_t handle);
  // Called after each tessellated polygon of a rebuild.
  void ReportPolygonProgress();
  void EndProgress();

  GLUtesselator* Tessellator() const { return tessellator; }
  int ClientWidth() const { return clientRect.right - clientRect.left; }
  int ClientHeight() const { return clientRect.bottom - clientRect.top; }
  const std::vector<POINT>& GridPoints() const { return gridPoints; }
  const void* DibBits() const { return dibBits; }

  // The palette entry i of 256-colour displays.
  static void PaletteEntry332(int i, std::uint8_t rgb[3]);

 protected:
  // Creates the context on dc through a pixel format of the flags and
  // colour bits; sets render flag 0x1 for a format that is not generic.
  bool CreateContext(HDC on, DWORD flags, BYTE colourBits);
  bool CreateTessellator();
  void CreatePaletteFor(HDC on);
  void DrawOverlays();

  HWND window = 0;
  int mainView = 0;
  ImageBase* image = nullptr;
  int imageWidth = 0;
  int imageHeight = 0;
  HBITMAP dibSection = 0;
  void* dibBits = nullptr;
  HGDIOBJ previousBitmap = 0;
  HDC dc = 0;
  HGLRC context = 0;
  GLUtesselator* tessellator = nullptr;
  HPALETTE palette = 0;
  HPALETTE previousPalette = 0;
  RECT clientRect{};
  RECT clipRect{};
  int clipActive = 0;
  RECT selectionRect{};
  int memoryAnswered = 0;
  int progressActive = 0;
  int polygonsDone = 0;
  int lastPercent = 0;

  // Overlay state and the values it was computed from.
  std::uint32_t outsideShade = 0;
  std::uint32_t frameLines = 0;
  int gridOn = 0;
  float gridSpacing[2] = {12.0f, 12.0f};
  std::vector<POINT> gridPoints;
  RECT outputRect{};
  struct OverlayCache {
    RECT client{};
    double zoom = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    int standardView = 0;
    int perspective = 1;
    int reducedZoom = 0;
  } overlayCache;
  int overlayStale = 1;

 private:
  void ComputeOverlay();
  void DrawOutputFrame();
  void DrawGrid();
};
