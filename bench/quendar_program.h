// What the benchmarks of the authoring program share: the program started
// headless in its real main window without dialogs to answer, a
// presentation filled to a number of slides of rectangles, the thread's CPU
// clock and the message pump.
#pragma once

#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <platform/afx/win_app.h>
#include <platform/modules.h>
#include <platform/user.h>
#include <qnden50/objects.h>

#include "qndapp.h"
#include "qnddoc.h"
#include "shell/main_wnd.h"
#include "shell/qnd_tab_view.h"

namespace benchquendar {

inline double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

inline void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// The slides' items in order, after the presentation is filled to `slides`
// slides of `itemsPerSlide` rectangles each.
inline std::vector<std::pair<qxObject*, qxObject*>> Fill(qxObject* presentation, int slides, int itemsPerSlide) {
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  LONG count = 0;
  qxCountObjects(presentation, &walk, &count);
  for (LONG i = count; i < slides; ++i) {
    qxObject* slide = nullptr;
    qxAddNewObject(presentation, nullptr, qxTypeSlide, &slide);
  }
  std::vector<std::pair<qxObject*, qxObject*>> items;
  qxObject* slide = nullptr;
  for (LONG status = qxGetFirst(presentation, &walk, &slide); status == qxOK && slide != nullptr;
       status = qxGetNext(&walk, &slide)) {
    for (int i = 0; i < itemsPerSlide; ++i) {
      qxObject* item = nullptr;
      if (qxAddNewObject(slide, nullptr, static_cast<DWORD>(qxClassItem) | qxKindRectangle, &item) == qxOK)
        items.emplace_back(slide, item);
    }
  }
  return items;
}

// The program as a user starts it, headless, in a settings folder of its
// own that goes with it; `ready` once its main window and document exist.
struct Program {
  std::string config;
  bxCQndApp app;
  bool ready = false;
  bool exited = false;
  char line[1] = {'\0'};

  explicit Program(const std::string& name)
      : config("/tmp/" + name + ".config." + std::to_string(getpid())) {
    setenv("QND_CONFIG_DIR", config.c_str(), 1);
    setenv("QND_DISPLAY", "headless", 1);
    setenv("QND_UNATTENDED", "1", 1);
    app.m_pFrameClass = RUNTIME_CLASS(bxCMainWnd);
    app.m_pViewClass = RUNTIME_CLASS(bxCQndTabView);
    AfxWinInit(platform::ModuleForAddress(reinterpret_cast<const void*>(&ThreadSeconds)), 0, line, SW_SHOWNORMAL);
    app.m_lpCmdLine = line;
    ready = app.InitInstance() && qndGetMainWnd() != nullptr && app.GetActiveQndDoc() != nullptr;
    Pump();
  }
  // The program's own message loop until its main window closes.
  int Run() {
    exited = true;
    return app.Run();
  }
  ~Program() {
    if (CWnd* main = app.m_pMainWnd; main != nullptr && main->m_hWnd != 0) main->DestroyWindow();
    if (!exited) app.ExitInstance();
    std::filesystem::remove_all(config);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
};

}  // namespace benchquendar
