// A program that ends with a movie device still open and playing: the
// process exits cleanly, with no sanitizer report from what runs at exit.
#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <cstdlib>
#include <string>

namespace {

using qndtest::CommandOutput;

TEST(MovieDeviceAtExit, AProgramThatNeverClosesItsMovieExitsCleanly) {
  QND_REQUIRE_PROGRAMS("ffmpeg");
  const std::string folder = std::getenv("QND_TEST_TMP");
  struct Case {
    const char* movie;
    const char* streams;
    const char* window;
  };
  const Case cases[] = {
      {"with_sound.avi", "-f lavfi -i sine=frequency=440:sample_rate=22050:duration=2 -c:a pcm_s16le", "child"},
      {"silent.avi", "", "own"},
  };
  for (const Case& c : cases) {
    const std::string movie = folder + "/" + c.movie;
    // The sound options stand between the picture's input and the codec options, so the tone
    // becomes a second input. For the silent clip the string is empty and the file holds a video
    // stream alone.
    ASSERT_EQ(std::system(("ffmpeg -v error -y -f lavfi -i testsrc=size=160x120:rate=25:duration=2 " +
                           std::string(c.streams) + " -c:v rawvideo -pix_fmt bgr24 '" + movie + "'")
                              .c_str()),
              0);
    // Standard error is folded into the output because sanitizer reports are printed there. The
    // shell appends the probe's status as text, so one string carries both; the probe returns 1 or
    // 2 when it could not open or play.
    const std::string output =
        CommandOutput("'" QND_MOVIE_EXIT_PROBE "' '" + movie + "' " + c.window + " 2>&1; echo exit=$?");
    EXPECT_NE(output.find("exit=0"), std::string::npos) << c.movie << "\n" << output;
    EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << c.movie << "\n" << output;
    EXPECT_EQ(output.find("runtime error"), std::string::npos) << c.movie << "\n" << output;
  }
}

}  // namespace
