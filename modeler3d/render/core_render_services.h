// The renderer's own answers to its services: the scan converter's frame
// tables, rows and depth clip, the environment passes and the sparkles; the
// stages that other parts of the program build do nothing. The program
// derives its services from them.
#pragma once

#include <cstddef>

#include "raster/frame_renderer.h"
#include "raster/pixel_light.h"
#include "raster/position_clip.h"
#include "raster/raster_memory.h"
#include "render/environment_links.h"
#include "render/environment_passes.h"
#include "render/frame_execution.h"
#include "render/offscreen_buffer.h"
#include "render/pass_state.h"
#include "render/render_services.h"
#include "render/sparkles.h"

class CoreRenderServices : public RenderServices {
 public:
  void ReportError(int) override {}
  // Rows for the display's height, doubled for a supersampled frame.
  int PrepareFrameTables() override {
    return ::PrepareFrameTables(2 * DisplayProducerHeight() + 2) ? kFrameDone : kFrameOutOfMemory;
  }
  void ResetFrameTables() override { ::ResetFrameTables(); }
  int PushBucketEntry(int line, std::uint16_t entry) override {
    if (line < 0 || static_cast<std::size_t>(line) >= ObjectBuckets.size()) return kFrameDone;
    return ::PushBucketEntry(&ObjectBuckets[static_cast<std::size_t>(line)], entry) ? kFrameDone : kFrameOutOfMemory;
  }
  bool RasterOutOfMemory() override { return ::RasterOutOfMemory != 0; }
  int RenderFrameRows() override {
    SupersampleRows = DoubledViewportLeft != -1;
    return ::RenderFrameRows();
  }
  std::uint16_t SoftDiffuseLobe(int softness, int dot) override {
    return static_cast<std::uint16_t>(::SoftDiffuseLobe(softness, dot));
  }
  void ResetLightEvaluationCache() override {}
  void ClipPolygonDepths(std::span<const Vector3> corners) override { ClipPolygonPositions(corners); }
  void ResetObjectRenderMatrices() override {}
  void PrepareEnvironmentLinks() override {
    int kindOne = 0, kindTwoThree = 0;
    ::PrepareEnvironmentLinks(&kindOne, &kindTwoThree);
  }
  int CountEnvironmentMapsToBuild() override {
    int count = 0;
    ::CountEnvironmentMapsToBuild(&count);
    return count;
  }
  int RunEnvironmentPassA(int total, int* counter) override { return ::RunEnvironmentPassA(total, counter); }
  int RunEnvironmentPassB(int total, int* counter) override { return ::RunEnvironmentPassB(total, counter); }
  // The stars of the frame's flares, read from the rendered picture and
  // drawn into the outputs.
  void RunSparkles(ImageBase*, ImageBase* source, std::span<ImageBase* const> consumers) override {
    SparkleFilter filter;
    int size[2] = {0, 0};
    if (source) source->GetSize(size);
    filter.Prepare(size[0], size[1], OutputWidth > 0 ? OutputWidth : size[0], OutputHeight > 0 ? OutputHeight : size[1]);
    if (source) filter.AddSource(source);
    for (ImageBase* consumer : consumers) filter.AddConsumer(consumer, 0);
    filter.Produce();
  }
  void RunVideoFilter(int, ImageBase*, std::span<ImageBase* const>, const Rect&) override {}
  void RunPaletteFilter(int, ImageBase*, std::span<ImageBase* const>, const Rect&) override {}
  void RunTilingStage(ImageBase*, int, int, double, int, int, const Rect&, const Rect&,
                      std::span<ImageBase* const>) override {}
  void SyncShadowObjects(int) override {}
  void UpdateCameraTarget() override {}
  void DrawSpotConeOverlay() override {}
  void AnimDrawMotionPaths() override {}
  ImageBase* GetActiveViewSurface() override { return nullptr; }
};
