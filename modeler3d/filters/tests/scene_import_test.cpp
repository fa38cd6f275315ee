/*
 * Runs a whole vector import on a real file and inspects the objects it leaves in the scene. The
 * fixture writes the artwork to a temporary folder and points the links at the filter kit;
 * RunVectorImport then converts it, and the test walks the resulting group through the object
 * records. The links and several scene values are global, so TearDown has to reset them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cgi_test_support.h"
#include "filters/import_filter_detection.h"
#include "geometry/model_store.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "images/host_files.h"
#include "images/scene_context.h"
#include "recording_services.h"

namespace fs = std::filesystem;

namespace {

// The kit's filters and the scene's own services; only the view is
// stood in for: a visible area of 4 by 4 world units and no surface.
class SceneLinks : public RecordingLinks {
 public:
  // The arguments come as both x values, then both y values, not as two points. The span of 4
  // equals the artwork's bounding box.
  void GetViewCenterWorld(double* x1, double* x2, double* y1, double* y2) override {
    *x1 = *y1 = -2.0;
    *x2 = *y2 = 2.0;
  }
  void RecalcCameraView(int) override {}
};

class SceneImportTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    // mkdtemp writes the final name into this buffer, so it must be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/qnd-scene-import-XXXXXX";
    root = mkdtemp(pattern);
    links.folder = WindowsFolderName(QND_FILTER_KIT_DIR);
    InstallFilterLinks(&links);
    AbortState = 0;
  }
  void TearDown() override {
    InstallFilterLinks(nullptr);
    WorldReferenceObject = -1;
    fs::remove_all(root);
    GeometryFixture::TearDown();
  }
  std::string File(const char* name, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is returned. Binary mode keeps the line ends as written.
    std::ofstream(root / name, std::ios::binary) << text;
    return WindowsFolderName(root.string()) + name;
  }

  fs::path root;
  SceneLinks links;
};

TEST_F(SceneImportTest, PostScriptArtworkBecomesAGroupOfColouredOutlines) {
  const std::string path = File("art.ps", R"(%!PS
%%BoundingBox: 0 0 4 4
1 0 0 setrgbcolor
2 0 moveto 0 0 lineto 0 4 lineto 2 4 lineto 2 3 lineto 1 3 lineto 1 1 lineto 2 1 lineto closepath fill
2 0 moveto 4 0 lineto 4 4 lineto 2 4 lineto 2 3 lineto 3 3 lineto 3 1 lineto 2 1 lineto closepath fill
0 0 1 setrgbcolor 0 0 moveto 4 0 lineto 4 4 lineto stroke
)");
  ASSERT_EQ(RunVectorImport(path.c_str()), 0);
  // The import leaves its group as the current object, which is how the test finds it.
  const std::int16_t group = CurrentObjectHandle;
  ASSERT_GE(group, 0);
  const ObjectRecord* record = GetObjectRecord(group);
  EXPECT_EQ(record->dataIndex, -1) << "the import group";
  // Children: the stroke (converted first, being last) and the joined ring.
  std::vector<std::int16_t> children;
  // A negative handle ends the sibling chain.
  for (std::int16_t child = record->firstChild; child >= 0; child = GetObjectRecord(child)->nextSibling)
    children.push_back(child);
  ASSERT_EQ(children.size(), 2u);
  const ObjectRecord* line = GetObjectRecord(children[0]);
  const ObjectRecord* ring = GetObjectRecord(children[1]);
  // Channel 2 is blue, so the first child is the stroke. The two red halves have become one
  // object, so the join also works through the full import path.
  EXPECT_EQ(line->color[2], 255);
  EXPECT_EQ(ring->color[0], 255);
  EXPECT_EQ(ring->color[2], 0);
  EXPECT_GE(ring->dataIndex, 0);
  // Both outlines post-processed for their surface links.
  EXPECT_EQ(services.Count("ProcessSurfaceLinks"), 2);
}

}  // namespace
