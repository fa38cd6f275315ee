#include "scene/safe_save.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "images/host_files.h"
#include "images/tests/test_files.h"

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
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::vector<std::uint8_t> big(100000, 0x5A);
  const int result = SaveStreamSafely(target, [&big](ByteStream& s) {
    return s.Write(big.data(), static_cast<std::uint32_t>(big.size()));
  });
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &previous, nullptr);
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
