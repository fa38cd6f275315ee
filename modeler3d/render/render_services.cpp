#include "render/render_services.h"

#include <cstddef>

#include "raster/frame_renderer.h"
#include "raster/position_clip.h"
#include "raster/raster_memory.h"
#include "render/frame_execution.h"
#include "render/pass_state.h"

namespace {

// The scan converter's own frame tables, rows and depth clip; the stages
// that other parts of the program build do nothing.
class BuiltInRenderServices final : public RenderServices {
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
  std::uint16_t SoftDiffuseLobe(int, int) override { return 0; }
  void ResetLightEvaluationCache() override {}
  void ClipPolygonDepths(std::span<const Vector3> corners) override { ClipPolygonPositions(corners); }
  void ResetObjectRenderMatrices() override {}
  void PrepareEnvironmentLinks() override {}
  int CountEnvironmentMapsToBuild() override { return 0; }
  int RunEnvironmentPassA(int, int*) override { return 1; }
  int RunEnvironmentPassB(int, int*) override { return 1; }
  void RunSparkles(ImageBase*, ImageBase*, std::span<ImageBase* const>) override {}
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

BuiltInRenderServices builtIn;
RenderServices* installed = &builtIn;

}  // namespace

void InstallRenderServices(RenderServices* services) { installed = services ? services : &builtIn; }

RenderServices& Renderer() { return *installed; }
