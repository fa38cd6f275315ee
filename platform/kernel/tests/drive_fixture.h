// Maps D: to a fresh scratch folder and makes it the current directory, so a
// test works with Windows-form names on a drive of its own.
#pragma once

#include <platform/paths.h>

#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform::testing {

class DriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_cwd_ = std::filesystem::current_path();
    SetDriveRoot('D', scratch_.host());
    std::filesystem::current_path(scratch_.path());
  }
  void TearDown() override {
    std::filesystem::current_path(saved_cwd_);
    SetDriveRoot('D', "");
  }

  std::string host(const std::string& relative) const { return scratch_.host(relative); }

  void write(const std::string& relative, const std::string& contents) {
    std::filesystem::create_directories((scratch_.path() / relative).parent_path());
    std::ofstream(scratch_.path() / relative, std::ios::binary) << contents;
  }

  std::string read(const std::string& relative) const {
    std::ifstream in(scratch_.path() / relative, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  bool exists(const std::string& relative) const {
    return std::filesystem::exists(std::filesystem::symlink_status(scratch_.path() / relative));
  }

  ScratchDir scratch_;
  std::filesystem::path saved_cwd_;
};

}  // namespace platform::testing
