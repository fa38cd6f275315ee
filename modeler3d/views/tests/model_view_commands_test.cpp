// The model view's commands on the headless screen: their enabling while the
// preview runs, the Set Background swatch, the perspective switch, Preview
// Options' flags and display modes, Copy Screen's clipboard picture judged
// by ImageMagick, the animation preview on the injected clock and dropped
// files handed on by their kind.
#include <gtest/gtest.h>
#include <platform/afx/cmd_ui.h>
#include <platform/clipboard.h>
#include <platform/clock.h>
#include <platform/memory.h>
#include <platform/shell.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "geometry/camera_view.h"
#include "geometry/scene_state.h"
#include "render/background.h"
#include "render/devices/render_device.h"
#include "views/tests/model_view_fixture.h"

namespace viewstest {
namespace {

// Stands where a menu item or button would and notes what the view's update handler answers,
// without touching a real control.
class UpdateProbe : public CCmdUI {
 public:
  explicit UpdateProbe(UINT id) { m_nID = id; }
  void Enable(BOOL on) override { enabled = on; }
  void SetCheck(int check) override { checked = check; }
  // -1 means that the handler never answered, which stays distinct from FALSE and 0.
  int enabled = -1;
  int checked = -1;
};

class ModelViewCommands : public ModelViewTest {
 protected:
  // FALSE keeps DoUpdate from disabling a command that has no handler, so a missing handler shows
  // as -1 and not as disabled.
  UpdateProbe Update(UINT id) {
    UpdateProbe probe(id);
    probe.DoUpdate(view, FALSE);
    return probe;
  }
  // SendMessage returns after the command has been handled, so its effects can be checked on the
  // next line.
  void Command(UINT id) { view->SendMessage(WM_COMMAND, id, 0); }
};

TEST_F(ModelViewCommands, EveryCommandButPreviewAnimationIsDisabledWhileThePreviewRuns) {
  // Set before Open, so the view gets this answer from its first question on.
  requests.noOpenGL = true;
  Open(320, 240);
  const UINT commands[] = {kWorkingAreaDialogCommand, kSetBackgroundCommand, kFrameSettingsCommand, kCopyScreenCommand,
                           kPerspectiveCommand,       kZoomDialogCommand,    kPreviewOptionsCommand, kClearCommand,
                           kBevelsGalleryCommand};
  // Leaves out kClearCommand and kBevelsGalleryCommand, which are only checked for being disabled
  // during the preview.
  for (UINT id : {kWorkingAreaDialogCommand, kSetBackgroundCommand, kFrameSettingsCommand, kCopyScreenCommand,
                  kPerspectiveCommand, kZoomDialogCommand, kPreviewOptionsCommand})
    EXPECT_EQ(Update(id).enabled, TRUE) << id;
  context.rendererFlag = 1;
  // The preview is only pretended: the renderer's flag and a timer id are set by hand, with no
  // timer started. Both go back to 0 at the end, so the view closes as one without a preview.
  view->m_previewTimer = kPreviewTimerId;
  for (UINT id : commands) EXPECT_EQ(Update(id).enabled, FALSE) << id;
  const UpdateProbe preview = Update(kPreviewAnimationCommand);
  EXPECT_EQ(preview.enabled, TRUE);
  EXPECT_EQ(preview.checked, 1);
  context.rendererFlag = 0;
  view->m_previewTimer = 0;
}

TEST_F(ModelViewCommands, TheSetBackgroundSwatchFollowsTheBackgroundMode) {
  requests.noOpenGL = true;
  Open(320, 240);
  // The background is global state shared with other tests, so it is saved here and put back at
  // the end.
  const std::uint8_t savedMode = BackgroundMode;
  std::uint16_t saved[3] = {BackgroundColor[0], BackgroundColor[1], BackgroundColor[2]};
  // Colours have 16 bits a channel and the swatch shows the high byte: 0x1234 gives 0x12, 0xFF00
  // gives 0xFF and 0x00FF gives 0.
  BackgroundColor[0] = 0x1234;
  BackgroundColor[1] = 0xFF00;
  BackgroundColor[2] = 0x00FF;
  struct Case {
    std::uint8_t mode;
    COLORREF colour;
    bool picture;
  };
  // Only mode 0 shows the colour. Modes 1 and 2 both answer black and differ in the picture flag.
  for (const Case& c : {Case{0, RGB(0x12, 0xFF, 0x00), false}, Case{1, RGB(0, 0, 0), true}, Case{2, RGB(0, 0, 0), false}}) {
    BackgroundMode = c.mode;
    for (UINT id : {kSetBackgroundCommand, kFrameSettingsCommand}) {
      // RGB leaves the top byte zero, so this value can't be a real answer and reveals an update
      // that never set the swatch.
      requests.swatchColour = 0xFFFFFFFF;
      Update(id);
      EXPECT_EQ(requests.swatchColour, c.colour) << int{c.mode};
      EXPECT_EQ(requests.swatchPicture, c.picture) << int{c.mode};
    }
  }
  BackgroundMode = savedMode;
  for (int i = 0; i < 3; ++i) BackgroundColor[i] = saved[i];
}

TEST_F(ModelViewCommands, PerspectiveFlipsTheRenderersSwitchAndRedraws) {
  requests.noOpenGL = true;
  Open(320, 240);
  const int saved = PerspectiveOn;
  PerspectiveOn = 1;
  // Carries out the redraw that opening asked for. Without it the pending flag could be 1 already
  // and would prove nothing about the command.
  view->UpdateWindow();
  ASSERT_EQ(view->IsFullRedrawPending(), 0);
  Command(kPerspectiveCommand);
  EXPECT_EQ(view->IsPerspective(), 0);
  EXPECT_EQ(PerspectiveOn, 0);
  EXPECT_EQ(view->IsFullRedrawPending(), 1);
  EXPECT_EQ(Update(kPerspectiveCommand).checked, 0);
  // A second command must bring the switch back, showing that it flips the value and doesn't just
  // clear it.
  Command(kPerspectiveCommand);
  EXPECT_EQ(PerspectiveOn, 1);
  EXPECT_EQ(Update(kPerspectiveCommand).checked, 1);
  PerspectiveOn = saved;
}

// This test leaves noOpenGL false because it needs a render device whose flags it can set and read
// back.
TEST_F(ModelViewCommands, PreviewOptionsTurnsAChosen0x800Into0x1000AndSwitchesTheDisplay) {
  Open(320, 240);
  RenderDevice* device = view->Device();
  ASSERT_NE(device, nullptr);
  int flags = 0x800 | 0x4000 | 0x400;
  device->SetRenderFlags(&flags);
  // Plays the user in the dialog: shading is switched off and the other options return as they
  // were given.
  requests.editOptions = [](PreviewOptions& options) { options.shaded = 0; };
  Command(kPreviewOptionsCommand);
  // The recorder copies the options before the edit runs, so these are the values the view
  // offered.
  EXPECT_EQ(requests.given.acceleration, 1);
  EXPECT_EQ(requests.given.shadingSoftware, 1);
  EXPECT_EQ(requests.given.textures, 1);
  EXPECT_TRUE(requests.given.devicePresent);
  int now = 0;
  device->GetRenderFlags(&now);
  // The mask limits the check to the four bits in question: 0x4C00 goes in and 0x5400 comes out,
  // with 0x800 replaced by 0x1000 and the others kept.
  EXPECT_EQ(now & (0x800 | 0x1000 | 0x4000 | 0x400), 0x1000 | 0x4000 | 0x400);
  EXPECT_EQ(view->IsShaded(), 0);
  EXPECT_EQ(device->IsEnabled(), 0);
  // Cancel changes nothing.
  requests.optionsAnswer = false;
  // The edit still writes into the options, but the dialog answers false, so the view must ignore
  // what was written.
  requests.editOptions = [](PreviewOptions& options) { options.shaded = 1; };
  Command(kPreviewOptionsCommand);
  EXPECT_EQ(view->IsShaded(), 0);
}

TEST_F(ModelViewCommands, CopyScreenPutsTheRenderOnTheClipboardAsA32BitDib) {
  QND_REQUIRE_PROGRAMS("convert", "compare");
  requests.noOpenGL = true;
  Open(320, 240);
  // Nothing is captured yet, so the render request fails and the command has to leave the
  // clipboard alone.
  Command(kCopyScreenCommand);
  EXPECT_EQ(requests.calls.back(), "Render");
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB)) << "no picture, nothing copied";
  // Unequal sides make an exchange of width and height visible.
  constexpr int kW = 7, kH = 5;
  requests.capturedWidth = kW;
  requests.capturedHeight = kH;
  requests.captured.resize(kW * kH * 4);
  // Each channel follows its own slope, so swapped channels or rows show up. With i at most 34 the
  // values stay within a byte: 238, 85 and 142.
  for (int i = 0; i < kW * kH; ++i) {
    requests.captured[i * 4] = static_cast<std::uint8_t>(i * 7);
    requests.captured[i * 4 + 1] = static_cast<std::uint8_t>(255 - i * 5);
    requests.captured[i * 4 + 2] = static_cast<std::uint8_t>(i * 3 + 40);
  }
  Command(kCopyScreenCommand);
  ASSERT_TRUE(OpenClipboard(view->m_hWnd));
  // The clipboard owns this block, so it is locked for reading and unlocked, but never freed here.
  HANDLE block = GetClipboardData(CF_DIB);
  ASSERT_NE(block, 0u);
  const SIZE_T size = GlobalSize(block);
  const auto* dib = static_cast<const std::uint8_t*>(GlobalLock(block));
  ASSERT_NE(dib, nullptr);
  // A 40 byte header and 5 * 7 * 4 = 140 bytes of pixels, 180 in all, leave no room for a colour
  // table.
  ASSERT_EQ(size, 40u + kH * kW * 4);
  // Byte 14 of the header starts the bit count.
  EXPECT_EQ(dib[14], 32);
  // A clipboard DIB lacks the 14 byte file header that a BMP begins with. It needs the letters BM,
  // the total size at byte 2 and, at byte 10, the pixels' offset, 14 + 40 = 54.
  std::vector<std::uint8_t> bmp(14, 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  const std::uint32_t total = static_cast<std::uint32_t>(14 + size), offset = 54;
  std::memcpy(&bmp[2], &total, 4);
  std::memcpy(&bmp[10], &offset, 4);
  bmp.insert(bmp.end(), dib, dib + size);
  GlobalUnlock(block);
  CloseClipboard();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "copy_screen_test";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "copy.bmp", std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()), bmp.size());
  std::ofstream ppm(folder / "render.ppm", std::ios::binary);
  ppm << "P6 " << kW << ' ' << kH << " 255\n";
  // PPM wants red, green, blue, so the captured blue, green, red is written backwards and the
  // fourth byte is dropped.
  for (int i = 0; i < kW * kH; ++i)
    ppm << requests.captured[i * 4 + 2] << requests.captured[i * 4 + 1] << requests.captured[i * 4];
  // The file must be flushed and complete before the outside program reads it.
  ppm.close();
  // AE counts the differing pixels. ImageMagick prints it on the error stream, hence the
  // redirection.
  const std::string difference = qndtest::CommandOutput("compare -metric AE '" + (folder / "copy.bmp").string() + "' '" +
                                                        (folder / "render.ppm").string() + "' null: 2>&1");
  EXPECT_EQ(difference, "0");
  std::filesystem::remove_all(folder);
}

