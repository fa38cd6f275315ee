// What the galleries' tests share: a top-level host window on the headless
// screen, the virtual clock the timers run on, settings kept in a map and
// the motion assignments the galleries ask for, recorded.
#pragma once

#include <gtest/gtest.h>
#include <platform/afx/wnd.h>
#include <platform/clock.h>
#include <platform/display.h>
#include <platform/user.h>
#include <qndtest/framework_windows.h>

#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "galleries/gallery_host.h"

namespace gallerytest {

class SettingsHost : public GalleryHost {
 public:
  bool GetBinarySetting(int id, void* buffer, int size) override {
    const auto found = settings.find(id);
    if (found == settings.end() || static_cast<int>(found->second.size()) != size) return false;
    std::memcpy(buffer, found->second.data(), found->second.size());
    return true;
  }
  void SetBinarySetting(int id, const void* data, int size) override {
    const auto* bytes = static_cast<const unsigned char*>(data);
    settings[id].assign(bytes, bytes + size);
  }
  struct Assignment {
    int kind;
    MotionOptions options;
    int redraw, undo;
  };
  int ApplyMotionPreset(int kind, const MotionOptions& options, int redraw, int undo) override {
    assignments.push_back({kind, options, redraw, undo});
    return onAssign ? onAssign(kind) : 1;
  }
  int ExchangeDisplayMode(int mode) override { return std::exchange(displayMode, mode); }

  std::map<int, std::vector<unsigned char>> settings;
  std::vector<Assignment> assignments;
  int (*onAssign)(int kind) = nullptr;
  int displayMode = 1;
};

// A plain top-level window the galleries are created in.
class HostWindow : public CWnd {
 public:
  HostWindow() {
    CreateEx(0, qndtest::FrameworkWindowClass("GalleryTestHost", true), "host", WS_POPUP | WS_VISIBLE, 0, 0, 640, 520,
             0, 0, nullptr);
  }
  ~HostWindow() override {
    if (m_hWnd) DestroyWindow();
  }
};

class GalleryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClockSource(clock);
    InstallGalleryHost(&host);
  }
  void TearDown() override {
    InstallGalleryHost(nullptr);
    qndtest::PumpMessages();
    platform::SetClockSource(nullptr);
  }
  void Advance(int milliseconds) {
    clock->advance(static_cast<std::uint64_t>(milliseconds));
    qndtest::PumpMessages();
  }
  // A left click in the middle of the window, as the user makes it.
  static void Click(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    platform::display::InjectMouse(x, y, platform::display::Button::Left, true);
    platform::display::InjectMouse(x, y, platform::display::Button::Left, false);
    qndtest::PumpMessages();
  }

  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(10'000);
  SettingsHost host;
};

}  // namespace gallerytest
