/*
 * Checks how a script is stored on disk: plain for motion files, with every byte complemented
 * otherwise, and replacing an old file only when the save succeeds. Each test works in a temporary
 * folder of its own, and names go in as Windows paths while results are read back through the
 * host's file system.
 */
#include "animation/script_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "images/host_files.h"

namespace {

namespace fs = std::filesystem;

class ScriptFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array.
    char name[] = "/tmp/script-file-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder = name;
  }
  void TearDown() override { fs::remove_all(folder); }
  std::string Windows(const char* name) const { return WindowsFolderName(folder.string()) + name; }
  static std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path folder;
};

TEST_F(ScriptFileTest, OnlyMotionFilesAreStoredPlain) {
  struct Case {
    const char* path;
    int complemented;
  };
  // Only the last extension counts, in either case, and one on a folder does not, so dir.mtn\a is
  // complemented.
  const Case cases[] = {{"a.3dt", 1}, {"a.SCR", 1}, {"a.mtn", 0}, {"C:\\lib\\WAVE.MTN", 0},
                        {"a.mtn.3dt", 1}, {"dir.mtn\\a", 1}, {"noext", 1}};
  for (const Case& c : cases) EXPECT_EQ(ScriptFileComplemented(c.path), c.complemented) << c.path;
}

TEST_F(ScriptFileTest, SaveReplacesTheFileWithTheTextComplementedOrPlain) {
  const std::string text = "#Zeltrano animation script file\r\n\r\n";
  std::ofstream(folder / "scene.3dt") << "old project";
  ASSERT_EQ(SaveScriptFile(Windows("scene.3dt").c_str(), text.data(), static_cast<long>(text.size())), 1);
  std::string stored = Bytes(folder / "scene.3dt");
  ASSERT_EQ(stored.size(), text.size());
  // For example '#', 35, is stored as 220.
  for (std::size_t i = 0; i < text.size(); ++i)
    EXPECT_EQ(static_cast<unsigned char>(stored[i]), 255 - static_cast<unsigned char>(text[i])) << i;
  ASSERT_EQ(SaveScriptFile(Windows("wave.mtn").c_str(), text.data(), static_cast<long>(text.size())), 1);
  EXPECT_EQ(Bytes(folder / "wave.mtn"), text);
  // Nothing but the two files is left behind in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 2);
}

TEST_F(ScriptFileTest, FailedSaveKeepsTheOldFileAndLeavesNoTemporary) {
  const std::string text = "ScriptVersion  7\r\n";
  fs::create_directory(folder / "busy.3dt");
  // A folder with something in it cannot be replaced by a file, which makes the save fail at its
  // target. The single entry counted below shows that no temporary file stays beside it.
  std::ofstream(folder / "busy.3dt" / "inside") << "kept";
  EXPECT_EQ(SaveScriptFile(Windows("busy.3dt").c_str(), text.data(), static_cast<long>(text.size())), 0);
  EXPECT_EQ(Bytes(folder / "busy.3dt" / "inside"), "kept");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
  EXPECT_EQ(SaveScriptFile(Windows("missing\\scene.3dt").c_str(), text.data(), static_cast<long>(text.size())), 0);
  EXPECT_EQ(SaveScriptFile(nullptr, text.data(), 1), 0);
  EXPECT_EQ(SaveScriptFile(Windows("x.3dt").c_str(), nullptr, 4), 0);
}

}  // namespace
