// What the fills' window tests share: a library store of their own, message
// boxes answered from a script, typing into an edit, and a window's picture
// against its reviewed golden.
#pragma once

#include "preferences/app_settings.h"

#include <platform/display.h>
#include <platform/user.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>
#include <qndul50/settings.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fills_test {

// A dialog run modally whose `body` runs once it shows: on a timer, which
// fires when the modal loop has shown the dialog and has nothing else to
// do. The body ends it.
template <class Self, class Dialog>
class Scripted : public Dialog {
 public:
  using Dialog::Dialog;
  std::function<void(Self&)> body;

  BOOL OnInitDialog() override {
    const BOOL result = Dialog::OnInitDialog();
    this->SetTimer(kScriptTimer, 1, nullptr);
    return result;
  }

 protected:
  static constexpr UINT_PTR kScriptTimer = 0x5C41;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TIMER && wParam == kScriptTimer) {
      this->KillTimer(kScriptTimer);
      if (body) body(static_cast<Self&>(*this));
      return 0;
    }
    return Dialog::WindowProc(message, wParam, lParam);
  }
};

// The engine and the profile functions name files in Windows form: drive C:
// is the host's root.
inline std::string WindowsPath(const std::filesystem::path& host) {
  std::string path = "C:" + host.string();
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// A folder of the test's own under the test temporary folder, emptied.
inline std::filesystem::path TestFolder(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "fills" / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// The program's settings, made once, which name the fills' folders.
inline bxCQndAppSettings& TestApp() {
  static bxCQndAppSettings* app = [] {
    auto* made = new bxCQndAppSettings("QuendarFillsTest");
    made->CreateSettings();
    return made;
  }();
  return *app;
}

// The directory setting names the test's folder.
inline void SetFillsFolder(const char* setting, const std::filesystem::path& folder) {
  TestApp().m_pMachineSettings->WriteString("Directories", setting, (WindowsPath(folder) + "\\").c_str());
}

// A gradient library in a profile file of the test's own.
struct IniLibrary {
  IniLibrary()
      : file(TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()) / "gradients.ini"),
        store(WindowsPath(file).c_str()) {}
  void Put(const char* name, const char* value) { store.WriteString("UserGradients", name, value); }
  std::string Get(const char* name) {
    CString value;
    store.GetString("UserGradients", name, "", value);
    return static_cast<LPCSTR>(value);
  }
  std::filesystem::path file;
  bxCIniSettings store;
};

// Each box takes the next answer (the box's default when none is left) and
// its text is kept.
class MessageBoxScript {
 public:
  MessageBoxScript()
      : previous_(platform::user::SetMessageBoxHandler([this](const platform::user::MessageBoxRequest& box) {
          texts.push_back(box.text);
          types.push_back(box.type);
          if (answers.empty()) return platform::user::DefaultMessageBoxAnswer(box.type);
          const int answer = answers.front();
          answers.pop_front();
          return answer;
        })) {}
  ~MessageBoxScript() { platform::user::SetMessageBoxHandler(previous_); }
  MessageBoxScript(const MessageBoxScript&) = delete;
  MessageBoxScript& operator=(const MessageBoxScript&) = delete;

  std::deque<int> answers;
  std::vector<std::string> texts;
  std::vector<UINT> types;

 private:
  platform::user::MessageBoxHandler previous_;
};

inline std::string ItemText(HWND dialog, int id) {
  char text[256] = {};
  ::GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// Replaces an edit's text key by key, as the user types it.
inline void TypeInto(HWND dialog, int id, const char* text) {
  const HWND edit = ::GetDlgItem(dialog, id);
  ::SetFocus(edit);
  ::SendMessageA(edit, EM_SETSEL, 0, -1);
  ::SendMessageA(edit, WM_CHAR, VK_BACK, 0);
  for (const char* c = text; *c; ++c) ::SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*c), 0);
}

inline void SnapshotMatches(HWND window, const char* name) {
  qndtest::PumpMessages();
  ::UpdateWindow(window);
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "fills" / "shots";
  std::filesystem::create_directories(folder);
  const std::string shot = (folder / name).string();
  ASSERT_TRUE(platform::display::SaveWindowPng(window, shot));
  EXPECT_EQ(qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/" + name), "0") << name;
}

}  // namespace fills_test
