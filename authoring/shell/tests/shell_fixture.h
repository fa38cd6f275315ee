// What the shell's and the slide editor's headless tests on the real engine
// share: the test's own folder, an application with its settings and engine
// context, a visible frame as its main window, a new document, a window
// that records the notifier's traffic, and media resources made through
// the engine's own picture load.
#pragma once

#include <platform/afx/frame_wnd.h>
#include <platform/modules.h>
#include <platform/user.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "notify/notification.h"
#include "notify/notifier.h"

namespace qndtest_shell {

// Records every notification it receives: the code and its data.
class NotificationRecorder : public CWnd {
 public:
  std::vector<LONG> codes;
  std::vector<DWORD_PTR> data;

  // The codes recorded so far, emptied (with their data).
  std::vector<LONG> TakeCodes() {
    std::vector<LONG> taken = codes;
    codes.clear();
    data.clear();
    return taken;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_BXNOTIFY) {
      codes.push_back(static_cast<LONG>(wParam));
      data.push_back(reinterpret_cast<bxCNotification*>(lParam)->m_data);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A media resource of the request's file through the engine's own picture
// load, joined to the presentation as the resources pane keeps it.
inline LONG LoadMediaResource(qxLoadRequest* request, qxObject** out) {
  *out = nullptr;
  qxLoadRequest media = *request;
  media.operation = qx_operation::kAnyMedia;
  media.selector = qx_selector::kTarget;
  if (LONG status = qxLoadPresentation(&media)) return status;
  if (LONG status = qxInsertObject(request->target, media.result, nullptr)) {
    qxDisposeObject(media.result);
    return status;
  }
  *out = media.result;
  return qxOK;
}

// The application of type App with a new document of type Doc.
template <class App, class Doc>
class ShellTest : public testing::Test {
 protected:
  // The folder, the application (its preferences read when asked), the
  // frame of `title` at `rect` as its main window, the engine context and
  // the new document.
  void OpenShell(const char* title, RECT rect, bool readPreferences) {
    folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) /
             testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(folder);
    app = std::make_unique<App>();
    AfxWinInit(platform::ModuleForAddress(reinterpret_cast<const void*>(&kAnchor)), 0, commandLine.data(),
               SW_SHOWNORMAL);
    ASSERT_TRUE(app->CreateSettings());
    if (readPreferences) app->ReadPreferences(0);
    ASSERT_TRUE(frame.Create(nullptr, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect));
    app->m_pMainWnd = &frame;
    ASSERT_EQ(app->OpenEngineContext(), qxOK);
    doc = std::make_unique<Doc>();
    ASSERT_TRUE(doc->OnNewDocument());
  }
  // Undoes OpenShell, once the test's own windows are gone.
  void CloseShell() {
    if (doc) doc->DeleteContents();
    doc.reset();
    app->CloseEngineContext();
    if (frame.m_hWnd) frame.DestroyWindow();
    app->m_pMainWnd = nullptr;
    app->DeleteSettings();
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  qxObject* Presentation() { return doc->GetPresentation(); }
  qxObject* AddPage(DWORD type) {
    qxObject* page = nullptr;
    EXPECT_EQ(qxAddNewObject(Presentation(), nullptr, type, &page), qxOK);
    return page;
  }

  static constexpr int kAnchor = 0;
  std::filesystem::path folder;
  std::vector<char> commandLine{'\0'};
  std::unique_ptr<App> app;
  std::unique_ptr<Doc> doc;
  CFrameWnd frame;
};

}  // namespace qndtest_shell
