// Recording tool objects in every slot of the tool table, all writing to
// one journal, and a switch host whose states the test sets.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "shell/frame/model_tool.h"
#include "shell/frame/tool_switch.h"

class RecordingTool : public Tool {
 public:
  RecordingTool(UINT id, std::vector<std::string>& journal) : id_(id), journal_(journal) {}
  void Activate(ZTModelView* view) override {
    Note(view ? "Activate view" : "Activate null");
  }
  void Deactivate() override { Note("Deactivate"); }
  void Cancel() override { Note("Cancel"); }
  void Restart() override { Note("Restart"); }
  HCURSOR GetCursor() override {
    Note("GetCursor");
    return 0;
  }
  void GetStatusText(CString& text) override { text.Format("status of %u", id_); }

 private:
  void Note(const char* what) { journal_.push_back(std::to_string(id_) + " " + what); }
  UINT id_;
  std::vector<std::string>& journal_;
};

// Installs one recording tool per tool command id while it lives.
class RecordingTools {
 public:
  RecordingTools() {
    for (UINT id : kToolCommandIds) {
      tools_.try_emplace(id, id, journal);
      InstallTool(id, &tools_.at(id));
    }
  }
  ~RecordingTools() {
    for (UINT id : kToolCommandIds) InstallTool(id, nullptr);
    CurrentTool = nullptr;
  }
  RecordingTools(const RecordingTools&) = delete;
  RecordingTools& operator=(const RecordingTools&) = delete;

  Tool* Recorded(UINT id) { return &tools_.at(id); }
  // The journal since the last call.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  std::vector<std::string> journal;

 private:
  std::map<UINT, RecordingTool> tools_;
};

class FakeSwitchHost : public ToolSwitchHost {
 public:
  ZTModelView* ActiveModelView() override { return view; }
  bool ModelViewHoldsRenderObject() override { return rendering; }
  bool Busy() override { return busy; }
  int CountSelected(ObjectFilter filter) override { return counts[filter]; }

  ZTModelView* view = nullptr;
  bool rendering = false;
  bool busy = false;
  std::map<ObjectFilter, int> counts;
};
