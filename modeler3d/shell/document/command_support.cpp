#include "shell/document/command_support.h"

#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "geometry/services.h"
#include "images/message_records.h"
#include "images/scene_context.h"
#include "scene/selection_filters.h"
#include "shell/document/main_frame.h"
#include "views/model_view.h"

namespace commands {

namespace {
constexpr int kOpenGroup = 46;
constexpr int kCloseGroup = 47;
}  // namespace

bool Busy() { return g_sceneContext && g_sceneContext->rendererFlag != 0; }

CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

ZTModelView* ModelView() {
  CMainFrame* frame = MainFrame();
  return frame ? frame->GetActiveModelView() : nullptr;
}

void SelectTool(UINT id) {
  if (CMainFrame* frame = MainFrame()) frame->SelectTool(id);
}

void InvalidateScene() {
  if (ZTModelView* view = ModelView()) view->InvalidateScene();
}

void Poll() {
  if (g_sceneContext) g_sceneContext->PollUserAbort(0);
}

int CountSelected(ObjectFilter filter) { return TheSelectionManager().Count(filter); }

int CountSolid() { return CountSelected(IsNotGroupObject); }

std::int16_t OnlySelected() {
  return CountSelected(IsObjectSelected) == 1 ? TheSelectionManager().At(0, IsObjectSelected) : -1;
}

SceneChange::SceneChange(bool wait) : view_(ModelView()), wait_(wait) {
  if (!view_) return;
  view_->SuspendToolFeedback();
  if (wait_) view_->BeginBusy();
}

SceneChange::~SceneChange() {
  if (!view_) return;
  if (wait_) view_->EndBusy();
  view_->ResumeToolFeedback(1);
}

ObjectProgress::ObjectProgress(UINT textId, int count) : view_(ModelView()), count_(count) {
  if (view_ && count_ > 0) bar_ = view_->BeginProgress(textId);
}

ObjectProgress::~ObjectProgress() {
  if (!bar_) return;
  PointerArray3 remove(0, 1);
  view_->ShowProgress(&remove);
}

void ObjectProgress::Done(int objects) {
  if (!bar_) return;
  bar_->SetPos(objects * 100 / count_);
  bar_->UpdateWindow();
}

UndoBracket::UndoBracket(int lastCommandId) : lastCommandId_(lastCommandId) {
  Services().RecordUndo(kOpenGroup, -1, {});
}

UndoBracket::~UndoBracket() {
  Services().RecordUndo(kCloseGroup, -1, {});
  Services().SetLastCommandId(lastCommandId_);
}

}  // namespace commands
