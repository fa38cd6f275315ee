// quendar under a virtual X server with the sdl backend, driven by xdotool
// alone: Ctrl+R on the sample's slide opens the Resources pane in Preview
// List with the sample's resources; its Large Icons button shows their
// thumbnails; both as reviewed. Pictures and sounds imported from a folder,
// renamed, dragged onto a slide and removed reach the file Ctrl+S saves; a
// right-button drag drops, and a left press during one cancels it.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "media/tests/bitmap_file.h"
#include "shell/tests/quendar_desktop.h"

namespace {

using qndtest_quendar::At;
using qndtest_quendar::WindowsPath;

// The Large Icons button in the pane's window (its caption above the toolbar).
constexpr int kLargeIconsX = 145, kLargeIconsY = 31;
// The first thumbnail of Large Icons in the pane's window.
constexpr int kFirstThumbnailX = 196, kFirstThumbnailY = 75;

// The pane's toolbar buttons: Import and Remove.
constexpr int kImportX = 38, kRemoveX = 115, kToolbarY = 31;
// The next-slide button at the foot of the main window's vertical scroll bar, on the screen.
constexpr int kNextSlideX = 1014, kNextSlideY = 735;
// "All Resources" in the pane's kind tree.
constexpr int kAllResourcesX = 65, kAllResourcesY = 49;

class ResourcesDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  // The pixels of the progress bar's colour in the left of the main
  // window's status bar, where the progress of a long operation shows.
  int ProgressPixels(const std::string& frame) const {
    const std::filesystem::path shot = folder_ / "status.png";
    desktop_->Shoot(frame, shot);
    return std::atoi(qndtest::Capture("convert '" + shot.string() +
                                      "' -gravity SouthWest -crop 320x22+0+0 +repage -fill black +opaque '#000080' "
                                      "-fill white -opaque '#000080' -format '%[fx:round(mean*w*h)]' info:")
                         .c_str());
  }
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare");
    MakeFolder("resources_desktop");
  }
  // The file imported through the pane's Import under "All Resources",
  // whose open dialog takes any medium; returns once the dialog has gone.
  void ImportThroughThePane(const std::string& pane, const std::string& frame, const std::filesystem::path& file) {
    Xdotool("mousemove --window " + pane + " " + std::to_string(kAllResourcesX) + " " +
            std::to_string(kAllResourcesY) + " click 1 sleep 0.3 mousemove --window " + pane + " " +
            std::to_string(kImportX) + " " + std::to_string(kToolbarY) + " click 1");
    const std::string open = desktop_->WaitForShownWindow("^Open", 100, frame);
    ASSERT_FALSE(open.empty()) << "Import opened no dialog\n" << ProgramOutput();
    Xdotool("windowfocus --sync " + open + " type --delay 20 '" + WindowsPath(file) + "'");
    Xdotool("windowfocus --sync " + open + " key Return");
    ASSERT_TRUE(qndtest::WaitUntil([&] { return desktop_->Windows("^Open").empty(); }, std::chrono::seconds(10)))
        << "the open dialog stayed";
  }
  // The program on the sample's second slide (by its button: a key could
  // repeat on a busy machine), the pane opened by Ctrl+R in Large Icons.
  void PaneOnTheSecondSlide(std::string* frame, std::string* pane) {
    *frame = Launch(false);
    ASSERT_FALSE(frame->empty()) << "no main window";
    Step(At(kNextSlideX, kNextSlideY) + "click 1 " + qndtest_quendar::kPointerAside);
    Xdotool("windowfocus --sync " + *frame + " key ctrl+r");
    *pane = desktop_->WaitForShownWindow("^Resources$", 100, *frame);
    ASSERT_FALSE(pane->empty()) << "no Resources pane";
    Step("mousemove --window " + *pane + " " + std::to_string(kLargeIconsX) + " " + std::to_string(kToolbarY) +
         " click 1");
  }
  // The first thumbnail dragged with `button` (xdotool's number) to the
  // left of the pane, halfway down the main window, where `atTheDrop` ends it.
  void DragTheFirstThumbnail(const std::string& frame, const std::string& pane, int button,
                             const std::string& atTheDrop) {
    const auto main = desktop_->Geometry(frame);
    const int dropX = std::max(std::get<0>(main) + 200, std::get<0>(desktop_->Geometry(pane)) - 150);
    const int dropY = std::get<1>(main) + std::get<3>(main) / 2;
    Step("mousemove --window " + pane + " " + std::to_string(kFirstThumbnailX) + " " +
         std::to_string(kFirstThumbnailY) + " mousedown " + std::to_string(button) +
         " mousemove_relative 20 20 sleep 0.2 mousemove " + std::to_string(dropX) + " " + std::to_string(dropY) +
         " sleep 0.2 mousemove " + std::to_string(dropX + 2) + " " + std::to_string(dropY + 2) + " sleep 0.2 " +
         atTheDrop + " " + qndtest_quendar::kPointerAside);
  }
};

