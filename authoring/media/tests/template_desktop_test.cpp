// quendar under a virtual X server with the sdl backend, driven by xdotool
// alone: Ctrl+N shows the template chooser over the program's own template
// folder, Down and Return pick the blank template, and the new presentation
// that Ctrl+S saves reads back through qsddump as reviewed.
#include <filesystem>
#include <fstream>
#include <string>

#include "shell/tests/quendar_desktop.h"

namespace {

namespace fs = std::filesystem;

class TemplateDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import");
    MakeFolder("template_desktop");
  }
};

TEST_F(TemplateDesktop, CtrlNPicksTheBlankTemplateByKeysAndTheNewPresentationSaves) {
  const std::string frame = Launch(false);
  ASSERT_FALSE(frame.empty()) << "no main window";
  Xdotool("windowfocus --sync " + frame + " key ctrl+n");
  const std::string chooser = desktop_->WaitForShownWindow("^New Presentation$", 100, frame);
  ASSERT_FALSE(chooser.empty()) << "Ctrl+N showed no template chooser\n" << ProgramOutput();
  Step("key Down");
  Step("key Return");
  ASSERT_TRUE(qndtest::WaitUntil([&] { return desktop_->Windows("^New Presentation$").empty(); },
                                 std::chrono::seconds(10)))
      << "Return did not take the template";

  const fs::path saved = folder_ / "FromBlank.qsd";
  Xdotool("windowfocus --sync " + frame + " key ctrl+s");
  const std::string save = desktop_->WaitForShownWindow("^Save As$", 100, frame);
  ASSERT_FALSE(save.empty()) << "Ctrl+S on the new presentation showed no Save As\n" << ProgramOutput();
  Step("type --delay 20 'C:" + saved.string() + "'");
  Step("key Return");
  ASSERT_TRUE(qndtest::DesktopProgram::WaitForFile(saved)) << ProgramOutput();

  const std::string dump = Dump(saved);
  const std::string golden = GOLDEN_DIR "/template_desktop_saved.txt";
  if (std::getenv("QND_UPDATE_GOLDEN")) std::ofstream(golden) << dump;
  std::ifstream stored(golden);
  const std::string expected((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
  EXPECT_EQ(dump, expected);

  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_GE(desktop_->WaitForExit(300), 0) << ProgramOutput();
}

}  // namespace