TEST_F(ModelViewCommands, ThePreviewRunsFromTheLastFrameBackAndStopsAtTheNextStepAfterAClick) {
  requests.noOpenGL = true;
  Open(320, 240);
  // Time moves only when the test advances it, so the steps don't depend on the machine's speed.
  auto clock = std::make_shared<platform::VirtualClock>(1000);
  platform::SetClockSource(clock);
  const std::uint8_t animation = AnimationModeFlag;
  AnimationModeFlag = 0;
  EXPECT_EQ(Update(kPreviewAnimationCommand).enabled, FALSE) << "nothing animated";
  AnimationModeFlag = 1;
  EXPECT_EQ(Update(kPreviewAnimationCommand).enabled, TRUE);
  // The run itself starts with the flag at 0, which gives the length of 30 checked below.
  AnimationModeFlag = 0;
  AbortState = 0;
  Command(kPreviewAnimationCommand);
  ASSERT_EQ(view->PreviewTimer(), kPreviewTimerId);
  EXPECT_TRUE(ZTModelView::PreviewRuns());
  EXPECT_EQ(requests.calls.back(), "Preview Down");
  const int last = view->PreviewLastFrame();
  ASSERT_EQ(last, 30) << "outside animation mode the preview runs a second of frames";
  std::vector<int> frames;
  // Starting at 30, the steps show 29 down to 0, then 30 again and 29. That takes 32 steps, two
  // more than the last frame's number, to see the wrap and the step after it.
  for (int step = 0; step < last + 2; ++step) {
    clock->advance(67);
    qndtest::PumpMessages();
    frames.push_back(view->PreviewFrame());
  }
  EXPECT_EQ(frames.front(), last - 1);
  EXPECT_EQ(frames[static_cast<std::size_t>(last - 1)], 0);
  EXPECT_EQ(frames[static_cast<std::size_t>(last)], last);
  EXPECT_EQ(frames.back(), last - 1);
  // The click only raises AbortState. The next timer step sees it, ends the timer, clears the flag
  // and releases the button.
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(10, 10));
  EXPECT_EQ(AbortState, 1);
  EXPECT_EQ(view->PreviewTimer(), kPreviewTimerId) << "it stops at the next step";
  clock->advance(67);
  qndtest::PumpMessages();
  EXPECT_EQ(view->PreviewTimer(), 0u);
  EXPECT_FALSE(ZTModelView::PreviewRuns());
  EXPECT_EQ(AbortState, 0);
  EXPECT_EQ(requests.calls.back(), "Preview Up");
  AnimationModeFlag = animation;
  // Gives up the virtual clock, so later tests don't run on a time that stands still.
  platform::SetClockSource(nullptr);
}

