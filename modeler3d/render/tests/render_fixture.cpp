#include "render_fixture.h"

#include <algorithm>

#include "geometry/camera_view.h"
#include "images/image_buffer.h"
#include "render/background.h"
#include "render/render_state.h"

int RecordingRenderServices::RenderFrameRows() {
  Record("RenderFrameRows");
  if (statusDuringFrame) RenderStatus = statusDuringFrame;
  return frameResult;
}

int RecordingRenderServices::RunEnvironmentPassA(int total, int*) {
  Record("PassA " + std::to_string(total));
  backgroundModeInPassA = BackgroundMode;
  return passAResult;
}

void RecordingRenderServices::RunPaletteFilter(int colours, ImageBase* source, std::span<ImageBase* const> consumers,
                                               const Rect&) {
  Record("PaletteFilter " + std::to_string(colours) + " " + std::to_string(consumers.size()));
  const auto* file = dynamic_cast<const ImageSource*>(source);
  paletteSourceName = file && file->GetFileName() ? file->GetFileName() : "";
}

bool RecordingRenderServices::Called(const std::string& call) const {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

int RecordingPicture::Count(const std::string& prefix) const {
  return static_cast<int>(std::count_if(steps.begin(), steps.end(),
                                        [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
}

void RenderFixture::SetUp() {
  GeometryFixture::SetUp();
  ResetRendererGlobals();
  PerspectiveOn = 1;
  ViewZoom = 1.0;
  ASSERT_EQ(InitViewAndCamera(), 0);
  UpdateViewMatrix();
  UpdateCameraMatrix();
  InstallRenderServices(&renderer);
  services.Clear();
}

void RenderFixture::TearDown() {
  InstallRenderServices(nullptr);
  ResetRendererGlobals();
  GeometryFixture::TearDown();
}
