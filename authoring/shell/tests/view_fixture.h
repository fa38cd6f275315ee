// The base view on the real engine, headless: an application with recording
// neighbours, a new presentation, a frame whose active view is a test view
// with its own port, and a window that records the notifier's traffic.
#pragma once

#include <platform/afx/frame_wnd.h>
#include <platform/afx/msg_map.h>
#include <platform/modules.h>
#include <platform/user.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "frame/tab_view.h"
#include "notify/notifier.h"
#include "objects/walk_helpers.h"
#include "shell/qnd_view.h"
#include "shell_fixture.h"

namespace qndtest_view {

using Log = std::vector<std::string>;

// Media resources through the engine's own picture load, as the resources
// subsystem will make them; a scripted status instead when one is set.
class RecordingPickers : public qndPickerServices {
 public:
  explicit RecordingPickers(Log& log) : log_(log) {}
  LONG MakeMediaResource(qxLoadRequest* request, DWORD resourceClass, qxObject** out) override {
    log_.push_back("MakeMediaResource " + std::to_string(resourceClass));
    *out = nullptr;
    if (answer) return *answer;
    return qndtest_shell::LoadMediaResource(request, out);
  }
  std::optional<LONG> answer;

 private:
  Log& log_;
};

class RecordingEditingTools : public qndEditingToolServices {
 public:
  explicit RecordingEditingTools(Log& log) : log_(log) {}
  void ExtendSlideDuration(CWnd*, qxObject* item, qxObject*) override {
    log_.push_back("ExtendSlideDuration " + std::to_string(TypeCodeOf(item)));
  }

 private:
  Log& log_;
};

class TestApp : public bxCQndApp {
 public:
  TestApp() {
    auto pickers = std::make_unique<RecordingPickers>(log);
    this->pickers = pickers.get();
    m_neighbours.pickers = std::move(pickers);
    m_neighbours.editingTools = std::make_unique<RecordingEditingTools>(log);
  }
  // The application's open, recorded; it succeeds when `opens` says so.
  CDocument* OpenDocumentFile(LPCSTR name) override {
    log.push_back(std::string("OpenDocumentFile ") + name);
    return opens ? GetActiveQndDoc() : nullptr;
  }
  Log log;
  RecordingPickers* pickers = nullptr;
  bool opens = true;
};

// A hub client that takes the formats listed and hands out scripted pieces.
class FakeHubClient : public bxCHubClient {
 public:
  BOOL AcceptsFormat(UINT format, LPARAM) override {
    for (UINT f : formats)
      if (f == format) return TRUE;
    return FALSE;
  }
  POINT RequestAt(POINT point) override {
    requests.push_back(point);
    return POINT{point.x + 1, point.y + 1};
  }
  BOOL TakeData(WPARAM, LPARAM, bxHubDelivery* out) override {
    if (pieces.empty()) return FALSE;
    *out = pieces.front();
    pieces.pop_front();
    return TRUE;
  }
  std::vector<UINT> formats;
  std::vector<POINT> requests;
  std::deque<bxHubDelivery> pieces;
};

// A view that records what its base hands to its own operations; its
// engine loads are recorded and answered from a script, or passed on.
class TestView : public bxCQndView {
  DECLARE_DYNCREATE(TestView)
 public:
  int pageKind = qndPageSlides;
  std::vector<qxLoadRequest> loads;
  // The type codes of the loads' targets, read before the load.
  std::vector<DWORD> loadTargetTypes;
  std::optional<LONG> loadAnswer;
  // Given to a recorded load as its result and result kind.
  qxObject* loadResult = nullptr;
  LONG loadResultKind = 0;
  Log calls;
  bxCHubClient* hub = nullptr;
  RECT pageRect{0, 0, 0, 0};
  int timers = 0;
  bool recordInserts = false;

  int GetPageKind() override { return pageKind; }
  bxCHubClient* GetHubClient() override { return hub; }
  BOOL GetPageRect(RECT* rect) override {
    *rect = pageRect;
    return TRUE;
  }
  LRESULT OnObjectChanged(qxChangeNotice*) override {
    calls.push_back("OnObjectChanged");
    return 7;
  }
  LRESULT OnPageChanged(qxSelectionNotice*) override {
    calls.push_back("OnPageChanged");
    return 8;
  }
  LRESULT OnSelectionChanged(qxUpdateNotice*) override {
    calls.push_back("OnSelectionChanged");
    return 9;
  }
  void OnUpdate(CView* sender, LPARAM hint, CObject*) override {
    calls.push_back("OnUpdate " + std::to_string(hint) + (sender == nullptr ? "" : " sender"));
  }
  LONG InsertFile(LPCSTR name, BOOL place, const POINT* point, LONG operation) override {
    if (!recordInserts) return bxCQndView::InsertFile(name, place, point, operation);
    calls.push_back(std::string("InsertFile ") + name + At(place, point) + " " + std::to_string(operation));
    return 0;
  }
  LONG InsertMemoryFile(HGLOBAL block, BOOL place, const POINT* point, BOOL flag) override {
    if (!recordInserts) return bxCQndView::InsertMemoryFile(block, place, point, flag);
    calls.push_back(std::string("InsertMemoryFile") + At(place, point) + " " + std::to_string(flag));
    return 0;
  }

  using bxCQndView::IsFrameActiveView;
  using bxCQndView::m_dwDropQueryTime;

 protected:
  LONG LoadPresentation(qxLoadRequest* request) override {
    loads.push_back(*request);
    loadTargetTypes.push_back(TypeCodeOf(request->target));
    if (!loadAnswer) return bxCQndView::LoadPresentation(request);
    if (*loadAnswer == qxOK) {
      request->result = loadResult;
      request->resultKind = loadResultKind;
    }
    return *loadAnswer;
  }
  afx_msg void OnTimer(UINT_PTR) { ++timers; }
  DECLARE_MESSAGE_MAP()

 private:
  static std::string At(BOOL place, const POINT* point) {
    std::string text = place ? " place" : "";
    if (point != nullptr) text += " (" + std::to_string(point->x) + "," + std::to_string(point->y) + ")";
    return text;
  }
};

using qndtest_shell::NotificationRecorder;

class ViewTest : public qndtest_shell::ShellTest<TestApp, bxCQndDoc> {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A view created as a child of `parent` on the document, with a port.
  TestView* MakeView(CWnd* parent, WORD portType = 0xFE02);
  qxObject* Slide(int index);
  // Selects the page alone in the view's port (a selection notice follows).
  void SelectPage(TestView* view, qxObject* page) {
    ASSERT_EQ(qxSelect(view->GetPort(), Presentation(), page, 0), qxOK);
  }
  LONG CountItems(qxObject* page);
  std::string PathOf(const std::string& name) const { return (folder / name).string(); }
  // The notification codes recorded so far, emptied.
  std::vector<LONG> TakeCodes() { return recorder.TakeCodes(); }

  NotificationRecorder recorder;
  std::vector<std::unique_ptr<TestView>> views;
  TestView* view = nullptr;
};

// A 24-bit bitmap file of the size.
void WriteBitmap(const std::string& path, int width, int height);
// A sound file: 8-bit mono samples at 8000 Hz for `milliseconds`.
void WriteWave(const std::string& path, int milliseconds);
// A text file.
void WriteText(const std::string& path, const std::string& text);

}  // namespace qndtest_view
