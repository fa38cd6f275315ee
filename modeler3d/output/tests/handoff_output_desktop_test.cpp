// The hand-off as the presentation program makes it, a real 3D program on a
// virtual X server driven by xdotool: the caller's ZTQuendar.ini names a copy
// of the sample ("Project") and the types it can read back ("Stills=png",
// "Movies=avi"). Ctrl+S updates the project and names it in "Project"; Save
// Image, or in a second run Make Movie, writes "Output" naming a picture
// that identify reads at the size chosen, or a movie that ffprobe reads;
// Exit then asks nothing and the program ends with 0.
#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "torvex_desktop_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qndtest::Capture;

class HandOffDesktop : public TorvexDesktopTest {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "identify", "ffprobe");
    ASSERT_NO_FATAL_FAILURE(Prepare("handoff_output_desktop"));
    caller_ = folder_ / "caller";
    fs::create_directories(caller_);
    for (const char* file : {"Sample.3dt", "Sample.MDL"}) fs::copy_file(install_ / "PROJECTS" / file, caller_ / file);
    ini_ = caller_ / "ZTQuendar.ini";
    std::ofstream(ini_, std::ios::binary) << "[QUENDAR]\r\nProject=" << Windows(Project())
                                          << "\r\nStills=png\r\nMovies=avi\r\n";
    ASSERT_NO_FATAL_FAILURE(StartOnSample(ini_));
  }
  fs::path Project() const { return caller_ / "Sample.3dt"; }
  // A key's value in the hand-off file as the program left it ("" when absent).
  std::string Value(const std::string& key) const {
    std::ifstream in(ini_, std::ios::binary);
    const auto lower = [](std::string text) {
      std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
      return text;
    };
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const std::size_t equals = line.find('=');
      if (equals != std::string::npos && lower(line.substr(0, equals)) == lower(key)) return line.substr(equals + 1);
    }
    return {};
  }
  // The host file of a path in the Windows form the program writes.
  static fs::path Host(std::string path) {
    if (path.size() > 1 && path[1] == ':') path.erase(0, 2);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
  }
  // Ctrl+S, the hand-off's Update: the caller's project is written again and
  // named in "Project".
  void Update() const {
    const fs::file_time_type before = fs::last_write_time(Project());
    Xdotool("mousemove --window " + window_ + " 200 440 click 1 key ctrl+s");
    ASSERT_TRUE(qndtest::WaitUntil([&] { return fs::last_write_time(Project()) != before; }, 30s))
        << "Update wrote nothing";
    EXPECT_EQ(Host(Value("Project")), Project());
  }
  // Save in the Render Output window until "Output" names a file.
  testing::AssertionResult SaveOutput(const std::string& output) const {
    const auto named = [&] { return !Value("Output").empty(); };
    for (int attempt = 0; attempt < 5 && !named() && !desktop_->Windows("^" + output + "$").empty(); ++attempt) {
      Xdotool("windowfocus --sync " + desktop_->Windows("^" + output + "$").front() + " key space");
      qndtest::WaitUntil(named, 3s);
    }
    if (!qndtest::WaitUntil(named, 30s)) return testing::AssertionFailure() << "no \"Output\" in the hand-off file";
    return testing::AssertionSuccess();
  }
  // File, then Exit (its last item): the program ends with 0 without a
  // question, which would keep it running.
  void ExitAsksNothing() {
    Xdotool("mousemove --window " + window_ + " 17 30 click 1");
    ASSERT_FALSE(desktop_->WaitForPopup().empty()) << "no File menu";
    Xdotool("key Up Return");
    EXPECT_EQ(desktop_->WaitForExit(200), 0);
  }

  fs::path caller_, ini_;
};

TEST_F(HandOffDesktop, UpdateAndSaveImageHandThePictureBackAndExitAsksNothing) {
  ASSERT_NO_FATAL_FAILURE(Update());
  // PNG is the one type offered; the name is typed with the caller's folder.
  const std::string dialog = OpenSaveImage(Windows(caller_ / "Picture"), 0, 320);
  ASSERT_FALSE(dialog.empty()) << "no Save Image dialog";
  Xdotool("windowfocus --sync " + dialog + " key Return");
  ASSERT_FALSE(desktop_->WaitForWindow("^Picture\\.png$", 600).empty()) << "no Render Output window";
  ASSERT_TRUE(SaveOutput("Picture\\.png"));
  const fs::path picture = Host(Value("Output"));
  EXPECT_EQ(picture, caller_ / "Picture.png");
  EXPECT_EQ(Capture("identify -format '%m %w %h' '" + picture.string() + "'"), "PNG 320 240");
  EXPECT_EQ(Host(Value("Project")), Project());
  ASSERT_NO_FATAL_FAILURE(ExitAsksNothing());
}

TEST_F(HandOffDesktop, UpdateAndMakeMovieHandTheMovieBackAndExitAsksNothing) {
  ASSERT_NO_FATAL_FAILURE(Update());
  ASSERT_FALSE(MakeMovie(160, 1).empty()) << "no Make Movie dialog";
  ASSERT_FALSE(desktop_->WaitForWindow("^Sample\\.avi$", 600).empty()) << "the movie did not finish";
  ASSERT_TRUE(SaveOutput("Sample\\.avi"));
  const fs::path movie = Host(Value("Output"));
  EXPECT_EQ(movie.extension(), ".avi");
  EXPECT_EQ(Capture("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                    "stream=codec_type,width,height,nb_read_frames -of csv=p=0 '" + movie.string() + "'"),
            "video,160,120,30\n");
  ASSERT_NO_FATAL_FAILURE(ExitAsksNothing());
}

}  // namespace
