// What the document's commands share: the busy test, the main frame and its
// model view, the selection counts of the update rules, and the scope that
// hides the tools' feedback while a command changes the scene.
#pragma once

#include <platform/afx.h>

#include "geometry/selection_manager.h"

class CMainFrame;
class CProgressCtrl;
class ZTModelView;

namespace commands {

// The undo action of an object's colour, and the animation codes of its
// red, green and blue (the next two follow).
inline constexpr int kObjectColorUndo = 26;
inline constexpr int kAnimRed = 42;

// Whether a long operation (a render, the animation preview) runs.
bool Busy();
CMainFrame* MainFrame();
ZTModelView* ModelView();
// The main frame's current tool made that of the id.
void SelectTool(UINT id);
// The model view's whole scene drawn again.
void InvalidateScene();
// Waiting messages dispatched; Esc among them sets AbortState.
void Poll();
int CountSelected(ObjectFilter filter);
// The selected objects and the non-group members of selected groups.
int CountSolid();
// The one selected object when exactly one is selected, else -1.
std::int16_t OnlySelected();

// The tools' feedback hidden for the change and shown again after it; with
// `wait`, the view's busy state and wait cursor too.
class SceneChange {
 public:
  explicit SceneChange(bool wait);
  ~SceneChange();
  SceneChange(const SceneChange&) = delete;
  SceneChange& operator=(const SceneChange&) = delete;

 private:
  ZTModelView* view_;
  bool wait_;
};

// The status bar's progress bar with a text while a command works through
// `count` objects; it goes when the scope ends.
class ObjectProgress {
 public:
  ObjectProgress(UINT textId, int count);
  ~ObjectProgress();
  ObjectProgress(const ObjectProgress&) = delete;
  ObjectProgress& operator=(const ObjectProgress&) = delete;
  void Done(int objects);

 private:
  ZTModelView* view_;
  CProgressCtrl* bar_ = nullptr;
  int count_;
};

// Records the undo group's opening and, when the scope ends, its closing
// and the command's name for the Undo item.
class UndoBracket {
 public:
  explicit UndoBracket(int lastCommandId);
  ~UndoBracket();
  UndoBracket(const UndoBracket&) = delete;
  UndoBracket& operator=(const UndoBracket&) = delete;

 private:
  int lastCommandId_;
};

}  // namespace commands
