// The slide editor's commands on the real engine, headless: the tools
// fixture with the chart and web dialogs replaced by fakes that record what
// they are given and answer as each test scripts them, a command UI that
// records an update handler's answer, and the page and stacking walks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <platform/afx/exception.h>

#include "app/neighbours.h"
#include "tools_fixture.h"

namespace qndtest_editor {

// Records what an update handler answers.
class RecordingCmdUI : public CCmdUI {
 public:
  explicit RecordingCmdUI(UINT id) { m_nID = id; }
  int enabled = -1;
  int radio = -1;
  std::string text;
  void Enable(BOOL on) override { enabled = on; }
  void SetRadio(BOOL on) override { radio = on; }
  void SetText(LPCSTR value) override { text = value; }
};

// The web subsystem's dialogs. The Image Map dialog keeps the base picture
// and the hot spots it was given, then answers with `answer` after `edit`
// has changed the spots. The component dialogs log each step ("dialog 0",
// "update", "insert", "toolbar 3"), answer `componentAnswer`, and throw the
// framework's exception with `componentThrows`.
class FakeWeb : public qndWebServices {
 public:
  INT_PTR answer = IDCANCEL;
  std::function<void(std::vector<qndImageMapHotSpot>&)> edit;
  std::vector<qndImageMapHotSpot> given;
  qxObject* picture = nullptr;
  int runs = 0;
  INT_PTR RunImageMapDialog(CWnd*, qxObject* base, std::vector<qndImageMapHotSpot>& spots) override {
    ++runs;
    picture = base;
    given = spots;
    if (edit) edit(spots);
    return answer;
  }

  INT_PTR componentAnswer = IDOK;
  BOOL recordValid = TRUE;
  BOOL componentThrows = FALSE;
  std::vector<std::string> componentLog;
  qxObject* recordFor = nullptr;
  qxObject* updated = nullptr;
  const void* toolbarValues = nullptr;
  BOOL CreateToolbarComponent(int index, const void* values, CView*) override {
    componentLog.push_back("toolbar " + std::to_string(index));
    toolbarValues = values;
    return TRUE;
  }
  std::unique_ptr<qndComponentRecord> MakeComponentRecord(qxObject* component) override;
  INT_PTR RunComponentDialog(int dialog, CWnd*, qndComponentRecord&) override {
    componentLog.push_back("dialog " + std::to_string(dialog));
    if (componentThrows) AfxThrowNotSupportedException();
    return componentAnswer;
  }
};

// The chart dialogs: each answers as scripted and logs its name; `onDialog`
// runs inside each dialog with the chart it was given.
class FakeChartEditing : public qndChartEditingServices {
 public:
  DWORD sheet = 0;
  INT_PTR selectAnswer = IDCANCEL;
  LONG editStatus = qxOK;
  LONG editChanged = 1;
  INT_PTR propertiesAnswer = IDCANCEL;
  INT_PTR galleryAnswer = IDCANCEL;
  std::vector<std::string> log;
  std::function<void(const std::string&, qxObject*)> onDialog;
  INT_PTR RunSelectDatasheetDialog(CWnd*, qxObject*, DWORD* chosen) override {
    log.push_back("select");
    if (selectAnswer == IDOK) *chosen = sheet;
    return selectAnswer;
  }
  LONG EditNewChartDatasheet(qxObject*, qxObject* chart, DWORD, CWnd*, LONG* changed) override {
    Seen("datasheet", chart);
    *changed = editChanged;
    return editStatus;
  }
  LONG EditChartDatasheet(qxObject*, qxObject* chart, CWnd*) override {
    Seen("edit datasheet", chart);
    return qxOK;
  }
  INT_PTR pictographAnswer = IDCANCEL;
  INT_PTR RunDefinePictographDialog(CWnd*, qxObject*, qxObject* pictograph) override {
    log.push_back(pictograph != nullptr ? "define new pictograph" : "define pictographs");
    return pictographAnswer;
  }
  INT_PTR RunChartPropertiesSheet(CWnd*, qxObject* chart) override {
    Seen("properties", chart);
    return propertiesAnswer;
  }
  INT_PTR RunChartGallery(CWnd*, qxObject* chart, CString& file) override {
    Seen("gallery", chart);
    file = "Bars.qcf";
    return galleryAnswer;
  }
  LONG ApplyChartFormatFromFile(qxObject* chart, LPCSTR file, qxObject*) override {
    Seen(std::string("apply ") + file, chart);
    return qxOK;
  }

 private:
  void Seen(const std::string& name, qxObject* chart) {
    log.push_back(name);
    if (onDialog) onDialog(name, chart);
  }
};

class CommandsTest : public ToolsTest {
 protected:
  void SetUp() override;

  BOOL Command(UINT id) { return view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
  RecordingCmdUI Update(UINT id) {
    RecordingCmdUI ui(id);
    ui.DoUpdate(view, FALSE);
    return ui;
  }
  // The slides in show order.
  std::vector<qxObject*> Slides();
  // Members of a group item in their order.
  std::vector<qxObject*> GroupMembers(qxObject* group);
  // Left, top, width, height in pixels at 100 %.
  std::array<LONG, 4> PixelFrame(qxObject* item);
  qxObject* SelectedPage();

  FakeWeb* web = nullptr;
  FakeChartEditing* charts = nullptr;
};

// Runs the script once on the dialog of that caption when its modal loop
// first hands a message to the message filter; a timer of its own keeps
// messages coming while it waits.
class DialogScript {
 public:
  DialogScript(const char* caption, std::function<void(HWND)> script);
  ~DialogScript();
  bool ran = false;

 private:
  static LRESULT CALLBACK Filter(int code, WPARAM wParam, LPARAM lParam);
  static inline DialogScript* s_current = nullptr;
  std::string m_caption;
  std::function<void(HWND)> m_script;
  HHOOK m_hook = 0;
  UINT_PTR m_timer = 0;
};

}  // namespace qndtest_editor
