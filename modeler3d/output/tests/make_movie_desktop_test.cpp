// Make Movie in the 3D program on a virtual X server, driven by xdotool:
// Ctrl+K on the sample, an AVI movie 160 pixels wide and one second long
// renders frame by frame into the Render Output window, plays, and Save
// keeps a movie that ffprobe reads; Esc typed while it renders stops it,
// keeps no movie and leaves no temporary file.
#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "torvex_desktop_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qndtest::Capture;

class MakeMovieDesktop : public TorvexDesktopTest {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "ffprobe");
    ASSERT_NO_FATAL_FAILURE(Prepare("make_movie_desktop"));
    ASSERT_NO_FATAL_FAILURE(StartOnSample());
  }
  fs::path Kept() const { return install_ / "MOVIES" / "Sample.avi"; }
};

TEST_F(MakeMovieDesktop, AnAviMovieRendersPlaysAndIsKept) {
  ASSERT_FALSE(MakeMovie(160, 1).empty()) << "no Make Movie dialog";
  ASSERT_TRUE(WaitForTemporaryMovie()) << "the pass made no temporary movie";
  // The finished movie plays in the window, which takes the movie's name
  // and then, once the playing has started, gives Save the keyboard.
  const std::string done = desktop_->WaitForWindow("^Sample\\.avi$", 600);
  ASSERT_FALSE(done.empty()) << "the movie did not finish";
  EXPECT_FALSE(fs::exists(Kept())) << "the movie took its name before it was kept";
  ASSERT_TRUE(PressSave(done, "space", Kept())) << "Save kept no movie";
  EXPECT_EQ(Capture("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                    "stream=width,height,r_frame_rate,nb_read_frames -of csv=p=0 '" + Kept().string() + "'"),
            "160,120,30/1,30\n");
  EXPECT_EQ(TemporaryFiles(temporary_), 0) << "the temporary movie stayed";
}

TEST_F(MakeMovieDesktop, EscStopsTheMovieAndKeepsNothing) {
  // Long enough a movie to be stopped while it renders.
  const std::string dialog = MakeMovie(320, 10);
  ASSERT_FALSE(dialog.empty()) << "no Make Movie dialog";
  const std::string output = desktop_->WaitForShownWindow("^Make Movie$", 200, dialog);
  ASSERT_FALSE(output.empty()) << "no Render Output window";
  // Stopped once its first frame is written: the render is under way.
  ASSERT_TRUE(WaitForTemporaryMovie(true)) << "the pass wrote no frame";
  Xdotool("key Escape");
  // The window closes at once (the rest of the movie would take many
  // seconds more) and nothing of the movie stays behind.
  const auto typed = std::chrono::steady_clock::now();
  qndtest::WaitUntil([&] { return desktop_->Windows("^Make Movie$", true).empty(); }, 10s);
  EXPECT_TRUE(desktop_->Windows("^Make Movie$", true).empty()) << "the Render Output window stayed";
  EXPECT_LT(std::chrono::steady_clock::now() - typed, std::chrono::seconds(3)) << "the movie went on rendering";
  EXPECT_TRUE(desktop_->Windows("^Sample\\.avi$", true).empty()) << "the movie was finished";
  qndtest::WaitUntil([&] { return TemporaryFiles(temporary_) == 0; }, 5s);
  EXPECT_EQ(TemporaryFiles(temporary_), 0) << "the temporary movie stayed";
  EXPECT_FALSE(fs::exists(Kept()));
  EXPECT_FALSE(desktop_->Windows("^Zeltran 3D TORVEX!", true).empty()) << "the program ended";
}

}  // namespace
