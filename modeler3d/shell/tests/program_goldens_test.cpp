// The scenes of the renderer's reviewed pictures, rendered in a new scene of
// the program with only its own services installed, match those pictures.
#include <gtest/gtest.h>

#include <memory>

#include "geometry/object_store.h"
#include "golden_scenes.h"
#include "raster/scene_lights.h"
#include "render/object_state.h"
#include "render/render_state.h"
#include "reviewed_picture.h"
#include "shell/context/modeler_context.h"

namespace {

class ProgramGoldensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context = std::make_unique<ModelerContext>();
    context->Path(0).Assign("C:\\Torvex\\");
    ASSERT_EQ(context->Startup(), 0);
  }
  void TearDown() override {
    ResetRendererGlobals();
    ResetObjectRenderState();
    context->Shutdown();
    context.reset();
    kept_.Restore();
  }

  std::unique_ptr<ModelerContext> context;
  // The view as the other tests of the program left it.
  golden_scene::KeptView kept_;
};

TEST_F(ProgramGoldensTest, TheReviewedScenesLookTheSameThroughTheProgramsServices) {
  struct Golden {
    const char* name;
    golden_scene::Rendered (*scene)();
    bool throughCamera;
    const char* fuzz;
    double share;
  };
  const Golden goldens[] = {
      {"flat_quad_ambient", golden_scene::FlatQuadAmbient, false, "", 0},
      {"smooth_sphere_spot", golden_scene::SmoothSphereSpot, false, "1%", 0.005},
      {"mirror_sphere_floor", golden_scene::MirrorSphereFloor, true, "1%", 0.005},
      {"glass_cube_chequers", golden_scene::GlassCubeChequers, true, "1%", 0.005},
      {"mapped_quad", [] { return golden_scene::MappedQuadPicture(); }, false, "", 0},
  };
  for (const Golden& golden : goldens) {
    SCOPED_TRACE(golden.name);
    // A new scene of the program, its own lights put out: the scene holds
    // only what the reviewed picture shows.
    context->ResetScene();
    for (const std::int16_t light : SceneLightHandles()) GetObjectRecord(light)->flags &= ~kObjectDrawn;
    if (golden.throughCamera) {
      ASSERT_EQ(golden_scene::PrepareCameraScene(), 0);
    } else {
      golden_scene::PrepareOrthographicScene();
    }
    const golden_scene::Rendered made = golden.scene();
    ASSERT_EQ(made.result, 0);
    render_test::ExpectReviewedPicture(made.picture, golden.name, golden.fuzz, golden.share);
  }
}

}  // namespace
