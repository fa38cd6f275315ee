// Text typed flat, as the Text tool leaves it in a new project, lit by the
// new scene's own lights and shaded per pixel: its face, which the eye sees
// from the back of its outlines' winding, takes the light as POV-Ray's trace
// of the same exported scene does.
#include "program_scene_fixture.h"
#include "pov_scene.h"
#include "silhouette.h"

#include <utility>

namespace {

using qndtest::CommandOutput;

// A binary PPM's pixels; empty when it is not one of kWidth x kHeight.
Picture ReadPeerPicture(const std::string& path) {
  ScenePicture read;
  if (!ReadPpm(path, &read) || read.width != kWidth || read.height != kHeight) return {};
  Picture picture;
  picture.rgb = std::move(read.rgb);
  return picture;
}

TEST_F(ProgramSceneTest, FlatTypedTextTakesTheLightAsPovRaysTraceOfTheExportedSceneDoes) {
  QND_REQUIRE_PROGRAMS("povray");
  ASSERT_GE(Type("Hello"), 0);
  const Picture ours = Render();
  const std::string scene = TempPath("flat_text.pov"), peer = TempPath("flat_text.ppm");
  ASSERT_TRUE(WritePovScene(scene, ActiveCameraPovView(kWidth, kHeight)));
  const std::string log = CommandOutput("povray -D +FP File_Gamma=1.0 -A +W" + std::to_string(kWidth) + " +H" +
                                        std::to_string(kHeight) + " +I'" + scene + "' +O'" + peer + "'");
  ASSERT_TRUE(std::filesystem::exists(peer)) << log;
  const Picture theirs = ReadPeerPicture(peer);
  ASSERT_FALSE(theirs.rgb.empty());
  // The mean colour of the text's inside: the pixels that, with their eight
  // neighbours, show the text in both pictures (edges differ by coverage).
  const auto shows = [](const Picture& p, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * kWidth + x) * 3;
    return p.rgb[at] + p.rgb[at + 1] + p.rgb[at + 2] > 0;
  };
  double mine[3] = {}, peers[3] = {};
  int pixels = 0;
  for (int y = 1; y + 1 < kHeight; ++y)
    for (int x = 1; x + 1 < kWidth; ++x) {
      bool inside = true;
      for (int dy = -1; dy <= 1 && inside; ++dy)
        for (int dx = -1; dx <= 1 && inside; ++dx) inside = shows(ours, x + dx, y + dy) && shows(theirs, x + dx, y + dy);
      if (!inside) continue;
      ++pixels;
      const std::size_t at = (static_cast<std::size_t>(y) * kWidth + x) * 3;
      for (int i = 0; i < 3; ++i) {
        mine[i] += ours.rgb[at + i];
        peers[i] += theirs.rgb[at + i];
      }
    }
  ASSERT_GT(pixels, 2500);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("channel " + std::to_string(i));
    EXPECT_NEAR(mine[i] / pixels, peers[i] / pixels, 10.0) << pixels << " pixels";
  }
}

}  // namespace
