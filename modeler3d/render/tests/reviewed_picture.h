// Rendered pictures checked by ImageMagick against the reviewed PNGs of the
// render tests' golden folder; QND_UPDATE_GOLDEN=1 writes them anew.
#pragma once

#include <gtest/gtest.h>

#include <qndtest/outside_tools.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "scene_picture.h"

namespace render_test {

using qndtest::CommandOutput;

inline std::string TempPath(const std::string& name) {
  const char* tmp = std::getenv("QND_TEST_TMP");
  return (tmp ? std::string(tmp) : std::filesystem::temp_directory_path().string()) + "/" + name;
}

// At most `share` of the pixels (0: none) may differ from the reviewed
// picture `name` by more than `fuzz` (an ImageMagick percentage, "" for any
// difference).
inline void ExpectReviewedPicture(const ScenePicture& picture, const std::string& name, const std::string& fuzz = "",
                                  double share = 0) {
  QND_REQUIRE_PROGRAMS("compare");
  const std::string snapshot = TempPath("reviewed_" + name + ".ppm");
  ASSERT_TRUE(WritePpm(picture, snapshot));
  const std::string golden = std::string(RENDER_GOLDEN_DIR) + "/" + name + ".png";
  if (std::getenv("QND_UPDATE_GOLDEN")) {
    ASSERT_EQ(CommandOutput("convert '" + snapshot + "' '" + golden + "'"), "");
    GTEST_SKIP() << "wrote " << golden;
  }
  ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
  const std::string option = fuzz.empty() ? "" : " -fuzz " + fuzz;
  const std::string differing = CommandOutput("compare -metric AE" + option + " '" + snapshot + "' '" + golden + "' null:");
  char* end = nullptr;
  const double count = std::strtod(differing.c_str(), &end);
  ASSERT_NE(end, differing.c_str()) << differing;
  EXPECT_LE(count, picture.width * picture.height * share)
      << differing << " pixels differ: set QND_UPDATE_GOLDEN=1 to rewrite " << golden
      << " after a deliberate change of look";
}

}  // namespace render_test
