/*
 * Checks that starting a ModelerContext puts the program's own service objects into the core's
 * global slots and that they go away with it. The second group of tests runs face merging on small
 * hand-built solids, with the program's solid kernel installed for each test and removed after it.
 * Those faces come from pools that must be freed before the kernel is taken out.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "animation/anim_services.h"
#include "animation/motion_paths.h"
#include "animation/solid_faces.h"
#include "filters/filter_links.h"
#include "geometry/services.h"
#include "images/scene_services.h"
#include "render/render_services.h"
#include "scene/page_effects.h"
#include "scene/scene_system.h"
#include "scene/undo_journal.h"
#include "shell/context/modeler_context.h"
#include "shell/services/program_services.h"
#include "solids/apply_bevel.h"
#include "solids/picture_tracing.h"
#include "solids/text_fonts.h"
#include "solid_records.h"

namespace {

TEST(ProgramServicesTest, EveryInstallOfTheCoreHoldsTheProgramsObject) {
  {
    ModelerContext context;
    ASSERT_EQ(context.Startup(), 0);
    ProgramServices& s = context.Services();
    // Each row holds the address the core uses now and the address of the context's own object.
    // Where the second is null, only the presence of something installed is checked.
    const struct {
      const char* what;
      const void* installed;
      const void* program;
    } table[] = {
        {"GeometryServices", &Services(), &s.geometry},
        {"RenderServices", &Renderer(), &s.render},
        {"AnimationServices", &AnimServices(), &s.animation},
        {"EffectDispatcher", &InstalledEffectDispatcher(), &s.pageEffects},
        {"SolidKernelServices", &SolidServices(), &s.solidKernel},
        {"FilterLinks", &Links(), &s.filterLinks},
        {"TextFontServices", &TextServices(), &s.textFonts},
        {"BevelView", &InstalledBevelView(), &s.bevelView},
        {"MotionPathServices", &PathServices(), &s.motionPaths},
        {"TraceServices", &TracingServices(), &s.tracing},
        {"UndoJournal", InstalledUndoJournal(), &context.Scene().Journal()},
        {"SceneResetSteps", context.ResetSteps(), nullptr},
        {"FeatureFlags", g_featureFlags, nullptr},
        {"ImageServices", g_imageServices, nullptr},
    };
    for (const auto& row : table) {
      ASSERT_NE(row.installed, nullptr) << row.what;
      if (row.program != nullptr) {
        EXPECT_EQ(row.installed, row.program) << row.what;
      }
    }
    EXPECT_EQ(g_sceneContext, &context);
    context.Shutdown();
  }
  // The context gone, the core's own answer again.
  EXPECT_EQ(InstalledUndoJournal(), nullptr);
  // Constructing a set of services is enough to install its geometry part, without any context or
  // startup.
  ProgramServices other;
  EXPECT_EQ(&Services(), &other.geometry);
}

using solid_records::Chain;
using solid_records::Face;
using solid_records::Point;
using solid_records::Ring;
using solid_records::RingArea;

class SolidKernelServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallSolidKernelServices(&kernel); }
  void TearDown() override {
    // The pools are freed while the kernel is still installed; only then is it replaced by null,
    // before the member itself is destroyed.
    FreeSolidPools();
    InstallSolidKernelServices(nullptr);
  }
  static std::vector<SolidFace*> Faces(SolidFace* list) {
    std::vector<SolidFace*> faces;
    for (SolidFace* f = list; f != nullptr; f = f->next) faces.push_back(f);
    return faces;
  }
  // The half disc above (or below) the x axis from (1, 0) to (-1, 0) in arc points.
  static SolidFace* HalfDisc(int arcPoints, bool upper) {
    std::vector<Point> outer;
    for (int i = 0; i < arcPoints; ++i) {
      const double t = std::numbers::pi * i / (arcPoints - 1);
      outer.push_back({upper ? std::cos(t) : -std::cos(t), upper ? std::sin(t) : -std::sin(t), 0});
    }
    // In floating point the sine of pi is not exactly 0, so the ends are set to exact values and
    // the diameters of the two halves match.
    outer.front() = {upper ? 1.0 : -1.0, 0, 0};
    outer.back() = {upper ? -1.0 : 1.0, 0, 0};
    return Face(outer);
  }

  ProgramSolidKernelServices kernel;
};

TEST_F(SolidKernelServicesTest, TwoCoplanarSquaresSharingAnEdgeMergeIntoOneRegion) {
  SolidFace* a = Face({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  SolidFace* b = Face({{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}});
  SolidFaceList list{nullptr, Chain({a, b})};
  ASSERT_EQ(MergeFacesIntoRegions(&list), 0);
  const std::vector<SolidFace*> faces = Faces(list.faces);
  // The two squares stay in the list and the merged region is added behind them.
  ASSERT_EQ(faces.size(), 3u);
  EXPECT_EQ(faces[0], a);
  EXPECT_EQ(faces[1], b);
  const SolidFace* region = faces[2];
  ASSERT_NE(region->firstLoop, nullptr);
  EXPECT_EQ(region->firstLoop->next, nullptr);
  const std::vector<Point> ring = Ring(region->firstLoop);
  // The squares have 8 corners together, and the two on the shared edge coincide, which leaves 6.
  EXPECT_EQ(ring.size(), 6u);
  for (const Point& p : ring) EXPECT_FALSE(p[0] == 1 && p[1] == 0.5);
  // The region faces the way the squares do.
  EXPECT_NEAR(region->nx * a->nx + region->ny * a->ny + region->nz * a->nz, 1.0, 1e-9);
  EXPECT_NEAR(region->d, a->d, 1e-9);
  EXPECT_NEAR(RingArea(ring), 2.0, 1e-9);
}

TEST_F(SolidKernelServicesTest, ARingOfMoreEdgesThanTheKernelsLimitIsRefused) {
  // 500 + 501 outline edges around the shared diameter.
  SolidFaceList list{nullptr, Chain({HalfDisc(501, true), HalfDisc(502, false)})};
  EXPECT_EQ(MergeFacesIntoRegions(&list), -9);
  FreeSolidPools();
  SolidFaceList fits{nullptr, Chain({HalfDisc(500, true), HalfDisc(502, false)})};
  EXPECT_EQ(MergeFacesIntoRegions(&fits), 0);
  EXPECT_EQ(Ring(Faces(fits.faces).back()->firstLoop).size(), 1000u);
}

TEST_F(SolidKernelServicesTest, AMissingEdgeIsRefusedAndOpenChainsAreSwept) {
  SolidHalfEdge* pair = nullptr;
  EXPECT_EQ(kernel.MakeEdgePair(nullptr, &pair), -5);
  EXPECT_EQ(pair, nullptr);
  SolidFace* square = Face({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  SolidFace* faces = square;
  ASSERT_EQ(kernel.MakeEdgePair(square->firstLoop->first, &pair), 0);
  EXPECT_EQ(pair->start, square->firstLoop->first->start);
  EXPECT_EQ(pair->next->start, square->firstLoop->first->next->start);
  // The two half-edges of a pair run along the same edge in opposite directions, so their
  // directions differ in sign.
  EXPECT_DOUBLE_EQ(pair->dx, 1.0);
  EXPECT_DOUBLE_EQ(pair->next->dx, -1.0);
  ASSERT_EQ(kernel.StitchEdgePair(pair, &faces), 0);
  // Stitching in the pair opens a second face, and the sweep must remove that one and leave the
  // very same square.
  EXPECT_EQ(Faces(faces).size(), 2u);
  kernel.SweepEmptyLoops(&faces);
  EXPECT_EQ(Faces(faces), std::vector<SolidFace*>{square});
}

}  // namespace
