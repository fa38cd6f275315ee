#include "render_fixture.h"

#include <algorithm>

#include "geometry/camera_view.h"
#include "render/render_state.h"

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
