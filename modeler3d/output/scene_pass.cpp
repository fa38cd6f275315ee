#include "output/scene_pass.h"

#include <optional>

#include "geometry/camera_view.h"
#include "geometry/selection_manager.h"
#include "images/area_rows.h"
#include "images/picture_codec.h"
#include "images/scene_context.h"
#include "output/output_host.h"
#include "render/background.h"
#include "render/offscreen_buffer.h"

namespace {

// The off-screen renderer's whole-output mode.
constexpr int kWholeOutput = 2;
constexpr int kPaletteSize = 256;
// The superblack level a transparent picture renders with: the transparent
// pass lifts every opaque pixel by it, off the black that marks clear ones.
constexpr double kTransparentLevel = 99.3;

}  // namespace

int RenderScenePass(const ScenePass& pass, int viewWidth, int viewHeight) {
  if (pass.width < 1 || pass.height < 1 || !pass.target) return codec_error::kBadContent;
  SaveBackground();
  if (pass.transparent) SuperblackLevel = kTransparentLevel;
  SetViewport(0, 0, pass.width - 1, pass.height - 1);
  TheSelectionManager().SetViewSize(pass.width, pass.height);
  int result = 0;
  {
    OffscreenBuffer buffer;
    buffer.Setup(kWholeOutput, pass.transparent ? kPassTransparent : 0, kPaletteSize);
    // An area is cut from the whole frame's rows: a region render softens
    // the edges where it cuts the polygons, which the whole frame has not.
    std::optional<AreaRows> target, surface;
    if (!pass.area.IsEmpty()) {
      buffer.width = pass.width;
      buffer.height = pass.height;
      target.emplace(pass.target, pass.area.left, pass.area.top);
      if (pass.surface) surface.emplace(pass.surface, pass.area.left, pass.area.top);
    }
    buffer.AddConsumer(target ? &*target : pass.target, 0);
    if (pass.surface) buffer.AddConsumer(surface ? &*surface : pass.surface, 0);
    result = buffer.Render();
  }
  if (AbortState != 0) result = codec_error::kCancelled;
  RestoreBackground();
  if (viewWidth > 0 && viewHeight > 0) {
    SetViewport(0, 0, viewWidth - 1, viewHeight - 1);
    TheSelectionManager().SetViewSize(viewWidth, viewHeight);
  }
  return result;
}
