// D: mapped to a fresh scratch folder with a few folders and files, for the
// shell's tests.
#pragma once

#include <platform/paths.h>
#include <platform/shell.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace shelltest {

struct ListDeleter {
  void operator()(ITEMIDLIST* pidl) const { ILFree(pidl); }
};
using List = std::unique_ptr<ITEMIDLIST, ListDeleter>;

inline std::string PathOf(LPCITEMIDLIST pidl) {
  char path[MAX_PATH] = {};
  return SHGetPathFromIDListA(pidl, path) ? path : "<none>";
}

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("QND_TEST_TMP");
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Named after suite and test, so that different tests do not share a folder.
    root_ = std::filesystem::path(base ? base : "/tmp") / (std::string(info->test_suite_name()) + "." + info->name());
    // Clears what an interrupted run may have left, since TearDown would not have run.
    std::filesystem::remove_all(root_);
    for (const char* folder : {"Docs/Letters", "Docs/Plans", "Music", "Empty"})
      std::filesystem::create_directories(root_ / folder);
    std::ofstream(root_ / "Docs" / "report.txt") << "text";
    std::ofstream(root_ / "notes") << "text";
    std::filesystem::create_directory_symlink(root_ / "Music", root_ / "Linked");
    // Mapped last, when the whole tree is in place.
    platform::SetDriveRoot('D', root_.string());
  }
  void TearDown() override {
    // The drive is unmapped before its folder goes.
    platform::SetDriveRoot('D', "");
    std::error_code ec;
    // With an error code a failed removal does not throw out of the teardown.
    std::filesystem::remove_all(root_, ec);
  }

  std::filesystem::path root_;
};

}  // namespace shelltest
