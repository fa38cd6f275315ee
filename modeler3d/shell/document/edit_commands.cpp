// The document's Edit commands that work on the selection: Select All,
// Duplicate and Mirror, each with the model view's tool feedback hidden
// while the scene changes and the copies kept as one step of Undo.
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "images/scene_context.h"
#include "scene/object_duplication.h"
#include "scene/selection_filters.h"
#include "shell/document/main_frame.h"
#include "shell/document/mv_doc.h"
#include "views/model_view.h"
#include "views/view_requests.h"

namespace {

constexpr UINT kSelectionTool = 110;
constexpr UINT kStretchTool = 112;
constexpr UINT kRotateTool = 113;
// Where a duplicate lands from its original, in scene units.
constexpr float kDuplicateOffset[3] = {15.0f, -15.0f, 0.0f};

bool Busy() { return g_sceneContext && g_sceneContext->rendererFlag != 0; }

CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

ZTModelView* ModelView() {
  CMainFrame* frame = MainFrame();
  return frame ? frame->GetActiveModelView() : nullptr;
}

// The tools' feedback hidden for the change and shown again after it; with
// `wait`, the view's busy state and wait cursor too.
class SceneChange {
 public:
  explicit SceneChange(bool wait) : view_(ModelView()), wait_(wait) {
    if (!view_) return;
    view_->SuspendToolFeedback();
    if (wait_) view_->BeginBusy();
  }
  ~SceneChange() {
    if (!view_) return;
    if (wait_) view_->EndBusy();
    view_->ResumeToolFeedback(1);
  }
  SceneChange(const SceneChange&) = delete;
  SceneChange& operator=(const SceneChange&) = delete;

 private:
  ZTModelView* view_;
  bool wait_;
};

bool HasSecondTopLevelObject() {
  if (FirstRootObject < 0 || static_cast<std::uint32_t>(FirstRootObject) >= ObjectTable.count) return false;
  const std::int16_t next = GetObjectRecord(FirstRootObject)->nextSibling;
  return next >= 0 && static_cast<std::uint32_t>(next) < ObjectTable.count;
}

}  // namespace

void CMVDoc::OnEditSelectAll() {
  // Stretch and Rotate work on what is selected; any other tool gives way
  // to the Selection tool, which shows the selection's handles.
  if (CMainFrame* frame = MainFrame()) {
    const UINT current = frame->CurrentToolId();
    if (current != kSelectionTool && current != kStretchTool && current != kRotateTool)
      frame->SelectTool(kSelectionTool);
  }
  SceneChange change(false);
  TheSelectionManager().SelectAll();
}

void CMVDoc::OnUpdateEditSelectAll(CCmdUI* ui) { ui->Enable(!Busy() && HasSecondTopLevelObject()); }

// The copies are left selected: the view's OpenGL device takes them from
// the selection.
void CMVDoc::OnEditDuplicate() {
  SceneChange change(true);
  DuplicateSelectedObjects(kDuplicateOffset, 1, 1);
  views::CurrentViewRequests().UpdateSelectionInDevice();
}

void CMVDoc::OnEditMirror() {
  SceneChange change(true);
  MirrorSelectedObjects(0, 0, 1, 1);
  views::CurrentViewRequests().UpdateSelectionInDevice();
}

void CMVDoc::OnUpdateEditCopies(CCmdUI* ui) {
  const bool enabled = !Busy() && TheSelectionManager().Count(IsObjectSelected) >= 1;
  ui->Enable(enabled);
  if (enabled) ui->ContinueRouting();
}
