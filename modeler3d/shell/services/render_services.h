// The program's render services: the renderer's own stages, with the
// background's tiling, the broadcast colour correction, the palette
// reduction, the shadow objects, the spot cone and motion-path overlays,
// error reports and the active view's surface in place of the inert ones.
#pragma once

#include "render/core_render_services.h"

class ProgramRenderServices final : public CoreRenderServices {
 public:
  void ReportError(int code) override;
  void RunTilingStage(ImageBase* picture, int width, int height, double scale, int targetWidth, int targetHeight,
                      const Rect& source, const Rect& region, std::span<ImageBase* const> consumers) override;
  // The rendered region made safe for NTSC or PAL video, or its transparent
  // pixels blackened and the rest lifted off black, by the pass's mode bits.
  void RunVideoFilter(int mode, ImageBase* source, std::span<ImageBase* const> consumers,
                      const Rect& region) override;
  // The rendered region reduced to the colours of one palette.
  void RunPaletteFilter(int colours, ImageBase* source, std::span<ImageBase* const> consumers,
                        const Rect& region) override;
  void SyncShadowObjects(int on) override;
  // The beam outline of the spot light the view looks through.
  void DrawSpotConeOverlay() override;
  void AnimDrawMotionPaths() override;
  ImageBase* GetActiveViewSurface() override;
};