TEST_F(ResourcesDesktop, CtrlROpensThePaneAndLargeIconsShowsThumbnails) {
  const std::string frame = Launch(true);
  ASSERT_FALSE(frame.empty()) << "no main window";
  Xdotool("windowfocus --sync " + frame + " " + qndtest_quendar::kPointerAside + "key ctrl+r");
  const std::string pane = desktop_->WaitForShownWindow("^Resources$", 100, frame);
  ASSERT_FALSE(pane.empty()) << "no Resources pane";
  EXPECT_EQ(GoldenScreen(pane, "preview_list", GOLDEN_DIR "/resources_desktop_preview_list.png"), "0");
  Xdotool("mousemove --window " + pane + " " + std::to_string(kLargeIconsX) + " " + std::to_string(kLargeIconsY) +
          " click 1 " + qndtest_quendar::kPointerAside);
  EXPECT_EQ(GoldenScreen(pane, "large_icons", GOLDEN_DIR "/resources_desktop_large_icons.png"), "0");
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_GE(desktop_->WaitForExit(300), 0) << ProgramOutput();
}

// A picture and a sound imported from a folder through the pane's Import, the
// picture renamed in place (F2) and dragged onto the second slide, Remove on
// the sound no item uses; the pane as reviewed, and the file Ctrl+S saves
// holds exactly those resources and the new item (qsddump).
TEST_F(ResourcesDesktop, ImportRenameDragAndRemoveReachTheSavedFile) {
  QND_REQUIRE_PROGRAMS("convert", "sox");
  const std::filesystem::path media = folder_ / "media";
  std::filesystem::create_directories(media);
  const std::filesystem::path picture = media / "meadow.png", sound = media / "chime.wav";
  ASSERT_EQ(std::system(("convert -size 80x60 xc:'#30a040' -fill '#f0e060' -draw 'circle 40,30 52,30' '" +
                         picture.string() + "'").c_str()), 0);
  ASSERT_EQ(std::system(("sox -n -r 8000 -b 8 -c 1 '" + sound.string() + "' synth 0.2 sine 440").c_str()), 0);

  std::string frame, pane;
  ASSERT_NO_FATAL_FAILURE(PaneOnTheSecondSlide(&frame, &pane));
  // The new picture is selected alone under "Image": renamed in place, then dragged.
  ASSERT_NO_FATAL_FAILURE(ImportThroughThePane(pane, frame, picture));
  Step("windowfocus --sync " + pane + " key F2 type --delay 20 Meadow");
  Step("key Return " + std::string(qndtest_quendar::kPointerAside));
  EXPECT_EQ(GoldenScreen(pane, "imported", GOLDEN_DIR "/resources_desktop_imported.png"), "0");
  DragTheFirstThumbnail(frame, pane, 1, "mouseup 1");
  // The new sound is selected alone under "Sound": Remove asks once, and Yes takes it.
  ASSERT_NO_FATAL_FAILURE(ImportThroughThePane(pane, frame, sound));
  Xdotool("mousemove --window " + pane + " " + std::to_string(kRemoveX) + " " + std::to_string(kToolbarY) + " click 1");
  const std::string confirm = desktop_->WaitForShownWindow("^Quendar", 100, frame);
  ASSERT_FALSE(confirm.empty()) << "Remove asked nothing\n" << ProgramOutput();
  Step("windowfocus --sync " + confirm + " key y");

  const auto before = std::filesystem::last_write_time(sample_);
  Xdotool("windowfocus --sync " + frame + " key ctrl+s");
  ASSERT_TRUE(WaitForSave(sample_, before)) << ProgramOutput();
  const std::string dump = Dump(sample_);
  const std::string golden = GOLDEN_DIR "/resources_desktop_saved.txt";
  if (std::getenv("QND_UPDATE_GOLDEN")) std::ofstream(golden) << dump;
  std::ifstream stored(golden);
  const std::string expected((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
  EXPECT_EQ(dump, expected);
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_GE(desktop_->WaitForExit(300), 0) << ProgramOutput();
}


// The lines of a dump that name picture resource `number`: its own record
// has one, and each item that shows it two.
int PictureMentions(const std::string& dump, int number) {
  const std::string line = "SHPI " + std::to_string(number);
  int count = 0;
  for (size_t at = dump.find(line); at != std::string::npos; at = dump.find(line, at + 1))
    if (at + line.size() == dump.size() || dump[at + line.size()] == '\n') ++count;
  return count;
}

// A picture dragged with the right button onto the second slide becomes an
// item there; a second right drag, cancelled by a left press over the
// slide, adds nothing: the file Ctrl+S saves shows the picture once.
TEST_F(ResourcesDesktop, ARightButtonDragDropsThePictureAndALeftPressDuringOneCancelsIt) {
  QND_REQUIRE_PROGRAMS("convert");
  const std::filesystem::path picture = folder_ / "media" / "pond.png";
  std::filesystem::create_directories(picture.parent_path());
  ASSERT_EQ(std::system(("convert -size 80x60 xc:'#2060c0' '" + picture.string() + "'").c_str()), 0);

  std::string frame, pane;
  ASSERT_NO_FATAL_FAILURE(PaneOnTheSecondSlide(&frame, &pane));
  ASSERT_NO_FATAL_FAILURE(ImportThroughThePane(pane, frame, picture));
  // The right button carries the picture over the slide; in the second
  // drag the left one is pressed at the drop.
  DragTheFirstThumbnail(frame, pane, 3, "mouseup 3");
  DragTheFirstThumbnail(frame, pane, 3, "mousedown 1 sleep 0.2 mouseup 1 sleep 0.2 mouseup 3");
  // The right release after the cancel may open the slide's menu.
  Step("windowfocus --sync " + frame + " key Escape");

  const auto before = std::filesystem::last_write_time(sample_);
  Xdotool("windowfocus --sync " + frame + " key ctrl+s");
  ASSERT_TRUE(WaitForSave(sample_, before)) << ProgramOutput();
  const std::string dump = Dump(sample_);
  ASSERT_EQ(PictureMentions(dump, 2) % 2, 1) << "the picture was not imported";
  EXPECT_EQ(PictureMentions(dump, 2), 3) << "one item shows the new picture\n" << dump.substr(dump.find("PHDP"));
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_GE(desktop_->WaitForExit(300), 0) << ProgramOutput();
}


// A damaged WAVE file chosen through the pane's Import: one message box
// says so, and neither the pane nor the file Ctrl+S saves gains anything.
TEST_F(ResourcesDesktop, ADamagedWaveImportedGivesOneMessageAndAddsNothing) {
  const std::filesystem::path damaged = folder_ / "media" / "broken.wav";
  std::filesystem::create_directories(damaged.parent_path());
  // A RIFF header whose format chunk runs past the end of the file.
  std::ofstream(damaged, std::ios::binary) << std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0", 22);

  const std::string frame = Launch(false);
  ASSERT_FALSE(frame.empty()) << "no main window";
  Xdotool("windowfocus --sync " + frame + " key ctrl+r");
  const std::string pane = desktop_->WaitForShownWindow("^Resources$", 100, frame);
  ASSERT_FALSE(pane.empty()) << "no Resources pane";
  Step("mousemove --window " + pane + " " + std::to_string(kAllResourcesX) + " " + std::to_string(kAllResourcesY) +
       " click 1 " + qndtest_quendar::kPointerAside);
  const std::string before = Settled(pane, "before");
  ASSERT_NO_FATAL_FAILURE(ImportThroughThePane(pane, frame, damaged));
  const std::string box = desktop_->WaitForShownWindow("^Error$", 100, frame);
  ASSERT_FALSE(box.empty()) << "no message about the damaged file\n" << desktop_->ShownWindowNames();
  EXPECT_EQ(desktop_->Windows("^Error$", true).size(), 1u) << desktop_->ShownWindowNames();
  Xdotool("windowfocus --sync " + box + " key Return " + qndtest_quendar::kPointerAside);
  ASSERT_TRUE(desktop_->WaitForWindowGone(box));
  // No second box follows, and the pane, its tree given the focus back,
  // shows what it showed.
  EXPECT_FALSE(qndtest::WaitUntil([&] { return !desktop_->Windows("^Error$", true).empty(); },
                                  std::chrono::seconds(2)))
      << desktop_->ShownWindowNames();
  Step("mousemove --window " + pane + " " + std::to_string(kAllResourcesX) + " " + std::to_string(kAllResourcesY) +
       " click 1 " + qndtest_quendar::kPointerAside);
  EXPECT_EQ(qndtest::GoldenDifference(Settled(pane, "after"), before), "0");

  const auto saved = std::filesystem::last_write_time(sample_);
  const std::string dumpBefore = Dump(sample_);
  Xdotool("windowfocus --sync " + frame + " key ctrl+s");
  ASSERT_TRUE(WaitForSave(sample_, saved)) << ProgramOutput();
  EXPECT_EQ(Dump(sample_), dumpBefore) << "the damaged file added a resource";
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_GE(desktop_->WaitForExit(300), 0) << ProgramOutput();
}

// Two hundred pictures dropped on the pane from the desktop (the XDND
// exchange of a file manager): the main window's status bar shows the
// progress of the import while it runs, and every picture reaches the file
// Ctrl+S saves (qsddump).
TEST_F(ResourcesDesktop, TwoHundredPicturesDroppedShowProgressAndAllArrive) {
  constexpr int kPictures = 200;
  const std::filesystem::path media = folder_ / "many";
  std::filesystem::create_directories(media);
  std::string paths;
  for (int i = 0; i < kPictures; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "pic%03d.bmp", i);
    qndtest_media::WriteBitmapFile(media / name, 16, 12, static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 128);
    paths += " '" + (media / name).string() + "'";
  }

  const std::string frame = Launch(false);
  ASSERT_FALSE(frame.empty()) << "no main window";
  Xdotool("windowfocus --sync " + frame + " key ctrl+r");
  const std::string pane = desktop_->WaitForShownWindow("^Resources$", 100, frame);
  ASSERT_FALSE(pane.empty()) << "no Resources pane";
  Step(qndtest_quendar::kPointerAside);
  ASSERT_EQ(ProgressPixels(frame), 0) << "no progress before the drop";
  // The pointer over the pane's list, where the desktop delivers the drop.
  const auto [paneX, paneY, paneW, paneH] = desktop_->Geometry(pane);
  const int dropX = paneX + kFirstThumbnailX, dropY = paneY + paneH / 2;
  Xdotool("mousemove --sync " + std::to_string(dropX) + " " + std::to_string(dropY));
  ASSERT_EQ(desktop_->Shell("'" XDND_DROP_SOURCE "' " + pane + " " + std::to_string(dropX) + " " +
                            std::to_string(dropY) + paths + "; echo $?"),
            "0\n");
  EXPECT_TRUE(qndtest::WaitUntil([&] { return ProgressPixels(frame) > 0; }, std::chrono::seconds(60)))
      << "the status bar showed no progress";
  // The import is over once the bar has gone and the window holds still.
  ASSERT_TRUE(qndtest::WaitUntil([&] { return ProgressPixels(frame) == 0; }, std::chrono::seconds(120)));
  Settled(frame, "imported");

  const auto before = std::filesystem::last_write_time(sample_);
  Xdotool("windowfocus --sync " + frame + " key ctrl+s");
  ASSERT_TRUE(WaitForSave(sample_, before)) << ProgramOutput();
  // Each picture a record of its own, named for its file (the engine capitalises the name).
  const std::string dump = Dump(sample_);
  int found = 0;
  for (int i = 0; i < kPictures; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "PHDP {\n  STNM \"Pic%03d\"", i);
    found += dump.find(name) != std::string::npos;
  }
  EXPECT_EQ(found, kPictures) << ProgramOutput();
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  EXPECT_GE(desktop_->WaitForExit(300), 0) << ProgramOutput();
}

}  // namespace
