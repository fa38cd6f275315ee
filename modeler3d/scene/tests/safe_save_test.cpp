#include "scene/safe_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "images/host_files.h"
#include "images/tests/test_files.h"
#include "scene/tests/file_size_limit.h"

namespace {

class SafeSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::path(ScratchPath("safe_save"));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    WriteBytes((folder / "scene.grp").string(), old);
    ASSERT_NE(target.Set((WindowsFolderName(folder.string() + "/") + "scene.grp").c_str()), nullptr);
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    return names;
  }
  std::vector<std::uint8_t> Target() const { return ReadBytes((folder / "scene.grp").string()); }

  std::filesystem::path folder;
  FilePath target;
  const std::vector<std::uint8_t> old{'O', 'L', 'D'};
};

TEST_F(SafeSaveTest, ACompleteWriteReplacesTheTarget) {
  EXPECT_EQ(SaveStreamSafely(target, [](ByteStream& s) { return s.Write("NEW!", 4); }), 1);
  EXPECT_EQ(Target(), (std::vector<std::uint8_t>{'N', 'E', 'W', '!'}));
  EXPECT_EQ(Files(), std::vector<std::string>{"scene.grp"});
}

TEST_F(SafeSaveTest, AWriterThatFailsHalfWayLeavesTheOldFile) {
  EXPECT_EQ(SaveStreamSafely(target,
                             [](ByteStream& s) {
                               s.Write("HALF", 4);
                               return 1;
                             }),
            0);
  EXPECT_EQ(Target(), old);
  EXPECT_EQ(Files(), std::vector<std::string>{"scene.grp"});
}

TEST_F(SafeSaveTest, AFileSizeLimitReachedHalfWayLeavesTheOldFile) {
  const std::vector<std::uint8_t> big(100000, 0x5A);
  int result = 1;
  {
    const FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.set());
    result = SaveStreamSafely(
        target, [&big](ByteStream& s) { return s.Write(big.data(), static_cast<std::uint32_t>(big.size())); });
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Target(), old);
  EXPECT_EQ(Files(), std::vector<std::string>{"scene.grp"});
}

TEST_F(SafeSaveTest, ATargetThatCannotBeReplacedIsReportedAndTheTemporaryFileRemoved) {
  std::filesystem::remove(folder / "scene.grp");
  std::filesystem::create_directory(folder / "scene.grp");
  EXPECT_EQ(SaveStreamSafely(target, [](ByteStream& s) { return s.Write("NEW!", 4); }), 0);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "scene.grp"));
  EXPECT_EQ(Files(), std::vector<std::string>{"scene.grp"});
}

}  // namespace
