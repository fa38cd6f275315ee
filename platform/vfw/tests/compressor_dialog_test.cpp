// The compressor-choice dialog driven headless: a CBT hook sees the dialog
// come up, runs the test's steps on it and presses a button.
#include <gtest/gtest.h>

#include <platform/sync.h>
#include <platform/user.h>
#include <platform/vfw.h>

#include <functional>
#include <string>
#include <vector>

#include "vfw/compressor_dialog_ids.h"

namespace compressor_dialog_test {

constexpr DWORD kMrle = mmioFOURCC('M', 'R', 'L', 'E');
constexpr DWORD kDib = mmioFOURCC('D', 'I', 'B', ' ');

// What the hook does to the next dialog. The dialog field also marks the script as used: while it
// is set, later activations are ignored.
struct Script {
  std::function<void(HWND)> steps;
  int button = IDOK;
  HWND dialog = 0;
};

// A hook procedure gets no pointer of its own, so the script reaches it through this static. It is
// null between tests.
Script*& Running() {
  static Script* script = nullptr;
  return script;
}

LRESULT CALLBACK WatchActivation(int code, WPARAM wParam, LPARAM lParam) {
  Script* script = Running();
  if (code == HCBT_ACTIVATE && script && !script->dialog) {
    // Set before the steps run, because they may cause another activation, which would otherwise
    // start them again.
    script->dialog = static_cast<HWND>(wParam);
    if (script->steps) script->steps(script->dialog);
    // Posted rather than sent, so the press waits in the queue until the hook has returned and the
    // dialog handles its messages.
    PostMessageA(script->dialog, WM_COMMAND, MAKELONG(script->button, BN_CLICKED), 0);
  }
  return CallNextHookEx(0, code, wParam, lParam);
}

// The fields left at zero include the compression, which makes these plain uncompressed frames.
BITMAPINFOHEADER Frames(int bits) {
  BITMAPINFOHEADER bi{};
  bi.biSize = sizeof bi;
  bi.biWidth = 320;
  bi.biHeight = 240;
  bi.biPlanes = 1;
  bi.biBitCount = static_cast<WORD>(bits);
  return bi;
}

std::vector<std::string> ListedCompressors(HWND dialog) {
  std::vector<std::string> out;
  const HWND combo = GetDlgItem(dialog, IDC_VFW_COMPRESSOR);
  const LRESULT n = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    char text[128] = "";
    // The message takes no buffer length, so the buffer has to be larger than the longest name in
    // the list.
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    out.emplace_back(text);
  }
  return out;
}

void Choose(HWND dialog, int index) {
  SendDlgItemMessageA(dialog, IDC_VFW_COMPRESSOR, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // Setting the selection from code does not notify the dialog, so the notification a user's
  // choice would cause is sent by hand.
  SendMessageA(dialog, WM_COMMAND, MAKELONG(IDC_VFW_COMPRESSOR, CBN_SELCHANGE),
               static_cast<LPARAM>(GetDlgItem(dialog, IDC_VFW_COMPRESSOR)));
}

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; }

class CompressorDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Limited to this thread, on which the dialog runs too.
    hook_ = SetWindowsHookExA(WH_CBT, &WatchActivation, 0, GetCurrentThreadId());
    // Points at the fixture's member, so a test can assign a new Script to it and the hook sees
    // that one.
    Running() = &script;
    pc.cbSize = sizeof pc;
  }
  void TearDown() override {
    Running() = nullptr;
    UnhookWindowsHookEx(hook_);
    // Frees what a confirmed choice left in the record, such as the open compressor.
    ICCompressorFree(&pc);
  }
  BOOL Run(int bits, UINT flags = ICMF_CHOOSE_KEYFRAME | ICMF_CHOOSE_DATARATE) {
    BITMAPINFOHEADER bi = Frames(bits);
    // Blocks until the dialog closes, which is why the steps and the button have to be set
    // beforehand.
    return ICCompressorChoose(0, flags, &bi, nullptr, &pc, nullptr);
  }
  HHOOK hook_ = 0;
  Script script;
  COMPVARS pc{};
};

TEST_F(CompressorDialogTest, ListsOnlyTheCompressorsThatTakeTheFrames) {
  struct Case {
    int bits;
    std::vector<std::string> listed;
  };
  for (const Case& c : {Case{8, {"Run-length encoder (8-bit)", "Full frames (uncompressed)"}},
                        Case{24, {"Full frames (uncompressed)"}}}) {
    // Clears the dialog handle of the previous case; with it still set, the hook would leave the
    // second dialog waiting for a button.
    script = Script{};
    std::vector<std::string> listed;
    std::string caption;
    script.steps = [&](HWND dialog) {
      listed = ListedCompressors(dialog);
      char text[64] = "";
      GetWindowTextA(dialog, text, sizeof text);
      caption = text;
    };
    script.button = IDCANCEL;
    EXPECT_FALSE(Run(c.bits));
    EXPECT_EQ(listed, c.listed) << c.bits;
    EXPECT_EQ(caption, "Video Compression");
  }
}

