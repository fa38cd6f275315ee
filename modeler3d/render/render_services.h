// What the renderer needs of stages that other parts of the program build:
// the scan converter's frame (its work memory, row buckets, soft diffuse
// lobe and depth clip), the environment and mirror
// map passes, the post-pass filters and the tiling stage, the shadow
// objects, the overlays and the active view's surface. The program installs
// one implementation; tests install recording fakes.
#pragma once

#include <cstdint>
#include <span>

#include "geometry/vector3.h"
#include "images/image_types.h"

class ImageBase;

// Frame results of the frame renderer.
inline constexpr int kFrameDone = 0;
inline constexpr int kFrameAbortedInLights = 12;
inline constexpr int kFrameNotPrepared = 13;
inline constexpr int kFrameOutOfMemory = 14;

class RenderServices {
 public:
  virtual ~RenderServices() = default;

  // The scene context's error report (codes 17, 18, 21, 22).
  virtual void ReportError(int code) = 0;

  // Scan conversion: the frame's work arrays (0, or 14 out of memory), their
  // release, one object's entry into the bucket of a scan line (0, or 14),
  // whether the work memory ran out, the frame's rows (a frame result), the
  // soft diffuse lobe of a dot value, the light evaluation's cache reset, and
  // the depth clip of one polygon's camera-space corners into DepthRange.
  virtual int PrepareFrameTables() = 0;
  virtual void ResetFrameTables() = 0;
  virtual int PushBucketEntry(int line, std::uint16_t entry) = 0;
  virtual bool RasterOutOfMemory() = 0;
  virtual int RenderFrameRows() = 0;
  virtual std::uint16_t SoftDiffuseLobe(int softness, int dot) = 0;
  virtual void ResetLightEvaluationCache() = 0;
  virtual void ClipPolygonDepths(std::span<const Vector3> corners) = 0;

  // The object pass: forgets the object render matrices of the last frame.
  virtual void ResetObjectRenderMatrices() = 0;

  // Environment and mirror map passes.
  virtual void PrepareEnvironmentLinks() = 0;
  virtual int CountEnvironmentMapsToBuild() = 0;
  virtual int RunEnvironmentPassA(int total, int* counter) = 0;
  virtual int RunEnvironmentPassB(int total, int* counter) = 0;

  // Post-passes of the render driver, each reading the source and writing
  // the consumers: sparkles, the video filter (3-bit mode) and the palette
  // filter over the region; and the tiling stage of the background picture.
  virtual void RunSparkles(ImageBase* flares, ImageBase* source, std::span<ImageBase* const> consumers) = 0;
  virtual void RunVideoFilter(int mode, ImageBase* source, std::span<ImageBase* const> consumers,
                              const Rect& region) = 0;
  virtual void RunPaletteFilter(int colours, ImageBase* source, std::span<ImageBase* const> consumers,
                                const Rect& region) = 0;
  virtual void RunTilingStage(ImageBase* picture, int width, int height, double scale, int targetWidth,
                              int targetHeight, const Rect& source, const Rect& region,
                              std::span<ImageBase* const> consumers) = 0;

  // Scene and views: the shadow wall and floor objects, the camera that
  // follows its target, the spot cone and motion-path overlays, and the
  // active model view's drawing surface (NULL without one).
  virtual void SyncShadowObjects(int on) = 0;
  virtual void UpdateCameraTarget() = 0;
  virtual void DrawSpotConeOverlay() = 0;
  virtual void AnimDrawMotionPaths() = 0;
  virtual ImageBase* GetActiveViewSurface() = 0;
};

// Installs the services (null restores the built-in ones: the scan
// converter's frame tables, rows and depth clip, the other stages inert).
void InstallRenderServices(RenderServices* services);
RenderServices& Renderer();
