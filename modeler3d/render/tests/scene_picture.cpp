/*
 * Draws the scene's visible meshes into an RGB array by driving the frame renderer through its
 * global state. RenderScenePicture sizes the picture, sets the globals with PrepareSceneFrame,
 * installs a stage object that receives the finished rows, queues the meshes and runs the frame.
 * The globals must be set before the rows run, and the tables are reset and the stage object
 * removed afterwards.
 */
#include "scene_picture.h"

#include <algorithm>
#include <fstream>

#include "geometry/camera_view.h"
#include "geometry/object_store.h"
#include "raster/edge_table.h"
#include "raster/frame_renderer.h"
#include "raster/raster_memory.h"
#include "render/clip_pipeline.h"
#include "render/render_state.h"
#include "scene/light_records.h"

namespace {

class PictureStages final : public FrameStages {
 public:
  explicit PictureStages(ScenePicture& picture) : picture_(picture) {}
  int PrepareFrame() override { return 0; }
  int Progress(int) override { return 0; }
  int OutputWidth() override { return picture_.width; }
  int OutputHeight() override { return picture_.height; }
  // Rows arrive bottom up; pixels are blue, green, red, alpha.
  void WriteRow(int row, int first, std::span<const std::uint8_t> pixels) override {
    const int line = picture_.height - 1 - row;
    for (std::size_t i = 0; i < pixels.size() / 4; ++i) {
      const auto at = (static_cast<std::size_t>(line) * static_cast<std::size_t>(picture_.width) +
                       static_cast<std::size_t>(first) + i) * 3;
      // Blue and red change places because the picture stores red first; alpha is dropped.
      picture_.rgb[at] = pixels[4 * i + 2];
      picture_.rgb[at + 1] = pixels[4 * i + 1];
      picture_.rgb[at + 2] = pixels[4 * i];
    }
  }

 private:
  ScenePicture& picture_;
};

}  // namespace

void PrepareSceneFrame(const PictureView& view) {
  const int width = view.width, height = view.height;
  SetViewport(0, 0, width - 1, height - 1);
  ViewXMin = -view.halfWidth;
  ViewXMax = view.halfWidth;
  ViewYMin = -view.halfHeight;
  ViewYMax = view.halfHeight;
  // An orthographic view takes distance 1, which makes its clip depth equal to the camera depth.
  CameraDistance = view.perspective ? view.distance : 1;
  PerspectiveOn = view.perspective ? 1 : 0;
  // The scene's world is right-handed: the camera looks down its -z axis.
  RenderCameraMatrix.SetIdentity();
  RenderCameraMatrix.m[10] = -1;
  CameraMatrix = RenderCameraMatrix;
  SetRenderFlagsMode(view.flagsMode);
  ClipOptionBits = 1;
  EdgeAntiAliasing = view.edgeAntiAliasing ? 1 : 0;
  SupersampleRows = 0;
  RenderRegion = {0, 0, width - 1, height - 1};
  // Depth keys: the clip depth (camera depth over the distance), or in
  // perspective minus its reciprocal.
  DepthRange[0] = view.perspective ? -CameraDistance / view.nearest : view.nearest;
  // With distance 2, depths 4 and 10 become keys -0.5 and -0.2, so the nearer one still has the
  // lower key. A perspective view must set a nearest depth above 0, as the default of 0 would be a
  // divisor here.
  DepthRange[1] = view.perspective ? -CameraDistance / view.farthest : view.farthest;
  PrepareFrameTables(height);
}

int RenderScenePicture(const PictureView& view, ScenePicture* picture) {
  picture->width = view.width;
  picture->height = view.height;
  // Zero filling clears a reused picture and leaves black wherever no row is written.
  picture->rgb.assign(static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height) * 3, 0);
  PrepareSceneFrame(view);
  PictureStages stages(*picture);
  InstallFrameStages(&stages);
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    // Lights sit in the same table as meshes, so the kind is tested as well as the slot being in
    // use.
    const ObjectRecord* object = GetObjectRecordRaw(static_cast<std::int16_t>(h));
    if (object && ObjectInUse(*object) && ObjectKind(*object) == kKindMesh && (object->flags & kObjectDrawn))
      PushBucketEntry(&ObjectBuckets[0], h);
  }
  const int result = RenderFrameRows();
  ResetFrameTables();
  // The stage object is a local, so its pointer must be withdrawn before returning, whatever the
  // result code.
  InstallFrameStages(nullptr);
  return result;
}

std::int16_t WhiteLightAlongTheView() {
  LightRecord light{};
  LightRecord::SetDefaults(&light);
  light.kind = kLightDistant;
  light.position = {0, 0, 0};
  light.target = {0, 0, -1};
  const std::int16_t lamp = CreateLight(&light);
  if (ObjectRecord* object = lamp >= 0 ? GetObjectRecord(lamp) : nullptr) {
    object->transform.SetIdentity();
    object->color[0] = object->color[1] = object->color[2] = 255;
  }
  return lamp;
}

bool WritePpm(const ScenePicture& picture, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(picture.rgb.data()), static_cast<std::streamsize>(picture.rgb.size()));
  // A failed open also ends here as false, since writes to a failed stream do nothing.
  return static_cast<bool>(out);
}
