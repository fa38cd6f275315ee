// Accelerator tables: loaded from resources, copied, looked up, and key
// messages translated into WM_COMMAND.
#include "data/res_test_ids.h"
#include "res/accelerator_table.h"

#include <platform/core.h>
#include <platform/modules.h>
#include <platform/res.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Accelerators, LoadAndCopy) {
  HACCEL table = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(IDR_MAIN));
  ASSERT_NE(table, 0u);
  ASSERT_EQ(CopyAcceleratorTableA(table, nullptr, 0), 4);
  ACCEL entries[4] = {};
  EXPECT_EQ(CopyAcceleratorTableA(table, entries, 4), 4);
  EXPECT_EQ(entries[0].fVirt, 0);
  EXPECT_EQ(entries[0].key, 15);  // ^O
  EXPECT_EQ(entries[0].cmd, ID_FILE_OPEN);
  EXPECT_EQ(entries[2].fVirt, FVIRTKEY | FSHIFT);
  EXPECT_EQ(entries[2].key, VK_F1);
  EXPECT_EQ(entries[3].fVirt, FALT);  // the end flag is not kept
  EXPECT_EQ(CopyAcceleratorTableA(table, entries, 2), 2);
  EXPECT_TRUE(DestroyAcceleratorTable(table));
  EXPECT_FALSE(DestroyAcceleratorTable(table));
  EXPECT_EQ(CopyAcceleratorTableA(table, nullptr, 0), 0);
  EXPECT_EQ(LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(999)), 0u);
}

TEST(Accelerators, Lookup) {
  const std::vector<ACCEL> table = {
      {FVIRTKEY, VK_F1, 1}, {FVIRTKEY | FSHIFT, VK_F1, 2}, {0, 'x', 3}, {FALT, 'x', 4}, {FVIRTKEY | FCONTROL, 'X', 5}};
  struct Case {
    WORD key;
    BYTE modifiers;
    int command;  // 0: none
  };
  const Case cases[] = {
      {VK_F1, FVIRTKEY, 1},
      {VK_F1, FVIRTKEY | FSHIFT, 2},
      {VK_F1, FVIRTKEY | FCONTROL, 0},
      {'x', 0, 3},
      {'x', FALT, 4},
      {'X', FVIRTKEY | FCONTROL, 5},
      {'X', FVIRTKEY, 0},
      {'X', 0, 0},
  };
  for (const Case& c : cases) {
    auto found = platform::res::FindAccelerator(table, c.key, c.modifiers);
    EXPECT_EQ(found.value_or(0), c.command) << c.key << " " << int(c.modifiers);
  }
}

TEST(Accelerators, ResourceLayoutIsChecked) {
  const BYTE unterminated[] = {0x01, 0, 0x70, 0, 5, 0, 0, 0};
  EXPECT_FALSE(platform::res::ParseAcceleratorTable(unterminated));
  const BYTE one[] = {0x81, 0, 0x70, 0, 5, 0, 0, 0, 0xFF};
  auto parsed = platform::res::ParseAcceleratorTable(one);
  ASSERT_TRUE(parsed);
  ASSERT_EQ(parsed->size(), 1u);
  EXPECT_EQ((*parsed)[0].fVirt, FVIRTKEY);
}

std::vector<WPARAM> commands;

LRESULT CALLBACK Recorder(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) commands.push_back(wParam);
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST(Accelerators, TranslateSendsCommands) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = Recorder;
  wc.lpszClassName = "ResAcceleratorTarget";
  ASSERT_TRUE(RegisterClassA(&wc));
  HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  ASSERT_NE(hwnd, 0u);
  HACCEL table = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(IDR_MAIN));
  BYTE keys[256] = {};
  struct Case {
    UINT message;
    WPARAM key;
    bool shift;
    int translated;
  };
  const Case cases[] = {
      {WM_KEYDOWN, VK_F1, false, ID_HELP_INDEX},
      {WM_KEYDOWN, VK_F1, true, IDCANCEL},
      {WM_CHAR, 15, false, ID_FILE_OPEN},
      {WM_KEYUP, VK_F1, false, 0},
      {WM_KEYDOWN, VK_F2, false, 0},
  };
  for (const Case& c : cases) {
    keys[VK_SHIFT] = c.shift ? 0x80 : 0;
    SetKeyboardState(keys);
    commands.clear();
    MSG msg{hwnd, c.message, c.key, 0, 0, {0, 0}};
    EXPECT_EQ(TranslateAcceleratorA(hwnd, table, &msg), c.translated ? 1 : 0) << c.key;
    EXPECT_EQ(commands, c.translated ? std::vector<WPARAM>{static_cast<WPARAM>(MAKELONG(c.translated, 1))} : std::vector<WPARAM>{});
  }
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  MSG msg{hwnd, WM_KEYDOWN, VK_F1, 0, 0, {0, 0}};
  EXPECT_EQ(TranslateAcceleratorA(hwnd, 0x1234, &msg), 0);
  DestroyAcceleratorTable(table);
  DestroyWindow(hwnd);
}

}  // namespace
