// One object saved to a file of its own, read back through the engine.
#include "objects/part_saves.h"

#include "engine_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A failing save may show the engine's message: it takes its default answer here.
class PartSavesTest : public EngineFixture {
 protected:
  void SetUp() override {
    setenv("QND_UNATTENDED", "1", 1);
    EngineFixture::SetUp();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    unsetenv("QND_UNATTENDED");
  }
};

// A rectangle is no chart record: the engine takes the request (its presentation found
// through the slide) and finds nothing it can write.
TEST_F(PartSavesTest, TheRequestReachesTheEngineWithItsContainer) {
  const std::filesystem::path file = scratch("parts", "shape.qsd");
  EXPECT_EQ(SaveObjectToFile(addItem(qxKindRectangle), windowsPath(file).c_str(), 0, nullptr), qxFileError);
  EXPECT_FALSE(std::filesystem::exists(file));
  qxObject* loose = nullptr;
  ASSERT_EQ(qxCreateObject(qxItemType(qxKindRectangle), &loose, nullptr), qxOK);
  detached.push_back(loose);
  EXPECT_EQ(SaveObjectToFile(loose, windowsPath(file).c_str(), 0, nullptr), qxBadArgument)
      << "an object of no presentation";
}

}  // namespace
