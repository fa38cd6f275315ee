// The program itself, run unattended with QND_SNAPSHOT as CI runs it: a
// presentation the engine wrote opens and its window is saved; a damaged
// one ends the run with 1 after its message and stays as it was, its window
// still saved; a bare first start opens the blank template the build ships;
// names in UTF-8 on the command line open their files, those 1252 cannot
// spell among them; a missing file and a folder are named on standard error.
#include <qndtest/outside_tools.h>

#include <fstream>
#include <iterator>

#include "app_fixture.h"

namespace {

using qndtest_app::AppTest;
using qndtest_app::Bytes;
using qndtest_app::WriteFixture;

struct SnapshotRun {
  int code = -1;
  std::string output;
};

SnapshotRun Snapshot(const std::string& folder, const std::string& file, const std::string& png) {
  const std::string command = "cd '" + folder + "' && QND_DISPLAY=headless QND_AUDIO=null QND_UNATTENDED=1 QND_SNAPSHOT='" +
                              png + "' QND_CONFIG_DIR='" + folder + "/config' '" + QUENDAR_EXE + "' '" + file +
                              "' 2>&1; echo \"exit=$?\"";
  SnapshotRun run;
  run.output = qndtest::CommandOutput(command);
  const size_t at = run.output.rfind("exit=");
  if (at != std::string::npos) run.code = std::atoi(run.output.c_str() + at + 5);
  return run;
}

TEST_F(AppTest, TheProgramOpensAFileAndSavesItsWindow) {
  QND_REQUIRE_PROGRAMS("identify");
  ASSERT_TRUE(Start());
  const std::string file = PathOf("talk.qsd");
  WriteFixture(file, 3);
  const std::string png = PathOf("talk.png");
  const SnapshotRun run = Snapshot(folder.string(), file, png);
  EXPECT_EQ(run.code, 0) << run.output;
  // The first start opens the main window maximised: the screen's width
  // and both sizing borders.
  const int width = GetSystemMetrics(SM_CXSCREEN) + 2 * GetSystemMetrics(SM_CXSIZEFRAME);
  EXPECT_EQ(qndtest::CommandOutput("identify -format '%m %w' '" + png + "'"), "PNG " + std::to_string(width));
}

TEST_F(AppTest, TheProgramEndsWithOneOnADamagedFileAndLeavesItAsItWas) {
  ASSERT_TRUE(Start());
  const std::string file = PathOf("damaged.qsd");
  WriteFixture(file, 3);
  std::filesystem::resize_file(file, std::filesystem::file_size(file) * 2 / 3);
  const std::string before = Bytes(file);
  const SnapshotRun run = Snapshot(folder.string(), file, PathOf("damaged.png"));
  EXPECT_EQ(run.code, 1) << run.output;
  EXPECT_NE(run.output.find("Could not read the presentation file. It is either corrupt or it is not an Quendar "
                            "Presentation file."),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find(": " + file + "\n"), std::string::npos) << "named in its host form: " << run.output;
  EXPECT_TRUE(Bytes(file) == before);
}

TEST_F(AppTest, NamesOnTheCommandLineOpenWhateverTheirLetters) {
  ASSERT_TRUE(Start());
  for (const char* name : {"Gr\xc3\xbc\xc3\x9f" "e.qsd", "Neue Folien f\xc3\xbcr Gr\xc3\xbc\xc3\x9f" "e.qsd",
                           "\xe6\x97\xa5\xe6\x9c\xac.qsd"}) {
    SCOPED_TRACE(name);
    const std::string file = PathOf(name);
    WriteFixture(file, 3);
    const SnapshotRun run = Snapshot(folder.string(), file, PathOf("named.png"));
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(run.output.find("Failed to open"), std::string::npos) << run.output;
  }
}

TEST_F(AppTest, AMissingFileOrAFolderOnTheCommandLineIsNamedOnStandardError) {
  ASSERT_TRUE(Start());
  std::filesystem::create_directory(PathOf("Folien f\xc3\xbcr K\xc3\xb6ln"));
  for (const char* name : {"gone.qsd", "Folien f\xc3\xbcr K\xc3\xb6ln"}) {
    SCOPED_TRACE(name);
    const SnapshotRun run = Snapshot(folder.string(), PathOf(name), PathOf("failed.png"));
    EXPECT_EQ(run.code, 1) << run.output;
    // Unattended, the box is its caption and text on standard error, the
    // path in its host form and in UTF-8 on the way out.
    EXPECT_NE(run.output.find("Failed to open document " + PathOf(name) + ".\n"), std::string::npos) << run.output;
  }
}

TEST_F(AppTest, ABareFirstStartOpensTheShippedBlankTemplateAsUntitled) {
  QND_REQUIRE_PROGRAMS("identify");
  ASSERT_TRUE(Start());
  const std::string png = PathOf("bare.png");
  const SnapshotRun run = Snapshot(folder.string(), "", png);
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_EQ(run.output.find("The Blank Presentation template was not found."), std::string::npos) << run.output;
  // The blank slide lies white on the view's grey: its middle is white.
  EXPECT_EQ(qndtest::CommandOutput("convert '" + png + "' -gravity center -crop 1x1+0+0 -format '%[hex:p{0,0}]' info:"),
            "FFFFFF");
}

TEST_F(AppTest, AStartThatShowedAnErrorBoxEndsWithOneAndStillSavesItsWindow) {
  ASSERT_TRUE(Start());
  const std::string file = PathOf("cut.qsd");
  WriteFixture(file, 3);
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
  const std::string png = PathOf("cut.png");
  const SnapshotRun run = Snapshot(folder.string(), file, png);
  EXPECT_EQ(run.code, 1) << run.output;
  EXPECT_TRUE(std::filesystem::exists(png));
}

}  // namespace
