// The movie output's compressor defaults and the choice dialog, driven
// headless through a CBT hook.
#include <gtest/gtest.h>

#include <platform/sync.h>
#include <platform/user.h>
#include <platform/vfw.h>

#include <cstring>
#include <string>

#include "render/devices/compressor_choice.h"

namespace compressor_choice_test {

constexpr uint32_t kMrle = mmioFOURCC('M', 'R', 'L', 'E');
constexpr uint32_t kDib = mmioFOURCC('D', 'I', 'B', ' ');
// The compressor list of the platform's dialog.
constexpr int kCompressorList = 880;

// What the hook does in the dialog: select an entry, then press a button. An index of -1 leaves
// the dialog's own selection, and seen makes the hook act just once.
struct Pick {
  int index = -1;
  int button = IDOK;
  bool seen = false;
};

// A hook procedure has no parameter for the caller's data, so the pick is reached through this
// shared pointer. While it is null the hook only passes events on.
Pick*& Current() {
  static Pick* pick = nullptr;
  return pick;
}

// For HCBT_ACTIVATE, wParam is the window about to become active, here the dialog. The first
// activation is answered; later ones pass through untouched.
LRESULT CALLBACK PickOnActivation(int code, WPARAM wParam, LPARAM lParam) {
  Pick* pick = Current();
  if (code == HCBT_ACTIVATE && pick && !pick->seen) {
    pick->seen = true;
    const HWND dialog = static_cast<HWND>(wParam);
    if (pick->index >= 0)
      SendDlgItemMessageA(dialog, kCompressorList, CB_SETCURSEL, static_cast<WPARAM>(pick->index), 0);
    // The selection above is sent and takes effect at once, while the button press is posted, so
    // the dialog handles it in its own message loop after the activation is over.
    PostMessageA(dialog, WM_COMMAND, MAKELONG(pick->button, BN_CLICKED), 0);
  }
  return CallNextHookEx(0, code, wParam, lParam);
}

TEST(CompressorChoiceTest, DefaultsAreRunLengthFor8BitsAndFullFramesFor24) {
  MovieOutputSettings settings;
  // Both blocks start filled, so a block that was cleared or overwritten would be noticed.
  CompressorState state8{9, 9}, state24{9};
  ASSERT_EQ(FindDefaultCompressors(&settings, &state8, &state24), 1);
  EXPECT_STREQ(settings.compressor8.name, "MRLE");
  EXPECT_EQ(settings.compressor8.handler, kMrle);
  EXPECT_EQ(settings.compressor8.quality, 10000u);
  EXPECT_EQ(settings.compressor8.keyFrameRate, 15u);
  EXPECT_EQ(settings.compressor8.dataRate, 0u);
  EXPECT_EQ(settings.compressor8.stateSize, 0u);
  EXPECT_STREQ(settings.compressor24.name, "Uncompressed") << "neither cvid nor MSVC is there";
  EXPECT_EQ(settings.compressor24.handler, kDib);
  EXPECT_EQ(settings.compressor24.keyFrameRate, 1u);
  EXPECT_EQ(state8, (CompressorState{9, 9})) << "a compressor without state leaves the block alone";
  EXPECT_EQ(FindDefaultCompressors(nullptr, nullptr, nullptr), 1);
}

class ChooseCompressorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hook is limited to this thread, so no module handle is needed and windows of other
    // threads do not reach it.
    hook_ = SetWindowsHookExA(WH_CBT, &PickOnActivation, 0, GetCurrentThreadId());
    Current() = &pick;
    FindDefaultCompressors(&settings, nullptr, nullptr);
  }
  void TearDown() override {
    // The pick is a member of the fixture and ends with it, so the shared pointer must not outlive
    // it.
    Current() = nullptr;
    UnhookWindowsHookEx(hook_);
  }
  HHOOK hook_ = 0;
  Pick pick;
  MovieOutputSettings settings;
};

TEST_F(ChooseCompressorTest, TheChoiceGoesToTheRecordOfTheMoviesDepth) {
  settings.bitDepth = 8;
  pick.index = 1;
  const CompressorSettings before24 = settings.compressor24;
  CompressorState state8{1, 2, 3};
  ASSERT_EQ(ChooseCompressor(0, &settings, &state8, nullptr), 1);
  EXPECT_TRUE(pick.seen);
  EXPECT_EQ(settings.compressor8.handler, kDib);
  EXPECT_STREQ(settings.compressor8.name, "Uncompressed");
  EXPECT_EQ(settings.compressor8.keyFrameRate, 0u);
  EXPECT_EQ(settings.compressor8.stateSize, 0u);
  EXPECT_TRUE(state8.empty()) << "the old state block is replaced by the chosen one's";
  // The whole 24-bit record is compared byte for byte, so a choice for an 8-bit movie may not
  // change even one field of it.
  EXPECT_EQ(std::memcmp(&settings.compressor24, &before24, sizeof before24), 0);
}

TEST_F(ChooseCompressorTest, CancelKeepsTheSettings) {
  settings.bitDepth = 24;
  pick.button = IDCANCEL;
  const MovieOutputSettings before = settings;
  EXPECT_EQ(ChooseCompressor(0, &settings, nullptr, nullptr), 0);
  EXPECT_TRUE(pick.seen);
  EXPECT_EQ(std::memcmp(&settings.compressor24, &before.compressor24, sizeof before.compressor24), 0);
  // Without settings the result is 0, the same as for a cancelled dialog.
  EXPECT_EQ(ChooseCompressor(0, nullptr, nullptr, nullptr), 0);
}

}  // namespace compressor_choice_test
