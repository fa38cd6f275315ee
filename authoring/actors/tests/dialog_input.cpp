/*
 * Drives dialogs through the display's injected mouse and keys, and reads back control states,
 * texts and pictures. The click helpers find a centre in screen coordinates and end in ClickAt,
 * which pumps messages so that the click has been handled on return. PressKey leaves its key
 * queued instead.
 */
#include "dialog_input.h"

#include <platform/display.h>
#include <platform/user.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace actors_test {

using platform::display::Button;

void ClickOn(HWND dialog, int id) {
  const HWND control = ::GetDlgItem(dialog, id);
  ASSERT_TRUE(control != 0) << id;
  RECT r{};
  ::GetWindowRect(control, &r);
  ClickAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

void ClickAt(POINT p) {
  platform::display::InjectMouse(p.x, p.y);
  // The move comes first, so the press arrives with the pointer already over the target.
  platform::display::InjectMouse(p.x, p.y, Button::Left, true);
  platform::display::InjectMouse(p.x, p.y, Button::Left, false);
  qndtest::PumpMessages();
}

void PressKey(UINT key) {
  platform::display::InjectKey(key, true);
  platform::display::InjectKey(key, false);
}

void TypeInto(HWND dialog, int id, const char* text) {
  const HWND edit = ::GetDlgItem(dialog, id);
  ::SetFocus(edit);
  ::SendMessageA(edit, EM_SETSEL, 0, -1);
  ::SendMessageA(edit, WM_CHAR, VK_BACK, 0);
  // Backspace has just removed the selected text. The cast keeps characters above 127 from being
  // sign-extended into the message parameter.
  for (const char* c = text; *c; ++c) ::SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*c), 0);
  qndtest::PumpMessages();
}

// A box in the indeterminate state counts as not checked.
BOOL Checked(HWND dialog, int id) { return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

BOOL Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)); }

std::string WindowText(HWND window) {
  // Longer titles are cut to 127 characters.
  char text[128] = {};
  ::GetWindowTextA(window, text, sizeof text);
  return text;
}

std::string Snapshot(HWND window, const char* name) {
  // Pending messages and painting are finished first, or the picture could show an earlier state.
  qndtest::PumpMessages();
  ::UpdateWindow(window);
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "actors";
  std::filesystem::create_directories(folder);
  const std::string shot = (folder / name).string();
  EXPECT_TRUE(platform::display::SaveWindowPng(window, shot));
  return qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/" + name);
}

}  // namespace actors_test

namespace actors_test {

void ClickListEntry(HWND dialog, int id, int index) {
  const HWND list = ::GetDlgItem(dialog, id);
  RECT r{};
  // An index past the end answers LB_ERR, which stops the helper before it clicks.
  ASSERT_NE(::SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)), LB_ERR);
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ::ClientToScreen(list, &p);
  ClickAt(p);
}

}  // namespace actors_test
