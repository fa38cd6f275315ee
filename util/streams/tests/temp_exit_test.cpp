/*
 * Lists two files for deletion in a child process, takes one off the list again and lets the child
 * exit, then checks from the parent which file is still on disk.
 */
#include <qndul50/tempfiles.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Files still listed when the process ends are deleted as it ends.
TEST(TempFilesAtExit, ListedFilesGoWhenTheProcessEnds) {
  const char* base = std::getenv("QND_TEST_TMP");
  const std::filesystem::path kept = std::filesystem::path(base ? base : "/tmp") / "listed_at_exit.tmp";
  const std::filesystem::path forgotten = std::filesystem::path(base ? base : "/tmp") / "forgotten_at_exit.tmp";
  std::ofstream(kept) << "scratch";
  std::ofstream(forgotten) << "scratch";
  const std::string keptName = "C:" + kept.string(), forgottenName = "C:" + forgotten.string();
  // The statement runs in a child process, so its exit leaves the test running; both processes
  // share the disk, which is how the checks below see the result.
  EXPECT_EXIT(
      {
        bxGetTempFile(nullptr, nullptr, keptName.c_str(), 0, BXT_LIST);
        bxGetTempFile(nullptr, nullptr, forgottenName.c_str(), 0, BXT_LIST);
        bxGetTempFile(nullptr, nullptr, forgottenName.c_str(), 0, BXT_FORGET);
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_FALSE(std::filesystem::exists(kept));
  EXPECT_TRUE(std::filesystem::exists(forgotten));
}

}  // namespace
