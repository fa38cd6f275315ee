// Which picture files hold movies: AVI files always, Targa files when they
// open a numbered sequence of at least two.
#include "output/animated_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "images/host_files.h"

namespace fs = std::filesystem;

namespace {

TEST(AnimatedPictureFile, NumberedTargaSequencesAndAviFilesAreMovies) {
  char pattern[] = "/tmp/qnd-animated-XXXXXX";
  const fs::path root = mkdtemp(pattern);
  const std::string folder = WindowsFolderName(root.string());
  const auto make = [&](const char* name) { std::ofstream(root / name) << "x"; };
  const auto animated = [&](const char* name) { return IsAnimatedPictureFile((folder + name).c_str()); };

  make("shot0001.tga");
  EXPECT_FALSE(animated("shot0001.tga"));
  make("shot0002.tga");
  EXPECT_TRUE(animated("shot0001.tga"));
  EXPECT_TRUE(animated("SHOT0001.TGA"));
  EXPECT_FALSE(animated("shot0002.bmp"));

  EXPECT_TRUE(animated("clip.avi"));
  EXPECT_TRUE(animated("clip.AVI"));
  EXPECT_FALSE(animated("noextension"));

  // Without digits the sequence starts at 1, unpadded, whether or not the
  // named file exists.
  EXPECT_FALSE(animated("shot.tga"));
  make("shot1.tga");
  EXPECT_FALSE(animated("shot.tga"));
  make("shot2.tga");
  EXPECT_TRUE(animated("shot.tga"));

  // Names are cut so that base and number fit eight characters.
  make("longnam1.tga");
  make("longnam2.tga");
  EXPECT_TRUE(animated("longname.tga"));
  fs::remove_all(root);
}

}  // namespace
