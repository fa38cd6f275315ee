// The Text tool when the one installed face's file is damaged: this process
// sees a fontconfig folder that holds only a truncated DejaVu Sans, set up
// before anything reads the fonts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "images/view_messages.h"
#include "text_tool_fixture.h"

namespace toolstest {
namespace {

const char kDejaVuSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A fonts.conf naming one folder with the first 4 KiB of DejaVu Sans, in
// place of the test main's before any font is read.
class DamagedFontFolder : public testing::Environment {
 public:
  void SetUp() override {
    const char* run = std::getenv("QND_TEST_TMP");
    const std::string folder = std::string(run ? run : "/tmp") + "/damaged-fonts";
    std::filesystem::create_directories(folder);
    std::ifstream whole(kDejaVuSans, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    if (bytes.size() < 4096) return;
    std::ofstream(folder + "/DejaVuSans.ttf", std::ios::binary).write(bytes.data(), 4096);
    const std::string conf = folder + "/fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n  <dir>"
                        << folder << "</dir>\n  <cachedir>" << folder << "/cache</cachedir>\n</fontconfig>\n";
    configured = setenv("FONTCONFIG_FILE", conf.c_str(), 1) == 0;
  }
  static inline bool configured = false;
};

const auto* const kFolder = testing::AddGlobalTestEnvironment(new DamagedFontFolder);

TEST_F(TextToolTest, ADamagedFaceIsRefusedAndNothingIsTyped) {
  ASSERT_TRUE(DamagedFontFolder::configured);
  TextToolSettings s;
  std::snprintf(s.faceName, sizeof s.faceName, "%s", "DejaVu Sans");
  requests.SetBinarySetting(kTextToolSettingId, &s, sizeof s);
  const std::vector<std::uint8_t> before = SceneBytes();
  Start();
  EXPECT_EQ(SelectedFace(), "DejaVu Sans");
  EXPECT_EQ(tool->Font(), nullptr);
  EXPECT_EQ(text.reports, std::vector<int>{kViewMessageCreateFontFailed});
  services.Clear();
  Click(60, 200);
  Type("Hello");
  EXPECT_EQ(SceneBytes(), before);
  EXPECT_TRUE(UndoSteps().empty());
}

}  // namespace
}  // namespace toolstest
