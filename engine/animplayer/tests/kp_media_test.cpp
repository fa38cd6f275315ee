// Frame media: the movie folder in media commands, and launches that start
// from an argument vector only where the movie's file may launch programs.
#include "animplayer/kp_compose.h"
#include "animplayer/kp_frames.h"
#include "animplayer/kp_media.h"
#include "animplayer/tests/kp_movie_fixture.h"
#include "show/show_services.h"

#include <gtest/gtest.h>

namespace {

TEST(KpMedia, MovieFolderReplacedInAnyCase) {
  kp::Context c;
  c.sourcePath = "C:\\Shows\\Intro\\movie.kpt";
  struct Case {
    const char* command;
    const char* sent;
  };
  for (const Case& t : {Case{"play $MOVIEDIR$\\a.wav", "play C:\\Shows\\Intro\\a.wav"},
                        Case{"open $moviedir$\\x and $MovieDir$\\y", "open C:\\Shows\\Intro\\x and C:\\Shows\\Intro\\y"},
                        Case{"close all", "close all"}, Case{"$moviedi", "$moviedi"}}) {
    EXPECT_EQ(kp::WithMovieFolder(c, t.command), t.sent);
  }
}

class Spawner : public engine::ShowServices {
 public:
  BOOL shwAskLaunchPermission(shwShowRecord*, const CHAR* file) override {
    asked.push_back(file);
    return allow;
  }
  BOOL shwStartProgram(const std::vector<std::string>& argv, const std::string& folder) override {
    started.push_back(argv);
    folders.push_back(folder);
    return TRUE;
  }
  bool allow = false;
  std::vector<std::string> asked, folders;
  std::vector<std::vector<std::string>> started;
};

TEST(KpMedia, LaunchesNeedPermissionAndTakeNoShell) {
  // Launches the user allowed stay allowed for the session, so each run
  // asks about a movie file not allowed before.
  static int run = 0;
  ++run;
  for (bool allow : {false, true}) {
    Spawner spawner;
    spawner.allow = allow;
    engine::InstallShowServices(&spawner);
    kp::Context c;
    kptest::Reset(c, 3);
    const std::string folder = (allow ? "/shows/yes" : "/shows/no") + std::to_string(run);
    c.sourcePath = folder + "/movie.kpt";
    kp::LaunchEvent launch;
    launch.commandLine = "viewer \"two words.txt\" ; rm -rf x";
    kptest::AddEvent(c, 2, kp::kLaunchKind, launch);
    kp::Rewind(c);
    c.playing = true;
    kp::StepForward(c);
    kp::FrameMedia(c);
    ASSERT_EQ(spawner.asked.size(), 1u);
    EXPECT_EQ(spawner.asked[0], c.sourcePath);
    if (allow) {
      ASSERT_EQ(spawner.started.size(), 1u);
      EXPECT_EQ(spawner.started[0], (std::vector<std::string>{"viewer", "two words.txt", ";", "rm", "-rf", "x"}));
      EXPECT_EQ(spawner.folders[0], folder);
    } else {
      EXPECT_TRUE(spawner.started.empty());
    }
    // Not at its frame, or stepping back: nothing starts.
    kp::StepForward(c);
    kp::FrameMedia(c);
    c.direction = -1;
    kp::StepBack(c);
    kp::FrameMedia(c);
    EXPECT_EQ(spawner.started.size(), allow ? 1u : 0u);
    // Once allowed, the same file launches again without asking; a refused
    // one is asked about again.
    kp::Context again;
    kptest::Reset(again, 3);
    again.sourcePath = c.sourcePath;
    kptest::AddEvent(again, 2, kp::kLaunchKind, launch);
    kp::Rewind(again);
    again.playing = true;
    kp::StepForward(again);
    kp::FrameMedia(again);
    EXPECT_EQ(spawner.asked.size(), allow ? 1u : 2u);
    EXPECT_EQ(spawner.started.size(), allow ? 2u : 0u);
    engine::InstallShowServices(nullptr);
  }
}

}  // namespace
