// The slide editors in the tabbed view on the real engine, headless: an
// application, a new presentation of two slides and a master, a frame
// whose view is a tabbed view made with the editors in place of their
// stand-ins, and a window that records the notifier's codes.
#pragma once

#include <platform/afx/control_bars.h>
#include <platform/afx/frame_wnd.h>
#include <platform/modules.h>
#include <platform/user.h>
#include <qnden50/objects.h>

#include <gtest/gtest.h>
#include <qndtest/framework_windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "editor/slide_edit_view.h"
#include "notify/notifier.h"
#include "shell/qnd_tab_view.h"
#include "shell/tests/shell_fixture.h"

namespace qndtest_editor {

using qndtest_shell::NotificationRecorder;

// A tabbed view whose only pane view is `view`, in pane slot `slot`.
class TabViewWithPane : public bxCQndTabView {
 public:
  TabViewWithPane(int paneSlot, bxCQndView* paneView) : slot(paneSlot), view(paneView) {}

 protected:
  std::vector<bxCQndView*> FindPaneViews() override {
    std::vector<bxCQndView*> views(8, nullptr);
    views[static_cast<size_t>(slot)] = view;
    return views;
  }

 private:
  int slot;
  bxCQndView* view;
};

class EditorTest : public qndtest_shell::ShellTest<bxCQndApp, bxCQndDoc> {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The tabbed view, `width` by `height`, showing the slide editor.
  void MakeTabView(int width = 640, int height = 480);
  // Items of the page placed in inches (16.16); a rectangle filled with the colour.
  qxObject* AddRectangle(qxObject* page, LONG left, LONG top, LONG width, LONG height, COLORREF fill);
  qxObject* AddItem(qxObject* page, DWORD type, LONG left, LONG top, LONG width, LONG height);
  void ShowGrid(LONG spacing);
  bxCSlideEditView* Editor(int index) { return dynamic_cast<bxCSlideEditView*>(tab->GetViewAt(index)); }
  std::vector<LONG> TakeCodes() { return recorder.TakeCodes(); }

  static constexpr LONG kInch = 0x10000;
  NotificationRecorder recorder;
  std::unique_ptr<bxCQndTabView> tab;
  qxObject* slide1 = nullptr;
  qxObject* slide2 = nullptr;
  qxObject* master = nullptr;
};

}  // namespace qndtest_editor
