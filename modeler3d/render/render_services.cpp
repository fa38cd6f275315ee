#include "render/render_services.h"


namespace {

class InertRenderServices final : public RenderServices {
 public:
  void ReportError(int) override {}
  int PrepareFrameTables() override { return 0; }
  void ResetFrameTables() override {}
  int PushBucketEntry(int, std::uint16_t) override { return 0; }
  bool RasterOutOfMemory() override { return false; }
  int RenderFrameRows() override { return kFrameDone; }
  std::uint16_t SoftDiffuseLobe(int, int) override { return 0; }
  void ResetLightEvaluationCache() override {}
  void ClipPolygonDepths(std::span<const Vector3>) override {}
  void SetScreenClipBounds(int, int, int, int) override {}
  void GetNormalisedWindow(double* left, double* right, double* bottom, double* top) override {
    *left = *right = *bottom = *top = 1.0;
  }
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

InertRenderServices inert;
RenderServices* installed = &inert;

}  // namespace

void InstallRenderServices(RenderServices* services) { installed = services ? services : &inert; }

RenderServices& Renderer() { return *installed; }