TEST_F(CompressorDialogTest, OkReturnsTheChoiceWithItsKeyFrames) {
  // Marks the handler and key fields as filled in, so the dialog starts on full frames and the
  // steps can watch the key field become usable.
  pc.dwFlags = ICMF_COMPVARS_VALID;
  pc.fccHandler = kDib;
  pc.lKey = 0;
  bool keysBefore = true, keysAfter = false;
  script.steps = [&](HWND dialog) {
    keysBefore = Enabled(dialog, IDC_VFW_KEY_EDIT);
    // For 8-bit frames, the run-length encoder comes first in the list.
    Choose(dialog, 0);
    keysAfter = Enabled(dialog, IDC_VFW_KEY_EDIT);
    CheckDlgButton(dialog, IDC_VFW_KEY_CHECK, BST_CHECKED);
    SetDlgItemInt(dialog, IDC_VFW_KEY_EDIT, 5, FALSE);
  };
  ASSERT_TRUE(Run(8));
  EXPECT_FALSE(keysBefore) << "full frames are all key frames";
  EXPECT_TRUE(keysAfter);
  EXPECT_EQ(pc.fccHandler, kMrle);
  EXPECT_EQ(pc.fccType, static_cast<DWORD>(ICTYPE_VIDEO));
  EXPECT_EQ(pc.lKey, 5);
  EXPECT_EQ(pc.lDataRate, 0) << "no built-in compressor aims at a data rate";
  EXPECT_EQ(pc.lQ, 10000);
  EXPECT_EQ(pc.cbState, 0);
  // OK leaves the chosen compressor open in the record, ready to be asked about itself.
  ASSERT_NE(pc.hic, 0u);
  ICINFO info{};
  EXPECT_GT(ICGetInfo(pc.hic, &info, sizeof info), 0);
  EXPECT_EQ(info.fccHandler, kMrle);
}

TEST_F(CompressorDialogTest, StartsOnTheCallersChoiceAndFields) {
  pc.dwFlags = ICMF_COMPVARS_VALID;
  pc.fccHandler = kMrle;
  pc.lKey = 7;
  LRESULT selected = -1;
  UINT key = 0;
  bool ticked = false;
  script.steps = [&](HWND dialog) {
    selected = SendDlgItemMessageA(dialog, IDC_VFW_COMPRESSOR, CB_GETCURSEL, 0, 0);
    key = GetDlgItemInt(dialog, IDC_VFW_KEY_EDIT, nullptr, FALSE);
    ticked = IsDlgButtonChecked(dialog, IDC_VFW_KEY_CHECK) == BST_CHECKED;
    // The 7 stays in the edit field, so the zero expected below can only come from the missing
    // tick.
    CheckDlgButton(dialog, IDC_VFW_KEY_CHECK, BST_UNCHECKED);
  };
  ASSERT_TRUE(Run(8));
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(key, 7u);
  EXPECT_TRUE(ticked);
  EXPECT_EQ(pc.lKey, 0) << "an unticked field asks for nothing";
}

TEST_F(CompressorDialogTest, FieldsTheCallerDoesNotAskForAreHidden) {
  bool keyShown = true, rateShown = true;
  script.steps = [&](HWND dialog) {
    keyShown = IsWindowVisible(GetDlgItem(dialog, IDC_VFW_KEY_CHECK)) != 0;
    rateShown = IsWindowVisible(GetDlgItem(dialog, IDC_VFW_RATE_CHECK)) != 0;
  };
  // Without flags, neither the key frame nor the data rate fields are asked for. At 24 bits, full
  // frames are the one entry, so OK picks them.
  ASSERT_TRUE(Run(24, 0));
  EXPECT_FALSE(keyShown);
  EXPECT_FALSE(rateShown);
  EXPECT_EQ(pc.fccHandler, kDib);
}

TEST_F(CompressorDialogTest, CancelAndBadRecordsLeaveTheRecordAlone) {
  pc.fccHandler = kDib;
  pc.lKey = 3;
  script.button = IDCANCEL;
  EXPECT_FALSE(Run(8));
  EXPECT_EQ(pc.fccHandler, kDib);
  EXPECT_EQ(pc.lKey, 3);
  EXPECT_EQ(pc.hic, 0u);

  // A fresh script has no dialog handle, so the check at the end shows whether one of these calls
  // opened a dialog.
  script = Script{};
  COMPVARS wrongSize{};
  wrongSize.cbSize = 12;
  BITMAPINFOHEADER bi = Frames(8);
  EXPECT_FALSE(ICCompressorChoose(0, 0, &bi, nullptr, &wrongSize, nullptr));
  EXPECT_FALSE(ICCompressorChoose(0, 0, &bi, nullptr, nullptr, nullptr));
  BITMAPINFOHEADER sixteen = Frames(16);
  EXPECT_FALSE(ICCompressorChoose(0, 0, &sixteen, nullptr, &pc, nullptr)) << "nothing takes 16-bit frames";
  EXPECT_EQ(script.dialog, 0u) << "no dialog was shown";
}

TEST_F(CompressorDialogTest, EnumeratesTheListByPositionAndHandler) {
  ICINFO info{};
  // A small number in place of a handler is taken as a position in the list, and the first one
  // past the end fails.
  ASSERT_TRUE(ICInfo(ICTYPE_VIDEO, 0, &info));
  EXPECT_EQ(info.fccHandler, kMrle);
  ASSERT_TRUE(ICInfo(ICTYPE_VIDEO, 1, &info));
  EXPECT_EQ(info.fccHandler, kDib);
  EXPECT_FALSE(ICInfo(ICTYPE_VIDEO, 2, &info));
  // Handlers are matched without regard to upper or lower case.
  EXPECT_TRUE(ICInfo(ICTYPE_VIDEO, mmioFOURCC('m', 'r', 'l', 'e'), &info));
  EXPECT_FALSE(ICInfo(ICTYPE_VIDEO, mmioFOURCC('c', 'v', 'i', 'd'), &info));
  EXPECT_FALSE(ICInfo(mmioFOURCC('a', 'u', 'd', 'c'), 0, &info));
}

}  // namespace compressor_dialog_test
