// A fresh folder under the run's scratch area for one test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace platform::testing {

// The folder is named after the running test, emptied at the start and removed at the end.
class ScratchDir {
 public:
  ScratchDir() {
    const char* base = std::getenv("QND_TEST_TMP");
    std::filesystem::path root = base ? base : std::filesystem::temp_directory_path();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "scratch";
    // Parameterized test names contain '/', which would otherwise create nested folders.
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = root / name;
    // Clears what an interrupted earlier run may have left.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    // A test may have taken away its own rights to the folder, which would block the removal. The
    // error codes keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Joining an empty path would add a trailing separator, so that case returns the folder as it
  // is.
  std::string host(const std::string& relative = {}) const { return relative.empty() ? path_.string() : (path_ / relative).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace platform::testing
