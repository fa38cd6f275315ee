// quendar on the sample under Xvfb on the sdl display, driven by xdotool
// alone, printing to files: Ctrl+P, Handouts, two slides a page, Print To
// File, the file's name; Ghostscript reads the printout as the two pages
// the headless job prints. A printout of a long presentation is cancelled
// in the Printing dialog, which shows the page being printed (its look is
// the headless test's): no file is left and the program goes on. An outline printout is the sample's outline as the
// program's outline view lays it out on paper.
#include <fstream>

#include "sample_writer.h"
#include "shell/tests/quendar_desktop.h"

namespace {

using qndtest_quendar::QuendarDesktop;

class PrintDesktopTest : public QuendarDesktop {
 protected:
  // The program's WIN.INI names two printers, the fast one the default.
  void WritePrinters() {
    std::filesystem::create_directories(folder_ / "config");
    std::ofstream ini(folder_ / "config" / "win.ini");
    ini << "[windows]\ndevice=File Printer,qndraster,LPT1:\n\n"
           "[devices]\nFile Printer=qndraster,LPT1:\nSlow Printer=qndraster,LPT2:\n\n"
           "[File Printer]\nResolution=72\n\n[Slow Printer]\nResolution=600\n";
  }
  std::vector<std::string> Render(const std::filesystem::path& file) const {
    const std::string pattern = (folder_ / "page-%d.png").string();
    qndtest::CommandOutput("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=png16m -r72 -sOutputFile='" + pattern + "' '" +
                           file.string() + "'");
    std::vector<std::string> pages;
    for (int page = 1; std::filesystem::exists(folder_ / ("page-" + std::to_string(page) + ".png")); ++page)
      pages.push_back((folder_ / ("page-" + std::to_string(page) + ".png")).string());
    return pages;
  }
};

TEST_F(PrintDesktopTest, HandoutsPrintToAFileAsTheHeadlessJobPrintsThem) {
  QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "gs", "compare");
  MakeFolder("print_desktop");
  WritePrinters();
  const std::string main = Launch();
  ASSERT_FALSE(main.empty()) << ProgramOutput();

  // Print What: Handouts (two steps down from Slides); two slides a page;
  // Print To File; Print.
  Xdotool("key --window " + main + " ctrl+p");
  const std::string print = desktop_->WaitForShownWindow("^Print$", 300);
  ASSERT_FALSE(print.empty()) << desktop_->ShownWindowNames();
  Step("key alt+w Down Down Tab Tab Right alt+f");
  Xdotool("key Return");
  ASSERT_FALSE(desktop_->WaitForShownWindow("^Print To File$", 300).empty()) << desktop_->ShownWindowNames();
  const std::filesystem::path handouts = folder_ / "handouts.prn";
  Xdotool("type --delay 20 '" + handouts.string() + "'");
  Xdotool("key alt+s");
  ASSERT_TRUE(qndtest::DesktopProgram::WaitForFile(handouts, std::chrono::seconds(60))) << ProgramOutput();
  const std::vector<std::string> pages = Render(handouts);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(qndtest::GoldenDifference(pages[0], GOLDEN_DIR "/sample_handouts_1.png"), "0");
  EXPECT_EQ(qndtest::GoldenDifference(pages[1], GOLDEN_DIR "/sample_handouts_2.png"), "0");
}

// A printout of a hundred slides, one a page on the slow printer, to a file:
// long enough that a press of the Printing dialog's Cancel always comes
// while it runs, however loaded the machine.
TEST_F(PrintDesktopTest, APrintoutCancelledInThePrintingDialogLeavesNoFileAndTheProgramGoesOn) {
  QND_REQUIRE_PROGRAMS("Xvfb", "xdotool");
  MakeFolder("print_cancel_desktop");
  WritePrinters();
  ASSERT_EQ(quendar_sample::WriteLongSample(sample_.string(), 100), "");
  const std::string main = Launch();
  ASSERT_FALSE(main.empty()) << ProgramOutput();

  Xdotool("key --window " + main + " ctrl+p");
  ASSERT_FALSE(desktop_->WaitForShownWindow("^Print$", 300).empty());
  Step("key alt+n Down alt+f");
  Xdotool("key Return");
  ASSERT_FALSE(desktop_->WaitForShownWindow("^Print To File$", 300).empty()) << desktop_->ShownWindowNames();
  const std::filesystem::path slides = folder_ / "slides.prn";
  Xdotool("key End shift+Home BackSpace");
  Xdotool("type --delay 20 '" + slides.string() + "'");
  Xdotool("key alt+s");
  const std::string printing = desktop_->WaitForShownWindow("^Printing$", 300);
  ASSERT_FALSE(printing.empty()) << desktop_->ShownWindowNames();
  // The Printing dialog's Cancel, at the middle of its width near its
  // bottom (input to any other window is dropped while the job runs).
  const auto [x, y, width, height] = desktop_->Geometry(printing);
  Xdotool(At(x + width / 2, y + height - 28) + "click 1");
  EXPECT_TRUE(desktop_->WaitForWindowGone(printing, std::chrono::seconds(120)));
  EXPECT_FALSE(std::filesystem::exists(slides));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "slides.prn.part"));
  EXPECT_FALSE(desktop_->Windows("^Quendar", true).empty()) << "the program goes on: " << ProgramOutput();
}

TEST_F(PrintDesktopTest, TheOutlinePrintsThroughTheOutlineView) {
  QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "gs", "compare");
  MakeFolder("print_outline_desktop");
  WritePrinters();
  const std::string main = Launch();
  ASSERT_FALSE(main.empty()) << ProgramOutput();

  // Print What: Outline (one step down from Slides); Print To File; Print.
  Xdotool("key --window " + main + " ctrl+p");
  ASSERT_FALSE(desktop_->WaitForShownWindow("^Print$", 300).empty()) << desktop_->ShownWindowNames();
  Step("key alt+w Down alt+f");
  Xdotool("key Return");
  ASSERT_FALSE(desktop_->WaitForShownWindow("^Print To File$", 300).empty()) << desktop_->ShownWindowNames();
  const std::filesystem::path outline = folder_ / "outline.prn";
  Xdotool("type --delay 20 '" + outline.string() + "'");
  Xdotool("key alt+s");
  ASSERT_TRUE(qndtest::DesktopProgram::WaitForFile(outline, std::chrono::seconds(60))) << ProgramOutput();
  const std::vector<std::string> pages = Render(outline);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(qndtest::GoldenDifference(pages[0], GOLDEN_DIR "/sample_outline.png"), "0");
}

}  // namespace