TEST_F(ModelViewCommands, DroppedFilesGoToTheDocumentByKindAndNothingWhileBusy) {
  requests.noOpenGL = true;
  Open(320, 240);
  // The extension decides the kind, whatever its case. The .3dt and .tga files are passed over,
  // and so is the last name, whose only dot belongs to its folder.
  const std::vector<std::string> names = {"C:\\p\\a.MDL", "C:\\p\\b.3dt", "C:\\p\\c.grp", "C:\\p\\d.ai",
                                          "C:\\p\\e.CDR", "C:\\p\\f.png", "C:\\p\\g.tga", "C:\\p.d\\h"};
  // Drops the calls recorded while opening, so the list compared below holds the drop's alone.
  requests.calls.clear();
  view->SendMessage(WM_DROPFILES, platform::MakeDropFiles(names, POINT{5, 5}), 0);
  EXPECT_EQ(requests.calls, (std::vector<std::string>{"Open C:\\p\\a.MDL", "Group C:\\p\\c.grp", "Artwork C:\\p\\d.ai",
                                                      "Artwork C:\\p\\e.CDR", "Picture C:\\p\\f.png"}));
  requests.calls.clear();
  // Two separate reasons to refuse a drop are tried in turn, the view's own busy state and the
  // renderer's flag. The calls are not cleared in between, so the one check at the end covers
  // both.
  view->BeginBusy();
  view->SendMessage(WM_DROPFILES, platform::MakeDropFiles(names, POINT{5, 5}), 0);
  view->EndBusy();
  context.rendererFlag = 1;
  view->SendMessage(WM_DROPFILES, platform::MakeDropFiles(names, POINT{5, 5}), 0);
  context.rendererFlag = 0;
  EXPECT_TRUE(requests.calls.empty());
}

}  // namespace
}  // namespace viewstest
