// The 3D program run inside the test: a fresh install folder (the build's
// template and sample copied in) made current, the program's registry
// section emptied, message boxes recorded and answered by the test, and
// the application object started and ended as the program does.
#pragma once

#include <platform/afx.h>
#include <platform/modules.h>
#include <platform/registry.h>
#include <platform/user/commdlg.h>
#include <platform/sync.h>
#include <platform/user/hooks.h>
#include <platform/user.h>
#include <platform/user/message_box.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "shell/app/modeler_app.h"
#include "shell/context/modeler_context.h"
#include "shell/document/mv_doc.h"
#include <qndtest/framework_windows.h>

namespace torvextest {

namespace fs = std::filesystem;

// A host path in the Windows form the program names files in (C: is /).
inline std::string Windows(const fs::path& host) {
  std::string text = "C:" + host.string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

inline std::vector<char> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void Write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline const char kProgramKey[] = "Software\\Zeltrano\\Zeltran 3D TORVEX!";

// Whether a command's update handlers, as the menu asks them through the
// target, leave it enabled: 1 or 0, -1 when none of them said.
inline int UpdatedEnable(CCmdTarget& target, UINT id) {
  struct Recording : CCmdUI {
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    int enabled = -1;
  } state;
  state.m_nID = id;
  state.DoUpdate(&target, FALSE);
  return state.enabled;
}

class TorvexAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tmp = std::getenv("QND_TEST_TMP");
    folder_ = fs::path(tmp ? tmp : fs::temp_directory_path().string()) /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder_);
    for (const char* name : {"MAPS", "PROJECTS", "OBJECTS", "IMAGES", "MOVIES", "TEMPLATES"})
      fs::create_directories(folder_ / name);
    const fs::path install = QND_TORVEX_INSTALL;
    for (const char* file : {"TEMPLATES/Default.3DT", "TEMPLATES/Default.MDL", "PROJECTS/Sample.3dt",
                             "PROJECTS/Sample.MDL"})
      fs::copy_file(install / file, folder_ / file);
    for (const char* section : {"Settings", "Recent File List"})
      RegDeleteKeyA(HKEY_CURRENT_USER, (std::string(kProgramKey) + "\\" + section).c_str());
    fs::current_path(folder_);
    boxes_.clear();
    platform::user::SetMessageBoxHandler([this](const platform::user::MessageBoxRequest& box) {
      boxes_.push_back(box);
      if (!answers_.empty()) {
        const int answer = answers_.front();
        answers_.erase(answers_.begin());
        return answer;
      }
      return platform::user::DefaultMessageBoxAnswer(box.type);
    });
  }
  void TearDown() override {
    Stop();
    platform::user::SetMessageBoxHandler(nullptr);
    fs::current_path(folder_.parent_path());
  }

  // Starts the program; the modal dialogs of its start-up (the New Model
  // dialog of a start without a file) run `startSteps_`, the rest cancelled.
  bool Start(const std::string& commandLine = "") {
    app_ = std::make_unique<ModelerApp>();
    commandLine_ = commandLine;
    AfxWinInit(platform::ModuleForAddress(reinterpret_cast<const void*>(&Windows)), 0, commandLine_.data(),
               SW_SHOWNORMAL);
    steps_ = std::move(startSteps_);
    startSteps_.clear();
    Driver() = this;
    const HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, &StartHook, 0, GetCurrentThreadId());
    const bool started = app_->InitInstance() != FALSE;
    UnhookWindowsHookEx(hook);
    // Later dialogs wait for the test's own driving.
    if (drivenWindow_ && IsWindow(drivenWindow_))
      SetWindowLongPtrA(drivenWindow_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(mainProc_));
    drivenWindow_ = 0;
    steps_.clear();
    return started;
  }
  // Ends the program as its loop does once the main window has gone.
  int Stop() {
    if (!app_) return 0;
    if (app_->m_pMainWnd && app_->m_pMainWnd->m_hWnd) app_->m_pMainWnd->DestroyWindow();
    Pump();
    const int code = app_->ExitInstance();
    app_.reset();
    // The next program's main window drives its own dialogs.
    drivenWindow_ = 0;
    return code;
  }
  static void Pump() { qndtest::PumpMessages(); }
  // Messages through the application's loop: its keys and pre-translation.
  void PumpApp() {
    MSG msg{};
    while (PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT) app_->PumpMessage();
  }
  // Runs the steps, one each time a modal dialog of the main window waits;
  // with none left the dialog is cancelled.
  void DriveDialogs(std::deque<std::function<void(HWND)>> steps) {
    steps_ = std::move(steps);
    Driver() = this;
    DriveWindow(app_->m_pMainWnd->m_hWnd);
  }
  // The owner's idle messages of modal loops run the steps from now on.
  void DriveWindow(HWND owner) {
    if (owner == drivenWindow_) return;
    drivenWindow_ = owner;
    mainProc_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(owner, GWLP_WNDPROC));
    SetWindowLongPtrA(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DrivingProc));
  }
  static std::function<void(HWND)> TypeAndOk(const std::string& text) {
    return [text](HWND dialog) {
      SetDlgItemTextA(dialog, edt1, text.c_str());
      SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    };
  }
  // The main window's command, as its menu or key gives it.
  void Command(UINT id) {
    app_->m_pMainWnd->SendMessage(WM_COMMAND, id, 0);
    Pump();
  }
  CMVDoc* Doc() const { return app_ ? app_->Document() : nullptr; }
  ModelerContext& Context() const { return *app_->Context(); }
  std::string Folder(int index) const { return Context().Path(index).GetText(); }
  std::string In(const std::string& name) const { return Windows(folder_) + "\\" + name; }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : boxes_) texts.push_back(box.text);
    return texts;
  }
  std::string ProfileValue(const char* section, const char* name) const {
    HKEY key = 0;
    if (RegOpenKeyA(HKEY_CURRENT_USER, (std::string(kProgramKey) + "\\" + section).c_str(), &key) != 0) return {};
    char value[512] = {};
    DWORD size = sizeof value;
    DWORD type = 0;
    const LONG found = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    if (found != 0) return {};
    if (type == REG_DWORD) return std::to_string(*reinterpret_cast<const DWORD*>(value));
    return value;
  }

  static TorvexAppTest*& Driver() {
    static TorvexAppTest* driver = nullptr;
    return driver;
  }
  // The idle message of a modal loop runs the next step, or cancels.
  void Step(HWND dialog) {
    if (steps_.empty()) {
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      return;
    }
    auto step = std::move(steps_.front());
    steps_.pop_front();
    step(dialog);
    PostMessageA(dialog, WM_NULL, 0, 0);
  }
  // The first idle message of a start-up dialog makes its owner driven; the
  // steps run from its next one (a hook runs no nested dialog's steps).
  static LRESULT CALLBACK StartHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == WM_ENTERIDLE && sent->wParam == MSGF_DIALOGBOX) {
      Driver()->DriveWindow(sent->hwnd);
      // The loop waits for a message before it idles again.
      PostMessageA(static_cast<HWND>(sent->lParam), WM_NULL, 0, 0);
    }
    return CallNextHookEx(0, code, wParam, lParam);
  }
  static LRESULT CALLBACK DrivingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TorvexAppTest* self = Driver();
    if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX) {
      self->Step(static_cast<HWND>(lParam));
      return 0;
    }
    return CallWindowProcA(self->mainProc_, window, message, wParam, lParam);
  }

  fs::path folder_;
  std::string commandLine_;
  std::deque<std::function<void(HWND)>> steps_;
  std::deque<std::function<void(HWND)>> startSteps_;
  WNDPROC mainProc_ = nullptr;
  HWND drivenWindow_ = 0;
  std::unique_ptr<ModelerApp> app_;
  std::vector<platform::user::MessageBoxRequest> boxes_;
  std::vector<int> answers_;
};

}  // namespace torvextest
