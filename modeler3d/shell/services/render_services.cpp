/*
 * Runs the render stages and view queries that need more than the renderer itself. The tiling,
 * video and palette stages work alike: a producer on the stack gets its settings and region, then
 * its source and consumers, and Produce() does the work before it goes, so no state passes from
 * one call to the next.
 */
#include "shell/services/render_services.h"

#include "animation/motion_paths.h"
#include "images/background_overlay.h"
#include "images/broadcast_colours.h"
#include "images/image_base.h"
#include "images/message_records.h"
#include "images/palette_filter.h"
#include "render/background.h"
#include "scene/camera_objects.h"
#include "scene/shadow_objects.h"
#include "shell/context/active_view.h"

void ProgramRenderServices::ReportError(int code) {
  // With no view surface there is nowhere to show the message, and the report is dropped.
  if (ImageBase* surface = GetActiveViewSurface()) {
    PointerArray message(code, 0);
    surface->HandleMessage(&message);
  }
}

void ProgramRenderServices::RunTilingStage(ImageBase* picture, int width, int height, double, int targetWidth,
                                           int targetHeight, const Rect& source, const Rect& region,
                                           std::span<ImageBase* const> consumers) {
  TiledPictureProducer tiles;
  tiles.Setup(width, height, 0, 0, targetWidth, targetHeight, 0, 0, &source, &region, 0);
  tiles.AddSource(picture);
  for (ImageBase* consumer : consumers) tiles.AddConsumer(consumer, 0);
  tiles.Produce();
}

void ProgramRenderServices::RunVideoFilter(int mode, ImageBase* source, std::span<ImageBase* const> consumers,
                                           const Rect& region) {
  BroadcastCorrector corrector;
  corrector.SetMode(mode, 1, 1);
  // The level is the global that the movie services' SetBackgroundTransparency writes.
  corrector.SetBackgroundTransparency(SuperblackLevel);
  // A region the corrector refuses ends the stage before the consumers are attached, so they get
  // no rows from it.
  if (corrector.SetRect(&region) != 0) return;
  corrector.AddSource(source);
  for (ImageBase* consumer : consumers) corrector.AddConsumer(consumer, 0);
  corrector.Produce();
}

void ProgramRenderServices::RunPaletteFilter(int colours, ImageBase* source, std::span<ImageBase* const> consumers,
                                             const Rect& region) {
  PaletteFilter filter;
  filter.SetPaletteSize(colours);
  filter.SetRegion(region);
  filter.AddSource(source);
  for (ImageBase* consumer : consumers) filter.AddConsumer(consumer, 0);
  filter.Produce();
}

void ProgramRenderServices::SyncShadowObjects(int on) { TheShadowSettings.SyncShadowObjects(on); }

void ProgramRenderServices::DrawSpotConeOverlay() { DrawLightBeamCircle(); }

// The leading :: picks the free function; without it the method would call itself.
void ProgramRenderServices::AnimDrawMotionPaths() { ::AnimDrawMotionPaths(); }

ImageBase* ProgramRenderServices::GetActiveViewSurface() { return CurrentView().Surface(); }
