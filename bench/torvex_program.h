// The 3D program started inside a benchmark as a tool starts it: headless,
// its settings in a store of the run's own, a scratch folder its install
// folder and working folder (the new project's template copied in from the
// build's install folder), unattended while it starts (its New Model
// dialog goes unanswered) and, when asked, afterwards; ended as its loop
// ends it once its main window has gone, the working folder put back.
#pragma once

#include <stdlib.h>

#include <platform/afx.h>
#include <platform/modules.h>
#include <platform/user.h>

#include <filesystem>
#include <memory>

#include "shell/app/modeler_app.h"

class TorvexProgram {
 public:
  TorvexProgram(const std::filesystem::path& install, const std::filesystem::path& folder, bool unattended)
      : caller_(std::filesystem::current_path()) {
    setenv("QND_DISPLAY", "headless", 1);
    setenv("QND_UNATTENDED", "1", 1);
    setenv("QND_CONFIG_DIR", (folder / "config").c_str(), 1);
    for (const char* work : {"MAPS", "PROJECTS", "OBJECTS", "IMAGES", "MOVIES", "TEMPLATES"})
      std::filesystem::create_directories(folder / work);
    for (const char* file : {"TEMPLATES/Default.3DT", "TEMPLATES/Default.MDL"})
      std::filesystem::copy_file(install / file, folder / file, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::current_path(folder);
    app_ = std::make_unique<ModelerApp>();
    AfxWinInit(platform::ModuleForAddress(reinterpret_cast<const void*>(&Here)), 0, const_cast<LPSTR>(""),
               SW_SHOWNORMAL);
    started_ = app_->InitInstance() != FALSE && app_->Document() != nullptr;
    if (!unattended) unsetenv("QND_UNATTENDED");
  }
  ~TorvexProgram() {
    if (app_->m_pMainWnd != nullptr && app_->m_pMainWnd->m_hWnd != 0) app_->m_pMainWnd->DestroyWindow();
    MSG msg{};
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    app_->ExitInstance();
    app_.reset();
    std::filesystem::current_path(caller_);
  }
  TorvexProgram(const TorvexProgram&) = delete;
  TorvexProgram& operator=(const TorvexProgram&) = delete;

  bool Started() const { return started_; }
  ModelerApp& App() { return *app_; }

 private:
  static void Here() {}

  std::filesystem::path caller_;
  std::unique_ptr<ModelerApp> app_;
  bool started_ = false;
};
